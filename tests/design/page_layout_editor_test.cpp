/*
 * Tests the layout editor without its window: its methods are called directly, and the card behind
 * it is a test object that logs what it is asked to do. The editor works on the current page and
 * the chosen position, writes the sizes into the base and the settings, and keeps its captions in
 * a model that the tests read. A step takes a direction, 0 to raise a value and 1 to lower it,
 * with start values and floors that change the result at the edges. Saving, resetting and closing
 * return what the window has to do next. Saved layouts are proved by opening the base again at
 * another workstation.
 */
#include "design/page_layout_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "design/design_fixture.h"
#include "services/card_state.h"
#include "services/structure_save.h"
#include "card/page_layout.h"
#include "model/base_copies.h"

using namespace design_test;
using design::LayoutStep;

namespace {

// The order of the set-up matters: the current page is set before the editor is made and loaded,
// and the page's positions are built before VIS_CTR chooses one of them.
struct PageLayoutEditorTest : DesignTest {
  std::unique_ptr<design::PageLayoutEditor> editor;
  void SetUp() override {
    DesignTest::SetUp();
    s().work.CurrentCardPage = 0;
    editor = std::make_unique<design::PageLayoutEditor>(s(), *card);
    editor->Form_Load();
    // Position 4 of the first page: the weight.
    card::buildPagePositions(s(), 0, 0);
    editor->VIS_CTR(4);
  }
  // The cell of the chosen field in a table indexed by position and page: position 4, page 0.
  template <class T>
  T& at(model::Mat<T>& m) {
    return m(4, 0);
  }
};

// Values stored as 0 count as unset, so the first step starts from a substitute value and later
// steps from the stored one. The name font goes from 10 to 11 and then to 12.
TEST_F(PageLayoutEditorTest, StepsStartFromTheirStartValuesThenStepByOne) {
  EXPECT_EQ(s().work.CurrentColumn, card_test::P::Weight);
  EXPECT_FALSE(editor->model().hintShown);
  // A field font without its own size starts from the date name label's size.
  editor->step(LayoutStep::Shr1, 0);
  EXPECT_EQ(at(b().PositionNameFontSize), 11);
  EXPECT_EQ(editor->model().Me6, "11");
  editor->step(LayoutStep::Shr1, 0);
  EXPECT_EQ(at(b().PositionNameFontSize), 12);
  editor->step(LayoutStep::Shr2, 1);
  EXPECT_EQ(at(b().PositionValueFontSize), 9);
  // Rows above the field: unset, the first down step gives 3, the first up step 1.
  editor->step(LayoutStep::HHH2, 0);
  EXPECT_EQ(at(b().PositionLines), 3);
  // Set back to unset so that the up step also begins from the start value of 2 and gives 1; from
  // the stored 3 it would give 2.
  at(b().PositionLines) = 0;
  editor->step(LayoutStep::HHH2, 1);
  EXPECT_EQ(at(b().PositionLines), 1);
  // The value height starts from the date name label's height: at once on the label, or
  // by small steps with a relayout.
  editor->step(LayoutStep::He22, 0);
  EXPECT_EQ(at(b().PositionValueHeight), 470);
  EXPECT_TRUE(card->logged("height 4 470"));
  // This step goes on from the 470 stored by the one before: 470 - 60 = 410.
  editor->step(LayoutStep::He2, 1);
  EXPECT_EQ(at(b().PositionValueHeight), 410);
  // The parameter's own value width starts from 50.
  editor->step(LayoutStep::Raz1, 1);
  // One step is 2 here, so 50 becomes 48.
  EXPECT_EQ(b().ValueLabelWidths(card_test::P::Weight), 48);
  // The page width starts from the card's width less the menu and 200.
  editor->step(LayoutStep::ShirAnk, 0);
  // With a card 15000 wide and a menu of 3000, the start is 11800, and one step of 50 makes it
  // 11850.
  EXPECT_EQ(b().PageWidth(0), 15000 - 3000 - 200 + 50);
  // The page font steps from the font of position 3's name.
  editor->step(LayoutStep::Mw2, 1);
  EXPECT_EQ(b().PageFontSize(0), 11);
  EXPECT_EQ(editor->model().Me3, "11");
  EXPECT_EQ(editor->model().Me2, "");
  // The header: the font with its height, the ID top with the date below it.
  s().baseSettings.CardHeaderFontSize = 0;
  editor->step(LayoutStep::Mw121, 1);
  EXPECT_TRUE(card->logged("header font 12 260"));
  s().baseSettings.CardHeaderTop = 0;
  // The ID top goes from 0 to 10, and the date is placed 400 below it, at 410.
  editor->step(LayoutStep::Mw122, 0);
  EXPECT_EQ(s().baseSettings.CardHeaderTop, 10);
  EXPECT_TRUE(card->logged("header tops 10 410"));
  EXPECT_TRUE(card->logged("relayout"));
}

// These values are raised to their floor before the step and not after it, so one step below the
// floor can be stored but a second one gets no further.
TEST_F(PageLayoutEditorTest, FloorsOfShiftGapScaleAndSpacing) {
  for (LayoutStep step : {LayoutStep::Dvig, LayoutStep::HHH3}) {
    auto& m = step == LayoutStep::Dvig ? b().PositionShift : b().PositionTopGap;
    editor->step(step, 1);
    EXPECT_EQ(at(m), -60);
    editor->step(step, 1);
    EXPECT_EQ(at(m), -60) << "a negative value is raised to 0 before the step";
    // From -60 the value is first raised to 0, and then the step up gives 60, not 0.
    editor->step(step, 0);
    EXPECT_EQ(at(m), 60);
  }
  // The floor is 1.0 and the step 0.1: 1.0 goes down to 0.9, the next step down starts again from
  // 1.0 and gives 0.9, and the step up from 0.9 gives 1.1. The comparisons allow for float
  // rounding.
  auto& scale = s().baseSettings.CardLayoutScale;
  scale = 1.0f;
  editor->step(LayoutStep::Mw12, 1);
  EXPECT_NEAR(scale, 0.9, 1e-6);
  editor->step(LayoutStep::Mw12, 1);
  EXPECT_NEAR(scale, 0.9, 1e-6);
  editor->step(LayoutStep::Mw12, 0);
  EXPECT_NEAR(scale, 1.1, 1e-6);

  // Starts below the floor: a step down from 0.55 ends at 1.0.
  b().PageLineSpacing(0) = 0.55f;
  editor->step(LayoutStep::Mw1, 1);
  EXPECT_FLOAT_EQ(b().PageLineSpacing(0), 1.0f);
  EXPECT_TRUE(card->logged("save current")) << "a spacing step writes this computer's settings";
  EXPECT_TRUE(std::filesystem::exists(cardSettingsFile()));
}

TEST_F(PageLayoutEditorTest, TypeWidthsAlignmentKindAndBold) {
  auto& widths = s().baseSettings.TypeValueWidths;
  widths = {0, 0, 0, 0};
  // From 0 a step down leaves 1 in the number width, while the widths of the other types may
  // become negative.
  editor->step(LayoutStep::Chis, 1);
  EXPECT_EQ(widths[1], 1) << "the number width stays non-negative";
  editor->step(LayoutStep::Kach, 1);
  EXPECT_EQ(widths[0], -1);
  editor->step(LayoutStep::Dat, 1);
  EXPECT_EQ(widths[2], -1);
  editor->step(LayoutStep::Stro, 0);
  EXPECT_EQ(widths[3], 1);

  std::vector<std::string> captions;
  std::vector<int> values;
  // Four clicks for three alignments, so that the last one shows the cycle returning to its
  // beginning: 0, 1, 2, 0, 1.
  for (int i = 0; i < 4; ++i) {
    editor->Me4_Click();
    captions.push_back(editor->model().Me4);
    values.push_back(b().ParamValueAlignment(card_test::P::Weight));
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"справа", "по центру", "слева", "справа"}));
  EXPECT_EQ(values, (std::vector<int>{1, 2, 0, 1}));

  editor->opt_Click(2);
  EXPECT_EQ(b().PageKinds(0), 2);
  editor->opt_Click(0);
  editor->Jind_Click(1);
  EXPECT_EQ(at(b().PositionBold), 1);
  // The chart colour shift has two values, and a click switches between 0 and 9.
  editor->cveet_Click();
  EXPECT_EQ(s().baseSettings.ChartColourShift, 9);
  editor->cveet_Click();
  EXPECT_EQ(s().baseSettings.ChartColourShift, 0);
}

