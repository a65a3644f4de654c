/*
 * Lays a statistics grid out as a spreadsheet and has it written, or copies it to the clipboard as
 * text. An export first builds a complete plan of cells and column widths in memory, and
 * writeSheetPlan then replays it into the writer that the caller's opener supplies. The plan
 * depends on shared state: the settings stored by setExportSettings and the current tab, so both
 * must be set before the export. Copying uses none of this and works through the grid's own
 * selection and current cell.
 */
#include "stat_tables/grid_export.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "model/cp1251.h"
#include "model/session.h"
#include "services/clipboard_tables.h"
#include "services/stat_state.h"

namespace stat_tables {
namespace {

using services::SheetCellFormat;
using services::SheetHAlign;
using services::SheetVAlign;

// Edges are sheet coordinates and all four are inclusive; a block whose bottom lies above its top
// holds no cell.
struct Block {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool holds(int r, int c) const { return r >= top && r <= bottom && c >= left && c <= right; }
};

// The sheet's formatting, block by block in the order it is applied: a later block's
// alignment overrides an earlier one's.
struct SheetFormatting {
  Block frame;
  std::vector<std::pair<Block, SheetHAlign>> hAligns;
  Block vCentre;
  std::optional<std::pair<Block, double>> font;

  // The loop over the alignments must not stop at the first match, because the last matching block
  // decides. A cell outside the blocks keeps the defaults of SheetCellFormat.
  SheetCellFormat at(int r, int c) const {
    SheetCellFormat f;
    f.border = frame.holds(r, c);
    for (const auto& [block, align] : hAligns)
      if (block.holds(r, c)) f.hAlign = align;
    if (vCentre.holds(r, c)) f.vAlign = SheetVAlign::Centre;
    if (font && font->first.holds(r, c)) f.fontSize = font->second;
    return f;
  }
};

}  // namespace

// The values stay in the shared state, so an export without a new call uses those stored before.
void setExportSettings(model::Session& s, const ExportSettings& e) {
  services::StatState& st = s.stats;
  st.ExportWideColumn = static_cast<std::int16_t>(e.ExportWideColumn);
  st.ExportWideColumnWidth = static_cast<std::int16_t>(e.ExportWideColumnWidth);
  st.ExportFrameColumnExtra = static_cast<std::int16_t>(e.ExportFrameColumnExtra);
  st.ExportFrameRowExtra = static_cast<std::int16_t>(e.ExportFrameRowExtra);
  st.ExportColumnWidth = static_cast<std::int16_t>(e.ExportColumnWidth);
}

std::optional<double> numericCellValue(std::string_view text, char decimalSeparator) {
  std::string_view t = model::trimSpaces(text);
  std::string digits;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    if (t.front() == '-') digits += '-';
    // Blanks after the sign are dropped too, so "- 3,5" becomes "-3.5" and gives -3.5. A second
    // separator or any other character, as in "1,2,3" or "1e5", makes the cell a text.
    t = model::trimSpaces(t.substr(1));
  }
  bool separator = false, anyDigit = false;
  for (const char ch : t) {
    if (ch >= '0' && ch <= '9') {
      anyDigit = true;
      digits += ch;
    } else if ((ch == decimalSeparator || ch == '.') && !separator) {
      separator = true;
      digits += '.';
    } else {
      return std::nullopt;
    }
  }
  // Turns away "", "-" and ",", and guarantees that digits has a first character for the code
  // below.
  if (!anyDigit) return std::nullopt;
  double value = 0;
  const char* first = digits.data();
  // from_chars would read the minus itself, and the return line would then negate again, turning
  // -5 into 5. The sign is therefore skipped here and applied once at the end.
  if (*first == '-') ++first;
  const auto [end, ec] = std::from_chars(first, digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return digits.front() == '-' ? -value : value;
}

// The pointer leads into cells and is valid only while that vector is unchanged.
const SheetCell* SheetPlan::find(int row, int col) const {
  for (const SheetCell& c : cells)
    if (c.row == row && c.col == col) return &c;
  return nullptr;
}

double SheetPlan::widthOf(int col) const {
  double w = 0;
  for (const auto& [c, width] : columnWidths)
    if (c == col) w = width;
  return w;
}

SheetPlan planGridExport(const model::Session& s, const services::Grid& grid) {
  const services::StatState& st = s.stats;
  const int R = grid.rows();
  const int C = grid.cols();
  // Grid cell (r, c) goes to sheet cell (r + 7, c + 2), so the last one, (R - 1, C - 1), lands on
  // (R + 6, C + 1).
  const int lastRow = R + 6, lastCol = C + 1;
  SheetPlan plan;
  SheetFormatting f;
  // With both extras 2 the frame ends exactly at the grid's last cell: 10 rows and 6 columns give
  // rows 8 to 16 and columns 3 to 7. The header row and the first grid column stay outside it.
  f.frame = {8, 3, R + 4 + st.ExportFrameRowExtra, C - 1 + st.ExportFrameColumnExtra};
  f.hAligns.push_back({{8, 3, lastRow, lastCol}, SheetHAlign::Centre});
  f.vCentre = {8, 2, lastRow, lastCol};
  for (int k = 1; k <= C; ++k) plan.columnWidths.emplace_back(k + 2, st.ExportColumnWidth);

  const Block table{1, 1, lastRow, lastCol};
  bool spaceBeside = false;
  // The tab's widths and alignments are appended after the general ones and so override them; the
  // wide column further down is appended last and overrides both.
  switch (st.StatTableTabIndex) {
    case 0:
      f.font = {table, 9};
      for (const auto& w : {std::pair{1, 1.0}, {4, 5.0}, {5, 5.0}, {12, 15.0}}) plan.columnWidths.push_back(w);
      f.hAligns.push_back({{7, 2, 7, 14}, SheetHAlign::Centre});
      break;
    case 1:
    case 3:
      f.font = {table, 9};
      plan.columnWidths.emplace_back(1, 1.0);
      break;
    case 2:
      f.font = {table, 8};
      for (const auto& w : {std::pair{1, 1.0}, {2, 2.0}, {5, 6.0}, {9, 15.0}}) plan.columnWidths.push_back(w);
      f.hAligns.push_back({{7, 5, 7, 9}, SheetHAlign::Centre});
      f.hAligns.push_back({{8, 3, lastRow, 3}, SheetHAlign::Left});
      f.hAligns.push_back({{8, 10, lastRow, lastCol}, SheetHAlign::Left});
      spaceBeside = true;
      break;
    default: break;
  }
  // The session is const here, so a zero is replaced only for this plan; ExportStatTableToExcel
  // makes the same change in the state itself.
  const int wide = st.ExportWideColumn == 0 ? 1 : st.ExportWideColumn;
  const int wideWidth = st.ExportWideColumnWidth == 0 ? 1 : st.ExportWideColumnWidth;
  plan.columnWidths.emplace_back(wide, wideWidth);

  const char sep = s.formats.decimalSeparator;
  // The max calls keep a negative count from turning into a huge unsigned size. C + 1 leaves room
  // for the extra blank cell beside each row.
  plan.cells.reserve(static_cast<std::size_t>(std::max(R, 0)) * static_cast<std::size_t>(std::max(C + 1, 0)));
  for (int r = 0; r < R; ++r) {
    for (int c = 0; c < C; ++c) {
      const std::string t = grid.textMatrix(r, c);
      SheetCell cell;
      cell.row = r + 7;
      cell.col = c + 2;
      cell.format = f.at(cell.row, cell.col);
      // The order of the cases decides: an empty cell becomes a blank, the header row is never
      // read as numbers, and neither is column 0, so a label "5" there stays a text.
      if (t.empty()) {
        cell.text = " ";
      } else if (r == 0) {
        cell.text = "  " + t;
      } else if (const auto v = c >= 1 ? numericCellValue(t, sep) : std::nullopt) {
        cell.isNumber = true;
        cell.number = *v;
        cell.text = t;
      } else {
        cell.text = t;
      }
      plan.cells.push_back(std::move(cell));
    }
    if (spaceBeside) plan.cells.push_back({r + 7, C + 2, false, " ", 0, f.at(r + 7, C + 2)});
  }
  return plan;
}

void writeSheetPlan(const SheetPlan& plan, services::SheetWriter& writer) {
  for (const auto& [col, width] : plan.columnWidths) writer.setColumnWidth(col, width);
  for (const SheetCell& c : plan.cells) {
    if (c.isNumber) writer.writeNumber(c.row, c.col, c.number, c.format);
    else writer.writeText(c.row, c.col, c.text, c.format);
  }
}

std::string exportFilePath(const model::Session& s, std::string_view gridName) {
  return services::sheetExportPath(s, gridName);
}

ExportOutcome ExportStatTableToExcel(model::Session& s, const services::Grid& grid, std::string_view gridName,
                                     const SheetOpener& open, const FileShower& show) {
  services::StatState& st = s.stats;
  if (st.ExportWideColumn == 0) st.ExportWideColumn = 1;
  if (st.ExportWideColumnWidth == 0) st.ExportWideColumnWidth = 1;
  // The callback below borrows the plan, so it must run before this function returns.
  const SheetPlan plan = planGridExport(s, grid);
  switch (services::writeSheetFile(
      s, exportFilePath(s, gridName), [&](services::SheetWriter& w) { writeSheetPlan(plan, w); }, open, show)) {
    case services::SheetFileOutcome::Opened: return ExportOutcome::Opened;
    case services::SheetFileOutcome::NotOpened: return ExportOutcome::NotOpened;
    case services::SheetFileOutcome::WriteFailed: break;
  }
  return ExportOutcome::WriteFailed;
}

void COPPY(services::Grid& grid, services::TextClipboard& clipboard, char decimalSeparator) {
  // Cleared before the size check, so copying an empty grid leaves the clipboard empty.
  clipboard.clear();
  if (grid.rows() < 1 || grid.cols() < 1) return;
  // Kept before the whole grid is selected, to restore the position when there is no cell (1, 1),
  // as in a grid of a single column.
  const int row = grid.row(), col = grid.col();
  services::selectWholeGrid(grid);
  clipboard.setText(services::copiedTableText(grid, decimalSeparator));
  const bool firstBodyCell = grid.rows() > 1 && grid.cols() > 1;
  grid.setRow(firstBodyCell ? 1 : row);
  grid.setCol(firstBodyCell ? 1 : col);
}

}  // namespace stat_tables
