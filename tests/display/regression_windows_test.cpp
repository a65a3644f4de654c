// The regression windows on a real X display with a window manager: F dragged onto the
// reference of the what-if calculator with the real pointer, and the fit chart maximised by
// the window manager. With VORTELA_SCREENSHOTS naming a folder, the screen is saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "display_fixture.h"
#include "regression_fit.h"
#include "forecast/forms/Progn.h"
#include "model/base.h"
#include "platform/flex_grid.h"
#include "platform/input.h"
#include "platform/qt_dialogs.h"
#include "platform/units.h"
#include "rfa/forms/FAN.h"
#include "rfa_views/forms/GST_GRAF.h"
#include "services/stat_state.h"
#include "stats/stat_tables.h"
#include "support/base_builder.h"

namespace {

using model::ParamType::Number;

using display_test::waitFor;

void shotOfScreen(const std::string& name) {
  display_test::runPendingEvents();
  if (const char* folder = std::getenv("VORTELA_SCREENSHOTS"))
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// xdotool drives the X server's own pointer, as the user's mouse does.
void pointer(const QStringList& steps) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), steps);
  ASSERT_TRUE(xdotool.waitForStarted(display_test::kHangLimit));
  ASSERT_TRUE(waitFor([&] { return xdotool.state() == QProcess::NotRunning; }));
  ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
  display_test::runPendingEvents();
}

QStringList at(QPoint p) { return {QString::number(p.x()), QString::number(p.y())}; }

struct RegressionOnDisplay : display_test::ProgramOnDisplay {
  // The program over a base built here: a criterion over two factors, every record selected.
  void start() {
    endProgram();
    program =
        std::make_unique<model::Session>(model::Paths(root), programDialogs, [] { return display_test::kDisplayNow; });
    shell::registerWindows(windows());
    model::Session& s = session();
    s.formats.decimalSeparator = ',';
    stats::BuildStatisticalTables(s.statTables);
    testing_support::BaseBuilder()
        .counts(8, 3, 2, 1)
        .reserves(5, 2, 1)
        .param(1, "Рост", Number)
        .param(2, "Вес", Number)
        .param(3, "Возраст", Number)
        .numbers(1, {3.1, 4.9, 8.2, 9.9, 16.1, 18.2, 25.8, 27.9})
        .numbers(2, {1, 2, 3, 4, 5, 6, 7, 8})
        .numbers(3, {30, 41, 25, 60, 33, 52, 47, 38})
        .names({"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"})
        .build(s);
    s.base.SelectionList(0) = 8;
    for (int r = 1; r <= 8; ++r) s.base.SelectionList(r) = r;
    s.loadFlags.BaseLoaded = 1;
  }
  // The analysis window with Рост over Вес and Возраст, calculated.
  rfa::forms::FAN& fitted() {
    EXPECT_TRUE(platform::ShowFormByCode(session(), 11));
    auto& w = *static_cast<rfa::forms::FAN*>(windows().find(rfa::forms::FAN::ClassName));
    settle(w);
    display_test::fitFirstCriterionOverParametersTwoAndThree(w);
    return w;
  }
};

// Messages in Qt's own message box.
struct RealMessages : testing_support::RecordingDialogs {
  platform::QtDialogs qt;
  model::Answer message(const std::string& text, model::Buttons buttons, const std::string& title,
                        model::Icon icon) override {
    RecordingDialogs::message(text, buttons, title, icon);
    return qt.message(text, buttons, title, icon);
  }
};

struct RegressionMessages : RegressionOnDisplay {
  RealMessages realMessages;
  void SetUp() override {
    programDialogs = &realMessages;
    RegressionOnDisplay::SetUp();
  }
};

// COPY before the function is fitted: the message box says there is no function, its OK
// closes it, and no calculator opens.
TEST_F(RegressionMessages, CopyBeforeTheFitSaysThereIsNoFunction) {
  start();
  ASSERT_TRUE(platform::ShowFormByCode(session(), 11));
  auto& fan = *static_cast<rfa::forms::FAN*>(windows().find(rfa::forms::FAN::ClassName));
  settle(fan);
  fan.FlexKrit2().setListIndex(0);
  {
    platform::Silently quiet(fan.FGr1Grid());
    fan.FGr1Grid().setRow(2);
  }
  fan.FGr1_Click();
  std::string shown;
  std::function<void()> answer = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
      QTimer::singleShot(50, answer);
      return;
    }
    shown = box->text().toStdString();
    QAbstractButton* ok = box->buttons().empty() ? nullptr : box->buttons().front();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("ОК"));
    testing_support::click(*ok, ok->rect().center());
  };
  QTimer::singleShot(50, answer);
  fan.button("ComCOPY").click();
  EXPECT_EQ(shown, "НЕТ или НЕ ЗАДАНА ФУНКЦИЯ ПРОГНОЗА");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(windows().find(forecast::forms::Progn::ClassName), nullptr);
}

