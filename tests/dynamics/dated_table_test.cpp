// The card's charts page: the table of dated values in its pane, the value editor over a
// cell and the state list beside it, and the Left and Right keys between dated slots.
#include <gmock/gmock.h>

#include <filesystem>

#include "card/editor_fixture.h"
#include "model/base_copies.h"
#include "dynamics/dated_table.h"
#include "dynamics/dynamics_chart.h"
#include "services/card_pages.h"
#include "services/card_state.h"
#include "services/recording_canvas.h"

namespace card_test {
namespace {

using card::key::Left;
using card::key::Right;

const TwipsRect kArea{2800, 0, 11680, 9700};

struct ChartsTest : EditorTest {
  std::unique_ptr<dynamics::DatedTable> table;
  std::unique_ptr<dynamics::DynamicsChart> chart;
  services::RecordingCanvas canvas{9000, 6000};

  template <class Adjust>
  void openCharts(Adjust adjust) {
    writeBase([&](model::Session& s) {
      addEditorParams(s);
      addChartsParams(s);
      adjust(s);
    });
    auto ws = workstation();
    table = std::make_unique<dynamics::DatedTable>(ws->s(), [] { return kArea; });
    chart = std::make_unique<dynamics::DynamicsChart>(ws->s(), *table);
    chart->setCanvas(&canvas);
    table->setChart(chart.get());
    ws->charts = table.get();
    st = std::make_unique<EditorStation>(std::move(ws));
    table->setCellOpener([this] { st->e().openChartCell(); });
    chart->setPageReselect([this] { card().setPageCell(card().pageRow(), 1); });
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
    dynamics::DatedTable t(s, [] { return kArea; });
    t.PicC_Click();
    EXPECT_EQ(s.base.PageChartHeight(2), c.storedAfter) << c.stored;
    EXPECT_EQ(t.model().pane, c.pane) << c.stored;
    EXPECT_EQ(t.model().table, (TwipsRect{70, 100, 11580, std::max(c.pane.height - 100, 0)})) << c.stored;
    // The splitter lies between the panes; the decorations span the chart at its edges.
    const TwipsRect& chart = t.model().chart;
    EXPECT_EQ(t.model().splitter.top, c.swap != 0 ? c.pane.top + c.pane.height : c.pane.top) << c.stored;
    EXPECT_EQ(t.model().splitter.height, 0) << c.stored;
    EXPECT_EQ(t.model().ukr1.width, chart.width) << c.stored;
    EXPECT_EQ(t.model().vDI, (TwipsRect{0, 0, chart.width, 120})) << c.stored;
    EXPECT_EQ(t.model().nDI, (TwipsRect{0, chart.height - 120, chart.width, 120})) << c.stored;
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
  openCharts(
      [](model::Session& s) { s.base.ValueTable(P::Visit, 12) = txt("5\t45000\t45001\t45002\t45003\t45004\t"); });
  EXPECT_EQ(table->model().cols, 8);
  EXPECT_EQ(table->model().leftCol, 4);
  // Scrolled-out columns have no place; the name column stays.
  EXPECT_FALSE(table->cellRect(2, 3));
  EXPECT_EQ(cell(2, 4).left, kArea.left + 70 + dynamics::DatedTable::kNameColumnWidth);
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

// ---- new dated slots, the panel's choices ----

double stampOf(const model::LocalDateTime& t) {
  return model::dayNumber(t.year, t.month, t.day) + (t.hour * 3600.0 + t.minute * 60.0) / 86400.0;
}

TEST_F(ChartsTest, AValueTypedIntoTheNewColumnIsDatedNowAndJournalledOnce) {
  openCharts();
  table->cellClicked(2, 4);
  auto& ed = st->e();
  ASSERT_EQ(st->s().work.EditRow, 3);
  typeText(ed, "72");
  press(ed, card::key::Enter);
  const auto& b = st->b();
  ASSERT_TRUE(b.DisplayBuffer(P::Visit, 3).isNumber());
  EXPECT_DOUBLE_EQ(b.DisplayBuffer(P::Visit, 3).asNumber(), stampOf(kNow));
  EXPECT_EQ(b.DisplayBuffer(P::Visit, 0), num(3));
  EXPECT_EQ(table->cellText(0, 4), "15.3");
  EXPECT_EQ(table->cellText(1, 4), "10:00");
  EXPECT_EQ(table->cellText(1, 1), "3");
  EXPECT_EQ(table->tableColumns(), 6) << "a new empty column for the next slot";
  const std::string packed = "3\t45000.5\t45010.75\t" + model::cellText(num(stampOf(kNow))) + "\t";
  EXPECT_EQ(model::cellText(b.ValueTable(P::Visit, 12)), packed);
  const std::string line = "12,7,\"" + packed + "\"";
  const std::string j = journal();
  EXPECT_NE(j.find(line), std::string::npos) << j;
  EXPECT_LT(j.find("12,4,"), j.find(line)) << "the value first, then its date";
  EXPECT_EQ(j.find(line), j.rfind(line));
  // A value committed into a slot that has its date leaves date, count and width alone.
  table->cellClicked(2, 3);
  typeText(ed, "5");
  press(ed, card::key::Enter);
  EXPECT_EQ(b.DisplayBuffer(P::Visit, 0), num(3));
  EXPECT_EQ(table->tableColumns(), 6);
  EXPECT_EQ(journal().find(line), journal().rfind(line));
  EXPECT_EQ(journal().find("12,7,", j.size()), std::string::npos);
}

// A value the edit rights keep from the base gets no date either.
TEST_F(ChartsTest, AValueTheRightsRefuseIsNotDated) {
  openCharts();
  auto& s = st->s();
  const model::Cell stored = s.base.ValueTable(P::Visit, 12);
  s.work.EditRightsMode = 2;
  table->cellClicked(2, 4);
  typeText(st->e(), "72");
  press(st->e(), card::key::Enter);
  EXPECT_TRUE(s.base.DisplayBuffer(P::Visit, 3).isEmpty());
  EXPECT_EQ(s.base.DisplayBuffer(P::Visit, 0), num(2));
  EXPECT_EQ(s.base.ValueTable(P::Visit, 12), stored);
  EXPECT_EQ(journal(), "");
}

TEST_F(ChartsTest, NoDateWithoutItsJournalLineAndNoneForSlotZero) {
  openCharts();
  auto& s = st->s();
  const model::Cell stored = s.base.ValueTable(P::Visit, 12);
  // Slot 0 of a static parameter is no dated slot.
  const std::int32_t record = s.work.CurrentRecord;
  card().AVTO_DAT(P::Visit, 0, record);
  EXPECT_EQ(s.base.DisplayBuffer(P::Visit, 0), num(2));
  EXPECT_EQ(journal().find("12,7,"), std::string::npos);
  // The journal cannot be written: the slot stays without a date.
  std::filesystem::remove(folder + "/clinic.izm");
  std::filesystem::create_directory(folder + "/clinic.izm");
  table->AVTO_DAT(P::Visit, 3, record);
  EXPECT_TRUE(s.base.DisplayBuffer(P::Visit, 3).isEmpty());
  EXPECT_EQ(s.base.DisplayBuffer(P::Visit, 0), num(2));
  EXPECT_EQ(s.base.ValueTable(P::Visit, 12), stored);
  EXPECT_THAT(st->ws->dialogs.texts(), ::testing::Contains(model::kBaseWriteErrorText));
}

TEST_F(ChartsTest, ASlotCountAbove1000IsNoSlotsAndKeepsTheStoredDates) {
  openCharts([](model::Session& s) { s.base.ValueTable(P::Visit, 12) = txt("1001\t45000\t"); });
  EXPECT_EQ(table->tableColumns(), 3);
  const model::Cell stored = st->b().ValueTable(P::Visit, 12);
  table->cellClicked(2, 2);
  typeText(st->e(), "9");
  press(st->e(), card::key::Enter);
  EXPECT_EQ(st->b().ValueTable(P::Visit, 12), stored) << "slot 1 has its date";
}

TEST_F(ChartsTest, ThePanelShowsAndSetsTheClickedParametersChoices) {
  openCharts([](model::Session& s) {
    s.base.DynamicSummaryMode(P::Weight) = 5;
    s.base.ChartKinds(P::Weight) = 1;
  });
  table->cellClicked(2, 2);
  EXPECT_EQ(table->model().summaryMode, 5);
  EXPECT_EQ(table->model().chartKind, 1);
  EXPECT_TRUE(table->model().chartKindShown);
  EXPECT_FALSE(table->model().boundsEnabled) << "without a chart the bounds stay";
  table->BIBOR1_Click(7);
  table->gr_ris_Click(0);
  EXPECT_EQ(st->b().DynamicSummaryMode(P::Weight), 7);
  EXPECT_EQ(st->b().ChartKinds(P::Weight), 0);
  // The row under the mouse is not the parameter clicked last.
  st->e().hideEditor();
  table->setTableRow(3);
  table->BIBOR1_Click(2);
  EXPECT_EQ(st->b().DynamicSummaryMode(P::Weight), 2);
  EXPECT_EQ(st->b().DynamicSummaryMode(P::Sex), 0);
  table->cellClicked(3, 2);
  EXPECT_FALSE(table->model().chartKindShown) << "a static parameter has no chart kind";
}

// ---- the chart ----

using Kind = services::RecordingCanvas::Kind;

struct ChartOps {
  std::vector<services::RecordingCanvas::Op> ops;
  // The ops of the first drawing: from the first clear up to the next.
  static ChartOps firstDrawing(const std::vector<services::RecordingCanvas::Op>& all) {
    ChartOps c;
    int clears = 0;
    for (const auto& op : all) {
      if (op.kind == Kind::Clear && ++clears == 2) break;
      if (clears == 1) c.ops.push_back(op);
    }
    return c;
  }
  std::vector<services::RecordingCanvas::Op> of(Kind k, std::uint32_t colour) const {
    std::vector<services::RecordingCanvas::Op> out;
    for (const auto& op : ops)
      if (op.kind == k && op.colour == colour) out.push_back(op);
    return out;
  }
  const services::RecordingCanvas::Op* text(const std::string& t, int nth = 0) const {
    for (const auto& op : ops)
      if (op.kind == Kind::Text && op.text == t && nth-- == 0) return &op;
    return nullptr;
  }
};

// Record 12 with three dated slots and its weights 10, 30, 20 in bounds 0..100.
void threeSlots(model::Session& s) {
  s.base.ValueTable(P::Visit, 12) = txt("3\t45000\t45001\t45002\t");
  s.base.ValueTable(P::Weight, 12) = txt("\t10\t30\t20\t");
  s.base.ChartMaxSetting(P::Weight) = 100;
  s.base.ChartMinSetting(P::Weight) = 0;
  s.baseSettings.ChartValuesShown = 1;
}

const std::uint32_t kWeightColour = services::paletteColour(14);

TEST_F(ChartsTest, TheCurveLiesOnItsSlotsWithCaptionsAndNames) {
  openCharts(threeSlots);
  ChartOps c = ChartOps::firstDrawing(canvas.ops());
  EXPECT_DOUBLE_EQ(chart->step(), 20);
  const auto ticks = c.of(Kind::Line, 0xC0C0C0u);
  ASSERT_EQ(ticks.size(), 8u) << "slots 1..3 and the new slot";
  EXPECT_DOUBLE_EQ(ticks[6].x1, 80);
  const auto curve = c.of(Kind::Line, kWeightColour);
  ASSERT_EQ(curve.size(), 2u);
  EXPECT_DOUBLE_EQ(curve[0].x1, 20);
  EXPECT_DOUBLE_EQ(curve[0].y1, 10);
  EXPECT_DOUBLE_EQ(curve[1].x2, 60);
  EXPECT_DOUBLE_EQ(curve[1].y2, 20);
  // Rising from 10: its caption at the point; falling from 30: raised by the offset, 0 before
  // any captioned curve.
  ASSERT_TRUE(c.text("10") && c.text("30") && c.text("20"));
  EXPECT_DOUBLE_EQ(c.text("10")->y1, 10);
  EXPECT_DOUBLE_EQ(c.text("30")->y1, 30);
  EXPECT_DOUBLE_EQ(c.text("20")->x1, 60);
  EXPECT_DOUBLE_EQ(c.text("20")->y1, 27);
  ASSERT_TRUE(c.text("Вес") && c.text("Вес", 1));
  EXPECT_DOUBLE_EQ(c.text("Вес")->x1, 15);
  EXPECT_DOUBLE_EQ(c.text("Вес")->y1, 12);
  EXPECT_DOUBLE_EQ(c.text("Вес", 1)->x1, 80);
  EXPECT_DOUBLE_EQ(c.text("Вес", 1)->y1, 23);
  EXPECT_EQ(c.text("Вес")->colour, kWeightColour);
  EXPECT_EQ(c.text("10")->colour, 0xFFFFFFu) << "white captions on black";
  ASSERT_TRUE(c.text("15.3"));
  EXPECT_DOUBLE_EQ(c.text("15.3")->y1, 116);
  EXPECT_DOUBLE_EQ(c.text("00:00")->y1, -13);
  // Drawn again: the offset is 7 now.
  EXPECT_DOUBLE_EQ(chart->captionOffset(), 7);
  canvas.reset();
  chart->VCEgraf_Click();
  EXPECT_DOUBLE_EQ(ChartOps{canvas.ops()}.text("30")->y1, 37);
}

TEST_F(ChartsTest, GapsLoneValuesAndValuesOff) {
  openCharts([](model::Session& s) {
    threeSlots(s);
    s.base.ValueTable(P::Visit, 12) = txt("3\t45000\t\t45002\t");
    s.base.ValueTable(P::Weight, 12) = txt("\t10\t\t20\t");
  });
  ChartOps c = ChartOps::firstDrawing(canvas.ops());
  ASSERT_EQ(c.of(Kind::Line, kWeightColour).size(), 1u) << "the empty slot is bridged";
  EXPECT_DOUBLE_EQ(c.of(Kind::Line, kWeightColour)[0].x2, 60);
  EXPECT_EQ(c.of(Kind::Line, 0xC0C0C0u).size(), 8u) << "the slot without date has its ticks";
  EXPECT_EQ(c.text("16.3"), nullptr) << "but no labels";
  // A lone value: its caption 7 above it, the name 3 above it at the new-slot column.
  st->b().DisplayBuffer(P::Weight, 1) = model::Cell();
  st->b().DisplayBuffer(P::Weight, 3) = model::Cell();
  st->b().DisplayBuffer(P::Weight, 2) = num(50);
  canvas.reset();
  chart->VCEgraf_Click();
  c = ChartOps{canvas.ops()};
  EXPECT_TRUE(c.of(Kind::Line, kWeightColour).empty());
  ASSERT_TRUE(c.text("50") && c.text("Вес"));
  EXPECT_DOUBLE_EQ(c.text("50")->x1, 40);
  EXPECT_DOUBLE_EQ(c.text("50")->y1, 57);
  EXPECT_DOUBLE_EQ(c.text("Вес")->x1, 80);
  EXPECT_DOUBLE_EQ(c.text("Вес")->y1, 53);
  // Captions off: the lines and the left name alone.
  st->s().baseSettings.ChartValuesShown = 0;
  st->b().DisplayBuffer(P::Weight, 1) = num(10);
  canvas.reset();
  chart->VCEgraf_Click();
  c = ChartOps{canvas.ops()};
  EXPECT_EQ(c.of(Kind::Line, kWeightColour).size(), 1u);
  EXPECT_EQ(c.of(Kind::Text, kWeightColour).size(), 1u);
  EXPECT_EQ(c.text("10"), nullptr);
}

TEST_F(ChartsTest, EqualBoundsDrawNothingAndTheClickedCurveDrawsAlone) {
  openCharts([](model::Session& s) {
    threeSlots(s);
    s.base.ChartMaxSetting(P::Weight) = 5;
    s.base.ChartMinSetting(P::Weight) = 5;
  });
  EXPECT_TRUE(ChartOps{canvas.ops()}.of(Kind::Line, kWeightColour).empty());
  st->b().ChartMinSetting(P::Weight) = 0;
  st->b().ChartMaxSetting(P::Weight) = 100;
  st->b().ChartMin(P::Weight) = 0;
  st->b().ChartMax(P::Weight) = 100;
  canvas.reset();
  table->cellClicked(2, 3);
  ChartOps c{canvas.ops()};
  ASSERT_FALSE(c.ops.empty());
  EXPECT_EQ(c.ops.front().kind, Kind::Clear);
  EXPECT_EQ(c.of(Kind::Line, kWeightColour).size(), 2u);
  EXPECT_TRUE(table->model().boundsEnabled);
  EXPECT_EQ(table->model().boundMax, "100");
  EXPECT_TRUE(chart->overlays().Lvert[2].visible) << "the clicked slot's marker";
  EXPECT_FALSE(chart->overlays().Lvert[1].visible);
  // Without a chart the click clears it and draws nothing.
  st->b().ChartKinds(P::Weight) = 1;
  canvas.reset();
  table->cellClicked(2, 2);
  EXPECT_TRUE(ChartOps{canvas.ops()}.of(Kind::Line, kWeightColour).empty());
}

TEST_F(ChartsTest, GridModesZoomAndColourScheme) {
  openCharts(threeSlots);
  chart->gor_Click();
  EXPECT_TRUE(chart->overlays().CENTR.visible);
  EXPECT_EQ(chart->overlays().CENTR.colour, 0x808080u);
  chart->gor_Click();
  EXPECT_EQ(chart->overlays().CENTR.colour, 0xC0C0C0u);
  EXPECT_TRUE(chart->overlays().line2[30].visible);
  EXPECT_DOUBLE_EQ(chart->overlays().line2[0].y1, -100);
  EXPECT_DOUBLE_EQ(chart->overlays().line2[20].y1, 100);
  chart->gor_Click();
  EXPECT_FALSE(chart->overlays().CENTR.visible);
  EXPECT_EQ(chart->gridMode(), 0);

  // The zoom's caption offset lasts until a curve is drawn with captions.
  st->s().baseSettings.ChartValuesShown = 0;
  chart->SDV_Click(0);
  chart->SDV_Click(0);
  EXPECT_DOUBLE_EQ(chart->scaleTop(), 140);
  EXPECT_DOUBLE_EQ(chart->scaleBottom(), -40);
  EXPECT_DOUBLE_EQ(chart->captionOffset(), 8.4);
  st->s().baseSettings.ChartValuesShown = 1;
  chart->SDV_Click(1);
  EXPECT_DOUBLE_EQ(chart->scaleTop(), 130);
  EXPECT_DOUBLE_EQ(chart->captionOffset(), 7);
  st->page(0);
  st->page(2);
  EXPECT_DOUBLE_EQ(chart->scaleTop(), 120);
  EXPECT_DOUBLE_EQ(chart->scaleBottom(), -20);

  canvas.reset();
  chart->cveet_Click();
  EXPECT_EQ(st->s().baseSettings.ChartColourShift, 9);
  ChartOps c{canvas.ops()};
  ASSERT_FALSE(c.ops.empty());
  EXPECT_EQ(c.ops.front().colour, 0xFFFFFFu) << "the light scheme clears to white";
  EXPECT_EQ(c.of(Kind::Line, services::paletteColour(5)).size(), 2u) << "and draws in the dark colours";
  EXPECT_EQ(c.text("10")->colour, 0x000000u);
  EXPECT_EQ(table->model().back, 0xFFFFFFu);
  chart->cveet_Click();
  EXPECT_EQ(st->s().baseSettings.ChartColourShift, 0);
}

TEST_F(ChartsTest, TheTablePaneStepsAndSwaps) {
  openCharts([](model::Session& s) { s.base.PageChartHeight(2) = 1300; });
  auto& b = st->b();
  EXPECT_EQ(b.PageChartHeight(2), 1400);
  EXPECT_EQ(table->model().pane.height, 0);
  EXPECT_EQ(table->model().chart, (TwipsRect{0, 360, kArea.width, kArea.height - 360}));
  chart->MeV_Click();
  EXPECT_EQ(b.PageChartHeight(2), 1700);
  EXPECT_EQ(table->model().pane.height, 1700);
  chart->pere_Click();
  EXPECT_EQ(b.PageChartSwap(2), 1);
  EXPECT_EQ(table->model().pane.top, 360);
  EXPECT_EQ(table->model().chart.top, 1700 + 360);
  chart->Mvve_Click();
  EXPECT_EQ(b.PageChartHeight(2), 1400);
}

TEST_F(ChartsTest, TypedBoundsAndSave) {
  openCharts(threeSlots);
  table->cellClicked(2, 2);
  EXPECT_FALSE(chart->KpMAX_KeyUp("MA"));
  EXPECT_FALSE(chart->saveShown());
  EXPECT_TRUE(chart->KpMAX_KeyUp("50,5"));
  EXPECT_TRUE(chart->KpMIN_KeyUp("-2"));
  EXPECT_FLOAT_EQ(st->b().ChartMaxSetting(P::Weight), 50.5f);
  EXPECT_FLOAT_EQ(st->b().ChartMinSetting(P::Weight), -2.0f);
  EXPECT_TRUE(chart->saveShown());
  chart->LSaveMAX_Click();
  EXPECT_FALSE(chart->saveShown());
  // A save that fails is told and "SAVE" stays.
  chart->KpMAX_KeyUp("60");
  st->s().storage.paths.BasePath = folder + "/missing/clinic.kvr";
  chart->LSaveMAX_Click();
  EXPECT_TRUE(chart->saveShown());
  EXPECT_THAT(st->ws->dialogs.texts(), ::testing::Contains(model::kBaseWriteErrorText));
}

TEST_F(ChartsTest, ASlotStampedOnOneWorkstationShowsWithItsDateOnTheOtherAfterItsPoll) {
  openCharts();
  auto second = workstation();
  dynamics::DatedTable otherTable(second->s(), [] { return kArea; });
  second->charts = &otherTable;
  EditorStation other(std::move(second));
  other.page(2);
  ASSERT_EQ(otherTable.tableColumns(), 5);
  table->cellClicked(2, 4);
  typeText(st->e(), "72");
  press(st->e(), card::key::Enter);
  other.ws->card->IZM_Schit();
  EXPECT_EQ(otherTable.tableColumns(), 6);
  EXPECT_EQ(otherTable.cellText(0, 4), "15.3");
  EXPECT_EQ(otherTable.cellText(1, 4), "10:00");
  EXPECT_EQ(otherTable.cellText(2, 4), "72");
}

}  // namespace
}  // namespace card_test
