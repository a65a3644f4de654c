// The leave-one-out forecasts held against the values the estimate gave before it took them
// from the one factorisation of the fit, and against a refit for every row, on the fixtures
// of the estimate's tests, on records of high leverage and on 5,000 experiments x 10
// factors at degree 2 (the data of the regression benchmark).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rfa/calculation.h"
#include "rfa/leave_one_out.h"
#include "rfa_base.h"

namespace rfa_loo_agreement {
namespace {

class WholeBase : public rfa::SelectionRunner {
 public:
  explicit WholeBase(model::Base& b) : base_(b) {}
  void VIBO_Click() override {
    base_.SelectionList(0) = base_.RecordCount;
    for (int r = 1; r <= base_.RecordCount; ++r) base_.SelectionList(r) = r;
  }

 private:
  model::Base& base_;
};

struct Fitted : rfa_test::RfaBase {
  Fitted(int records, int params) : RfaBase(records, params), selection(base()) {}
  void calculate() {
    rfa::CalculationView view;
    rfa::Command3D1_Click(*session, selection, view);
  }
  WholeBase selection;
};

// splitmix64, as bench/rfa_bench.cpp draws its data.
double unitDraw(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1p-53;
}

// Criterion 1 = 5 + sum(0.3 g x_g - 0.05 x_g^2) + noise over factors 2..11, each of degree 2.
void benchmarkData(Fitted& t) {
  // The benchmark's reserves: room for the coefficients of 20 terms.
  const int records = t.base().RecordCount;
  testing_support::BaseBuilder().counts(records, 11, 5, 1).reserves(10, 5, 1).allocate(t.base());
  for (int p = 1; p <= 11; ++p) t.number(p, "F" + std::to_string(p));
  t.selectAll();
  std::uint64_t state = 20240611;
  for (int r = 1; r <= records; ++r) {
    double y = 5;
    for (int g = 1; g <= 10; ++g) {
      const double v = 10 * unitDraw(state);
      t.base().ValueTable(g + 1, r) = model::Cell::number(v);
      y += 0.3 * g * v - 0.05 * v * v;
    }
    t.base().ValueTable(1, r) = model::Cell::number(y + (2 * unitDraw(state) - 1));
  }
  std::vector<std::pair<int, int>> factors;
  for (int g = 1; g <= 10; ++g) factors.emplace_back(g + 1, 2);
  t.function(1, factors);
}

struct Case {
  const char* name;
  int records, params;
  std::function<void(Fitted&)> setUp;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"three factors", 12, 6, [](Fitted& t) { rfa_test::setThreeFactorFixture(t); }},
      {"one experiment more than terms", 3, 6,
       [](Fitted& t) {
         t.values(1, {1, 4, 2});
         t.values(2, {1, 2, 4});
         t.function(1, {{2, 2}});
       }},
      {"a state held by one record", 6, 6,
       [](Fitted& t) {
         t.quality(1, "Исход", {"нет", "есть"});
         t.values(1, {1, 1, 2, 1, 1, 1});
         t.values(2, {1, 2, 6, 3, 2, 1});
         t.function(1, {{2, 1}});
       }},
      {"a record whose refit is singular", 5, 6,
       [](Fitted& t) {
         t.values(1, {1, 2, 3, 2, 9});
         t.values(2, {1, 1, 1, 1, 5});
         t.function(1, {{2, 1}});
       }},
      // Record 8 lies far out on the curve: its leverage is near 1 without reaching it.
      {"a record of high leverage", 8, 6,
       [](Fitted& t) {
         t.values(1, {3.1, 2.2, 5.3, 4.1, 6.6, 5.2, 7.9, 160});
         t.values(2, {1, 2, 3, 4, 5, 6, 7, 100});
         t.values(3, {0.5, 0.1, 0.9, 0.3, 0.7, 0.2, 0.6, 0.4});
         t.function(1, {{2, 2}, {3, 1}});
       }},
      // Two records share a far point: each one's refit keeps the rank through the other.
      {"two records of a far point", 8, 6,
       [](Fitted& t) {
         t.values(1, {1.5, 2.5, 2.9, 4.4, 5.1, 6.3, 52, 53});
         t.values(2, {1, 2, 3, 4, 5, 6, 50, 50});
         t.function(1, {{2, 1}});
       }},
      {"the benchmark's data", 5000, 11, benchmarkData},
  };
  return all;
}

std::unique_ptr<Fitted> fitted(const Case& c) {
  auto t = std::make_unique<Fitted>(c.records, c.params);
  c.setUp(*t);
  t->calculate();
  return t;
}

