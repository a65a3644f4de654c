/*
 * Turns a copied table into new records of the base, using the grid itself as the working store.
 * Form_Load reads the clipboard text once and izmen lays it out; the user's clicks and the
 * proposed mapping then change only grid cells. Rows 0 and 1 hold the mapping, row 2 the column
 * numbers, row 3 the titles, and the data starts at row 4. The number at the head of row 0 is the
 * only link from a column to a parameter, and both the search for missing states and the appending
 * read it back through mappedParam. Laying the grid out anew therefore loses the mapping.
 */
#include "table/clipboard_append.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "model/allocation.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "services/clipboard_tables.h"
#include "services/commits.h"
#include "services/typed_values.h"
#include "services/structure_save.h"
#include "table/table_display.h"

namespace table {
namespace {

using model::Cell;

constexpr const char* kQuestion =
    " Вписать таблицу данных, взятую по команде <COPY>или<КОПИЯ> в других приложениях WINDOWS "
    "(Excel, Access, Work и т.п.) ";
constexpr const char* kCorrectHint = " Скорректировать по необходимости назначение 1-й строки и 1-го столбца";
constexpr const char* kStatusHint =
    " При несоответствии, статус столбца (число, качество, строка, дата) можно изменить щелчком "
    "кнопки мыши по столбцу";

// A short word for a parameter's type in the parameter list.
const char* shortTypeWord(int type) {
  switch (type) {
    case model::ParamType::Quality: return "кач";
    case model::ParamType::Number: return "чис";
    case model::ParamType::Text: return "стр";
    case model::ParamType::Date: return "дата";
    default: return "";
  }
}

// The word of the proposed mapping for a parameter type; nullptr for a type not written.
const char* mappingWord(int type) {
  switch (type) {
    case model::ParamType::Quality: return " качество";
    case model::ParamType::Number: return " число";
    case model::ParamType::Text: return " строка";
    case model::ParamType::Date: return " дата";
    default: return nullptr;
  }
}

std::string trimmed(std::string_view t) { return std::string(model::trimSpaces(t)); }

}  // namespace

// Each readable cell overwrites the guess, so in a column mixing dates and numbers the last filled
// cell decides, while the first cell that is neither ends the search. Empty cells have no say, and
// a column without any filled cell stays QualityText.
ColumnGuess guessColumn(const model::Session& s, const std::vector<std::string>& cells) {
  ColumnGuess guess = ColumnGuess::QualityText;
  for (const std::string& cell : cells) {
    const std::string_view t = model::trimLeft(cell);
    if (t.empty()) continue;
    // The date is tried before the number, so a text that both parsers accept counts as a date.
    if (services::parseSystemDate(t, s.formats)) {
      guess = ColumnGuess::Date;
    } else if (services::parseSystemNumber(t, s.formats)) {
      guess = ColumnGuess::Number;
    } else {
      return ColumnGuess::QualityText;
    }
  }
  return guess;
}

// The session, the view and the clipboard are kept by reference and must outlive this object.
ClipboardAppend::ClipboardAppend(model::Session& s, AppendView& view, const services::TextClipboard& clipboard)
    : s_(s), view_(view), clipboard_(clipboard) {}

void ClipboardAppend::Form_Load() {
  titleFlag_ = 0;
  nameFlag_ = 0;
  marked_ = 0;
  // read_ stays false until a usable table is held. The methods that lay out, map or append return
  // at once without it, so a refused question leaves them without effect even though the window
  // stays open.
  read_ = false;
  view_.setBusy(true);
  view_.showGrid(false);
  view_.showPanel(false);
  if (s_.dialogs().message(kQuestion, model::Buttons::OkCancel, " Импорт") != model::Answer::Ok) {
    view_.setBusy(false);
    return;
  }
  // The table is read once: a later copy in another program does not change what is shown.
  table_ = readClipboardTable(clipboard_.text());
  // One line could be nothing but titles and one column nothing but names, so at least two of each
  // are required. izmen relies on this too: with two lines the grid has at least 5 rows, and data
  // row 4 exists.
  if (table_.lines.size() < 2 || table_.columns < 2) {
    view_.setBusy(false);
    s_.dialogs().message(kNoClipboardTableText);
    view_.closeWindow();
    return;
  }
  read_ = true;
  izmen();
  view_.showGrid(true);
  view_.setHint(kCorrectHint);
  view_.showPanel(true);
  view_.setBusy(false);
}

// Colouring goes through the grid's current cell, so this moves it. Handlers that answer the user
// save the row and column first and put them back afterwards.
void ClipboardAppend::paint(int row, int col, std::uint32_t colour) {
  services::Grid& g = view_.grid();
  g.setRow(row);
  g.setCol(col);
  g.setCellBackColor(colour);
}

void ClipboardAppend::izmen() {
  if (!read_) return;
  services::Grid& g = view_.grid();
  const int lines = static_cast<int>(table_.lines.size());
  // Ten lines of four columns with both flags 0 give 13 rows and 5 columns: the first line sits in
  // title row 3, the data in rows 4 to 12. With both flags 1 there are 14 rows and 6 columns: the
  // lines start at row 4 and column 2, and row 3 and column 1 get made-up titles and names.
  const int rows = lines + titleFlag_ + 3;
  const int cols = table_.columns + 1 + nameFlag_;
  view_.setGridHighlight(false);
  g.setRows(0);
  g.setCols(0);
  g.setRows(rows);
  g.setCols(cols);
  g.setFixedRows(2);
  g.setFixedCols(1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) g.setTextMatrix(r, c, "");
  const int top = 3 + titleFlag_, left = 1 + nameFlag_;
  for (int i = 0; i < lines; ++i) {
    const auto& cells = table_.lines[static_cast<std::size_t>(i)];
    // Cells beyond the first line's count are not taken; a shorter line leaves its last empty.
    for (int c = 0; c < table_.columns && c < static_cast<int>(cells.size()); ++c)
      g.setTextMatrix(top + i, left + c, cells[static_cast<std::size_t>(c)]);
  }
  for (int r = firstDataRow(); r < rows; ++r) {
    // Data rows count from 1: row 4 shows 1. ProposeColumnMapping later replaces this with the
    // record number to expect.
    const int n = r - 3;
    g.setTextMatrix(r, 0, std::to_string(n));
    if (nameFlag_ == 1) g.setTextMatrix(r, 1, "опыт-" + std::to_string(n));
    paint(r, 1, kShadeColour);
  }
  for (int c = 1; c < cols; ++c) {
    g.setTextMatrix(2, c, std::to_string(c - 1));
    paint(2, c, kShadeColour);
    paint(3, c, kShadeColour);
    if (titleFlag_ == 1) g.setTextMatrix(3, c, "фактор-" + std::to_string(c));
  }
  g.setColWidth(0, 400);
  g.setColWidth(1, 2000);
  for (int c = 2; c < cols; ++c) g.setColWidth(c, 1300);
  g.setRow(std::min(firstDataRow(), rows - 1));
  g.setCol(1);
  // After a change of nameFlag_ the same grid column holds another column of the table, so an
  // earlier mark would point at the wrong one.
  marked_ = 0;
}

// The flag is the reverse of the box: 1 means that the table brings no titles and a row of them
// has to be made up. Check3D4_Click does the same for the names.
void ClipboardAppend::Check3D1_Click(bool checked) {
  titleFlag_ = checked ? 0 : 1;
  izmen();
}

void ClipboardAppend::Check3D4_Click(bool checked) {
  nameFlag_ = checked ? 0 : 1;
  izmen();
}

void ClipboardAppend::Command8_Click() {
  if (s_.loadFlags.BaseOpened == 0) {
    s_.dialogs().message("Нет исходной базы");
    return;
  }
  view_.setBusy(true);
  const model::Base& b = s_.base;
  std::vector<std::string> list;
  // The list starts at parameter 0 and skips none, because ANKDOP_Click takes the position of the
  // clicked line as the parameter's number.
  for (int j = 0; j <= b.ParamCount && j <= b.ParamTypes.upper(); ++j)
    list.push_back(std::to_string(j) + " " + shortTypeWord(b.ParamTypes(j)) + " " + model::cellText(b.ParamNames(j)));
  view_.setParameterList(list);
  ProposeColumnMapping();
  view_.setHint(kStatusHint);
  view_.setBusy(false);
  view_.showPanel(false);
}

// Proposes parameters by position alone: grid column 1 goes to parameter 0, column 2 to parameter
// 1 and so on. The guess from the cells is only shown in row 2 and does not affect the choice.
// Running it again overwrites what the user mapped or skipped.
void ClipboardAppend::ProposeColumnMapping() {
  if (!read_) return;
  services::Grid& g = view_.grid();
  const model::Base& b = s_.base;
  // A forecast from the present record count: with 100 records, row 4 shows 101.
  // AppendClipboardRows replaces it with the number the record really got.
  for (int r = firstDataRow(); r < g.rows(); ++r) g.setTextMatrix(r, 0, std::to_string(b.RecordCount + r - 3));
  for (int c = 1; c < g.cols(); ++c) {
    std::vector<std::string> cells;
    for (int r = firstDataRow(); r < g.rows(); ++r) cells.push_back(g.textMatrix(r, c));
    // Indexed by the value of ColumnGuess, so the words must keep the order of that enum.
    static constexpr const char* kGuessWords[] = {" кач-строка", " число", " дата"};
    g.setTextMatrix(2, c, " " + std::to_string(c - 1) + kGuessWords[static_cast<int>(guessColumn(s_, cells))]);
    // A table wider than the base's parameters: its last columns are proposed for none.
    const int p = c - 1;
    const char* word = p <= b.ParamCount && b.ParamTypes.inBounds(p) ? mappingWord(b.ParamTypes(p)) : nullptr;
    // An empty row 0 means that the column is not written. A parameter whose type has no mapping
    // word gets this too, although row 1 still shows its name.
    g.setTextMatrix(0, c, word ? " " + std::to_string(p) + word : "");
    g.setTextMatrix(1, c, p <= b.ParamCount && b.ParamNames.inBounds(p) ? model::cellText(b.ParamNames(p)) : kSkipText);
  }
}

void ClipboardAppend::Grid4_Click() {
  services::Grid& g = view_.grid();
  const int c = g.col();
  if (!read_ || c < 1) return;
  // Only one column is marked at a time; ANKDOP_Click uses the mark and then clears it.
  marked_ = c;
  const int row = g.row();
  paint(0, c, kMarkedColour);
  paint(1, c, kMarkedColour);
  g.setRow(row);
  g.setCol(c);
}

void ClipboardAppend::Grid4_KeyDown(int keyCode) {
  services::Grid& g = view_.grid();
  const int c = g.col();
  if (keyCode != 46 || !read_ || c < 1) return;
  const int row = g.row();
  // Emptying row 0 is what skips the column, since mappedParam finds no number there. The text in
  // row 1 is only for the user.
  g.setTextMatrix(0, c, "");
  g.setTextMatrix(1, c, kSkipText);
  paint(0, c, kSkippedColour);
  paint(1, c, kSkippedColour);
  g.setRow(row);
  g.setCol(c);
}

void ClipboardAppend::ANKDOP_Click(int param) {
  if (marked_ == 0) {
    s_.dialogs().message("Обозначте столбец по любой ячейке");
    return;
  }
  const model::Base& b = s_.base;
  if (param < 0 || param > b.ParamCount || !b.ParamTypes.inBounds(param)) return;
  services::Grid& g = view_.grid();
  const int row = g.row(), col = g.col();
  const auto word = typeWord(b.ParamTypes(param));
  // The number must come first, as mappedParam reads only the leading digits. The type word after
  // it is for display and may be missing.
  g.setTextMatrix(0, marked_, std::to_string(param) + " " + std::string(word ? *word : ""));
  g.setTextMatrix(1, marked_, model::cellText(b.ParamNames(param)));
  paint(0, marked_, kMappedColour);
  paint(1, marked_, kMappedColour);
  g.setRow(row);
  g.setCol(col);
  marked_ = 0;
}

// Skips leading blanks and reads the digits that follow, so both " 3 число" and "3 число" give 3,
// and an empty cell gives -1. The number is checked against the base again, so callers may index
// ParamTypes with any result that is not -1.
int ClipboardAppend::mappedParam(int col) const {
  const std::string text = view_.grid().textMatrix(0, col);
  const std::string_view head = model::trimLeft(text);
  int p = 0;
  std::size_t i = 0;
  // The bound on p stops the reading long before an int could overflow: p is at most 99999 before
  // the last multiplication.
  for (; i < head.size() && head[i] >= '0' && head[i] <= '9' && p < 100000; ++i) p = p * 10 + (head[i] - '0');
  if (i == 0) return -1;
  const model::Base& b = s_.base;
  return p <= b.ParamCount && b.ParamTypes.inBounds(p) ? p : -1;
}

void ClipboardAppend::forEachQualityText(const std::function<void(int, const std::string&)>& f) const {
  if (!read_) return;
  const services::Grid& g = view_.grid();
  const model::Base& b = s_.base;
  for (int c = 2; c < g.cols(); ++c) {
    const int p = mappedParam(c);
    if (p < 1 || b.ParamTypes(p) != model::ParamType::Quality) continue;
    for (int r = firstDataRow(); r < g.rows(); ++r) {
      // AppendClipboardRows trims quality texts in the same way before it looks them up, so a
      // state added from here is found there.
      const std::string t = trimmed(g.textMatrix(r, c));
      if (!t.empty()) f(p, t);
    }
  }
}

// Changes nothing, so DOBA_Click can ask the user before any menu is touched. The comparison is
// exact, so a text differing only in case counts as missing.
bool ClipboardAppend::statesMissing() const {
  const model::Base& b = s_.base;
  bool missing = false;
  forEachQualityText([&](int p, const std::string& t) {
    bool known = false;
    for (int k = 1; k <= b.MenuRowCount && !known; ++k) known = model::cellText(b.StateNames(p, k)) == t;
    missing = missing || !known;
  });
  return missing;
}

void ClipboardAppend::addMissingStates() {
  model::Base& b = s_.base;
  // Texts are handled one after another, so a text repeated in later rows finds the state that its
  // first occurrence added.
  forEachQualityText([&](int p, const std::string& t) {
    int at = 0;
    // Stops at the first row that holds the text or is empty; an empty row takes the new state.
    for (int k = 1; k <= b.MenuRowCount && at == 0; ++k) {
      const Cell& state = b.StateNames(p, k);
      if (model::cellText(state) == t) {
        at = k;
      } else if (state.length() == 0) {
        b.StateNames(p, k) = Cell::text(t);
        s_.storage.TableStructureEdited = 1;
        at = k;
      }
    }
    if (at == 0) {
      // Every row of the menu is taken: the menu rows of the base grow by 10.
      const int first = b.MenuRowCount + 1;
      try {
        // The arrays must have the room before MenuRowCount is raised. With 20 rows all taken, the
        // capacity becomes at least 30, the count 30, and the state goes into row 21. The max
        // keeps a larger capacity from being cut down.
        model::GrowMenuRows(b, std::max<int>(b.MenuRowCapacity, b.MenuRowCount + 10));
      } catch (const model::AllocationError&) {
        // Leaves only the handling of this one text; the walk goes on with the next.
        return;  // no room for the state: the column's cells stay empty
      }
      b.MenuRowCount = static_cast<std::int16_t>(b.MenuRowCount + 10);
      b.StateNames(p, first) = Cell::text(t);
      s_.storage.TableStructureEdited = 1;
      at = first;
    }
    // The count of states in use is only ever raised: with 4 in use, a text found or placed in row
    // 5 makes it 5.
    if (at > b.StateCounts(p)) b.StateCounts(p) = static_cast<std::int16_t>(at);
  });
}

std::vector<std::int32_t> ClipboardAppend::AppendClipboardRows() {
  std::vector<std::int32_t> made;
  if (!read_) return made;
  services::Grid& g = view_.grid();
  model::Base& b = s_.base;
  std::vector<std::pair<int, int>> columns;  // (grid column, parameter)
  for (int c = 1; c < g.cols(); ++c)
    if (const int p = mappedParam(c); p >= 0) columns.emplace_back(c, p);
  if (columns.empty()) return made;

  // The table's date separator: the first character that is not a digit in the first date met.
  std::optional<char> tableDateSeparator;
  // The separator is settled by the first date cell and kept for all later rows and date columns.
  // If that cell is "25/12/2020" and the locale uses a point, this and each later date has its
  // slashes made points before parsing. A first cell of digits alone settles on the locale's
  // separator.
  auto dateOf = [&](const std::string& x) -> Cell {
    if (!tableDateSeparator) {
      const auto it = std::find_if(x.begin(), x.end(), [](char ch) { return ch < '0' || ch > '9'; });
      tableDateSeparator = it == x.end() ? s_.formats.dateSeparator : *it;
    }
    std::string t = x;
    if (*tableDateSeparator != s_.formats.dateSeparator)
      std::replace(t.begin(), t.end(), *tableDateSeparator, s_.formats.dateSeparator);
    // The locale's short date, else the program's own day.month.year that the table shows.
    auto day = services::parseSystemDate(t, s_.formats);
    // Reads x and not t, because in t the separators may have been replaced by the locale's.
    if (!day) day = services::parseOwnDate(x);
    return day ? Cell::number(*day) : Cell();
  };

  services::WriteAttempt attempt(s_);
  for (int r = firstDataRow(); r < g.rows(); ++r) {
    std::vector<std::pair<int, Cell>> values;
    // Collects only the values that could be read. An unknown state, an unreadable number or date,
    // or a text of blanks leaves v empty, and the parameter is left out of the record. A row
    // without any value is still handed on to be committed.
    for (const auto& [c, p] : columns) {
      const std::string x = g.textMatrix(r, c);
      if (x.empty()) continue;
      Cell v;
      switch (b.ParamTypes(p)) {
        case model::ParamType::Quality: {
          const std::string t = trimmed(x);
          for (int k = 1; k <= b.MenuRowCount; ++k)
            if (model::cellText(std::as_const(b.StateNames)(p, k)) == t) {
              v = Cell::number(k);
              break;
            }
          break;
        }
        case model::ParamType::Number:
          if (const auto n = services::parseSystemNumber(x, s_.formats)) v = Cell::number(*n);
          break;
        case model::ParamType::Text: v = Cell::text(trimmed(x)); break;
        case model::ParamType::Date: v = dateOf(trimmed(x)); break;
        default: break;
      }
      if (v.length() > 0) values.emplace_back(p, std::move(v));
    }
    const std::int32_t n = services::commitAppendedRecord(s_, attempt, std::move(values));
    if (n == 0) break;  // refused or failed, and told: the rows after it are not appended
    made.push_back(n);
    g.setTextMatrix(r, 0, std::to_string(n));  // the number the row really became
  }
  if (!made.empty()) {
    // The last record made becomes the current one, together with the parameter of the rightmost
    // mapped column: columns mapped to 0, 3 and 2 in grid order give 2. When no record was made,
    // the position stays as it was.
    s_.work.CurrentRecord = made.back();
    s_.work.CurrentColumn = static_cast<std::int16_t>(columns.back().second);
  }
  return made;
}

void ClipboardAppend::DOBA_Click() {
  if (!read_) return;
  // New states change the menus, which no journal line carries: they reach the file with a
  // full save first, and only then are the records that take them journalled, so that no
  // workstation ever reads a record's state without its text. A save that fails appends
  // nothing. Nothing changes, not even a menu, where the rights let no record be made.
  services::WriteAttempt rights(s_);
  if (!rights.allowed(Cell())) return;
  const bool newStates = statesMissing();
  if (newStates) {
    if (s_.dialogs().message(kNewStatesText, model::Buttons::OkCancel, "Импорт") != model::Answer::Ok) return;
    addMissingStates();
    if (!services::SaveStructureChanges(s_)) return;
  }
  view_.setBusy(true);
  AppendClipboardRows();
  view_.setBusy(false);
}

}  // namespace table
