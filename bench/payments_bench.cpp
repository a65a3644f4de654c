// The price list and the payment statistics: a price list of 5,000 positions staged and
// shown (under 300 ms) and installed with room made (under 500 ms), the payment table after
// an evaluation with payments on the stress base (under 30 ms), and "ВЫПОЛНИТЬ" of the
// statistics panel over the full selection (under 2 s).
#include <benchmark/benchmark.h>

#include "model/session.h"
#include "payments/parameter_statistics.h"
#include "payments/payment_table.h"
#include "payments/price_list.h"
#include "selection/evaluation.h"
#include "stats/stat_tables.h"
#include "stress_base.h"
#include "support/base_builder.h"
#include "support/fake_grid.h"

namespace {

std::string priceText(int n) {
  std::string text;
  for (int r = 1; r <= n; ++r)
    text += "K" + std::to_string(r) + "\tУслуга номер " + std::to_string(r) + "\t" + std::to_string(100 + r) +
            "\t\t" + std::to_string(200 + r) + "\t\t\t\t\t\r\n";
  return text;
}

struct PriceSession {
  model::SilentDialogs dialogs;
  model::Session s{model::Paths("/nonexistent"), &dialogs};
  PriceSession() {
    testing_support::BaseBuilder b;
    b.counts(100, 50, 20).reserves(100, 5100, 5100);
    for (int p = 1; p <= 50; ++p) b.param(p, "Пар" + std::to_string(p), model::ParamType::Number);
    b.build(s);
  }
};

void BM_ShowPriceTable(benchmark::State& state) {
  PriceSession p;
  const std::string text = priceText(5000);
  payments::PriceTable table;
  testing_support::FakeGrid grid;
  for (auto _ : state) benchmark::DoNotOptimize(payments::showPriceTable(p.s, text, table, grid));
}
BENCHMARK(BM_ShowPriceTable)->Unit(benchmark::kMillisecond);

void BM_InstallPriceList(benchmark::State& state) {
  PriceSession p;
  payments::PriceTable table;
  testing_support::FakeGrid grid;
  payments::showPriceTable(p.s, priceText(5000), table, grid);
  for (auto _ : state) {
    p.s.base.ParamCount = 50;
    benchmark::DoNotOptimize(payments::installPriceList(p.s, table, 10, 3, false));
  }
}
BENCHMARK(BM_InstallPriceList)->Unit(benchmark::kMillisecond);

// 200 parameters, those of kind 0 and 4 quality parameters of 5 states.
void BM_PaymentTable(benchmark::State& state) {
  model::Session& s = stress::stressSession();
  if (model::cellText(s.base.ParamNames(0)).empty()) s.base.ParamNames(0) = model::Cell::text("ФИО");
  s.baseSettings.PaymentParam = 100;
  s.windowOptions.ShowPayments = 1;
  selection::RunSelection(s);
  payments::PaymentTable table(s);
  testing_support::FakeGrid grid;
  for (auto _ : state) table.fill(grid);
}
BENCHMARK(BM_PaymentTable)->Unit(benchmark::kMillisecond);

void BM_PanelStatistics(benchmark::State& state) {
  model::Session& s = stress::stressSession();
  stats::BuildStatisticalTables(s.statTables);
  selection::RunSelection(s);
  payments::ParameterStatistics panel(s);
  testing_support::FakeGrid grid;
  for (auto _ : state) panel.run(grid, 17600);
}
BENCHMARK(BM_PanelStatistics)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
