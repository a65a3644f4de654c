#pragma once
// The function the what-if calculator, the one-factor dynamics and the two-factor scan work
// on: the last fit, until the function editor shows a stored function; then that function,
// whole, until the next fit that reaches its tables.

#include <optional>
#include <vector>

namespace model {
class Session;
struct StudiedFunction;
}  // namespace model

namespace forecast {

struct FunctionUnderStudy {
  bool stored = false;  // a stored function rather than the last fit
  int criterion = 0;
  // Per factor g = 1..m (index 0 unused).
  std::vector<int> params{0};
  std::vector<int> degrees{0};
  std::vector<std::vector<double>> coefficients{{}};  // [g][d], d = 1..degree
  double constant = 0;
  std::vector<std::optional<double>> pmin{std::nullopt};
  std::vector<std::optional<double>> pmax{std::nullopt};

  int factorCount() const { return static_cast<int>(params.size()) - 1; }
  // The factor's own terms at x.
  double partial(int g, double x) const;
};

FunctionUnderStudy functionUnderStudy(const model::Session& s);

// Whether there is a function to compute: the fit, complete since the last change of the
// set-up, or a stored function taken for study since the last fit.
bool hasFunctionToCompute(const model::Session& s);

// Takes stored function k (1..K) as the function under study; nothing for another k.
void studyStoredFunction(model::Session& s, int k);

}  // namespace forecast
