#include "selection/payment_amount.h"

#include <string>

#include "model/record_ids.h"

namespace selection {

double paymentAmount(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.push_back(c);
  // Amounts here are written with a decimal comma as often as with a point: a comma right
  // after the leading digits is the decimal separator.
  std::size_t i = 0;
  if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) ++i;
  while (i < compact.size() && compact[i] >= '0' && compact[i] <= '9') ++i;
  if (i < compact.size() && compact[i] == ',') compact[i] = '.';
  return model::leadingNumber(compact);
}

double paymentAmount(const model::Cell& c) {
  if (c.isText()) return paymentAmount(c.textView());
  return c.isEmpty() ? 0 : c.asNumber();
}

}  // namespace selection
