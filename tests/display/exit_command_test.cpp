// Файл → Exit ends the program as closing its main window does: a forecast function kept for
// the next full save is offered, and SAVE writes it into the base, where the next start finds it.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "display_fixture.h"
#include "forecast/forecast_store.h"
#include "model/base.h"
#include "platform/input.h"
#include "rfa/state.h"
#include "settings/forms/TEXsave.h"
#include "shell/forms/A_KVERON.h"

namespace {

struct ExitCommand : display_test::ProgramOnDisplay {};

// A fit of parameter 3 on parameter 1 as the regression window leaves it complete, kept as
// "ДОПИСАТЬ" keeps it.
void keepAFunction(model::Session& s) {
  model::Base& b = s.base;
  rfa::RfaState& fit = s.rfa;
  fit.CriterionParam = 3;
  fit.FactorCount = 1;
  fit.Outcome = rfa::FitOutcome::Ok;
  fit.FitComplete = true;
  b.ParamNames(1) = model::Cell::text("Вес");
  b.ParamNames(3) = model::Cell::text("Давление");
  b.CoefficientTable.redim(b.ParamCapacity, 1);
  b.CoefficientTable(0, 1) = 2.5;
  b.CoefficientTable(1, 0) = 1;
  b.CoefficientTable(1, 1) = 0.75;
  ASSERT_EQ(forecast::appendFit(s), 1);
}

TEST_F(ExitCommand, ExitOffersTheKeptFunctionAndSaveWritesItForTheNextStart) {
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  keepAFunction(session());
  ASSERT_FALSE(HasFatalFailure());
  auto* main = static_cast<shell::A_KVERON*>(mainWindow());
  ASSERT_NE(main, nullptr);

  // The save-changes window comes up modal while Exit runs: its SAVE is clicked there.
  bool offered = false;
  QTimer answer;
  answer.setInterval(50);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* save = static_cast<settings::TEXsave*>(windows().find(settings::TEXsave::ClassName));
    if (save == nullptr || !save->isVisible()) return;
    answer.stop();
    offered = true;
    testing_support::click(save->SOXP(0), save->SOXP(0).rect().center());
  });
  answer.start();

  platform::MenuItem* file = main->menuItem("mnuDatabase");
  platform::MenuItem* exit = main->menuItem("mnuDBExit");
  ASSERT_TRUE(file && exit);
  QMenuBar& bar = main->menuBar();
  testing_support::click(bar, bar.actionGeometry(file->action()).center());
  QMenu* menu = file->menu();
  ASSERT_TRUE(display_test::waitFor([&] { return menu->isVisible(); }));
  testing_support::click(*menu, menu->actionGeometry(exit->action()).center());
  ASSERT_TRUE(display_test::waitFor([&] { return session().quitRequested(); }));
  answer.stop();
  EXPECT_TRUE(offered) << "Exit ended without offering the kept function";

  // The next start reads the function from the base file.
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(forecast::ForecastCount(session()), 1);
  EXPECT_EQ(forecast::functionName(session(), 1), "Давление");
}

}  // namespace
