// The analysis window's lists, criterion and function set-up over in-memory grids.
#include "rfa/function_setup.h"

#include <gtest/gtest.h>

#include <set>

#include "model/base.h"
#include "rfa/rfa_window.h"
#include "rfa_base.h"
#include "support/fake_grid.h"

namespace rfa_test {
namespace {

// The window's lists as the set-up sees them.
class SetupView : public rfa::FunctionSetupView {
 public:
  // The function list starts with its heading row and no factors, so a row count of 1 later means
  // an empty function.
  SetupView() : fgr1(2, 5), fgr2(1, 3) { rfa::resetFunctionList(fgr2); }
  services::Grid& FGr1() override { return fgr1; }
  services::Grid& FGr2() override { return fgr2; }
  // A set makes repeated selecting or deselecting harmless, so tests can compare the final
  // selection exactly but not how often it was set.
  void setGeneralListSelected(int item, bool on) override {
    if (on) selected.insert(item);
    else selected.erase(item);
  }
  void showFunctionList() override { ++shown; }
  int windowHeight() const override { return height; }
  int functionListHeight() const override { return listHeight; }
  void setFunctionListHeight(int h) override { listHeight = h; }

  testing_support::FakeGrid fgr1, fgr2;
  std::set<int> selected;
  int shown = 0;
  int height = 9000;
  int listHeight = 1000;
};

// Parameters 1 to 4 are numbers, 5 is a quality of two states, 6 of five, 7 a text and 8 a date.
// The tests rely on these positions, since a parameter's number is also its row in the factor
// table and its item in the general list.
struct FunctionSetup : RfaBase, testing::Test {
  FunctionSetup() : RfaBase(6, 8) {
    quality(5, "Sex", {"м", "ж"});
    quality(6, "Group", {"a", "b", "c", "d", "e"});
    base().ParamTypes(7) = model::ParamType::Text;
    base().ParamNames(7) = model::Cell::text("Note");
    date(8, "Born");
    for (int p = 1; p <= 4; ++p) values(p, {1, 2, 3, 4, 5, 6});
    rfa::fillFactorTableNames(base(), view.fgr1);
    rfa::Command3_Click(*session, view.fgr1);
    // Set directly rather than through chooseCriterion, so the caption and the record label stay
    // untouched until a test asks for them.
    rfa().CriterionParam = 1;
  }
  // A click toggles: the first takes parameter p into the function, the next takes it out again.
  void click(int p) { rfa::FGr1_Click(*session, view, w, p); }
  // Row 0 holds the heading, so the factors start at row 1. Column 0 has the degree and column 1
  // the name.
  std::vector<std::string> functionNames() {
    std::vector<std::string> names;
    for (int r = 1; r < view.fgr2.rows(); ++r) names.push_back(view.fgr2.textMatrix(r, 1));
    return names;
  }
  SetupView view;
  rfa::FanWindowState w;
};

TEST_F(FunctionSetup, ListItemsCarryTheTypeMarks) {
  const model::Base& b = base();
  EXPECT_EQ(rfa::generalListItem(b, 2), "   2   P2");
  EXPECT_EQ(rfa::criterionListItem(b, 2), "2   P2");
  EXPECT_EQ(rfa::generalListItem(b, 5), "   5   Sex (k2)");
  // Two states give a short mark after the name, as for Sex; another count puts the mark in front
  // of it.
  EXPECT_EQ(rfa::generalListItem(b, 6), "   6  ( k5 )  Group");
  EXPECT_EQ(rfa::criterionListItem(b, 7), "7  ( Text ) Note");
  EXPECT_EQ(rfa::criterionListItem(b, 8), "8   Born (D)");
  // The reset writes other marks into the general list.
  EXPECT_EQ(rfa::clearedGeneralListItem(b, 6), "6  k5   Group");
  EXPECT_EQ(rfa::clearedGeneralListItem(b, 5), "5   Sex (k)");
  EXPECT_EQ(rfa::clearedGeneralListItem(b, 7), "7  ___T   Note");
}

TEST_F(FunctionSetup, FactorTableMarksAndColours) {
  // A reference, so the checks after a later Command3_Click read the renewed table.
  const auto& g = view.fgr1;
  EXPECT_EQ(g.textMatrix(0, 1), "факторы");
  EXPECT_EQ(g.back.at({0, 4}), rfa::kDarkRed);
  EXPECT_EQ(g.textMatrix(5, 1), "Sex (k2)");
  EXPECT_EQ(g.textMatrix(5, 3), "2");
  // A two-state quality is coloured like a plain number: no entry is stored for its name cell.
  EXPECT_FALSE(g.back.count({5, 1}));
  // The letter before the 5 is Cyrillic here, but Latin in the two-state mark and in the lists.
  // Retyping it in the other alphabet breaks the comparison.
  EXPECT_EQ(g.textMatrix(6, 1), "= (к5) Group");
  EXPECT_EQ(g.back.at({6, 1}), rfa::kGrey);
  EXPECT_EQ(g.back.at({6, 3}), rfa::kDarkRed);
  EXPECT_EQ(g.textMatrix(7, 1), " (Txt ) Note");
  EXPECT_EQ(g.textMatrix(7, 3), "T");
  EXPECT_EQ(g.textMatrix(8, 1), "Born (Date) ");

  // A quality parameter of one state is marked as one of many states, in the lists too, and
  // yet taken into the function.
  base().StateCounts(6) = 1;
  // Changing the base does not touch the grid, so the marks have to be written again. The list
  // items need no such step, being built from the base on each call.
  rfa::Command3_Click(*session, view.fgr1);
  EXPECT_EQ(g.textMatrix(6, 1), "= (к1) Group");
  EXPECT_EQ(g.textMatrix(6, 3), "1");
  EXPECT_EQ(g.back.at({6, 1}), rfa::kGrey);
  EXPECT_EQ(g.back.at({6, 3}), rfa::kDarkRed);
  EXPECT_EQ(rfa::generalListItem(base(), 6), "   6  ( k1 )  Group");
  click(6);
  // Marking and refusal use different limits: 1 state is marked but accepted, 2 are unmarked and
  // accepted, 5 are marked and refused.
  EXPECT_TRUE(dialogs.texts().empty());
  EXPECT_EQ(functionNames(), std::vector<std::string>{"Group"});

  // A separator name wins over its type's marks.
  base().ParamNames(6) = model::Cell::text("=== раздел");
  rfa::Command3_Click(*session, view.fgr1);
  EXPECT_EQ(g.textMatrix(6, 1), "=== раздел");
  EXPECT_EQ(g.back.at({6, 0}), rfa::kSilver);
  EXPECT_EQ(g.back.at({6, 4}), rfa::kGrey);
  EXPECT_EQ(g.fore.at({6, 2}), rfa::kWhite);
}

TEST_F(FunctionSetup, LoadDefaultsFillStoredZerosAndEmptyTitles) {
  model::WindowOptions& o = session->windowOptions;
  o.FactorNameLength = 0;
  o.GeneralListColumns = 0;
  o.SheetTitle.clear();
  // The one title stored with text, to show that defaults replace empty values and leave the
  // others alone.
  o.SheetTitleWide = "Широкий";
  rfa::applyLoadDefaults(*session, 9);
  EXPECT_EQ(o.FactorNameLength, 3);
  EXPECT_EQ(o.GeneralListColumns, 5);
  EXPECT_FLOAT_EQ(o.GeneralListFontSize, 9);
  EXPECT_EQ(o.SheetTitle, rfa::kDefaultSheetTitle);
  EXPECT_EQ(o.SheetTitleWide, "Широкий");
  EXPECT_EQ(o.VerdictCaptionText, rfa::kDefaultVerdictCaption);
  EXPECT_EQ(rfa().CriterionParam, 0);
  // Eight parameters plus 11 further slots. The assertion stops the test before the indexed reads
  // below could run past the end.
  ASSERT_EQ(rfa().FactorColours.size(), 8u + 11u);
  EXPECT_EQ(rfa().FactorColours[1], 4);
  EXPECT_EQ(rfa().FactorColours[10], 8);
  EXPECT_EQ(rfa().FactorColours[11], 4);
  EXPECT_EQ(rfa().RfaPalette[3], 4);
}

TEST_F(FunctionSetup, CriterionItemZeroIsParameterOne) {
  // Items count from 0 and parameters from 1, so item 0 gives parameter 1, while -1, no item, is
  // refused.
  EXPECT_FALSE(rfa::chooseCriterion(*session, -1, ""));
  ASSERT_TRUE(rfa::chooseCriterion(*session, 0, "1   P1"));
  EXPECT_EQ(rfa().CriterionParam, 1);
  EXPECT_EQ(rfa().CriterionCaption, "1   P1");
  EXPECT_EQ(rfa().labels.Label6, "n = 6");
}

TEST_F(FunctionSetup, AddThreeAndRemoveTheMiddleRenumbers) {
  click(2);
  click(3);
  click(4);
  EXPECT_EQ(view.selected, (std::set<int>{2, 3, 4}));
  // The factors were numbered 1, 2, 3 in click order. Taking out P3 moves P4 from 3 to 2 in the
  // table, the term table and the result grid alike.
  click(3);
  EXPECT_EQ(functionNames(), (std::vector<std::string>{"P2", "P4"}));
  EXPECT_EQ(view.fgr1.textMatrix(2, 2), "1");
  EXPECT_EQ(view.fgr1.textMatrix(4, 2), "2");
  EXPECT_EQ(view.fgr1.textMatrix(3, 2), "");
  EXPECT_EQ(view.fgr1.back.at({3, 2}), rfa::kInactiveTitle);
  EXPECT_EQ(view.fgr1.back.at({4, 1}), rfa::kFactorTeal);
  EXPECT_EQ(rfa().FactorCount, 2);
  EXPECT_EQ(base().TermTable(1, 2), 2);
  EXPECT_EQ(base().TermTable(2, 2), 4);
  // Two factors and the heading row.
  EXPECT_EQ(rfa().FANGr1.rows(), 3);
  EXPECT_EQ(rfa().FANGr1(2, 0), "P4");
  EXPECT_EQ(view.selected, (std::set<int>{2, 4}));
  EXPECT_EQ(view.fgr2.row(), 0);
}

TEST_F(FunctionSetup, RemovingTheOnlyFactorKeepsTheHeading) {
  click(2);
  EXPECT_EQ(view.selected.count(2), 1u);
  click(2);
  EXPECT_EQ(view.fgr2.rows(), 1);
  EXPECT_EQ(view.fgr2.textMatrix(0, 1), rfa::kFunctionListHeading);
  EXPECT_EQ(rfa().FactorCount, 0);
  EXPECT_TRUE(view.selected.empty());
  EXPECT_EQ(rfa().FANGr1.rows(), 1);
}

TEST_F(FunctionSetup, RefusalsShowTheirTextAndRunNoDeact) {
  // Raised beforehand so that a change shows: a refused click leaves it on, an accepted one
  // switches it off.
  rfa().labels.ResultCommandsEnabled = true;
  // Both items start selected, so the empty set below proves that a refusal deselects its item.
  view.selected = {6, 7};
  click(6);
  click(7);
  EXPECT_EQ(dialogs.texts(),
            (std::vector<std::string>{" В качественном параметре: < Group >\nболее двух качественных "
                                      "состояний - < 5 >\n\nДЛЯ ВКЛЮЧЕНИЯ В РАСЧЕТ\nИЗМЕНИТЕ ТИП НА ЧИСЛОВОЙ",
                                      "Параметр текстовой и не может быть включен в расчетную схему"}));
  EXPECT_TRUE(view.selected.empty());
  EXPECT_TRUE(rfa().labels.ResultCommandsEnabled);
  EXPECT_EQ(view.fgr2.rows(), 1);
  EXPECT_EQ(view.shown, 2);  // the list and its panel are shown all the same
  // A two-state quality factor, a date and the criterion itself are taken.
  click(5);
  click(8);
  click(1);
  EXPECT_EQ(functionNames(), (std::vector<std::string>{"Sex", "Born", "P1"}));
  EXPECT_FALSE(rfa().labels.ResultCommandsEnabled);
  // The heading of the general list stands for the record's name, a text, also where the base
  // keeps another type for that column; the function keeps its factors and their numbers.
  base().ParamTypes(0) = model::ParamType::Quality;
  dialogs.shown.clear();
  click(0);
  EXPECT_EQ(dialogs.texts(),
            (std::vector<std::string>{"Параметр текстовой и не может быть включен в расчетную схему"}));
  EXPECT_EQ(functionNames(), (std::vector<std::string>{"Sex", "Born", "P1"}));
  EXPECT_EQ(view.fgr1.textMatrix(8, 2), "2");
  EXPECT_EQ(base().TermTable(2, 2), 8);
}

TEST_F(FunctionSetup, DegreesRiseWithoutBoundAndStopAtOne) {
  click(2);
  // The degree commands act on the current row of the function list, and removing a factor puts
  // that back to the heading.
  view.fgr2.setRow(1);
  // The degree column stays hidden while the degree is 1. Once shown, it takes its width from the
  // name column, so the total stays the same.
  EXPECT_EQ(view.fgr2.colWidth(0), 0);
  for (int i = 0; i < 3; ++i) rfa::Ctep1_Click(*session, view);
  EXPECT_EQ(view.fgr2.textMatrix(1, 0), "4");
  EXPECT_EQ(view.fgr2.colWidth(0), rfa::kDegreeColumnWidth);
  EXPECT_EQ(view.fgr2.colWidth(1), rfa::kFunctionListNameWidth - rfa::kDegreeColumnWidth);
  EXPECT_EQ(base().CoefficientTable.upper2(), 4);
  // Five presses from degree 4 would pass below 1; the degree stops there, and the coefficient
  // table shrinks back with it.
  for (int i = 0; i < 5; ++i) rfa::Ctep01_Click(*session, view);
  EXPECT_EQ(view.fgr2.textMatrix(1, 0), "1");
  EXPECT_EQ(base().CoefficientTable.upper2(), 1);

  // The index column changes nothing but still waits for a fit.
  rfa().labels.ResultCommandsEnabled = true;
  view.fgr2.setCol(2);
  rfa::FGr2_DblClick(*session, view);
  EXPECT_EQ(view.fgr2.textMatrix(1, 0), "1");
  EXPECT_FALSE(rfa().labels.ResultCommandsEnabled);

  view.fgr2.setRow(0);
  rfa::Ctep1_Click(*session, view);
  EXPECT_EQ(dialogs.texts().back(), rfa::kChooseFactorRowMessage);
}

TEST_F(FunctionSetup, ListHeightStopsShortOfTheWindow) {
  // The height is 285 a row plus 200, heading included: 3 rows give 1055, 23 give 6755. It must
  // stay below the window height less 2500, otherwise the present height, the last argument, is
  // kept.
  EXPECT_EQ(rfa::functionListHeightFor(3, 9000, 700), 1055);
  EXPECT_EQ(rfa::functionListHeightFor(23, 9000, 6000), 6000);  // 6755 would reach 6500
  view.height = 3700;                                           // room for 1200 twips
  // One factor and the heading make 2 rows, 2 x 285 + 200 = 770, below the limit of 3700 - 2500.
  click(2);
  EXPECT_EQ(view.listHeight, 770);
  click(3);
  EXPECT_EQ(view.listHeight, 1055);
  click(4);
  EXPECT_EQ(view.listHeight, 1055);  // 1340 would not fit
}

TEST_F(FunctionSetup, ResetForgetsTheCriterionAndTheFactors) {
  click(2);
  click(3);
  const std::vector<std::string> items = rfa::CClear(*session, view);
  EXPECT_EQ(rfa().CriterionParam, 0);
  EXPECT_EQ(rfa().FactorCount, 0);
  EXPECT_EQ(view.fgr2.rows(), 1);
  // Unlike removing the last factor, the reset also blanks the heading.
  EXPECT_EQ(view.fgr2.textMatrix(0, 1), "");
  EXPECT_EQ(view.fgr1.textMatrix(2, 2), "");
  // The heading and eight parameters, so an item's index is its parameter number.
  ASSERT_EQ(items.size(), 9u);
  EXPECT_EQ(items[0], rfa::kGeneralListHeading);
  EXPECT_EQ(items[6], "6  k5   Group");
  EXPECT_EQ(rfa().labels.Label6, "");
}

TEST_F(FunctionSetup, ReopenedWindowShowsTheFunctionOfTheBase) {
  // Pairs of parameter and degree, written to the base alone; the grids and the selection stay
  // empty until restoreFunction rebuilds them.
  function(1, {{2, 3}, {4, 1}});
  rfa::restoreFunction(*session, view);
  EXPECT_EQ(functionNames(), (std::vector<std::string>{"P2", "P4"}));
  EXPECT_EQ(view.fgr2.textMatrix(1, 0), "3");
  EXPECT_EQ(view.fgr2.colWidth(0), rfa::kDegreeColumnWidth);
  EXPECT_EQ(view.fgr1.textMatrix(4, 2), "2");
  EXPECT_EQ(view.selected, (std::set<int>{2, 4}));
  EXPECT_EQ(rfa().FactorCount, 2);
}

TEST_F(FunctionSetup, AFunctionOverADeletedParameterIsReset) {
  function(1, {{2, 1}, {4, 1}});
  base().TermTable(2, 2) = 12;  // beyond the base's parameters
  EXPECT_FALSE(rfa::functionStillInBase(*session));
  rfa::restoreFunction(*session, view);
  // One missing parameter drops the whole function, P2 included, although P2 is still in the base.
  EXPECT_EQ(rfa().FactorCount, 0);
  EXPECT_EQ(view.fgr2.rows(), 1);
}

TEST(FanHint, FiveParagraphsApartByTwoCarriageReturns) {
  const std::string hint = rfa::generalListHint();
  // Searching backwards from position 0 can match just there, which makes this a test of how the
  // text begins.
  EXPECT_EQ(hint.rfind("БЕЛЫЙ ОБЩИЙ СПИСОК", 0), 0u);
  int breaks = 0;
  // Stepping by 2 moves past the pair just found, so no carriage return is counted twice; four
  // breaks separate five paragraphs.
  for (std::size_t i = hint.find("\r\r"); i != std::string::npos; i = hint.find("\r\r", i + 2)) ++breaks;
  EXPECT_EQ(breaks, 4);
}

}  // namespace
}  // namespace rfa_test
