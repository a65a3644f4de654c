#include <gtest/gtest.h>

#include "forecast/forecast_list.h"
#include "forecast/function_editor.h"
#include "forecast/function_under_study.h"
#include "forecast/state.h"
#include "forecast_fixture.h"
#include "rfa/fit.h"
#include "rfa/state.h"

namespace forecast_test {
namespace {

using forecast::FunctionEntry;

// Function 2: criterion P1 over P2 (number) and P3 (quality), degree 2.
class FunctionEditor : public ::testing::Test {
 protected:
  FunctionEditor() : t(12, 4) {
    t.quality(3, "Q", {"a", "b"});
    storeFunction(s(), 1, numberFunction("first", 1));
    StoredFunction f =
        numberFunction("P1", 2.5, {{2, {1.5, 0.0}, "P2", 0.25, 4}, {3, {-2.0, std::nullopt}, "Q", 1, 2}});
    f.degree = 2;
    f.upper = 0.75;
    f.upperName = "выше";
    storeFunction(s(), 2, f);
    s().forecast.CurrentForecast = 2;
  }
  model::Session& s() { return *t.session; }
  const model::Cell& cell(int column, int row) { return s().base.ForecastStore(column, row, 2); }
  FunctionEntry shown() {
    FunctionEntry e;
    e.shown(2, 2, 2);
    return e;
  }
  // Types the keys into a cell; the text the cell shows last.
  std::string type(FunctionEntry& e, int row, int col, const std::string& keys) {
    std::string shownText;
    for (const char k : keys)
      if (const auto text = e.key(s(), row, col, static_cast<unsigned char>(k))) shownText = *text;
    return shownText;
  }
  rfa_test::RfaBase t;
};

TEST_F(FunctionEditor, DisplayLaysTheFunctionOutAndMakesItTheFunctionUnderStudy) {
  const std::string nameBefore = model::cellText(s().base.ParamNames(1));
  const auto d = forecast::POKAZ_UST(s());
  ASSERT_TRUE(d);
  const forecast::EditorGrid& g = d->grid;
  EXPECT_EQ(g.rows, 4);
  EXPECT_EQ(g.cols, 7);
  EXPECT_EQ(g.at(1, 0).text, " 1. (2)");
  EXPECT_EQ(g.at(1, 1).text, "P2");
  EXPECT_EQ(g.at(1, 2).text, "чис");
  EXPECT_EQ(g.at(1, 3).text, "1,5");
  EXPECT_EQ(g.at(1, 4).text, "");  // a coefficient of 0
  EXPECT_EQ(g.at(1, 3).back, 0x404040u);
  EXPECT_EQ(g.at(1, 5).text, "0,25");
  EXPECT_EQ(g.at(1, 6).text, "4");
  EXPECT_EQ(g.at(2, 2).text, "кач");
  EXPECT_EQ(g.at(2, 5).text, "");  // no range for a quality factor
  EXPECT_EQ(g.at(3, 1).text, "CONST");
  EXPECT_EQ(g.at(3, 3).text, "2,5");
  EXPECT_EQ(d->boxes.Txt1, "P1");
  EXPECT_EQ(d->boxes.HiGr, "выше");
  EXPECT_EQ(d->boxes.HiGr2, "0,75");
  EXPECT_EQ(d->boxes.Tconst, "2,5");
  EXPECT_EQ(model::cellText(s().base.ParamNames(1)), nameBefore);

  const forecast::FunctionUnderStudy f = forecast::functionUnderStudy(s());
  EXPECT_TRUE(f.stored);
  ASSERT_EQ(f.factorCount(), 2);
  EXPECT_EQ(f.params[2], 3);
  EXPECT_EQ(f.degrees[1], 2);
  EXPECT_EQ(f.degrees[2], 1);  // its empty degree-2 cell ends its powers
  EXPECT_EQ(f.constant, 2.5);
  EXPECT_EQ(f.pmax[1], 4.0);

  // The next fit that reaches its tables takes the function's place again.
  rfa_test::setThreeFactorFixture(t);
  ASSERT_EQ(rfa::FitWeightFunction(s()).outcome, rfa::FitOutcome::Ok);
  EXPECT_FALSE(forecast::functionUnderStudy(s()).stored);
}

TEST_F(FunctionEditor, NumberEntryOfTheCoefficients) {
  FunctionEntry e = shown();
  EXPECT_EQ(type(e, 1, 3, "1,25"), "1,25…");
  EXPECT_EQ(cell(1, 1).asNumber(), 1.25);
  EXPECT_EQ(*e.key(s(), 1, 3, 8), "1,2…");
  EXPECT_EQ(cell(1, 1).asNumber(), 1.2);
  EXPECT_EQ(type(e, 1, 4, "0.05"), "0,05…");  // a new cell, a new number
  EXPECT_EQ(cell(1, 2).asNumber(), 0.05);
  EXPECT_EQ(cell(1, 1).asNumber(), 1.2);
  EXPECT_EQ(type(e, 1, 4, "-"), "-0,05…");
  EXPECT_EQ(cell(1, 2).asNumber(), -0.05);
  // Esc gives the cell back what it held before the entry.
  EXPECT_EQ(*e.key(s(), 1, 4, 27), "");
  EXPECT_EQ(cell(1, 2).asNumber(), 0);
  // 5, then Delete: the cell is empty and that factor's powers stop there.
  type(e, 2, 3, "5");
  EXPECT_EQ(*e.deleteKey(s(), 2, 3), "…");
  EXPECT_TRUE(cell(2, 1).isEmpty());
  // A letter edits nothing.
  s().base.ForecastStore(2, 1, 2) = model::Cell::number(3);
  EXPECT_FALSE(e.key(s(), 2, 3, 'x'));
  EXPECT_EQ(cell(2, 1).asNumber(), 3);
  // The constant's cell edits the constant.
  EXPECT_EQ(type(e, 3, 3, "7"), "7…");
  EXPECT_EQ(cell(0, 1).asNumber(), 7);
  // The range, the names and the other cells take no keys.
  for (const auto& [row, col] : std::vector<std::pair<int, int>>{{1, 5}, {1, 6}, {1, 1}, {3, 4}, {0, 3}}) {
    EXPECT_FALSE(e.key(s(), row, col, '4')) << row << "," << col;
    EXPECT_FALSE(e.deleteKey(s(), row, col)) << row << "," << col;
  }
  EXPECT_EQ(model::cellText(cell(1, 3)), "P2");
  EXPECT_EQ(cell(1, 4).asNumber(), 0.25);
  // Without the shown function nothing edits.
  FunctionEntry none;
  EXPECT_FALSE(none.key(s(), 1, 3, '4'));
  s().forecast.CurrentForecast = 1;
  EXPECT_FALSE(e.key(s(), 1, 3, '4'));
}

TEST_F(FunctionEditor, EditsReachTheFunctionUnderStudy) {
  ASSERT_TRUE(forecast::POKAZ_UST(s()));
  FunctionEntry e = shown();
  type(e, 1, 3, "3");
  EXPECT_EQ(forecast::functionUnderStudy(s()).coefficients[1][1], 3);
}

TEST_F(FunctionEditor, HeaderBoxes) {
  forecast::setHeaderText(s(), 3, "Новое имя");
  RecordingList list;
  forecast::GRIID(s(), list);
  EXPECT_EQ(list.cell(2, 0), "Новое имя");
  forecast::setHeaderNumber(s(), 9, "0,6");
  EXPECT_EQ(cell(0, 9).asNumber(), 0.6);
  forecast::setHeaderNumber(s(), 9, "-");  // not yet a number
  EXPECT_EQ(cell(0, 9).asNumber(), 0.6);
  forecast::setHeaderNumber(s(), 1, "");
  EXPECT_TRUE(cell(0, 1).isEmpty());
  s().forecast.CurrentForecast = 0;
  forecast::setHeaderText(s(), 3, "x");
  EXPECT_EQ(model::cellText(cell(0, 3)), "Новое имя");
  EXPECT_FALSE(forecast::POKAZ_UST(s()));
}

TEST_F(FunctionEditor, QuestionnaireViewAndTheList) {
  const forecast::EditorGrid g = forecast::questionnaireView(s());
  EXPECT_EQ(g.rows, s().base.ParamCapacity + 1);
  EXPECT_EQ(g.cols, 7);
  EXPECT_EQ(g.at(0, 4).text, "K вес");
  EXPECT_EQ(g.at(3, 0).text, "3");
  EXPECT_EQ(g.at(3, 2).text, "качество");
  EXPECT_EQ(g.at(3, 4).back, 0x8000000Fu);
  EXPECT_EQ(g.at(2, 4).back, 0xE0E0E0u);
  EXPECT_EQ(forecast::functionNames(s()), (std::vector<std::string>{"first", "P1"}));
}

}  // namespace
}  // namespace forecast_test
