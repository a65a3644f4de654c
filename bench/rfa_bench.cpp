// The regression fit and its leave-one-out estimate on 5,000 experiments x 10 factors at
// degree 2 (T = 20; 100,000 for the fit with its leave-one-out too), the data drawn from a
// fixed seed. bench/rfa_reference.py bench times numpy.linalg.lstsq on the same data and
// prints the same first coefficients.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/session.h"
#include "rfa/calculation.h"
#include "rfa/fit.h"
#include "rfa/leave_one_out.h"
#include "rfa/state.h"
#include "rfa/terms.h"
#include "rfa/fan_layout.h"
#include "rfa/function_setup.h"
#include "rfa/sheet_options.h"
#include "rfa/weight_chart_drawing.h"
#include "services/recording_canvas.h"
#include "support/fake_grid.h"
#include "support/base_builder.h"

namespace {

constexpr int kFactors = 10;

// splitmix64, as the reference script draws it.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  double unit() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1p-53;
  }

 private:
  std::uint64_t state_;
};

class AllSelected : public rfa::SelectionRunner {
 public:
  explicit AllSelected(model::Base& b) : base_(b) {}
  void VIBO_Click() override {
    base_.SelectionList(0) = base_.RecordCount;
    for (int r = 1; r <= base_.RecordCount; ++r) base_.SelectionList(r) = r;
  }

 private:
  model::Base& base_;
};

// Criterion 1 = 5 + sum(0.3 g x_g - 0.05 x_g^2) + noise; factors 2..11 uniform on 0..10.
struct FitBase {
  model::SilentDialogs dialogs;
  model::Session session{model::Paths("/nonexistent"), &dialogs};
  AllSelected selection{session.base};

  explicit FitBase(int records) {
    model::Base& b = session.base;
    testing_support::BaseBuilder().counts(records, kFactors + 1, 5, 1).reserves(10, 5, 1).allocate(b);
    for (int p = 1; p <= b.ParamCount; ++p) {
      b.ParamTypes(p) = model::ParamType::Number;
      b.ParamNames(p) = model::Cell::text("F" + std::to_string(p));
    }
    Draw draw(20240611);
    for (int r = 1; r <= records; ++r) {
      double y = 5;
      for (int g = 1; g <= kFactors; ++g) {
        const double v = 10 * draw.unit();
        b.ValueTable(g + 1, r) = model::Cell::number(v);
        y += 0.3 * g * v - 0.05 * v * v;
      }
      b.ValueTable(1, r) = model::Cell::number(y + (2 * draw.unit() - 1));
    }
    std::vector<rfa::FunctionListRow> rows;
    for (int g = 1; g <= kFactors; ++g) rows.push_back({"2", std::to_string(g + 1)});
    rfa::AAKK(session, rows);
    session.rfa.FactorCount = kFactors;
    session.rfa.CriterionParam = 1;
    selection.VIBO_Click();
  }
};

FitBase& fitBase(int records) {
  static std::map<int, std::unique_ptr<FitBase>> bases;
  auto& base = bases[records];
  if (!base) base = std::make_unique<FitBase>(records);
  return *base;
}

void BM_FitWeightFunction(benchmark::State& state) {
  auto& s = fitBase(5000).session;
  for (auto _ : state) benchmark::DoNotOptimize(rfa::FitWeightFunction(s));
  state.counters["beta0"] = s.base.CoefficientTable(0, 1);
  state.counters["beta1"] = s.base.CoefficientTable(1, 1);
}
BENCHMARK(BM_FitWeightFunction)->Unit(benchmark::kMillisecond);

// The whole command: selection, fit, tables, texts.
void BM_Calculation(benchmark::State& state) {
  auto& b = fitBase(5000);
  rfa::CalculationView view;
  for (auto _ : state) rfa::Command3D1_Click(b.session, b.selection, view);
}
BENCHMARK(BM_Calculation)->Unit(benchmark::kMillisecond);

