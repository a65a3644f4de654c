// The page-set section and the blank layout panel of the settings window on screen
// (offscreen). VORTELA_SCREENSHOTS=<folder> keeps pictures of them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <optional>

#include "platform/form.h"
#include "settings/forms/BlankLayoutPanel.h"
#include "settings/forms/NASTR_NAUKA.h"
#include "settings/forms/PageSetPanel.h"
#include "settings/section_fixture.h"
#include "support/window_test.h"

namespace page_set_window_test {

using settings::NASTR_NAUKA;

using testing_support::screenshot;

struct PageSetWindow : ::testing::Test {
  section_test::SharedBase shared;
  std::unique_ptr<section_test::Workstation> ws;
  std::optional<testing_support::SessionWindows> windows;
  void SetUp() override {
    testing_support::BaseBuilder b = section_test::settingsBase({"Анна", "Борис"});
    b.page(1, "Второй", {4});
    shared.write(b);
    ws = shared.open();
    windows.emplace(ws->s());
  }
  void TearDown() override { windows.reset(); }
  NASTR_NAUKA& window() { return windows->show<NASTR_NAUKA>(); }
};

TEST_F(PageSetWindow, TheSectionEditsThePagesThroughItsControls) {
  NASTR_NAUKA& w = window();
  w.S_NASTR_NAUKA(3);
  settings::PageSetPanel& p = w.pageSet();
  EXPECT_EQ(p.T3(0).text(), "Основное");
  EXPECT_EQ(p.T3(1).text(), "Второй");
  EXPECT_EQ(p.Grid3().textMatrix(4, 1), "AНКЕТА   Вес  ( число )");
  EXPECT_EQ(p.SC3().maximum(), 11);
  p.T3(1).onClick();
  EXPECT_EQ(p.Grid4().textMatrix(0, 1), "Второй");
  EXPECT_EQ(p.Grid4().textMatrix(3, 1), "АНК-число   Вес");
  EXPECT_TRUE(p.LabAnkDin(0).isVisible());
  p.editor().Grid3_Click(5);
  p.render();
  EXPECT_EQ(p.Grid4().textMatrix(4, 2), "5");
  EXPECT_EQ(p.Grid3().textMatrix(5, 2), "4");
  EXPECT_EQ(ws->s().base.PageColumns(4, 1), 5);
  screenshot(w, "settings_page_set");
  // The close offers the save-changes dialog: answered here by closing it.
  platform::windowsOf(ws->s()).unloadAll();
}

// A double click on a parameter of the questionnaire puts it on the page once; a click
// after it puts it on again.
TEST_F(PageSetWindow, ADoubleClickPutsAParameterOnThePageOnce) {
  NASTR_NAUKA& w = window();
  w.S_NASTR_NAUKA(3);
  settings::PageSetPanel& p = w.pageSet();
  p.T3(1).onClick();
  platform::FlexGrid& grid = p.Grid3();
  const QPoint at = grid.visualRect(grid.model()->index(5 - grid.fixedRows(), 1 - grid.fixedCols())).center();
  // As the window system sends a double click: press, release, double click, release.
  const auto send = [&](QEvent::Type type) {
    QMouseEvent e(type, QPointF(at), grid.viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &e);
  };
  for (const QEvent::Type t :
       {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
    send(t);
  const model::Base& b = ws->s().base;
  EXPECT_EQ(b.PageColumns(4, 1), 5);
  EXPECT_EQ(b.PageColumns(5, 1), 0);
  send(QEvent::MouseButtonPress);
  send(QEvent::MouseButtonRelease);
  EXPECT_EQ(b.PageColumns(5, 1), 5);
  platform::windowsOf(ws->s()).unloadAll();
}

TEST_F(PageSetWindow, TheBlanksLabelShowsTheBlankLayout) {
  NASTR_NAUKA& w = window();
  w.Nastr_form_Click();
  EXPECT_TRUE(w.PicBlank().isVisible());
  settings::BlankLayoutPanel& blank = w.blankLayout();
  ASSERT_EQ(blank.Spisok1().ListCount(), 2);
  EXPECT_EQ(blank.Spisok1().List(1), "1.Второй");
  blank.Spisok1().setListIndex(0);
  blank.layout().Spisok1_Click(0);
  blank.render();
  EXPECT_TRUE(blank.Grid44().isVisible());
  EXPECT_EQ(blank.Grid44().textMatrix(3, 1), "Врач");
  EXPECT_EQ(blank.M5().text().toStdString(), "Основное");
  screenshot(w, "settings_blank_layout");
  platform::windowsOf(ws->s()).unloadAll();
}

}  // namespace page_set_window_test