// Sets values on three pages, clears the shown page, then clears all of them, and checks at both
// stages what must survive as well as what must go.
TEST_F(PageLayoutEditorTest, ClearAllKeepsPageKindsChartFontsAndTheOtherAllPageSettings) {
  for (int page = 0; page <= 2; ++page) {
    b().PageFontSize(page) = 14;
    b().PageWidth(page) = 9000;
    b().PageChartFontSize(page) = 11;
    b().PositionLines(4, page) = 3;
    b().PositionBoxWidth(4, page) = 4000;
    b().PositionListFontSize(4, page) = 12;
  }
  b().ValueLabelWidths(card_test::P::Weight) = 40;
  b().ParamValueAlignment(card_test::P::Weight) = 2;
  s().baseSettings.CardLayoutScale = 1.3f;
  s().baseSettings.CardFontSize = 13;

  editor->CLEA_Click();
  EXPECT_EQ(b().PageFontSize(0), 0);
  EXPECT_EQ(b().PositionBoxWidth(4, 0), 0);
  EXPECT_EQ(b().PageFontSize(1), 14) << "clear empties the shown page only";
  EXPECT_TRUE(card->logged("page 0"));

  // Goes over every page and also resets the parameter widths, the alignments and the layout
  // scale, whose neutral value is 1 and not 0.
  editor->Mcl1_Click();
  for (int page = 0; page <= 2; ++page) {
    EXPECT_EQ(b().PageFontSize(page), 0);
    EXPECT_EQ(b().PageWidth(page), 0);
    EXPECT_EQ(b().PositionLines(4, page), 0);
    EXPECT_EQ(b().PositionListFontSize(4, page), 0);
    EXPECT_EQ(b().PageChartFontSize(page), 11);
  }
  // The test never sets this kind: it is 2 in the base from the start and has to outlive the
  // clearing.
  EXPECT_EQ(b().PageKinds(2), 2);
  EXPECT_EQ(b().ValueLabelWidths(card_test::P::Weight), 0);
  EXPECT_EQ(b().ParamValueAlignment(card_test::P::Weight), 0);
  EXPECT_EQ(s().baseSettings.CardLayoutScale, 1.0f);
  EXPECT_EQ(s().baseSettings.CardFontSize, 13);
}