void BM_LeaveOneOut(benchmark::State& state) {
  const auto method = state.range(1) ? rfa::LeaveOneOutMethod::Refit : rfa::LeaveOneOutMethod::Fastest;
  auto& b = fitBase(static_cast<int>(state.range(0)));
  rfa::CalculationView view;
  rfa::Command3D1_Click(b.session, b.selection, view);
  rfa::LeaveOneOutView chart;
  for (auto _ : state) rfa::GRAF3_Click(b.session, chart, method);
  state.counters["refits"] = rfa::leaveOneOutForecasts(b.session, method).refits;
}
// 5,000 rows by the hat values; 500 rows both ways, refitting each row.
BENCHMARK(BM_LeaveOneOut)->Args({5000, 0})->Args({500, 0})->Args({500, 1})->Unit(benchmark::kMillisecond);

// The fit with its leave-one-out estimate, as the window runs them one after the other, on
// 5,000 and 100,000 experiments (under 1.5 times numpy's least squares with the leave-one-out
// from the hat matrix on the same data in the same run: bench/rfa_reference.py bench).
void BM_FitWithLeaveOneOut(benchmark::State& state) {
  auto& b = fitBase(static_cast<int>(state.range(0)));
  rfa::CalculationView view;
  rfa::Command3D1_Click(b.session, b.selection, view);
  rfa::LeaveOneOutView chart;
  for (auto _ : state) {
    rfa::FitWeightFunction(b.session);
    rfa::GRAF3_Click(b.session, chart);
  }
  state.counters["record1"] = b.session.base.LeaveOneOutByRecord(1).asNumber();
}
BENCHMARK(BM_FitWithLeaveOneOut)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

// An option click of the window on about 31,000 experiments: the selection, the fit, the
// tables, the sheet and the chart replayed on a recording canvas, Grid22 filled.
void BM_OptionClick(benchmark::State& state) {
  auto& b = fitBase(31000);
  b.session.rfa.RfaPalette = {7, 0, 2, 4, 0, 0};
  services::RecordingCanvas canvas(10000, 6000);
  rfa::CanvasSheetView view(b.session, canvas);
  for (auto _ : state) {
    canvas.reset();
    rfa::applySheetOption(b.session, "ComProcU");
    rfa::Command3D1_Click(b.session, b.selection, view);
  }
  state.counters["ops"] = static_cast<double>(canvas.ops().size());
}
BENCHMARK(BM_OptionClick)->Unit(benchmark::kMillisecond);

// The leave-one-out estimate as the window runs it, on the same function.
void BM_WindowLeaveOneOut(benchmark::State& state) {
  auto& b = fitBase(31000);
  rfa::CalculationView view;
  rfa::Command3D1_Click(b.session, b.selection, view);
  rfa::LeaveOneOutView chart;
  for (auto _ : state) rfa::GRAF3_Click(b.session, chart);
}
BENCHMARK(BM_WindowLeaveOneOut)->Unit(benchmark::kMillisecond);

// The function lists of the window, as the set-up sees them.
class BenchSetupView : public rfa::FunctionSetupView {
 public:
  explicit BenchSetupView(int params) : fgr1(params + 1, 5), fgr2(1, 3) { rfa::resetFunctionList(fgr2); }
  services::Grid& FGr1() override { return fgr1; }
  services::Grid& FGr2() override { return fgr2; }
  void setGeneralListSelected(int, bool) override {}
  testing_support::FakeGrid fgr1, fgr2;
};

// Adding a factor with its experiment count, and taking it out again.
void BM_AddFactor(benchmark::State& state) {
  auto& b = fitBase(31000);
  BenchSetupView view(b.session.base.ParamCount);
  rfa::FanWindowState w;
  for (auto _ : state) {
    rfa::FGr1_Click(b.session, view, w, 2);
    rfa::FGr1_Click(b.session, view, w, 2);
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_AddFactor)->Unit(benchmark::kMillisecond);

void BM_Layout(benchmark::State& state) {
  rfa::FanLayoutInput in{24000, 11000};
  for (auto _ : state) benchmark::DoNotOptimize(rfa::fanLayout(in, std::nullopt));
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);

}  // namespace
