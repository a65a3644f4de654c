/*
 * These tests drive the services that swap, insert, clear, copy and paste whole parameters and
 * move or delete their menu states. The fixture fills the listed arrays with traceable values, a
 * test takes a copy of the base, calls a service on the session, and compares the live base with
 * the copy. Because a parameter is spread over many arrays and is also named by number on pages
 * and in settings, the checks cover both the moved data and the renumbered references. One test
 * walks the base's own table of per-parameter arrays instead of the list kept here.
 */
#include "services/structure_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "model/base_arrays.h"
#include "services/card_pages.h"
#include "small_base.h"

namespace {

using model::Cell;

// Every element of an array gets a value of its own, so any misplaced move shows.
template <class T>
void fillDistinct(std::vector<T>& items, int tag) {
  // Tag 7 and index 42 give 7042. The index part starts again after 1000 elements, which keeps one
  // tag's numbers from running into the next tag's before the cast.
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = static_cast<T>(tag * 1000 + static_cast<int>(i) % 1000);
}
// Every third cell is left empty, so a service that moves only filled cells, or leaves an old
// value where an empty one belongs, shows up too. Tag 2 gives an empty cell at index 3 and "t2.4"
// at index 4.
void fillDistinct(std::vector<Cell>& items, int tag) {
  for (std::size_t i = 0; i < items.size(); ++i)
    items[i] = (i % 3 == 0) ? Cell() : Cell::text("t" + std::to_string(tag) + "." + std::to_string(i));
}
void fillDistinct(std::vector<std::string>& items, int tag) {
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = std::to_string(tag) + "/" + std::to_string(i);
}
// Takes the array wrappers that expose their storage and hands that storage to a vector overload.
// Those overloads must stay above this one: lookup by argument type searches the namespaces of the
// vector and its elements, not this unnamed one.
template <class A>
requires requires(A& a) { a.items(); }
void fillDistinct(A& a, int tag) { fillDistinct(a.items(), tag); }
// The tables of menus, element by element in index order.
template <model::Owner O>
void fillDistinct(model::RaggedMat<Cell, O>& a, int tag) {
  // The upper bounds are inclusive, hence the + 1: bounds 2 and 3 need 3 * 4 = 12 cells. Filling a
  // flat vector first gives these tables the same pattern of texts and empty cells as the others.
  std::vector<Cell> items(static_cast<std::size_t>(a.upper1() + 1) * static_cast<std::size_t>(a.upper2() + 1));
  fillDistinct(items, tag);
  std::size_t i = 0;
  for (int x = 0; x <= a.upper1(); ++x)
    for (int y = 0; y <= a.upper2(); ++y) a(x, y) = items[i++];
}
void fillDistinct(model::RaggedCube<Cell>& a, int tag) {
  std::vector<Cell> items(static_cast<std::size_t>(a.upper1() + 1) * static_cast<std::size_t>(a.upper2() + 1) *
                          static_cast<std::size_t>(a.upper3() + 1));
  // The flat values are dealt out with z running fastest, then y, then x, so the size above has to
  // match the three inclusive loops exactly.
  fillDistinct(items, tag);
  std::size_t i = 0;
  for (int x = 0; x <= a.upper1(); ++x)
    for (int y = 0; y <= a.upper2(); ++y)
      for (int z = 0; z <= a.upper3(); ++z) a(x, y, z) = items[i++];
}

template <class T>
bool same(const std::vector<T>& a, const std::vector<T>& b) {
  return a == b;
}
// Cells are compared with identical, and the sizes are compared first so that the loop can't index
// past the end of b.
bool same(const std::vector<Cell>& a, const std::vector<Cell>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i].identical(b[i])) return false;
  return true;
}
bool same(const model::CellColumn& a, const model::CellColumn& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i].identical(b[i])) return false;
  return true;
}
// Unwraps both sides to their storage, and the element type then picks the vector comparison, as
// the fill does.
template <class A>
requires requires(const A& a) { a.items(); }
bool same(const A& a, const A& b) { return same(a.items(), b.items()); }
// The tables of menus compare element by element (Cell's == is identical).
template <model::Owner O>
bool same(const model::RaggedMat<Cell, O>& a, const model::RaggedMat<Cell, O>& b) {
  return a == b;
}
bool same(const model::RaggedCube<Cell>& a, const model::RaggedCube<Cell>& b) { return a == b; }

