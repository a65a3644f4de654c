// The dynamics of one ID: the records of the ID as columns, the page's own positions as rows,
// the curves with their captions, circles and names, and the steps of the window's settings.

#include <gtest/gtest.h>

#include "dynamics/id_dynamics.h"
#include "model/clock.h"
#include "model/session.h"
#include "services/card_pages.h"
#include "services/recording_canvas.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"

namespace id_dynamics_test {

using Kind = services::RecordingCanvas::Kind;
using Op = services::RecordingCanvas::Op;
using testing_support::num;
using testing_support::txt;

// Parameters 1 ID, 2 date, 3 number "Вес", 4 dynamic date, 5 number "Рост", 6 quality; page
// 0 lists 3, 5, 6 and page 1 is a charts page of 4, 3, 5.
struct OneId : ::testing::Test {
  testing_support::RecordingDialogs dialogs;
  model::Session s{model::Paths("/nonexistent"), &dialogs};
  services::RecordingCanvas canvas{9000, 6000};
  dynamics::IdDynamics d{s};
  model::Base& b = s.base;

  // Records 1 to 3 share the ID "7". Record 2 has neither date nor weight, only quality state 2,
  // so it makes the gap that the later tests look for. The chart limits 0 and 100 for parameter 3
  // make a weight its own height on the canvas: 10 is drawn at y 10.
  void SetUp() override {
    testing_support::BaseBuilder builder;
    builder.counts(4, 6, 3, 1).reserves(0, 2, 1);
    builder.param(0, "ФИО", model::ParamType::Text).param(1, "ID_№", model::ParamType::Text);
    builder.param(2, "Дата", model::ParamType::Date).param(3, "Вес", model::ParamType::Number);
    builder.param(4, "Визит", model::ParamType::DynamicDate).param(5, "Рост", model::ParamType::Number);
    builder.param(6, "Пол", model::ParamType::Quality).states(6, {"муж", "жен"});
    builder.page(0, "Основное", {3, 5, 6}).page(1, "Графики", {4, 3, 5});
    builder.then([](model::Session& x) {
      auto& base = x.base;
      base.PageKinds(1) = 2;
      for (int r = 1; r <= 3; ++r) base.ValueTable(1, r) = txt("7");
      base.ValueTable(2, 1) = num(45000.5);
      base.ValueTable(2, 3) = num(45010);
      base.ValueTable(3, 1) = num(10);
      base.ValueTable(3, 3) = num(30);
      base.ValueTable(6, 2) = num(2);
      base.ChartMin(3) = 0;
      base.ChartMax(3) = 100;
    });
    builder.build(s);
    d.setCanvas(&canvas);
    d.load();
  }
  // Gives copies in the order of drawing, so circles[0] belongs to the leftmost record, and the
  // result outlives a canvas.reset().
  std::vector<Op> of(Kind k, std::uint32_t colour) const {
    std::vector<Op> out;
    for (const Op& op : canvas.ops())
      if (op.kind == k && op.colour == colour) out.push_back(op);
    return out;
  }
  // nth counts down only on a matching text, because the decrement stands last in the condition:
  // nth 1 passes over the first match and returns the second. Don't keep the pointer across a
  // reset or a redraw.
  const Op* text(const std::string& t, int nth = 0) const {
    for (const Op& op : canvas.ops())
      if (op.kind == Kind::Text && op.text == t && nth-- == 0) return &op;
    return nullptr;
  }
};

TEST_F(OneId, TheRecordsAreTheColumnsAndThePagesOwnPositionsTheRows) {
  d.rebuild({1, 2, 3});
  const auto& t = d.table();
  EXPECT_EQ(t.cols(), 4);
  // The width of 100 is shared by one more step than there are records: 100 / (3 + 1) = 25, so no
  // record stands on an edge.
  EXPECT_DOUBLE_EQ(d.step(), 25);
  ASSERT_EQ(t.rows.size(), 3u);
  // Cell rows 0 and 1 are the date and time headers, so rows[i] is cell row i + 2; column 0 holds
  // the names and column n the n-th record.
  EXPECT_EQ(t.cell(2, 0), "Вес");
  EXPECT_EQ(t.cell(3, 0), "Рост");
  EXPECT_EQ(t.cell(2, 1), "10");
  EXPECT_EQ(t.cell(2, 2), "");
  EXPECT_EQ(t.cell(4, 2), "жен");
  // Day 45000 is 15 March and its half is noon, which gives "15.3" and "12:00".
  EXPECT_EQ(t.cell(0, 1), "15.3");
  EXPECT_EQ(t.cell(1, 1), "12:00");
  EXPECT_EQ(t.cell(0, 2), "") << "a record without a date: an empty header";
  EXPECT_EQ(t.rows[0].colour, services::paletteColour(static_cast<int>(services::SeriesColourIndex(3, 0))));
  // A charts page: its own list after the date, not the positions the card renumbers.
  s.work.CurrentCardPage = 1;
  // Page 1 lists 4, 3, 5, so the weight moves from cell row 2 to cell row 3, below the dynamic
  // date.
  d.rebuild({1, 2, 3});
  ASSERT_EQ(d.table().rows.size(), 3u);
  EXPECT_TRUE(d.table().rows[0].dynamic);
  EXPECT_EQ(d.table().cell(2, 1), "") << "a dynamic parameter stays empty";
  EXPECT_EQ(d.table().cell(3, 0), "Вес");
}

// The weights 10 and 30 stand at steps 1 and 3 with the empty record 2 between them. Neither has a
// neighbour to be joined to, so each gets a circle, at 25 and 75, and no line in the series colour
// is drawn. A caption stands at the value plus 5 (15 and 35), a name at the value of its end of
// the curve plus 2 (12 and 32).
TEST_F(OneId, GapsGiveCirclesAndCaptionsAroundThem) {
  d.rebuild({1, 2, 3});
  const std::uint32_t colour = d.table().rows[0].colour;
  const auto circles = of(Kind::Circle, colour);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_DOUBLE_EQ(circles[0].x1, 25);
  EXPECT_DOUBLE_EQ(circles[0].y1, 10);
  EXPECT_DOUBLE_EQ(circles[0].x2, 0.3);
  EXPECT_DOUBLE_EQ(circles[1].x1, 75);
  EXPECT_DOUBLE_EQ(circles[1].y1, 30);
  EXPECT_TRUE(of(Kind::Line, colour).empty());
  ASSERT_TRUE(text("10") && text("30"));
  EXPECT_DOUBLE_EQ(text("10")->x1, 25);
  EXPECT_DOUBLE_EQ(text("10")->y1, 15);
  EXPECT_DOUBLE_EQ(text("30")->y1, 35);
  ASSERT_TRUE(text("Вес") && text("Вес", 1));
  EXPECT_DOUBLE_EQ(text("Вес")->x1, -3);
  EXPECT_DOUBLE_EQ(text("Вес")->y1, 12);
  EXPECT_DOUBLE_EQ(text("Вес", 1)->x1, 98);
  EXPECT_DOUBLE_EQ(text("Вес", 1)->y1, 32);
  // Red lines at 100 and 0; ticks for every record, labels for the dated ones.
  EXPECT_FALSE(of(Kind::Line, 0x000080u).empty());
  // Two grey lines a record: 3 * 2 = 6, the undated record 2 included.
  EXPECT_EQ(of(Kind::Line, 0xC0C0C0u).size(), 6u);
  EXPECT_TRUE(text("15.3") && text("25.3"));
}

// With a single record the step is 100 / (1 + 1) = 50. The lone value gets no circle here, unlike
// a value between gaps, but the name is still written at both ends.
TEST_F(OneId, OneRecordDrawsItsCaptionAndNamesOnly) {
  d.rebuild({3});
  EXPECT_DOUBLE_EQ(d.step(), 50);
  const std::uint32_t colour = d.table().rows[0].colour;
  EXPECT_TRUE(of(Kind::Line, colour).empty());
  EXPECT_TRUE(of(Kind::Circle, colour).empty());
  ASSERT_TRUE(text("30"));
  EXPECT_DOUBLE_EQ(text("30")->x1, 50);
  EXPECT_DOUBLE_EQ(text("30")->y1, 35);
  EXPECT_TRUE(text("Вес") && text("Вес", 1));
}

// The same record may be listed many times; each entry is a column of its own. Only the first
// thirty get ticks, 30 * 2 = 60 lines, and a date in the header, so column 30 is the last with a
// text.
TEST_F(OneId, MoreThanThirtyRecordsGetNoAxisBeyondThirty) {
  std::vector<std::int32_t> records(35, 1);
  d.rebuild(records);
  EXPECT_EQ(of(Kind::Line, 0xC0C0C0u).size(), 60u);
  EXPECT_EQ(d.table().cell(0, 30), "15.3");
  EXPECT_EQ(d.table().cell(0, 31), "");
}

TEST_F(OneId, ClicksAddCurvesUntilCls) {
  d.rebuild({1, 3});
  const std::uint32_t colour = d.table().rows[0].colour;
  // Drops what rebuild() drew, so that the first operation seen below comes from the click.
  canvas.reset();
  EXPECT_TRUE(d.rowClicked(2));
  EXPECT_TRUE(d.clsShown());
  ASSERT_FALSE(canvas.ops().empty());
  EXPECT_EQ(canvas.ops().front().kind, Kind::Clear) << "the first click starts an empty chart";
  // Without record 2 the weights 10 and 30 are neighbours, so one line joins them.
  EXPECT_EQ(of(Kind::Line, colour).size(), 1u);
  canvas.reset();
  EXPECT_TRUE(d.rowClicked(2));
  EXPECT_TRUE(of(Kind::Clear, 0).empty() && of(Kind::Clear, 0xFFFFFFu).empty()) << "later clicks add";
  s.work.CurrentCardPage = 1;
  d.rebuild({1, 3});
  // On page 1 cell row 2 is parameter 4, the dynamic date.
  EXPECT_FALSE(d.rowClicked(2)) << "a dynamic parameter draws nothing";
}

TEST_F(OneId, TheStepsOfTheSettings) {
  auto& o = s.windowOptions;
  EXPECT_EQ(o.DynamicsListWidth, 4000);
  EXPECT_EQ(o.DynamicsValueFontSize, 10);
  o.DynamicsListWidth = 600;
  d.listWidthStep(1);
  EXPECT_EQ(o.DynamicsListWidth, 110);
  d.listWidthStep(0);
  EXPECT_EQ(o.DynamicsListWidth, 2500);
  d.listWidthDoubleClick();
  EXPECT_EQ(o.DynamicsListWidth, 110);
  o.DynamicsTableHeight = 2500;
  d.tableHeightStep(1);
  EXPECT_EQ(o.DynamicsTableHeight, 1901);
  // At the height 1901 the table counts as hidden; at 4300 it is shown again.
  EXPECT_FALSE(d.layout(15000, 11000, 0).tableShown);
  // The double click compares the table height with 1901.
  d.tableHeightDoubleClick();
  EXPECT_EQ(o.DynamicsTableHeight, 4300);
  EXPECT_TRUE(d.layout(15000, 11000, 0).tableShown);
  d.tableHeightDoubleClick();
  EXPECT_EQ(o.DynamicsTableHeight, 1901);
  o.DynamicsValueFontSize = 1;
  // The first argument picks the font, 2 for the values and 3 for the names. The call returns
  // false for 0, which is neither.
  EXPECT_TRUE(d.fontStep(2, 0));
  EXPECT_EQ(o.DynamicsValueFontSize, 4);
  o.DynamicsNameFontSize = 0;
  d.fontStep(3, 1);
  EXPECT_EQ(o.DynamicsNameFontSize, 9);
  EXPECT_FALSE(d.fontStep(0, 0));
}

TEST_F(OneId, TheStripHeightMarksTheCardPageAndTheUnloadOffersTheSave) {
  b.PageChartHeight(0) = 2000;
  d.Mvve_Click();
  EXPECT_EQ(b.PageChartHeight(0), 200);
  // layout() also writes: it finds the page height at 200, answers with a strip of 940 and stores
  // 1700 in the page. The MeV_Click below therefore starts from 1700 and reaches 2000, which the
  // next layout takes as it is.
  const dynamics::IdDynamicsLayout l = d.layout(15000, 11000, 0);
  EXPECT_EQ(l.strip.height, 940);
  EXPECT_EQ(b.PageChartHeight(0), 1700);
  d.MeV_Click();
  EXPECT_EQ(b.PageChartHeight(0), 2000);
  EXPECT_EQ(d.layout(15000, 11000, 0).strip.height, 2000);
  EXPECT_TRUE(d.unload());
  // The first unload() uses up the mark of the change, so the save is offered once.
  EXPECT_FALSE(d.unload());
}

}  // namespace id_dynamics_test
