// The column operations over a small base: arithmetic, date differences and text joins,
// rounding, replacing, writing for the selection, cutting, filling, numbering and the fixed
// summary, and the window's fields and execute step.

#include "table/column_operations.h"

#include <gtest/gtest.h>

#include "model/session.h"
#include "table_base.h"

namespace {

using model::Cell;
using table::OperationBoxes;
using table::OperationItem;
using table::OpField;
using table_test::num;
using table_test::txt;

// Parameters of the small base: 1 and 2 numbers, 3 quality, 4 and 5 texts, 6 and 7 dates,
// 8 a second kind of text, 9 the result column; six records.
constexpr int kN1 = 1, kN2 = 2, kQ = 3, kT1 = 4, kT2 = 5, kD1 = 6, kD2 = 7, kT6 = 8, kR = 9;

struct OperationsTest : ::testing::Test {
  table_test::TableBase t{6, 100};
  model::Base& b = t.base();
  model::Session& s = t.session;

  OperationsTest() {
    for (int p = 1; p <= 100; ++p) b.ParamTypes(p) = model::ParamType::Number;
    b.ParamTypes(kQ) = model::ParamType::Quality;
    b.ParamTypes(kT1) = b.ParamTypes(kT2) = model::ParamType::Text;
    b.ParamTypes(kD1) = b.ParamTypes(kD2) = model::ParamType::Date;
    b.ParamTypes(kT6) = model::ParamType::Text2;
  }
  Cell& v(int p, int r) { return b.ValueTable(p, r); }
  std::string shown(int p, int r) { return model::cellText(v(p, r)); }
  void column(int p, const std::vector<Cell>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) v(p, static_cast<int>(i) + 1) = cells[i];
  }
  std::vector<std::string> columnTexts(int p, int last = 6) {
    std::vector<std::string> out;
    for (int r = 1; r <= last; ++r) out.push_back(shown(p, r));
    return out;
  }
  OperationBoxes boxes(int a, int second, int result) {
    OperationBoxes x;
    x.Combo1 = a;
    x.Combo2 = second;
    x.Combo3 = result;
    return x;
  }
};

TEST_F(OperationsTest, ArithmeticWithANumberOperand) {
  column(kN1, {num(10), Cell(), num(-3), txt("abc"), num(0), num(1.5)});
  struct Case {
    const char* sign;
    const char* number;
    std::vector<std::string> result;
  };
  const Case cases[] = {
      {"-", "4", {"6", "", "-7", "", "-4", "-2.5"}},         {"+", "4", {"14", "", "1", "", "4", "5.5"}},
      {"X", "4", {"40", "", "-12", "", "0", "6"}},           {":", "4", {"2.5", "", "-0.75", "", "0", "0.375"}},
      {"+", "2.5abc", {"12.5", "", "-0.5", "", "2.5", "4"}},  // read up to the first non-number
  };
  for (const Case& c : cases) {
    column(kR, std::vector<Cell>(6, num(99)));  // an empty or non-numeric first cell empties its result
    OperationBoxes x = boxes(kN1, -1, kR);
    x.Check3D8 = true;
    x.Text8 = c.number;
    EXPECT_TRUE(table::arifm(s, x, c.sign));
    EXPECT_EQ(columnTexts(kR), c.result) << c.sign << c.number;
  }
  // A number operand of 0 (or no number) changes nothing, whatever the sign.
  for (const char* sign : {"-", "+", "X", ":"})
    for (const char* zero : {"0", "", "x"}) {
      column(kR, std::vector<Cell>(6, num(99)));
      OperationBoxes x = boxes(kN1, -1, kR);
      x.Check3D8 = true;
      x.Text8 = zero;
      EXPECT_FALSE(table::arifm(s, x, sign));
      EXPECT_EQ(columnTexts(kR), std::vector<std::string>(6, "99"));
    }
  // Not on a text column, and never on a column of the second kind of text.
  OperationBoxes x = boxes(kT1, -1, kR);
  x.Check3D8 = true;
  x.Text8 = "2";
  EXPECT_FALSE(table::arifm(s, x, "+"));
  EXPECT_EQ(b.ParamTypes(kR), model::ParamType::Number);
  EXPECT_EQ(s.storage.TableStructureEdited, 1);  // set by the operations that ran
}

