#pragma once
// The Student line of the result sheet: the mean error of the differences between
// experiment and calculation, with the heading it gives their column.

#include <string>
#include <vector>

namespace model {
class Session;
}

namespace rfa {

struct StudentText {
  std::string text;     // without the "Стьюдент: " prefix
  std::string heading;  // "m " and the standard error; empty leaves the column's heading
};

StudentText studentText(model::Session& s, const std::vector<double>& differences);

}  // namespace rfa
