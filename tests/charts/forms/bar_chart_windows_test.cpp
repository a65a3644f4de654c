// The bar-chart windows offscreen: the significance chart reached from the statistics
// tables' group table and their button GRAF, its options kept in "GST_DO" and written at
// every resize, the frame's steps and alignments, the p-level, height and removal buttons,
// the grid edited in place, the copies of picture and grid; the chart of two selections
// handed over as the payment windows do it. With VORTELA_SCREENSHOTS naming a folder, the
// windows are saved there as pictures.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "charts/forms/ChartWindowCalls.h"
#include "charts/forms/GST_DO.h"
#include "charts/forms/GST_VIB.h"
#include "model/base.h"
#include "model/form_settings.h"
#include "payments/comparison_rows.h"
#include "platform/form.h"
#include "platform/input.h"
#include "services/stat_state.h"
#include "stat_tables/forms/TTBBLL.h"
#include "stats/chart_state.h"
#include "support/base_builder.h"
#include "support/fake_grid.h"
#include "support/window_test.h"

namespace bar_chart_windows_test {
namespace {

namespace fs = std::filesystem;
using charts::forms::GST_DO;
using charts::forms::GST_VIB;
using model::ParamType::Number;
using model::ParamType::Quality;
using model::ParamType::Text;

using testing_support::screenshot;

struct BarChartWindows : testing_support::WindowTest {
  BarChartWindows() : WindowTest(model::systemNow) {
    // Groups by "Отделение" (3 states, one of a single record), weights and heights.
    testing_support::BaseBuilder()
        .counts(9, 4, 3, 1)
        .reserves(5, 2, 1)
        .param(1, "Отделение", Quality)
        .states(1, {"хирургия", "терапия", "неврология"})
        .param(2, "Вес", Number)
        .param(3, "Рост", Number)
        .param(4, "Имя", Text)
        .numbers(1, {1, 1, 1, 1, 2, 3, 3, 3, 3})
        .numbers(2, {60, 64, 70, 74, 80, 81, 85, 90, 92})
        .numbers(3, {160, 165, 170, 172, 180, 168, 174, 176, 181})
        .build(session);
    selectEveryRecord();
    session.loadFlags.BaseLoaded = 1;
  }
  GST_DO* chart() { return find<GST_DO>(); }

  // The statistics tables' group table of "Отделение", and a click on the block of "Вес".
  stat_tables::TTBBLL& groupTable() {
    EXPECT_TRUE(platform::ShowFormByCode(session, 14));
    auto& w = *static_cast<stat_tables::TTBBLL*>(windows().find(stat_tables::TTBBLL::ClassName));
    w.SSTab1().setTab(2);
    w.list("SG5").setListIndex(0);
    w.SG5_Click();
    return w;
  }
  GST_DO& handedOver() {
    stat_tables::TTBBLL& t = groupTable();
    t.Gr3().setRow(1);
    t.Gr3_Click();
    QApplication::processEvents();
    EXPECT_NE(chart(), nullptr);
    return *chart();
  }
  std::vector<std::string> settingsLine(int line) const {
    std::ifstream in(model::formSettingsPath(session, "GST_DO"), std::ios::binary);
    std::string text;
    for (int i = 0; i < line && std::getline(in, text); ++i) {}
    std::vector<std::string> items;
    std::string item;
    std::stringstream ss(text);
    while (std::getline(ss, item, ',')) items.push_back(item);
    if (!items.empty() && !items.back().empty() && items.back().back() == '\r') items.back().pop_back();
    return items;
  }
};

TEST_F(BarChartWindows, TheGroupTableOpensTheSignificanceChartAtLevelPointZeroFive) {
  session.stats.StudentColumn = 4;
  GST_DO& w = handedOver();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.caption(), "Достоверность разности");
  EXPECT_EQ(session.stats.StudentColumn, 10);
  EXPECT_FLOAT_EQ(session.stats.StudentLevel, 0.05f);
  EXPECT_EQ(w.label("MTi").caption(), "0,05");
  EXPECT_EQ(session.charts.ChartGroupCount, 3);
  ASSERT_EQ(w.GrDo().rows(), 4);
  EXPECT_EQ(w.GrDo().cols(), 11);
  EXPECT_EQ(w.GrDo().textMatrix(1, 1), "хирургия");
  EXPECT_EQ(w.GrDo().textMatrix(1, 2), "4");
  EXPECT_EQ(w.Gi(3).text(), "неврология");
  EXPECT_TRUE(w.Gi(1).isVisible());
  EXPECT_TRUE(w.Hi(1).isVisible());
  EXPECT_EQ(w.Hi0(1).caption().rfind("± ", 0), 0u);
  EXPECT_EQ(w.Label31().text(), "Вес  p = 0,05  по параметру  < Отделение > ");
  EXPECT_TRUE(dialogs.shown.empty());
  screenshot(w, "GST_DO");