TEST_F(PageLayoutEditorTest, TheFieldListNamesThePageParametersAndChoosesOne) {
  editor->M4_Click();
  EXPECT_TRUE(editor->model().fieldListShown);
  EXPECT_EQ(editor->model().fieldList, (std::vector<std::string>{"3. Пол", "4. Вес", "5. Диагноз"}));
  // The list index counts from 0 and the page's fields begin at position 3, so index 2 is the
  // field at position 5.
  editor->VIIII_MouseUp(2);
  EXPECT_FALSE(editor->model().fieldListShown);
  EXPECT_EQ(s().work.CardPosition, 5);
  EXPECT_EQ(s().work.CurrentColumn, card_test::P::Diagnosis);
  EXPECT_EQ(editor->model().M4, "name 5");
}

// The layout goes to this computer's settings file and the base on disk is left alone. The
// parameter widths are not part of that file, so they are lost for the next run.
TEST_F(PageLayoutEditorTest, TheSaveForThisComputerKeepsTheLayoutButNotTheParameterWidths) {
  b().PositionLines(4, 0) = 3;
  b().ValueLabelWidths(card_test::P::Weight) = 40;
  // Frozen beforehand, so that the check after the save sees the flag really being cleared.
  s().windowOptions.FormSettingsFrozen = 1;
  EXPECT_EQ(editor->Com1komp_Click(), design::LayoutAfter::ReopenOverCard);
  EXPECT_EQ(s().windowOptions.FormSettingsFrozen, 0) << "a save of this window clears the freeze";
  EXPECT_EQ(s().cardState.CardLayoutSavedMark, 1);
  EXPECT_EQ(ws->dialogs.texts().back(), design::kSavedForThisComputer);
  EXPECT_TRUE(card->logged("save recorded"));
  EXPECT_TRUE(card->logged("unload card"));

  // Another run: the base as it is on disk, then this computer's file over it.
  auto again = workstation();
  // The order is that of a real start: the base is read first, and the settings file then
  // overrides its layout.
  model::LoadFormSettings(again->s(), "A_A", nullptr, 0);
  EXPECT_EQ(again->b().PositionLines(4, 0), 3);
  EXPECT_EQ(again->b().ValueLabelWidths(card_test::P::Weight), 0);
}

