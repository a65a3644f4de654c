/*
 * Turns the session's data and options into plain cell models that a window can show. paintCells
 * settles which parameter each cell gets, paintCell fills the name, colours and caption, and
 * paintQuality or paintBounds adds the controls of the type. CellParamList is the state they
 * share: element 0 is the scroll offset, and the elements after it hold the marked parameters that
 * rebuildMarkedList collects. A marked-only page therefore needs that list rebuilt after marks
 * change. Painting reads the session as const; only ensureCellParamList and rebuildMarkedList
 * change it.
 */
#include "selection/selection_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "model/clock.h"
#include "model/number_text.h"
#include "model/session.h"
#include "selection/evaluation.h"
#include "services/value_format.h"

namespace selection {
namespace {

using model::Base;
using model::Cell;

// The first n characters of a UTF-8 text.
std::string_view firstChars(std::string_view text, int n) {
  // Each pass steps over one lead byte and then its continuation bytes (10xxxxxx), so the cut
  // falls between characters: ten Cyrillic letters give 20 bytes. A shorter text comes back whole.
  // The result is a view into the caller's text and must not outlive it.
  std::size_t i = 0;
  for (int c = 0; c < n && i < text.size(); ++c) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

// Checks the length of ParamTypes as well as ParamCapacity, because callers index that array right
// after this test.
bool inParams(const Base& b, int p) { return p >= 0 && p <= b.ParamCapacity && p <= b.ParamTypes.upper(); }

// Row 0 is the count for the whole parameter, row k the count of its state k. A place beyond the
// matrix gives one shared empty cell, so painting works before the matrix has its size. Only the
// upper end of k is checked; callers must pass 0 or more.
const Cell& countOf(const Base& b, int k, int p) {
  static const Cell empty;
  if (p < 0 || p > b.SelectionCounts.upper2() || k > b.SelectionCounts.upper1()) return empty;
  return b.SelectionCounts(k, p);
}

// Laid out and guarded like countOf: row 0 is the parameter's total, row k the sum of state k.
const Cell& sumOf(const Base& b, int k, int p) {
  static const Cell empty;
  if (p < 0 || p > b.SelectionSums.upper2() || k > b.SelectionSums.upper1()) return empty;
  return b.SelectionSums(k, p);
}

// The first index has two uses: for a quality parameter it is a state number, for a number or date
// it picks a bound or its strictness. MarkColumn is read for all types.
const Cell& conditionOf(const Base& b, int column, int p) {
  static const Cell empty;
  if (p < 0 || p > b.ConditionMatrix.upper2() || column > b.ConditionMatrix.upper1()) return empty;
  return b.ConditionMatrix(column, p);
}

// Element 0 of SelectionList holds the number of selected records; an array without elements
// counts as an empty selection.
std::int32_t selectedCount(const Base& b) { return b.SelectionList.upper() >= 0 ? b.SelectionList(0) : 0; }

// The count of a number cell written without blanks.
std::string wholeText(const Cell& c) {
  // An empty cell stays an empty text, so the count label of a bounds cell is blank until there is
  // a count.
  if (c.isEmpty()) return {};
  if (c.isText()) return std::string(c.textView());
  return model::formatDisplayNumber(c.asNumber(), '.');
}

// Selected records minus those counted for the parameter: 120 selected and 113 counted give "7".
std::string missingText(const Base& b, int p) {
  return std::to_string(selectedCount(b) - static_cast<std::int64_t>(countOf(b, 0, p).asNumber()));
}

// Only a numeric bound of a date parameter is turned into a date; a bound held as text is shown as
// it stands.
std::string boundText(const Cell& c, bool date, const model::LocaleFormats& f) {
  if (date && c.isNumber() && !c.isEmpty()) return services::formatShortDate(c.asNumber(), f);
  return model::cellText(c, f.decimalSeparator);
}

// Fills the state list of m. The parameter's total goes back through payment, and only when
// payments are shown; paintCell tells by the empty string that there is none.
void paintQuality(const model::Session& s, const CellDisplay& d, int p, int markedCount, CellModel& m,
                  std::string& payment) {
  const Base& b = s.base;
  const bool payments = s.windowOptions.ShowPayments > 0;
  const bool numbers = d.kind == WindowKind::Main && s.windowOptions.ShowStateNumbers == 1;
  m.kind = CellKind::Quality;
  if (d.kind == WindowKind::Main) {
    // The list grows only when all marked parameters fit into one row of cells: a window 9000 high
    // gives a list of 6700. Otherwise listHeight stays unset and the standard height holds.
    if (d.markedOnly && markedCount <= d.columns) m.listHeight = d.windowHeight - 2300;
  } else if (d.markedOnly && markedCount < 6) {
    m.listHeight = 7000;
  } else {
    // The old window shows a quality cell's count caption whether or not its box asks for
    // the missing counts; a list of the box-off height would lie over it, so the list ends
    // above it as it does with the box ticked.
    m.listHeight = kOldListHeightAboveCaption;
  }
  // StateNames may have fewer columns than MenuRowCount, so the smaller number ends the loop.
  const int rows = std::min<int>(b.MenuRowCount, b.StateNames.upper2());
  for (int k = 1; k <= rows; ++k) {
    const Cell& name = b.StateNames(p, k);
    if (!name.isNonEmpty()) continue;
    const std::string full = model::cellText(name, s.formats.decimalSeparator);
    std::string text = numbers ? " " + std::to_string(k) + ". " : " ";
    const Cell& count = countOf(b, k, p);
    // Beside a count the name is cut to ten characters; without one it is shown whole. With
    // numbering on and payments off, state 3 with 15 records gives " 3. ", the cut name, four
    // blanks and "15".
    if (!count.isEmpty()) {
      text += firstChars(full, 10);
      if (payments)
        text +=
            "  " + groupedWhole(sumOf(b, k, p).asNumber(), s.formats.groupSeparator) + " (" + wholeText(count) + ")";
      else text += "    " + wholeText(count);
    } else {
      text += full;
    }
    // The row carries k because unnamed states are skipped: names at 1 and 3 make rows 0 and 1 for
    // states 1 and 3. The row's index must not be taken for the state.
    m.states.push_back({std::move(text), k,
                        conditionOf(b, k, p).isNumber() && !conditionOf(b, k, p).isEmpty() &&
                            conditionOf(b, k, p).asNumber() == StateAllowedValue});
  }
  if (payments) payment = groupedWhole(sumOf(b, 0, p).asNumber(), s.formats.groupSeparator);
}

void paintBounds(const model::Session& s, int p, CellModel& m) {
  const Base& b = s.base;
  const bool date = b.ParamTypes(p) == model::ParamType::Date;
  m.kind = CellKind::Bounds;
  const Cell& lo = conditionOf(b, LowBoundColumn, p);
  const Cell& hi = conditionOf(b, HighBoundColumn, p);
  m.low = {boundText(lo, date, s.formats), lo.isNonEmpty() ? kBrightWhite : kLightGrey};
  m.high = {boundText(hi, date, s.formats), hi.isNonEmpty() ? kBrightWhite : kLightGrey};
  m.countLabel = wholeText(countOf(b, 0, p));
  // Any non-empty content switches the strict sign on, whatever its value.
  m.strictLow = conditionOf(b, StrictLowColumn, p).isNonEmpty();
  m.strictHigh = conditionOf(b, StrictHighColumn, p).isNonEmpty();
}

CellModel paintCell(const model::Session& s, const CellDisplay& d, int p, int markedCount) {
  const Base& b = s.base;
  CellModel m;
  m.param = p;
  const bool old = d.kind == WindowKind::Old;
  // Set before the early return below, so that an old window's cell beyond ParamCount still has
  // its caption.
  if (old) {
    m.caption = "н/д " + missingText(b, p);
    m.captionVisible = d.oldShowMissing;
  }
  // Leaves kind as Empty for a parameter out of range and protects the unchecked reads of
  // ParamNames and ParamTypes below.
  if (p < 1 || p > b.ParamCount || !inParams(b, p)) return m;

  m.name = std::to_string(p) + "." + model::cellText(b.ParamNames(p), s.formats.decimalSeparator);
  const bool marked = conditionOf(b, MarkColumn, p).isNumber() && !conditionOf(b, MarkColumn, p).isEmpty() &&
                      conditionOf(b, MarkColumn, p).asNumber() == MarkedValue;
  if (old) {
    m.nameBack = marked ? kLightGreen : kLightCyan;
  } else {
    m.nameBack = marked ? kDarkRed : kLightCyan;
    m.nameFore = marked ? kBrightWhite : kBlack;
  }

  std::string payment;
  switch (b.ParamTypes(p)) {
    case model::ParamType::Quality:
      paintQuality(s, d, p, markedCount, m, payment);
      // A quality cell of the old window replaces the caption set above with one that starts with
      // the total, and shows it whatever oldShowMissing says.
      if (old) {
        const Cell& sum = sumOf(b, 0, p);
        m.caption = (sum.isEmpty() ? std::string("0") : groupedWhole(sum.asNumber(), s.formats.groupSeparator)) +
                    " н/д " + missingText(b, p);
        m.captionVisible = true;
      }
      break;
    case model::ParamType::Number:
    case model::ParamType::Date: paintBounds(s, p, m); break;
    case model::ParamType::Text:
      m.kind = CellKind::Text;
      m.fragment =
          p <= b.ConditionTexts.upper() ? model::cellText(b.ConditionTexts(p), s.formats.decimalSeparator) : "";
      break;
    default: m.kind = CellKind::NameOnly; break;
  }

  if (!old) {
    const int showCounts = s.windowOptions.ShowCounts;
    // The caption needs both the option and a finished run flag. With 120 selected and 113 counted
    // it reads "n = 113    ( н/д = 7 )", preceded by the total if paintQuality gave one.
    m.captionVisible = showCounts != 0 && s.selection.SelectionRunFlag != 0;
    if (showCounts > 0) {
      const Cell& count = countOf(b, 0, p);
      const std::string n = count.asNumber() > 0 ? wholeText(count) : "0";
      m.caption =
          (payment.empty() ? "" : "опл = " + payment + "   ") + "n = " + n + "    ( н/д = " + missingText(b, p) + " )";
    }
  }
  return m;
}

}  // namespace

void ensureCellParamList(model::Session& s) {
  auto& list = s.selection.CellParamList;
  // One element more than the capacity, for the offset at 0. The list only grows and new elements
  // are 0, so after this call element 0 can be indexed even when the capacity is 0.
  const std::size_t size = static_cast<std::size_t>(std::max<int>(s.base.ParamCapacity, 0)) + 1;
  if (list.size() < size) list.resize(size, 0);
}

int paintedCellCount(const Base& b, WindowKind kind, int gridCells) {
  const int n = kind == WindowKind::Old ? kOldWindowCells : gridCells;
  return std::max(0, std::min<int>(n, b.ParamCapacity));
}

int cellParam(const model::Session& s, bool markedOnly, int i) {
  const auto& list = s.selection.CellParamList;
  if (markedOnly) return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : 0;
  // With offset 20, cell 3 shows parameter 23. The result may lie beyond ParamCount; paintCell
  // makes an empty cell of such a number.
  return (list.empty() ? 0 : list[0]) + i;
}

CellPage paintCells(const model::Session& s, const CellDisplay& d, int gridCells, int markedCount) {
  const Base& b = s.base;
  CellPage page;
  const int n = paintedCellCount(b, d.kind, gridCells);
  page.vscrollVisible = b.ParamCapacity >= gridCells && !d.markedOnly;
  const auto& list = s.selection.CellParamList;
  auto at = [&](int i) { return static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : 0; };
  // The first zero ends the marked parameters: elements 4, 9, 0 give a count of 2. This comes
  // before the painting because paintQuality chooses the list height by the count.
  if (d.markedOnly) {
    for (int i = 1; i <= n; ++i)
      if (at(i) == 0) {
        markedCount = i - 1;
        break;
      }
  }
  page.markedCount = markedCount;
  for (int i = 1; i <= n; ++i) {
    const int p = d.markedOnly ? at(i) : at(0) + i;
    if (d.markedOnly && p == 0) break;
    page.cells.push_back(paintCell(s, d, p, markedCount));
  }
  return page;
}

std::vector<int> rebuildMarkedList(model::Session& s) {
  ensureCellParamList(s);
  const Base& b = s.base;
  auto& list = s.selection.CellParamList;
  // Bounded by the list's last index as well, so the writes below stay inside it.
  const int count = std::min<int>(b.ParamCount, static_cast<int>(list.size()) - 1);
  for (int i = 1; i <= count; ++i) list[static_cast<std::size_t>(i)] = 0;
  std::vector<int> marked;
  for (int p = 1; p <= count; ++p) {
    const Cell& m = conditionOf(b, MarkColumn, p);
    if (m.isNumber() && !m.isEmpty() && m.asNumber() == MarkedValue) {
      marked.push_back(p);
      // After push_back the size is the 1-based place of p: marks on 4 and 9 fill elements 1 and
      // 2. The zeros written above end the list there.
      list[marked.size()] = static_cast<std::int16_t>(p);
    }
  }
  return marked;
}

std::string paramListItem(const Base& b, int p) {
  std::string marker = " ";
  std::string suffix;
  // Two states give the suffix " (k)", any other number a marker such as " ___k5  " before the
  // name. The index p is not checked, so it must be a valid parameter.
  switch (b.ParamTypes(p)) {
    case model::ParamType::Quality:
      if (b.StateCounts(p) == 2) suffix = " (k)";
      else marker = " ___k" + std::to_string(b.StateCounts(p)) + "  ";
      break;
    case model::ParamType::Text: marker = " ___T  "; break;
    case model::ParamType::Date: suffix = " (D)"; break;
    default: break;
  }
  return std::to_string(p) + " " + marker + " " + model::cellText(b.ParamNames(p), ',') + suffix;
}

std::string groupedDigits(long long whole, const std::string& group) {
  const std::string digits = std::to_string(whole < 0 ? -whole : whole);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before a digit when the digits left, itself included, are a multiple of
    // three: in 1234567 that is before the 2 and the 5. The test on i keeps it off the front, and
    // the sign is added last so that it is not counted.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
    out += digits[i];
  }
  return whole < 0 ? "-" + out : out;
}

std::string groupedWhole(double value, const std::string& group) {
  // NaN and infinity have no whole-number value, so they are caught before the cast.
  if (!std::isfinite(value)) return "0";
  return groupedDigits(static_cast<long long>(std::nearbyint(value)), group);
}

}  // namespace selection