// clang-format off
#define VORTELA_BASE_ARRAYS(X)                                                                \
  X(ParamTypes) X(ParamNames) X(ParamFullNames) X(ParamLengths) X(StateNames)                \
  X(StateFullNames) X(StateValues) X(StateCounts) X(ParamMarks) X(StateExtras)               \
  X(ChartMinSetting) X(ChartMaxSetting) X(ChartMin) X(ChartMax) X(GalleryThumbWidth)        \
  X(GalleryThumbHeight) X(DisplayBuffer) X(EditBuffer) X(StoreBuffer) X(DynamicSummaryMode) \
  X(ChartKinds) X(DefaultStates) X(ValueLabelWidths) X(ReportColumns) X(CarryOverFlags)      \
  X(RecordDocumentParam) X(ParamSumBuffer) X(CorrelationRowMax) X(CoefficientTable)        \
  X(TermTable) X(DocumentTable) X(PagePositionColumns) X(ParamValueAlignment)                 \
  X(SelectionCounts) X(SelectionSums) X(ConditionMatrix) X(ConditionTexts) X(PageNames)      \
  X(PageColumns) X(PositionBold) X(PositionTopGap) X(PositionShift) X(PositionLines)          \
  X(PositionValueHeight) X(PageExcelRow) X(PageExcelColumn) X(PositionBoxWidth)               \
  X(PositionBoxHeight) X(PositionBoxShift) X(PositionListRowHeight) X(PositionNameFontSize)   \
  X(PositionValueFontSize) X(PositionListFontSize) X(SelectionList) X(FactorFmax)
// clang-format on

class StructureTest : public ::testing::Test {
 protected:
  // Five parameters in a capacity of 9, five states, records 1..6, pages 0..2.
  services_test::SmallBase fx{6, 5, 4, 5, 2};
  // Both references point into fx. Members are initialised in the order of declaration, so fx has
  // to stay above them.
  model::Session& s = *fx.session;
  model::Base& b = fx.base();

  void SetUp() override {
    s.header.ParamMarksPresent = 1;
    // The tag grows with each array in the list, so equal positions in two arrays differ.
    // ValueTable is not in the list and gets p * 100 + r instead: 203 is parameter 2, record 3,
    // which lets the tests read a value's origin from the number.
    int tag = 1;
#define FILL(name) fillDistinct(b.name, tag++);
    VORTELA_BASE_ARRAYS(FILL)
#undef FILL
    for (int p = 0; p <= b.ParamCapacity; ++p)
      for (int r = 0; r <= b.RecordCapacity; ++r) b.ValueTable(p, r) = Cell::number(p * 100 + r);
    // The fill has put arbitrary numbers into the page lists, where 0 marks an unused position.
    // Zeroing them starts every page empty, and a test then sets just the pages it needs.
    b.PageColumns.items().assign(b.PageColumns.items().size(), 0);
  }

  ::testing::AssertionResult sameAs(const model::Base& old) {
// The macro returns from sameAs itself, so the result carries the name of the first array that
// differs.
#define CMP(name) \
  if (!same(b.name, old.name)) return ::testing::AssertionFailure() << #name;
    VORTELA_BASE_ARRAYS(CMP)
#undef CMP
    for (int p = 0; p <= b.ParamCapacity; ++p)
      if (!same(b.ValueTable.column(p), old.ValueTable.column(p)))
        return ::testing::AssertionFailure() << "ValueTable column " << p;
    return ::testing::AssertionSuccess();
  }
  // The parameter shown at positions 0.. of a page, up to the first unused one.
  std::vector<int> page(int pg) {
    std::vector<int> out;
    // The bound is tested before the element is read, so a page filled to its last position ends
    // the loop without reading past it.
    for (int d = 0; d <= b.PageColumns.upper1() && b.PageColumns(d, pg) != 0; ++d) out.push_back(b.PageColumns(d, pg));
    return out;
  }
  // Each position also gets a bold value of ten times its parameter, so parameter 4 brings 40 and
  // a test can follow the layout of an entry. Positions after the given entries aren't touched;
  // the list ends there because SetUp left zeros.
  void setPage(int pg, std::vector<int> entries) {
    for (std::size_t d = 0; d < entries.size(); ++d) {
      b.PageColumns(static_cast<long>(d), pg) = static_cast<std::int16_t>(entries[d]);
      b.PositionBold(static_cast<long>(d), pg) = static_cast<std::int16_t>(entries[d] * 10);
    }
  }
};