  // A click of the group table's parameter row again, after a level change: back at 0.05.
  w.CPniz_Click();
  EXPECT_EQ(w.label("MTi").caption(), "0,02");
  EXPECT_EQ(w.GrDo().textMatrix(0, 6), "t=0,02");
  handedOver();
  EXPECT_EQ(w.label("MTi").caption(), "0,05");
}

TEST_F(BarChartWindows, OpenedAloneTheChartIsEmptyAndSaysNothing) {
  stat_tables::TTBBLL& t = groupTable();
  t.GRAF_Click();
  GST_DO* w = chart();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(w->Label31().isVisible());
  EXPECT_FALSE(w->Gi(1).isVisible());
}

TEST_F(BarChartWindows, OptionsAreKeptInLineFourAndWrittenAtEveryResize) {
  GST_DO& w = handedOver();
  // Load: two decimals whatever the file held, the boxes from the options.
  EXPECT_EQ(session.windowOptions.ChartDecimals, 2);
  tick(w.check("ChLine"), 1, [&] { w.check_MouseUp("ChLine"); });
  tick(w.check("ChnN"), 1, [&] { w.check_MouseUp("ChnN"); });
  EXPECT_TRUE(w.check("ChnN2").isEnabled());
  EXPECT_TRUE(w.Ni(1).isVisible());
  tick(w.check("czagol"), 0, [&] { w.check_MouseUp("czagol"); });
  EXPECT_EQ(session.windowOptions.DiffChartHideTitle, 1);
  EXPECT_FALSE(w.Label31().isVisible());
  w.VV3_Click();
  w.Command1_Click();
  const int before = session.windowOptions.DiffChartTitleFont;
  w.resize(w.width() + 40, w.height());
  QApplication::processEvents();
  std::vector<std::string> line4 = settingsLine(4);
  ASSERT_EQ(line4.size(), 18u);
  EXPECT_EQ(line4[0], "20");  // the margin of the hand-over
  EXPECT_EQ(line4[1], "1");
  EXPECT_EQ(line4[3], "1");
  EXPECT_EQ(line4[6], "3");
  EXPECT_EQ(line4[9], "1");
  EXPECT_EQ(line4[13], std::to_string(before));
  EXPECT_EQ(settingsLine(1)[3], std::to_string(w.Width()));

  // Closed and opened again in another run: the options come back, the decimals are 2.
  windows().unloadAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  session.windowOptions = model::WindowOptions{};
  EXPECT_TRUE(platform::ShowFormByCode(session, 26));
  GST_DO& again = *chart();
  EXPECT_EQ(session.windowOptions.DiffChartBoxInterval, 1);
  EXPECT_EQ(again.check("ChLine").value(), 1);
  EXPECT_EQ(again.check("ChnN").value(), 1);
  EXPECT_EQ(again.check("czagol").value(), 0);
  EXPECT_EQ(session.windowOptions.DiffChartTitleFont, before);
  EXPECT_EQ(session.windowOptions.ChartDecimals, 2);
}

TEST_F(BarChartWindows, FrameStepsAlignmentsAndSizes) {
  GST_DO& w = handedOver();
  model::WindowOptions& o = session.windowOptions;
  // Decimals: not below 0, no upper limit.
  o.ChartDecimals = 0;
  w.VV5_Click();
  EXPECT_EQ(o.ChartDecimals, 0);
  w.VV3_Click();
  w.VV3_Click();
  EXPECT_EQ(o.ChartDecimals, 2);
  EXPECT_EQ(w.label("M00").caption(), "0,01");
  // The group names' alignment goes 2 → 1 → 0 → 2 from the first name's.
  const int start = w.labelSlots()[1].Gi.alignment;
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    w.Lalig1_Click();
    seen.push_back(o.DiffChartGroupAlign);
  }
  EXPECT_EQ(start, 2);
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 2}));
  EXPECT_TRUE(w.Gi(2).alignment() & Qt::AlignHCenter);
  w.Lalig2_Click();
  EXPECT_EQ(o.DiffChartValueAlign, 2);
  EXPECT_TRUE(w.Hi(1).alignment() & Qt::AlignHCenter);
  // The names' font stays at 8 and above; the values' too.
  o.DiffChartGroupFont = 8;
  w.Lsh2_Click();
  EXPECT_EQ(o.DiffChartGroupFont, 8);
  EXPECT_DOUBLE_EQ(w.Gi(1).font().pointSizeF(), 8);
  for (int i = 0; i < 12; ++i) w.Ush1_Click();
  EXPECT_EQ(o.DiffChartGroupFont, 18);
  w.Lsh3_Click();
  EXPECT_EQ(w.valueFont(), 8);
  // Sizes, in per cent: the state of one record counts, the group table having handed its n.
  EXPECT_EQ(w.GrDo().textMatrix(2, 2), "1");
  tick(w.check("ChnN"), 1, [&] { w.check_MouseUp("ChnN"); });
  tick(w.check("ChnN2"), 1, [&] { w.check_MouseUp("ChnN2"); });
  EXPECT_EQ(w.Ni(1).caption(), "44,44 %");
  tick(w.check("ChnN"), 0, [&] { w.check_MouseUp("ChnN"); });
  EXPECT_FALSE(w.check("ChnN2").isEnabled());
  EXPECT_FALSE(w.Ni(1).isVisible());
  // Wider than 32000 twips snaps back; minimized, a resize draws nothing.
  w.setWidth(40000);
  QApplication::processEvents();
  EXPECT_LE(w.Width(), 32000);
  w.showMinimized();
  QApplication::processEvents();
  const std::string grid = w.GrDo().textMatrix(1, 3);
  session.charts.DiffChartGrid(1, 3) = "999";
  w.resize(w.width() - 30, w.height());
  QApplication::processEvents();
  EXPECT_EQ(w.GrDo().textMatrix(1, 3), grid);
}

