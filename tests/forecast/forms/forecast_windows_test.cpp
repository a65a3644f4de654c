// The forecasting windows offscreen: the forecast window with its append, selection and
// deletion, the function editor's views and entry, the what-if calculator, the one-factor
// dynamics and the two-factor scan. With VORTELA_SCREENSHOTS naming a folder, each window is
// saved there as a picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <filesystem>

#include "forecast/forecast_store.h"
#include "forecast/forms/FAN_OPT1.h"
#include "forecast/forms/FAN_PROGNOZ.h"
#include "forecast/forms/FAN_UST.h"
#include "forecast/forms/OPT2.h"
#include "forecast/forms/Progn.h"
#include "forecast/function_under_study.h"
#include "model/base.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/input.h"
#include "rfa/fit.h"
#include "rfa/state.h"
#include "rfa/terms.h"
#include "support/base_builder.h"
#include "support/window_test.h"

namespace forecast_windows_test {
namespace {

namespace fs = std::filesystem;
using model::ParamType::Number;
using model::ParamType::Quality;
using namespace forecast::forms;

// Types a text key by key, as the keyboard would.
void typeText(QWidget& w, const QString& text) {
  for (const QChar c : text) testing_support::type(w, c.toUpper().unicode(), QString(c));
}

using testing_support::screenshot;

struct ForecastWindows : testing_support::WindowTest {
  ForecastWindows() {
    testing_support::BaseBuilder()
        .counts(8, 4, 6, 1)
        .reserves(5, 2, 1)
        .param(1, "Рост", Number)
        .param(2, "Вес", Number)
        .param(3, "Пол", Quality)
        .states(3, {"м", "ж"})
        .param(4, "Возраст", Number)
        .numbers(1, {3.1, 4.9, 8.2, 9.9, 16.1, 18.2, 25.8, 27.9})
        .numbers(2, {1, 2, 3, 4, 5, 6, 7, 8})
        .numbers(3, {1, 2, 1, 2, 1, 2, 2, 1})
        .numbers(4, {30, 41, 25, 60, 33, 52, 47, 38})
        .names({"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"})
        .build(session);
    selectEveryRecord();
    session.loadFlags.BaseLoaded = 1;
  }
  // Рост over Вес (degree 2) and Возраст.
  void fit() {
    rfa::AAKK(session, {{"2", "2"}, {"1", "4"}});
    session.rfa.FactorCount = 2;
    session.rfa.CriterionParam = 1;
    session.rfa.CriterionCaption = "Рост";
    ASSERT_EQ(rfa::FitWeightFunction(session).outcome, rfa::FitOutcome::Ok);
  }
  void showRecord(int r) {
    session.work.CurrentRecord = r;
    for (int p = 1; p <= 4; ++p) session.base.DisplayBuffer(p, 0) = session.base.ValueTable(p, r);
  }
};

TEST_F(ForecastWindows, TheForecastWindowAppendsSelectsAndDeletes) {
  fit();
  auto& w = open<FAN_PROGNOZ>(16);
  EXPECT_EQ(w.caption(), "  П Р О Г Н О З");
  EXPECT_TRUE(w.DOP_PROGN().isVisible());
  EXPECT_FALSE(w.K8().isVisible());
  EXPECT_EQ(w.GrPROG().textMatrix(0, 0), "критерий");
  EXPECT_EQ(w.GrPROG().colWidth(3), 0);
  // ДОПИСАТЬ is bold under the pointer, and normal again over its strip.
  testing_support::moveOver(w.DOP_PROGN());
  EXPECT_TRUE(w.DOP_PROGN().font().bold());
  testing_support::moveOver(*w.findChild<QWidget*>(QStringLiteral("PPniz")));
  EXPECT_FALSE(w.DOP_PROGN().font().bold());
  w.DOP_PROGN().click();
  w.DOP_PROGN().click();
  ASSERT_EQ(forecast::ForecastCount(session), 2);
  EXPECT_EQ(w.GrPROG().rows(), 3);
  EXPECT_EQ(w.GrPROG().textMatrix(2, 0), "Рост");
  // The forecasts for the card's record, as the card asks for them.
  showRecord(3);
  CardForecastLink link(session);
  EXPECT_TRUE(link.visible());
  link.FillForecastModelList();
  EXPECT_EQ(w.LID().caption(), "3");
  const auto expected = forecast::ShowForecastModel(session, 1);
  EXPECT_EQ(w.GrPROG().textMatrix(1, 1), expected.forecastText);
  EXPECT_FALSE(w.GrPROG().textMatrix(1, 1).empty());
  screenshot(w, "fan_prognoz");
  // "настройка" shows УДАЛИТЬ and opens the editor.
  w.NasProg_Click();
  EXPECT_TRUE(w.K8().isVisible());
  ASSERT_NE(windows().find(FAN_UST::ClassName), nullptr);
  {
    platform::Silently quiet(w.GrPROG());
    w.GrPROG().setRow(1);
  }
  w.K8().click();
  EXPECT_EQ(forecast::ForecastCount(session), 1);
  EXPECT_EQ(w.GrPROG().rows(), 2);
}

TEST_F(ForecastWindows, TheEditorShowsAFunctionAndTakesKeys) {
  fit();
  forecast::appendFit(session);
  auto& w = open<FAN_UST>(18);
  // At the screen's top left corner (the offscreen screen keeps a frame of two pixels).
  EXPECT_LE(w.Left(), 30);
  EXPECT_LE(w.Top(), 30);
  EXPECT_EQ(w.Width(), 12000);
  EXPECT_EQ(w.FG02().cols(), 7);
  EXPECT_EQ(w.FG02().textMatrix(2, 1), "Вес");
  ASSERT_EQ(w.Variantic().ListCount(), 1);
  screenshot(w, "fan_ust_questionnaire");
  w.Variantic().setListIndex(0);
  w.Variantic_Click();
  EXPECT_EQ(w.FG02().rows(), 4);  // two factors, D = 2
  EXPECT_EQ(w.FG02().cols(), 7);
  EXPECT_EQ(w.FG02().textMatrix(3, 1), "CONST");
  EXPECT_EQ(w.Txt1().text(), "Рост");
  EXPECT_TRUE(forecast::functionUnderStudy(session).stored);
  screenshot(w, "fan_ust_function");
  {
    platform::Silently quiet(w.FG02());
    w.FG02().setRow(1);
    w.FG02().setCol(3);
  }
  w.FG02().setFocus();
  typeText(w.FG02(), "1,25");
  EXPECT_EQ(session.base.ForecastStore(1, 1, 1).asNumber(), 1.25);
  EXPECT_EQ(w.FG02().textMatrix(1, 3), "1,25…");
  testing_support::type(w.FG02(), Qt::Key_Delete);
  EXPECT_TRUE(session.base.ForecastStore(1, 1, 1).isEmpty());
  // The bound boxes take numbers only.
  w.HiGr2().setFocus();
  typeText(w.HiGr2(), "0x5");
  EXPECT_EQ(w.HiGr2().text(), "0,5");
  EXPECT_EQ(session.base.ForecastStore(0, 9, 1).asNumber(), 0.5);
  // A name typed in the editor reaches the forecast window's grid.
  w.Txt1().setFocus();
  w.Txt1().selectAll();
  typeText(w.Txt1(), QString::fromUtf8("Рост2"));
  auto& list = open<FAN_PROGNOZ>(16);
  list.GRIID();
  EXPECT_EQ(list.GrPROG().textMatrix(1, 0), "Рост2");
}

TEST_F(ForecastWindows, TheWhatIfCalculatorComputesTypedValues) {
  fit();
  auto& w = *static_cast<Progn*>(windows().load(Progn::ClassName));
  w.Show();
  QApplication::processEvents();
  EXPECT_EQ(w.List1().count(), 8);
  EXPECT_EQ(w.Panel3D3().caption(), "Рост");
  EXPECT_EQ(w.Grid1().cols(), 11);
  EXPECT_EQ(w.Grid1().textMatrix(0, 3), " ВЕС(F)");
  EXPECT_EQ(w.Grid1().textMatrix(2, 2), " 1 ... 8");
  EXPECT_EQ(w.Grid1().textMatrix(1, 0), "  1. Рост");
  // Columns 1 to 10 centred, headers and values alike: a header stands whole in the middle of
  // its row, its brackets' bottoms too.
  for (int c = 1; c <= 10; ++c) {
    SCOPED_TRACE(c);
    platform::FlexGrid& g = w.Grid1();
    EXPECT_EQ(platform::gridAlignment(g.fixedAlignment(c), g.textMatrix(0, c)), Qt::AlignCenter);
    const QVariant value = g.model()->data(g.model()->index(1, c - 1), Qt::TextAlignmentRole);
    EXPECT_EQ(static_cast<Qt::Alignment>(value.toInt()), Qt::AlignCenter);
  }
  // A record's values, its criterion as the reference.
  w.List1().setListIndex(2);
  w.List1_Click();
  EXPECT_EQ(w.Grid1().textMatrix(2, 1), "3");
  EXPECT_EQ(w.Panel3D4().caption(), forecast::whatIfNumberText(8.2));
  EXPECT_FALSE(w.Panel3D2().caption().empty());
  // Typing in the value column, then Enter.
  {
    platform::Silently quiet(w.Grid1());
    w.Grid1().setRow(2);
    w.Grid1().setCol(1);
  }
  w.Grid1().setFocus();
  testing_support::type(w.Grid1(), Qt::Key_Backspace, "\b");
  testing_support::type(w.Grid1(), Qt::Key_Return, "\r");
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{" Нет полного набора данных "});
  EXPECT_EQ(w.Panel3D2().caption(), "");
  typeText(w.Grid1(), "4");
  testing_support::type(w.Grid1(), Qt::Key_Return, "\r");
  EXPECT_FALSE(w.Panel3D2().caption().empty());
  w.Command1_Click();
  EXPECT_EQ(w.Panel3D5().caption(), "0");
  // The state list of a quality row.
  w.Grid1().setRow(3);
  EXPECT_TRUE(w.List2().isVisible());
  EXPECT_EQ(w.List2().count(), 2);
  screenshot(w, "progn");
}

// F's caption dragged onto the reference: the reference takes F, the change stays as it was;
// anything else dropped there is refused.
TEST_F(ForecastWindows, FDroppedOnTheReferenceFixesItAndKeepsTheChange) {
  fit();
  auto& w = *static_cast<Progn*>(windows().load(Progn::ClassName));
  w.Show();
  QApplication::processEvents();
  w.List1().setListIndex(2);
  w.List1_Click();
  w.Command1_Click();
  ASSERT_EQ(w.Panel3D4().caption(), w.Panel3D2().caption());
  // Another value of Вес gives another F; the change follows it.
  {
    platform::Silently quiet(w.Grid1());
    w.Grid1().setRow(2);
    w.Grid1().setCol(1);
  }
  typeText(w.Grid1(), "7");
  // Letters of the Russian layout type nothing into a number.
  testing_support::typeOnX11(w.Grid1(), QStringLiteral("Вес ЁЖЭ"));
  EXPECT_EQ(w.Grid1().textMatrix(2, 1), "37");
  testing_support::type(w.Grid1(), Qt::Key_Return, "\r");
  const std::string f = w.Panel3D2().caption();
  const std::string change = w.Panel3D5().caption();
  ASSERT_NE(f, w.Panel3D4().caption());
  ASSERT_NE(change, "0");

  const auto drop = [&](const char* format) {
    QMimeData data;
    data.setData(QString::fromLatin1(format), QByteArray::fromStdString(f));
    const QPoint at = w.Panel3D4().rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w.Panel3D4(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w.Panel3D4(), &dropped);
    return dropped.isAccepted();
  };
  const std::string reference = w.Panel3D4().caption();
  EXPECT_FALSE(drop("text/plain"));
  EXPECT_EQ(w.Panel3D4().caption(), reference);
  EXPECT_TRUE(drop(Progn::DragFormat));
  EXPECT_EQ(w.Panel3D4().caption(), f);
  EXPECT_EQ(w.Panel3D5().caption(), change);
  EXPECT_EQ(w.Panel3D2().caption(), f);
}

TEST_F(ForecastWindows, TheDynamicsDrawTheChosenFactor) {
  fit();
  auto& w = open<FAN_OPT1>(15);
  ASSERT_EQ(w.List1().ListCount(), 2);
  EXPECT_EQ(w.List1().List(0), " Вес ");
  w.List1().setListIndex(0);
  w.List1_Click();
  EXPECT_EQ(w.Lab9().caption(), "Динамика параметра   <  Вес  >  по критерию   < Рост >");
  EXPECT_EQ(w.Grid1().textMatrix(0, 1), " Вес ");
  EXPECT_EQ(w.Grid1().textMatrix(1, 0), "1");
  EXPECT_EQ(w.Grid1().textMatrix(11, 0), "8");
  EXPECT_EQ(w.label("Panel3D3").caption(), " 1");
  EXPECT_EQ(w.label("Panel3D4").caption(), " 8");
  w.Kom1_Click();
  const std::string copied = QApplication::clipboard()->text().toStdString();
  EXPECT_NE(copied.find(" Вес "), std::string::npos);
  EXPECT_NE(copied.find("\t"), std::string::npos);
  session.windowOptions.ShowMeanErrorM = 1;
  w.Hide();
  w.Show();
  QApplication::processEvents();
  EXPECT_EQ(w.Lade().caption(), "Ф:   " + session.rfa.labels.Label5);
  screenshot(w, "fan_opt1");
  w.Unload();
  EXPECT_TRUE(fs::exists(model::formSettingsPath(session, "FAN_OPT1")));
}

// Factors of one stem stay apart: the list is as wide as their names, the chart beside it.
TEST_F(ForecastWindows, TheDynamicsListShowsTheFactorsNamesWhole) {
  fit();
  session.base.ParamNames(2) = model::Cell::text("Параметр 5 (исходный)");
  session.base.ParamNames(4) = model::Cell::text("Параметр 8 (исходный)");
  auto& w = open<FAN_OPT1>(15);
  w.Hide();
  w.Show();
  QApplication::processEvents();
  ASSERT_EQ(w.List1().ListCount(), 2);
  const QFontMetrics m(w.List1().font());
  for (int i = 0; i < 2; ++i)
    EXPECT_LE(m.horizontalAdvance(QString::fromStdString(w.List1().List(i))), w.List1().viewport()->width()) << i;
  const QWidget& chart = *w.findChild<QWidget*>(QString::fromUtf8("Рicx"));
  EXPECT_GT(chart.x(), w.List1().geometry().right());
  EXPECT_LE(chart.geometry().right(), w.width());
}

// The controls the user never sees are there, hidden, with their captions: the drawing writes
// Fmax and Fmin into theirs, the chart's "F" takes the adequacy caption, and with "изменение"
// checked the table holds f − Fmin.
TEST_F(ForecastWindows, TheDynamicsKeepTheirHiddenControls) {
  fit();
  session.rfa.labels.Label5 = "F/Fкр = 1.2 / 3";
  auto& w = open<FAN_OPT1>(15);
  EXPECT_EQ(w.label("MFF").caption(), "F/Fкр = 1.2 / 3");
  EXPECT_EQ(w.label("Метка1").caption(), "ФОРМА - OPTIM1");
  EXPECT_EQ(w.label("Panel3D6").caption(), "Метка1");
  EXPECT_EQ(w.SSCheck1().text().toStdString(), "изменение");
  EXPECT_FALSE(w.SSCheck1().isChecked());
  EXPECT_EQ(w.ComAll().text().toStdString(), "+ н/д");
  for (QWidget* c : std::initializer_list<QWidget*>{&w.label("MFF"), &w.label("Метка1"), &w.label("Panel3D6"),
                                                    &w.SSCheck1(), &w.ComAll(), &w.Panel3D5()})
    EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
  w.List1().setListIndex(0);
  w.List1_Click();
  EXPECT_FALSE(w.Panel3D5().text().empty());
  EXPECT_NE(w.label("Panel3D6").caption(), "Метка1");
  std::vector<std::string> plain;
  for (int r = 1; r <= 11; ++r) plain.push_back(w.Grid1().textMatrix(r, 1));
  w.SSCheck1().setChecked(true);
  w.List1_Click();
  // The straight line's smallest value lies at one end of the range: there f − Fmin is 0.
  const std::string first = w.Grid1().textMatrix(1, 1), last = w.Grid1().textMatrix(11, 1);
  EXPECT_TRUE(first == "0" || last == "0") << first << " " << last;
  EXPECT_NE(first, plain.front());
}

TEST_F(ForecastWindows, TheScanRunsWhenTheSecondListIsReleased) {
  auto& empty = open<OPT2>(41);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"не расчитана весовая функция"});
  empty.Unload();
  fit();
  auto& w = open<OPT2>(41);
  ASSERT_EQ(w.Combo1().ListCount(), 2);
  EXPECT_EQ(w.label("L1").caption(), " Вес");
  w.Combo2().setListIndex(1);
  testing_support::click(*w.Combo2().viewport(), w.Combo2().visualItemRect(w.Combo2().item(1)).center());
  EXPECT_EQ(w.label("L2").caption(), " Возраст");
  EXPECT_FALSE(w.label("MM1").caption().empty());
  screenshot(w, "opt2");
  const int before = session.baseSettings.ChartColourShift;
  w.Form_DblClick();
  EXPECT_NE(session.baseSettings.ChartColourShift, before);
  w.Form_DblClick();
  EXPECT_EQ(session.baseSettings.ChartColourShift, before == 9 ? 9 : 0);
}

}  // namespace
}  // namespace forecast_windows_test