TEST_F(StructureTest, SwappingTwiceRestoresEveryArray) {
  // Page 1 names both swapped parameters and one that isn't involved. After the swap 2 reads 7 and
  // 7 reads 2, so each position still shows the same content under its new number.
  setPage(1, {2, 7, 3});
  const model::Base before = b;
  services::SwapParameters(s, 2, 7);
  EXPECT_FALSE(sameAs(before));
  EXPECT_EQ(page(1), (std::vector<int>{7, 2, 3}));
  // 203 was written for parameter 2, record 3, and is now found under 7. Record 0 doesn't take
  // part in the swap, so 700 remains there.
  EXPECT_EQ(b.ValueTable(7, 3).asNumber(), 203);
  EXPECT_EQ(b.ValueTable(7, 0).asNumber(), 700) << "record 0 stays";
  EXPECT_TRUE(b.StateValues(7, 1).identical(before.StateValues(2, 1)));
  EXPECT_TRUE(b.ParamMarks(7, 3, 2).identical(before.ParamMarks(2, 3, 2)));
  EXPECT_EQ(b.DynamicSummaryMode(7), before.DynamicSummaryMode(2));
  // The parameter is the last index in DocumentTable and ConditionMatrix but the first in the
  // arrays checked above, so both layouts are covered.
  EXPECT_TRUE(b.DocumentTable(4, 5, 7).identical(before.DocumentTable(4, 5, 2)));
  EXPECT_TRUE(b.ConditionMatrix(3, 7).identical(before.ConditionMatrix(3, 2)));
  // The arguments are given the other way round, which shows that their order makes no difference
  // to the result.
  services::SwapParameters(s, 7, 2);
  EXPECT_TRUE(sameAs(before));
}

TEST_F(StructureTest, InsertAtThreeMovesParametersAndRenumbersPages) {
  // SetUp has filled the whole capacity, including parameters 6 to 9 above the count of 5.
  // Clearing them makes them real spare places for the insertion to shift into.
  for (int p = 6; p <= b.ParamCapacity; ++p) services::ClearParameter(s, p);
  setPage(0, {1, 3, 4, 5});
  setPage(2, {5, 2, 3});
  // One setting names a parameter at or after the insertion point and one names a parameter before
  // it: 4 has to become 5, while 2 has to stay.
  s.baseSettings.ResponsibleColumn = 4;
  s.baseSettings.ViewLockColumn = 2;
  const model::Base before = b;
  ASSERT_TRUE(services::InsertEmptyParameter(s, 3, 11));
  EXPECT_EQ(s.baseSettings.ResponsibleColumn, 5) << "a setting follows its parameter";
  EXPECT_EQ(s.baseSettings.ViewLockColumn, 2);
  EXPECT_EQ(b.ParamCount, 6);
  // Old parameters 3, 4 and 5 now stand at 4, 5 and 6. Their values keep the number of the old
  // place, so column 4 holds 304 in record 4.
  for (int p : {3, 4, 5}) {
    EXPECT_TRUE(b.ParamNames(p + 1).identical(before.ParamNames(p))) << p;
    EXPECT_TRUE(b.StateNames(p + 1, 2).identical(before.StateNames(p, 2))) << p;
    EXPECT_EQ(b.ValueTable(p + 1, 4).asNumber(), p * 100 + 4) << p;
    EXPECT_EQ(b.ChartKinds(p + 1), before.ChartKinds(p)) << p;
  }
  EXPECT_TRUE(b.ParamNames(2).identical(before.ParamNames(2)));
  // The new parameter takes the requested type and a length of 2, and must hold nothing left over
  // from the old parameter 3.
  EXPECT_EQ(b.ParamTypes(3), 11);
  EXPECT_EQ(b.ParamLengths(3), 2);
  EXPECT_TRUE(b.ParamNames(3).isEmpty());
  EXPECT_TRUE(b.StateNames(3, 1).isEmpty());
  EXPECT_TRUE(b.ValueTable(3, 4).isEmpty());
  // Page entries from 3 upwards grow by one and lower ones stay, in their old order. The new
  // parameter is not put on a page by the insertion.
  EXPECT_EQ(page(0), (std::vector<int>{1, 4, 5, 6}));
  EXPECT_EQ(page(2), (std::vector<int>{6, 2, 4}));
  EXPECT_TRUE(fx.dialogs.shown.empty());
}

