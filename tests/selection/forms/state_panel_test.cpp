// The state-menu panel of both selection windows offscreen: shown from the main window's
// options menu and by VIB2's picture, its commands changing the menu with the selection run
// again, VIB2's INS widening it, and the offer of the full save when the window closes.

#include <gtest/gtest.h>

#include <QApplication>

#include "selection_forms_fixture.h"
#include "services/structure_save.h"

namespace selection_window_test {
namespace state_panel {

struct StatePanel : SelectionForms {
  void SetUp() override {
    SelectionForms::SetUp();
    column(kGroup, {num(1), num(2), num(3), num(1), num(2), model::Cell{}});
  }
};

TEST_F(StatePanel, TheMainWindowsPanelEditsTheMenuAndRunsTheSelection) {
  auto& f = show<selection::forms::VIB2_COM>();
  EXPECT_FALSE(f.texKach().isVisible());
  QAction* item = action(f, "Операции с качественными подпунктами");
  ASSERT_NE(item, nullptr);
  item->trigger();
  EXPECT_TRUE(f.texKach().isVisible());
  shot(f, "VIB2_COM_texKach");

  // Before a state list had the focus the insert is refused.
  f.stateButton("CEnd").click();
  EXPECT_EQ(dialogs.texts().back(), selection::kFocusAStateListFirst);
  f.stateMenus().stateListFocused(kGroup);
  session.work.CurrentColumn = kGroup;
  f.Tins().setText("Четвёртая");
  f.stateButton("CEnd").click();
  EXPECT_EQ(base().StateCounts(kGroup), 4);
  EXPECT_EQ(base().StateNames(kGroup, 4).textView(), "Четвёртая");
  EXPECT_EQ(session.selection.SelectionRunFlag, 1);  // the refresh ran ВЫБРАТЬ
  EXPECT_EQ(f.cellControls(kGroup).List1->ListCount(), 4);

  // UP of state 3 over 2: the records follow.
  session.work.ScratchIndex = 3;
  f.stateButton("Cvverx").click();
  EXPECT_EQ(base().ValueTable(kGroup, 3).asNumber(), 2);
  EXPECT_EQ(base().ValueTable(kGroup, 2).asNumber(), 3);

  // Closing offers the full save.
  session.storage.BaseOpenForSave = model::Cell::number(1);
  dialogs.answers = {model::Answer::Cancel};
  dialogs.shown.clear();
  f.Unload();
  ASSERT_FALSE(dialogs.texts().empty());
  EXPECT_EQ(dialogs.texts().back(), services::kSaveChangesOffer);
}

TEST_F(StatePanel, VIB2sPictureShowsThePanelAndInsWidensIt) {
  auto& f = show<selection::forms::VIB2>();
  ASSERT_NE(f.NNastr(), nullptr);
  f.NNastr()->onClick();
  EXPECT_TRUE(f.texKach().isVisible());
  EXPECT_EQ(f.stateButton("CrunIns").text(), "INSERT");
  const int narrow = platform::twipsWidth(f.texKach());
  f.stateButton("Cins").click();
  EXPECT_EQ(dialogs.texts().back(), selection::kChooseInsertPosition);
  EXPECT_EQ(platform::twipsWidth(f.texKach()), narrow);
  session.work.ScratchIndex = 1;
  f.stateButton("Cins").click();
  EXPECT_EQ(platform::twipsWidth(f.texKach()), 11175);
  shot(f, "VIB2_texKach");

  // A successful command clears every condition in this window and selects every record.
  base().ConditionMatrix(2, kGroup) = num(selection::StateAllowedValue);
  session.work.CurrentColumn = kGroup;
  f.stateButton("CrunIns").click();  // "Input name" at 1
  EXPECT_EQ(base().StateNames(kGroup, 1).textView(), "Input name");
  EXPECT_EQ(base().ValueTable(kGroup, 1).asNumber(), 2);
  EXPECT_TRUE(base().ConditionMatrix(3, kGroup).isEmpty());
  EXPECT_EQ(base().SelectionList(0), 6);
}

}  // namespace state_panel
}  // namespace selection_window_test
