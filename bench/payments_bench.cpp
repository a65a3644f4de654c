// The price list and the payment statistics: a price list of 5,000 positions staged and
// shown (under 300 ms) and installed with room made (under 500 ms), a price list of 12,000
// positions installed on a base whose menus grow to its lines (under 2 s), the payment table after
// an evaluation with payments of 200 parameters of 5 states each (under 30 ms), and
// "ВЫПОЛНИТЬ" of the statistics panel over the full selection (under 2 s).
#include <benchmark/benchmark.h>

#include <memory>

#include "model/session.h"
#include "offscreen_application.h"
#include "payments/forms/STA_STAT.h"
#include "payments/parameter_statistics.h"
#include "payments/payment_table.h"
#include "payments/price_list.h"
#include "selection/evaluation.h"
#include "platform/form.h"
#include "services/stat_state.h"
#include "stats/stat_tables.h"
#include "stress_base.h"
#include "support/base_builder.h"
#include "support/fake_grid.h"

namespace {

std::string priceText(int n) {
  std::string text;
  for (int r = 1; r <= n; ++r)
    text += "K" + std::to_string(r) + "\tУслуга номер " + std::to_string(r) + "\t" + std::to_string(100 + r) + "\t\t" +
            std::to_string(200 + r) + "\t\t\t\t\t\r\n";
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

// A price list of 12,000 positions installed on a base of 30 menu rows: each position becomes a
// parameter and the menus grow to 12,000 rows (under 2 s, under 200 MB at the peak of the run).
// Every installation starts from a fresh base, so that each one grows the menus.
void BM_InstallLongPriceList(benchmark::State& state) {
  constexpr int kPositions = 12000;
  model::SilentDialogs dialogs;
  const auto longPriceBase = [&dialogs] {
    auto p = std::make_unique<model::Session>(model::Paths("/nonexistent"), &dialogs);
    testing_support::BaseBuilder b;
    b.counts(100, 50, 20).reserves(100, kPositions + 100, 10);
    for (int q = 1; q <= 50; ++q) b.param(q, "Пар" + std::to_string(q), model::ParamType::Number);
    b.build(*p);
    return p;
  };
  payments::PriceTable table;
  testing_support::FakeGrid grid;
  {
    PriceSession shown;
    payments::showPriceTable(shown.s, priceText(kPositions), table, grid);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto s = longPriceBase();
    state.ResumeTiming();
    if (!payments::installPriceList(*s, table, 10, 2, false)) state.SkipWithError("not installed");
    benchmark::DoNotOptimize(s->base.MenuRowCapacity);
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
  state.counters["positions"] = kPositions;
}
BENCHMARK(BM_InstallLongPriceList)->Unit(benchmark::kMillisecond);

// The base of the payment table: 100,000 records of 200 quality parameters of 5 states each
// (3..202, every tenth value empty) and 8 payment parameters after them (203..210, texts of
// an amount and a code in half of the records), evaluated with payments over every record.
constexpr int kQualityParams = 200;
constexpr int kPaymentParams = 8;
constexpr int kFirstPayment = 3 + kQualityParams;

model::Session& paymentSession() {
  static std::unique_ptr<model::Session> session = [] {
    auto s = std::make_unique<model::Session>(model::Paths("/nonexistent-bench-root"));
    const int params = kFirstPayment + kPaymentParams - 1;
    constexpr std::int32_t records = 100000;
    model::Base& b = s->base;
    testing_support::BaseBuilder().counts(records, params, 5, 3).reserves(100, 10, 10).allocate(b);
    b.ParamNames(0) = model::Cell::text("ФИО");
    b.ParamTypes(1) = model::ParamType::Text;
    b.ParamNames(1) = model::Cell::text("ID_№");
    b.ParamTypes(2) = model::ParamType::Date;
    b.ParamNames(2) = model::Cell::text("Дата регистрации");
    for (int p = 3; p <= params; ++p) {
      const bool payment = p >= kFirstPayment;
      b.ParamTypes(p) = payment ? model::ParamType::Text : model::ParamType::Quality;
      b.ParamNames(p) = model::Cell::text((payment ? "Оплата " : "Параметр ") + std::to_string(p));
      b.StateCounts(p) = payment ? 0 : 5;
      if (!payment)
        for (int k = 1; k <= 5; ++k) b.StateNames(p, k) = model::Cell::text("вариант " + std::to_string(k));
    }
    std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
    const auto below = [&seed](int n) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(n));
    };
    for (std::int32_t r = 1; r <= records; ++r) {
      b.ValueTable(0, r) = model::Cell::text("Иванов " + std::to_string(r));
      b.ValueTable(1, r) = model::Cell::text("2026-" + std::to_string(r));
      b.ValueTable(2, r) = model::Cell::number(45000 + below(2000));
      for (int p = 3; p < kFirstPayment; ++p)
        if (below(10) != 0) b.ValueTable(p, r) = model::Cell::number(1 + below(5));
      for (int p = kFirstPayment; p <= params; ++p)
        if (below(2) != 0)
          b.ValueTable(p, r) = model::Cell::text(std::to_string(100 * (1 + below(50))) + "  K" + std::to_string(p));
    }
    s->storage.SavedRecordCount = s->storage.RecordsAtLoad = s->storage.LastRecordToSave = records;
    s->baseSettings.PaymentParam = kFirstPayment;
    s->windowOptions.ShowPayments = 1;
    selection::RunSelection(*s);
    return s;
  }();
  return *session;
}

// RASHET77: the payment table laid out and filled after the evaluation (under 30 ms), as the
// window's own grid takes it (1), and the same onto the test grid (0).
void BM_PaymentTable(benchmark::State& state) {
  model::Session& s = paymentSession();
  const std::size_t rows = payments::paymentRows(s.base).size();
  if (state.range(0) == 0) {
    payments::PaymentTable table(s);
    testing_support::FakeGrid grid;
    for (auto _ : state) table.fill(grid);
    // The rows whose records paid something: every state row and every parameter row.
    int paid = 0;
    for (int r = 1; r < grid.rows(); ++r)
      if (const std::string sum = grid.textMatrix(r, 2) + grid.textMatrix(r, 4); !sum.empty() && sum != "0") ++paid;
    state.counters["paid_rows"] = paid;
  } else {
    bench_support::offscreenApplication();
    auto& window = platform::windowsOf(s).get<payments::forms::STA_STAT>();
    window.Show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
      window.RASHET77();
      QCoreApplication::processEvents();  // the repaint the fill asked for
    }
    platform::windowsOf(s).unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["selected"] = s.base.SelectionList(0);
}
BENCHMARK(BM_PaymentTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
