#pragma once
// The Student line of the result sheet: the mean error of column 5 of the experiment
// table, the differences between experiment and calculation.

#include <string>

namespace model {
class Session;
}

namespace rfa {

// MeanErrorText over Grid2's column 5, which takes its heading ("m " and the error), with
// the items the window's boxes "n", "ско", "m", "t" and "д.и." leave out. Returns the text
// without the "Стьюдент: " prefix.
std::string studentText(model::Session& s);

}  // namespace rfa
