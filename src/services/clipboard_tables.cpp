#include "services/clipboard_tables.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "model/cp1251.h"

namespace services {

ClipTableSize MeasureClipboardTable(std::string_view text) {
  ClipTableSize size;
  if (text.empty()) return size;
  // Columns: TABs of the first line, plus its line end.
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    if (text[i] == '\t') ++size.ClipTableColumns;
    if (text[i] == '\n' || text[i] == '\r') break;
  }
  if (i < text.size()) ++size.ClipTableColumns;  // the first line ended
  // Rows: one for each line, ended or not, whatever its line end (CR LF, LF or CR).
  for (std::size_t j = 0; j < text.size(); ++j) {
    const char c = text[j];
    if (c == '\n' || (c == '\r' && (j + 1 >= text.size() || text[j + 1] != '\n'))) { ++size.ClipTableRows; }
  }
  const char last = text.back();
  if (last != '\n' && last != '\r') ++size.ClipTableRows;  // a last line without line end
  return size;
}

std::vector<std::string> textLines(std::string_view text, bool lastUnended) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (lastUnended && !current.empty()) lines.push_back(std::move(current));
  return lines;
}

namespace {

// The end of a quoted cell that starts at from (its opening quote): the position after the
// closing quote when a TAB, a line end or the text's end follows it; npos otherwise.
std::size_t quotedCellEnd(std::string_view text, std::size_t from) {
  for (std::size_t i = from + 1; i < text.size(); ++i) {
    if (text[i] != '"') continue;
    if (i + 1 < text.size() && text[i + 1] == '"') {
      ++i;
      continue;
    }
    const std::size_t after = i + 1;
    if (after == text.size() || text[after] == '\t' || text[after] == '\r' || text[after] == '\n') return after;
    return std::string_view::npos;
  }
  return std::string_view::npos;
}

}  // namespace

namespace {

// The cells of the text's rows, or of its first row only.
void splitRows(std::string_view text, const std::function<void(std::string_view cell, bool rowEnd)>& onCell,
               bool firstRowOnly) {
  std::string unquoted;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    std::string_view cell;
    std::size_t end;
    if (text[i] == '"' && (end = quotedCellEnd(text, i)) != std::string_view::npos) {
      unquoted.clear();
      for (std::size_t k = i + 1; k + 1 < end; ++k) {
        unquoted += text[k];
        if (text[k] == '"') ++k;  // the second of a doubled quote
      }
      cell = unquoted;
    } else {
      end = text.find_first_of("\t\r\n", i);
      if (end == std::string_view::npos) end = n;
      cell = text.substr(i, end - i);
    }
    if (end == n) {
      onCell(cell, true);
      return;
    }
    const char sep = text[end];
    i = end + 1;
    if (sep == '\t') {
      // A TAB at the very end leaves one more, empty, cell in the last row.
      onCell(cell, false);
      if (i == n) onCell({}, true);
      continue;
    }
    if (sep == '\r' && i < n && text[i] == '\n') ++i;
    onCell(cell, true);
    if (firstRowOnly) return;
  }
}

}  // namespace

void splitClipboardTable(std::string_view text, const std::function<void(std::string_view cell, bool rowEnd)>& onCell) {
  splitRows(text, onCell, false);
}

bool looksLikeClipboardTable(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F) return false;
    // U+0080..U+009F, the second set of control characters, in UTF-8.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) return false;
  }
  int cells = 0;
  splitRows(
      text, [&cells](std::string_view, bool) { ++cells; }, true);
  return cells >= 2;
}

ClipboardTableText readClipboardTable(std::string_view text) {
  ClipboardTableText t;
  std::vector<std::string> row;
  splitClipboardTable(text, [&](std::string_view cell, bool rowEnd) {
    row.emplace_back(cell);
    if (!rowEnd) return;
    t.lines.push_back(std::move(row));
    row.clear();
  });
  if (!t.lines.empty()) t.columns = static_cast<int>(t.lines.front().size());
  return t;
}

std::vector<std::string> clipboardColumnLines(std::string_view text) {
  std::vector<std::string> lines = textLines(text);
  for (std::string& line : lines) line = std::string(model::trimSpaces(line));
  return lines;
}

bool ReadClipboardColumn(model::Dialogs& dialogs, const TextClipboard& clipboard, int maxLines,
                         const std::function<void(int, const std::string&)>& store) {
  if (dialogs.message(" Установить столбец WORD или Excel взятый по команде <COPY>или<КОПИЯ>", model::Buttons::OkCancel,
                      " Установка анкеты") != model::Answer::Ok) {
    return false;
  }
  const auto lines = clipboardColumnLines(clipboard.text());
  if (static_cast<long long>(lines.size()) > maxLines) {
    dialogs.message("Увеличте количество строк");
    return false;
  }
  for (std::size_t k = 0; k < lines.size(); ++k) store(static_cast<int>(k) + 1, lines[k]);
  return true;
}

namespace {

struct Block {
  int top, left, bottom, right;
};

Block selectedBlock(const Grid& g) {
  return {std::min(g.row(), g.rowSel()), std::min(g.col(), g.colSel()), std::max(g.row(), g.rowSel()),
          std::max(g.col(), g.colSel())};
}

}  // namespace

