/*
 * Drives the design windows over a shown card with simulated mouse and keyboard input: field
 * layout, appearance, list geometry and the card's page menu. Answers, colours and files for the
 * dialogs are queued in the workstation before the click that asks for them, and the messages
 * shown are read back afterwards. Results are checked in the session's settings, in the base and
 * on the card's own labels. Windows that close during a click are looked up in the registry only
 * after the pending events have run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "card/forms/card_windows_fixture.h"
#include "card/forms/A_A.h"
#include "design/forms/CardDesignHooks.h"
#include "design/forms/NASTR07.h"
#include "design/forms/NASTR_PANEL3.h"
#include "design/forms/NstMenu.h"
#include "model/card_colours.h"
#include "platform/input.h"
#include "platform/units.h"
#include "services/card_state.h"
#include "support/window_test.h"

using namespace card_test;

namespace {

// The card is shown before each test, since the windows opened here work on it.
struct DesignWindowsTest : CardWindowsTest {
  void SetUp() override {
    CardWindowsTest::SetUp();
    show();
  }
  template <class W>
  W& open() {
    return windows->show<W>();
  }
  void clickLabel(QWidget& w) { testing_support::click(w, w.rect().center()); }
  void screenshot(QWidget& w, const std::string& name) { testing_support::screenshot(w, "vortela_design_" + name); }
};

// Follows one adjusting session from start to end: choose a field on the card, change it from the
// panel, close the panel. The value editor must stay hidden throughout the choosing.
TEST_F(DesignWindowsTest, TheLayoutWindowAdjustsTheFieldClickedOnTheCard) {
  screenshot(*card, "card_before_layout");
  // The mode is set before the panel opens. It is what turns a click on the card into a choice of
  // field.
  ws->s().cardState.FieldAdjustMode = model::Cell::number(1);
  auto& panel = open<design::NASTR_PANEL3>();
  EXPECT_EQ(ws->s().cardState.FieldSettingsOpen, 1);
  screenshot(panel, "nastr_panel3");

  // A click on a field's value or name chooses it instead of editing it.
  clickLabel(card->Lab2(5));
  EXPECT_EQ(panel.control("M4").caption(), "Диагноз");
  EXPECT_FALSE(card->editor().model().shown);
  clickLabel(card->Lab1(4));
  EXPECT_EQ(panel.control("M4").caption(), "Вес");
  EXPECT_EQ(ws->s().work.CurrentColumn, P::Weight);
  EXPECT_FALSE(card->editor().model().shown);

  // Both measures are taken after the field is chosen and before a step is made, so the later
  // comparisons show the effect of the panel alone.
  const int top = platform::twipsTop(card->Lab1(4));
  const double font = card->Lab1(4).font().pointSizeF();
  clickLabel(panel.control("HHH2(0)"));  // one more row above the field
  clickLabel(panel.control("HHH2(0)"));
  // A larger name: from the date name label's font (10) to 14.
  for (int i = 0; i < 4; ++i) clickLabel(panel.control("шр1(0)"));
  EXPECT_EQ(panel.control("Me6").caption(), "14");
  EXPECT_GT(platform::twipsTop(card->Lab1(4)), top);
  EXPECT_GT(card->Lab1(4).font().pointSizeF(), font);
  // One click moves the alignment on from its start, and the caption and the stored number change
  // together: "справа" is stored as 1.
  clickLabel(panel.control("Me4"));
  EXPECT_EQ(panel.control("Me4").caption(), "справа");
  EXPECT_EQ(ws->b().ParamValueAlignment(P::Weight), 1);
  screenshot(*card, "card_after_layout");

  // The close picture ends the adjusting: a click edits the value again.
  clickLabel(panel.control("jmgg4"));
  // Pending events run first, so that a deferred removal of the panel is finished when the
  // registry is asked.
  QApplication::processEvents();
  EXPECT_EQ(ws->s().cardState.FieldAdjustMode.asNumber(), 0);
  EXPECT_EQ(platform::windowsOf(ws->s()).find(design::NASTR_PANEL3::ClassName), nullptr);
}

TEST_F(DesignWindowsTest, TheAppearanceWindowSetsAColourAndACancelledDialogChangesNothing) {
  auto& w = open<design::NASTR07>();
  EXPECT_EQ(ws->s().cardState.AppearanceSettingsOpen, 1);
  screenshot(w, "nastr07");
  // An empty entry plays the user cancelling the colour dialog. The setting, the messages and the
  // loaded card must then all be as before.
  ws->dialogs.colours = {std::nullopt};
  const model::Cell before = ws->s().baseSettings.DataBackColour;
  clickLabel(w.LabCvet(8));
  EXPECT_EQ(ws->s().baseSettings.DataBackColour, before);
  EXPECT_TRUE(ws->dialogs.shown.empty());
  EXPECT_NE(platform::windowsOf(ws->s()).find(card::A_A::ClassName), nullptr);

  // The same label with a colour chosen: the value is stored, the reload message is shown and the
  // card is unloaded. After the events have run, card and w no longer refer to open windows, so
  // the checks ask only the registry.
  ws->dialogs.colours = {0x3366CCu};
  clickLabel(w.LabCvet(8));
  EXPECT_EQ(model::colourNumber(ws->s().baseSettings.DataBackColour), 0x3366CCu);
  EXPECT_EQ(ws->dialogs.texts().back(), design::AppearanceEditor::kReloadCard);
  // The card is unloaded so that it shows every change when it opens again; this window
  // goes with it.
  QApplication::processEvents();
  EXPECT_EQ(platform::windowsOf(ws->s()).find(card::A_A::ClassName), nullptr);
  EXPECT_EQ(platform::windowsOf(ws->s()).find(design::NASTR07::ClassName), nullptr);
}

// The boxes act on the mouse's release, when the box already shows the user's tick.
TEST_F(DesignWindowsTest, TheAppearanceWindowsBoxesStoreWhatTheUserTicked) {
  auto& w = open<design::NASTR07>();
  auto& frame = w.box(design::AppearanceBox::chhh2M);
  const int before = ws->s().baseSettings.MenuFrameOn;
  testing_support::tick(frame);
  // Only 1 counts as ticked, so the first tick turns 1 into 0 and any other value into 1. The
  // second tick must bring back the starting value.
  EXPECT_EQ(frame.value(), before == 1 ? 0 : 1);
  EXPECT_EQ(ws->s().baseSettings.MenuFrameOn, frame.value());
  testing_support::tick(frame);
  EXPECT_EQ(ws->s().baseSettings.MenuFrameOn, before);
}

TEST_F(DesignWindowsTest, AColourLabelIsFramedOnlyWhileTheMouseIsOverIt) {
  auto& w = open<design::NASTR07>();
  platform::Label& label = w.LabCvet(3);
  EXPECT_FALSE(label.framed());
  // The events are sent straight to the label, so the test doesn't depend on where the real
  // pointer is, and sendEvent returns after they are handled.
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), label.mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(&label, &enter);
  EXPECT_TRUE(label.framed());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&label, &leave);
  EXPECT_FALSE(label.framed());
}

TEST_F(DesignWindowsTest, DeletingTheRecordFromTheAppearanceWindowAsksAndNoKeepsIt) {
  // The second workstation opens the base before the deletion, so it holds the old records and has
  // something to be told about.
  auto other = workstation();
  other->showCard();
  auto& w = open<design::NASTR07>();
  // Key 13 is Enter: the number 4 typed in the record box takes the card to the fourth record.
  card->controller().Numtxt_KeyUp(13, "4");
  const int count = ws->b().RecordCount;
  ws->dialogs.shown.clear();
  ws->dialogs.answers = {model::Answer::No};
  clickLabel(w.control("LUdal"));
  ASSERT_EQ(ws->dialogs.shown.size(), 1u);
  EXPECT_EQ(ws->dialogs.shown[0].buttons, model::Buttons::YesNo);
  EXPECT_NE(ws->dialogs.shown[0].text.find("Удалить запись ID № 24-104  Пациент 4 ?"), std::string::npos);
  EXPECT_EQ(ws->b().RecordCount, count);
  EXPECT_EQ(model::cellText(ws->b().ValueTable(P::Name, 4)), "Пациент 4");

  // After Yes the later records move up by one, so row 4 now holds patient 5, and the card, still
  // at that place, shows 24-105.
  ws->dialogs.answers = {model::Answer::Yes};
  clickLabel(w.control("LUdal"));
  EXPECT_EQ(ws->b().RecordCount, count - 1);
  EXPECT_EQ(model::cellText(ws->b().ValueTable(P::Name, 4)), "Пациент 5");
  EXPECT_EQ(card->Lab2(1).caption(), "24-105");
  // Saved in full: the other workstation is told to read the base again, and has lost it too.
  other->card->IZM_Schit();
  EXPECT_EQ(other->dialogs.texts().back(), "ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ");
  EXPECT_EQ(other->b().RecordCount, count - 1);
  EXPECT_EQ(model::cellText(other->b().ValueTable(P::Name, 4)), "Пациент 5");
}

// The icon is never sent a leave event. Its border has to go because the menu entry was entered,
// which is the case when the menu opens under the pointer.
TEST_F(DesignWindowsTest, AMenuEntryUnderTheMouseTakesTheHoverBorderOffThePageMenuIcon) {
  const auto enter = [](QWidget& w) {
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(&w, &e);
  };
  auto& icon = card->control("Image15");
  enter(icon);
  EXPECT_TRUE(icon.hovered());
  card->NNastr2();
  auto& entry = card->control("Men1(3)");
  enter(entry);
  EXPECT_TRUE(entry.font().bold());
  EXPECT_FALSE(icon.hovered());
}

TEST_F(DesignWindowsTest, TheMenusPictureButtonChoosesWithTheAppearanceWindowsDialog) {
  const std::string chosen = dir.file("garden.jpg");
  {
    // The inner block closes the file before the dialog hands it over. The first string is given
    // its length, 16, because it contains zero bytes: built from the bare literal it would stop
    // after four.
    std::ofstream out(chosen, std::ios::binary);
    // The frame of a picture: start, an application segment, a scan header and data, end.
    out << std::string("\xFF\xD8\xFF\xE0\x00\x06JFIF\xFF\xDA\x00\x04\x01\x00", 16) << "scan data"
        << std::string("\xFF\xD9", 2);
  }
  ws->dialogs.files = {model::FileDialogResult{chosen}};
  card->NNastr2();
  clickLabel(card->control("CmZast"));
  ASSERT_EQ(ws->dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(ws->dialogs.fileRequests[0].filter, "Картинки (*.jpg)|*.jpg");
  EXPECT_TRUE(std::filesystem::exists(design::backgroundPicturePath(ws->s())));
  // The window lent its dialog without showing itself.
  auto* appearance = platform::windowsOf(ws->s()).find(design::NASTR07::ClassName);
  ASSERT_NE(appearance, nullptr);
  EXPECT_FALSE(appearance->isVisible());
}

TEST_F(DesignWindowsTest, TheListGeometryWindowRefusesARowLimitBelowOne) {
  auto& w = open<design::NstMenu>();
  screenshot(w, "nstmenu");
  EXPECT_EQ(w.TCT88().text(), "40");
  w.TCT88().setFocus();
  // The box is emptied so that the typed text is 0 alone. That is below one, and the stored limit
  // stays 40; afterwards 1 followed by a typed 2 gives 12, which is accepted.
  w.TCT88().setText("");
  testing_support::type(w.TCT88(), Qt::Key_0, "0");
  EXPECT_EQ(ws->s().baseSettings.PopupRowsPerColumn, 40);
  w.TCT88().setText("1");
  testing_support::type(w.TCT88(), Qt::Key_2, "2");
  EXPECT_EQ(ws->s().baseSettings.PopupRowsPerColumn, 12);
}

}  // namespace
