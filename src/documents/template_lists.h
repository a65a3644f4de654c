#pragma once
// The template lists of the document catalogue: one ".sbl" file per card page in the archive
// folder, listing the page's positions with their parameters, Excel cells and column widths,
// and the three header lines of its printout. The settings window and the document window
// write them alike; the archive folder is chosen through the save dialog of "Шаблон.sbl".

#include <string>

namespace model {
class Session;
}

namespace documents {

inline constexpr const char* kWriteFailedText = "Не удалось записать файл: ";

// The bytes of the list of card page k (Windows-1251, CR LF).
std::string templateListBytes(model::Session& s, int page);

// Writes the list of every page 0..PageCount into folder, each page name made a file name;
// stops at the first file that cannot be written and tells it. True when all were written.
bool WriteTemplateLists(model::Session& s, const std::string& folder);

// The archive-path command: the save dialog of "Шаблон.sbl" (a base path made up first when
// no base is loaded); the chosen file's folder becomes NetworkExportFolder (BaseFolder stays
// as it is) and receives the lists. False when the dialog was cancelled or a list failed.
bool PutiGis(model::Session& s);

}  // namespace documents
