#include "selection/evaluation.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>
#include <string>
#include <vector>

#include "model/cp1251.h"
#include "model/number_text.h"
#include "model/session.h"
#include "selection/payment_amount.h"
#include "selection/variants.h"
#include "services/stat_state.h"

namespace selection {
namespace {

using model::Base;
using model::Cell;
namespace ParamType = model::ParamType;

bool isNumberOrDate(std::int16_t type) { return type == ParamType::Number || type == ParamType::Date; }

bool isStateColumnType(std::int16_t type) {
  return type == ParamType::Quality || type == ParamType::DynamicQuality || type == ParamType::DynamicNumber ||
         type == ParamType::DynamicDate;
}

bool matrixCell(const Base& b, int column, int p) {
  return b.ConditionMatrix.inBounds(column, p) && b.ConditionMatrix(column, p).isNonEmpty();
}

// std::nearbyint of a value within the int range, as a whole number: on SSE2 one conversion
// under the current rounding mode (halves to even by default) in place of a library call,
// which the counts of the states made for every quality cell of the selection.
long nearestWhole(double v) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(v));
#else
  return static_cast<long>(std::nearbyint(v));
#endif
}

// The state a number stands for: stateOf of a number cell, inline for the counts.
std::optional<long> wholeState(double v) {
  if (!(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return nearestWhole(v);
}

// The cells of parameter p for records 0..last, where last never passes the record count;
// records beyond the value table hold no value.
struct Column {
  const Cell* cells = nullptr;
  std::int32_t last = 0;
};

Column columnOf(const Base& b, int p, std::int32_t recordCount) {
  if (p < 0 || p > b.ValueTable.paramUpper()) return {};
  const model::CellColumn& col = b.ValueTable.column(p);
  return {col.data(), std::min<std::int32_t>(recordCount, static_cast<std::int32_t>(col.size()) - 1)};
}

// Marks as failing (flag 1) every record still passing whose cell does not satisfy test.
template <class Test>
void sweep(const Column& col, std::int32_t recordCount, std::int32_t* flags, Test test) {
  for (std::int32_t r = 1; r <= col.last; ++r)
    if (flags[r] == 0 && !test(col.cells[r])) flags[r] = 1;
  for (std::int32_t r = std::max<std::int32_t>(col.last + 1, 1); r <= recordCount; ++r) flags[r] = 1;
}

// The allowed states of a quality parameter, 1..StateCounts(p); a value outside them fails.
void sweepQuality(const Base& b, int p, const Column& col, std::int32_t recordCount, std::int32_t* flags) {
  const int states = std::min<int>(b.StateCounts(p), b.ConditionMatrix.upper1());
  std::vector<char> allowed(static_cast<std::size_t>(std::max(states, 0)) + 1, 0);
  for (int k = 1; k <= states; ++k) allowed[static_cast<std::size_t>(k)] = matrixCell(b, k, p) ? 1 : 0;
  sweep(col, recordCount, flags, [&](const Cell& c) {
    const std::optional<long> state = stateOf(c);
    return state && *state >= 1 && *state <= states && allowed[static_cast<std::size_t>(*state)];
  });
}

// Bounds of a number or date parameter, strict or inclusive; an empty bound is not tested.
void sweepRange(const Base& b, int p, const Column& col, std::int32_t recordCount, std::int32_t* flags) {
  const Cell& low = b.ConditionMatrix(LowBoundColumn, p);
  const Cell& high = b.ConditionMatrix(HighBoundColumn, p);
  const bool hasLow = low.isNonEmpty();
  const bool hasHigh = high.isNonEmpty();
  const bool strictLow = matrixCell(b, StrictLowColumn, p);
  const bool strictHigh = matrixCell(b, StrictHighColumn, p);
  sweep(col, recordCount, flags, [&](const Cell& v) {
    if (!v.isNonEmpty()) return false;
    if (hasLow) {
      const int c = compareVariants(v, low);
      if (strictLow ? c <= 0 : c < 0) return false;
    }
    if (hasHigh) {
      const int c = compareVariants(v, high);
      if (strictHigh ? c >= 0 : c > 0) return false;
    }
    return true;
  });
}

// The text in lower case, into a buffer kept from record to record.
void lowerInto(std::string& out, std::string_view text) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) < 0x80) {
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
      ++i;
    } else {
      model::appendUtf8(out, model::lowerChar(model::decodeUtf8(text, i)));
    }
  }
}

