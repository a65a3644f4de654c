// The forecast window beside the card: the card's check box docks it at the card's right edge
// and fills the forecasts for the record shown, a move to another record fills them again, a
// click lays the card page out on the function's factors, and closing the window clears the
// box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <cstdlib>

#include "card/card_fixture.h"
#include "card/forms/A_A.h"
#include "card/forms/CardMenuBar.h"
#include "forecast/forecast_store.h"
#include "forecast/forms/FAN_PROGNOZ.h"
#include "platform/input.h"
#include "shell/forms/window_catalogue.h"

namespace forecast_card_test {
namespace {

using namespace card_test;

struct ForecastBesideTheCard : CardBaseTest {
  void SetUp() override {
    CardBaseTest::SetUp();
    // One stored function: 0.5 + 0.1 × Вес, a number criterion named after Вес.
    writeBase([](model::Session& s) {
      model::Base& b = s.base;
      b.ForecastRows = 10;
      b.ForecastStore.redim(b.ParamCapacity, 10, 1);
      auto& st = b.ForecastStore;
      st(0, 0, 1) = model::Cell::number(1);
      st(0, 1, 1) = model::Cell::number(0.5);
      st(0, 2, 1) = model::Cell::number(P::Weight);
      st(0, 3, 1) = model::Cell::text("Вес прогноз");
      st(0, 4, 1) = model::Cell::number(1);
      st(0, 8, 1) = model::Cell::number(0);
      st(1, 0, 1) = model::Cell::number(P::Weight);
      st(1, 1, 1) = model::Cell::number(0.1);
      st(1, 2, 1) = model::Cell::text("Вес");
      s.header.ForecastCount = model::Cell::number(1);
    });
    ws = workstation();
    shell::registerWindows(platform::windowsOf(ws->s()));
  }
  void TearDown() override { platform::windowsOf(ws->s()).unloadAll(); }
  card::A_A& show() {
    auto* a = static_cast<card::A_A*>(platform::windowsOf(ws->s()).load(card::A_A::ClassName));
    a->Show();
    QApplication::processEvents();
    return *a;
  }
  forecast::forms::FAN_PROGNOZ* forecastWindow() {
    return static_cast<forecast::forms::FAN_PROGNOZ*>(
        platform::windowsOf(ws->s()).find(forecast::forms::FAN_PROGNOZ::ClassName));
  }
  std::unique_ptr<Workstation> ws;
};

TEST_F(ForecastBesideTheCard, TheBoxDocksTheWindowAndTheRecordMovesRefillIt) {
  card::A_A& a = show();
  ASSERT_EQ(forecast::ForecastCount(ws->s()), 1);
  platform::CheckBox& box = a.menuBar().Progn();
  ASSERT_TRUE(box.isVisible());
  testing_support::click(box, {5, 5});
  QApplication::processEvents();
  forecast::forms::FAN_PROGNOZ* w = forecastWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Left(), a.Left() + a.Width());
  EXPECT_EQ(w->Top(), a.Top());
  const int record = ws->s().work.CurrentRecord;
  EXPECT_EQ(w->LID().caption(), std::to_string(record));
  EXPECT_EQ(w->GrPROG().textMatrix(1, 0), "Вес прогноз");
  EXPECT_EQ(w->GrPROG().textMatrix(1, 1), forecast::ShowForecastModel(ws->s(), 1).forecastText);
  EXPECT_FALSE(w->GrPROG().textMatrix(1, 1).empty());
  EXPECT_NE(w->GrPROG().textMatrix(1, 1), "н/д");

  a.SCRolli1(record - 1);
  QApplication::processEvents();
  EXPECT_EQ(w->LID().caption(), std::to_string(ws->s().work.CurrentRecord));

  // A click lays the card page out on the function's factors: ID, name and Вес.
  {
    platform::Silently quiet(w->GrPROG());
    w->GrPROG().setRow(1);
  }
  w->GrPROG_Click();
  EXPECT_EQ(ws->s().serviceState.PagePositionCount, 3);
  EXPECT_EQ(ws->s().base.PagePositionColumns(3).asNumber(), P::Weight);

  if (const char* folder = std::getenv("VORTELA_SCREENSHOTS")) {
    QApplication::processEvents();
    const QPixmap card = a.grab(), list = w->grab();
    QPixmap both(card.width() + list.width(), std::max(card.height(), list.height()));
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, card);
    painter.drawPixmap(card.width(), 0, list);
    painter.end();
    both.save(QString::fromStdString(std::string(folder) + "/fan_prognoz_docked.png"));
  }

  // Closing the window clears the card's box.
  w->Unload();
  EXPECT_EQ(box.value(), 0);
}

}  // namespace
}  // namespace forecast_card_test
