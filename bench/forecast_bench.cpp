// The forecasting paths: every stored function evaluated for the card's record (100 functions
// of 20 factors of degree 3), the two-factor scan with both passes and its drawing (41 × 101
// points, 20 factors), the one-factor dynamics' drawing, and the what-if calculator's load
// and activation over the stress base (100,000 record names, the ranges of every number
// parameter over 100,000 experiments).
#include <benchmark/benchmark.h>

#include "forecast/factor_dynamics.h"
#include "forecast/forecast_list.h"
#include "forecast/forecast_store.h"
#include "forecast/function_under_study.h"
#include "forecast/two_factor_scan.h"
#include "forecast/what_if.h"
#include "model/session.h"
#include "rfa/state.h"
#include "services/recording_canvas.h"
#include "stress_base.h"
#include "support/base_builder.h"

namespace {

// Times the forecasting code without windows. Three cases share a small session, built on first
// use, that holds the stored functions and has function 1 under study: one fills a list view that
// only counts text, the others draw on a recording canvas. The what-if case instead uses the
// stress base, with its records listed as experiments.
constexpr int kFunctions = 100, kFactors = 20, kDegree = 3;

// Stands in for the window's list: it keeps the row count and adds up the bytes of the cell texts,
// so the filling is measured without any painting. The sum is not cleared between fills.
class CountingList : public forecast::ForecastListView {
 public:
  void setRows(int rows) override { rows_ = rows; }
  int rows() const override { return rows_; }
  void setCell(int, int, const std::string& text) override { chars += text.size(); }
  int currentRow() const override { return 0; }
  void setCurrentRow(int) override {}
  void setLID(const std::string&) override {}
  int rows_ = kFunctions + 1;
  std::size_t chars = 0;
};

// A base of 25 number parameters with 100 stored functions of 20 factors of degree 3, the
// card's record in the display buffer, and function 1 under study.
model::Session& storeSession() {
  static model::Session s(model::Paths("/nonexistent"));
  // Runs once, on the first call, so later benchmarks reuse the filled session. The lambda needs
  // no capture because s is static.
  static const bool ready = [] {
    testing_support::BaseBuilder().counts(10, 25, 5, 1).reserves(2, 2, 1).allocate(s.base);
    model::Base& b = s.base;
    for (int p = 1; p <= 25; ++p) {
      b.ParamTypes(p) = model::ParamType::Number;
      b.ParamNames(p) = model::Cell::text("P" + std::to_string(p));
      b.DisplayBuffer(p, 0) = model::Cell::number(1 + 0.1 * p);
    }
    b.ForecastRows = 10;
    // The middle bound must cover the highest column written below, 8, and the function index runs
    // from 1 to 100.
    b.ForecastStore.redim(b.ParamCapacity, b.ForecastRows, kFunctions);
    for (int k = 1; k <= kFunctions; ++k) {
      auto& st = b.ForecastStore;
      st(0, 0, k) = model::Cell::number(kFactors);
      st(0, 1, k) = model::Cell::number(k);
      st(0, 2, k) = model::Cell::number(1);
      st(0, 3, k) = model::Cell::text("F" + std::to_string(k));
      st(0, 4, k) = model::Cell::number(kDegree);
      st(0, 8, k) = model::Cell::number(k % 2);
      for (int g = 1; g <= kFactors; ++g) {
        // Factor g gets number g + 2, so the 20 factors cover 3 to 22, within the 25 parameters.
        st(g, 0, k) = model::Cell::number(g + 2);
        // Coefficients differ by factor, power and function, and change sign: for g = 1 and d = 1,
        // function 1 gets 0.008 and function 10 gets -0.01.
        for (int d = 1; d <= kDegree; ++d) st(g, d, k) = model::Cell::number(0.01 * g - 0.002 * d * k);
        st(g, kDegree + 2, k) = model::Cell::number(0);
        st(g, kDegree + 3, k) = model::Cell::number(10 + g);
      }
    }
    s.header.ForecastCount = model::Cell::number(kFunctions);
    s.rfa.FactorWorkingValues.redim(b.ParamCapacity);
    // Studying a function reads the store, so it follows the filling; the scan steps are set after
    // it.
    forecast::studyStoredFunction(s, 1);
    forecast::initScanSteps(s);
    return true;
  }();
  (void)ready;
  return s;
}

void BM_FillForecastModelList(benchmark::State& state) {
  model::Session& s = storeSession();
  CountingList list;
  for (auto _ : state) forecast::FillForecastModelList(s, list);
  // This is the total over the passes of the run, not the text of one fill.
  state.counters["chars"] = static_cast<double>(list.chars);
}
BENCHMARK(BM_FillForecastModelList)->Unit(benchmark::kMicrosecond);

void BM_TwoFactorScan(benchmark::State& state) {
  model::Session& s = storeSession();
  services::RecordingCanvas canvas(6000, 5000);
  for (auto _ : state) {
    // Clearing before each pass keeps the recording from growing, so the count below describes a
    // single scan.
    canvas.reset();
    benchmark::DoNotOptimize(forecast::runScan(s, 3, 7, canvas));
  }
  state.counters["ops"] = static_cast<double>(canvas.ops().size());
}
BENCHMARK(BM_TwoFactorScan)->Unit(benchmark::kMillisecond);

void BM_FactorDynamicsDrawing(benchmark::State& state) {
  model::Session& s = storeSession();
  services::RecordingCanvas canvas(6000, 5000);
  for (auto _ : state) {
    canvas.reset();
    benchmark::DoNotOptimize(forecast::drawFactorDynamics(s, 5, canvas));
  }
}
BENCHMARK(BM_FactorDynamicsDrawing)->Unit(benchmark::kMillisecond);

void BM_WhatIfLoadAndActivation(benchmark::State& state) {
  model::Session& s = stress::stressSession();
  model::Base& b = s.base;
  s.rfa.ExperimentCount = b.RecordCount;
  b.ExperimentList.redim(b.RecordCount);
  // Every record becomes an experiment, numbered from 1: entry 5 names record 5. The list is sized
  // first, and this setup stays outside the timing.
  for (int r = 1; r <= b.RecordCount; ++r) b.ExperimentList(r) = r;
  forecast::WhatIf w;
  for (auto _ : state) {
    // The load comes before the grid is filled, and one calculator object serves all passes, so
    // later passes time a reload.
    benchmark::DoNotOptimize(w.load(s));
    benchmark::DoNotOptimize(w.FillWhatIfGrid(s));
  }
  state.counters["records"] = b.RecordCount;
}
BENCHMARK(BM_WhatIfLoadAndActivation)->Unit(benchmark::kMillisecond);

}  // namespace
