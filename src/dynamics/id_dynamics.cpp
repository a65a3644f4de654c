/*
 * Turns a list of records into a table of formatted values and draws its static rows as curves
 * over evenly spaced columns. A rebuild sets the scale, draws the axis, which also writes the
 * header cells, then fills the rows and draws each curve from the cell texts. Column k belongs to
 * records[k - 1], and the parameter rows begin at cell row 2. Two flags carry state between
 * clicks: clsShown_ tells that the chart has switched to single curves, axisDrawn_ that the axis
 * need not be drawn again. The steps change stored sizes, which layout turns into rectangles.
 */
#include "dynamics/id_dynamics.h"

#include <algorithm>
#include <cmath>

#include "model/cp1251.h"
#include "model/session.h"
#include "model/twips.h"
#include "services/canvas.h"
#include "services/card_pages.h"
#include "services/value_format.h"

namespace dynamics {

namespace {

// Limits ticks and header texts only; GRAFIC still draws the columns beyond it.
constexpr int kMaxAxisRecords = 30;
constexpr std::uint32_t kTickColour = 0xC0C0C0u;  // palette colour 7
constexpr std::uint32_t kRed = 0x000080u;         // palette colour 4
constexpr int kDefaultFontSize = 10;
constexpr int kGridFontSize = 8;

// Returns the setting's own address so that callers can change it in place; null for a number
// outside 0..5. load relies on its loop staying within that range.
std::int16_t* fontSetting(model::WindowOptions& o, int which) {
  switch (which) {
    case 0: return &o.DynamicsListFontSize;
    case 1: return &o.DynamicsTableFontSize;
    case 2: return &o.DynamicsValueFontSize;
    case 3: return &o.DynamicsNameFontSize;
    case 4: return &o.DynamicsDateFontSize;
    case 5: return &o.DynamicsTimeFontSize;
    default: return nullptr;
  }
}

}  // namespace

std::uint32_t IdDynamics::textColour() const { return s_.baseSettings.ChartColourShift > 0 ? 0x000000u : 0xFFFFFFu; }

void IdDynamics::text(double x, double y, const std::string& t, std::uint32_t colour, double size) {
  if (!canvas_) return;
  canvas_->setFont(services::CanvasFont{"Liberation Sans", size, false, false});
  canvas_->text(x, y, t, colour);
}

void IdDynamics::load() {
  auto& o = s_.windowOptions;
  for (int which = 0; which < 6; ++which) {
    std::int16_t& v = *fontSetting(o, which);
    // Sizes below 1 count as unset: the two grids get 8, the four chart texts 10.
    if (v < 1) v = static_cast<std::int16_t>(which < 2 ? kGridFontSize : kDefaultFontSize);
  }
  if (o.DynamicsListWidth < 1) o.DynamicsListWidth = 4000;
  if (o.DynamicsTableHeight < 1) o.DynamicsTableHeight = 4000;
}

// ---- the table ----

void IdDynamics::rebuild(const std::vector<std::int32_t>& records) {
  // The order matters: DINAMICA sets the scale for all drawing, vertical writes the dates that
  // TABLICA_GRAF carries over, and GRAF_GRAF needs the finished rows.
  clsShown_ = false;
  t_.records = records;
  DINAMICA();
  vertical();
  TABLICA_GRAF();
  GRAF_GRAF();
  axisDrawn_ = false;
}

void IdDynamics::TABLICA_GRAF() {
  const model::Base& b = s_.base;
  const int page = s_.work.CurrentCardPage;
  t_.rows.clear();
  // The page's own list, from position 3 to its first empty entry.
  for (int j = 3; b.PageColumns.inBounds(j, page); ++j) {
    const int p = b.PageColumns(j, page);
    // For example, entries 12, 7, 0 from position 3 on give two rows with positions 3 and 4,
    // provided both numbers are within ParamCount.
    if (p < 1 || p > b.ParamCount) break;
    IdDynamicsRow row;
    row.position = j;
    row.param = p;
    row.name = b.ParamNames.inBounds(p) ? model::cellText(b.ParamNames(p)) : std::string();
    row.colour =
        services::paletteColour(static_cast<int>(services::SeriesColourIndex(j, s_.baseSettings.ChartColourShift)));
    // Types from 10 up are dynamic: such a row shows its name only, with no values and no curve.
    row.dynamic = b.ParamTypes.inBounds(p) && b.ParamTypes(p) >= 10;
    t_.rows.push_back(std::move(row));
  }
  const int cols = t_.cols();
  // The header rows keep what the axis wrote into them.
  std::vector<std::vector<std::string>> header(2, std::vector<std::string>(static_cast<std::size_t>(cols)));
  for (int r = 0; r < 2 && r < static_cast<int>(t_.cells.size()); ++r)
    for (int c = 0; c < cols && c < static_cast<int>(t_.cells[static_cast<std::size_t>(r)].size()); ++c)
      header[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
          t_.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  // Wipes every cell, which is why the header rows were copied out first.
  t_.cells.assign(t_.rows.size() + 2, std::vector<std::string>(static_cast<std::size_t>(cols)));
  t_.cells[0] = header[0];
  t_.cells[1] = header[1];
  for (std::size_t i = 0; i < t_.rows.size(); ++i) {
    const IdDynamicsRow& row = t_.rows[i];
    auto& cells = t_.cells[i + 2];
    cells[0] = row.name;
    if (row.dynamic) continue;
    for (int k = 1; k < cols; ++k) {
      const std::int32_t r = t_.records[static_cast<std::size_t>(k - 1)];
      // A missing value stays an empty string, and GRAFIC reads that as a gap in the curve.
      if (!b.ValueTable.inBounds(row.param, r) || b.ValueTable(row.param, r).isEmpty()) continue;
      cells[static_cast<std::size_t>(k)] = services::formatValueText(s_, b.ValueTable(row.param, r), row.param);
    }
  }
}

// ---- the chart ----

void IdDynamics::DINAMICA() {
  if (!canvas_) return;
  // Left -4, top 120, right 108, bottom -20: room around the field of 0..100 for dates, times and
  // names. The red lines stand for the upper and lower bound.
  canvas_->setScale(-4, 120, 108, -20);
  canvas_->line(0, 100, 100, 100, kRed);
  canvas_->line(0, 0, 100, 0, kRed);
}

void IdDynamics::vertical() {
  const model::Base& b = s_.base;
  axisDrawn_ = true;
  const int cols = t_.cols();
  // On the first rebuild the axis runs before the table exists, so it makes the header rows
  // itself.
  if (t_.cells.size() < 2) t_.cells.resize(2);
  for (int r = 0; r < 2; ++r) t_.cells[static_cast<std::size_t>(r)].resize(static_cast<std::size_t>(cols));
  const double st = step();
  const auto& o = s_.windowOptions;
  for (int k = 1; k <= cols - 1 && k <= kMaxAxisRecords; ++k) {
    const double x = k * st;
    if (canvas_) {
      canvas_->line(x, 100, x, 110, kTickColour);
      canvas_->line(x, 0, x, -10, kTickColour);
    }
    const std::int32_t r = t_.records[static_cast<std::size_t>(k - 1)];
    const int dp = b.RegDateColumn;
    // A record without a registration date keeps its ticks but gets no texts.
    if (!b.ValueTable.inBounds(dp, r) || b.ValueTable(dp, r).isEmpty()) continue;
    const model::Cell& date = b.ValueTable(dp, r);
    const std::string day = services::DateAxisLabel(2, date, " ", s_.formats);
    const std::string time = services::DateAxisLabel(3, date, " ", s_.formats);
    t_.cells[0][static_cast<std::size_t>(k)] = day;
    t_.cells[1][static_cast<std::size_t>(k)] = time;
    if (!day.empty()) text(x, 116, day, textColour(), o.DynamicsDateFontSize);
    if (!time.empty()) text(x, -13, time, textColour(), o.DynamicsTimeFontSize);
  }
  if (canvas_) {
    // Drawn again last, so that the bound lines lie over the ends of the ticks.
    canvas_->line(0, 100, 100, 100, kRed);
    canvas_->line(0, 0, 100, 0, kRed);
  }
}

void IdDynamics::GRAF_GRAF() {
  for (const IdDynamicsRow& row : t_.rows)
    if (!row.dynamic) GRAFIC(row.param, row.position);
}

// Maps the lower bound to 0 and the upper to 100: with bounds 4 and 6, a text of 5.5 gives 75 and
// 7 gives 150, above the visible scale. Text that is no number gives 0. The bounds must differ,
// which GRAFIC checks before calling.
double IdDynamics::valueY(int p, const std::string& t) const {
  const model::Base& b = s_.base;
  const std::optional<double> v = services::numericValue(model::Cell::text(t), s_.formats);
  if (!v) return 0;
  return 100 * (*v - b.ChartMin(p)) / (b.ChartMax(p) - b.ChartMin(p));
}

void IdDynamics::GRAFIC(int p, int j) {
  const model::Base& b = s_.base;
  if (!canvas_ || !b.ChartMax.inBounds(p) || !b.ChartMin.inBounds(p) || b.ChartMax(p) == b.ChartMin(p)) return;
  // Looked up by position, not parameter, since a page may list one parameter twice, each with its
  // own colour.
  const auto rowIt =
      std::find_if(t_.rows.begin(), t_.rows.end(), [j](const IdDynamicsRow& r) { return r.position == j; });
  if (rowIt == t_.rows.end()) return;
  const auto& cells = t_.cells[static_cast<std::size_t>(rowIt - t_.rows.begin()) + 2];
  const std::uint32_t colour = rowIt->colour;
  const auto& o = s_.windowOptions;
  const std::string name(model::leftChars(rowIt->name, 4));
  const double st = step();
  const int last = t_.cols() - 1;
  double px = 0, py = 0;
  bool named = false;
  for (int k = 1; k <= last; ++k) {
    const std::string& before = cells[static_cast<std::size_t>(k - 1)];
    const std::string& here = cells[static_cast<std::size_t>(k)];
    const double x = k * st;
    const double y = here.empty() ? 0 : valueY(p, here);
    // A caption waits until the next point is known, to keep clear of the line leaving it. For
    // heights 20, 60, 40 the first goes to 19 as the line rises, the second to 65 as it falls, and
    // the last to 39. The test for k > 1 keeps the row's name in cell 0 from being taken for a
    // value.
    if (!before.empty() && k > 1) text(px, y > py ? py - 1 : py + 5, before, textColour(), o.DynamicsValueFontSize);
    if (!here.empty() && k == last) text(x, y > py ? y + 5 : y - 1, here, textColour(), o.DynamicsValueFontSize);
    if (k > 1) {
      // Only neighbouring values are joined. A value beside a gap gets a dot, so one standing
      // alone between gaps is still visible.
      if (!before.empty() && !here.empty()) canvas_->line(px, py, x, y, colour);
      else if (!before.empty()) canvas_->circle(px, py, 0.3, colour);
      else if (!here.empty()) canvas_->circle(x, y, 0.3, colour);
    }
    px = x;
    py = y;
    // The name goes at the left edge at the height of the first point above 0; gaps have y = 0 and
    // are passed over.
    if (!named && y > 0) {
      text(-3, y + 2, name, colour, o.DynamicsNameFontSize);
      named = true;
    }
  }
  if (last >= 1 && !cells[static_cast<std::size_t>(last)].empty()) {
    // At the right edge the name follows the last value: 74.6 rounds to 75 and is written at 77. A
    // height rounding to 0 gets no name there.
    const double rounded = std::nearbyint(py);
    if (rounded != 0) text(98, rounded + 2, name, colour, o.DynamicsNameFontSize);
  }
}

bool IdDynamics::rowClicked(int row) {
  // The first click after a rebuild empties the chart; later clicks add their curves to it. True
  // tells the caller that the row is a static one, even if equal bounds left GRAFIC nothing to
  // draw.
  if (!clsShown_) {
    clsShown_ = true;
    if (canvas_) canvas_->clearTo(s_.baseSettings.ChartColourShift == 9 ? 0xFFFFFFu : 0x000000u);
    DINAMICA();
    axisDrawn_ = false;
  }
  const int i = row - 2;
  if (i < 0 || i >= static_cast<int>(t_.rows.size())) return false;
  const IdDynamicsRow& r = t_.rows[static_cast<std::size_t>(i)];
  if (r.dynamic) return false;
  if (!axisDrawn_) vertical();
  GRAFIC(r.param, r.position);
  return true;
}

// clsShown_ is left as it is, so the next row click adds to the emptied chart without clearing it
// again, and draws the axis first.
void IdDynamics::Ochi_Click() {
  if (canvas_) canvas_->clearTo(s_.baseSettings.ChartColourShift == 9 ? 0xFFFFFFu : 0x000000u);
  DINAMICA();
  axisDrawn_ = false;
}

void IdDynamics::cveet_Click() {
  auto& shift = s_.baseSettings.ChartColourShift;
  // 9 means a white ground with black text, 0 a black ground with white text; any other value goes
  // to 9 first.
  shift = shift == 9 ? 0 : 9;
}

// ---- the steps ----

bool IdDynamics::fontStep(int which, int element) {
  std::int16_t* v = fontSetting(s_.windowOptions, which);
  if (v == nullptr) return false;
  if (which < 3) {
    if (*v < 3) *v = 3;
  } else if (*v <= 0) {
    *v = kDefaultFontSize;
  }
  *v = static_cast<std::int16_t>(*v + (element == 0 ? 1 : -1));
  if (which < 2) return false;
  if (canvas_) canvas_->clearTo(s_.baseSettings.ChartColourShift == 9 ? 0xFFFFFFu : 0x000000u);
  DINAMICA();
  vertical();
  // Steps of the value and name sizes bring the curves back; those of the date and time sizes
  // redraw only the frame and the axis.
  if (which < 4) GRAF_GRAF();
  return true;
}

void IdDynamics::listWidthStep(int element) {
  axisDrawn_ = false;
  std::int16_t& w = s_.windowOptions.DynamicsListWidth;
  // A collapsed list opens from 2000, so the first plus gives 2500. Going down, 1000 less 500
  // falls under 600 and collapses it.
  if (element == 0 && w == kCollapsedListWidth) w = 2000;
  w = static_cast<std::int16_t>(std::clamp(w + (element == 0 ? 500 : -500), -32768, 32767));
  if (w < 600) w = kCollapsedListWidth;
}

void IdDynamics::listWidthDoubleClick() {
  std::int16_t& w = s_.windowOptions.DynamicsListWidth;
  // The minus step that follows is part of the result: a collapsed list opens at 3500, not 4000.
  w = w == kCollapsedListWidth ? 4000 : kCollapsedListWidth;
  listWidthStep(1);
}

void IdDynamics::tableHeightStep(int element) {
  axisDrawn_ = false;
  std::int16_t& h = s_.windowOptions.DynamicsTableHeight;
  if (element == 0 && h == kCollapsedListWidth) h = 2000;
  h = static_cast<std::int16_t>(std::clamp(h + (element == 0 ? 700 : -700), -32768, 32767));
  if (h <= 599) h = kCollapsedListWidth;
  // 1901 is the effective floor, and layout hides the table at exactly that height. From 2600 a
  // minus gives 1900, raised to 1901; a plus from there gives 2601.
  if (h <= 1900) h = 1901;
}

void IdDynamics::tableHeightDoubleClick() {
  std::int16_t& h = s_.windowOptions.DynamicsTableHeight;
  // With the step below, a hidden table opens at 5000 - 700 = 4300, and a shown one returns to the
  // floor of 1901.
  h = h == 1901 ? 5000 : 1901;
  tableHeightStep(1);
}

// In this window the page's stored height sets the height of the command strip. The flag makes
// unload report the change, and the sum is capped to fit 16 bits.
void IdDynamics::MeV_Click() {
  auto& b = s_.base;
  const int page = s_.work.CurrentCardPage;
  s_.storage.DocSettingsChanged = 1;
  if (b.PageChartHeight.inBounds(page))
    b.PageChartHeight(page) = static_cast<std::int16_t>(std::min(b.PageChartHeight(page) + 300, 32767));
}

void IdDynamics::Mvve_Click() {
  auto& b = s_.base;
  const int page = s_.work.CurrentCardPage;
  s_.storage.DocSettingsChanged = 1;
  if (!b.PageChartHeight.inBounds(page)) return;
  std::int16_t& h = b.PageChartHeight(page);
  // 2300 goes to 2000. At 2099 or less it drops to 200, which the next layout replaces with 1700.
  h = h > 2099 ? static_cast<std::int16_t>(h - 300) : std::int16_t{200};
}

// ---- the layout ----

IdDynamicsLayout IdDynamics::layout(int width, int height, int rightPanelWidth) {
  auto& b = s_.base;
  const auto& o = s_.windowOptions;
  const int page = s_.work.CurrentCardPage;
  IdDynamicsLayout l;
  width = std::min(width, model::kMaxTwips);
  int band = 940;
  if (b.PageChartHeight.inBounds(page)) {
    // Heights up to 1899 are stored as 1700 while the strip stays at 940, so one MeV_Click from
    // there gives 2000 and a strip of that height.
    if (b.PageChartHeight(page) > 1899) band = b.PageChartHeight(page);
    else b.PageChartHeight(page) = 1700;
    l.stripHeightStored = b.PageChartHeight(page);
  }
  l.strip = {0, height - band, width - rightPanelWidth, band};
  const int listWidth = o.DynamicsListWidth;
  l.list = {width - listWidth - 200, 700, std::max(listWidth - 100, 0), 0};
  l.listShown = listWidth > 99;
  const int tableHeight = o.DynamicsTableHeight;
  // The absolute values keep the extents from going negative in a small window; the chart is
  // hidden once the table height reaches the window's.
  l.chart = {100, 480, std::abs(width - l.list.width - 600), std::abs(height - tableHeight - 200)};
  l.table = {100, height - tableHeight + 500, std::max(l.strip.width - 500, 0), std::max(tableHeight - 1900, 0)};
  l.tableShown = tableHeight > 1901;
  l.chartShown = height > tableHeight;
  l.list.height = std::abs(l.chart.height - 200);
  return l;
}

// Reads and clears the flag in one go, so that one change leads to one offer to save.
bool IdDynamics::unload() {
  const bool offer = s_.storage.DocSettingsChanged == 1;
  s_.storage.DocSettingsChanged = 0;
  return offer;
}

}  // namespace dynamics
