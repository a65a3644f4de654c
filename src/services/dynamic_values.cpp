/*
 * Converts a dynamic parameter's cell between its TAB-ended text and a vector of slots, and works
 * out the summary held in slot 0. ComposeDynamicValue copies one row of DisplayBuffer into slots,
 * lets dynamicSummary choose slot 0, writes that back and then packs the same slots, so the buffer
 * and the returned text agree. Nothing is kept between calls.
 */
#include "services/dynamic_values.h"

#include <algorithm>

#include "model/number_text.h"

namespace services {

namespace {

// The number of a slot for the numeric summaries; an empty slot and a text that is not a
// number count 0.
double slotNumber(const model::Cell& c) {
  if (c.isNumber()) return c.asNumber();
  if (c.isText())
    if (auto v = model::parseNumberPointOrComma(c.textView())) return *v;
  return 0;
}

// Searches from the end and never looks at slot 0, so 0 means that no dated slot is filled. Gaps
// count: with slots 1 and 4 filled the result is 4.
int lastFilledSlot(const std::vector<model::Cell>& slots) {
  for (int i = static_cast<int>(slots.size()) - 1; i >= 1; --i)
    if (slots[static_cast<std::size_t>(i)].length() > 0) return i;
  return 0;
}

// The median of the slots 1..n that hold a number.
model::Cell median(const std::vector<model::Cell>& slots, int n) {
  // Empty slots and texts that are not numbers are left out here, where slotNumber would count
  // them as 0. Slots 5, empty, 1, 9 sort to 1, 5, 9 and give 5; without the 9 the result is (1 +
  // 5) / 2 = 3.
  std::vector<double> values;
  for (int i = 1; i <= n; ++i) {
    const model::Cell& c = slots[static_cast<std::size_t>(i)];
    if (c.isNumber()) values.push_back(c.asNumber());
    else if (c.isText())
      if (auto v = model::parseNumberPointOrComma(c.textView())) values.push_back(*v);
  }
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  const std::size_t m = values.size() / 2;
  return model::Cell::number(values.size() % 2 == 1 ? values[m] : (values[m - 1] + values[m]) / 2);
}

}  // namespace

bool isDynamicType(int type) {
  return type == model::ParamType::DynamicQuality || type == model::ParamType::DynamicNumber ||
         type == model::ParamType::DynamicText || type == model::ParamType::DynamicDate;
}

bool hasNumericSlots(int type) {
  return type == model::ParamType::DynamicQuality || type == model::ParamType::DynamicNumber ||
         type == model::ParamType::DynamicDate;
}

DynamicSlots unpackDynamicValue(std::string_view packed, int type, int minUpper) {
  DynamicSlots out;
  // Slot 0 exists even for a negative minUpper, so the first store has a place to write.
  out.slots.resize(static_cast<std::size_t>(std::max(minUpper, 0)) + 1);
  const bool numeric = hasNumericSlots(type);
  std::string field;
  std::size_t k = 0;
  // Puts the collected field into slot k and clears it for the next one; an empty field leaves its
  // slot empty.
  auto store = [&](bool updateRange) {
    if (field.empty()) return;
    if (!numeric) {
      out.slots[k] = model::Cell::text(field);
    } else {
      // Either separator: the text may come from a workstation with another locale.
      std::replace(field.begin(), field.end(), ',', '.');
      if (auto v = model::parseNumber(field, '.')) {
        out.slots[k] = model::Cell::number(*v);
        // Field 0 ends with a TAB as well, so a numeric summary takes part in minimum and maximum.
        if (updateRange) {
          if (!out.hasNumber) {
            out.minimum = out.maximum = *v;
            out.hasNumber = true;
          } else {
            out.maximum = std::max(out.maximum, *v);
            out.minimum = std::min(out.minimum, *v);
          }
        }
      }
    }
    field.clear();
  };
  for (char c : packed) {
    if (c != '\t') {
      field += c;
      continue;
    }
    store(true);
    ++k;
    // Keeps k a valid index before the next field is stored, however many fields the text has.
    if (k >= out.slots.size()) out.slots.resize(k + 1);
  }
  // Text after the last TAB still fills its slot but stays out of the range; when the text ends
  // with a TAB this does nothing.
  store(false);
  return out;
}

model::Cell dynamicSummary(const std::vector<model::Cell>& slots, int mode) {
  const model::Cell keep = slots.empty() ? model::Cell{} : slots[0];
  const int n = lastFilledSlot(slots);
  const model::Cell first = slots.size() > 1 ? slots[1] : model::Cell{};
  auto sum = [&] {
    double s = 0;
    for (int i = 1; i <= n; ++i) s += slotNumber(slots[static_cast<std::size_t>(i)]);
    return s;
  };
  // Scans slots 1..n keeping the slot that wins; the winner may be an empty slot.
  auto extreme = [&](bool smallest) {
    // The comparison is strict, so the earliest of equal slots wins. Empty slots count as 0: among
    // 5, empty, 8 the smallest is the empty slot and the largest is 8.
    model::Cell best = first;
    for (int i = 2; i <= n; ++i) {
      const model::Cell& c = slots[static_cast<std::size_t>(i)];
      if (smallest ? slotNumber(c) < slotNumber(best) : slotNumber(c) > slotNumber(best)) best = c;
    }
    return best;
  };
  // A zero result is shown as an empty cell, also when positive and negative values cancel out.
  auto numberOrEmpty = [](double v) { return v == 0 ? model::Cell{} : model::Cell::number(v); };
  switch (mode) {
    case 1: return n == 0 ? keep : slots[static_cast<std::size_t>(n)];
    case 2: return first;
    case 3: return numberOrEmpty(sum());
    case 4: return extreme(true);
    case 5: return extreme(false);
    // The divisor is the last filled position, gaps included: 4, empty, 8 gives 12 / 3 = 4. With
    // fewer than two positions slot 0 stays as it was.
    case 6: return n >= 2 ? model::Cell::number(sum() / n) : keep;
    case 7: return median(slots, n);
    case 8: return numberOrEmpty(n);
    default: return keep;
  }
}

std::string packDynamicSlots(const std::vector<model::Cell>& slots) {
  const int n = lastFilledSlot(slots);
  std::string out;
  for (int i = 0; i <= n && i < static_cast<int>(slots.size()); ++i) {
    const model::Cell& c = slots[static_cast<std::size_t>(i)];
    if (!c.isEmpty()) out += model::cellText(c, '.');
    // Empty slots get their TAB too, which keeps later values at their positions when the text is
    // unpacked.
    out += '\t';
  }
  if (slots.empty()) out += '\t';
  return out;
}

std::string ComposeDynamicValue(model::Base& base, int p) {
  model::Mat<model::Cell>& buffer = base.DisplayBuffer;
  // A parameter outside the buffer gives the same text as a row without values, and the buffer is
  // not touched.
  if (p < 0 || p > buffer.upper1()) return "\t";
  std::vector<model::Cell> slots(static_cast<std::size_t>(buffer.upper2()) + 1);
  for (int i = 0; i <= buffer.upper2(); ++i) slots[static_cast<std::size_t>(i)] = buffer(p, i);
  const int mode = base.DynamicSummaryMode.inBounds(p) ? base.DynamicSummaryMode(p) : 0;
  slots[0] = dynamicSummary(slots, mode);
  buffer(p, 0) = slots[0];
  return packDynamicSlots(slots);
}

}  // namespace services
