// The result views of a fit of 100,000 experiments: the fit chart of a two-state criterion
// (order, table refresh, drawing and bounds) by record and by date onto a recording canvas
// and onto a picture box of 1200 x 800 pixels, redrawn after the window's first drawing, the
// table refresh and the order alone (the chart less the refresh is its order and drawing),
// the leave-one-out chart's first drawing and its redraws (each redraw of the two charts
// under 0.5 s), the two charts' windows shown and redrawn with their tables, the forecast
// write, the data sample of the whole stress selection with 10 factors, and the regression
// window's calculation and leave-one-out over the stress base.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "model/base.h"
#include "model/session.h"
#include "platform/draw_box.h"
#include "platform/draw_box_canvas.h"
#include "platform/form.h"
#include "platform/units.h"
#include "rfa/fit_view_state.h"
#include "rfa/forms/FAN.h"
#include "rfa/state.h"
#include "rfa_views/fit_chart.h"
#include "rfa_views/fit_tables.h"
#include "rfa_views/forecast_write.h"
#include "rfa_views/forms/GST_GRAF.h"
#include "rfa_views/forms/GST_minus1.h"
#include "rfa_views/loo_chart.h"
#include "services/recording_canvas.h"
#include "shell/forms/window_catalogue.h"
#include "stats/number_forms.h"
#include "stress_base.h"
#include "support/base_builder.h"

namespace {

constexpr int kExperiments = 100000;

// A two-state criterion (1), a date (2), the fit's state as the analysis leaves it, and its
// table with leave-one-out columns.
model::Session& fitSession() {
  static std::unique_ptr<model::Session> s = [] {
    auto session = std::make_unique<model::Session>(model::Paths("/nonexistent"));
    session->formats.decimalSeparator = ',';
    testing_support::BaseBuilder().counts(kExperiments, 4, 4, 1).reserves(2, 4, 1).allocate(session->base);
    model::Base& b = session->base;
    b.ParamTypes(1) = model::ParamType::Quality;
    b.ParamNames(1) = model::Cell::text("Исход");
    b.StateNames(1, 1) = model::Cell::text("жив");
    b.StateNames(1, 2) = model::Cell::text("умер");
    b.StateCounts(1) = 2;
    b.ParamTypes(2) = model::ParamType::Date;
    b.ParamNames(2) = model::Cell::text("Дата");
    rfa::RfaState& st = session->rfa;
    st.CriterionParam = 1;
    st.FitComplete = true;
    st.QualityCriterionFlag = 1;
    st.ResultTableState = 3;
    st.RfaPalette = {7, 0, 2, 4, 0, 0};
    st.ExperimentCount = kExperiments;
    b.ExperimentList.redim(kExperiments);
    b.ExperimentList(0) = kExperiments;
    model::TextGrid& t = session->fitViews.Grid2;
    t.resize(kExperiments + 1, 8);
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int r = 1; r <= kExperiments; ++r) {
      const double score = 1 + static_cast<double>(r) / kExperiments;
      const double state = (next() % 1000) < 1000.0 * (score - 1) ? 2 : 1;
      b.ValueTable(1, r) = model::Cell::number(state);
      b.ValueTable(2, r) = model::Cell::number(44000 + next() % 2000);
      b.CalculatedValues(r) = score;
      b.ExperimentList(r) = r;
      b.LeaveOneOutByRecord(r) = model::Cell::number(score - 1 + 0.001);
      st.CollectionOrder.push_back(r);
      st.CriterionVector.push_back(state);
      t(r, 0) = std::to_string(r);
      t(r, 1) = std::to_string(r);
      t(r, 3) = stats::displayText(state - 1, ',');
      t(r, 4) = stats::displayText(score - 1, ',');
      t(r, 6) = stats::displayText(score - 1 + 0.001, ',');
      t(r, 7) = "0,001";
    }
    return session;
  }();
  return *s;
}

