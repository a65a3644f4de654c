// The two selection windows offscreen: the cells as controls, ВЫБРАТЬ, the calendar panel,
// the settings panel, the old window's start panel, and the selection runner of the
// analyses on a window that is not loaded. With VORTELA_SCREENSHOTS naming a folder, each
// view is saved there as a picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <cstdlib>

#include "../selection_window_fixture.h"
#include "selection/forms/VIB2.h"
#include "selection/forms/VIB2_COM.h"
#include "shell/forms/window_catalogue.h"

namespace selection_window_test {
namespace {

// Pending events are handled first so that the grab sees the finished layout. The grab is checked
// even when no folder is named, so each call also tests that the view can be drawn. ASSERT_FALSE
// leaves only this helper, not the calling test.
void saveShot(QWidget& w, const std::string& name) {
  QApplication::processEvents();
  const QPixmap shot = w.grab();
  ASSERT_FALSE(shot.isNull());
  if (const char* folder = std::getenv("VORTELA_SCREENSHOTS"))
    shot.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

struct SelectionWindows : ::testing::Test, WindowBase {
  platform::WindowRegistry* windows = nullptr;
  SelectionWindows() : WindowBase(45, 30) {}
  void SetUp() override {
    windows = &platform::windowsOf(session);
    // Registering stores a factory only; no form exists until one is asked for, and the last test
    // checks this with find before it starts the runner.
    windows->registerForm("VIB2_COM",
                          [](model::Session& s) { return std::make_unique<selection::forms::VIB2_COM>(s); });
    windows->registerForm("VIB2", [](model::Session& s) { return std::make_unique<selection::forms::VIB2>(s); });
    // Weights run from 51 to 90 and records 41 to 45 stay without one, so 40 are counted and 5 are
    // missing.
    for (int r = 1; r <= 40; ++r) base().ValueTable(kWeight, r) = num(50 + r);
    // 1 + r % 3 gives each of the three states 15 records; state 2 falls to records 1, 4 and so on
    // up to 43.
    for (int r = 1; r <= 45; ++r) base().ValueTable(kGroup, r) = num(1 + r % 3);
  }
  void TearDown() override {
    windows->unloadAll();
    // Deletions posted with deleteLater wait for an event loop, and none runs here, so they are
    // delivered by hand while the session that the forms were built on still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  selection::forms::VIB2_COM& main() {
    auto& f = windows->get<selection::forms::VIB2_COM>();
    f.Show();
    QApplication::processEvents();
    return f;
  }
};

TEST_F(SelectionWindows, MainWindowShowsCellsAndRunsTheSelection) {
  session.windowOptions.ShowCounts = 1;
  auto& f = main();
  const auto& v = f.state().view();
  ASSERT_GT(v.VisibleCellCount, 3);
  EXPECT_GE(f.createdCells(), v.VisibleCellCount);
  const auto& group = f.cellControls(kGroup);
  EXPECT_TRUE(group.List1->isVisible());
  EXPECT_EQ(group.List1->ListCount(), 3);
  EXPECT_EQ(group.Label1->caption(), "3.Группа");
  // ShowCounts is on, yet the caption waits for the first run, because before it there are no
  // counts to show.
  EXPECT_FALSE(f.cellControls(kWeight).Label2->isVisible());
  f.VIBO_Click();
  EXPECT_EQ(f.Label10().caption(), "в выборке n =  45");
  EXPECT_EQ(f.cellControls(kWeight).Label2->caption(), "n = 40    ( н/д = 5 )");
  EXPECT_TRUE(f.cellControls(kWeight).Label2->isVisible());
  EXPECT_EQ(f.Grid3().textMatrix(kWeight, 2), "40");
  EXPECT_EQ(f.Grid3().textMatrix(kWeight, 3), "5");
  EXPECT_EQ(f.Grid3().textMatrix(0, 3), "н/д");
  saveShot(f, "VIB2_COM_all");

  // A click on a state stores it without running the selection.
  group.List1->setSelected(1, true);
  // The pairs are state number and tick, while the list control counts its rows from 0, so state 2
  // is row 1 there. The tick is kept at index 2 of the parameter's conditions, and the old total
  // is blanked because it no longer matches them.
  f.run([&] { f.state().List1_Click(kGroup, {{1, false}, {2, true}, {3, false}}); });
  EXPECT_EQ(base().ConditionMatrix(2, kGroup).asNumber(), 2);
  EXPECT_TRUE(f.Label10().caption().empty());
  f.VIBO_Click();
  EXPECT_EQ(f.Label10().caption(), "в выборке n =  15");
  EXPECT_TRUE(f.cellControls(kGroup).List1->Selected(1));

  // A state list taking the focus makes its parameter the current one.
  session.work.CurrentColumn = 0;
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(f.cellControls(kGroup).List1, &in);
  EXPECT_EQ(session.work.CurrentColumn, kGroup);
}

TEST_F(SelectionWindows, MarkedOnlySettingsPanelAndCalendar) {
  // Marks sit at index 0 of a parameter's conditions. They are set before the form is created, so
  // FGr7 shows them as soon as it opens.
  base().ConditionMatrix(0, kGroup) = model::Cell::integer(5);
  base().ConditionMatrix(0, kVisit) = model::Cell::integer(5);
  auto& f = main();
  EXPECT_TRUE(f.FGr7()->Selected(kGroup - 1));
  f.run([&] { f.state().markedOnly(); });
  // Marked parameters are packed into the first cells in parameter order: kVisit goes to cell 1
  // and kGroup to cell 2. From here on cellControls(1) is the date cell, which the calendar fills.
  EXPECT_EQ(f.cellControls(1).Label1->caption(), "2.Приём");
  EXPECT_FALSE(f.cellControls(3).Label1->isVisible());
  saveShot(f, "VIB2_COM_marked");
  f.run([&] { f.state().ImN_Click(); });
  EXPECT_TRUE(f.PicNastr()->isVisible());
  saveShot(f, "VIB2_COM_settings");
  f.run([&] { f.state().Izak3_Click(); });
  EXPECT_FALSE(f.PicNastr()->isVisible());
  f.run([&] { f.state().boundClick(1, 1, ""); });
  EXPECT_TRUE(f.PiDt().isVisible());
  saveShot(f, "VIB2_COM_calendar");
  f.run([&] { f.state().calendarPick(44228, ""); });
  EXPECT_FALSE(f.PiDt().isVisible());
  // Day 44228 is 01.02.2021: the box shows the date, while the condition keeps the plain day
  // number.
  EXPECT_EQ(f.cellControls(1).Text1->text(), "01.02.2021");
  EXPECT_EQ(base().ConditionMatrix(1, kVisit).asNumber(), 44228);
}

TEST_F(SelectionWindows, OldWindowWithItsStartPanel) {
  auto& f = windows->get<selection::forms::VIB2>();
  f.Show();
  QApplication::processEvents();
  EXPECT_EQ(f.createdCells(), 20);
  ASSERT_NE(f.starrt(), nullptr);
  EXPECT_TRUE(f.starrt()->isVisible());
  saveShot(f, "VIB2_start");
  f.run([&] { f.state().L_OK_Click(); });
  EXPECT_FALSE(f.starrt()->isVisible());
  f.VIBO_Click();
  EXPECT_EQ(f.Label10().caption(), "в выборке опытов:   45");
  // Marked only: fewer than six marks make the lists tall; all in order brings them back.
  f.run([&] { f.state().Label1_Click(kGroup); });
  f.run([&] { f.state().markedOnly(); });
  EXPECT_EQ(f.cellControls(1).Label1->caption(), "3.Группа");
  // One mark is enough for the tall lists of 7000 twips. The tolerance of 15 twips is one pixel at
  // 96 dots per inch.
  EXPECT_NEAR(platform::twipsHeight(*f.cellControls(1).List1), 7000, 15);  // whole pixels
  f.run([&] { f.state().allParameters(true); });
  // The standard lists end above the count captions, which show under them box or no box.
  const auto& group = f.cellControls(kGroup);
  EXPECT_NEAR(platform::twipsHeight(*group.List1), 1390, 15);
  EXPECT_TRUE(group.Label2->isVisibleTo(&f));
  EXPECT_GE(group.Label2->geometry().top(), group.List1->geometry().bottom());
  // Scrolling by 5 starts the page at parameter 1 + 5 = 6.
  f.run([&] { f.state().VScroll1_Change(5); });
  EXPECT_EQ(f.cellControls(1).Label1->caption(), "6.Заметки");
}

TEST(SelectionCatalogue, FormCode46OpensTheMainWindowAnd47TheListReport) {
  WindowBase t;
  platform::WindowRegistry& windows = platform::windowsOf(t.session);
  shell::registerWindows(windows);
  EXPECT_TRUE(windows.isRegistered("VIB2"));
  EXPECT_TRUE(platform::ShowFormByCode(t.session, 46));
  auto* f = dynamic_cast<selection::forms::VIB2_COM*>(windows.find("VIB2_COM"));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(platform::ShowFormByCode(t.session, 47));
  EXPECT_NE(windows.find("VIB2_VIBORKA2"), nullptr);
  windows.unloadAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SelectionWindows, AnalysesRunTheSelectionOnAWindowNotLoaded) {
  ASSERT_EQ(windows->find("VIB2_COM"), nullptr);
  // The bound itself counts: 50 + r reaches 60 at record 10, so records 10 to 40 pass, 31 in all.
  base().ConditionMatrix(1, kWeight) = num(60);
  selection::forms::WindowSelectionRunner runner(session);
  // The runner is given only the session. It loads the form to run the selection and leaves it
  // hidden, so the result is found both in the base and in the form's caption.
  runner.VIBO_Click();
  auto* f = static_cast<selection::forms::VIB2_COM*>(windows->find("VIB2_COM"));
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(base().SelectionList(0), 31);
  EXPECT_EQ(f->Label10().caption(), "в выборке n =  31");
  EXPECT_EQ(session.selection.SelectionRunFlag, 1);
}

}  // namespace
}  // namespace selection_window_test