TEST_F(OperationsTest, ArithmeticBetweenColumnsByTheirTypes) {
  column(kN1, {num(10), Cell(), num(6), num(5), txt("x"), num(1)});
  column(kN2, {num(4), num(2), Cell(), num(0), num(1), txt("2")});
  column(kQ, {num(2), num(1)});
  struct Case {
    const char* sign;
    std::vector<std::string> result;
  };
  const Case cases[] = {
      {"-", {"6", "", "", "5", "", "-1"}},
      {"+", {"14", "", "", "5", "", "3"}},
      {"X", {"40", "", "", "0", "", "2"}},
      {":", {"2.5", "", "", "", "", "0.5"}},  // a division by 0 leaves the cell empty
  };
  for (const Case& c : cases) {
    column(kR, std::vector<Cell>(6, num(99)));
    EXPECT_TRUE(table::arifm(s, boxes(kN1, kN2, kR), c.sign));
    EXPECT_EQ(columnTexts(kR), c.result) << c.sign;
  }
  // Quality and number columns work on the stored state numbers.
  EXPECT_TRUE(table::arifm(s, boxes(kQ, kN2, kR), "+"));
  EXPECT_EQ(shown(kR, 1), "6");
  EXPECT_EQ(shown(kR, 2), "3");
  // The result may be an operand: each record's result comes from its values before it.
  OperationBoxes into = boxes(kN1, kN2, -1);
  into.Check3D2 = true;
  EXPECT_TRUE(table::arifm(s, into, "X"));
  EXPECT_EQ(shown(kN1, 1), "40");
  // Any other pair of types changes nothing, the result's type included.
  b.ParamTypes(kR) = model::ParamType::Quality;
  column(kR, std::vector<Cell>(6, num(1)));
  EXPECT_FALSE(table::arifm(s, boxes(kN1, kT1, kR), "+"));
  EXPECT_FALSE(table::arifm(s, boxes(kD1, kN1, kR), "-"));
  EXPECT_EQ(b.ParamTypes(kR), model::ParamType::Quality);
  EXPECT_EQ(columnTexts(kR), std::vector<std::string>(6, "1"));
}

TEST_F(OperationsTest, TwoDateColumnsGiveTheDaysBetweenThemUnderEverySign) {
  // 1 and 10 January 2024, over every record position up to the capacity, the reserve included.
  const int last = b.RecordCapacity;
  v(kD1, 1) = num(45292);
  v(kD2, 1) = num(45301);
  v(kD1, 2) = num(45301.75);  // a time of day does not count
  v(kD2, 2) = num(45292.25);
  v(kD1, last) = num(10);
  v(kD2, last) = num(12);
  v(kD1, 3) = num(45292);  // no second date: empty
  for (const char* sign : {"X", ":", "-", "+"}) {
    b.ParamTypes(kR) = model::ParamType::Text;
    column(kR, std::vector<Cell>(6, txt("old")));
    EXPECT_TRUE(table::arifm(s, boxes(kD1, kD2, kR), sign));
    EXPECT_EQ(b.ParamTypes(kR), model::ParamType::Number) << sign;
    EXPECT_EQ(shown(kR, 1), "9") << sign;
    EXPECT_EQ(shown(kR, 2), "-9") << sign;
    EXPECT_EQ(shown(kR, 3), "") << sign;
    EXPECT_EQ(shown(kR, last), "2") << sign;
  }
}

