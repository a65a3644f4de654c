/*
 * Tests the name search box on a card over a real base: keys typed into it fill the entry panel's
 * grid with matching records, and a click on a grid row moves the card there. KeyPress gets the
 * key and the text before it, and returns the key code to keep; KeyUp gets the whole text. Both
 * write into the grid that the fixture's listed() reads back.
 */
#include "card/name_search_box.h"

#include <gtest/gtest.h>

#include "lists_fixture.h"
#include "model/cp1251.h"
#include "services/record_lists.h"

using namespace card_test;

namespace {

struct FakeNameBox : card::NameSearchBoxView {
  int pair = 0;
  void setNameBoxColourPair(int p) override { pair = p; }
};

// Records 1..8 carry these names; the rest keep theirs.
const std::vector<std::string> kNames{"Петров", "Иванов", "Сидоров", "Иванова", "Ивашкин", "Петрова", "Smith", "Ивлев"};

struct NameSearchBoxTest : CardBaseTest {
  std::unique_ptr<Workstation> ws;
  std::unique_ptr<ListedCard> card;
  FakeNameBox box;
  std::unique_ptr<card::NameSearchBox> search;

  void SetUp() override {
    CardBaseTest::SetUp();
    writeBase([](model::Session& s) {
      // Records count from 1 and the list from 0, so "Петров" is record 1 and "Петрова", at index
      // 5, is record 6.
      for (std::size_t i = 0; i < kNames.size(); ++i)
        s.base.ValueTable(P::Name, static_cast<std::int32_t>(i + 1)) = txt(kNames[i]);
    });
    ws = workstation();
    indexNames(ws->s());
    card = std::make_unique<ListedCard>(*ws);
    search = std::make_unique<card::NameSearchBox>(ws->s(), *card->entry, box);
  }
  // The search box was built on the card's entry, so it goes first. The card's destructor still
  // uses the workstation, which must outlive it.
  void TearDown() override {
    search.reset();
    card.reset();
  }
  // Row 0 is the header. Names come back in grid order, so the comparisons check order too.
  std::vector<std::string> listed() const {
    std::vector<std::string> out;
    const auto& g = card->panels.grid;
    for (int r = 1; r < g.rows(); ++r) out.push_back(g.textMatrix(r, 2));
    return out;
  }
  // Gives the cp1251 code of the first character of a UTF-8 string, the form KeyPress takes: "и"
  // is 232, "И" is 200.
  static int code(const std::string& ch) {
    std::size_t pos = 0;
    return model::cp1251CodeOf(model::decodeUtf8(ch, pos));
  }
};

using Names = std::vector<std::string>;

TEST_F(NameSearchBoxTest, AKeyPressListsTheNamesTheKeyMakes) {
  // A kept value of 0 means the key is dropped.
  struct Case {
    const char* what;
    std::string before;
    int key;
    int upperCase;
    int kept;
    Names listed;
  };
  const std::vector<Case> cases{
      {"a first small letter becomes a capital and lists that letter",
       "",
       code("и"),
       0,
       code("И"),
       {"Иванов", "Иванова", "Ивашкин", "Ивлев"}},
      {"a Cyrillic letter lists the names with it added", "Ива", code("н"), 0, code("н"), {"Иванов", "Иванова"}},
      {"all capitals when the setting asks", "Ив", code("а"), 1, code("А"), {"Иванов", "Иванова", "Ивашкин"}},
      {"Backspace lists the text less its last character", "Ивано", 8, 0, 8, {"Иванов", "Иванова"}},
      {"a dropped key does the same", "Ивано", '!', 0, 0, {"Иванов", "Иванова"}},
      {"a Latin letter lists nothing", "Ив", 'q', 0, 'q', {}},
      {"a digit lists nothing", "Ив", '5', 0, '5', {}},
      {"a blank lists nothing", "Иванов", ' ', 0, ' ', {}},
      {"Ё is a letter", "", 184, 0, 168, {}},
  };
  for (const Case& c : cases) {
    ws->s().header.NameUpperCase = static_cast<std::int16_t>(c.upperCase);
    card->panels.grid.setRows(1);
    // A stale row: every key's search lays the list out anew.
    int row = 1;
    // Without this row, the cases that expect an empty list would pass even if no search ran.
    services::ListRecordsInGrid(ws->s(), 3, 3, row, services::ListTableKind::CardNameSearch, card->panels.grid);
    EXPECT_EQ(search->KeyPress(c.key, c.before), c.kept) << c.what;
    EXPECT_EQ(listed(), c.listed) << c.what;
  }
  // With the automatic search off the key is filtered and nothing is searched.
  ws->s().loadFlags.AutoSearchByName = 0;
  // Back to the header alone, so the row count of 1 below proves that neither key listed anything.
  card->panels.grid.setRows(1);
  EXPECT_EQ(search->KeyPress(code("и"), ""), code("И"));
  EXPECT_EQ(search->KeyPress('!', "Ив"), 0);
  EXPECT_EQ(card->panels.grid.rows(), 1);
}

TEST_F(NameSearchBoxTest, AKeyReleaseListsTheNamesThatBeginWithTheWholeText) {
  const std::vector<std::pair<std::string, Names>> cases{
      {"И", {"Иванов", "Иванова", "Ивашкин", "Ивлев"}},
      {"Ива", {"Иванов", "Иванова", "Ивашкин"}},
      {"Иван", {"Иванов", "Иванова"}},
      {"Иванов ", {"Иванов"}},
      {"иван", {"Иванов", "Иванова"}},
      {"Ивх", {}},
      {"Sm", {}},
      {"", {}},
  };
  for (const auto& [text, names] : cases) {
    search->KeyUp(text);
    EXPECT_EQ(listed(), names) << text;
  }
  // The empty text, last in the table, left just the header; "Иван" would add two rows if the
  // search still ran.
  ws->s().loadFlags.AutoSearchByName = 0;
  search->KeyUp("Иван");
  EXPECT_EQ(card->panels.grid.rows(), 1);
}

TEST_F(NameSearchBoxTest, TheFocusShowsTheSearchPanelAndAClickedRowMovesTheCard) {
  EXPECT_FALSE(card->entry->panel().searchShown);
  EXPECT_EQ(card->entry->shownSearchList(), nullptr);
  search->GotFocus();
  EXPECT_EQ(box.pair, 2);
  EXPECT_TRUE(card->entry->panel().searchShown);
  EXPECT_FALSE(card->entry->panel().headerShown);
  EXPECT_EQ(card->entry->shownSearchList(), &card->panels.grid);
  search->KeyUp("Петров");
  ASSERT_EQ(listed(), (Names{"Петров", "Петрова"}));
  // Losing the focus changes the colour pair but keeps the panel, so its rows can still be
  // clicked.
  search->LostFocus();
  EXPECT_EQ(box.pair, 1);
  EXPECT_TRUE(card->entry->panel().searchShown);

  // An edit waiting on the card is stored into its own record before the card moves.
  ws->type(4, num(99));
  // Row 2 is "Петрова", record 6, while the waiting weight belongs to record 12.
  card->entry->AVTO_FIO_Click(2);
  EXPECT_EQ(card->current(), 6);
  EXPECT_EQ(ws->b().ValueTable(P::Weight, 12).asNumber(), 99);
  EXPECT_NE(journal().find("12,4,99"), std::string::npos) << journal();
  EXPECT_EQ(ws->view.values[2], "Петрова");
  // The card shows a record: the search panel goes.
  EXPECT_FALSE(card->entry->panel().searchShown);
  EXPECT_EQ(ws->b().RecordCount, 12);

  // A refused edit keeps the card where it is.
  search->GotFocus();
  search->KeyUp("Сид");
  // With these rights the edit cannot be stored, so the click on "Сидоров", record 3, must not
  // move the card.
  ws->s().work.EditRightsMode = 2;
  ws->type(4, num(77));
  card->entry->AVTO_FIO_Click(1);
  EXPECT_EQ(card->current(), 6);
  // The header row and a row past the list move nothing.
  ws->s().work.EditRightsMode = 0;
  // Drops the refused edit; otherwise it could be what holds the card, not the row numbers.
  ws->s().work.CardEditState = 0;
  card->entry->AVTO_FIO_Click(0);
  card->entry->AVTO_FIO_Click(5);
  EXPECT_EQ(card->current(), 6);
}

}  // namespace
