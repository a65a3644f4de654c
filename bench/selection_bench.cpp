// The selection on the stress base (100,000 records by 200 parameters): conditions on 10
// parameters (state lists, bounds, a value required, a text fragment) evaluated over every
// record, and the counts of values and states over the selected records. A run with its
// counts should stay under 50 ms; its cost grows with records by conditioned parameters.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "model/session.h"
#include "selection/evaluation.h"
#include "selection/selection_window.h"
#include "stress_base.h"

namespace {

using model::Cell;

// The stress base's parameters run through the kinds by p % 7: 0 and 4 quality, 1 and 5
// number, 2 text, 3 date, 6 dynamic number.
void setTenConditions(model::Base& b) {
  auto allow = [&](int p, std::initializer_list<int> states) {
    for (const int k : states) b.ConditionMatrix(k, p) = Cell::number(selection::StateAllowedValue);
  };
  auto range = [&](int p, Cell low, Cell high) {
    b.ConditionMatrix(selection::LowBoundColumn, p) = low;
    b.ConditionMatrix(selection::HighBoundColumn, p) = high;
  };
  allow(7, {1, 2, 3, 4});
  range(8, Cell::number(10), Cell::number(900));
  b.ConditionTexts(9) = Cell::text("О");
  range(10, Cell::number(40500), Cell());
  allow(11, {1, 2, 3, 5});
  range(12, Cell::number(5), Cell());
  b.ConditionMatrix(selection::StrictLowColumn, 12) = Cell::number(selection::StrictValue);
  b.ConditionMatrix(1, 13) = Cell::number(selection::StateAllowedValue);  // a value required
  allow(14, {2, 3, 4, 5});
  range(15, Cell(), Cell::number(950));
  range(17, Cell::number(40100), Cell::number(46900));
}

struct StressSelection {
  model::SilentDialogs dialogs;
  model::Session s{model::Paths("/nonexistent"), &dialogs};
  explicit StressSelection(bool conditions) {
    stress::makeStressBase(s);
    if (conditions) setTenConditions(s.base);
  }
};

StressSelection& conditioned() {
  static StressSelection base(true);
  return base;
}
StressSelection& unconditioned() {
  static StressSelection base(false);
  return base;
}

void measure(benchmark::State& state, model::Session& s, void (*evaluate)(model::Session&)) {
  for (auto _ : state) evaluate(s);
  state.counters["selected"] = s.base.SelectionList(0);
}

void BM_ApplySelectionTenConditions(benchmark::State& state) {
  measure(state, conditioned().s, selection::ApplySelection);
}
BENCHMARK(BM_ApplySelectionTenConditions)->Unit(benchmark::kMillisecond);

void BM_RunSelectionTenConditions(benchmark::State& state) { measure(state, conditioned().s, selection::RunSelection); }
BENCHMARK(BM_RunSelectionTenConditions)->Unit(benchmark::kMillisecond);

// Every record selected: the counts walk all 200 parameters of all records.
void BM_RunSelectionWholeBase(benchmark::State& state) { measure(state, unconditioned().s, selection::RunSelection); }
BENCHMARK(BM_RunSelectionWholeBase)->Unit(benchmark::kMillisecond);

// The same with payment sums: the text parameters from the 150th on are payments.
void BM_RunSelectionWithPayments(benchmark::State& state) {
  model::Session& s = conditioned().s;
  s.windowOptions.ShowPayments = 1;
  s.baseSettings.PaymentParam = 150;
  measure(state, s, selection::RunSelection);
  s.windowOptions.ShowPayments = 0;
}
BENCHMARK(BM_RunSelectionWithPayments)->Unit(benchmark::kMillisecond);

// ВЫБРАТЬ of the main selection window without its controls: the selection, its counts, the
// cell models of a 12 × 5 grid and the count grid's columns. Should stay under 60 ms.
struct GridFrame : selection::SelectionFrame {
  double Left() const override { return 0; }
  double Top() const override { return 0; }
  double Height() const override { return 1000 + 5 * 2500; }
  double Width() const override { return 1800 + 12 * 2230; }
  void place(std::optional<double>, double, double, double) override {}
  void setWidth(double) override {}
};

void BM_SelectButtonTenConditions(benchmark::State& state) {
  model::Session& s = conditioned().s;
  GridFrame frame;
  selection::SelectionWindow window(s, selection::WindowKind::Main, frame);
  window.load();
  for (auto _ : state) window.VIBO_Click();
  state.counters["cells"] = static_cast<double>(window.view().page.cells.size());
  state.counters["selected"] = s.base.SelectionList(0);
}
BENCHMARK(BM_SelectButtonTenConditions)->Unit(benchmark::kMillisecond);

}  // namespace