TEST_F(PageLayoutEditorTest, TheSaveForAllKeepsEverythingAndReportsAFailedWrite) {
  b().PositionLines(4, 0) = 3;
  b().ValueLabelWidths(card_test::P::Weight) = 40;
  EXPECT_EQ(editor->savee_Click(), design::LayoutAfter::Close);
  EXPECT_EQ(ws->dialogs.texts().back(), design::kSavedForAll);
  EXPECT_EQ(s().cardState.FieldAdjustMode.asNumber(), 0);
  forgetCardSettings();
  // LoadFormSettings is not called here, unlike after the save for this computer, so the layout
  // and the width can only have come from the base file.
  auto again = workstation();
  EXPECT_EQ(again->b().PositionLines(4, 0), 3);
  EXPECT_EQ(again->b().ValueLabelWidths(card_test::P::Weight), 40);

  // A base that cannot be written is told, and nothing claims success.
  ws->dialogs.shown.clear();
  // The path leads through a folder that isn't there, so the write fails. The editor then returns
  // Nothing instead of Close, and the error is the one message shown.
  s().storage.paths.BasePath = folder + "/missing/clinic.kvr";
  EXPECT_EQ(editor->savee_Click(), design::LayoutAfter::Nothing);
  EXPECT_EQ(ws->dialogs.texts(), (std::vector<std::string>{model::kBaseWriteErrorText}));
}

TEST_F(PageLayoutEditorTest, TheResetDeletesOnlyThisBasesCardFileAndEndsTheProgram) {
  card->saveCardSettings(true);
  // Each of these names differs from the card's own file in one part, the base or the window, so a
  // reset that matched too loosely would delete one of them.
  const std::string other = dir.file("VORTELA/otherA_A.ini");
  const std::string table = dir.file("VORTELA/clinicTEXBASE.ini");
  for (const auto& f : {other, table}) std::ofstream(f) << "1,2,3,4\r\n";
  ASSERT_TRUE(std::filesystem::exists(cardSettingsFile()));

  // With nothing unsaved there is nothing to ask.
  EXPECT_EQ(editor->ComSBROS_Click(), design::LayoutAfter::ProgramEnds);
  EXPECT_FALSE(std::filesystem::exists(cardSettingsFile()));
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_TRUE(std::filesystem::exists(table));
  EXPECT_EQ(s().windowOptions.FormSettingsFrozen, 1);
  // The list holds the reset message alone, which also proves that no question about saving came
  // before it.
  EXPECT_EQ(ws->dialogs.texts(), std::vector<std::string>{design::resetMessage()});
  EXPECT_TRUE(s().quitRequested());
}

// The program ends after the reset, so what the base holds unsaved is offered for saving
// first; Cancel or a failed save keeps everything and the program running.
TEST_F(PageLayoutEditorTest, TheResetOffersToSaveUnsavedChangesFirst) {
  card->saveCardSettings(true);
  // Marks the base as changed without a real edit, which is enough for the reset to ask.
  services::markStructureChanged(s());
  ws->dialogs.answers = {model::Answer::Cancel};
  EXPECT_EQ(editor->ComSBROS_Click(), design::LayoutAfter::Nothing);
  ASSERT_EQ(ws->dialogs.shown.size(), 1u);
  EXPECT_EQ(ws->dialogs.shown[0].buttons, model::Buttons::YesNoCancel);
  EXPECT_TRUE(std::filesystem::exists(cardSettingsFile()));
  EXPECT_FALSE(s().quitRequested());
  EXPECT_EQ(s().windowOptions.FormSettingsFrozen, 0);

  ws->dialogs.shown.clear();
  // With Yes the base is saved before the file is deleted, and the mark of unsaved changes is gone
  // afterwards.
  ws->dialogs.answers = {model::Answer::Yes};
  EXPECT_EQ(editor->ComSBROS_Click(), design::LayoutAfter::ProgramEnds);
  EXPECT_FALSE(services::structureChanged(s()));
  // The first entry is compared with itself, so this checks the number and order of the messages,
  // question, saved, reset, and not the wording of the question.
  EXPECT_EQ(ws->dialogs.texts(),
            (std::vector<std::string>{ws->dialogs.shown[0].text, services::kSavedText, design::resetMessage()}));
  EXPECT_FALSE(std::filesystem::exists(cardSettingsFile()));
  EXPECT_TRUE(s().quitRequested());
}

// The two flags end at different moments: the close picture switches the adjust mode off and asks
// for the window to be closed, while the open flag is cleared only by the unload.
TEST_F(PageLayoutEditorTest, OpenFlagAndAdjustModeFollowTheWindow) {
  s().cardState.FieldAdjustMode = model::Cell::number(1);
  editor->Form_Activate();
  EXPECT_EQ(s().cardState.FieldSettingsOpen, 1);
  EXPECT_EQ(editor->model().Me3, "12");
  EXPECT_EQ(editor->jmgg4_Click(), design::LayoutAfter::Close);
  EXPECT_EQ(s().cardState.FieldAdjustMode.asNumber(), 0);
  editor->Form_Unload();
  EXPECT_EQ(s().cardState.FieldSettingsOpen, 0);
}

}  // namespace