TEST_F(BarChartWindows, LevelHeightRemovalEditsAndCopies) {
  GST_DO& w = handedOver();
  services::StatState& st = session.stats;
  st.StudentColumn = 15;
  w.CPniz_Click();
  EXPECT_EQ(st.StudentColumn, 1);
  EXPECT_EQ(w.label("MTi").caption(), "0,9");
  w.CPver_Click();
  EXPECT_EQ(st.StudentColumn, 15);
  // The group of one record has no t at any level.
  EXPECT_EQ(w.GrDo().textMatrix(2, 6), "");

  // The picture's height: the table unticked leaves 2200 twips below the picture, no grid.
  std::int16_t& h = session.windowOptions.DiffChartPictureHeight;
  tick(w.check("Chtabl"), 0, [&] { w.check_MouseUp("Chtabl"); });
  EXPECT_EQ(h, w.Height() - 2200);
  EXPECT_FALSE(w.GrDo().isVisible());
  tick(w.check("Chtabl"), 1, [&] { w.check_MouseUp("Chtabl"); });
  EXPECT_TRUE(w.GrDo().isVisible());
  h = 4700;
  w.Ctab1_Click();
  EXPECT_EQ(h, 300);
  w.Ctab2_Click();
  EXPECT_EQ(h, 4510);
  EXPECT_EQ(platform::twipsHeight(w.Pii()), 4500);  // whole pixels of 15 twips

  // An edit in the grid, typed in place, is read back by the next drawing.
  const QModelIndex mean = w.GrDo().model()->index(0, 2);  // row 1, column 3 of the grid
  w.activateWindow();
  w.GrDo().setFocus();
  w.GrDo().setCurrentIndex(mean);
  testing_support::type(w.GrDo(), Qt::Key_5, QStringLiteral("5"));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr) << "no editor opened over the cell";
  ASSERT_TRUE(w.GrDo().isAncestorOf(editor)) << editor->objectName().toStdString();
  testing_support::type(*editor, Qt::Key_0, QStringLiteral("0"));
  testing_support::type(*editor, Qt::Key_Return, QStringLiteral("\r"));
  QApplication::processEvents();  // the editor's text is committed once the key is handled
  EXPECT_EQ(session.charts.DiffChartGrid(1, 3), "50");
  w.CRUN_Click();
  EXPECT_DOUBLE_EQ(session.charts.ChartInputTable(1, 3).asNumber(), 50);
  EXPECT_EQ(w.Hi(1).caption(), "50");

  // "убрать пустые": the group of one record has no mean and goes.
  w.Ubir_Click();
  EXPECT_EQ(w.GrDo().rows(), 3);
  EXPECT_EQ(session.charts.ChartGroupCount, 2);
  EXPECT_EQ(w.Gi(2).text(), "неврология");
  EXPECT_FALSE(w.Gi(3).isVisible());

  // The copies: the picture with its labels, and the grid as text.
  w.CCop2_Click();
  EXPECT_FALSE(w.clipboard().image().isNull());
  EXPECT_NE(w.clipboard().svg().indexOf("неврология"), -1);
  w.CoCopyT_Click();
  EXPECT_NE(w.clipboard().text().find("хирургия\t4"), std::string::npos);
}