TEST_F(StructureTest, InsertRefusedAtCapacity) {
  // The count becomes 8 in a capacity of 9, and the insertion is refused although one place is
  // left. The copy is taken after this change, so the comparison proves that a refusal moves
  // nothing.
  b.ParamCount = static_cast<std::int16_t>(b.ParamCapacity - 1);
  const model::Base before = b;
  EXPECT_FALSE(services::InsertEmptyParameter(s, 3, 1));
  EXPECT_EQ(fx.dialogs.texts(), std::vector<std::string>{"Добавьте пустых параметров в конец анкеты"});
  EXPECT_EQ(b.ParamCount, before.ParamCount);
  EXPECT_TRUE(sameAs(before));
}

TEST_F(StructureTest, ClearingClosesTheGapOnEveryPage) {
  // The bold values at positions 0 to 2 of page 0 become 10, 30 and 40. Clearing parameter 3 pulls
  // 40 down to position 1 and sends 30 to the last position, so the layout values are rotated, not
  // lost.
  setPage(0, {1, 3, 4});
  setPage(2, {3, 5});
  const float chartMax = b.ChartMaxSetting(3);
  services::ClearParameter(s, 3);
  EXPECT_EQ(page(0), (std::vector<int>{1, 4}));
  EXPECT_EQ(page(2), (std::vector<int>{5}));
  EXPECT_EQ(b.PositionBold(1, 0), 40) << "layout values move with their position";
  EXPECT_EQ(b.PositionBold(b.ParamCapacity, 0), 30) << "the removed entry ends last";
  EXPECT_EQ(page(1), std::vector<int>{});
  EXPECT_EQ(b.ParamTypes(3), 0);
  EXPECT_EQ(b.StateCounts(3), 0);
  // The chart maximum is the exception: it outlives the clearing, while type, state count, values,
  // names and marks go.
  EXPECT_EQ(b.ChartMaxSetting(3), chartMax);
  // The loop starts at 0 because clearing empties record 0 as well, unlike a swap, which leaves it
  // in place.
  for (int r = 0; r <= b.RecordCapacity; ++r) EXPECT_TRUE(b.ValueTable(3, r).isEmpty());
  for (int k = 0; k <= b.MenuRowCapacity; ++k) {
    EXPECT_TRUE(b.StateNames(3, k).isEmpty());
    EXPECT_TRUE(b.ParamMarks(3, 1, k).isEmpty());
  }
}

TEST_F(StructureTest, CopyAndPasteByParts) {
  // The flags choose which parts travel. With slots 1 and 3 on, name, type and record values
  // arrive and the menu doesn't; the second half turns on slot 2 alone and gets the menu.
  s.serviceState.CopyParamParts = {0, 1, 0, 1};
  services::CopyParameter(s, 2);
  services::PasteParameter(s, 4);
  EXPECT_TRUE(b.ParamNames(4).identical(b.ParamNames(2)));
  EXPECT_EQ(b.ParamTypes(4), b.ParamTypes(2));
  EXPECT_FALSE(b.StateNames(4, 1).identical(b.StateNames(2, 1))) << "menu part not chosen";
  for (int r = 1; r <= b.RecordCapacity; ++r) EXPECT_EQ(b.ValueTable(4, r).asNumber(), 200 + r);
  // Values are pasted from record 1 on. Record 0 of parameter 4 keeps its own 4 * 100 + 0 = 400.
  EXPECT_EQ(b.ValueTable(4, 0).asNumber(), 400);

  s.serviceState.CopyParamParts = {0, 0, 1, 0};
  services::CopyParameter(s, 1);
  services::PasteParameter(s, 5);
  for (int k = 1; k <= b.MenuRowCount; ++k) EXPECT_TRUE(b.StateNames(5, k).identical(b.StateNames(1, k)));
}

