#pragma once
// The record summary's documents: the record's rows, its section or all sections put into a
// Word form or the section's Excel form, then shown with the desktop's default program
// (element 0) or printed (element 1). Each command writes its own filled copy; the templates
// are never written. A form that lacks a table or cell it needs is told, naming it, and the
// command stops.

#include <string>

namespace model {
class Session;
}

namespace documents {

class Summary;

inline constexpr const char* kNoNoteCellText = "В шаблоне нет ячейки с именем L - примечание не вставлено";

// "BLANK.doc" of the base folder from grid 0's rows, written as "BLANK-2.doc" and shown.
bool BL__DOC_Click(model::Session& s, Summary& summary);
// The page's Word form, one table per parameter of the section.
bool SHABL_Click(model::Session& s, Summary& summary, int index);
// The page's Word form from grid 0's rows.
bool WORD_PRINT_Click(model::Session& s, Summary& summary, int index);
// "все.doc" from the rows of all sections.
bool WORD_BCE_PRINT_Click(model::Session& s, Summary& summary, int index);
// The page's Word form at the cell places of the page's positions.
bool WORD_SHABL_Click(model::Session& s, Summary& summary, int index);
// The page's Excel form at the cell places of the page's positions, the note in the cell the
// workbook names L.
bool XL_SHABL_Click(model::Session& s, Summary& summary, int index);

// The note under the Excel form's values: two ruled lines for handwriting below it.
std::string excelNote(const std::string& note);

}  // namespace documents
