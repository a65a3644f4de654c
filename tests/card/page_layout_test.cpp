/*
 * Checks how a card page is turned into label positions, widths and texts, on a base filled in
 * memory. The page's parameter list first becomes numbered positions through buildPagePositions,
 * then ANK_FORMA places a name and value pair for each, and ank_date_opl, ankI and menu_lev supply
 * the texts. These steps share the session, so positions must be built for the current page before
 * it is laid out. The expected numbers are worked out from the window metrics and a row height of
 * spacing times 240.
 */
#include "card/page_layout.h"

#include <gtest/gtest.h>

#include "card_fixture.h"
#include "services/card_state.h"
#include "services/record_buffers.h"

using namespace card_test;
using card::ANK_FORMA;
using card::buildPagePositions;
using card::PageMetrics;

namespace {

// Holds a session with a fixed clock and window metrics that a test may change before laying out.
// The dialogs are declared before the session because it keeps a pointer to them.
struct PageLayoutTest : ::testing::Test {
  testing_support::RecordingDialogs dialogs;
  model::Session s{model::Paths("/nonexistent"), &dialogs, [] { return kNow; }};
  PageMetrics metrics;  // a window 11000 high: the bottom bar at 9800, the card area 11680 wide
  void SetUp() override { fillBase(s); }