TEST_F(StructureTest, MovingAStateRecodesRecordsAndCarriesEveryStateArray) {
  const int p = 2;
  for (int r = 1; r <= 6; ++r) b.ValueTable(p, r) = Cell::number(r % 4);  // 1 2 3 0 1 2
  // Record 0 gets the number of the state being moved, so a recoding that wrongly included it
  // would turn this 2 into 3.
  b.ValueTable(p, 0) = Cell::number(2);
  const model::Base before = b;
  ASSERT_TRUE(services::MoveQualityState(s, p, +1, 2));
  // States 2 and 3 trade places, so stored 2 becomes 3 and 3 becomes 2, while 0 and 1 stay: 1 2 3
  // 0 1 2 turns into 1 3 2 0 1 3. The leading 0 is a filler that makes the index equal the record
  // number.
  const double expected[] = {0, 1, 3, 2, 0, 1, 3};
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(b.ValueTable(p, r).asNumber(), expected[r]) << r;
  EXPECT_EQ(b.ValueTable(p, 0).asNumber(), 2) << "record 0 is not a record";
  // Pointers to members let one loop check the four arrays that share a type, in the live base and
  // in the copy.
  for (auto arr :
       {&model::Base::StateNames, &model::Base::StateFullNames, &model::Base::StateValues, &model::Base::StateExtras}) {
    EXPECT_TRUE((b.*arr)(p, 3).identical((before.*arr)(p, 2)));
    EXPECT_TRUE((b.*arr)(p, 2).identical((before.*arr)(p, 3)));
  }
  for (int m = 0; m <= 3; ++m) EXPECT_TRUE(b.ParamMarks(p, m, 3).identical(before.ParamMarks(p, m, 2)));
  EXPECT_TRUE(b.ValueTable(3, 2).identical(before.ValueTable(3, 2))) << "other parameters stay";
  // The last row can't move further up in number, and state 1 can't take the place of state 0;
  // both moves are refused with false.
  EXPECT_FALSE(services::MoveQualityState(s, p, +1, b.MenuRowCapacity));
  EXPECT_FALSE(services::MoveQualityState(s, p, -1, 1));
}

TEST_F(StructureTest, DeletingAStateEmptiesItsValuesAndEntries) {
  const int p = 2;
  for (int r = 1; r <= 6; ++r) b.ValueTable(p, r) = Cell::number(r % 4);
  for (int k = 1; k <= 5; ++k) b.StateNames(p, k) = Cell::text("s" + std::to_string(k));
  // Rows 1 to 5 are named and row 6, the spare one, is emptied, so row 5 is the last state in use
  // and the counts below have a known end.
  b.StateNames(p, 6).clear();
  ASSERT_TRUE(services::DeleteQualityState(s, p, 2));
  // Records 2 and 6 held the deleted state 2 and become empty. The other states keep their
  // numbers, so record 3 still holds 3: deleting leaves a hole in the menu and doesn't close it
  // up.
  const bool empty[] = {false, false, true, false, false, false, true};
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(b.ValueTable(p, r).isEmpty(), empty[r]) << r;
  EXPECT_EQ(b.ValueTable(p, 3).asNumber(), 3);
  for (auto arr :
       {&model::Base::StateNames, &model::Base::StateFullNames, &model::Base::StateValues, &model::Base::StateExtras})
    EXPECT_TRUE((b.*arr)(p, 2).isEmpty());
  EXPECT_TRUE(b.ParamMarks(p, 0, 2).isEmpty());
  // The count follows the last filled row, not the number of filled rows. With 1, 3, 4 and 5 left
  // it is 5, and it drops to 4 when state 5 goes.
  EXPECT_EQ(b.StateCounts(p), 5);
  ASSERT_TRUE(services::DeleteQualityState(s, p, 5));
  EXPECT_EQ(b.StateCounts(p), 4) << "the last state follows the menu";
}

// What one parameter holds in a per-parameter array of the base, element by element.
std::string heldText(const Cell& c) { return c.isEmpty() ? "-" : (c.isText() ? "t:" : "n:") + model::cellText(c); }
template <class T>
std::string heldText(const T& v) {
  return std::to_string(v);
}

