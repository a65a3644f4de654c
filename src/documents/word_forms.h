#pragma once
// Word forms of a record: the cell writers over a .docx form, showing a document, the page form
// of a card page (bookmarks named after the page's parameters), the record's history form (cells
// of its first table at the places of page 0) and the marks of the pages that have a form.
// Each command works on its own output file; no Word instance is kept between commands.

#include <optional>
#include <string>

#include "office/docx_document.h"
#include "model/cell.h"

namespace model {
class Session;
}

namespace documents {

// The filled form written as folder/name (a name from base data made safe), in the format its
// extension names; a failure is told. The file written, or nullopt.
std::optional<std::string> saveWordCopy(model::Session& s, office::DocxDocument& doc, const std::string& folder,
                                        const std::string& name);

// The form at path opened (a .doc through the office suite); a failure is told, naming the file.
std::optional<office::DocxDocument> OpenWordDocument(model::Session& s, const std::string& path);

// Types text into cell (row, column) of table `table`, bold before the typing when bold is 1,
// a single border around the typed paragraph when outline is 1. False when the cell is missing.
bool WriteWordCell(office::DocxDocument& doc, int table, int row, int column, const std::string& text, int outline,
                   int bold);
// The same without formatting; row × column = 0 types nothing and succeeds.
bool WordWriteText(office::DocxDocument& doc, int table, double row, double column, const std::string& text);
bool WriteWordTableCell(office::DocxDocument& doc, int table, double row, double column, const std::string& text);

// Opens the document for the user; a missing one says "Отсутствует бланк выборки".
void ShowWordDocument(model::Session& s, const std::string& path);

// A day number as "d.mmmm.yyyy" with the month's nominative name (5.март.2024); empty when it
// is no valid day number.
std::string longDate(const model::Cell& value);

// The page form of the card page: <ProgramFolder>/<page name>.docx or .doc, filled at the
// bookmarks named after the page's parameters and written as <page name>-2 in its format.
// True when the copy was written.
bool FillPageForm(model::Session& s, int page);
// The history form <BaseFolder>/<page 0's name>.DOC (.docx first) into <name>2 of its format;
// HistoryDocumentPath then names it.
bool FillHistoryForm(model::Session& s);
// The last history form of this run shown again.
void ShowHistoryForm(model::Session& s);
// PageHasBlank(k) = 1 for every page whose page form exists.
void MarkPagesWithForms(model::Session& s);

}  // namespace documents
