#pragma once
// The store of forecast functions (Base::ForecastStore, cell (column, row, function)): its
// shape rules, the append of the current fit, the deletion of a function, and the evaluation
// of a stored function for the record shown on the card.
//
// Column 0 of function k: 0 m, 1 the constant, 2 the criterion, 3 its name, 4 D, 5 the
// adequacy text, 6/7 the state names above/below the bounds, 8 the two-state flag, 9/10 the
// upper/lower bound. Column g = 1..m: 0 the factor's parameter, 1..D its coefficients, D + 1
// its name, D + 2/D + 3 its smallest/largest value over the fit's experiments.

#include <optional>
#include <string>

#include "model/arrays.h"
#include "model/cell.h"

namespace model {
class Session;
struct Base;
}  // namespace model

namespace forecast {

inline constexpr const char* kNoFitMessage = "не расчитана весовая функция";
inline constexpr const char* kNoFunctionMessage = "НЕТ или НЕ ЗАДАНА ФУНКЦИЯ ПРОГНОЗА";
inline constexpr const char* kNumberKind = "число";
inline constexpr const char* kQualityKind = "качество";
inline constexpr const char* kUndecided = "не опр";
inline constexpr const char* kNoValue = "н/д";
inline constexpr const char* kIncomplete = "некомплект";

// Header rows of column 0.
namespace Row {
constexpr int FactorCount = 0, Constant = 1, Criterion = 2, Name = 3, Degree = 4, Adequacy = 5, UpperName = 6,
              LowerName = 7, QualityFlag = 8, UpperBound = 9, LowerBound = 10;
}

// K, the number of stored functions (the base header's item).
int ForecastCount(const model::Session& s);

// A cell of a stored function, empty outside the store.
const model::Cell& storeCell(const model::Session& s, int column, int row, int k);
// The number entry i of a per-factor array holds; nothing outside the array.
std::optional<double> numberAt(const model::Vec<model::Cell>& v, int i);
// A whole-number cell (m, D, a parameter); 0 when empty or no number.
int storeWhole(const model::Cell& c);

// F and Fкр each rounded to 3 places in the point form, joined by " / "; empty when either is
// missing.
std::string adequacyText(const std::optional<double>& f, const std::optional<double>& fCritical);

// Raises ForecastRows before an append of a function of largest degree D: to 10 below 8 menu
// rows, else to MenuRowCount + 3, and at least to D + 3; never lowers it.
void raiseForecastRows(model::Base& b, int degree);

// Appends the current fit as function K + 1, with the classification bounds and state names
// of the fit (empty where it gives none), and returns its index; over no complete fit it says
// kNoFitMessage and changes nothing (0).
int appendFit(model::Session& s);

// Deletes function j (1..K): the later functions move one down and the store shrinks. False
// (nothing changes) for another j.
bool deleteFunction(model::Session& s, int j);

// What the evaluation of one function gives for the card's record.
struct ForecastOutcome {
  std::optional<double> F;                 // no value when a factor value is missing
  std::string forecastText;                // column 1 of the forecast grid
  std::optional<std::string> qualityText;  // column 2, written for a quality criterion
  std::optional<std::string> kind;         // "число" / "качество" when a verdict was reached
};

// ShowForecastModel: function k evaluated on the card's display buffer.
ForecastOutcome ShowForecastModel(const model::Session& s, int k);

// The function's name (row 3), as text.
std::string functionName(const model::Session& s, int k);

}  // namespace forecast