std::string gridClipText(const Grid& grid) {
  const Block b = selectedBlock(grid);
  std::string out;
  for (int r = b.top; r <= b.bottom; ++r) {
    if (r > b.top) out += '\r';
    for (int c = b.left; c <= b.right; ++c) {
      if (c > b.left) out += '\t';
      out += grid.textMatrix(r, c);
    }
  }
  return out;
}

void setGridClip(Grid& grid, std::string_view text) {
  const Block b = selectedBlock(grid);
  int r = b.top, c = b.left;
  std::string cell;
  auto put = [&] {
    if (r <= b.bottom && c <= b.right && r < grid.rows() && c < grid.cols()) { grid.setTextMatrix(r, c, cell); }
    cell.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\t') {
      put();
      ++c;
    } else if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      put();
      ++r;
      c = b.left;
    } else {
      cell += ch;
    }
  }
  if (!text.empty() && text.back() != '\r' && text.back() != '\n') put();
}

void selectWholeGrid(Grid& grid) {
  grid.setRow(0);
  grid.setCol(0);
  grid.setRowSel(grid.rows() - 1);
  grid.setColSel(grid.cols() - 1);
}

namespace {

// The first cell under the fixed row and column; a grid of one row or column has none.
void moveToFirstCell(Grid& grid) {
  if (grid.rows() < 2 || grid.cols() < 2) throw std::out_of_range("no cell at (1, 1)");
  grid.setRow(1);
  grid.setCol(1);
}

}  // namespace

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSeparator(char c) { return c == '.' || c == ','; }

// Whether the character that begins at a UTF-8 lead byte is a letter: Latin letters, and the
// two-byte letters (Latin, Greek, Cyrillic); the blanks, signs and dots of U+0080..U+00BF and
// the three-byte punctuation ("…", "–") are not.
bool letterLead(unsigned char c) { return std::isalpha(c) || c == '_' || (c >= 0xC3 && c <= 0xDF); }

// The letter or digit that ends before i (a word's last character), UTF-8 aware.
bool wordBefore(std::string_view text, std::size_t i) {
  if (i == 0) return false;
  std::size_t k = i - 1;
  while (k > 0 && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) --k;
  const auto c = static_cast<unsigned char>(text[k]);
  return letterLead(c) || isDigit(text[k]);
}

void copyTable(Grid& grid, TextClipboard& clipboard, model::Dialogs& dialogs, std::optional<char> decimalSeparator) {
  try {
    clipboard.clear();
    selectWholeGrid(grid);
    clipboard.setText(copiedTableText(grid, decimalSeparator));
    moveToFirstCell(grid);
  } catch (const std::exception&) {
    clipboard.clear();
    dialogs.message("Ошибка копии таблицы");
  }
}

}  // namespace

std::string withDecimalSeparator(std::string_view text, char separator) {
  std::string out(text);
  const std::size_t n = out.size();
  std::size_t i = 0;
  while (i < n) {
    // A number starts at a digit, or at a separator that a digit follows, not inside a word.
    const bool starts = isDigit(out[i]) || (isSeparator(out[i]) && i + 1 < n && isDigit(out[i + 1]));
    if (!starts || wordBefore(out, i)) {
      ++i;
      continue;
    }
    // The run of digits and separators that a digit follows; the separators it holds.
    std::size_t end = i, separators = 0, at = std::string::npos;
    while (end < n && (isDigit(out[end]) || (isSeparator(out[end]) && end + 1 < n && isDigit(out[end + 1])))) {
      if (isSeparator(out[end])) {
        ++separators;
        at = end;
      }
      ++end;
    }
    // A number that a letter follows is part of a word ("1.5e3", "2.0кг" stay).
    if (separators == 1 && !(end < n && letterLead(static_cast<unsigned char>(out[end])))) out[at] = separator;
    i = end;
  }
  return out;
}

std::string copiedTableText(const Grid& grid, std::optional<char> decimalSeparator) {
  std::string out;
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.cols(); ++c) {
      if (c > 0) out += '\t';
      std::string t = grid.textMatrix(r, c);
      std::replace_if(
          t.begin(), t.end(), [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n'; }, ' ');
      out += decimalSeparator ? withDecimalSeparator(t, *decimalSeparator) : t;
    }
    out += '\n';
  }
  return out;
}

void CopyGridToClipboard(Grid& grid, TextClipboard& clipboard, model::Dialogs& dialogs) {
  copyTable(grid, clipboard, dialogs, std::nullopt);
}

void CopyResultTableToClipboard(Grid& grid, TextClipboard& clipboard, model::Dialogs& dialogs, char decimalSeparator) {
  copyTable(grid, clipboard, dialogs, decimalSeparator);
}

void CopyGridToGrid(Grid& source, Grid& target, TextClipboard& clipboard) {
  // Each step runs whatever the previous ones did.
  auto step = [](auto&& f) {
    try {
      f();
    } catch (const std::exception&) {}
  };
  step([&] { clipboard.clear(); });
  step([&] {
    selectWholeGrid(source);
    clipboard.setText(gridClipText(source));
  });
  step([&] { moveToFirstCell(source); });
  step([&] { target.setCols(source.cols()); });
  step([&] { target.setRows(source.rows()); });
  step([&] {
    selectWholeGrid(target);
    setGridClip(target, clipboard.text());
  });
  step([&] { moveToFirstCell(target); });
  step([&] { clipboard.clear(); });
}

}  // namespace services