TEST_F(BarChartWindows, TheTwoSelectionChartAsThePaymentWindowsHandItOver) {
  // A row of the payment statistics that is not about a number parameter is refused.
  testing_support::FakeGrid row(2, 10);
  row.setTextMatrix(1, 0, "4. Имя");
  EXPECT_EQ(payments::clickRow(session, row, 1, true), payments::RowClick::NotNumber);
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Это не числовой параметр"}));

  const std::vector<std::string> cells{"2", "< 0,05", "2", "", "30", "10", "2", "10", "5", "1"};
  for (int c = 0; c < 10; ++c) row.setTextMatrix(1, c, cells[static_cast<std::size_t>(c)]);
  ASSERT_EQ(payments::clickRow(session, row, 1, true), payments::RowClick::Charted);
  charts::forms::ShowTwoSelectionChart(session);
  auto* w = static_cast<GST_VIB*>(windows().find(GST_VIB::ClassName));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->caption(), "Достоверность разности по выборкам");
  EXPECT_EQ(w->GrDo().rows(), 3);
  EXPECT_EQ(w->GrDo().textMatrix(2, 1), "выборка 2");
  EXPECT_EQ(w->Hi(1).caption(), "10 ± 4");
  EXPECT_EQ(w->Gi(2).text(), "выборка 2");
  EXPECT_FALSE(w->Label31().isVisible());
  w->check("czagol").setValue(1);
  EXPECT_TRUE(w->Label31().isVisible());
  EXPECT_EQ(w->Label31().text(), "Вес  p < 0,05");
  w->check("ChnN").setValue(1);
  w->check("ChnN2").setValue(1);
  EXPECT_EQ(w->Ni(1).caption(), "75 %");
  // The fonts stop at 3, the decimals at 0.
  for (int i = 0; i < 10; ++i) w->Lsh2_Click();
  EXPECT_EQ(w->groupFont(), 3);
  session.windowOptions.ChartDecimals = 0;
  w->VV5_Click();
  EXPECT_EQ(session.windowOptions.ChartDecimals, 0);
  screenshot(*w, "GST_VIB");

  // A second hand-over redraws the open window.
  row.setTextMatrix(1, 5, "20");
  ASSERT_EQ(payments::clickRow(session, row, 1, true), payments::RowClick::Charted);
  charts::forms::ShowTwoSelectionChart(session);
  EXPECT_EQ(w->Hi(1).caption(), "20 ± 4");
}

}  // namespace
}  // namespace bar_chart_windows_test
