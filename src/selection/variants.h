#pragma once
// The one ordering in which the selection compares a value with a bound.

#include "model/cell.h"

namespace selection {

// -1, 0 or 1 as a is below, equal to or above b: numbers compare as numbers, texts
// character by character by character code (UTF-8 bytes compare in the order of the
// codes), and every number is below every text. An empty cell counts as the number 0.
inline int compareVariants(const model::Cell& a, const model::Cell& b) noexcept {
  const bool aText = a.isText();
  if (aText != b.isText()) return aText ? 1 : -1;
  if (aText) {
    const int c = a.textView().compare(b.textView());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  const double x = a.asNumber();
  const double y = b.asNumber();
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace selection