TEST_F(OperationsTest, TwoTextColumnsJoinWithABlankOnlyUnderTheSum) {
  column(kT1, {Cell(), txt("x"), Cell(), txt(""), txt("a")});
  column(kT2, {txt("abc"), Cell(), Cell(), Cell(), txt("b")});
  column(kR, {num(1), num(2), num(3), num(4), num(5), num(6)});
  EXPECT_TRUE(table::arifm(s, boxes(kT1, kT2, kR), "+"));
  EXPECT_EQ(b.ParamTypes(kR), model::ParamType::Text);
  EXPECT_EQ(columnTexts(kR), (std::vector<std::string>{" abc", "x ", "", "", "a b", ""}));

  // Another sign only sets the type and empties the records whose two texts are empty.
  column(kR, {num(1), num(2), num(3), num(4), num(5), num(6)});
  b.ParamTypes(kR) = model::ParamType::Number;
  EXPECT_TRUE(table::arifm(s, boxes(kT1, kT2, kR), ":"));
  EXPECT_EQ(b.ParamTypes(kR), model::ParamType::Text);
  EXPECT_EQ(columnTexts(kR), (std::vector<std::string>{"1", "2", "", "", "5", ""}));
}

TEST_F(OperationsTest, RoundingTiesGoToTheEvenNeighbourOfTheBinaryQuotient) {
  struct Case {
    double value;
    const char* step;
    const char* result;
  };
  const Case cases[] = {
      {3.14159, "0,01", "3.14"},
      {2.5, "1", "2"},
      {3.5, "1", "4"},
      {-2.5, "1", "-2"},
      {1234, "10", "1230"},
      {1235, "10", "1240"},
      {0.125, "0,25", "0"},
      {0.375, "0,25", "0.5"},
      {2.345, "0,1", "2.3"},
      {7.77777, "0,001", "7.778"},
      // The tie is decided on the binary quotient cell ÷ step: 2.675 / 0.01 is exactly 267.5
      // in binary, a tie, to the even 268; 1.015 / 0.01 is 101.49999999999999, no tie, down
      // to 101 (decimal rounding would give 1.02).
      {2.675, "0,01", "2.68"},
      {1.015, "0,01", "1.01"},
  };
  for (const Case& c : cases) {
    v(kN1, 1) = num(c.value);
    OperationBoxes x = boxes(kN1, -1, -1);
    x.Text6 = c.step;
    EXPECT_TRUE(table::okrugl(s, x));
    EXPECT_EQ(shown(kN1, 1), c.result) << c.value << " / " << c.step;
  }
  // Empty cells and texts that are no number stay; a step of 0 or no number is refused.
  column(kN1, {Cell(), txt("abc"), txt("2,6")});
  OperationBoxes x = boxes(kN1, -1, -1);
  x.Text6 = "1";
  table::okrugl(s, x);
  EXPECT_EQ(columnTexts(kN1, 3), (std::vector<std::string>{"", "abc", "3"}));
  for (const char* bad : {"0", "", "x"}) {
    x.Text6 = bad;
    t.dialogs.shown.clear();
    EXPECT_FALSE(table::okrugl(s, x)) << bad;
    EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"Шаг округления задайте числом, не равным 0"});
  }
}

TEST_F(OperationsTest, ReplaceInANumberColumn) {
  struct Case {
    const char* find;
    const char* with;
    std::vector<std::string> result;
  };
  const std::vector<Cell> start{num(5), Cell(), num(0), num(7), num(5), txt("5 шт")};
  const Case cases[] = {
      {"#", "", {"", "", "", "", "", ""}},
      {"#", "3,5", {"3", "3", "3", "3", "3", "3"}},  // read as a number: a point only
      {"#", "3.5", {"3.5", "3.5", "3.5", "3.5", "3.5", "3.5"}},
      {"", "8", {"5", "8", "0", "7", "5", "5 шт"}},
      {"5", "7", {"7", "", "0", "7", "7", "7"}},      // a text cell is read by its leading number
      {"0", "1", {"5", "1", "1", "7", "5", "5 шт"}},  // an empty cell counts as 0
      {"5", "", {"", "", "0", "7", "", ""}},
      {"abc", "1", {"5", "", "0", "7", "5", "5 шт"}},  // no number to find: nothing changes
  };
  for (const Case& c : cases) {
    column(kN1, start);
    OperationBoxes x = boxes(kN1, -1, -1);
    x.Check3D2 = true;
    x.Text2 = c.find;
    x.Text3 = c.with;
    table::zamen(s, x);
    EXPECT_EQ(columnTexts(kN1), c.result) << c.find << " -> " << c.with;
  }
}