// A text parameter's fragment: found anywhere in the cell's text, without regard to case.
void sweepFragment(const model::Session& s, int p, const Column& col, std::int32_t recordCount, std::int32_t* flags) {
  const char sep = s.formats.decimalSeparator;
  const std::string fragment = model::lowerText(model::trimSpaces(model::cellText(s.base.ConditionTexts(p), sep)));
  std::string lowered;
  sweep(col, recordCount, flags, [&](const Cell& v) {
    if (!v.isNonEmpty()) return false;
    if (v.isText()) lowerInto(lowered, v.textView());
    else lowerInto(lowered, model::cellText(v, sep));
    return lowered.find(fragment) != std::string::npos;
  });
}

// Every per-record array the evaluation writes covers the records of the base.
void ensureRecordArrays(Base& b) {
  const std::int32_t n = std::max(b.RecordCount, b.RecordCapacity);
  for (auto* a : {&b.SelectionList, &b.SelectionFlags, &b.ExclusionStatus})
    if (a->upper() < b.RecordCount) a->redimPreserve(n);
  b.ExcludedMarks.redim(n);
}

}  // namespace

bool hasMatrixCondition(const Base& b, int p) {
  if (p < 1 || p > b.ParamTypes.upper() || !b.ConditionMatrix.inBounds(0, p)) return false;
  const std::int16_t type = b.ParamTypes(p);
  if (isNumberOrDate(type)) return matrixCell(b, LowBoundColumn, p) || matrixCell(b, HighBoundColumn, p);
  if (!isStateColumnType(type)) return false;
  for (int k = 1; k <= b.MenuRowCount; ++k)
    if (matrixCell(b, k, p)) return true;
  return false;
}

std::optional<long> stateOf(const Cell& c) {
  double v = 0;
  if (c.isNumber()) {
    v = c.asNumber();
  } else if (c.isText()) {
    const std::optional<double> n = model::parseNumber(c.textView());
    if (!n) return std::nullopt;
    v = *n;
  } else {
    return std::nullopt;
  }
  return wholeState(v);
}

void ApplySelection(model::Session& s) {
  Base& b = s.base;
  const std::int32_t records = std::max<std::int32_t>(b.RecordCount, 0);
  const int params = std::min<int>(b.ParamCount, b.ParamTypes.upper());

  b.SelectionCounts.redim(b.MenuRowCapacity, b.ParamCapacity);
  b.SelectionSums.redim(b.MenuRowCapacity, b.ParamCapacity);
  model::Vec<std::int16_t>& present = s.selection.ConditionPresent;
  present.redim(std::max<int>(b.ParamCount, 0));
  ensureRecordArrays(b);

  std::int32_t* flags = b.SelectionFlags.items().data();
  std::fill(flags + 1, flags + records + 1, 0);

  // One pass per conditioned parameter over the records still selected: a record fails at
  // its first failing parameter, so the order of the passes does not change the result.
  for (int p = 1; p <= params; ++p) {
    if (!hasMatrixCondition(b, p)) continue;
    present(p) = 1;
    const Column col = columnOf(b, p, records);
    const std::int16_t type = b.ParamTypes(p);
    if (type == ParamType::Quality) sweepQuality(b, p, col, records, flags);
    else if (isNumberOrDate(type)) sweepRange(b, p, col, records, flags);
    else sweep(col, records, flags, [](const Cell& v) { return v.isNonEmpty(); });
  }
  // Text fragments are conditions like the others: only a record that meets them all can be
  // one left out by its exclusion.
  for (int p = 1; p <= params; ++p)
    if (b.ParamTypes(p) == ParamType::Text && b.ConditionTexts.inBounds(p) && b.ConditionTexts(p).isNonEmpty())
      sweepFragment(s, p, columnOf(b, p, records), records, flags);

  std::int32_t* excluded = b.ExcludedMarks.items().data();
  const std::int32_t* status = b.ExclusionStatus.items().data();
  std::int32_t* list = b.SelectionList.items().data();
  std::int32_t n = 0;
  for (std::int32_t r = 1; r <= records; ++r) {
    if (flags[r] != 0) continue;
    if (status[r] == ExcludedStatus) {
      excluded[r] = 1;
      flags[r] = 1;
    } else {
      list[++n] = r;
    }
  }
  list[0] = n;
}

