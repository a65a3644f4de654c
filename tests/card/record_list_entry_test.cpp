// The new-record panel and the registration-order list while a record is entered: the records
// of a typed ID listed in the panel, and the typed ID and name in the new record's row.
#include <gtest/gtest.h>

#include "card/value_editor.h"
#include "lists_fixture.h"

using namespace card_test;

namespace {

TEST_F(MemoryLists, TheRecordsOfAnIdAreListedInTheShownSearchPanelToo) {
  open(12, 100, [](model::Session& s) {
    for (int r : {3, 7, 11}) s.base.ValueTable(P::Id, r) = txt("2024-015");
  });
  auto& panel = card->panels.grid;
  const auto panelRecords = [&] {
    std::vector<int> out;
    for (int r = 1; r < panel.rows(); ++r) out.push_back(std::stoi(panel.textMatrix(r, 0)));
    return out;
  };
  // The panel is hidden while records are browsed: its list stays as it is.
  ws->card->scrolli(7);
  ASSERT_EQ((grP().records()), (std::vector<int>{3, 7, 11}));
  EXPECT_EQ(panel.rows(), 1);
  // A new record typed with a registered ID: the records of the ID, in the list's order.
  card->entry->ComEndNew_Click();
  ASSERT_TRUE(card->entry->panel().searchShown);
  card->entry->NewE_Change(card::NewBox::Id, "2024-015", 8);
  int enter = card::key::Enter;
  card->entry->NewE_KeyDown(card::NewBox::Id, enter);
  EXPECT_EQ((grP().records()), (std::vector<int>{3, 7, 11}));
  EXPECT_EQ(panelRecords(), (std::vector<int>{3, 7, 11}));
  EXPECT_EQ(panel.textMatrix(2, 2), "Пациент 7");
  EXPECT_EQ(card->entry->panel().nameText, "Пациент 11");
  // An ID without records leaves the header row alone.
  card->lists->fillForId(txt("2024-016"));
  EXPECT_EQ(panel.rows(), 1);
  // The panel lists them also while the same-ID window is closed.
  card->sameLoaded = false;
  card->lists->fillForId(txt("2024-015"));
  EXPECT_EQ(panelRecords(), (std::vector<int>{3, 7, 11}));
}

TEST_F(MemoryLists, TheRecordBeingTypedShowsInItsRowOfTheRegistrationList) {
  using card::NewBox::Id;
  using card::NewBox::Name;
  // The last records, and the records of the current day: the new record's row either way.
  for (const auto& [dayMode, row] : {std::pair{0, 13}, std::pair{1, 6}}) {
    open(12, 100,
         [dayMode = dayMode](model::Session& s) { s.header.ListDayMode = static_cast<std::int16_t>(dayMode); });
    const int rows = grA().g.rows();
    card->entry->ComEndNew_Click();
    ASSERT_EQ(grA().g.row(), row) << dayMode;
    const auto typed = [&](int box, const std::string& text) {
      card->entry->NewE_Change(box, text, model::charCount(text));
      card->entry->NewE_KeyUp(box, 'X');
    };
    typed(Id, "X-9");
    typed(Name, " Ив");
    EXPECT_EQ(grA().g.textMatrix(row, 0), "") << dayMode;
    EXPECT_EQ(grA().g.textMatrix(row, 1), "X-9") << dayMode;
    EXPECT_EQ(grA().g.textMatrix(row, 2), "Ив") << dayMode;
    EXPECT_EQ(grA().g.textMatrix(row, 3), "") << dayMode;
    EXPECT_EQ(grA().g.textMatrix(row - 1, 2), "Пациент 12") << dayMode;
    EXPECT_EQ(grA().g.rows(), rows) << dayMode;
    // The row holds no record number: a click on it moves nothing.
    reg().grA_userSelect(row, true);
    EXPECT_EQ(card->current(), 13) << dayMode;
    // Left without storing: the row shows what it showed before.
    int escape = card::key::Escape;
    card->entry->NewE_KeyDown(Name, escape);
    ASSERT_EQ(card->current(), 12) << dayMode;
    for (int c = 0; c < grA().g.cols(); ++c) EXPECT_EQ(grA().g.textMatrix(row, c), "") << dayMode << " " << c;
    // A row of a stored record is never written over.
    reg().showEntry("X-9", "Ив");
    EXPECT_EQ(grA().g.textMatrix(row - 1, 1), "24-112") << dayMode;
    EXPECT_EQ(grA().g.textMatrix(row - 1, 2), "Пациент 12") << dayMode;
  }
}

}  // namespace