TEST_F(OperationsTest, ReplaceInATextColumnAndOverARange) {
  struct Case {
    const char* find;
    const char* with;
    const char* fragment;
    const char* fragmentWith;
    std::vector<std::string> result;
  };
  const std::vector<Cell> start{txt("abcab"), txt("AB"), Cell(), txt("aaa"), num(12), txt("x")};
  const Case cases[] = {
      {"", "", "ab", "x", {"xcx", "AB", "", "aaa", "12", "x"}},
      {"", "", "aa", "b", {"abcab", "AB", "", "ba", "12", "x"}},        // left to right, not overlapping
      {"x", "y", "1", "one", {"abcab", "AB", "", "aaa", "one2", "x"}},  // the fragment wins
      {"#", "z", "", "", {"z", "z", "z", "z", "z", "z"}},
      {"#", "", "", "", {"", "", "", "", "", ""}},
      {"", "new", "", "", {"abcab", "AB", "new", "aaa", "12", "x"}},
      {"x", "y", "", "", {"abcab", "AB", "", "aaa", "12", "y"}},
      {"12", "", "", "", {"abcab", "AB", "", "aaa", "", "x"}},
      {"", "", "", "", {"abcab", "AB", "", "aaa", "12", "x"}},  // all three empty: nothing
  };
  for (const Case& c : cases) {
    column(kT1, start);
    OperationBoxes x = boxes(kT1, -1, kT1);
    x.Text2 = c.find;
    x.Text3 = c.with;
    x.Te10 = c.fragment;
    x.Te11 = c.fragmentWith;
    table::zamen(s, x);
    EXPECT_EQ(columnTexts(kT1), c.result) << c.find << "|" << c.with << "|" << c.fragment;
  }

  // A range names the parameters from and to; its first parameter's type decides the kind.
  for (int p = 10; p <= 13; ++p) {
    b.ParamTypes(p) = model::ParamType::Text;
    v(p, 1) = txt("q");
  }
  struct Range {
    const char* from;
    const char* to;
    std::vector<std::string> result;  // parameters 10..13 of record 1
  };
  const Range ranges[] = {
      {"11", "11", {"q", "w", "q", "q"}},
      {"12", "11", {"q", "q", "q", "q"}},
      {"10", "13", {"w", "w", "w", "w"}},
      {"12", "5000", {"q", "q", "w", "w"}},  // kept within the parameter slots
  };
  for (const Range& r : ranges) {
    for (int p = 10; p <= 13; ++p) v(p, 1) = txt("q");
    OperationBoxes x;
    x.Check3D1 = true;
    x.Text1 = r.from;
    x.Text4 = r.to;
    x.Text2 = "q";
    x.Text3 = "w";
    table::zamen(s, x);
    EXPECT_EQ((std::vector<std::string>{shown(10, 1), shown(11, 1), shown(12, 1), shown(13, 1)}), r.result)
        << r.from << ".." << r.to;
  }
}

