// The card's charts page: the table of dated values in its pane, the value editor over a
// cell and the state list beside it, and the Left and Right keys between dated slots.
#include "card/dated_table.h"
#include "editor_fixture.h"

namespace card_test {
namespace {

using card::key::Left;
using card::key::Right;

const TwipsRect kArea{2800, 0, 11680, 9700};

struct ChartsTest : EditorTest {
  std::unique_ptr<card::DatedTable> table;

  template <class Adjust>
  void openCharts(Adjust adjust) {
    writeBase([&](model::Session& s) {
      addEditorParams(s);
      addChartsParams(s);
      adjust(s);
    });
    auto ws = workstation();
    table = std::make_unique<card::DatedTable>(ws->s(), [] { return kArea; });
    ws->charts = table.get();
    st = std::make_unique<EditorStation>(std::move(ws));
    table->setCellOpener([this] { st->e().openChartCell(); });
    st->page(2);
  }
  void openCharts() {
    openCharts([](model::Session&) {});
  }
  TwipsRect cell(int row, int col) const { return table->cellRect(row, col).value(); }
  card::CardController& card() { return *st->ws->card; }
  const TwipsRect& editor() { return st->m().window; }
};

TEST(DatedTablePane, TheTablePaneTakesThePageChartHeight) {
  struct Case {
    std::int16_t stored;
    float swap;
    std::int16_t storedAfter;
    TwipsRect pane;
  };
  const Case cases[] = {
      {0, 0, 2000, {0, 7700, 11680, 2000}},     // unset: 2000 high, at the area's bottom
      {3000, 0, 3000, {0, 6700, 11680, 3000}},  //
      {3000, 1, 3000, {0, 360, 11680, 3000}},   // swapped: under the labels' strip
      {1500, 0, 1400, {0, 9700, 11680, 0}},     // below 1600: the pane collapses
  };
  for (const Case& c : cases) {
    testing_support::RecordingDialogs d;
    model::Session s(model::Paths("/tmp"), &d, [] { return kNow; });
    fillBase(s, 3);
    s.work.CurrentCardPage = 2;
    s.base.PageChartHeight(2) = c.stored;
    s.base.PageChartSwap(2) = c.swap;
    card::DatedTable t(s, [] { return kArea; });
    t.PicC_Click();
    EXPECT_EQ(s.base.PageChartHeight(2), c.storedAfter) << c.stored;
    EXPECT_EQ(t.model().pane, c.pane) << c.stored;
    EXPECT_EQ(t.model().table, (TwipsRect{70, 100, 11580, std::max(c.pane.height - 100, 0)})) << c.stored;
  }
}

TEST_F(ChartsTest, TheTableShowsTheDatedSlotsOfTheRecord) {
  openCharts();
  const auto& m = table->model();
  ASSERT_TRUE(m.shown);
  // Two slots: names, summary, slots 1 and 2, and the empty column of a new slot.
  EXPECT_EQ(m.rows, 4);
  EXPECT_EQ(m.cols, 5);
  EXPECT_EQ(table->cellText(1, 0), "время");
  EXPECT_EQ(table->cellText(2, 0), "Вес");
  EXPECT_EQ(table->cellText(0, 2), "15.3");
  EXPECT_EQ(table->cellText(0, 3), "25.3");
  EXPECT_EQ(table->cellText(1, 3), "18:00");
  EXPECT_EQ(table->cellText(2, 1), "71");
  EXPECT_EQ(table->cellText(2, 2), "70");
  EXPECT_EQ(table->cellText(2, 3), "71");
  EXPECT_EQ(table->cellText(2, 4), "");
  // A static quality shows its one value in the summary column.
  EXPECT_EQ(table->cellText(3, 1), model::cellText(st->b().StateNames(P::Sex, 1)));
  EXPECT_EQ(table->tableCol(), 0);
}

TEST_F(ChartsTest, AFirstPositionThatIsNoDatedDateRefusesThePageOncePerSelection) {
  openCharts([](model::Session& s) { s.base.PageColumns(3, 2) = P::Weight; });
  const auto refusals = [&] {
    int n = 0;
    for (const auto& m : st->ws->dialogs.shown)
      n += m.text == "Первый параметр в меню ГРАФИКИ- должен быть - ДИНАМИЧЕСКАЯ ДАТА" ? 1 : 0;
    return n;
  };
  EXPECT_EQ(refusals(), 1);
  EXPECT_EQ(st->s().work.CurrentCardPage, 2);
  // The message closing gives the focus back to the page list and activates the card again;
  // another record shows on the page: none of these tells the refusal again.
  card().MenuGr_GotFocus();
  card().Form_Activate();
  card().MenuGr_GotFocus();
  card().SCRolli1(3);
  EXPECT_EQ(refusals(), 1);
  EXPECT_EQ(st->s().work.CurrentCardPage, 2);
  EXPECT_EQ(card().pageRow(), 2);
  // Another page and back is a new selection.
  st->page(0);
  st->page(2);
  EXPECT_EQ(refusals(), 2);
  // A good charts page is no longer refused, and the list's focus selects it again.
  st->s().base.PageColumns(3, 2) = P::Visit;
  card().MenuGr_Sel();
  EXPECT_EQ(refusals(), 2);
  EXPECT_FALSE(table->refused());
}

TEST_F(ChartsTest, ManySlotsKeepTheLastFourColumnsInView) {
  openCharts([](model::Session& s) {
    s.base.ValueTable(P::Visit, 12) = txt("5\t45000\t45001\t45002\t45003\t45004\t");
  });
  EXPECT_EQ(table->model().cols, 8);
  EXPECT_EQ(table->model().leftCol, 4);
  // Scrolled-out columns have no place; the name column stays.
  EXPECT_FALSE(table->cellRect(2, 3));
  EXPECT_EQ(cell(2, 4).left, kArea.left + 70 + card::DatedTable::kNameColumnWidth);
}

TEST_F(ChartsTest, TheEditorLiesOverTheClickedCell) {
  openCharts();
  table->cellClicked(2, 3);
  const auto& w = st->s().work;
  EXPECT_EQ(w.CardPosition, 2);
  EXPECT_EQ(w.CurrentColumn, P::Weight);
  EXPECT_EQ(w.EditRow, 2);
  EXPECT_EQ(st->s().cardState.DynamicSlot, 2);
  EXPECT_EQ(st->m().text.text, "71");
  // The cell: the pane at 7700 in the area, the table 70 and 100 into it, two rows and the
  // name, summary and first slot columns before it.
  const int rowHeight = table->model().rowHeight;
  const TwipsRect c = cell(2, 3);
  EXPECT_EQ(c, (TwipsRect{2800 + 70 + 2200 + 1100 + 1100, 7700 + 100 + 2 * rowHeight, 1100, rowHeight}));
  // The card at 100/100 with a frame of 400, the thin-frame compensation of 60.
  EXPECT_EQ(editor(), (TwipsRect{100 + c.left + 60 + 60, 100 + c.top + 400 - 60 - 60, 1100, rowHeight}));
  EXPECT_TRUE(st->m().shown);
  // The name and summary columns open nothing.
  st->e().hideEditor();
  table->cellClicked(2, 1);
  EXPECT_FALSE(st->m().shown);
}

TEST_F(ChartsTest, LeftAndRightMoveBetweenDatedSlots) {
  openCharts();
  table->cellClicked(2, 2);
  auto& ed = st->e();
  const auto& w = st->s().work;
  EXPECT_EQ(st->m().text.text, "70");
  // Right with the caret at the end: the next slot, whose date is set.
  press(ed, Right);
  EXPECT_EQ(table->tableCol(), 3);
  EXPECT_EQ(w.EditRow, 2);
  EXPECT_EQ(st->m().text.text, "71");
  EXPECT_EQ(editor().left, 100 + cell(2, 3).left + 120);
  // Then the new slot: its column exists already, so the table does not grow.
  press(ed, Right);
  EXPECT_EQ(table->tableCol(), 4);
  EXPECT_EQ(table->tableColumns(), 5);
  EXPECT_EQ(w.EditRow, 3);
  EXPECT_EQ(st->m().text.text, "");
  // Slot 3 has no date: Right stays.
  press(ed, Right);
  EXPECT_EQ(table->tableCol(), 4);
  // Left with the caret at the end of a value stays; at 0 it goes back a slot at a time,
  // down to the first dated column.
  press(ed, Left);
  press(ed, Left);
  EXPECT_EQ(table->tableCol(), 3);
  ed.boxCaretMoved(0);
  press(ed, Left);
  EXPECT_EQ(table->tableCol(), 2);
  EXPECT_EQ(w.EditRow, 1);
  ed.boxCaretMoved(0);
  press(ed, Left);
  EXPECT_EQ(table->tableCol(), 2);
  EXPECT_EQ(w.EditRow, 1);
  EXPECT_EQ(st->m().text.text, "70");
}

TEST_F(ChartsTest, AMoveBetweenSlotsStoresTheTypedValueFirst) {
  openCharts();
  table->cellClicked(2, 2);
  auto& ed = st->e();
  // Typed over 70 with the caret at the end, Right stores 704 into slot 1 and moves on.
  typeText(ed, "4");
  press(ed, Right);
  EXPECT_EQ(table->tableCol(), 3);
  EXPECT_EQ(st->b().DisplayBuffer(P::Weight, 1), num(704));
  EXPECT_EQ(table->cellText(2, 2), "704");
  EXPECT_NE(journal().find("704"), std::string::npos);
  // Back with the caret at 0; in the first dated column Left only stores the edit.
  ed.boxCaretMoved(0);
  press(ed, Left);
  ASSERT_EQ(table->tableCol(), 2);
  ed.boxCaretMoved(0);
  typeText(ed, "1");
  ed.boxCaretMoved(0);
  press(ed, Left);
  EXPECT_EQ(table->tableCol(), 2);
  EXPECT_EQ(st->b().DisplayBuffer(P::Weight, 1), num(1704));
  EXPECT_EQ(st->s().work.CardEditState, 0);
}

TEST_F(ChartsTest, WithTheCaretInsideTheTextLeftAndRightStay) {
  openCharts();
  table->cellClicked(2, 3);
  auto& ed = st->e();
  ed.boxCaretMoved(1);
  press(ed, Right);
  press(ed, Left);
  EXPECT_EQ(table->tableCol(), 3);
}

TEST_F(ChartsTest, BetweenRecordsTheEditorStaysOnItsSlot) {
  openCharts([](model::Session& s) { s.baseSettings.EditorKeyMode = 1; });
  table->cellClicked(2, 2);
  press(st->e(), Left);
  // Record 11 has one slot; the editor opens on its slot 1.
  EXPECT_EQ(card().bufferRecord(), 11);
  EXPECT_EQ(table->tableCol(), 2);
  EXPECT_EQ(st->s().work.EditRow, 1);
  EXPECT_EQ(st->m().text.text, "65");
  EXPECT_TRUE(st->m().shown);
}

TEST_F(ChartsTest, TheStateListOpensBesideTheCellItCovers) {
  openCharts();
  table->cellClicked(3, 2);
  const TwipsRect c = cell(3, 2);
  EXPECT_TRUE(st->m().states.shown);
  EXPECT_EQ(editor().left, 100 + c.left + c.width + 200);
  EXPECT_EQ(editor().top, 100 + c.top - 200);
  // One column wide, as widds set it.
  EXPECT_EQ(editor().width, 5700);
  ASSERT_TRUE(table->model().cellPanel);
  EXPECT_EQ(*table->model().cellPanel, c);
  // A typed digit shows its state in the panel; Escape brings the shown value back.
  st->e().Text2_KeyPress('2');
  EXPECT_EQ(table->model().cellPanelText, "жен");
  st->e().Text2_KeyPress(card::key::Escape);
  EXPECT_EQ(table->model().cellPanelText, "муж");
  // A number opened next hides the panel.
  table->cellClicked(2, 2);
  EXPECT_FALSE(table->model().cellPanel);
}

TEST_F(ChartsTest, ThePageListsRightColumnOpensTheNewSlotOfTheSecondPosition) {
  openCharts();
  card().MenuGr_userCell(2, 2);
  EXPECT_EQ(table->tableRow(), 2);
  EXPECT_EQ(table->tableCol(), 4);
  EXPECT_EQ(st->s().work.CurrentColumn, P::Weight);
  EXPECT_EQ(st->s().work.EditRow, 3);
  EXPECT_TRUE(st->m().shown);
  EXPECT_EQ(st->s().cardState.PageSwitchLock, 0);
}

}  // namespace
}  // namespace card_test
