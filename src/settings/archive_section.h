#pragma once
// The document archive section of the settings window: the export-number parameter, the
// archive folder and the two automatic-export switches it shares with the export section,
// and the range of the archive. Writing the template lists and the archive run belong to
// the document window, which the section's buttons call once it is part of the program.

#include <string>

#include "model/dialogs.h"

namespace model {
class Session;
}

namespace settings {

// The texts the range boxes start with.
inline constexpr const char* kArchiveFirstText = "1";
inline constexpr const char* kArchiveLastText = "2";

// The file dialog of the template step: the folder of the chosen file becomes the archive
// folder. The open base's path is only named in the title.
model::FileDialogRequest templateDialogRequest(const model::Session& s);

// The folder of the file the template dialog chose (empty when it was cancelled).
std::string archiveFolderOf(const std::string& chosenPath);

}  // namespace settings