TEST_F(OperationsTest, CuttingAfterAndBeforeAPosition) {
  struct Case {
    bool after, before;
    const char* n;
    Cell value;
    const char* result;
  };
  const Case cases[] = {
      {true, true, "3", txt("abcdxy"), ""},  // cut to abc, then its length 3 is not above 3
      {false, true, "2", txt("  abcd"), "cd"},
      {false, true, "2", txt("ab"), ""},
      {true, false, "3", txt(" ab "), "ab"},  // four characters: cut, after the blanks are removed
      {true, false, "3", txt("ab"), "ab"},
      {true, false, "2", num(12345), "12"},       // a number counts as its written form
      {true, false, "4", txt("Привет"), "Прив"},  // characters, not bytes
      {false, true, "4", txt("Привет"), "ет"},
      {true, false, "0", txt("abc"), ""},
  };
  for (const Case& c : cases) {
    v(kT1, 1) = c.value;
    OperationBoxes x = boxes(kT1, -1, -1);
    x.Chk11posle = c.after;
    x.Chk11 = c.before;
    x.TxtDLI = c.n;
    table::DLIN(s, x);
    EXPECT_EQ(shown(kT1, 1), c.result) << model::cellText(c.value) << " " << c.n;
  }
  // Empty cells stay empty; neither box checked changes nothing.
  v(kT1, 1) = txt("abcdef");
  OperationBoxes x = boxes(kT1, -1, -1);
  x.TxtDLI = "2";
  EXPECT_FALSE(table::DLIN(s, x));
  EXPECT_EQ(shown(kT1, 1), "abcdef");
}

TEST_F(OperationsTest, FillingFromAnotherColumn) {
  const int last = b.RecordCapacity;
  auto setUp = [&] {
    column(kT1, {txt("a1"), Cell(), txt("a3"), Cell()});
    column(kT2, {txt("b1"), txt("b2"), Cell(), Cell()});
    column(kR, {txt("r1"), txt("r2"), txt("r3"), txt("r4")});
    v(kT2, last) = txt("reserve");
  };
  struct Case {
    bool onlyEmpty;
    std::vector<std::string> result;
  };
  const Case cases[] = {
      {false, {"b1", "b2", "a3", ""}},
      {true, {"a1", "b2", "a3", ""}},  // a first-column value is kept though the second has one
  };
  for (const Case& c : cases) {
    setUp();
    OperationBoxes x = boxes(kT1, kT2, kR);
    x.ToPust = c.onlyEmpty;
    EXPECT_TRUE(table::DDOPI(s, x));
    EXPECT_EQ(columnTexts(kR, 4), c.result);
    EXPECT_EQ(shown(kR, last), "reserve");
  }
  // Into the first column itself, and into the second column (read before it is written).
  setUp();
  OperationBoxes into = boxes(kT1, kT2, -1);
  into.Check3D2 = true;
  EXPECT_TRUE(table::DDOPI(s, into));
  EXPECT_EQ(columnTexts(kT1, 4), (std::vector<std::string>{"b1", "b2", "a3", ""}));
  setUp();
  EXPECT_TRUE(table::DDOPI(s, boxes(kT1, kT2, kT2)));
  EXPECT_EQ(columnTexts(kT2, 4), (std::vector<std::string>{"b1", "b2", "a3", ""}));
  // Values are copied as stored, no type changed.
  v(kN1, 1) = num(2.5);
  EXPECT_TRUE(table::DDOPI(s, boxes(kN2, kN1, kT1)));
  EXPECT_TRUE(model::unchanged(v(kT1, 1), num(2.5)));
  EXPECT_EQ(b.ParamTypes(kT1), model::ParamType::Text);
}

