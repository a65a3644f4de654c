/*
 * Turns the record shown in the summary window into filled Word and Excel documents. Each command
 * finds or copies a template, opens it, types values into numbered cells, saves the result under
 * another name and then shows or prints it. Some commands take the rows of grid 0 as they stand,
 * others read the parameters of the section through the page's position tables. The path of a
 * copied template travels through s.documents.TemplatePath, so it is read right after
 * CopyTemplate. Word cells are mostly written through Form, which remembers the first failure, and
 * finish handles saving and output.
 */
#include "documents/summary_forms.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "documents/document_table.h"
#include "documents/excel_templates.h"
#include "documents/office_context.h"
#include "documents/state.h"
#include "documents/summary.h"
#include "documents/word_forms.h"
#include "model/clock.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/grid.h"
#include "services/value_format.h"

namespace documents {

namespace {

const std::vector<std::string> kWordForms{".docx", ".doc"};

// Keeps the busy pointer on for the length of a command; the destructor clears it on every return
// path, so an early failure cannot leave it on.
struct Busy {
  model::Session& s;
  explicit Busy(model::Session& x) : s(x) { s.shell().setBusyPointer(true); }
  ~Busy() { s.shell().setBusyPointer(false); }
};

std::string text(const model::Cell& c) { return c.isText() ? std::string(c.textView()) : model::cellText(c); }

// An index outside ValueTable gives one shared empty cell, so callers can test the result without
// checking bounds first. Otherwise the reference points into the table itself and must not be kept
// across a change to it.
const model::Cell& stored(const model::Session& s, int p) {
  static const model::Cell kEmpty;
  const model::Base& b = s.base;
  return b.ValueTable.inBounds(p, s.work.CurrentRecord) ? b.ValueTable(p, s.work.CurrentRecord) : kEmpty;
}

// Every command here except BL__DOC_Click stops without a message when the current record has no
// ID.
bool hasId(const model::Session& s) { return !stored(s, s.base.IdColumn).isEmpty(); }

// A registration date as "dd.mmmm.yyyy" (long) or "d.mm.yyyy".
std::string dateText(const model::Cell& value, bool longForm) {
  if (!longForm) {
    // Only numbers strictly between 1000 and 3000000 count as day numbers; anything else, text
    // included, is returned as it stands. The floor below drops a time of day.
    if (!value.isNumber() || !(value.asNumber() > 1000 && value.asNumber() < 3e6)) return text(value);
    int y = 0, m = 0, d = 0;
    model::dateOfDay(static_cast<std::int32_t>(std::floor(value.asNumber())), y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d.%02d.%d", d, m, y);
    return buf;
  }
  std::string t = longDate(value);
  if (t.empty()) return text(value);
  // longDate does not pad the day. A dot at index 1 means a single digit, so "5.март.2024" becomes
  // "05.март.2024".
  if (t.find('.') == 1) t.insert(0, "0");
  return t;
}

std::string pageName(const model::Session& s, int page) {
  return page >= 0 && page <= s.base.PageNames.upper() ? s.base.PageNames(page) : std::string();
}

// The page's Word form through the program folder's copy; "" when there is none (told).
std::string pageWordForm(model::Session& s, int page) {
  const std::string name = pageName(s, page);
  // CopyTemplate answers through TemplatePath, so the ".doc" form is tried only when the ".docx"
  // copy left that path empty.
  CopyTemplate(s, name + ".docx", 0);
  if (s.documents.TemplatePath.empty()) CopyTemplate(s, name + ".doc", 1);
  return s.documents.TemplatePath;
}

// The cells of one filled form: the first cell or table the form lacks is told, naming it,
// and everything after it is refused.
class Form {
 public:
  Form(model::Session& s, office::DocxDocument& doc, std::string path) : s_(s), doc_(doc), path_(std::move(path)) {}
  bool ok() const { return ok_; }
  // After the first failure ok_ stays false and later calls return false without touching the
  // document. Callers may therefore ignore single results and check once at the end, and the user
  // gets one message per form.
  bool cell(int table, int row, int column, const std::string& value, bool bold = false) {
    if (!ok_) return false;
    if (doc_.writeCell(table, row, column, value, bold)) return true;
    return fail(table, row, column);
  }
  bool insert(int table, int row) {
    if (!ok_) return false;
    if (doc_.insertRowBefore(table, row)) return true;
    return fail(table, row, 0);
  }

 private:
  // Column 0 stands for a failed row insertion, and the message then names only the table and row.
  bool fail(int table, int row, int column) {
    ok_ = false;
    std::string where = "таблица " + std::to_string(table) + ", строка " + std::to_string(row);
    if (column > 0) where += ", столбец " + std::to_string(column);
    s_.dialogs().message("В шаблоне " + path_ + " нет ячейки (" + where + ") - документ не создан");
    return false;
  }
  model::Session& s_;
  office::DocxDocument& doc_;
  std::string path_;
  bool ok_ = true;
};

// The filled copy written into folder under name, then shown (index 0) or printed.
bool finish(model::Session& s, office::DocxDocument& doc, const std::string& folder, const std::string& name,
            int index) {
  // The copy is saved first because both showing and printing work from the file at target.
  // saveWordCopy has already told its own failure, so nothing is added here.
  const auto target = saveWordCopy(s, doc, folder, name);
  if (!target) return false;
  if (index == 0) {
    showDocument(s, *target);
    return true;
  }
  office::OfficeFiles files = officeFiles(s);
  if (const auto status = files.print(*target); status != office::OfficeStatus::Done) {
    tellOffice(s, status, *target, *target);
    return false;
  }
  return true;
}

// Grid 0's rows from row 2 on into table 3 (4 from a "=" heading in the section form), the
// note into the table after.
bool rowsIntoTable(Form& f, const services::Grid& g, const std::string& note, bool sectionForm) {
  int t = 3;
  // k is the form row being filled, counted from 1. Each row is inserted before row k, so whatever
  // the template holds there moves down and ends up below the filled rows.
  int k = 0;
  for (int j = 2; j < g.rows(); ++j) {
    ++k;
    const std::string name = g.textMatrix(j, 2);
    const std::string value = g.textMatrix(j, 3);
    // In the section form a "=" heading moves the filling to row 1 of table 4. With sectionForm
    // false it stays in table 3 and is treated like a "-" heading.
    if (sectionForm && !name.empty() && name[0] == '=') {
      t = 4;
      k = 1;
    }
    if (!f.insert(t, k)) return false;
    if (name.empty() || (name[0] != '-' && name[0] != '=')) {
      if (!f.cell(t, k, 2, name)) return false;
      // A value that starts with "-" is not typed, though the name beside it is.
      if ((value.empty() || value[0] != '-') && !f.cell(t, k, 3, value)) return false;
    } else {
      // A heading takes three rows: a blank one, the title in bold without its marker, and another
      // blank one. Starting at k = 1 these are rows 1, 2 and 3, and the next parameter goes into
      // row 4.
      if (!f.insert(t, k)) return false;
      ++k;
      if (!f.cell(t, k, 2, name.substr(1), true)) return false;
      ++k;
      if (!f.insert(t, k)) return false;
    }
  }
  // t is the table filled last, so the note goes into table 4, or into table 5 once a "=" heading
  // was met in the section form.
  return f.cell(t + 1, 1, 1, note);
}

// Fills the two heading tables that the grid-based page form and the all-sections form share. The
// chain stops at the first cell the form lacks, which Form has then already told.
bool heads(Form& f, model::Session& s, const std::string& title) {
  const model::Base& b = s.base;
  const std::string id = text(stored(s, b.IdColumn));
  return f.cell(1, 1, 1, id) && f.cell(1, 2, 1, dateText(stored(s, b.RegDateColumn), false)) &&
         f.cell(2, 1, 1, title) && f.cell(2, 2, 1, id) && f.cell(2, 2, 2, text(stored(s, 0)));
}

std::string formExtension(const std::string& path) { return lowerExtension(path); }

// The parameter at position j of the section for the cell-place forms: the ID at 1 and the
// name at 2 (and the date at 0 for the Excel form), whatever the page's own list holds there.
int placedParameter(const model::Session& s, int j, int page, bool withDate) {
  // Positions 1 and 2 never look at PageColumns, so the ID and parameter 0 keep their places on
  // every page. A position outside the table gives -1, which both callers skip.
  if (j == 0 && withDate) return s.base.RegDateColumn;
  if (j == 1) return s.base.IdColumn;
  if (j == 2) return 0;
  const model::Base& b = s.base;
  return j <= b.PageColumns.upper1() && page <= b.PageColumns.upper2() ? b.PageColumns(j, page) : -1;
}

// A position outside the table gives row 0, which the callers take as "no place" and skip.
int excelRow(const model::Session& s, int j, int page) {
  const model::Base& b = s.base;
  return j <= b.PageExcelRow.upper1() && page <= b.PageExcelRow.upper2() ? b.PageExcelRow(j, page) : 0;
}
int excelColumn(const model::Session& s, int j, int page) {
  const model::Base& b = s.base;
  return j <= b.PageExcelColumn.upper1() && page <= b.PageExcelColumn.upper2() ? b.PageExcelColumn(j, page) : 0;
}

}  // namespace

std::string excelNote(const std::string& note) {
  // A line break inside a cell is a line feed alone.
  const std::string rule(85, '_');
  return note + "\n" + rule + "\n\n" + rule + "\n";
}

bool BL__DOC_Click(model::Session& s, Summary& summary) {
  const std::string folder = s.storage.paths.BaseFolder;
  const auto path = findNamedFile(folder, "BLANK", kWordForms);
  if (!path) {
    s.dialogs().message("нет файла > BLANK.doc");
    return false;
  }
  Busy busy(s);
  auto doc = OpenWordDocument(s, *path);
  if (!doc) return false;
  const model::Base& b = s.base;
  Form f(s, *doc, *path);
  // The results are ignored here because Form refuses everything after its first failure; the ok()
  // check after the note catches it.
  f.cell(1, 1, 2, dateText(stored(s, b.RegDateColumn), true));
  f.cell(1, 2, 1, text(stored(s, 1)));
  f.cell(1, 2, 2, text(stored(s, 0)));
  const services::Grid& g = summary.grid0();
  const int n = g.rows();
  for (int i = 2; i < n && f.ok(); ++i) {
    // Grid row i goes to form row i + 3. A row is inserted for each grid row but the last, which
    // takes the template's own row. With n = 5, grid rows 2 to 4 fill form rows 5, 6 and 7, two
    // rows are inserted, and the note moves from row 9 to row 11.
    if (i < n - 1) f.insert(1, i + 3);
    // When column 1 is empty, grid columns 2 to 5 go one column to the right, into form columns 3
    // to 6. Otherwise only the trimmed text of column 2 is typed, into form column 2.
    if (g.textMatrix(i, 1).empty()) {
      for (int c = 2; c <= 5; ++c) f.cell(1, i + 3, c + 1, g.textMatrix(i, c));
    } else {
      f.cell(1, i + 3, 2, std::string(model::trimSpaces(g.textMatrix(i, 2))));
    }
  }
  // The note row is the template's row 9, moved down by the rows inserted above it.
  const int inserted = n > 3 ? n - 3 : 0;
  f.cell(1, 9 + inserted, 2, summary.noteText());
  if (!f.ok()) return false;
  return finish(s, *doc, folder, "BLANK-2" + formExtension(*path), 0);
}

bool SHABL_Click(model::Session& s, Summary& summary, int index) {
  if (!hasId(s)) return false;
  const std::string path = pageWordForm(s, summary.SummarySection());
  if (path.empty()) return false;
  Busy busy(s);
  auto doc = OpenWordDocument(s, path);
  if (!doc) return false;
  const auto& columns = summary.SummaryColumns();
  // Position i of the section goes into table i, so the form's tables must follow the section's
  // order. Values come from shownValue, which can be the card's display value, while the
  // cell-place forms read the value table.
  for (int i = 1; i <= summary.SummaryColumnCount() && i < static_cast<int>(columns.size()); ++i) {
    const int p = columns[static_cast<std::size_t>(i)];
    const std::string value = text(services::FormatValue(s, summary.shownValue(p), p));
    // The first table the form lacks ends the typing.
    if (!doc->writeCell(i, 1, 1, value)) break;
  }
  return finish(s, *doc, s.paths().programFolder(), pageName(s, summary.SummarySection()) + "-2" + formExtension(path),
                index);
}

bool WORD_PRINT_Click(model::Session& s, Summary& summary, int index) {
  // Settles an edited note before the form is made. The result is not checked: the note typed
  // below is the window's text, whether or not it was saved.
  summary.LOST_F();
  if (!hasId(s)) return false;
  const std::string path = pageWordForm(s, summary.SummarySection());
  if (path.empty()) return false;
  Busy busy(s);
  auto doc = OpenWordDocument(s, path);
  if (!doc) return false;
  Form f(s, *doc, path);
  if (!heads(f, s, summary.SummarySectionCaption()) || !rowsIntoTable(f, summary.grid0(), summary.noteText(), true))
    return false;
  return finish(s, *doc, s.paths().programFolder(), pageName(s, summary.SummarySection()) + "-2" + formExtension(path),
                index);
}

bool WORD_BCE_PRINT_Click(model::Session& s, Summary& summary, int index) {
  summary.LOST_F();
  // The note is settled before this call, while its own section is still shown. The call then puts
  // all sections into grid 0, where rowsIntoTable reads them, and the window is left that way.
  summary.BCE_Click();
  if (!hasId(s)) return false;
  CopyTemplate(s, "все.docx", 0);
  if (s.documents.TemplatePath.empty()) CopyTemplate(s, "все.doc", 1);
  const std::string path = s.documents.TemplatePath;
  if (path.empty()) return false;
  Busy busy(s);
  auto doc = OpenWordDocument(s, path);
  if (!doc) return false;
  Form f(s, *doc, path);
  if (!heads(f, s, "все по разделам") || !rowsIntoTable(f, summary.grid0(), summary.noteText(), false)) return false;
  return finish(s, *doc, s.paths().programFolder(), "все-0" + formExtension(path), index);
}

bool WORD_SHABL_Click(model::Session& s, Summary& summary, int index) {
  if (!hasId(s)) return false;
  const int page = summary.SummarySection();
  const std::string path = pageWordForm(s, page);
  if (path.empty()) return false;
  Busy busy(s);
  auto doc = OpenWordDocument(s, path);
  if (!doc) return false;
  Form f(s, *doc, path);
  for (int j = 1; j <= summary.SummaryColumnCount() && f.ok(); ++j) {
    const int p = placedParameter(s, j, page, false);
    if (p < 0 || p > s.base.ParamCount) continue;
    const model::Cell& value = stored(s, p);
    const int row = excelRow(s, j, page);
    const int column = excelColumn(s, j, page);
    // An empty value or a position without a place leaves the form's cell as the template has it.
    if (text(value).empty() || row <= 0 || column <= 0) continue;
    f.cell(1, row, column, text(services::FormatValue(s, value, p)));
  }
  // This also stops the command when the loop above failed, since a failed Form refuses this write
  // too.
  if (!f.cell(2, 1, 1, summary.noteText())) return false;
  return finish(s, *doc, s.paths().programFolder(), pageName(s, page) + "-2" + formExtension(path), index);
}

bool XL_SHABL_Click(model::Session& s, Summary& summary, int index) {
  summary.LOST_F();
  const int page = summary.SummarySection();
  CopyTemplate(s, pageName(s, page) + s.cardState.TemplateExtension, 1);
  const std::string path = s.documents.TemplatePath;
  if (path.empty()) return false;
  if (!hasId(s)) return false;
  Busy busy(s);
  office::OfficeFiles files = officeFiles(s);
  std::optional<office::XlsxWorkbook> book;
  if (const auto status = files.openWorkbook(path, book); status != office::OfficeStatus::Done) {
    tellOffice(s, status, path);
    return false;
  }
  // Counting starts at 0 here, unlike in the Word form, because position 0 carries the
  // registration date.
  for (int j = 0; j <= summary.SummaryColumnCount(); ++j) {
    const int row = excelRow(s, j, page);
    if (row < 1) continue;
    const int p = placedParameter(s, j, page, true);
    if (p < 0 || p > s.base.ParamCount) continue;
    const model::Cell& value = stored(s, p);
    // A value that setDateCell accepts is finished. The rest is written as text, and an empty
    // value writes an empty string instead of skipping the cell.
    if (setDateCell(s, *book, row, excelColumn(s, j, page), value, p)) continue;
    book->setCellText(row, excelColumn(s, j, page),
                      text(value).empty() ? "" : text(services::FormatValue(s, value, p)));
  }
  // The note's place is found by the cell name L, not by a fixed address. Without that name the
  // user is told and the document is still made.
  if (const auto note = book->namedCell("L"))
    book->setCellText(note->first, note->second, excelNote(summary.noteText()));
  else s.dialogs().message(kNoNoteCellText);
  const auto target = outputFile(s.paths().programFolder(), pageName(s, page) + "-2" + lowerExtension(path));
  if (!target) {
    tellOffice(s, office::OfficeStatus::CannotWrite, s.paths().programFolder());
    return false;
  }
  if (const auto status = files.saveWorkbook(*book, *target); status != office::OfficeStatus::Done) {
    tellOffice(s, status, *target);
    return false;
  }
  if (index == 0) {
    showDocument(s, *target);
    return true;
  }
  // Printing works from the open workbook after it was saved, so the filled file remains even when
  // printing fails.
  if (const auto status = printActiveSheet(files, *book); status != office::OfficeStatus::Done) {
    tellOffice(s, status, *target, *target);
    return false;
  }
  return true;
}

}  // namespace documents