  // A page of n parameters on a base that has enough of them.
  void widePage(int n) {
    // Positions 1 and 2 belong to the ID and the name, so n listed parameters are numbered 3 to n
    // + 2.
    auto& b = s.base;
    // The other counts and reserves stay the fixture's.
    testing_support::BaseBuilder().counts(b.RecordCount, n + 2, b.MenuRowCount).paramReserve(2).allocate(b);
    for (int p = 0; p <= b.ParamCount; ++p) {
      b.ParamNames(p) = txt("П" + std::to_string(p));
      // One common type gives the pairs equal widths, leaving rows and columns as the things that
      // vary.
      b.ParamTypes(p) = model::ParamType::Number;
    }
    for (int j = 3; j <= n + 2; ++j) b.PageColumns(j, 0) = static_cast<std::int16_t>(j);
    s.work.CurrentCardPage = 0;
    // Positions are ready on return, so tests call ANK_FORMA directly after this.
    buildPagePositions(s, 0, 0);
  }
  // Selects the page, rebuilds its positions by the page's kind and then lays it out. The order
  // matters: ANK_FORMA would otherwise work on the positions of the page built before.
  card::PageLayout layOut(int page = 0) {
    s.work.CurrentCardPage = static_cast<std::int16_t>(page);
    buildPagePositions(s, page, s.base.PageKinds(page));
    return ANK_FORMA(s, metrics, 240);
  }
};

TEST_F(PageLayoutTest, TheWorkedExample) {
  s.base.PageLineSpacing(0) = 0;
  s.base.PageColumnCount(0) = 2;
  const card::PageLayout l = layOut();
  // A spacing of 0 is replaced by 1.5 in the base itself, which makes a row 1.5 x 240 = 360 high.
  EXPECT_EQ(s.base.PageLineSpacing(0), 1.5f);
  EXPECT_EQ(l.rows, 22);
  EXPECT_EQ(l.columns, 2);
  // 11680 less a margin of 250. Each of the two columns advances by 5665, of which 5665 - 250 =
  // 5415 is usable.
  EXPECT_EQ(l.columnWidth, 11430);
  EXPECT_EQ(l.step, 5665);
  EXPECT_EQ(l.inner, 5415);
  EXPECT_NEAR(l.gap, 108.3, 1e-9);
  ASSERT_EQ(l.pairs.size(), 3u);
  const card::LabelPair& quality = l.pairs[0];
  EXPECT_EQ(quality.position, 3);
  EXPECT_EQ(quality.name, "Пол");
  // The usable 5415 is divided into 0.65 for the value, 0.02 for the gap and 0.33 for the name:
  // 3519.75 + 108.3 + 1786.95 = 5415. The value's share depends on the parameter, as the next two
  // pairs show.
  EXPECT_NEAR(quality.valueWidth, 3519.75, 1e-9);
  EXPECT_NEAR(quality.nameWidth, 1786.95, 1e-9);
  EXPECT_EQ(quality.nameTop, 1335 + 360 - 240);
  EXPECT_EQ(quality.nameLeft, metrics.pageMenuWidth + 250);
  EXPECT_NEAR(quality.valueLeft + quality.valueWidth, quality.nameLeft + 5415, 1e-9);
  EXPECT_EQ(l.pairs[1].nameTop - quality.nameTop, 360);
  EXPECT_NEAR(l.pairs[1].valueWidth, 0.15 * 5415, 1e-9);  // a number
  EXPECT_NEAR(l.pairs[2].valueWidth, 0.75 * 5415, 1e-9);  // a text
  const auto& grid = s.cardState.LayoutGrid;
  EXPECT_EQ(grid.ColumnWidth, 11430);
  EXPECT_EQ(grid.RowsPerColumn, 22);
  EXPECT_EQ(grid.ColumnCount, 2);
  EXPECT_EQ(grid.LabelFontSize, 12);
  // The range to clear starts after the three pairs in use and runs to the last parameter, so
  // labels of a fuller page do not stay visible.
  EXPECT_EQ(l.clearFrom, 3);
  EXPECT_EQ(l.clearTo, s.base.ParamCount);
}

TEST_F(PageLayoutTest, RowsColumnsAndSpacing) {
  struct Case {
    int positions;
    float spacing, columnsSet;
    int rows, columns;
  };
  // 22 positions do not fit one column of 21: they take two. At spacing 2 the rows are cut
  // so that the last stays above the bottom bar.
  for (const Case& k : {Case{25, 1.5f, 0, 22, 2}, Case{22, 1.5f, 0, 22, 2}, Case{21, 1.5f, 0, 22, 1},
                        Case{30, 1.0f, 0, 15, 3}, Case{60, 2.0f, 0, 18, 4}, Case{5, 1.5f, 3, 22, 3}}) {
    SCOPED_TRACE(k.positions);
    widePage(k.positions);
    // Set after widePage, which allocates the base, and before the layout that reads them.
    s.base.PageLineSpacing(0) = k.spacing;
    s.base.PageColumnCount(0) = k.columnsSet;
    const card::PageLayout l = ANK_FORMA(s, metrics, 240);
    EXPECT_EQ(l.rows, k.rows);
    EXPECT_EQ(l.columns, k.columns);
    ASSERT_EQ(l.pairs.size(), static_cast<std::size_t>(k.positions));
    for (const card::LabelPair& p : l.pairs) {
      // At spacing 2 a row is 480 high. Counting from 1335, the 17th position ends at 1335 + 17 x
      // 480 = 9495, above the bar at 9800, while an 18th would end at 9975. Hence 18 rows, holding
      // 17 positions.
      EXPECT_LT(p.nameTop + 240, metrics.bottomBarTop) << p.position;
      EXPECT_LE(p.nameLeft + l.inner, metrics.pageMenuWidth + l.columnWidth + 1) << p.position;
    }
    // A column holds rows - 1 positions, the rows spacing x 240 apart.
    EXPECT_EQ(l.pairs[1].nameTop - l.pairs[0].nameTop, k.spacing * 240);
    // With 22 rows the pairs 0 to 20 fill the first column, so pair 21 starts the second at the
    // same height as pair 0. Cases that fit one column have no such pair.
    if (k.positions > k.rows - 1 && k.columnsSet == 0) {
      EXPECT_EQ(l.pairs[static_cast<std::size_t>(k.rows - 1)].nameTop, l.pairs[0].nameTop);
    }
  }
}

TEST_F(PageLayoutTest, NoRowsMovesNothing) {
  // Leaves too little height for the rows. The clear range must then be empty, so that labels
  // already on the card are left alone.
  metrics.bottomBarTop = 2000;
  const card::PageLayout l = layOut();
  EXPECT_EQ(l.rows, 0);
  EXPECT_EQ(l.columns, 0);
  EXPECT_FALSE(l.placed);
  EXPECT_GT(l.clearFrom, l.clearTo);
  EXPECT_EQ(l.pairs.size(), 3u);  // the texts and fonts are still set
}

TEST_F(PageLayoutTest, MarksWrapsWidthsAndBold) {
  s.header.ParamMarksPresent = 1;
  s.base.PositionLines(4, 0) = 3;
  // A negative stored width counts as 0 and is corrected in the base as well, as checked below.
  s.base.ValueLabelWidths(P::Diagnosis) = -5;
  s.base.PositionShift(3, 0) = 100;
  s.base.PositionBold(4, 0) = 1;
  card::PageLayout l = layOut();
  // Parameter marks take 400 from the column width and push the names 300 further right, from 250
  // to 550.
  EXPECT_EQ(l.columnWidth, 11680 - 250 - 400);
  EXPECT_EQ(l.pairs[0].nameLeft, metrics.pageMenuWidth + 550);
  // The label stands in the last of its rows: position 3 is in row 1, position 4 takes rows 2 to 4
  // and is placed in row 4.
  EXPECT_EQ(l.pairs[1].nameTop - l.pairs[0].nameTop, 3 * 360);  // three rows
  EXPECT_EQ(s.base.ValueLabelWidths(P::Diagnosis), 0);
  EXPECT_EQ(l.pairs[2].valueWidth, 0);
  // The shift moves the value's left edge into the name's room, its right edge stays.
  EXPECT_NEAR(l.pairs[0].valueLeft + l.pairs[0].valueWidth, l.pairs[0].nameLeft + l.inner, 1e-9);
  EXPECT_NEAR(l.pairs[0].valueWidth, 0.65 * l.inner + 100, 1e-9);
  // Bold is optional, and an empty optional does not equal false, so this also proves that a value
  // was set. With CardBoldAll on, the pair carries no bold value.
  EXPECT_EQ(l.pairs[0].bold, false);
  EXPECT_EQ(l.pairs[1].bold, true);
  s.baseSettings.CardBoldAll = 1;
  EXPECT_FALSE(layOut().pairs[1].bold.has_value());
  // A position that passes the last row starts row 1 of the next column.
  widePage(21);
  // The 20 positions before it fill rows 1 to 20. Three more rows would end at 23, past the 21
  // that a column holds.
  s.base.PositionLines(23, 0) = 3;
  l = ANK_FORMA(s, metrics, 240);
  EXPECT_EQ(l.pairs.back().nameTop, l.pairs.front().nameTop);
  EXPECT_EQ(l.pairs.back().nameLeft, l.pairs.front().nameLeft + l.step);
}

TEST_F(PageLayoutTest, PositionListsEndAtTheFirstEntryThatIsNoParameter) {
  auto& b = s.base;
  struct Case {
    std::vector<int> listed;
    int count;
  };
  // A valid list counts the ID and the name too: 3 followed by 0 gives 3, and three parameters
  // give 5. If the first entry is no parameter the count is 0, not 2, whatever follows it.
  for (const Case& k : {Case{{3, 0, 4}, 3}, Case{{99, 3}, 0}, Case{{6, 5, 4}, 5}, Case{{}, 0}}) {
    for (int j = 3; j <= b.ParamCount; ++j) b.PageColumns(j, 1) = 0;
    for (std::size_t i = 0; i < k.listed.size(); ++i)
      b.PageColumns(static_cast<int>(3 + i), 1) = static_cast<std::int16_t>(k.listed[i]);
    buildPagePositions(s, 1, 0);
    EXPECT_EQ(s.serviceState.PagePositionCount, k.count);
    EXPECT_EQ(b.PagePositionColumns(1).asNumber(), b.IdColumn);
    // The 0 here is the name's column, not an empty entry. Positions 1 and 2 are filled even when
    // the count is 0.
    EXPECT_EQ(b.PagePositionColumns(2).asNumber(), 0);
  }
  // A charts page numbers its parameters from position 1.
  b.PageColumns(5, 2) = P::Diagnosis;
  // Kind 2 adds no ID or name, so three listed parameters give a count of 3 instead of 5.
  buildPagePositions(s, 2, 2);
  EXPECT_EQ(s.serviceState.PagePositionCount, 3);
  EXPECT_EQ(b.PagePositionColumns(1).asNumber(), P::Visit);
  EXPECT_EQ(b.PagePositionColumns(2).asNumber(), P::Weight);
  EXPECT_EQ(b.PagePositionColumns(3).asNumber(), P::Diagnosis);
}

TEST_F(PageLayoutTest, ValueTextsAndHeader) {
  auto& b = s.base;
  s.work.CurrentRecord = 4;
  b.ValueTable(P::Weight, 4).clear();
  // The texts come from the display buffers, so the weight has to be cleared before they are
  // loaded.
  services::LoadRecordBuffers(s, 4);
  buildPagePositions(s, 0, 0);
  const auto texts = card::ank_date_opl(s);
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0].text, "24-104");
  EXPECT_EQ(texts[1].text, "Пациент 4");
  EXPECT_EQ(texts[2].text, "муж");
  EXPECT_EQ(texts[3].text, "");  // an empty value empties its label
  EXPECT_EQ(texts[4].text, "диагноз 4");
  // A page without positions still shows the name.
  s.serviceState.PagePositionCount = 0;
  const auto bare = card::ank_date_opl(s);
  // The call itself raises the count from 0 to 2, making room for the ID and the name.
  EXPECT_EQ(s.serviceState.PagePositionCount, 2);
  ASSERT_EQ(bare.size(), 2u);
  EXPECT_EQ(bare[1].text, "Пациент 4");

  card::HeaderTexts h = card::ankI(s);
  EXPECT_EQ(h.number, "4");
  EXPECT_EQ(h.id, "24-104");
  EXPECT_EQ(h.regDate, "14.03.2024    6:57");
  EXPECT_EQ(h.chartName, "Пациент 4");
  EXPECT_FALSE(h.dayCounter.has_value());
  s.baseSettings.NoTimeInRegDate = 1;
  EXPECT_EQ(card::ankI(s).regDate, "14.03.2024");
  // An empty date gives no text at all, which differs from an empty string.
  b.DisplayBuffer(P::Date, 0).clear();
  EXPECT_FALSE(card::ankI(s).regDate.has_value());
  // The whole part is the day and the fraction the time: .5 is 12:00. Passing false keeps the
  // time.
  EXPECT_EQ(card::regDateText(45000.5, false), "15.03.2023    12:00");
}

TEST_F(PageLayoutTest, PageListTexts) {
  // A page of kind 5 has no text in the list but keeps its row, so rows still match page numbers
  // and the height counts all three.
  s.base.PageKinds(1) = 5;
  const card::PageListTexts t = card::menu_lev(s);
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.rows[0], " Основное ");
  EXPECT_FALSE(t.rows[1].has_value());
  EXPECT_EQ(t.rows[2], " Графики ... ");
  EXPECT_EQ(t.height, 3 * 282);
}

}  // namespace