TEST_F(OperationsTest, NumberingAndWritingForTheSelection) {
  EXPECT_FALSE(table::NUMERACIA(s, 0));
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"задайте столбец"});
  EXPECT_TRUE(table::NUMERACIA(s, kR));
  EXPECT_EQ(columnTexts(kR), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(shown(kR, 7), "");

  // Until a selection has been evaluated every flag reads as selected: refused.
  OperationBoxes x = boxes(-1, -1, kN1);
  x.Text6 = "2";
  t.dialogs.shown.clear();
  EXPECT_FALSE(table::zapvib(s, x));
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"Сначала задайте выборку данных"});
  EXPECT_EQ(shown(kN1, 1), "");
  s.selection.SelectionRunFlag = 1;
  for (int r = 1; r <= 6; ++r) b.SelectionFlags(r) = r % 2;  // records 2, 4, 6 selected
  EXPECT_TRUE(table::zapvib(s, x));
  EXPECT_EQ(columnTexts(kN1), (std::vector<std::string>{"", "2", "", "2", "", "2"}));

  // " для выборки" keeps the arithmetic and the fill to the selection as well.
  column(kN2, std::vector<Cell>(6, num(1)));
  OperationBoxes a = boxes(kN2, -1, kR);
  a.Check3D8 = true;
  a.Text8 = "10";
  a.Check3D4 = true;
  EXPECT_TRUE(table::arifm(s, a, "+"));
  EXPECT_EQ(columnTexts(kR), (std::vector<std::string>{"1", "11", "3", "11", "5", "11"}));
}

TEST_F(OperationsTest, TheFixedSummaryOfParameters70To92) {
  // A record holding 1, then 2, then 1; one holding 1s only; one holding neither.
  v(70, 1) = num(1);
  v(75, 1) = num(2);
  v(80, 1) = num(1);
  v(71, 2) = num(1);
  v(93, 3) = txt("keep");
  v(94, 3) = txt("keep");
  t.dialogs.answers = {model::Answer::Yes};
  EXPECT_TRUE(table::summary7092(s));
  EXPECT_EQ(shown(93, 1), "2");
  EXPECT_EQ(shown(94, 1), "2");
  EXPECT_EQ(shown(93, 2), "");
  EXPECT_EQ(shown(94, 2), "1");
  EXPECT_EQ(shown(93, 3), "keep");
  EXPECT_EQ(t.dialogs.texts().back(), "OK");
  // It asks first: any answer but Yes writes nothing.
  v(75, 2) = num(2);
  t.dialogs.answers = {model::Answer::No};
  EXPECT_FALSE(table::summary7092(s));
  EXPECT_EQ(shown(93, 2), "");

  // A base without parameter slots up to 94 is refused.
  table_test::TableBase small{3, 10, 100, 5};
  EXPECT_FALSE(table::summary7092(small.session));
  EXPECT_EQ(small.dialogs.texts(), std::vector<std::string>{"В базе нет пунктов 70 - 94"});
}

// ---- the window's logic ----

struct WindowLogicTest : OperationsTest {
  int refreshes = 0;
  table::ColumnOperations ops{s, [this] { ++refreshes; }};
  WindowLogicTest() { ops.Form_Load(); }
  std::vector<OpField> shownFields() {
    std::vector<OpField> out;
    for (int f = 0; f <= static_cast<int>(OpField::Command1); ++f)
      if (ops.shown(static_cast<OpField>(f))) out.push_back(static_cast<OpField>(f));
    return out;
  }
};

TEST_F(WindowLogicTest, TheListsNameEveryParameterSlotAtItsOwnPosition) {
  b.ParamNames(7) = txt("Вес");
  b.ParamNames(8) = Cell();
  const auto& items = ops.items();
  ASSERT_EQ(static_cast<int>(items.size()), b.ParamCapacity + 1);
  EXPECT_EQ(items[0], "наименование");
  EXPECT_EQ(table::columnListItems(s)[7], " 7 Вес");
  EXPECT_EQ(table::columnListItems(s)[8], " 8");
  EXPECT_EQ(ops.command1Caption(), "ВЫПОЛНИТЬ");
  EXPECT_EQ(shownFields(), std::vector<OpField>{OpField::Command1});
  // Nothing armed: execute only refills the table.
  ops.Command1_Click();
  EXPECT_EQ(refreshes, 1);
}

