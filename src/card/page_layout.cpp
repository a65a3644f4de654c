/*
 * Turns the session's page settings and the current record into plain structures that a caller can
 * show, without touching a window itself. buildPagePositions comes first: it fills
 * PagePositionColumns and PagePositionCount, which ANK_FORMA reads to place the labels and
 * ank_date_opl reads to fetch their texts. ANK_FORMA works on CurrentCardPage, so the positions
 * must have been built for that same page. Building, layout and texts also write to the session
 * (corrected settings, the layout grid, a repaired count), while ankI and menu_lev just read it.
 */
#include "card/page_layout.h"

#include <cmath>
#include <cstdio>

#include "model/clock.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/value_format.h"

namespace card {
namespace {

// The height in twips of one row at line spacing 1 and layout scale 1.
constexpr double kRowHeight = 240;

// "whole": to the nearest integer, halves to the even one.
double whole(double v) { return std::nearbyint(v); }

int paramOf(const model::Cell& c) { return static_cast<int>(std::nearbyint(c.asNumber())); }

// Reads a two-index table, giving the fallback outside its bounds, so a page or position without
// stored settings behaves like one with default settings.
template <class A>
auto at(const A& a, int i, int j, decltype(a(0, 0)) fallback) {
  return a.inBounds(i, j) ? a(i, j) : fallback;
}

}  // namespace

// Both kinds read PageColumns from entry 3 and stop at the first entry that is no parameter. With
// entries 7, 9, 0 a card page gets positions 3 and 4 and the count 4. A charts page gets positions
// 1 and 2, written over the ID and the name, and the count 2.
void buildPagePositions(model::Session& s, int page, int kind) {
  auto& b = s.base;
  const int n = b.ParamCount;
  // At least two elements, because positions 1 and 2 are written even when the base has no
  // parameters.
  b.PagePositionColumns.redim(std::max(n, 2));
  std::int16_t count = 0;
  b.PagePositionColumns(1) = model::Cell::number(b.IdColumn);
  b.PagePositionColumns(2) = model::Cell::number(0);
  const auto listed = [&](int j) {
    const int c = at(b.PageColumns, j, page, std::int16_t{0});
    return c >= 1 && c <= n ? c : -1;
  };
  if (kind == static_cast<int>(PageKind::Charts)) {
    int position = 0;
    for (int j = 3; j <= n; ++j) {
      ++position;
      const int c = listed(j);
      if (c < 0) break;
      b.PagePositionColumns(position) = model::Cell::number(c);
      count = static_cast<std::int16_t>(position);
    }
  } else {
    for (int j = 3; j <= n; ++j) {
      const int c = listed(j);
      if (c < 0) break;
      b.PagePositionColumns(j) = model::Cell::number(c);
      count = static_cast<std::int16_t>(j);
    }
  }
  s.serviceState.PagePositionCount = count;
}

double pageFontSize(const model::Session& s, int page) {
  const auto& b = s.base;
  const int own = b.PageFontSize.inBounds(page) ? b.PageFontSize(page) : 0;
  return own >= 1 ? own : s.baseSettings.CardFontSize;
}

double Lb2_W(model::Session& s, int /*position*/, int param, int /*page*/, double innerWidth) {
  auto& b = s.base;
  double percent = 0;
  const float own = b.ValueLabelWidths.inBounds(param) ? b.ValueLabelWidths(param) : 0.0f;
  if (own != 0) {
    // A negative width gives 0 for this call and is stored as 0, which later calls read as no own
    // width, so they take the percent of the type.
    if (own < 0) {
      b.ValueLabelWidths(param) = 0;
      return 0;
    }
    percent = own;
  } else {
    const auto& widths = s.baseSettings.TypeValueWidths;
    switch (b.ParamTypes.inBounds(param) ? b.ParamTypes(param) : model::ParamType::Text) {
      case model::ParamType::Quality:
      case model::ParamType::DynamicQuality: percent = widths[0]; break;
      case model::ParamType::Number:
      case model::ParamType::DynamicNumber: percent = widths[1]; break;
      case model::ParamType::Date:
      case model::ParamType::DynamicDate: percent = widths[2]; break;
      default: percent = widths[3]; break;
    }
  }
  return percent * innerWidth / 100;
}

PageLayout ANK_FORMA(model::Session& s, const PageMetrics& m, int nameLabelHeight) {
  auto& b = s.base;
  const auto& c = s.baseSettings;
  const int p = s.work.CurrentCardPage;
  const int count = s.serviceState.PagePositionCount;
  PageLayout out;
  out.fontSize = pageFontSize(s, p);
  out.nameLabelHeight = nameLabelHeight;
  auto& grid = s.cardState.LayoutGrid;
  grid.LabelFontSize = static_cast<std::int16_t>(out.fontSize);

  // The texts, fonts and heights are gathered before the column count is known, so a page that
  // ends up unplaced still returns its pairs.
  for (int k = 3; k <= count; ++k) {
    const int param = paramOf(b.PagePositionColumns(k));
    LabelPair pair;
    pair.position = k;
    pair.name = b.ParamNames.inBounds(param) ? model::cellText(b.ParamNames(param)) : std::string();
    const float nameSize = at(b.PositionNameFontSize, k, p, 0.0f);
    const float valueSize = at(b.PositionValueFontSize, k, p, 0.0f);
    pair.nameFontSize = nameSize >= 1 ? nameSize : out.fontSize;
    pair.valueFontSize = valueSize >= 1 ? valueSize : out.fontSize;
    const int valueHeight = at(b.PositionValueHeight, k, p, std::int16_t{0});
    pair.valueHeight = valueHeight > 0 ? valueHeight : nameLabelHeight;
    pair.alignment = b.ParamValueAlignment.inBounds(param) ? b.ParamValueAlignment(param) : 0;
    out.pairs.push_back(std::move(pair));
  }

  // The correction is stored in the base, so later layouts of the page start from 1.5 as well.
  if (b.PageLineSpacing.inBounds(p) && b.PageLineSpacing(p) < 0.2f) b.PageLineSpacing(p) = 1.5f;
  const double spacing = b.PageLineSpacing.inBounds(p) ? b.PageLineSpacing(p) : 1.5;
  const double scale = c.CardLayoutScale;
  const double pitch = spacing * scale * kRowHeight;
  // With the default metrics, scale 1 and spacing 1.5 this gives 3575 * 1.5 / 240, so 22 rows, and
  // the limit below (8465 / 360, so 24) does not bite. At spacing 2 it gives 30, which the limit
  // cuts to 18.
  int rows = static_cast<int>(whole((m.bottomBarTop / 2.0 - m.fieldTop + 10) * scale * spacing / kRowHeight));
  // The row pitch grows with the spacing and the scale: no row may fall below the bar.
  if (pitch > 0) rows = std::min(rows, static_cast<int>(whole((m.bottomBarTop - m.fieldTop) / pitch)));
  rows = std::max(rows, 0);
  out.rows = rows;

  const float ownColumns = b.PageColumnCount.inBounds(p) ? b.PageColumnCount(p) : 0.0f;
  const int positions = count - 2;
  int columns = 0;
  // A page's own column count wins. With no rows there is nothing to divide by, so the stored
  // count is taken too, and when it rounds to 0 the page stays unplaced.
  if (ownColumns >= 1 || rows == 0) {
    columns = static_cast<int>(whole(ownColumns));
  } else if (positions > 0) {
    // A column holds rows - 1 single-line positions.
    const int perColumn = std::max(rows - 1, 1);
    // Division rounded up: 30 positions at 21 to a column give 50 / 21, so 2 columns.
    columns = (positions + perColumn - 1) / perColumn;
  }
  out.columns = columns;
  const int ownWidth = b.PageWidth.inBounds(p) ? b.PageWidth(p) : 0;
  const int marks = s.header.ParamMarksPresent;
  // Despite its name this is the width shared by the columns together; it is divided by their
  // number below. Parameter marks take 400 twips of it.
  out.columnWidth = ownWidth >= 1 ? ownWidth : whole(m.cardAreaWidth - 250 - 400 * marks);
  // The grid's fields are 16-bit, so the values are clamped before the cast instead of wrapping
  // round.
  grid.ColumnWidth = static_cast<std::int16_t>(std::clamp(out.columnWidth, -32768.0, 32767.0));
  grid.RowsPerColumn = static_cast<std::int16_t>(std::min(rows, 32767));
  grid.ColumnCount = static_cast<std::int16_t>(std::clamp(columns, -32768, 32767));
  // The grid already holds the new values here, but placed stays false and the clear range stays
  // empty (3 to 2).
  if (columns == 0) return out;

  out.placed = true;
  out.clearFrom = 3;
  out.clearTo = b.ParamCount;
  const double margin = 250 + 300 * marks;
  // For width 11430, two columns and no marks the step is 5665, the inner width 5415 and the gap
  // 108.3.
  out.step = std::trunc((out.columnWidth - 100) / columns);
  out.inner = out.step - margin;
  out.gap = 0.02 * out.inner;
  int row = 0;
  int column = 0;
  for (LabelPair& pair : out.pairs) {
    const int k = pair.position;
    const int lines = at(b.PositionLines, k, p, std::int16_t{0});
    // The row advances before the label is placed, so the first single-line position stands on row
    // 1 and a position of three lines leaves its extra rows above itself.
    row += lines >= 2 ? lines : 1;
    // The last row stays free: with 22 rows, row 21 is still used and row 22 moves on to row 1 of
    // the next column.
    if (row + 1 > rows) {
      ++column;
      row = 1;
    }
    const int param = paramOf(b.PagePositionColumns(k));
    // The row's line marks the bottom of the name label, so its height is taken off to get the
    // top.
    pair.nameTop = m.fieldTop + spacing * scale * row * kRowHeight - nameLabelHeight;
    pair.nameLeft = m.pageMenuWidth + column * out.step + margin;
    pair.valueWidth = std::fabs(Lb2_W(s, k, param, p, out.inner));
    // The name gets what the value and the gap leave: at 60 percent of 5415 the value takes 3249
    // and the name 2057.7.
    pair.nameWidth = std::fabs(out.inner - pair.valueWidth - out.gap);
    pair.markerLeft = pair.nameLeft + out.inner;
    pair.dateMarkerLeft = pair.nameLeft - 350;
    const int shift = at(b.PositionShift, k, p, std::int16_t{0});
    // The shift moves the value's left edge and is added to its width below, so the right edge and
    // the end marker stay where they were.
    pair.valueLeft = pair.nameLeft + pair.nameWidth + out.gap - shift;
    pair.valueTop = pair.nameTop + at(b.PositionTopGap, k, p, std::int16_t{0});
    pair.valueWidth += shift;
    pair.endMarkerLeft = pair.valueLeft + pair.valueWidth;
    if (c.CardBoldAll < 1) pair.bold = at(b.PositionBold, k, p, std::int16_t{0}) != 0;
  }
  return out;
}

std::vector<PositionText> ank_date_opl(model::Session& s) {
  auto& b = s.base;
  auto& count = s.serviceState.PagePositionCount;
  // The repaired count and position 2 are kept in the session, so later readers of the positions
  // see them too. Parameter 0 stands for the record's name.
  if (count < 1) {
    count = 2;
    if (b.PagePositionColumns.upper() < 2) b.PagePositionColumns.redimPreserve(2);
    b.PagePositionColumns(2) = model::Cell::number(0);
  }
  std::vector<PositionText> out;
  for (int k = 1; k <= count && b.PagePositionColumns.inBounds(k); ++k) {
    const int c = paramOf(b.PagePositionColumns(k));
    // A position without a value still gets an entry with empty text; skipping it would leave the
    // previous record's text in the label.
    PositionText t{k, {}};
    if (b.DisplayBuffer.inBounds(c, 0) && !b.DisplayBuffer(c, 0).isEmpty())
      t.text = services::formatValueText(s, b.DisplayBuffer(c, 0), c);
    out.push_back(std::move(t));
  }
  return out;
}

// The whole part of the value is the day and the fraction the time, shown in hours and minutes
// with the seconds dropped.
std::string regDateText(double value, bool withoutTime) {
  const double day = std::floor(value);
  long long seconds = std::llround((value - day) * 86400.0);
  auto dayNumber = static_cast<std::int32_t>(day);
  // Rounding can reach a full day: a fraction of 0.999999 gives 86400 seconds, which must become
  // 0:00 of the next day and not 24:00. This comes before the date-only return, so both forms name
  // the same day.
  if (seconds >= 86400) {
    seconds -= 86400;
    ++dayNumber;
  }
  if (withoutTime) return services::formatOwnDate(dayNumber);
  char time[24];
  std::snprintf(time, sizeof time, "    %d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds % 3600 / 60));
  return services::formatOwnDate(dayNumber) + time;
}

HeaderTexts ankI(const model::Session& s) {
  const auto& b = s.base;
  HeaderTexts h;
  h.number = std::to_string(s.work.CurrentRecord);
  const auto shown = [&](int p) -> const model::Cell* {
    return b.DisplayBuffer.inBounds(p, 0) ? &b.DisplayBuffer(p, 0) : nullptr;
  };
  if (b.IdColumn > 0) {
    const model::Cell* id = shown(b.IdColumn);
    // A configured column without a buffered value gives an empty text, not an unset one, so the
    // previous record's ID is replaced. The day counter below works the same way.
    h.id = id ? model::cellText(*id, s.formats.decimalSeparator) : std::string();
  }
  if (b.RegDateColumn > 0) {
    const model::Cell* date = shown(b.RegDateColumn);
    // An empty or non-numeric date leaves the field unset.
    if (date && !date->isEmpty() && date->isNumber())
      h.regDate = regDateText(date->asNumber(), s.baseSettings.NoTimeInRegDate >= 1);
  }
  const int dayCounter = s.baseSettings.DayCounterColumn;
  if (dayCounter > 0) {
    const model::Cell* v = shown(dayCounter);
    h.dayCounter = v ? model::cellText(*v, s.formats.decimalSeparator) : std::string();
  }
  if (const model::Cell* name = shown(0)) h.chartName = model::cellText(*name, s.formats.decimalSeparator);
  return h;
}

PageListTexts menu_lev(const model::Session& s) {
  const auto& b = s.base;
  PageListTexts out;
  for (int i = 0; i <= b.PageCount; ++i) {
    const std::string name = b.PageNames.inBounds(i) ? b.PageNames(i) : std::string();
    const int kind = b.PageKinds.inBounds(i) ? b.PageKinds(i) : 0;
    if (kind == static_cast<int>(PageKind::Card)) out.rows.emplace_back(" " + name + " ");
    else if (kind == static_cast<int>(PageKind::Charts)) out.rows.emplace_back(" " + name + " ... ");
    else out.rows.emplace_back(std::nullopt);
  }
  // One row of 282 twips for page 0 and each further page. The height must agree with
  // kPageRowHeight in page_list.cpp, by which the mouse position is turned into a row.
  out.height = (b.PageCount + 1) * 282;
  return out;
}

}  // namespace card
