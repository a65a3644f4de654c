#pragma once
// The terms of the weight function: the factors with their degrees as the function list
// gives them, the term numbering of the fit, and the reading of the function list into
// TermTable and a fresh CoefficientTable.

#include <string>
#include <vector>

namespace model {
class Session;
}

namespace rfa {

// One factor of the function: its parameter and its degree (at least 1).
struct Factor {
  int param = 0;
  int degree = 1;
};

// Term k of the fit (k = 0 the constant): the factor g it belongs to (0 for the constant),
// its power and its parameter.
struct Term {
  int factor = 0;
  int power = 1;
  int param = 0;
};

// The constant, then the first power of every factor in list order, then for each factor
// in turn its powers 2..degree ascending. T is the size less one.
std::vector<Term> termsOf(const std::vector<Factor>& factors);

// The factors of the current function: TermTable rows 1..FactorCount.
std::vector<Factor> currentFactors(const model::Session& s);

// One row of the function list as its cells read: the degree and the parameter index.
struct FunctionListRow {
  std::string degree;
  std::string param;
};

struct FunctionReading {
  std::vector<Factor> factors;
  int largestDegree = 1;  // at least 1: the table always has the first-power column
};

// The function list's rows 1..m read as whole numbers (halves to even).
FunctionReading ReadFunctionList(const std::vector<FunctionListRow>& rows);

// AAKK: the function list into TermTable rows 1..m (fields 0 the degree and 2 the
// parameter), and CoefficientTable created anew, all 0, with rows 0..ParamCount and columns
// 0..the largest degree. Rows of TermTable above m keep what they held. The last fit no
// longer counts as one of the current function.
void AAKK(model::Session& s, const std::vector<FunctionListRow>& rows);

}  // namespace rfa