TEST_F(WindowLogicTest, EachMenuItemArmsItsOperationAndShowsItsFields) {
  using F = OpField;
  struct Case {
    OperationItem item;
    table::OperationCode code;
    const char* caption;
    std::vector<F> fields;
  };
  const std::vector<F> arithmetic{F::Combo1,   F::Combo2, F::Combo3, F::Check3D2, F::Check3D4,
                                  F::Check3D8, F::Label1, F::Label7, F::Command1};
  const Case cases[] = {
      {OperationItem::UM, table::OperationCode::Arithmetic, "выполнить умножение", arithmetic},
      {OperationItem::RAZD, table::OperationCode::Arithmetic, "выполнить деление", arithmetic},
      {OperationItem::RZN, table::OperationCode::Arithmetic, "выполнить вычитание", arithmetic},
      {OperationItem::SUMM, table::OperationCode::Arithmetic, "выполнить суммирование", arithmetic},
      {OperationItem::OKR,
       table::OperationCode::Rounding,
       "выполнить округление",
       {F::Combo1, F::Text6, F::Label2, F::Command1}},
      {OperationItem::ZZMM,
       table::OperationCode::Replace,
       "выполнить замену",
       {F::Combo1, F::Combo3, F::Text2, F::Text3, F::Check3D1, F::Check3D2, F::Label8, F::Te10, F::Te11, F::M10_11,
        F::Command1}},
      {OperationItem::NOM,
       table::OperationCode::WriteForSelection,
       "записать выборку",
       {F::Combo3, F::Text6, F::Command1}},
      {OperationItem::dlina,
       table::OperationCode::CutLength,
       "изменить длину",
       {F::Chk11posle, F::Chk11, F::TxtDLI, F::Combo1, F::Command1}},
      {OperationItem::DOPIS,
       table::OperationCode::Fill,
       "дописать",
       {F::ToPust, F::Combo1, F::Combo2, F::Combo3, F::Check3D2, F::Check3D4, F::Label1, F::Label7, F::Command1}},
      {OperationItem::PorNumeracia, table::OperationCode::Numbering, "Пронумеровать", {F::Combo3, F::Command1}},
  };
  for (const Case& c : cases) {
    ops.menuClick(c.item);
    EXPECT_EQ(ops.code(), c.code) << c.caption;
    EXPECT_EQ(ops.command1Caption(), c.caption);
    std::vector<F> expected = c.fields;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shownFields(), expected) << c.caption;
  }
  ops.menuClick(OperationItem::RAZD);
  EXPECT_EQ(ops.sign(), ":");
  ops.menuClick(OperationItem::OKR);
  EXPECT_EQ(ops.sign(), ":");  // only the arithmetic and the fill set the sign
  EXPECT_EQ(ops.boxes().Text6, "0,01");
  ops.menuClick(OperationItem::DOPIS);
  EXPECT_EQ(ops.sign(), "<--<");
  ops.menuClick(OperationItem::NOM);
  EXPECT_EQ(ops.boxes().Text6, "2");
}

TEST_F(WindowLogicTest, CheckBoxesSwapTheirFieldsAndTheMenuFollowsThem) {
  ops.menuClick(OperationItem::SUMM);
  ops.boxes().Check3D8 = true;
  ops.Check3D8_Click();
  EXPECT_TRUE(ops.shown(OpField::Text8));
  EXPECT_FALSE(ops.shown(OpField::Combo2));
  ops.boxes().Check3D2 = true;
  ops.Check3D2_Click();
  EXPECT_FALSE(ops.shown(OpField::Combo3));
  // Another arithmetic item keeps the boxes, and the fields they call for.
  ops.menuClick(OperationItem::UM);
  EXPECT_TRUE(ops.shown(OpField::Text8));
  EXPECT_FALSE(ops.shown(OpField::Combo3));
  ops.menuClick(OperationItem::ZZMM);
  ops.boxes().Check3D1 = true;
  ops.Check3D1_Click();
  EXPECT_FALSE(ops.shown(OpField::Combo1));
  EXPECT_FALSE(ops.shown(OpField::Check3D2));
  EXPECT_TRUE(ops.shown(OpField::Text1));
  EXPECT_TRUE(ops.shown(OpField::Text4));
  ops.boxes().Check3D1 = false;
  ops.Check3D1_Click();
  EXPECT_TRUE(ops.shown(OpField::Combo1));
  EXPECT_FALSE(ops.shown(OpField::Combo3));  // the result still goes into the first column
  EXPECT_FALSE(ops.shown(OpField::Text1));
}