TEST_F(RegressionOnDisplay, FDraggedOntoTheReferenceFixesIt) {
  start();
  rfa::forms::FAN& fan = fitted();
  fan.button("ComCOPY").click();
  auto* calculator = static_cast<forecast::forms::Progn*>(windows().find(forecast::forms::Progn::ClassName));
  ASSERT_NE(calculator, nullptr);
  settle(*calculator);
  calculator->activateWindow();
  calculator->raise();
  ASSERT_TRUE(waitFor([&] { return calculator->isActiveWindow(); }));
  // A record's values, F fixed as the reference, then another value of Вес gives another F.
  calculator->List1().setListIndex(2);
  calculator->List1_Click();
  calculator->Command1_Click();
  platform::FlexGrid& grid = calculator->Grid1();
  {
    platform::Silently quiet(grid);
    grid.setRow(2);
    grid.setCol(1);
  }
  testing_support::type(grid, Qt::Key_7, QStringLiteral("7"));
  testing_support::type(grid, Qt::Key_Return, QStringLiteral("\r"));
  const std::string f = calculator->Panel3D2().caption();
  const std::string change = calculator->Panel3D5().caption();
  ASSERT_NE(calculator->Panel3D4().caption(), f);

  const QPoint from = calculator->Panel3D2().mapToGlobal(calculator->Panel3D2().rect().center());
  const QPoint to = calculator->Panel3D4().mapToGlobal(calculator->Panel3D4().rect().center());
  // The drag runs its own loop inside the press; the pointer goes on from outside.
  QProcess drag;
  drag.start(QStringLiteral("xdotool"), QStringList{"mousemove"} + at(from) +
                                            QStringList{"sleep", "0.3", "mousedown", "1", "sleep", "0.3", "mousemove"} +
                                            at(from + QPoint(20, 0)) + QStringList{"sleep", "0.2", "mousemove"} +
                                            at(to) + QStringList{"sleep", "0.3", "mouseup", "1"});
  ASSERT_TRUE(drag.waitForStarted(display_test::kHangLimit));
  EXPECT_TRUE(waitFor([&] { return calculator->Panel3D4().caption() == f; }));
  ASSERT_TRUE(waitFor([&] { return drag.state() == QProcess::NotRunning; })) << "the drag did not end";
  display_test::runPendingEvents();
  shotOfScreen("progn_dropped");
  EXPECT_EQ(calculator->Panel3D4().caption(), f);
  EXPECT_EQ(calculator->Panel3D5().caption(), change);
}

// The window manager maximises the chart: the chart keeps the size it had, whichever of the
// new size and the new state the window hears of first.
TEST_F(RegressionOnDisplay, TheFitChartMaximisedByTheWindowManagerKeepsItsLayout) {
  start();
  session().windowOptions.FitTableOn = 1;
  rfa::forms::FAN& fan = fitted();
  fan.GRR_Click();
  auto* chart = static_cast<rfa_views::forms::GST_GRAF*>(windows().find(rfa_views::forms::GST_GRAF::ClassName));
  ASSERT_NE(chart, nullptr);
  settle(*chart);
  chart->setWidth(12000);
  chart->setHeight(8000);
  ASSERT_TRUE(waitFor([&] { return std::abs(chart->Picx().height() * 15 - (chart->height() * 15 - 2035)) <= 30; }));
  settle(*chart);
  const QRect picture = chart->Picx().geometry();
  const QRect table = chart->PicLev().geometry();
  // A double click on the title bar, as the user maximises a window.
  const QRect frame = chart->frameGeometry();
  const QPoint title(frame.center().x(), frame.top() + (chart->geometry().top() - frame.top()) / 2);
  pointer(QStringList{"mousemove"} + at(title) + QStringList{"click", "--repeat", "2", "--delay", "120", "1"});
  ASSERT_TRUE(waitFor([&] { return chart->isMaximized() && chart->width() > 12000 / 15 + 100; }));
  settle(*chart);
  shotOfScreen("GST_GRAF_maximised_by_the_window_manager");
  EXPECT_EQ(chart->Picx().geometry(), picture);
  EXPECT_EQ(chart->PicLev().geometry(), table);
}

}  // namespace

namespace {

// Maximised by the window manager, the analysis window is laid out over the whole screen: the
// sheet up to the lists, the commands along the bottom, all on the screen.
TEST_F(RegressionOnDisplay, TheAnalysisWindowMaximisedFillsTheScreen) {
  start();
  rfa::forms::FAN& fan = fitted();
  const QRect frame = fan.frameGeometry();
  const QPoint title(frame.center().x(), frame.top() + (fan.geometry().top() - frame.top()) / 2);
  if (!fan.isMaximized())
    pointer(QStringList{"mousemove"} + at(title) + QStringList{"click", "--repeat", "2", "--delay", "120", "1"});
  ASSERT_TRUE(waitFor([&] { return fan.isMaximized(); }));
  settle(fan);
  shotOfScreen("FAN_maximised");
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const int W = fan.Width();
  EXPECT_NEAR(platform::twipsLeft(fan.label("MKrit")), W - 9000, 15);
  EXPECT_NEAR(platform::twipsWidth(fan.Pic()), W - 10000, 15);
  for (QWidget* c :
       std::initializer_list<QWidget*>{&fan.button("Command3D1"), &fan.button("OPP3"), &fan.button("CClear")}) {
    const QRect on = QRect(c->mapToGlobal(QPoint(0, 0)), c->size());
    EXPECT_TRUE(screen.contains(on)) << c->objectName().toStdString();
  }
}

}  // namespace