void CountSelectionStates(model::Session& s) {
  Base& b = s.base;
  if (b.SelectionList.upper() < 0) return;
  const int params = std::min(
      {static_cast<int>(b.ParamCount), b.ParamTypes.upper(), b.SelectionCounts.upper2(), b.SelectionSums.upper2()});
  const std::int32_t n = std::clamp<std::int32_t>(b.SelectionList(0), 0, b.SelectionList.upper());
  const std::int32_t* list = b.SelectionList.items().data();
  const bool payments = s.windowOptions.ShowPayments >= 1;
  // Without a first payment parameter no parameter is a payment parameter.
  const int firstPayment = s.baseSettings.PaymentParam;
  auto isPaymentParam = [&](int p) {
    return firstPayment >= 1 && p >= firstPayment && b.ParamTypes(p) == ParamType::Text;
  };

  // The payment total of every selected record, by its position in the list, and the sum
  // of every payment parameter's own amounts, both added in the order of the list.
  std::vector<double> totals;
  std::vector<double> ownSums;
  if (payments) {
    totals.assign(static_cast<std::size_t>(n) + 1, 0.0);
    ownSums.assign(static_cast<std::size_t>(std::max(params, 0)) + 1, 0.0);
    for (int p = std::max(firstPayment, 1); p <= params; ++p) {
      if (!isPaymentParam(p)) continue;
      const Column col = columnOf(b, p, b.RecordCount);
      for (std::int32_t k = 1; k <= n; ++k) {
        if (list[k] < 1 || list[k] > col.last) continue;
        const Cell& v = col.cells[list[k]];
        if (!v.isNonEmpty()) continue;
        const double amount = paymentAmount(v);
        totals[static_cast<std::size_t>(k)] += amount;
        ownSums[static_cast<std::size_t>(p)] += amount;
      }
    }
  }

  std::vector<std::int32_t> stateCounts;
  std::vector<double> stateSums;
  for (int p = 1; p <= params; ++p) {
    const Column col = columnOf(b, p, b.RecordCount);
    const bool quality = b.ParamTypes(p) == ParamType::Quality;
    const int states =
        quality ? std::min({static_cast<int>(b.StateCounts(p)), b.SelectionCounts.upper1(), b.SelectionSums.upper1()})
                : 0;
    stateCounts.assign(static_cast<std::size_t>(std::max(states, 0)) + 1, 0);
    stateSums.assign(stateCounts.size(), 0.0);
    const bool sumsTotals = payments && p < firstPayment;
    const bool sumsOwn = payments && isPaymentParam(p);

    std::int32_t count = 0;
    double sum = 0;
    // One loop for each kind of parameter, with or without the payments, so that the loop
    // over every selected cell tests nothing that stays the same along the column.
    auto countCells = [&]<bool Quality, bool Payments>() {
      for (std::int32_t k = 1; k <= n; ++k) {
        const std::int32_t r = list[k];
        if (r < 1 || r > col.last) continue;
        const Cell& v = col.cells[r];
        if (!v.isNonEmpty()) continue;
        ++count;
        if constexpr (Payments)
          if (sumsTotals) sum += totals[static_cast<std::size_t>(k)];
        if constexpr (Quality) {
          const std::optional<long> state = v.isNumber() ? wholeState(v.asNumber()) : stateOf(v);
          if (state && *state >= 1 && *state <= states) {
            ++stateCounts[static_cast<std::size_t>(*state)];
            if constexpr (Payments) stateSums[static_cast<std::size_t>(*state)] += totals[static_cast<std::size_t>(k)];
          }
        }
      }
    };
    if (quality)
      payments ? countCells.template operator()<true, true>() : countCells.template operator()<true, false>();
    else payments ? countCells.template operator()<false, true>() : countCells.template operator()<false, false>();
    // A cell nothing was added to stays empty.
    if (count == 0) continue;
    b.SelectionCounts(0, p) = Cell::integer(count);
    if (sumsTotals || sumsOwn)
      b.SelectionSums(0, p) = Cell::number(sumsOwn ? ownSums[static_cast<std::size_t>(p)] : sum);
    for (int k = 1; k <= states; ++k) {
      const auto i = static_cast<std::size_t>(k);
      if (stateCounts[i] == 0) continue;
      b.SelectionCounts(k, p) = Cell::integer(stateCounts[i]);
      if (payments) b.SelectionSums(k, p) = Cell::number(stateSums[i]);
    }
  }
}

void RunSelection(model::Session& s) {
  ApplySelection(s);
  CountSelectionStates(s);
}

void runSelectionCommand(model::Session& s) {
  s.selection.SelectionRunFlag = 1;
  s.stats.ParamX = 0;  // the statistics windows start again from their first parameter
  RunSelection(s);
}

}  // namespace selection
