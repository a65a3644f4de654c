// The dynamics views and the page-set editor: a charts page of 10 dynamic numbers with 200
// dated slots filled and drawn (under 20 ms on the recording canvas, under 100 ms offscreen),
// the dynamics of one ID rebuilt for 200 records and 60 positions (under 150 ms offscreen),
// the questionnaire and page grids refilled for 200 parameters (under 30 ms) and a page moved
// over 40 pages of arrays (under 5 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "dynamics/dated_table.h"
#include "dynamics/dynamics_chart.h"
#include "dynamics/id_dynamics.h"
#include "model/session.h"
#include "platform/draw_box.h"
#include "platform/draw_box_canvas.h"
#include "services/recording_canvas.h"
#include "settings/page_set_editor.h"
#include "support/base_builder.h"

namespace {

constexpr int kParams = 200;
constexpr int kSlots = 200;

// Parameters 1 ID, 2 date, 3 dynamic date, 4..13 dynamic numbers, the rest numbers; 200
// records; page 0 a charts page of 3..13, page 1 a card page of 14..73.
std::unique_ptr<model::Session> dynamicsBase() {
  auto s = std::make_unique<model::Session>(model::Paths("/nonexistent"));
  testing_support::BaseBuilder b;
  b.counts(200, kParams, 3, 40).reserves(0, 10, 1);
  b.param(1, "ID_№", model::ParamType::Text).param(2, "Дата", model::ParamType::Date);
  b.param(3, "Визит", model::ParamType::DynamicDate);
  for (int p = 4; p <= 13; ++p) b.param(p, "Дин " + std::to_string(p), model::ParamType::DynamicNumber);
  for (int p = 14; p <= kParams; ++p) b.param(p, "Число " + std::to_string(p), model::ParamType::Number);
  std::vector<int> charts, card;
  for (int p = 3; p <= 13; ++p) charts.push_back(p);
  for (int p = 14; p < 74; ++p) card.push_back(p);
  b.page(0, "Графики", charts).page(1, "Анкета", card);
  for (int page = 2; page <= 40; ++page) b.page(page, "Стр " + std::to_string(page), {14, 15});
  b.then([](model::Session& x) {
    auto& base = x.base;
    base.PageKinds(0) = 2;
    for (int r = 1; r <= 200; ++r) {
      base.ValueTable(1, r) = model::Cell::text("7");
      base.ValueTable(2, r) = model::Cell::number(45000 + r);
      for (int p = 14; p < 74; ++p) base.ValueTable(p, r) = model::Cell::number(r % 17);
    }
    for (int p = 14; p < 74; ++p) {
      base.ChartMin(p) = 0;
      base.ChartMax(p) = 20;
    }
  });
  b.build(*s);
  return s;
}

// The charts page's base: 10 dynamic numbers of 200 dated slots in the display buffer.
std::unique_ptr<model::Session> chartsPageBase() {
  auto s = dynamicsBase();
  auto& b = s->base;
  b.DisplayBuffer.redim(b.ParamCount, kSlots + 1);
  b.PagePositionColumns.redim(b.ParamCapacity);
  for (int k = 1; k <= 11; ++k) b.PagePositionColumns(k) = model::Cell::number(k + 2);
  s->serviceState.PagePositionCount = 11;
  b.DisplayBuffer(3, 0) = model::Cell::number(kSlots);
  for (int slot = 1; slot <= kSlots; ++slot) {
    b.DisplayBuffer(3, slot) = model::Cell::number(45000 + slot);
    for (int p = 4; p <= 13; ++p) b.DisplayBuffer(p, slot) = model::Cell::number((slot * p) % 50);
  }
  for (int p = 4; p <= 13; ++p) {
    b.ChartMin(p) = 0;
    b.ChartMax(p) = 50;
  }
  s->baseSettings.ChartValuesShown = 1;
  return s;
}

void BM_ChartsPageFilledAndDrawn(benchmark::State& state) {
  auto s = chartsPageBase();
  dynamics::DatedTable table(*s, [] { return services::TwipsRect{0, 0, 11000, 9000}; });
  dynamics::DynamicsChart chart(*s, table);
  services::RecordingCanvas canvas(9000, 6000);
  chart.setCanvas(&canvas);
  table.setChart(&chart);
  table.PicC_Click();
  for (auto _ : state) {
    canvas.reset();
    table.TABLICA_GRAF();
    benchmark::DoNotOptimize(canvas.ops().size());
  }
}
BENCHMARK(BM_ChartsPageFilledAndDrawn)->Unit(benchmark::kMillisecond);

void BM_IdDynamicsRebuilt(benchmark::State& state) {
  auto s = dynamicsBase();
  s->work.CurrentCardPage = 1;
  dynamics::IdDynamics d(*s);
  services::RecordingCanvas canvas(9000, 6000);
  d.setCanvas(&canvas);
  d.load();
  std::vector<std::int32_t> records;
  for (int r = 1; r <= 200; ++r) records.push_back(r);
  for (auto _ : state) {
    canvas.reset();
    d.rebuild(records);
    benchmark::DoNotOptimize(canvas.ops().size());
  }
}
BENCHMARK(BM_IdDynamicsRebuilt)->Unit(benchmark::kMillisecond);

// The same two drawings painted offscreen into the windows' own drawing box (600 x 400
// pixels), one pass per drawing as the windows paint them.
std::unique_ptr<QApplication> offscreenApplication() {
  static int argc = 1;
  static char name[16] = "dynamics_bench";
  static char* argv[2] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QApplication>(argc, argv);
}

void BM_ChartsPageDrawnOffscreen(benchmark::State& state) {
  auto app = offscreenApplication();
  auto s = chartsPageBase();
  dynamics::DatedTable table(*s, [] { return services::TwipsRect{0, 0, 11000, 9000}; });
  dynamics::DynamicsChart chart(*s, table);
  platform::DrawBox box;
  box.resize(600, 400);
  platform::DrawBoxCanvas canvas(box);
  chart.setCanvas(&canvas);
  table.setChart(&chart);
  table.PicC_Click();
  for (auto _ : state) {
    platform::DrawBox::Pass pass(box);
    table.TABLICA_GRAF();
  }
}
BENCHMARK(BM_ChartsPageDrawnOffscreen)->Unit(benchmark::kMillisecond);

void BM_IdDynamicsRebuiltOffscreen(benchmark::State& state) {
  auto app = offscreenApplication();
  auto s = dynamicsBase();
  s->work.CurrentCardPage = 1;
  dynamics::IdDynamics d(*s);
  platform::DrawBox box;
  box.resize(600, 400);
  platform::DrawBoxCanvas canvas(box);
  d.setCanvas(&canvas);
  d.load();
  std::vector<std::int32_t> records;
  for (int r = 1; r <= 200; ++r) records.push_back(r);
  for (auto _ : state) {
    platform::DrawBox::Pass pass(box);
    d.rebuild(records);
  }
}
BENCHMARK(BM_IdDynamicsRebuiltOffscreen)->Unit(benchmark::kMillisecond);

struct NoCard : settings::PageSetHost {};

void BM_PageSetGridsRefilled(benchmark::State& state) {
  auto s = dynamicsBase();
  NoCard host;
  settings::PageSetEditor editor(*s, host);
  for (auto _ : state) {
    editor.load();
    editor.T3_Click(1);
    benchmark::DoNotOptimize(editor.model().grid3.size());
  }
}
BENCHMARK(BM_PageSetGridsRefilled)->Unit(benchmark::kMillisecond);

void BM_PageMovedOverFortyPages(benchmark::State& state) {
  auto s = dynamicsBase();
  NoCard host;
  settings::PageSetEditor editor(*s, host);
  editor.load();
  for (auto _ : state) {
    for (int k = 0; k < 40; ++k) editor.perest_GIX(1, k);
    benchmark::DoNotOptimize(s->base.PageNames(40));
  }
}
BENCHMARK(BM_PageMovedOverFortyPages)->Unit(benchmark::kMillisecond);

}  // namespace
