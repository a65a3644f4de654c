#pragma once
// Excel documents of the document menu: a template named after the document, in the base's
// XLS folder, filled with the current record at one or two places per parameter from the
// documents table; shown, printed and archived as the document options say. An example
// template when there is none, and the program folder's copies of the base folder's templates.

#include <optional>
#include <string>

#include "office/office_files.h"

namespace model {
class Cell;
class Session;
}  // namespace model

namespace documents {

// The document's template, .xlsx before .xls (the name as it stands, then in its file-safe
// form; exact letter case first); nullopt when there is none.
std::optional<std::string> findDocumentTemplate(const model::Session& s, const std::string& documentName);

// Fills the template of DocumentName with CurrentRecord, or with the places of the parameters
// while ShowTemplatePlaces is set. The filled copy <ProgramFolder>/<DocumentName>-2<ext> is
// written before it is shown; the template is never written. True when the record was filled.
bool FillExcelTemplate(model::Session& s);

// Writes the example template of the current document and its places into the documents table,
// saving the base; asks first when it would replace places already set or a template. True
// when the example was made.
bool ExcelTemplateExample(model::Session& s);

// TemplatePath := the program folder's copy of <BaseFolder>/<name>, refreshed when it is missing
// or older; else the program folder's own file; else "" (and a message when warn is 1).
void CopyTemplate(model::Session& s, const std::string& name, int warn);

// A stored value of parameter p into a template's cell when it is a date: its day number with
// the date number format, which a spreadsheet shows with the whole year and reads as a date.
// False, and nothing written, for any other value (its text goes in instead).
bool setDateCell(const model::Session& s, office::XlsxWorkbook& book, int row, int column, const model::Cell& value,
                 int p);

// Prints the workbook's active sheet alone (from a copy whose other sheets are hidden).
office::OfficeStatus printActiveSheet(office::OfficeFiles& files, office::XlsxWorkbook& workbook);

// The instruction written at row 2, column 1 while the places are shown.
extern const char* const kPlacesInstruction;

}  // namespace documents