// Today's forecasts of every row (of the benchmark's data, rows by steps of 499), none where
// the refit is refused, as the estimate gave them before it took them from the one
// factorisation of the fit.
const std::vector<std::pair<const char*, std::vector<std::pair<int, std::optional<double>>>>>& captured() {
  static const std::vector<std::pair<const char*, std::vector<std::pair<int, std::optional<double>>>>> all = {
      {"three factors",
       {{1, 11.709993554899306},
        {2, 11.303143560650964},
        {3, 16.952738719024524},
        {4, 14.516622929439027},
        {5, 6.949881884626393},
        {6, 13.0952960899809},
        {7, 12.355205718664774},
        {8, 15.326562151604666},
        {9, 15.719522179190712},
        {10, 14.452092276523878},
        {11, 23.841224161527634},
        {12, 20.41362197688089}}},
      {"one experiment more than terms", {{1, std::nullopt}, {2, std::nullopt}, {3, std::nullopt}}},
      {"a state held by one record",
       {{1, 0.81081081081081019},
        {2, 0.81081081081081019},
        {3, 1.081395348837209},
        {4, 1.081395348837209},
        {5, 1.3255813953488371},
        {6, std::nullopt}}},
      {"a record whose refit is singular",
       {{1, 2.3333333333333308},
        {2, 1.9999999999999976},
        {3, 1.6666666666666643},
        {4, 1.9999999999999976},
        {5, std::nullopt}}},
      {"a record of high leverage",
       {{1, 2.0653943312803733},
        {2, 2.6218856818324161},
        {3, 4.3197971549065901},
        {4, 5.6309316639542715},
        {5, 6.1276094947073787},
        {6, 6.3588285617979201},
        {7, 7.3691437019318222},
        {8, 588.63828571428644}}},
      {"two records of a far point",
       {{1, 1.0962882713141773},
        {2, 2.1577443118239454},
        {3, 3.3407205542725169},
        {4, 4.2959607986810768},
        {5, 5.4082977369808232},
        {6, 6.4262229241877256},
        {7, 52.960109957238863},
        {8, 51.968127672571789}}},
      {"the benchmark's data",
       {{1, 29.692679472365633},
        {500, 53.475808887206945},
        {999, 59.308258135004905},
        {1498, 63.666719364677199},
        {1997, 67.303632903186084},
        {2496, 71.244250463779807},
        {2995, 74.507867548937099},
        {3494, 78.0905653352239},
        {3993, 82.020334025880061},
        {4492, 87.59594325372133},
        {4991, 103.55345985644551}}},
  };
  return all;
}

bool agrees(double got, double expected) { return std::fabs(got - expected) <= 1e-9 * std::fabs(expected); }

TEST(LeaveOneOutAgreement, EveryForecastIsTheOneTheEstimateGaveBefore) {
  ASSERT_EQ(captured().size(), cases().size());
  for (std::size_t k = 0; k < cases().size(); ++k) {
    const Case& c = cases()[k];
    SCOPED_TRACE(c.name);
    ASSERT_STREQ(captured()[k].first, c.name);
    const auto t = fitted(c);
    ASSERT_TRUE(t->rfa().FitComplete);
    const auto f = rfa::leaveOneOutForecasts(*t->session, rfa::LeaveOneOutMethod::Fastest);
    for (const auto& [row, expected] : captured()[k].second) {
      const auto& got = f.forecast.at(static_cast<std::size_t>(row));
      ASSERT_EQ(got.has_value(), expected.has_value()) << "row " << row;
      if (expected) {
        EXPECT_TRUE(agrees(*got, *expected)) << "row " << row << ": " << *got << " against " << *expected;
      }
    }
  }
}

// Where the record's leverage is 1 its refit is refused; elsewhere the forecast is the refit's
// (the fixtures: the benchmark's data is held to the captured values above).
TEST(LeaveOneOutAgreement, EveryForecastAndRefusalIsTheRefitsOne) {
  for (const Case& c : cases()) {
    if (c.records > 100) continue;
    SCOPED_TRACE(c.name);
    const auto t = fitted(c);
    const auto fast = rfa::leaveOneOutForecasts(*t->session, rfa::LeaveOneOutMethod::Fastest);
    const auto refit = rfa::leaveOneOutForecasts(*t->session, rfa::LeaveOneOutMethod::Refit);
    ASSERT_EQ(fast.forecast.size(), refit.forecast.size());
    EXPECT_EQ(fast.message, refit.message);
    for (std::size_t row = 1; row < fast.forecast.size(); ++row) {
      ASSERT_EQ(fast.forecast[row].has_value(), refit.forecast[row].has_value()) << "row " << row;
      if (refit.forecast[row]) {
        EXPECT_TRUE(agrees(*fast.forecast[row], *refit.forecast[row]))
            << "row " << row << ": " << *fast.forecast[row] << " against " << *refit.forecast[row];
      }
    }
  }
}

}  // namespace
}  // namespace rfa_loo_agreement