TEST_F(WindowLogicTest, ExecuteWithoutAResultColumnIsRefusedAndTheTableRefilledAfterEveryRun) {
  column(kN1, {num(1), num(2)});
  column(kR, {num(9), num(9)});
  ops.menuClick(OperationItem::SUMM);
  ops.boxes().Combo1 = kN1;
  ops.boxes().Combo2 = kN1;
  ops.Command1_Click();
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"Задайте столбец записи"});
  EXPECT_EQ(shown(kR, 1), "9");
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(s.storage.TableStructureEdited, 0);

  ops.boxes().Combo3 = kR;
  ops.Command1_Click();
  EXPECT_EQ(shown(kR, 1), "2");
  EXPECT_EQ(shown(kR, 2), "4");
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(s.storage.TableStructureEdited, 1);
  // An operation that did nothing refreshes too.
  ops.boxes().Combo2 = kT1;
  ops.Command1_Click();
  EXPECT_EQ(refreshes, 2);

  // A column not chosen, and a quality column chosen.
  ops.menuClick(OperationItem::OKR);
  ops.boxes().Combo1 = -1;
  t.dialogs.shown.clear();
  ops.Command1_Click();
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"задайте столбец"});
  ops.boxes().Combo1 = kQ;
  ops.Combo1_Click();
  EXPECT_EQ(t.dialogs.texts().back(), " Этот пункт качественный ");
  EXPECT_EQ(ops.boxes().Combo1, kQ);  // the choice stays

  // The summary refills the table when it wrote, and not when it was declined.
  const int before = refreshes;
  t.dialogs.answers = {model::Answer::No};
  ops.Command2_Click();
  EXPECT_EQ(refreshes, before);
  t.dialogs.answers = {model::Answer::Yes};
  ops.Command2_Click();
  EXPECT_EQ(refreshes, before + 1);
}

TEST_F(WindowLogicTest, TypingInTheResultListRenamesThePickedParameter) {
  ops.menuClick(OperationItem::PorNumeracia);
  // Before any pick, nothing is renamed (the record names are no parameter).
  ops.Combo3_KeyUp("Новое");
  EXPECT_EQ(model::cellText(b.ParamNames(0)), "");
  EXPECT_EQ(s.storage.TableStructureEdited, 0);

  ops.boxes().Combo3 = 57;
  ops.Combo3_Click();
  EXPECT_EQ(ops.pickedResult(), 57);
  ops.Combo3_KeyUp("  Итог");
  EXPECT_EQ(model::cellText(b.ParamNames(57)), "Итог");
  EXPECT_EQ(s.storage.TableStructureEdited, 1);
  // The edited text chooses no item: execute asks for the column again.
  EXPECT_EQ(ops.boxes().Combo3, -1);
  ops.Command1_Click();
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"Задайте столбец записи"});
  // Keys that only move the choice leave the box with an item's own text: no rename.
  ops.Combo3_KeyUp(ops.items()[58]);
  EXPECT_EQ(model::cellText(b.ParamNames(57)), "Итог");
  EXPECT_EQ(ops.boxes().Combo3, 58);
  // Numbering goes to the picked parameter.
  ops.Command1_Click();
  EXPECT_EQ(shown(57, 3), "3");
}

}  // namespace
