// The list report over a card base with the real card: a click on a row moves the card to
// its record, showing the card first when it is hidden, and the report refills with its main
// fill when it comes back, whatever layout it showed before.

#include <gtest/gtest.h>

#include <QApplication>

#include "card/card_fixture.h"
#include "card/forms/A_A.h"
#include "selection/evaluation.h"
#include "selection/forms/VIB2_VIBORKA2.h"
#include "shell/forms/window_catalogue.h"

namespace list_report_jump_test {

using selection::forms::VIB2_VIBORKA2;

struct ReportAndCard : card_test::CardBaseTest {
  std::unique_ptr<card_test::Workstation> ws;
  void SetUp() override {
    CardBaseTest::SetUp();
    writeBase();
    ws = workstation();
    shell::registerWindows(platform::windowsOf(ws->s()));
  }
  void TearDown() override {
    platform::windowsOf(ws->s()).unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(ReportAndCard, ARowMovesTheCardToItsRecordOnlyWithRecordNumbersShown) {
  model::Session& s = ws->s();
  s.base.ConditionMatrix(selection::LowBoundColumn, card_test::P::Weight) = card_test::num(65);
  selection::RunSelection(s);  // records 5..12
  ASSERT_TRUE(platform::ShowFormByCode(s, 47));
  auto& report = *static_cast<VIB2_VIBORKA2*>(platform::windowsOf(s).find(VIB2_VIBORKA2::ClassName));
  QApplication::processEvents();
  EXPECT_EQ(report.VGVVV().textMatrix(1, 0), "Пациент 5");
  report.VGVVV().setRow(2);
  report.VGVVV_Click();
  EXPECT_EQ(platform::windowsOf(s).find(card::A_A::ClassName), nullptr);

  s.windowOptions.SelectionIdColumn = 1;
  report.ZAPOLN_TABL2();
  report.REDD_Click(1);
  EXPECT_EQ(report.VGVVV().textMatrix(0, 0).rfind("8-опытов", 0), 0u);
  report.VGVVV().setRow(3);
  report.VGVVV_Click();
  QApplication::processEvents();
  auto* card = static_cast<card::A_A*>(platform::windowsOf(s).find(card::A_A::ClassName));
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isVisible());
  EXPECT_EQ(s.work.CurrentRecord, 7);
  // Shown again above the card, the report refilled with its main fill.
  EXPECT_TRUE(report.isVisible());
  EXPECT_EQ(report.VGVVV().textMatrix(0, 0), "");
  EXPECT_EQ(report.VGVVV().textMatrix(3, 0), "7. Пациент 7");
  report.VGVVV().setRow(1);
  report.VGVVV_Click();
  EXPECT_EQ(s.work.CurrentRecord, 5);
}

}  // namespace list_report_jump_test
