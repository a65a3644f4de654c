/*
 * Works on the card page arrays of the base, where the second index is the page and the first a
 * position on it, and builds labels and colours for charts. A page outside those arrays is passed
 * over, not reported. The chart helpers keep no state and depend only on their arguments.
 */
#include "services/card_pages.h"

#include <cmath>
#include <cstdio>

#include "model/clock.h"
#include "model/session.h"
#include "services/value_format.h"

namespace services {

namespace {

// Swaps neighbours until the entry at q reaches the last index; the rest keep their order, so A B
// C D E with q = 2 becomes A B D E C.
template <class T>
void bubbleToEnd(model::Mat<T>& a, int page, int q) {
  if (page < 0 || page > a.upper2()) return;
  for (int d = q; d < a.upper1(); ++d) std::swap(a(d, page), a(d + 1, page));
}

std::string shortTime(double dayNumber) {
  // The size of the fraction is the time before day 0 too: -1.25 gives 06:00.
  const double fraction = std::fabs(dayNumber - std::trunc(dayNumber));
  // Rounds to whole seconds before cutting to minutes, so a time stored a hair below its minute
  // does not lose one.
  long long minutes = std::llround(fraction * 86400.0) / 60;
  // A fraction that rounds up to 86400 seconds would read 24:00; it becomes 00:00.
  if (minutes >= 24 * 60) minutes -= 24 * 60;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
  return text;
}

std::string dayAndMonth(double dayNumber) {
  int y = 0, m = 0, d = 0;
  model::dateOfDay(static_cast<std::int32_t>(std::trunc(dayNumber)), y, m, d);
  return std::to_string(d) + "." + std::to_string(m);
}

}  // namespace

void CountCardPages(model::Base& base) {
  base.PageCount = 0;
  // Searching from the top counts unnamed pages in between: names on 1 and 4 give 4.
  for (int i = base.PageNames.upper(); i >= 1; --i) {
    if (!base.PageNames(i).empty()) {
      base.PageCount = static_cast<std::int16_t>(i);
      return;
    }
  }
}

void ClearCardPage(model::Base& base, int page) {
  if (page < 0 || page > base.PageColumns.upper2()) return;
  for (int j = 0; j <= base.PageColumns.upper1(); ++j) base.PageColumns(j, page) = 0;
  if (base.PageNames.inBounds(page)) base.PageNames(page).clear();
  for (auto* a : {&base.PageSpareValue, &base.PageLineSpacing, &base.PageColumnCount})
    if (a->inBounds(page)) (*a)(page) = 0;
  for (auto* a : {&base.PageFontSize, &base.PageWidth})
    if (a->inBounds(page)) (*a)(page) = 0;
}

int lastPagePosition(const model::Base& base, int page) {
  if (page >= 0 && page <= base.PageColumns.upper2())
    for (int j = base.PageColumns.upper1(); j >= 3; --j)
      if (base.PageColumns(j, page) >= 1) return j;
  return 2;
}

int FindLastPageColumn(model::Session& session, int page) {
  const int last = lastPagePosition(session.base, page);
  session.serviceState.PagePositionCount = static_cast<std::int16_t>(last);
  return last;
}

void takeOutPagePosition(model::Base& base, int page, int q) {
  // Arrays indexed by position must move together; one left out would hand its values to the
  // neighbouring position.
  for (auto* a : {&base.PageColumns, &base.PositionValueHeight, &base.PositionBoxWidth, &base.PositionBoxHeight,
                  &base.PositionListRowHeight, &base.PositionBoxShift, &base.PageExcelRow, &base.PageExcelColumn,
                  &base.PositionLines, &base.PositionBold, &base.PositionTopGap, &base.PositionShift})
    bubbleToEnd(*a, page, q);
  for (auto* a : {&base.PositionNameFontSize, &base.PositionListFontSize, &base.PositionValueFontSize})
    bubbleToEnd(*a, page, q);
}

double SeriesColourIndex(double j, int chartColourShift) {
  // Series 7 gives 1, so 11 with shift 0 and 2 with shift 9. The division can leave the result
  // slightly off a whole number, so round it before indexing.
  const double mod6 = 6 * (j / 6 - std::floor(j / 6));
  return mod6 + 10 - chartColourShift;
}

std::uint32_t paletteColour(int n) {
  static constexpr std::uint32_t kPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                 0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  return n >= 0 && n < 16 ? kPalette[n] : 0;
}

std::string DateAxisLabel(int mode, const model::Cell& value, std::string_view separator,
                          const model::LocaleFormats& formats) {
  const auto num = numericValue(value, formats);
  // The limit keeps the later conversion of the day to 32 bits in range.
  if (!num || !std::isfinite(*num) || std::fabs(*num) > 3e6) return {};
  switch (mode) {
    case 1: return dayAndMonth(*num) + std::string(separator) + shortTime(*num);
    case 2: return dayAndMonth(*num);
    case 3: return shortTime(*num);
    default: return {};
  }
}

}  // namespace services