// Flattens one parameter's share of a table into texts, so tables of different shapes can be
// compared alike. The branch is chosen at compile time by the table's type, because the
// parameter's place among the indexes differs.
template <class Table>
std::vector<std::string> heldByParameter(const Table& a, int p) {
  std::vector<std::string> out;
  if constexpr (std::is_same_v<Table, model::ValueTableStore>) {
    for (int r = 1; r <= a.recordUpper(); ++r) out.push_back(heldText(a(p, r)));  // record 0 stays
  } else if constexpr (model::IsVec<Table>::value) {
    out.push_back(heldText(a(p)));
  } else if constexpr (model::IsMat<Table>::value) {
    for (int j = 0; j <= a.upper2(); ++j) out.push_back(heldText(a(p, j)));
  } else if constexpr (model::IsCube<Table>::value) {
    // In a cube the parameter is the third index, so the two outer indexes are walked for a fixed
    // p.
    for (int f = 0; f <= a.upper1(); ++f)
      for (int d = 0; d <= a.upper2(); ++d) out.push_back(heldText(a(f, d, p)));
  } else if constexpr (model::IsRaggedCube<Table>::value) {
    for (int m = 0; m <= a.upper2(); ++m)
      for (int k = 0; k <= a.upper3(); ++k) out.push_back(heldText(a(p, m, k)));
  } else if constexpr (model::IsRaggedMat<Table>::owner == model::Owner::First) {
    for (int k = 0; k <= a.upper2(); ++k) out.push_back(heldText(a(p, k)));
  } else {
    // What is left are tables with the parameter as second index, so the rows are walked.
    for (int k = 0; k <= a.upper1(); ++k) out.push_back(heldText(a(k, p)));
  }
  return out;
}

// Every array the base keeps per parameter, filled with values of its own, moves with its
// parameter: an array added to the base's table is swapped, inserted and deleted with it.
TEST_F(StructureTest, EveryPerParameterArrayOfTheBaseMovesWithItsParameter) {
  int tag = 100;
  // ValueTable is skipped because SetUp has already given it values that tell its parameters
  // apart.
  model::forEachBaseArray<model::ArrayAxis::Parameter>(b, [&](const auto&, auto& table) {
    if constexpr (!std::is_same_v<std::remove_reference_t<decltype(table)>, model::ValueTableStore>)
      fillDistinct(table, tag++);
  });
  // Entry i belongs to the i-th table visited. The later walk pairs its results by the same
  // counter, so both walks must visit the tables in the same order.
  std::vector<std::vector<std::string>> second, fifth;
  model::forEachBaseArray<model::ArrayAxis::Parameter>(b, [&](const auto&, const auto& table) {
    second.push_back(heldByParameter(table, 2));
    fifth.push_back(heldByParameter(table, 5));
  });
  // The fixed number makes a change in the set of per-parameter arrays show here, and it has to be
  // updated when one is added or removed.
  ASSERT_EQ(second.size(), 43u);

  // Parameters 2 and 5 both lie in the arrays kept for the used parameters only.
  services::SwapParameters(s, 2, 5);

  std::size_t i = 0;
  model::forEachBaseArray<model::ArrayAxis::Parameter>(b, [&](const auto&, const auto& table) {
    // If both parameters held the same content, the two checks after this would pass without a
    // swap, so the fill itself is checked first.
    EXPECT_NE(second[i], fifth[i]) << "the per-parameter array at " << i << " of the table: the fill";
    EXPECT_EQ(heldByParameter(table, 5), second[i]) << "the per-parameter array at " << i << " of the table";
    EXPECT_EQ(heldByParameter(table, 2), fifth[i]) << "the per-parameter array at " << i << " of the table";
    ++i;
  });
}

TEST(ResizeArray3D, KeepsCommonElements) {
  model::Cube<Cell> t(3, 4, 5);
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= 4; ++j)
      for (int k = 0; k <= 5; ++k) t(i, j, k) = Cell::number(i * 100 + j * 10 + k);
  // The copy is taken before the first resize, so the second one starts again from the full 3, 4,
  // 5 bounds.
  auto u = t;
  // The first bound shrinks, the second grows and the third stays. Element (2, 4, 5) lies in both
  // shapes and keeps 2 * 100 + 4 * 10 + 5 = 245, while the added row 5 starts empty.
  services::ResizeArray3D(t, 2, 6, 5);
  EXPECT_EQ(t.upper1(), 2);
  EXPECT_EQ(t.upper2(), 6);
  EXPECT_EQ(t(2, 4, 5).asNumber(), 245);
  EXPECT_TRUE(t(1, 5, 0).isEmpty());
  services::ResizeArray3D(u, 3, 4, 9);
  EXPECT_EQ(u(3, 4, 5).asNumber(), 345);
  EXPECT_TRUE(u(3, 4, 9).isEmpty());
}

}  // namespace

#undef VORTELA_BASE_ARRAYS
