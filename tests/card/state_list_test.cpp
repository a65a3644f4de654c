/*
 * Checks the lists that open beside a card value: the states of a quality, the prices linked to a
 * state, and paragraph templates. The station tests click a position, then act through the editor
 * and compare the view model, the edit buffer and the journal text. Two paths run through them: a
 * clicked state is journaled at once, while a typed state or an inserted template waits in the
 * edit buffer until Enter or the loss of focus commits it. Price tests build on the same fixture
 * and add a payment type, which selects the price written after a state. Changes put straight into
 * the value table are followed by a card reload before the editor is opened.
 */
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "payments/price_list.h"
#include "services/card_state.h"
#include "support/fake_grid.h"

using namespace card_test;
namespace key = card::key;

namespace {

// A quality of n states on page 0's position 3, in a base whose menus hold 50 rows.
void manyStates(EditorStation& st, int n) {
  auto& b = st.b();
  b.MenuRowCount = 50;
  // Both tables are widened before the names are filled, because the loop writes columns up to n;
  // n must therefore stay within 50.
  b.StateNames.redim(b.ParamCapacity, 50);
  b.StateValues.redim(b.ParamCapacity, 50);
  for (int k = 1; k <= n; ++k) b.StateNames(P::Sex, k) = txt("состояние " + std::to_string(k));
  b.StateCounts(P::Sex) = static_cast<std::int16_t>(n);
}

// A column takes 40 states, yet the double width of 11900 already applies at exactly 40. An empty
// quality still gets a list, 440 high, and the window is 3 higher than the list in each case.
TEST_F(EditorTest, TheStateListIsLaidOutInColumns) {
  struct Case {
    int states, width, height;
  };
  for (const Case& k : {Case{45, 11900, 10390}, Case{40, 11900, 10390}, Case{3, 5950, 1420}, Case{0, 5950, 440}}) {
    SCOPED_TRACE(k.states);
    // Each case runs the fixture by hand, on top of the SetUp and TearDown that the framework
    // itself calls around the body, so both must bear being repeated.
    SetUp();
    open();
    manyStates(*st, k.states);
    st->e().Lab2_Click(3);
    const auto& m = st->m();
    ASSERT_TRUE(m.states.shown);
    EXPECT_EQ(m.states.width, k.width);
    EXPECT_EQ(m.states.height, k.height);
    EXPECT_EQ(m.window.width, k.width);
    EXPECT_EQ(m.window.height, k.height + 3);
    EXPECT_EQ(m.window.left, 100 + 15000);  // at the card's right edge
    // A list ending below the card opens at the top of the screen.
    EXPECT_EQ(m.window.top, k.states > 3 ? 0 : 1800 + 100 - 200);
    // Counts the shown flags and not the size of the list, since items may exist while hidden.
    int shown = 0;
    for (const auto& item : m.states.items) shown += item.shown ? 1 : 0;
    EXPECT_EQ(shown, k.states);
    // With 45 states, items 0 to 39 fill the first column and item 40 starts the second at the
    // same height. Number and text both shift by 5750: 250 to 6000, and 850 to 6600.
    if (k.states == 45) {
      const auto& first = m.states.items[0];
      const auto& second = m.states.items[40];
      EXPECT_EQ(first.numberRect.left, 250);
      EXPECT_EQ(first.textRect.left, 850);
      EXPECT_EQ(first.textRect.width, 4900);
      EXPECT_EQ(m.states.items[39].numberRect.left, 250);
      EXPECT_EQ(second.numberRect.left, 6000);
      EXPECT_EQ(second.textRect.left, 6600);
      EXPECT_EQ(second.numberRect.top, first.numberRect.top);
      EXPECT_EQ(first.text, " состояние 1");
    }
    EXPECT_EQ(m.card.listFrame, (TwipsRect{3900, 1780, 3200, 356}));
    EXPECT_EQ(st->views->pairs[3], card::kPairEntering);
    TearDown();
    // The folder is emptied and made again so that files of one case cannot reach the next.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
}

// Only the setting 1 is replaced, by 10; 1.5 passes through as it is, so small sizes are not
// treated as unset. The three floats are exact in binary, which lets them be compared with doubles
// for equality.
TEST_F(EditorTest, APositionsFontSettingOfOneMeansTheDefault) {
  open();
  for (const auto& [setting, used] : {std::pair{1.0f, 10.0}, std::pair{1.5f, 1.5}, std::pair{14.0f, 14.0}}) {
    st->b().PositionListFontSize(3, 0) = setting;
    st->e().Lab2_Click(3);
    EXPECT_EQ(st->e().ListFontSize, used);
  }
}

// A digit is joined to the number in the box while the result names a state, otherwise it starts a
// new number. With 12 states and 3 shown, "1" would give 31 and so becomes 1, "2" then gives 12,
// and "5" would give 125 and so becomes 5.
TEST_F(EditorTest, DigitsChooseAStateByItsNumber) {
  open();
  manyStates(*st, 12);
  st->b().ValueTable(P::Sex, 12) = num(3);
  // The value was written behind the card's back, so the record is loaded again before the editor
  // opens on it.
  st->ws->card->SCRolli1(12);
  st->e().Lab2_Click(3);
  EXPECT_EQ(st->m().text.text, "3");
  EXPECT_EQ(st->m().states.marked, 3);
  for (const auto& [digit, state] : {std::pair{"1", 1}, std::pair{"2", 12}, std::pair{"5", 5}}) {
    typeText(st->e(), digit);
    EXPECT_EQ(st->m().text.text, std::to_string(state));
    EXPECT_EQ(st->b().EditBuffer(P::Sex).asNumber(), state);
    EXPECT_EQ(st->m().states.marked, state);
    EXPECT_EQ(st->ws->view.values[3], "состояние " + std::to_string(state));
  }
  EXPECT_EQ(journal(), "");  // stored at the next commit point
  st->e().boxEdited("", 0);
  // An emptied box clears the state; a 0 typed into it names none and is dropped.
  typeText(st->e(), "0");
  EXPECT_EQ(st->m().text.text, "");
  EXPECT_TRUE(st->b().EditBuffer(P::Sex).isEmpty());
  press(st->e(), key::Enter, 13);
  // A cleared value is journaled with a space before the record and the parameter and with nothing
  // after the last comma, unlike a stored one such as "12,3,2".
  EXPECT_EQ(journal(), " 12, 3,\r\n");
}

TEST_F(EditorTest, AClickedStateIsStoredAtOnce) {
  open();
  st->e().Lab2_Click(3);
  st->e().stateClick(2);
  EXPECT_EQ(journal(), "12,3,2\r\n");
  EXPECT_EQ(st->m().states.marked, 2);
  EXPECT_TRUE(st->m().states.shown);
  EXPECT_EQ(st->ws->view.values[3], "жен");
  // Declined: the mark, the box and the label stay on the stored state.
  st->s().work.EditRightsMode = 1;
  // The scripted No must be queued before the click, which asks its question while it runs.
  st->ws->dialogs.answers = {model::Answer::No};
  st->e().stateClick(1);
  EXPECT_EQ(journal(), "12,3,2\r\n");
  EXPECT_EQ(st->m().states.marked, 2);
  EXPECT_EQ(st->m().text.text, "2");
  EXPECT_EQ(st->ws->view.values[3], "жен");
}

// ---- price links ----

struct PriceTest : EditorTest {
  // A payment of 0 leaves the record without a payment type. The settings go in through the
  // callback of open, and the card ends on page 1, where position 6 holds the choice with linked
  // prices.
  void openPrices(int autoEntry, int payment) {
    open([&](model::Session& s) {
      s.baseSettings.PriceMode = 1;
      s.baseSettings.AutoPaymentEntry = static_cast<std::int16_t>(autoEntry);
      s.baseSettings.PaymentTypeColumn = Q::PayType;
      if (payment > 0) s.base.ValueTable(Q::PayType, 12) = num(payment);
    });
    st->page(1);
  }
};

// With payment type 2, state 1 brings 800 into parameter 10 and state 2 brings 400 into parameter
// 11. The panel stays hidden because the price needs no choice by hand.
TEST_F(PriceTest, AutomaticEntryStoresTheStateThenThePrice) {
  openPrices(1, 2);
  st->e().Lab2_Click(6);
  st->e().stateClick(1);
  EXPECT_EQ(journal(), "12,9,1\r\n12,10,\"800\"\r\n");
  EXPECT_EQ(model::cellText(st->b().ValueTable(Q::Consult, 12)), "800");
  EXPECT_EQ(st->ws->view.values[7], "800");
  EXPECT_FALSE(st->m().card.prices.shown);
  // Another linked state: the first item's price goes, the second's comes.
  st->e().stateClick(2);
  // The order matters: the new state, then the clearing of the old price, then the new price.
  // Without the middle line the record would carry two prices.
  EXPECT_EQ(journal(), "12,9,1\r\n12,10,\"800\"\r\n12,9,2\r\n 12, 10,\r\n12,11,\"400\"\r\n");
  // Delete clears the state and then its price.
  st->e().Text2_KeyDown(key::Delete);
  // The two clearing lines are 9 and 10 characters long with their line ends, so the last 19
  // characters are just what Delete added.
  EXPECT_EQ(journal().substr(journal().size() - 19), " 12, 9,\r\n 12, 11,\r\n");
  EXPECT_TRUE(st->b().ValueTable(Q::Analysis, 12).isEmpty());
}

// A price list pasted into the price window and installed gives the card its priced choice:
// read from the saved base, the state chosen stores the price of the record's payment type.
TEST_F(PriceTest, AnInstalledPriceListPricesTheChosenState) {
  // Installed after the 11 parameters of the base: the choice 12, an empty slot 13, the
  // payment kinds 14 and the positions 15 to 17.
  constexpr int choice = 12, kinds = 14;
  // Set in the callback and asserted after it, because a failing ASSERT inside a lambda would
  // leave only the lambda and the test would run on.
  bool installed = false;
  // Room for the six parameters the price list brings.
  cardBase()
      .reserves(100, 12, 12)
      .write(
          basePath, model::Paths(dir.path().string()), [] { return kNow; },
          [&](model::Session& s) {
            addEditorParams(s);
            std::string text;
            for (int r = 1; r <= 3; ++r)
              text += "K" + std::to_string(r) + "\tКонсультация врача-специалиста высшей категории, приём " +
                      std::to_string(r) + "\t" + std::to_string(100 + r) + "\t\t" + std::to_string(200 + r) + "\r\n";
            payments::PriceTable table;
            testing_support::FakeGrid grid{2, 2};
            // The list is installed only if the pasted text was accepted.
            installed =
                payments::showPriceTable(s, text, table, grid) && payments::installPriceList(s, table, 1, 1, false);
            // Position 6 of page 1 is pointed at the installed choice, so the clicks below match
            // those of the other price tests.
            s.base.PageColumns(6, 1) = choice;
            s.baseSettings.PriceMode = 1;
            s.baseSettings.AutoPaymentEntry = 1;
            s.baseSettings.PaymentTypeColumn = kinds;
            s.base.ValueTable(kinds, 12) = num(3);
          });
  st = std::make_unique<EditorStation>(workstation());
  ASSERT_TRUE(installed);
  // Confirms the parameter numbering assumed by the constants before the journal is compared with
  // it.
  ASSERT_EQ(model::cellText(st->b().ParamNames(kinds)), "ВИД ОПЛАТЫ");
  st->page(1);
  st->e().Lab2_Click(6);
  st->e().stateClick(2);
  // State 2 belongs to parameter 14 + 2 = 16, and the stored text joins the price and the code of
  // its row.
  EXPECT_EQ(journal(), "12,12,2\r\n12,16,\"202  K2\"\r\n");
  EXPECT_EQ(model::cellText(st->b().ValueTable(16, 12)), "202  K2");
  // Another position: the first one's price goes, the new one's comes.
  st->e().stateClick(3);
  EXPECT_EQ(journal(), "12,12,2\r\n12,16,\"202  K2\"\r\n12,12,3\r\n 12, 16,\r\n12,17,\"203  K3\"\r\n");
}

// The state itself is refused too, so a linked state is never left stored without its price in
// this case.
TEST_F(PriceTest, WithoutAPaymentTypeNothingIsStored) {
  openPrices(1, 0);
  st->e().Lab2_Click(6);
  st->e().stateClick(1);
  EXPECT_EQ(st->ws->dialogs.texts(), std::vector<std::string>{"Предварительно З А Д А Й Т Е  ВИД ОПЛАТЫ"});
  EXPECT_EQ(journal(), "");
  // Typed, the digit is refused with the same message.
  typeText(st->e(), "1");
  // The dialog log accumulates: one message from the click and one from the digit.
  EXPECT_EQ(st->ws->dialogs.texts().size(), 2u);
  EXPECT_EQ(st->m().text.text, "");
  // A state without a link, or one that names the ID, needs no payment type.
  st->e().stateClick(3);
  st->e().stateClick(4);
  EXPECT_EQ(journal(), "12,9,3\r\n12,9,4\r\n");
}

// The price follows the commit, not the keystroke. Payment type 3 gives 600 for the same state
// that costs 800 under type 2.
TEST_F(PriceTest, ATypedStateTakesItsPriceWhenItIsStored) {
  openPrices(1, 3);
  st->e().Lab2_Click(6);
  typeText(st->e(), "1");
  EXPECT_EQ(journal(), "");
  st->e().Text2_LostFocus();
  EXPECT_EQ(journal(), "12,9,1\r\n12,10,\"600\"\r\n");
}

TEST_F(PriceTest, ThePanelOffersThePricesWithoutAutomaticEntry) {
  openPrices(0, 2);
  st->e().Lab2_Click(6);
  st->e().stateClick(1);
  EXPECT_EQ(journal(), "12,9,1\r\n");
  const auto& panel = st->m().card.prices;
  ASSERT_TRUE(panel.shown);
  EXPECT_EQ(panel.title, "Консультация");
  // The height is a fixed 1500 plus 240 for each of the three prices.
  EXPECT_EQ(panel.rect, (TwipsRect{6500, 3500, 8000, 1500 + 3 * 240}));
  ASSERT_EQ(panel.items.size(), 3u);
  EXPECT_EQ(panel.items[1].number, " 2.");
  EXPECT_EQ(panel.items[1].text, " 800");
  EXPECT_EQ(panel.items[2].textRect, (TwipsRect{1300, 1200, 6200, 300}));
  // Clicks count from 1 while the items count from 0, so this picks items[1]. Its text is stored
  // as displayed, with the leading space that an automatic entry does not have.
  st->e().Label8_Click(2);
  EXPECT_EQ(journal(), "12,9,1\r\n12,10,\" 800\"\r\n");
  EXPECT_FALSE(st->m().card.prices.shown);
  EXPECT_TRUE(st->m().shown);
  EXPECT_EQ(st->s().work.CardPosition, 6);
}

// Runs under both rights modes. The refusal has to stop the price along with the state, and the
// mark must return to state 3, which the record held before.
TEST_F(PriceTest, ADeclinedStateWritesNoPrice) {
  for (const auto mode : {1, 2}) {
    SCOPED_TRACE(mode);
    SetUp();
    openPrices(1, 2);
    st->b().ValueTable(Q::Choice, 12) = num(3);
    st->ws->card->SCRolli1(12);
    st->page(1);
    st->s().work.EditRightsMode = static_cast<std::int16_t>(mode);
    st->ws->dialogs.answers = {model::Answer::No};
    st->e().Lab2_Click(6);
    st->e().stateClick(1);
    EXPECT_EQ(journal(), "");
    EXPECT_TRUE(st->b().ValueTable(Q::Consult, 12).isEmpty());
    EXPECT_EQ(st->m().states.marked, 3);
    TearDown();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
}

// Two letters select state 2. The label keeps the linked parameter in brackets, 11, while the
// panel's title drops it. A further letter that fits no name empties the buffer and the typed
// prefix.
TEST_F(PriceTest, TypedLettersChooseAState) {
  openPrices(0, 2);
  st->e().Lab2_Click(6);
  typeText(st->e(), "Ан");
  EXPECT_EQ(st->b().EditBuffer(Q::Choice).asNumber(), 2);
  EXPECT_EQ(st->ws->view.values[6], "Анализ крови [11]");
  EXPECT_EQ(st->m().card.prices.title, "Анализ крови");
  EXPECT_FALSE(st->m().card.prices.shown);  // laid out for the item, still hidden
  typeText(st->e(), "x");
  EXPECT_TRUE(st->b().EditBuffer(Q::Choice).isEmpty());
  EXPECT_EQ(st->ws->view.values[6], "");
  EXPECT_EQ(st->s().cardState.TypedPrefix, "");
  EXPECT_EQ(journal(), "");
}

TEST_F(PriceTest, PricesNeedThePriceMode) {
  openPrices(1, 2);
  // Switched off after openPrices turned it on, which leaves automatic entry and the payment type
  // set: neither is enough alone. The typed 2 replaces the 1 because the choice has no state 12.
  st->s().baseSettings.PriceMode = 0;
  st->e().Lab2_Click(6);
  st->e().stateClick(1);
  typeText(st->e(), "2");
  st->e().Text2_LostFocus();
  EXPECT_EQ(journal(), "12,9,1\r\n12,9,2\r\n");
}

// ---- paragraph templates ----

TEST(TextTemplates, TheBodyFollowsTheFirstHashWithin41Characters) {
  // The hash may be at most the 41st character: after 40 letters it still ends a heading, after 41
  // the whole line is the body. Later hashes belong to the body, and a lone hash gives an empty
  // one.
  const std::string forty(40, 'a');
  const struct {
    std::string line, body;
  } cases[] = {
      {"Жалобы#на боль", "на боль"},      {"a#b#c", "b#c"},
      {forty + "#тело", "тело"},          {forty + "b#тело", forty + "b#тело"},
      {"без заголовка", "без заголовка"}, {"#", ""},
  };
  for (const auto& k : cases) EXPECT_EQ(card::templateBody(k.line), k.body) << k.line;
}

TEST_F(EditorTest, TheParagraphListStandsBesideTheValue) {
  open();
  st->e().Lab2_Click(5);
  // Held by reference, so the checks after the later clicks read the new layout.
  const auto& list = st->m().paragraphs;
  ASSERT_TRUE(list.shown);
  // The left edge is the value's left 4000 plus the card's 100, the value's width 3000 and a gap
  // of 200. Three templates give a height of 3 * 240 + 500 = 1220; the fourth item exists but
  // stays hidden.
  EXPECT_EQ(list.rect, (TwipsRect{4000 + 100 + 3000 + 200, 2600 + 100 - 200, 5700, 3 * 240 + 500}));
  ASSERT_EQ(list.items.size(), 4u);
  EXPECT_TRUE(list.items[2].shown);
  EXPECT_FALSE(list.items[3].shown);
  EXPECT_EQ(list.items[2].textRect, (TwipsRect{600, 300 + 2 * 240, 4900, 220}));

  // Near the card's bottom the list moves up to end 700 above it.
  st->views->labels[5] = TwipsRect{4000, 10500, 3000, 300};
  st->e().Lab2_Click(5);
  EXPECT_EQ(list.rect.top, 100 + 11000 - 1220 - 700);
  // In a card only 1000 high the same sum gives 100 + 1000 - 1220 - 700 = -820, so the top is held
  // at the card's own 100.
  st->ws->view.geometry.height = 1000;
  st->e().Lab2_Click(5);
  EXPECT_EQ(list.rect.top, 100);
}

TEST_F(EditorTest, ATemplateIsAppendedAndWaitsForTheCommit) {
  open();
  st->e().Lab2_Click(5);
  st->e().paragraphClick(1);
  // Only the part after the hash is added, directly behind the old text with no separator. Edit
  // state 2 goes with a change that is not stored yet.
  EXPECT_EQ(st->m().text.text, "диагноз 12на боль в груди");
  EXPECT_EQ(st->s().work.CardEditState, 2);
  EXPECT_EQ(journal(), "");
  // The focus that follows keeps the inserted text.
  st->e().Text2_GotFocus();
  EXPECT_EQ(model::cellText(st->b().EditBuffer(P::Diagnosis)), "диагноз 12на боль в груди");
  st->e().paragraphClick(2);
  EXPECT_EQ(st->m().text.text, "диагноз 12на боль в грудиБез заголовка");
  st->e().Text2_LostFocus();
  EXPECT_EQ(journal(), "12,5,\"диагноз 12на боль в грудиБез заголовка\"\r\n");
}

TEST_F(EditorTest, HoveringATemplateShowsItWhole) {
  open();
  st->views->sameIdList = TwipsRect{16000, 5000, 4000, 3000};
  st->e().Lab2_Click(5);
  st->e().paragraphHover(1);
  const auto& list = st->m().paragraphs;
  EXPECT_TRUE(list.viewShown);
  // The view hangs from the list's corner at 7300, 2500: it starts 3000 further left and ends at
  // the list's top. It shows the heading as well, which a click would leave out.
  EXPECT_EQ(list.viewRect, (TwipsRect{7300 - 3000, 2500 - 1500, 7000, 1500}));
  EXPECT_EQ(list.viewText, "Жалобы#на боль в груди");
  st->e().paragraphHover(3);
  EXPECT_EQ(list.viewText, "ОРВИ#лёгкое течение");
  st->e().paragraphBackgroundMove();
  EXPECT_FALSE(list.viewShown);
}

TEST_F(EditorTest, TheEditorsOwnTemplatePanel) {
  open();
  st->e().Lab2_Click(5);
  st->e().DopRed_Click();
  const auto& own = st->m().ownParagraphs;
  // Sized by the same rule as the paragraph list, 3 * 240 + 500 for three templates.
  EXPECT_EQ(own.rect.height, 1220);
  EXPECT_FALSE(own.shown);
  EXPECT_FALSE(own.items[3].shown);
  st->e().ownTemplateClick(3);
  EXPECT_EQ(st->m().text.text, "диагноз 12лёгкое течение");
  EXPECT_EQ(journal(), "");
}

}  // namespace

namespace {

TEST_F(EditorTest, ListsGetTheirFrameWhileTheCardsListsHaveFrames) {
  open([](model::Session& s) {
    s.baseSettings.MenuFrameOn = 1;
    s.baseSettings.MenuFrameWidth = 60;
  });
  st->e().Lab2_Click(3);
  const auto& states = st->m().states;
  ASSERT_TRUE(states.frameShown);
  const TwipsRect& w = st->m().window;
  // The left edge runs down the window, the right edge stands inside its right side.
  EXPECT_EQ(states.frame[0], (TwipsRect{0, 0, 60, w.height - 10}));
  // The right piece is set in by its own width of 60 and a further 10.
  EXPECT_EQ(states.frame[4].left, w.width - 60 - 10);
  // The paragraph list of a text with templates is framed around itself.
  st->page(1);
  st->e().Lab2_Click(4);
  const auto& list = st->m().paragraphs;
  ASSERT_TRUE(list.shown);
  EXPECT_TRUE(list.frameShown);
  // Measured from the list's own height and not the window's, with the same inset of 60 + 10 at
  // the bottom.
  EXPECT_EQ(list.frame[6].top, list.rect.height - 60 - 10);
  // Switched off, the pieces are hidden.
  st->s().baseSettings.MenuFrameOn = 0;
  st->page(0);
  st->e().Lab2_Click(3);
  EXPECT_FALSE(st->m().states.frameShown);
}

}  // namespace
