/*
 * Fills, lays out and scrolls the table of dated values and drives the chart beside it.
 * TABLICA_GRAF is the main path: it sizes the model m_, copies headings and values from
 * DisplayBuffer, then has the chart draw axis, curves and markers. PicC_Click computes the
 * rectangles, T_D_Click reacts to the current cell, and AVTO_DAT dates a newly used slot. Changes
 * are made in m_ and handed to the view by render. Slot n stands in column n + 1, because column 0
 * holds the names and column 1 shows slot 0.
 */
#include "dynamics/dated_table.h"

#include <algorithm>
#include <cmath>

#include "model/clock.h"
#include "model/session.h"
#include "services/card_pages.h"
#include "services/commits.h"
#include "services/dynamic_values.h"
#include "services/value_format.h"

namespace dynamics {
namespace {

// The limit is inclusive: 1000 slots are still laid out, as 1003 columns, while 1001 are treated
// as none.
constexpr int kMaxSlots = 1000;
// The charts area keeps its top strip for its labels.
constexpr int kAreaLabelStrip = 360;
constexpr int kDecorationHeight = 120;  // vDI and nDI

// The parameter number at position k of the page, rounded from its cell. A position out of range
// gives -1, so callers test the result with inBounds before indexing with it.
int paramAt(const model::Base& b, int k) {
  return b.PagePositionColumns.inBounds(k) ? static_cast<int>(std::nearbyint(b.PagePositionColumns(k).asNumber())) : -1;
}

// The checked way to read a parameter's type; -1 when the number is out of range.
int typeOf(const model::Base& b, int p) { return b.ParamTypes.inBounds(p) ? b.ParamTypes(p) : -1; }

// The time of day becomes the fraction of the day number: 18:00 adds 64800 / 86400 = 0.75.
double nowDayNumber(const model::LocalDateTime& t) {
  return model::dayNumber(t.year, t.month, t.day) + (t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0;
}

}  // namespace

// The view may be null. When given, it is already called during construction, because
// setTableColumns renders.
DatedTable::DatedTable(model::Session& s, std::function<TwipsRect()> area, DatedTableView* view)
    : s_(s), area_(std::move(area)), view_(view) {
  setRows(2);
  setTableColumns(3);
}

void DatedTable::render() {
  if (view_) view_->renderTable(m_);
}

// Text in the rows that stay is kept and new rows start empty. The current row is pulled back into
// range. Nothing is rendered here, so the caller has to do it.
void DatedTable::setRows(int rows) {
  m_.rows = std::max(rows, 0);
  m_.cells.resize(static_cast<std::size_t>(m_.rows));
  for (auto& r : m_.cells) r.resize(static_cast<std::size_t>(m_.cols));
  m_.row = std::clamp(m_.row, 0, std::max(m_.rows - 1, 0));
}

// At least one column stays, since the name column's width is written unconditionally. Widths and
// texts of the remaining columns survive a resize; added columns get the default width. The inner
// max keeps the clamp's upper limit from falling below fixedCols when there is a single column.
void DatedTable::setTableColumns(int cols) {
  cols = std::max(cols, 1);
  m_.cols = cols;
  m_.colWidths.resize(static_cast<std::size_t>(cols), kValueColumnWidth);
  m_.colWidths[0] = kNameColumnWidth;
  for (auto& r : m_.cells) r.resize(static_cast<std::size_t>(cols));
  m_.col = std::clamp(m_.col, 0, cols - 1);
  m_.leftCol = std::clamp(m_.leftCol, m_.fixedCols, std::max(cols - 1, m_.fixedCols));
  render();
}

void DatedTable::setTableRow(int row) {
  m_.row = std::clamp(row, 0, std::max(m_.rows - 1, 0));
  render();
}

void DatedTable::setTableCol(int col) {
  m_.col = std::clamp(col, 0, std::max(m_.cols - 1, 0));
  // The current column is brought into view, so that the editor over it lies inside the table.
  if (m_.col >= m_.fixedCols) {
    // A column hidden to the left becomes the first scrolled one.
    if (m_.col < m_.leftCol) m_.leftCol = m_.col;
    const auto widthOf = [&](int from, int to) {
      int w = 0;
      for (int c = from; c <= to; ++c) w += m_.colWidths[static_cast<std::size_t>(c)];
      return w;
    };
    // Scrolls right only as far as needed. With a table 5000 wide, a name column of 2200 and value
    // columns of 1100, two value columns fit, so going to column 6 ends with leftCol = 5. The loop
    // stops at the current column even if that one alone is too wide.
    const int fixed = widthOf(0, m_.fixedCols - 1);
    while (m_.leftCol < m_.col && fixed + widthOf(m_.leftCol, m_.col) > m_.table.width) ++m_.leftCol;
  }
  render();
}

// Ten columns give leftCol = 6, which leaves columns 6 to 9. It relies on m_.cols being final, so
// it runs after the columns are set, and it doesn't render.
void DatedTable::scrollToEnd() { m_.leftCol = m_.cols > 7 ? m_.cols - 4 : m_.fixedCols; }

std::optional<TwipsRect> DatedTable::cellRect(int row, int col) const {
  // While the area is hidden no cell has a place, so nothing can be positioned over it.
  if (!m_.shown || row < 0 || row >= m_.rows || col < 0 || col >= m_.cols) return std::nullopt;
  int x = 0;
  if (col < m_.fixedCols) {
    for (int c = 0; c < col; ++c) x += m_.colWidths[static_cast<std::size_t>(c)];
  } else {
    // Scrolled columns left of leftCol have no rectangle. For the others x is the fixed width plus
    // the columns in view before it: with leftCol = 5, column 6 starts at 2200 + 1100 = 3300.
    if (col < m_.leftCol) return std::nullopt;
    for (int c = 0; c < m_.fixedCols; ++c) x += m_.colWidths[static_cast<std::size_t>(c)];
    for (int c = m_.leftCol; c < col; ++c) x += m_.colWidths[static_cast<std::size_t>(c)];
  }
  const int y = row * m_.rowHeight;
  // Area, pane and table are each placed inside the one before, so their offsets add up to card
  // window coordinates. Rows don't scroll.
  return TwipsRect{m_.area.left + m_.pane.left + m_.table.left + x, m_.area.top + m_.pane.top + m_.table.top + y,
                   m_.colWidths[static_cast<std::size_t>(col)], m_.rowHeight};
}

std::string DatedTable::cellText(int row, int col) const {
  if (row < 0 || row >= m_.rows || col < 0 || col >= m_.cols) return {};
  return m_.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// A cell outside the table is ignored. Each write renders, whereas TABLICA_GRAF puts its values
// straight into m_.cells and renders once they are in.
void DatedTable::setCell(int row, int col, const std::string& text) {
  if (row < 0 || row >= m_.rows || col < 0 || col >= m_.cols) return;
  m_.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
  render();
}

void DatedTable::showEditedValue(const std::string& text) {
  m_.cellPanelText = text;
  render();
}

// Passing nullopt hides the panel, but the text and font size are stored all the same.
void DatedTable::showCellPanel(const std::optional<TwipsRect>& cell, const std::string& text, double fontSize) {
  m_.cellPanel = cell;
  m_.cellPanelText = text;
  m_.cellPanelFontSize = fontSize;
  render();
}

// ---- the page ----

void DatedTable::PicC_Click() {
  auto& b = s_.base;
  const int page = s_.work.CurrentCardPage;
  m_.area = area_ ? area_() : TwipsRect{};
  // The table pane's height: a stored 0 becomes 2000; below 1600 the pane collapses.
  int h = 0;
  if (b.PageChartHeight.inBounds(page)) {
    if (b.PageChartHeight(page) == 0) b.PageChartHeight(page) = 2000;
    if (b.PageChartHeight(page) >= 1600) {
      h = b.PageChartHeight(page);
    } else {
      // The collapsed height is written back as 1400, so shrinking further has no lasting effect
      // and one growth step of 300 (MeV_Click) gives 1700, which passes 1600 and opens the pane
      // again.
      b.PageChartHeight(page) = 1400;
    }
  }
  const bool swapped = b.PageChartSwap.inBounds(page) && b.PageChartSwap(page) != 0;
  // With an area 8000 high and h = 2000 the pane starts at 6000 and the chart fills 360 to 6000.
  // Swapped, the pane starts at 360 and the chart fills 2360 to 8000.
  m_.pane = TwipsRect{0, swapped ? kAreaLabelStrip : m_.area.height - h, m_.area.width, h};
  m_.table = TwipsRect{70, 100, std::max(m_.pane.width - 100, 0), std::max(m_.pane.height - 100, 0)};
  // The chart takes the rest below the labels' strip: above the table, or below it when
  // swapped.
  const int chartHeight = std::max(m_.area.height - h - kAreaLabelStrip, 0);
  m_.chart = TwipsRect{0, swapped ? h + kAreaLabelStrip : kAreaLabelStrip, m_.area.width, chartHeight};
  m_.splitter = TwipsRect{0, swapped ? h + kAreaLabelStrip : m_.area.height - h, m_.chart.width, 0};
  m_.ukr1 = TwipsRect{0, kAreaLabelStrip - 30, m_.chart.width, 15};
  // Half the chart's height is the ceiling, so the two decorations don't overlap in a chart lower
  // than 240.
  const int decoration = std::min(kDecorationHeight, m_.chart.height / 2);
  m_.vDI = TwipsRect{0, 0, m_.chart.width, decoration};
  m_.nDI = TwipsRect{0, m_.chart.height - decoration, m_.chart.width, decoration};
  m_.row = std::min(1, std::max(m_.rows - 1, 0));
  // Called once the rectangles are set; the chart returns to its default scale here, which ends
  // any zoom.
  if (chart_) chart_->pageLaidOut();
  render();
}

void DatedTable::showArea(bool shown) {
  m_.shown = shown;
  if (!shown) m_.cellPanel.reset();
  render();
}

// Empties the texts, including the names in column 0, but keeps rows, columns and widths;
// prepareTable writes names again.
void DatedTable::clear() {
  for (auto& r : m_.cells) std::fill(r.begin(), r.end(), std::string());
  m_.cellPanel.reset();
  render();
}

void DatedTable::prepareTable(int rows, const std::vector<std::string>& rowNames, int fontSize) {
  // A size of 1 or less leaves the previous font in force. The row height follows it at 27 per
  // point with a floor of 240: size 10 gives 270, size 8 would give 216 and is raised to 240.
  if (fontSize > 1) m_.fontSize = fontSize;
  m_.rowHeight = std::max(240, static_cast<int>(std::lround(m_.fontSize * 27)));
  setRows(rows);
  for (int r = 0; r < m_.rows && r < static_cast<int>(rowNames.size()); ++r)
    m_.cells[static_cast<std::size_t>(r)][0] = rowNames[static_cast<std::size_t>(r)];
  render();
}

void DatedTable::applyColours() {
  const int scheme = s_.baseSettings.ChartColourShift;
  const bool light = scheme == 9;
  m_.back = light ? 0xFFFFFFu : 0x000000u;
  m_.fore = light ? 0x000000u : 0xFFFFFFu;
  // Card colours hold only under the scheme they were set in. The scheme's own pair is assigned
  // first, so dropping them, or a colour that wasn't given, falls back to it.
  if (cardColours_ && cardColours_->scheme != scheme) cardColours_.reset();
  if (!cardColours_) return;
  if (cardColours_->back) m_.back = *cardColours_->back;
  if (cardColours_->fore) m_.fore = *cardColours_->fore;
}

void DatedTable::useCardColours(std::optional<std::uint32_t> back, std::optional<std::uint32_t> fore) {
  cardColours_ = CardColours{back, fore, s_.baseSettings.ChartColourShift};
  applyColours();
  render();
}

int DatedTable::dateParam() const { return paramAt(s_.base, 1); }

// Slot 0 of the date parameter holds the number of slots. A missing or non-numeric cell and a
// negative number give 0; the limit of 1000 is applied in TABLICA_GRAF, not here.
int DatedTable::slotCount() const {
  const auto& b = s_.base;
  const int jd = dateParam();
  if (!b.DisplayBuffer.inBounds(jd, 0) || !b.DisplayBuffer(jd, 0).isNumber()) return 0;
  return std::max(0, static_cast<int>(std::nearbyint(b.DisplayBuffer(jd, 0).asNumber())));
}

double DatedTable::chartFontSize() {
  auto& b = s_.base;
  const int page = s_.work.CurrentCardPage;
  if (!b.PageChartFontSize.inBounds(page)) return 12;
  // The corrected size is stored in the page's setting, not just returned.
  if (b.PageChartFontSize(page) < 1) b.PageChartFontSize(page) = 12;
  return b.PageChartFontSize(page);
}

bool DatedTable::TABLICA_GRAF() {
  auto& b = s_.base;
  const int count = s_.serviceState.PagePositionCount;
  const int jd = paramAt(b, 1);
  applyColours();
  if (!b.ParamTypes.inBounds(jd) || b.ParamTypes(jd) != model::ParamType::DynamicDate) {
    // Marked before the message: what its closing sets off finds the page refused already.
    if (!refused_) {
      refused_ = true;
      render();
      s_.dialogs().message(kRefusedPageText);
    }
    return true;
  }
  // A page that is accepted clears the mark, so a later refusal is told again.
  refused_ = false;
  if (chart_) chart_->clear(chartFontSize());
  setRows(count + 1);
  // A slot count that is no number or beyond 1000 counts as no slots.
  int slots = 0;
  if (b.DisplayBuffer.inBounds(jd, 0)) {
    // n refers to the buffer's own cell: a rejected count is overwritten with an empty one there.
    model::Cell& n = b.DisplayBuffer(jd, 0);
    if (!n.isNumber() || n.asNumber() > kMaxSlots) n = model::Cell();
    else slots = std::max(0, static_cast<int>(std::nearbyint(n.asNumber())));
  }
  // Name, summary, the slots and one empty column for a new slot: 4 slots make 7 columns, with
  // slots in columns 2 to 5 and the new one in column 6.
  const int cols = slots + 3;
  // Shrinking to two columns first discards the old widths and texts, so every slot column comes
  // back at its default width.
  setTableColumns(2);
  setTableColumns(cols);
  for (int r = 0; r < m_.rows; ++r)
    for (int c = 2; c < cols; ++c) m_.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].clear();
  for (int i = 1; i <= slots; ++i) IX1717(i);
  scrollToEnd();
  for (int k = 1; k <= count && k < m_.rows; ++k) {
    const int p = paramAt(b, k);
    // The date parameter has its dates in the heading rows, written by IX1717.
    if (!b.ParamTypes.inBounds(p) || b.ParamTypes(p) == model::ParamType::DynamicDate) continue;
    const auto text = [&](int slot) {
      if (!b.DisplayBuffer.inBounds(p, slot) || b.DisplayBuffer(p, slot).isEmpty()) return std::string();
      return services::formatValueText(s_, b.DisplayBuffer(p, slot), p);
    };
    auto& row = m_.cells[static_cast<std::size_t>(k)];
    // Types from 10 up show one value per slot, column c reading slot c - 1. Lower types have a
    // single value, shown in column 1.
    if (b.ParamTypes(p) >= 10) {
      for (int c = 1; c < cols; ++c) row[static_cast<std::size_t>(c)] = text(c - 1);
    } else {
      row[1] = text(0);
    }
  }
  // The slot count shows at every fill.
  if (m_.rows > 1 && m_.cols > 1) m_.cells[1][1] = slots > 0 ? std::to_string(slots) : std::string();
  // The chart spaces its slots by tableColumns(), so it draws only after the columns are final.
  if (chart_) chart_->dateAxis();
  m_.col = 0;
  m_.chartKindShown = false;
  if (chart_) {
    for (int k = 1; k <= count && k < m_.rows; ++k) {
      const int p = paramAt(b, k);
      if (typeOf(b, p) != model::ParamType::DynamicNumber) continue;
      // Chart kind 1 is "без графика": the parameter keeps its row but gets no curve.
      if (b.ChartKinds.inBounds(p) && b.ChartKinds(p) >= 1) continue;
      m_.row = k;
      chart_->GRAFIC(p);
    }
  }
  m_.boundMax = "MAX";
  m_.boundMin = "MIN";
  if (chart_) chart_->vertical();
  render();
  return false;
}

void DatedTable::AVTO_DAT(int jd, int slot, std::int32_t record) {
  auto& b = s_.base;
  if (slot < 1 || !b.DisplayBuffer.inBounds(jd, slot)) return;
  if (b.DisplayBuffer(jd, slot).isEmpty()) {
    // The date and the count go into the buffer for the packed text; they stay only once
    // the journal has the line.
    const model::Cell countBefore = b.DisplayBuffer(jd, 0);
    b.DisplayBuffer(jd, slot) = model::Cell::number(nowDayNumber(s_.now()));
    // The count only grows: dating slot 5 of 4 makes it 5, while dating an empty slot 2 leaves it
    // alone.
    if (slot > slotCount()) b.DisplayBuffer(jd, 0) = model::Cell::number(slot);
    const std::string packed = services::ComposeDynamicValue(b, jd);
    if (!services::journalDatedStamp(s_, jd, record, packed)) {
      b.DisplayBuffer(jd, slot) = model::Cell();
      b.DisplayBuffer(jd, 0) = countBefore;
      return;
    }
    b.StoreBuffer(jd) = b.ValueTable(jd, record);
  }
  if (typeOf(b, jd) != model::ParamType::DynamicDate) return;
  const int slots = slotCount();
  setCell(1, 1, std::to_string(slots));
  // Makes room for the next new slot after the count has grown. The date heading is left to
  // IX1717.
  setTableColumns(slots + 3);
}

void DatedTable::BIBOR1_Click(int index) {
  auto& b = s_.base;
  const int p = s_.work.CurrentColumn;
  if (b.DynamicSummaryMode.inBounds(p)) b.DynamicSummaryMode(p) = static_cast<std::int16_t>(index);
  m_.summaryMode = index;
}

void DatedTable::gr_ris_Click(int index) {
  auto& b = s_.base;
  const int p = s_.work.CurrentColumn;
  // Nothing is redrawn here; the choice decides at the next TABLICA_GRAF whether the curve
  // appears.
  if (b.ChartKinds.inBounds(p)) b.ChartKinds(p) = static_cast<std::int16_t>(index);
  m_.chartKind = index;
}

void DatedTable::IX1717(int slot) {
  auto& b = s_.base;
  const int jd = paramAt(b, 1);
  if (!b.ParamTypes.inBounds(jd) || b.ParamTypes(jd) != model::ParamType::DynamicDate) {
    // Without a date parameter the heading is the bare slot number, in the column of that same
    // number, and one heading row is fixed instead of two.
    m_.fixedRows = 1;
    setCell(0, slot, std::to_string(slot));
    return;
  }
  m_.fixedRows = 2;
  if (!b.DisplayBuffer.inBounds(jd, slot) || b.DisplayBuffer(jd, slot).isEmpty() || slot >= m_.cols) return;
  const model::Cell& date = b.DisplayBuffer(jd, slot);
  setCell(0, slot + 1, services::DateAxisLabel(2, date, " ", s_.formats));
  setCell(1, slot + 1, services::DateAxisLabel(3, date, " ", s_.formats));
}

void DatedTable::editFirstValue() {
  // Row and column are set first because T_D_Click takes its cell from m_.
  setTableRow(2);
  setTableCol(m_.cols - 1);
  T_D_Click();
}

void DatedTable::cellClicked(int row, int col) {
  setTableRow(row);
  setTableCol(col);
  T_D_Click();
}

void DatedTable::T_D_Click() {
  // The name and the summary columns open nothing.
  if (m_.col < 2 || m_.row < 1) return;
  auto& b = s_.base;
  const int p = paramAt(b, m_.row);
  // The panel shows the clicked parameter's choices, set silently.
  m_.chartKind = b.ChartKinds.inBounds(p) ? b.ChartKinds(p) : 0;
  m_.summaryMode = b.DynamicSummaryMode.inBounds(p) ? b.DynamicSummaryMode(p) : 0;
  if (open_) open_();
  // The curves are wiped, and only the clicked parameter's is drawn again, if it has one.
  if (chart_) chart_->clear(chartFontSize());
  const int type = typeOf(b, p);
  m_.boundsEnabled = false;
  if (m_.chartKind < 1 && type == model::ParamType::DynamicNumber && b.ChartMax.inBounds(p) && b.ChartMin.inBounds(p)) {
    m_.boundMax = model::cellText(model::Cell::number(b.ChartMax(p)), s_.formats.decimalSeparator);
    m_.boundMin = model::cellText(model::Cell::number(b.ChartMin(p)), s_.formats.decimalSeparator);
    m_.boundsEnabled = true;
    if (chart_) chart_->GRAFIC(p);
  }
  m_.chartKindShown = type == model::ParamType::DynamicQuality || type == model::ParamType::DynamicNumber;
  // Column c marks slot c - 1. With 7 columns, column 5 shows marker 4, and the new-slot column 6
  // passes -1, which hides them.
  if (chart_) chart_->showMarker(m_.col >= 1 && m_.col <= m_.cols - 2 ? m_.col - 1 : -1);
  render();
}

}  // namespace dynamics