void BM_FitChartOntoRecording(benchmark::State& state) {
  model::Session& s = fitSession();
  s.windowOptions.FitDateParam = 2;
  s.windowOptions.FitByDateOn = static_cast<std::int16_t>(state.range(0));
  for (auto _ : state) {
    services::RecordingCanvas canvas(18000, 12000);
    benchmark::DoNotOptimize(rfa_views::DrawFitChart(s, canvas));
  }
}
BENCHMARK(BM_FitChartOntoRecording)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FitTableRefresh(benchmark::State& state) {
  model::Session& s = fitSession();
  s.windowOptions.FitDateParam = 2;
  const auto order = rfa_views::OrderFitExperiments(s, state.range(0) == 1);
  for (auto _ : state) rfa_views::RefreshFitTable(s, order);
}
BENCHMARK(BM_FitTableRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FitOrder(benchmark::State& state) {
  model::Session& s = fitSession();
  s.windowOptions.FitDateParam = 2;
  for (auto _ : state) benchmark::DoNotOptimize(rfa_views::OrderFitExperiments(s, state.range(0) == 1));
}
BENCHMARK(BM_FitOrder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FitChartOntoPictureBox(benchmark::State& state) {
  model::Session& s = fitSession();
  s.windowOptions.FitDateParam = 2;
  s.windowOptions.FitByDateOn = static_cast<std::int16_t>(state.range(0));
  platform::DrawBox box;
  box.resize(1200, 800);
  platform::DrawBoxCanvas canvas(box);
  // The window's first drawing, as it opens; then its redraws.
  {
    platform::DrawBox::Pass pass(box);
    rfa_views::DrawFitChart(s, canvas);
  }
  for (auto _ : state) {
    platform::DrawBox::Pass pass(box);
    benchmark::DoNotOptimize(rfa_views::DrawFitChart(s, canvas));
  }
}
BENCHMARK(BM_FitChartOntoPictureBox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A redraw of the leave-one-out window's chart (1), and its first drawing onto a new picture
// box as the window opens (0).
void BM_LooChartOntoPictureBox(benchmark::State& state) {
  model::Session& s = fitSession();
  model::TextGrid table = s.fitViews.Grid2;
  const bool redraw = state.range(0) == 1;
  auto box = std::make_unique<platform::DrawBox>();
  box->resize(1200, 800);
  auto canvas = std::make_unique<platform::DrawBoxCanvas>(*box);
  if (redraw) {
    platform::DrawBox::Pass pass(*box);
    rfa_views::DrawLooChart(s, table, *canvas);
  }
  for (auto _ : state) {
    if (!redraw) {
      state.PauseTiming();
      canvas.reset();
      box = std::make_unique<platform::DrawBox>();
      box->resize(1200, 800);
      canvas = std::make_unique<platform::DrawBoxCanvas>(*box);
      state.ResumeTiming();
    }
    platform::DrawBox::Pass pass(*box);
    benchmark::DoNotOptimize(rfa_views::DrawLooChart(s, table, *canvas));
  }
}
BENCHMARK(BM_LooChartOntoPictureBox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The windows as the analysis opens them with its table: the leave-one-out window shown
// (its table filled, its chart drawn as it is sized and activated) and redrawn by its
// "Обновить"; the fit chart's window redrawn (the chart and its table anew).
platform::WindowRegistry& fitWindows(model::Session& s) {
  platform::WindowRegistry& windows = platform::windowsOf(s);
  if (!windows.isRegistered(rfa_views::forms::GST_minus1::ClassName)) shell::registerWindows(windows);
  return windows;
}

rfa_views::forms::GST_minus1& shownLooWindow(model::Session& s, const model::TextGrid& table) {
  platform::WindowRegistry& windows = fitWindows(s);
  auto* w = static_cast<rfa_views::forms::GST_minus1*>(windows.load(rfa_views::forms::GST_minus1::ClassName));
  w->receiveExperimentTable(table);
  platform::ShowFormByCode(s, 12);
  QApplication::processEvents();
  return *w;
}

void closeWindows(model::Session& s) {
  platform::windowsOf(s).unloadAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_LooWindowShown(benchmark::State& state) {
  model::Session& s = fitSession();
  const model::TextGrid table = s.fitViews.Grid2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&shownLooWindow(s, table));
    state.PauseTiming();
    closeWindows(s);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LooWindowShown)->Unit(benchmark::kMillisecond);

void BM_LooWindowRedraw(benchmark::State& state) {
  model::Session& s = fitSession();
  rfa_views::forms::GST_minus1& w = shownLooWindow(s, s.fitViews.Grid2);
  for (auto _ : state) {
    w.GST_GR7_Click();
    QApplication::processEvents();
  }
  closeWindows(s);
}
BENCHMARK(BM_LooWindowRedraw)->Unit(benchmark::kMillisecond);

void BM_FitWindowRedraw(benchmark::State& state) {
  model::Session& s = fitSession();
  s.windowOptions.FitDateParam = 2;
  s.windowOptions.FitByDateOn = static_cast<std::int16_t>(state.range(0));
  platform::WindowRegistry& windows = fitWindows(s);
  auto* w = static_cast<rfa_views::forms::GST_GRAF*>(windows.load(rfa_views::forms::GST_GRAF::ClassName));
  platform::ShowFormByCode(s, 28);
  QApplication::processEvents();
  for (auto _ : state) {
    w->GST_GR_Click();
    QApplication::processEvents();
  }
  closeWindows(s);
}
BENCHMARK(BM_FitWindowRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The regression window over the stress base, as a researcher sets it up: a number criterion
// and 10 number factors at degree 1 over its 100,000 records, every record selected (the
// experiments are those holding all eleven values). Its РАСЧЕТ to the result sheet painted,
// and its "(-1)" to the leave-one-out chart's window shown; the numpy peers are bench/peers.py
// lstsq.
constexpr int kStressCriterion = 8;
constexpr int kStressFactors[] = {12, 15, 19, 22, 26, 29, 33, 36, 40, 43};

rfa::forms::FAN& stressRegressionWindow() {
  model::Session& s = stress::stressSession();
  s.loadFlags.BaseLoaded = 1;
  model::Base& b = s.base;
  b.SelectionList(0) = b.RecordCount;
  for (int r = 1; r <= b.RecordCount; ++r) b.SelectionList(r) = r;
  platform::WindowRegistry& windows = fitWindows(s);
  if (auto* open = dynamic_cast<rfa::forms::FAN*>(windows.find(rfa::forms::FAN::ClassName))) return *open;
  auto* w = static_cast<rfa::forms::FAN*>(windows.load(rfa::forms::FAN::ClassName));
  platform::ShowFormByCode(s, 11);
  QApplication::processEvents();
  w->FlexKrit2().setListIndex(kStressCriterion - 1);
  for (const int p : kStressFactors) {
    if (!w->FGr1Grid().textMatrix(p, 2).empty()) continue;  // kept from the window's last opening
    {
      platform::Silently quiet(w->FGr1Grid());
      w->FGr1Grid().setRow(p);
    }
    w->FGr1_Click();
  }
  return *w;
}

void BM_RegressionCalculation(benchmark::State& state) {
  rfa::forms::FAN& w = stressRegressionWindow();
  for (auto _ : state) {
    w.Command3D1_Click();
    w.repaint();
    QApplication::processEvents();
  }
  model::Session& s = stress::stressSession();
  state.counters["experiments"] = s.rfa.ExperimentCount;
  state.counters["beta0"] = s.base.CoefficientTable(0, 1);
  // A digest of the selection's counts the calculation runs: equal before and after a change
  // to how they are counted.
  double counts = 0;
  for (int p = 1; p <= s.base.ParamCount; ++p)
    for (int k = 0; k <= s.base.SelectionCounts.upper1(); ++k)
      counts += s.base.SelectionCounts(k, p).asNumber() * (p * 31 + k);
  state.counters["counts"] = counts;
  if (s.rfa.Outcome != rfa::FitOutcome::Ok || s.rfa.FactorCount != 10) state.SkipWithError("no fit of 10 factors");
  closeWindows(s);
}
BENCHMARK(BM_RegressionCalculation)->Unit(benchmark::kMillisecond);

void BM_RegressionLeaveOneOut(benchmark::State& state) {
  rfa::forms::FAN& w = stressRegressionWindow();
  model::Session& s = stress::stressSession();
  w.Command3D1_Click();
  QApplication::processEvents();
  for (auto _ : state) {
    w.GRAF3_Click();
    QApplication::processEvents();
  }
  state.counters["experiments"] = s.rfa.ExperimentCount;
  state.counters["record1"] = s.base.LeaveOneOutByExperiment(1).asNumber();
  if (s.rfa.FactorCount != 10) state.SkipWithError("no fit of 10 factors");
  closeWindows(s);
}
BENCHMARK(BM_RegressionLeaveOneOut)->Unit(benchmark::kMillisecond);

void BM_ForecastWrite(benchmark::State& state) {
  model::Session& s = fitSession();
  for (auto _ : state) {
    s.base.ParamCount = 3;
    benchmark::DoNotOptimize(rfa_views::WriteForecastParameter(s));
  }
  s.base.ParamCount = 2;
}
BENCHMARK(BM_ForecastWrite)->Unit(benchmark::kMillisecond);

void BM_DataSample(benchmark::State& state) {
  model::Session& s = stress::stressSession();
  model::Base& b = s.base;
  // The criterion and 10 factors among the stress base's first parameters.
  s.rfa.CriterionParam = 1;
  s.rfa.FactorCount = 10;
  b.TermTable.redim(std::max<int>(b.ParamCapacity, 10), 2);
  for (int g = 1; g <= 10; ++g) b.TermTable(g, 2) = static_cast<std::int16_t>(g + 1);
  b.SelectionList(0) = b.RecordCount;
  for (int r = 1; r <= b.RecordCount; ++r) b.SelectionList(r) = r;
  for (auto _ : state) benchmark::DoNotOptimize(rfa_views::BuildDataSample(s));
}
BENCHMARK(BM_DataSample)->Unit(benchmark::kMillisecond);

}  // namespace
