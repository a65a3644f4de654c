/*
 * Takes the card controller through its life on a base written to disk: load, layout pass, first
 * activation, later activations, query and unload. A test typically writes a base with adjusted
 * settings, opens a workstation, calls the form events in that order and compares the session's
 * state with what the fakes recorded. The load writes this computer's card settings file, which a
 * later workstation in the same folder reads; some tests rely on that file and others remove it
 * first.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "card_fixture.h"
#include "model/card_colours.h"
#include "model/form_settings.h"
#include "model/journal.h"
#include "services/card_state.h"

using namespace card_test;

namespace {

struct CardLifeTest : CardBaseTest {};

TEST_F(CardLifeTest, LoadDefaults) {
  writeBase([](model::Session& s) {
    auto& c = s.baseSettings;
    // Each zero takes its default and the 40 is kept, so the load turns this into {65, 40, 25,
    // 75}.
    c.TypeValueWidths = {0, 40, 0, 0};
    c.CardFontSize = 2;
    c.CardLayoutScale = 0.5f;
    c.EditRightsDefault = 1;
    c.ListWindowSize = {0, 0};
    c.CardMenuWidth = 40;
    // Columns 4 and 5 are Weight and Diagnosis; the load has to come back to 1 and 2, the
    // fixture's ID and registration date.
    s.base.IdColumn = 4;
    s.base.RegDateColumn = 5;
    s.header.AutoDateOn = 0;
    s.base.DefaultStates(P::Smoker) = 2;
    c.DayCounterColumn = 4;
  });
  auto ws = workstation();
  auto& s = ws->s();
  ws->makeCard().Form_Load();
  const auto& c = s.baseSettings;
  EXPECT_EQ(c.TypeValueWidths, (std::array<std::int16_t, 4>{65, 40, 25, 75}));
  EXPECT_EQ(c.CardFontSize, 12);
  EXPECT_EQ(c.CardLayoutScale, 1.0f);
  EXPECT_EQ(c.ListWindowSize.height, 3000);
  EXPECT_EQ(s.work.EditRightsMode, 1);
  EXPECT_EQ(s.base.IdColumn, 1);
  EXPECT_EQ(s.base.RegDateColumn, 2);
  EXPECT_EQ(s.header.AutoDateOn, 1);
  EXPECT_EQ(s.work.DefaultStatesActive, 1);
  EXPECT_EQ(s.work.DayCounterColumn, 4);
  EXPECT_EQ(s.work.ListLength, 12);
  EXPECT_EQ(s.work.CurrentRecord, 12);
  EXPECT_EQ(s.work.CurrentColumn, 1);
  EXPECT_EQ(s.cardState.LastScrollValue, 1);
  EXPECT_EQ(ws->card->FirstActivationPending, 1);
  EXPECT_EQ(ws->view.scrollMax, 112);
  EXPECT_EQ(c.OwnFormatPrintMode, 1);
  EXPECT_EQ(s.cardState.CardLoaded, 1);
  EXPECT_EQ(s.card(), ws->card.get());
  // The load leaves the window off the screen; the first activation brings it in.
  EXPECT_TRUE(ws->view.off);
  EXPECT_EQ(ws->view.presentation.caption, "ВОРТЕЛА  АНКЕТА базы " + basePath);
  // A computer without the card's settings file: the window takes the default rectangle,
  // the file is written at once, and the colours start from their defaults.
  EXPECT_EQ(ws->view.geometry.left, 1);
  EXPECT_EQ(ws->view.geometry.top, 1500);
  EXPECT_EQ(ws->view.geometry.width, 15000);
  EXPECT_EQ(ws->view.geometry.height, 11000);
  EXPECT_TRUE(std::filesystem::exists(model::formSettingsPath(s, "A_A")));
  EXPECT_EQ(model::colourNumber(c.MarkerBackColour), 0x40C0u);
  EXPECT_EQ(c.CardMenuWidth, 3000);
}

TEST_F(CardLifeTest, AFirstOpeningHereTakesTheBasesCardRectangle) {
  // The order here is top, left, width, height, so -40 is the left edge, which the load moves to
  // 1.
  writeBase([](model::Session& s) { s.baseSettings.CardWindowRect = {2000, -40, 12000, 9000}; });
  auto ws = workstation();
  ws->makeCard().Form_Load();
  EXPECT_EQ(ws->view.geometry.left, 1);  // a rectangle left of the screen comes back onto it
  EXPECT_EQ(ws->view.geometry.top, 2000);
  EXPECT_EQ(ws->view.geometry.width, 12000);
  EXPECT_EQ(ws->view.geometry.height, 9000);
  EXPECT_TRUE(std::filesystem::exists(cardSettingsFile()));
}

TEST_F(CardLifeTest, ListLengthAndBarFollowTheBase) {
  struct Case {
    int records, reserve;
    int listLength, barMax;
  };
  // The list stops at 200 records and the bar at 30000: 250 records give a list of 200 but a bar
  // of 250 + 100 = 350, and 40 + 39960 = 40000 is cut to 30000.
  for (const Case& k :
       {Case{5, 115, 5, 120}, Case{250, 100, 200, 350}, Case{0, 100, 0, 100}, Case{40, 39960, 40, 30000}}) {
    SCOPED_TRACE(k.records);
    writeBase([](model::Session&) {}, k.records, k.reserve);
    auto ws = workstation();
    ws->makeCard().Form_Load();
    EXPECT_EQ(ws->s().work.ListLength, k.listLength);
    EXPECT_EQ(ws->view.scrollMax, k.barMax);
  }
}

TEST_F(CardLifeTest, DefaultStatesNeedAStateAndAutoFill) {
  struct Case {
    int defaultState, autoFillOff, expected;
  };
  // Both conditions are needed: without a default state, or with auto-fill switched off, the flag
  // ends at 0.
  for (const Case& k : {Case{0, 0, 0}, Case{2, 0, 1}, Case{2, 1, 0}}) {
    // The previous round's load left a card settings file that would override the settings written
    // next, so it goes first.
    forgetCardSettings();
    writeBase([&](model::Session& s) {
      s.base.DefaultStates(P::Sex) = static_cast<std::int16_t>(k.defaultState);
      s.baseSettings.AutoFillOff = static_cast<std::int16_t>(k.autoFillOff);
    });
    auto ws = workstation();
    // Starting from the opposite value makes sure that the load itself sets the flag, whichever
    // way it goes.
    ws->s().work.DefaultStatesActive = 1 - k.expected;
    ws->makeCard().Form_Load();
    EXPECT_EQ(ws->s().work.DefaultStatesActive, k.expected) << k.defaultState << " " << k.autoFillOff;
  }
}

TEST_F(CardLifeTest, ForecastBoxAndValueFontsFromTheSettings) {
  writeBase([](model::Session& s) {
    s.baseSettings.HideForecastButton = 1;
    s.header.ForecastCount = num(2);
    s.baseSettings.CardDataFont = "Arial Narrow";
    s.header.ListDayMode = 0;
  });
  auto ws = workstation();
  ws->makeCard().Form_Load();
  const auto& p = ws->view.presentation;
  EXPECT_TRUE(p.forecastBox);
  EXPECT_EQ(p.dataFont, "Arial Narrow");
  EXPECT_FALSE(p.dayButtons);
  // Without the day buttons the first button moves by CLeva's designed width, and the controller's
  // own control table must carry the same shift as the presentation.
  EXPECT_EQ(p.firstButtonShift, card::designedControls().at("CLeva").width);
  EXPECT_EQ(ws->card->controls().at("LLeb").left, card::designedControls().at("LLeb").left + p.firstButtonShift);
}

TEST_F(CardLifeTest, FirstShowingOpensTheLastRecordOnTheFirstPage) {
  writeBase();
  auto ws = workstation();
  ws->showCard();
  auto& s = ws->s();
  EXPECT_EQ(s.cardState.CardActivated, 1);
  EXPECT_EQ(s.cardState.TrackWindowGeometry, 1);
  EXPECT_EQ(s.work.CurrentRecord, 12);
  EXPECT_EQ(s.work.CurrentCardPage, 0);
  EXPECT_FALSE(ws->view.off);
  EXPECT_TRUE(ws->view.visible);
  EXPECT_EQ(ws->view.header.id, "24-112");
  // Position 2 is the name and the page's own parameters follow from 3. Record 12 weighs 60 + 12 =
  // 72 and, being even, has state 1.
  EXPECT_EQ(ws->view.values[2], "Пациент 12");
  EXPECT_EQ(ws->view.values[4], "72");
  EXPECT_EQ(ws->view.values[3], "муж");
  EXPECT_EQ(ws->view.number, "12");
  EXPECT_EQ(ws->view.scroll, 12);
  EXPECT_EQ(ws->newRecord.started, 0);
}

TEST_F(CardLifeTest, AnEmptyBaseStartsANewRecord) {
  writeBase([](model::Session&) {}, 0);
  auto ws = workstation();
  ws->showCard();
  EXPECT_EQ(ws->s().work.ListLength, 0);
  EXPECT_EQ(ws->s().work.CurrentRecord, 0);
  // With no record to show, the activation hands over to the new record host, and it still counts
  // as the first activation done.
  EXPECT_EQ(ws->newRecord.started, 1);
  EXPECT_EQ(ws->s().cardState.CardActivated, 1);
}

TEST_F(CardLifeTest, PollingFollowsTheProgramSetting) {
  for (int timerOn : {0, 1}) {
    writeBase();
    auto ws = workstation();
    ws->s().programSettings.CardTimerOn = static_cast<std::int16_t>(timerOn);
    ws->showCard();
    EXPECT_EQ(ws->s().cardState.CardOpen, timerOn);
    EXPECT_EQ(ws->shell.timer, timerOn == 1);
    ws->card->Form_Unload();
    EXPECT_EQ(ws->s().cardState.CardOpen, 0);
    EXPECT_FALSE(ws->shell.timer);
    // With polling off the card leaves the timer alone.
    EXPECT_EQ(ws->shell.timerCalls, timerOn == 1 ? 2 : 0);
  }
}

TEST_F(CardLifeTest, TheOnlyDataWindowEndsTheProgramWhenItCloses) {
  writeBase();
  for (int only : {0, 1}) {
    auto ws = workstation();
    ws->s().programSettings.DataWindowOnly = static_cast<std::int16_t>(only);
    ws->showCard();
    EXPECT_EQ(ws->shell.hidden, only == 1);
    ws->card->Form_Unload();
    EXPECT_EQ(ws->s().quitRequested(), only == 1);
    EXPECT_EQ(ws->s().cardState.CardLoaded, 0);
    EXPECT_EQ(ws->s().cardState.CardActivated, 0);
    EXPECT_EQ(ws->s().card(), nullptr);
  }
}

TEST_F(CardLifeTest, TheFirstActivationWaitsForTheDesignWindows) {
  writeBase();
  auto ws = workstation();
  auto& s = ws->s();
  s.cardState.SettingsWindowOpen = 1;
  s.cardState.AppearanceSettingsOpen = 1;
  ws->makeCard().Form_Load();
  // The settings window is closed by the load; the appearance window stays.
  EXPECT_NE(std::find(ws->windows.log.begin(), ws->windows.log.end(), "unload NASTR_NAUKA"), ws->windows.log.end());
  // The fake's unload only logs and forgets the window, touching no session state, so the test
  // clears the flag itself.
  s.cardState.SettingsWindowOpen = 0;
  ws->card->Form_Resize();
  ws->card->Form_Activate();
  EXPECT_EQ(ws->windows.log.back(), "front NASTR07");
  EXPECT_EQ(s.cardState.CardActivated, 0);
  EXPECT_TRUE(ws->view.off);
  EXPECT_EQ(ws->view.pageLayouts, 0);
  s.cardState.AppearanceSettingsOpen = 0;
  // The activation held back before now does the whole first showing, without another Form_Resize.
  ws->card->Form_Activate();
  EXPECT_EQ(s.cardState.CardActivated, 1);
  EXPECT_FALSE(ws->view.off);
  EXPECT_EQ(ws->view.values[2], "Пациент 12");
}

TEST_F(CardLifeTest, ALaterActivationKeepsAPendingEdit) {
  writeBase();
  auto ws = workstation();
  ws->showCard();
  auto& s = ws->s();
  auto& b = ws->b();
  // Another window changes the record meanwhile.
  b.ValueTable(P::Diagnosis, 12) = txt("из таблицы");
  ws->card->Form_Activate();
  EXPECT_EQ(ws->view.values[5], "из таблицы");

  // The record changes at one position while another holds an unstored edit. Showing the record
  // again would lose the typed text, so the activation only notes that it is due: position 4 keeps
  // 72 until commitEdit has stored the edit, and then shows 90.
  b.ValueTable(P::Weight, 12) = num(90);
  ws->type(5, txt("набрано"));
  ws->card->Form_Activate();
  EXPECT_EQ(s.work.CardEditState, 2);
  EXPECT_EQ(b.EditBuffer(P::Diagnosis).textView(), "набрано");
  EXPECT_EQ(ws->view.values[4], "72");
  EXPECT_TRUE(ws->card->redisplayDeferred());
  // Once the edit is stored the record is shown again, with both changes.
  EXPECT_EQ(ws->card->commitEdit(), card::CommitOutcome::Committed);
  EXPECT_EQ(ws->view.values[4], "90");
  EXPECT_EQ(ws->view.values[5], "набрано");
  EXPECT_FALSE(ws->card->redisplayDeferred());
}

TEST_F(CardLifeTest, ClosingStoresThePendingEditAndTheMovedWindow) {
  writeBase();
  auto ws = workstation();
  ws->showCard();
  ws->type(4, num(81));
  ws->view.geometry.left = 700;
  // The query comes before the unload because it can refuse: it returns false while a pending edit
  // cannot be stored, and the card then has to stay open.
  ASSERT_TRUE(ws->card->Form_QueryUnload());
  ws->card->Form_Unload();
  EXPECT_EQ(journal(), "12,4,81\r\n");
  EXPECT_EQ(ws->s().baseSettings.CardWindowRect.left, 700);
  for (const char* w : {"FrmPoTab", "KACH", "nPOST", "APOISK", "APOISK_OTD", "KOMPLEKT", "NASTR_PANEL3"})
    EXPECT_NE(std::find(ws->windows.log.begin(), ws->windows.log.end(), std::string("unload ") + w),
              ws->windows.log.end())
        << w;
  // The next load on this computer takes the stored place.
  auto again = workstation();
  again->makeCard().Form_Load();
  EXPECT_EQ(again->view.geometry.left, 700);
}

TEST_F(CardLifeTest, ClosingWaitsWhileAnEditCannotBeStored) {
  writeBase();
  auto ws = workstation();
  ws->showCard();
  ws->type(4, num(81));
  // The folder "missing" does not exist, so the journal cannot be written and the store fails; the
  // edit must stay pending and not be lost.
  ws->s().journal.journalPath = ws->s().journal.baseFolderJournalPath = folder + "/missing/clinic.izm";
  EXPECT_FALSE(ws->card->Form_QueryUnload());
  EXPECT_EQ(ws->s().work.CardEditState, 2);
}

TEST_F(CardLifeTest, TheLoadLeavesAHeldJournalLockAlone) {
  writeBase();
  auto holder = workstation();
  auto ws = workstation();
  // The append under the held lock is expected to fail, and this short timeout keeps that wait to
  // about 100 ms.
  ws->s().journal.lockTimeout = std::chrono::milliseconds(100);
  ws->s().journal.lockRetry = std::chrono::milliseconds(10);
  bool stillHeld = false;
  // The holder keeps the lock while the lambda runs. The load happens inside it, and the append
  // failing afterwards shows that the load did not remove the lock; once the lambda has returned,
  // the same append succeeds.
  ASSERT_TRUE(model::withJournalLock(holder->s(), [&](model::LockedJournal&) {
    ws->makeCard().Form_Load();
    stillHeld = !model::AppendChange(ws->s(), "1,4,5");
    return true;
  }));
  EXPECT_TRUE(stillHeld);
  EXPECT_TRUE(model::AppendChange(ws->s(), "1,4,5"));
}

TEST_F(CardLifeTest, ThePageListChoiceIsKeptPerComputer) {
  writeBase();
  {
    auto ws = workstation();
    ws->showCard();
    EXPECT_TRUE(ws->view.pageList);
    ws->card->LMenu_Click();
    EXPECT_FALSE(ws->view.pageList);
    EXPECT_EQ(ws->s().cardState.CardPageListShown, 0);
    // The scope ends this workstation's session, so the next one can know the choice only from
    // what was stored on disk.
    ws->card->Form_Unload();
  }
  {
    auto ws = workstation();
    ws->makeCard().Form_Load();
    EXPECT_EQ(ws->s().cardState.CardPageListShown, 0);
    ws->card->Form_Resize();
    EXPECT_FALSE(ws->view.passes.back().visible.at("MenuGr"));
  }
  // The "hide the menu" setting of the base hides it whatever this computer chose.
  writeBase([](model::Session& s) { s.baseSettings.HideSinglePageMenu = 1; });
  // The file would override the base's card settings, so without it the base's setting alone
  // decides.
  forgetCardSettings();
  auto ws = workstation();
  ws->makeCard().Form_Load();
  EXPECT_EQ(ws->s().cardState.CardPageListShown, 0);
  EXPECT_FALSE(ws->view.presentation.pageList);
}

// The pages and the parameters on them are the base's: a page set changed in the base (by
// the settings window here, or another workstation) shows on the card, though this
// computer's card settings file holds the pages as they were; how the pages look stays this
// computer's.
TEST_F(CardLifeTest, ThePagesAreTheBasesWhateverTheCardSettingsFileHolds) {
  writeBase();
  {
    auto ws = workstation();
    ws->showCard();
    ws->s().base.PositionBold(3, 0) = 1;
    // Stores the bold mark in this computer's settings file together with the old pages. The file
    // stays when the base is rewritten below, so the two then disagree about the pages.
    model::SaveFormSettings(ws->s(), "A_A", nullptr, 0);
    ws->card->Form_Unload();
  }
  writeBase([](model::Session& s) {
    s.base.PageNames(0) = "Главная";
    s.base.PageColumns(3, 0) = P::Diagnosis;
    s.base.PageColumns(4, 0) = P::Sex;
    s.base.PageColumns(5, 0) = 0;
  });
  auto ws = workstation();
  ws->makeCard().Form_Load();
  EXPECT_EQ(ws->s().base.PageNames(0), "Главная");
  EXPECT_EQ(ws->s().base.PageColumns(3, 0), P::Diagnosis);
  EXPECT_EQ(ws->s().base.PageColumns(4, 0), P::Sex);
  EXPECT_EQ(ws->s().base.PageColumns(5, 0), 0);
  // Bold belongs to the position and not to the parameter, so position 3 stays bold though it now
  // holds Diagnosis.
  EXPECT_EQ(ws->s().base.PositionBold(3, 0), 1);
}

}  // namespace
