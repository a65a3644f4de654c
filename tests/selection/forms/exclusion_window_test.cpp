// The exclusion window offscreen: the list with its colours, the switch of a record by a
// click, "CLS  ALL", the picture button's ВЫБРАТЬ on the main selection window loaded unseen,
// the window's settings file, and the menu items of both selection windows that open it.

#include <gtest/gtest.h>

#include <QApplication>

#include "selection_forms_fixture.h"

namespace selection_window_test {
namespace exclusion_window {

// Drives the ISKL form over eight records weighing 10 to 80, with a lower bound of 30 and record 5
// excluded before the selection is first run. The tests act through the form's grid, buttons and
// menus, then read the outcome from the cell colours and from the base, where SelectionList(0)
// holds the number of selected records. The list and the selection change separately: while the
// window stays open, grid row r remains record r + 2, whatever the count does.
struct ExclusionWindow : SelectionForms {
  ExclusionWindow() : SelectionForms(8, 12) {}
  void SetUp() override {
    SelectionForms::SetUp();
    for (int r = 1; r <= 8; ++r) {
      base().ValueTable(0, r) = txt("Пациент " + std::to_string(r));
      base().ValueTable(kWeight, r) = num(10 * r);
    }
    base().ConditionMatrix(selection::LowBoundColumn, kWeight) = num(30);  // records 3..8
    base().ExclusionStatus(5) = selection::ExcludedStatus;
    selection::RunSelection(session);
  }
  selection::forms::ISKL& exclusion() { return show<selection::forms::ISKL>(); }
  // value_or turns a cell without a colour of its own into 0, so the comparison gets a plain
  // number and does not throw.
  static std::uint32_t colourOf(selection::forms::ISKL& f, int row) {
    return f.FlGrid5().cellBackColorAt(row, 1).value_or(0);
  }
  // The handler takes no row, so the grid's current row must be set before the call.
  void click(selection::forms::ISKL& f, int row) {
    platform::Silently quiet(f.FlGrid5());
    f.FlGrid5().setRow(row);
    f.FlGrid5_Click();
  }
};

TEST_F(ExclusionWindow, ListsTogglesClearsAndRunsTheSelection) {
  auto& f = exclusion();
  EXPECT_EQ(f.windowTitle().toStdString(), "Безусловное исключение (некондиция)");
  platform::FlexGrid& g = f.FlGrid5();
  ASSERT_EQ(g.rows(), 7);  // records 3..8
  EXPECT_EQ(g.textMatrix(1, 0), "3");
  EXPECT_EQ(g.textMatrix(1, 1), "Пациент 3");
  EXPECT_EQ(g.textMatrix(3, 0), "5");
  EXPECT_EQ(colourOf(f, 1), selection::kIncludedColour);
  EXPECT_EQ(colourOf(f, 3), selection::kExcludedColour);
  EXPECT_EQ(g.col(), 1);
  shot(f, "ISKL");

  click(f, 1);
  EXPECT_EQ(base().ExclusionStatus(3), selection::ExcludedStatus);
  EXPECT_EQ(colourOf(f, 1), selection::kExcludedColour);
  // Records 3 to 8 make six, less the excluded 5 and now 3.
  EXPECT_EQ(base().SelectionList(0), 4);  // evaluated at once
  click(f, 1);
  EXPECT_EQ(base().ExclusionStatus(3), 0);
  EXPECT_EQ(colourOf(f, 1), selection::kIncludedColour);
  EXPECT_EQ(base().SelectionList(0), 5);

  // "CLS  ALL": every row light green; the selection waits for ВЫБРАТЬ.
  f.Command1().click();
  EXPECT_EQ(base().ExclusionStatus(5), 0);
  EXPECT_EQ(colourOf(f, 3), selection::kIncludedColour);
  EXPECT_EQ(base().SelectionList(0), 5);
  // Checked before the press, so the window found afterwards must have been loaded by it.
  EXPECT_EQ(windows->find("VIB2_COM"), nullptr);
  f.VIBO().click();
  EXPECT_EQ(base().SelectionList(0), 6);
  platform::Form* main = windows->find("VIB2_COM");
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->isVisible());
  EXPECT_EQ(g.rows(), 7);  // the list is kept
  EXPECT_TRUE(dialogs.texts().empty());
}

TEST_F(ExclusionWindow, TheListIsBuiltAnewAfterTheWindowClosesAndItsGeometryIsKept) {
  auto& f = exclusion();
  f.resize(f.width() + 40, f.height() + 30);
  QApplication::processEvents();
  ASSERT_TRUE(settingsExist("ISKL"));
  const std::string geometry = settingsLines("ISKL").at(0);
  // A bound of 70 leaves records 7 and 8; with the header that makes three rows.
  base().ConditionMatrix(selection::LowBoundColumn, kWeight) = num(70);
  selection::RunSelection(session);
  f.Unload();
  // Carries out pending deferred deletions now, so the next show builds a new form. The reference
  // f must not be used after this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  auto& again = exclusion();
  EXPECT_EQ(again.FlGrid5().rows(), 3);  // records 7 and 8
  EXPECT_EQ(settingsLines("ISKL").at(0), geometry);
}

TEST_F(ExclusionWindow, BothSelectionWindowsOpenItFromTheirMenusAndTheMainWindowsButton) {
  struct Way {
    const char* window;
    const char* item;  // nullptr: the button VIBOiskl
  };
  // The second way has no menu item and takes the button branch instead.
  for (const Way& way : {Way{"VIB2_COM", "Абсолютное исключение (некондиция)"}, Way{"VIB2_COM", nullptr},
                         Way{"VIB2", "Безусловное исключение"}}) {
    auto* form = dynamic_cast<selection::forms::SelectionForm*>(windows->load(way.window));
    ASSERT_NE(form, nullptr);
    form->Show();
    QApplication::processEvents();
    if (way.item) {
      QAction* item = action(*form, way.item);
      ASSERT_NE(item, nullptr) << way.item;
      item->trigger();
    } else {
      ASSERT_NE(form->VIBOiskl(), nullptr);
      form->VIBOiskl()->click();
    }
    QApplication::processEvents();
    platform::Form* shown = windows->find("ISKL");
    ASSERT_NE(shown, nullptr) << way.window;
    EXPECT_TRUE(shown->isVisible());
    // Both windows are unloaded in each pass, so an ISKL left from one way cannot satisfy the
    // checks of the next.
    shown->Unload();
    form->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace exclusion_window
}  // namespace selection_window_test
