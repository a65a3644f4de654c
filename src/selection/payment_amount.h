#pragma once
// The amount of money a payment text stands for.

#include <string_view>

#include "model/cell.h"

namespace selection {

// The number at the start of a payment text: blanks, tabs and line breaks anywhere in it
// are skipped; a sign, digits, one decimal point or comma, further digits and an exponent
// (E or D and digits) are read up to the first other character. A text that begins with no
// number gives 0 ("1500 руб" 1500, "1 500,50" 1500.5, "руб 1500" 0).
double paymentAmount(std::string_view text);

// The amount of a cell: a text read as above, a number as it is, nothing 0.
double paymentAmount(const model::Cell& c);

}  // namespace selection
