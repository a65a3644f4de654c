/*
 * Exercises the window that edits the card's colours, fonts, frame and background picture, and the
 * saving of those choices. Answers to dialogs are queued in advance; the editor stores each
 * accepted choice in the session and passes the effect to a card that records it. The tests then
 * compare the settings, the card's skin and background, its log and the messages shown. Log and
 * messages pile up, so they are emptied where an earlier step could hide a wrong result. The last
 * test asks for the background plan from a bare session, without the window.
 */
#include "design/card_appearance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "design/card_settings_saves.h"
#include "design/design_fixture.h"
#include "model/card_colours.h"
#include "model/form_settings.h"
#include "services/card_state.h"
#include "support/temp_dir.h"

using namespace design_test;
using design::AppearanceBox;

namespace {

// A picture's frame: the start, an application segment, a scan header and its data, the end.
const std::string kJpeg =
    std::string("\xFF\xD8\xFF\xE0\x00\x06JFIF\xFF\xDA\x00\x04\x01\x00", 16) + "scan data" + std::string("\xFF\xD9", 2);

struct AppearanceTest : DesignTest {
  std::unique_ptr<design::AppearanceEditor> window;
  // The inherited set-up must run first, since the session and the card come from it. The colours
  // are reset before the window loads, so that each test starts from the same set.
  void SetUp() override {
    DesignTest::SetUp();
    model::ResetColours(s());
    window = std::make_unique<design::AppearanceEditor>(s(), *card);
    window->Form_Load();
  }
  std::string picture() const { return design::backgroundPicturePath(ws->s()); }
  // Binary mode keeps the picture bytes from being translated on Windows. The unnamed stream
  // closes at the end of its statement, so the file is complete when the path is returned.
  std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(AppearanceTest, EachSlotSetsItsColourOfItsPairAndACancelChangesNothing) {
  // Slot 7 is the data text, slot 8 the data background.
  struct Case {
    int slot;
    // A pointer to member lets one loop check ten different settings.
    model::Cell model::BaseSettings::*colour;
  } cases[] = {{1, &model::BaseSettings::MenuBackColour},   {2, &model::BaseSettings::MenuForeColour},
               {3, &model::BaseSettings::CardBackColour},   {4, &model::BaseSettings::CardForeColour},
               {5, &model::BaseSettings::InputBackColour},  {6, &model::BaseSettings::InputForeColour},
               {7, &model::BaseSettings::DataForeColour},   {8, &model::BaseSettings::DataBackColour},
               {9, &model::BaseSettings::MarkerBackColour}, {10, &model::BaseSettings::MarkerForeColour}};
  for (const Case& c : cases) {
    // Gives each slot a colour of its own, from 0x010203 for slot 1 to 0x0A141E for slot 10. No
    // byte overflows into the next, so a choice stored under the wrong slot shows as a wrong
    // number.
    const std::uint32_t chosen = 0x010203u * static_cast<std::uint32_t>(c.slot);
    ws->dialogs.colours = {chosen};
    window->LabCvet_Click(c.slot);
    EXPECT_EQ(model::colourNumber(s().baseSettings.*c.colour), chosen) << c.slot;
  }
  const design::CardSkin& skin = card->skin;
  EXPECT_EQ(skin.valueLabels.fore, 0x010203u * 7);
  EXPECT_EQ(skin.valueLabels.back, 0x010203u * 8);
  EXPECT_EQ(skin.nameLabels.back, 0x010203u * 3);
  EXPECT_EQ(skin.pageList.back, 0x010203u * 1) << "the menu pair overrides the card pair on the page list";
  EXPECT_EQ(skin.pageListSelection.back, 0x010203u * 9);
  EXPECT_EQ(skin.dayCounter.fore, 0x010203u * 6);
  EXPECT_EQ(skin.editorBox.back, 0x010203u * 5);
  // One repaint for each of the ten accepted colours; the count must still be 10 after the
  // cancelled dialog.
  EXPECT_EQ(card->skins, 10);
  EXPECT_EQ(ws->dialogs.texts().back(), design::AppearanceEditor::kReloadCard);
  EXPECT_TRUE(card->logged("unload card"));

  // A cancelled dialog: no colour, no repaint, no message, the card stays.
  ws->dialogs.shown.clear();
  // The accepted choices have already logged an unloaded card, so without this the check below
  // would fail on their entries.
  card->log.clear();
  ws->dialogs.colours = {std::nullopt};
  window->LabCvet_Click(8);
  EXPECT_EQ(model::colourNumber(s().baseSettings.DataBackColour), 0x010203u * 8);
  EXPECT_EQ(card->skins, 10);
  EXPECT_TRUE(ws->dialogs.shown.empty());
  EXPECT_FALSE(card->logged("unload card"));
}

TEST_F(AppearanceTest, TheDefaultsGiveTheDataAndMarkerBackgroundsTheirOwnValues) {
  // Taking the defaults repaints the card at once, but unlike a single colour choice it shows no
  // reload message and leaves the card loaded.
  window->LabCvet0_Click();
  EXPECT_EQ(model::colourNumber(s().baseSettings.DataBackColour), 0xFFFFFFu);
  EXPECT_EQ(model::colourNumber(s().baseSettings.MarkerBackColour), 0x40C0u);
  EXPECT_EQ(card->skin.recordNumber.back, 0x40C0u);
  EXPECT_TRUE(ws->dialogs.shown.empty());
  EXPECT_FALSE(card->logged("unload card"));
}

TEST_F(AppearanceTest, TheLoadShowsTheForecastBoxUnlessItIsHidden) {
  // Each case gives the stored setting, the value expected after loading and whether the box
  // shows. A 3 is brought back to 0 and counts as shown, while 1 stays and hides the box.
  for (const auto& [setting, kept, shown] : {std::tuple{0, 0, true}, std::tuple{3, 0, true}, std::tuple{1, 1, false}}) {
    card->log.clear();
    s().baseSettings.HideForecastButton = static_cast<std::int16_t>(setting);
    design::AppearanceEditor(s(), *card).Form_Load();
    EXPECT_EQ(s().baseSettings.HideForecastButton, kept) << setting;
    EXPECT_TRUE(card->logged(shown ? "forecast shown" : "forecast hidden")) << setting;
  }
}

TEST_F(AppearanceTest, BoxesStoreTheirSettingsAndActAtOnce) {
  window->box(AppearanceBox::Cxlsx, 1);
  EXPECT_EQ(s().cardState.TemplateExtension, ".xlsx");
  window->box(AppearanceBox::Cxlsx, 0);
  EXPECT_EQ(s().cardState.TemplateExtension, ".xls");
  window->box(AppearanceBox::CFonA, 1);
  EXPECT_TRUE(card->background.namesOpaque);
  window->box(AppearanceBox::CFonB, 0);
  EXPECT_FALSE(card->background.valuesOpaque);
  window->box(AppearanceBox::chhh2, 1);
  EXPECT_EQ(s().baseSettings.CardFrameOn, 1);
  EXPECT_TRUE(card->logged("resize"));
  window->box(AppearanceBox::PSpecForm, 1);
  EXPECT_EQ(s().baseSettings.SpecialFormFlag, 1);
  // The typed width takes a decimal comma and is rounded, so 149,6 gives 150. Text that is no
  // number gives 0, and 99999 stops at 32767, the largest 16-bit value; a negative width is kept
  // as typed.
  for (auto [typed, width] : {std::pair{"150", 150}, std::pair{"149,6", 150}, std::pair{"abc", 0},
                              std::pair{"99999", 32767}, std::pair{"-40", -40}}) {
    window->TWram0_KeyUp(typed);
    EXPECT_EQ(s().baseSettings.CardFrameWidth, width) << typed;
  }
  // After the click on TfonB, the font picked from the list becomes the data font and the list
  // closes. A name typed into TfonA reaches the name font without the list.
  window->TfonB_Click();
  window->ComboFont_MouseUp("Tahoma");
  EXPECT_EQ(s().baseSettings.CardDataFont, "Tahoma");
  EXPECT_EQ(window->model().TfonB, "Tahoma");
  EXPECT_FALSE(window->model().fontListShown);
  window->TfonA_KeyUp("Times New Roman");
  EXPECT_EQ(s().baseSettings.CardNameFont, "Times New Roman");
}

TEST_F(AppearanceTest, APictureChosenWhileHiddenIsCopiedButNotShown) {
  s().baseSettings.HideCardPicture = 1;
  const std::string chosen = writeFile("sea.jpg", kJpeg);
  ws->dialogs.files = {{chosen, 1}};
  // The choice counts as successful and the file is copied, yet nothing is handed to the card to
  // load while the picture is hidden.
  EXPECT_TRUE(design::chooseBackgroundPicture(s(), *card));
  EXPECT_EQ(testing_support::readBytes(picture()), kJpeg);
  EXPECT_TRUE(card->background.pictureToLoad.empty());
  EXPECT_FALSE(card->background.showPicture);
  EXPECT_EQ(ws->dialogs.fileRequests.back().filter, "Картинки (*.jpg)|*.jpg");

  // Shown once the picture is no longer hidden.
  window->box(AppearanceBox::Czast, 0);
  EXPECT_TRUE(card->logged("picture shown"));
  // The copy made earlier is used, so the picture need not be chosen again.
  EXPECT_EQ(card->background.pictureToLoad, picture());
  EXPECT_TRUE(card->background.hideBottomBar);
}

TEST_F(AppearanceTest, APictureThatCannotBeReadLeavesTheBackgroundWithAMessage) {
  const std::string old = writeFile("VORTELA/vortela.jpg", kJpeg);
  ASSERT_EQ(old, picture());
  const int before = card->backgrounds;
  // No name, a missing file, the picture file itself: nothing, and nothing said.
  ws->dialogs.files = {{"", 1}, {dir.file("none.jpg"), 1}, {picture(), 1}};
  // Each pass takes the next queued answer. The third is the destination file itself, which is
  // turned down as quietly as a missing one.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(design::chooseBackgroundPicture(s(), *card));
  EXPECT_TRUE(ws->dialogs.shown.empty());
  // A file that is no picture, or one cut off: told, and the old picture stays.
  ws->dialogs.files = {{writeFile("notes.jpg", "just text"), 1},
                       {writeFile("cut.jpg", kJpeg.substr(0, kJpeg.size() - 4)), 1},
                       {writeFile("head.jpg", kJpeg.substr(0, 8)), 1},
                       {writeFile("start.jpg", "\xFF\xD8\xFF\xE0 only a start"), 1}};
  // The cut file lacks its two-byte end marker and the last two data bytes. The 8-byte head stops
  // inside the application segment, whose stated length of 6 would need 10 bytes in all.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(design::chooseBackgroundPicture(s(), *card)) << i;
  EXPECT_EQ(ws->dialogs.shown.size(), 4u);
  EXPECT_EQ(testing_support::readBytes(picture()), kJpeg);
  EXPECT_EQ(card->backgrounds, before);
}

TEST_F(AppearanceTest, AfterTheResetTheSaveForThisComputerWritesNothing) {
  // Saving once first proves that this button does write the file, so its absence after the reset
  // means something.
  window->inisave_Click();
  ASSERT_TRUE(std::filesystem::exists(cardSettingsFile()));
  EXPECT_EQ(window->ComSBROS_Click(), design::AppearanceAfter::Nothing);
  EXPECT_FALSE(std::filesystem::exists(cardSettingsFile()));
  EXPECT_EQ(ws->dialogs.texts().back(), design::resetMessage());
  EXPECT_FALSE(s().quitRequested()) << "this window's reset only unloads the card";
  // The save still answers Close as if it had been done, but the file removed by the reset must
  // not come back.
  EXPECT_EQ(window->inisave_Click(), design::AppearanceAfter::Close);
  EXPECT_FALSE(std::filesystem::exists(cardSettingsFile()));
}

TEST_F(AppearanceTest, TheSaveForAllKeepsTheColoursInTheBaseAndReportsAFailure) {
  ws->dialogs.colours = {0x123456u};
  window->LabCvet_Click(8);
  ws->dialogs.shown.clear();
  window->savee_Click();
  EXPECT_EQ(ws->dialogs.texts(), (std::vector<std::string>{design::kSavedForAll}));
  forgetCardSettings();
  {
    // A second workstation opened on the same base has to find the colour there. The braces end it
    // before the failing save is tried.
    auto again = workstation();
    EXPECT_EQ(model::colourNumber(again->s().baseSettings.DataBackColour), 0x123456u);
  }
  ws->dialogs.shown.clear();
  // The folder does not exist, so the base cannot be written. Comparing the whole message list
  // also shows that the success text is not given along with the error.
  s().storage.paths.BasePath = folder + "/missing/clinic.kvr";
  window->savee_Click();
  EXPECT_EQ(ws->dialogs.texts(), (std::vector<std::string>{model::kBaseWriteErrorText}));
}

TEST_F(AppearanceTest, CloseAndOfferSaveLeavesTheCardLayingItselfOutAgain) {
  s().windowOptions.ResizeSuspended = 0;
  EXPECT_EQ(window->Image2_Click(), design::AppearanceAfter::CloseOfferSave);
  // It was 0 before the click, so a suspension left on by closing would show here and keep the
  // card from laying itself out.
  EXPECT_EQ(s().windowOptions.ResizeSuspended, 0);
  EXPECT_EQ(s().cardState.FieldAdjustMode.asNumber(), 0);
  EXPECT_TRUE(card->logged("relayout"));
  // The open flag follows the window: set on activation, cleared on unload.
  window->Form_Activate();
  EXPECT_EQ(s().cardState.AppearanceSettingsOpen, 1);
  window->Form_Unload();
  EXPECT_EQ(s().cardState.AppearanceSettingsOpen, 0);
}

TEST(CardBackground, FollowsTheSettingsAndThePictureFile) {
  testing_support::TempDir dir;
  model::Session s(model::Paths(dir.path().string()));
  auto& c = s.baseSettings;
  c.HideMiniBackground = 1;
  c.HideCardStartHint = 1;
  c.DataBackOn = 1;
  design::BackgroundPlan plan = design::ZZas(s);
  EXPECT_FALSE(plan.miniBackground);
  EXPECT_TRUE(plan.hideStartHint);
  EXPECT_TRUE(plan.valuesOpaque);
  EXPECT_FALSE(plan.namesOpaque);
  EXPECT_TRUE(plan.showPicture) << "a picture not hidden is shown with what it has";
  EXPECT_TRUE(plan.pictureToLoad.empty()) << "there is no picture file";
  // An output stream does not create missing folders, so the program folder has to exist before
  // the picture is written.
  std::filesystem::create_directories(s.paths().programFolder());
  std::ofstream(design::backgroundPicturePath(s)) << kJpeg;
  EXPECT_EQ(design::ZZas(s).pictureToLoad, design::backgroundPicturePath(s));
  c.HideCardPicture = 1;
  plan = design::ZZas(s);
  // Hiding wins over the file: it still exists, but the new plan neither shows nor loads it.
  EXPECT_FALSE(plan.showPicture);
  EXPECT_TRUE(plan.pictureToLoad.empty());
}

}  // namespace
