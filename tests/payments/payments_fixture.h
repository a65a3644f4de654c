#pragma once
// Price tables as a spreadsheet copies them, and bases with room for a price list.

#include <string>
#include <vector>

#include "design/design_base.h"
#include "payments/price_list.h"
#include "support/fake_grid.h"

namespace payments_test {

using design_test::num;
using design_test::txt;

// One line of a price table: code, name and the prices of sources 1.. (empty: none).
inline std::string priceLine(const std::string& code, const std::string& name, const std::vector<std::string>& prices) {
  std::string line = code + "\t" + name;
  for (const std::string& p : prices) line += "\t" + p;
  return line + "\r\n";
}

// n lines "K<r>" / "Услуга <r>" priced 100 + r by source 1 and 200 + r by source 3.
inline std::string priceText(int n) {
  std::string text;
  for (int r = 1; r <= n; ++r)
    text += priceLine("K" + std::to_string(r), "Услуга " + std::to_string(r),
                      {std::to_string(100 + r), "", std::to_string(200 + r), "", "", "", ""});
  return text;
}

// A text padded with a first line's long name to at least the step's minimum.
inline std::string padded(std::string text) {
  if (text.size() < 220)
    text = priceLine("K0", "Вводная" + std::string(220 - text.size(), 'x'), {"50", "", "", "", "", "", ""}) + text;
  return text;
}

// A base of 3 records and 4 parameters with room for `room` more parameters and
// `menuRoom` more menu rows (`room` when not given).
inline testing_support::BaseBuilder roomyBase(int room, int menuRows = 20, int menuRoom = -1) {
  return design_test::questionnaire(3, 4, room, menuRows, 3, menuRoom < 0 ? room : menuRoom);
}

}  // namespace payments_test
