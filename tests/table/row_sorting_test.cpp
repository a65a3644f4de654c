// Ordering records by name and by a parameter, the marks and indexes that follow them, and
// the line breaks made spaces.

#include "table/row_sorting.h"

#include <gtest/gtest.h>

#include <random>

#include "model/record_ids.h"
#include "table_base.h"

namespace {

using table_test::num;
using table_test::txt;

// Rows from and to are both included, and a row without a name gives an empty string, so the
// expected lists show where the unnamed rows stand.
std::vector<std::string> names(const model::Base& b, int from, int to) {
  std::vector<std::string> out;
  for (int r = from; r <= to; ++r) out.push_back(model::cellText(b.ValueTable(0, r)));
  return out;
}

// Entry i goes to row i + 1. An empty string clears the name, and that is what keeps a row out of
// both sorts.
void setNames(model::Base& b, const std::vector<std::string>& ns) {
  for (std::size_t i = 0; i < ns.size(); ++i)
    b.ValueTable(0, static_cast<long>(i) + 1) = ns[i].empty() ? model::Cell() : txt(ns[i]);
}

// The exchange scans as the table has always run them, row by row on the whole table.
bool namedRow(const model::Base& b, int r) { return b.ValueTable(0, r).length() > 0; }
// Swaps the whole row, the name in parameter 0 included. The marks, selection and id index are not
// touched, so the reference scans can vouch only for the order of the table itself.
void exchange(model::Base& b, int x, int y) {
  for (int p = 0; p <= b.ValueTable.paramUpper(); ++p) b.ValueTable(p, x).swap(b.ValueTable(p, y));
}
// Each exchange takes effect at once, so the rest of the scan compares with the name that has just
// arrived in row i. The key is the first two bytes, which is one Cyrillic letter in UTF-8. "Бром",
// "Бор", "Азот" shows the effect: Бром meets no greater letter in Бор, then changes places with
// Азот and lands behind Бор.
void referenceNameSort(model::Base& b) {
  const int n = b.RecordCapacity;
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (namedRow(b, i) && namedRow(b, j) &&
          model::cellText(b.ValueTable(0, i)).substr(0, 2) > model::cellText(b.ValueTable(0, j)).substr(0, 2))
        exchange(b, i, j);
}
// The comparison is strict: equal values give false both ways, so a tie alone never causes an
// exchange.
bool greater(const model::Cell& a, const model::Cell& c) {
  const bool at = a.isText(), ct = c.isText();
  if (at && ct) return a.textView() > c.textView();
  if (!at && !ct) return a.asNumber() > c.asNumber();
  return at;  // a text is greater than any number
}
// Unlike the name scan, this one makes at most one exchange for each row i: it finds the first
// later row with a smaller value, goes on from there to the smallest, and swaps once.
void referenceParameterSort(model::Base& b, int p) {
  const int n = b.RecordCapacity;
  for (int i = 1; i <= n; ++i) {
    // When row i has no name the condition never holds, j runs past n and the row is left where it
    // is.
    int j = i + 1;
    while (j <= n && !(namedRow(b, i) && namedRow(b, j) && greater(b.ValueTable(p, i), b.ValueTable(p, j)))) ++j;
    if (j > n) continue;
    // Only a strictly smaller value replaces m, so among equal smallest values the uppermost row
    // is taken. A change to >= here would alter the order of ties.
    int m = j;
    for (int k = j + 1; k <= n; ++k)
      if (namedRow(b, k) && greater(b.ValueTable(p, m), b.ValueTable(p, k))) m = k;
    exchange(b, i, m);
  }
}

TEST(RowSorting, ByTheFirstLetterAsTheExchangeScanLeavesThem) {
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"Бром", "Азот", "Бор"}, {"Азот", "Бром", "Бор"}},
      // The scan is not stable: the two names with Б change places.
      {{"Бром", "Бор", "Азот"}, {"Азот", "Бор", "Бром"}},
      // A record without a name keeps its row.
      {{"Цинк", "", "Азот", "Бор"}, {"Азот", "", "Бор", "Цинк"}},
      {{"b", "Я", "A", "a"}, {"A", "a", "b", "Я"}},
  };
  // Letters are ordered by their codes and not alphabetically across cases, so "A" comes before
  // "a", "a" before "b", and the Cyrillic "Я" last.
  for (const auto& [before, after] : cases) {
    table_test::TableBase t(static_cast<int>(before.size()), 2);
    setNames(t.base(), before);
    table::sortRowsByName(t.session);
    EXPECT_EQ(names(t.base(), 1, static_cast<int>(before.size())), after);
  }
}

TEST(RowSorting, ByAParameterAscendingWithNumbersBeforeTexts) {
  table_test::TableBase t(6, 2);
  model::Base& b = t.base();
  setNames(b, {"a", "b", "c", "", "d", "e"});
  const model::Cell values[] = {num(5), num(2), txt("x"), num(-9), num(2), num(1)};
  for (int r = 1; r <= 6; ++r) b.ValueTable(2, r) = values[r - 1];
  table::sortRowsByParameter(t.session, 2);
  // Row 1 (5) changes with the 1 of "e"; "b" (2) has nothing smaller below it; "c" (the text)
  // changes with the 2 of "d", and then with the 5 of "a". The unnamed row 4 is passed over
  // although its -9 is the smallest value.
  EXPECT_EQ(names(b, 1, 6), (std::vector<std::string>{"e", "b", "d", "", "a", "c"}));
  EXPECT_EQ(b.ValueTable(2, 1).asNumber(), 1);
  EXPECT_EQ(b.ValueTable(2, 4).asNumber(), -9);  // the unnamed row stays
  EXPECT_EQ(b.ValueTable(2, 6).textView(), "x");
}

TEST(RowSorting, AnEmptyCellCountsAsTheEmptyTextAmongTextsAndAsZeroOtherwise) {
  table_test::TableBase t(4, 2);
  model::Base& b = t.base();
  setNames(b, {"a", "b", "c", "d"});
  b.ValueTable(2, 1) = txt("y");
  // The column holds only texts besides the unset cells, so "b" and "d" sort as empty texts, ahead
  // of "x" and "y".
  b.ValueTable(2, 2) = model::Cell();
  b.ValueTable(2, 3) = txt("x");
  b.ValueTable(2, 4) = model::Cell();
  table::sortRowsByParameter(t.session, 2);
  EXPECT_EQ(names(b, 1, 4), (std::vector<std::string>{"b", "d", "c", "a"}));
  // With numbers and texts both in the column, an empty cell is a 0 among the numbers.
  b.ValueTable(2, 1) = txt("t");
  // The rows keep their names from the first sort, so all four take part again, now with a mixed
  // column.
  b.ValueTable(2, 2) = num(3);
  b.ValueTable(2, 3) = model::Cell();
  b.ValueTable(2, 4) = num(-1);
  table::sortRowsByParameter(t.session, 2);
  std::vector<std::string> values;
  for (int r = 1; r <= 4; ++r) values.push_back(model::cellText(b.ValueTable(2, r)));
  // The unset cell sorts as 0, between -1 and 3, yet still reads as empty afterwards: the zero
  // serves the comparison and is not written into the cell.
  EXPECT_EQ(values, (std::vector<std::string>{"-1", "", "3", "t"}));
}

TEST(RowSorting, TheLastRowOfTheTableIsSortedAndKept) {
  table_test::TableBase t(4, 2, 0);
  model::Base& b = t.base();
  // The third argument of 0 leaves no rows beyond the four records, so the last record sits in the
  // very last row and a scan ending one row early would miss it.
  ASSERT_EQ(b.RecordCapacity, 4);
  setNames(b, {"Г", "В", "Б", "А"});
  b.ValueTable(2, 4) = num(7);
  table::sortRowsByName(t.session);
  EXPECT_EQ(names(b, 1, 4), (std::vector<std::string>{"А", "Б", "В", "Г"}));
  EXPECT_EQ(b.ValueTable(2, 1).asNumber(), 7);
  table::sortRowsByParameter(t.session, 2);
  // The 7 travelled with "А" from row 4 to row 1 in the name sort, and now takes it back to row 4,
  // while the other three keep their order.
  EXPECT_EQ(names(b, 1, 4), (std::vector<std::string>{"Б", "В", "Г", "А"}));
}

TEST(RowSorting, MarksSelectionAndIdsFollowTheirRecords) {
  table_test::TableBase t(5, 2);
  model::Session& s = t.session;
  model::Base& b = t.base();
  // The names are in reverse order, so the sort takes row r to row 6 - r: what was set for row 1
  // is looked for in row 5, and for row 2 in row 4.
  setNames(b, {"Д", "Г", "В", "Б", "А"});
  for (int r = 1; r <= 5; ++r) b.ValueTable(b.IdColumn, r) = txt("ID" + std::to_string(r));
  b.ExclusionStatus(1) = 5;
  b.SavedExclusions(1) = num(1);
  b.SelectionFlags(2) = 1;
  // Element 0 is the number of entries, and the row numbers follow from element 1.
  b.SelectionList(0) = 2;
  b.SelectionList(1) = 1;
  b.SelectionList(2) = 2;
  // The index is built on the old rows and not rebuilt by the test, so the lookups below succeed
  // only if the sort itself brings it up to date.
  model::BuildIdIndex(s);
  table::sortRowsByName(s);
  EXPECT_EQ(b.ExclusionStatus(5), 5);
  EXPECT_EQ(b.ExclusionStatus(1), 0);
  EXPECT_EQ(b.SavedExclusions(5).asNumber(), 1);
  EXPECT_EQ(b.SelectionFlags(4), 1);
  // The entries 1 and 2 become rows 5 and 4, but the list is expected in ascending row order, so 4
  // comes first.
  EXPECT_EQ(b.SelectionList(1), 4);
  EXPECT_EQ(b.SelectionList(2), 5);
  EXPECT_EQ(model::FindRecordsById(s, "ID1"), std::vector<std::int32_t>{5});
  EXPECT_EQ(model::FindRecordsById(s, "ID4"), std::vector<std::int32_t>{2});
}

TEST(RowSorting, TheOrdersAreThoseOfTheExchangeScans) {
  for (int round = 0; round < 40; ++round) {
    table_test::TableBase fast(60, 2, 5), slow(60, 2, 5);
    for (auto* t : {&fast, &slow}) {
      // The generator is seeded afresh for each table, so both receive the same names and values,
      // and a failing round can be repeated from its number.
      std::mt19937 same(static_cast<unsigned>(round));
      // The rows are filled up to the capacity and not just the 60 records, because the reference
      // scans run over the whole table.
      for (int r = 1; r <= t->base().RecordCapacity; ++r) {
        const int pick = static_cast<int>(same() % 9);
        // Few first letters, so that many rows share one; some rows without a name.
        static const char* const kLetters[] = {"А", "Б", "В", "Г", "Д", "а", "б", "в"};
        // The row number in the name makes every named row distinct, so a different order among
        // rows with the same letter or value shows up in the comparison.
        t->base().ValueTable(0, r) = pick == 0 ? model::Cell() : txt(kLetters[pick - 1] + std::to_string(r));
        const int v = static_cast<int>(same() % 5);
        t->base().ValueTable(2, r) =
            round % 2 == 0 ? num(v) : (v == 4 ? txt("т" + std::to_string(same() % 3)) : num(v));
      }
    }
    // Rounds 0 and 1 of every four sort by name, 2 and 3 by the parameter. As odd rounds mix texts
    // into the column, round 2 covers numbers alone and round 3 numbers with texts.
    if (round % 4 < 2) {
      table::sortRowsByName(fast.session);
      referenceNameSort(slow.base());
    } else {
      table::sortRowsByParameter(fast.session, 2);
      referenceParameterSort(slow.base(), 2);
    }
    const int n = fast.base().RecordCapacity;
    ASSERT_EQ(names(fast.base(), 1, n), names(slow.base(), 1, n)) << round;
  }
}

TEST(RowSorting, LineBreaksInTextsBecomeSpaces) {
  table_test::TableBase t(3, 6);
  model::Base& b = t.base();
  ASSERT_EQ(b.ParamTypes(3), model::ParamType::Text);
  // Each break character becomes one space of its own, so "\r\n" leaves two spaces and the length
  // of the text does not change.
  b.ValueTable(3, 1) = txt("a\r\nb");
  b.ValueTable(3, 2) = model::Cell();
  b.ValueTable(3, 3) = txt("c\nd\re");
  b.ParamTypes(4) = model::ParamType::DynamicText;
  b.ValueTable(4, 1) = txt("x\ry");
  b.ValueTable(0, 1) = txt("Имя\r\n");
  b.ValueTable(2, 1) = txt("1\r\n");  // a number parameter keeps its text
  table::removeLineBreaks(b, b.RecordCount);
  EXPECT_EQ(b.ValueTable(3, 1).textView(), "a  b");
  // An unset cell in a text column comes out as an empty text and does not stay unset.
  EXPECT_TRUE(b.ValueTable(3, 2).isText());
  EXPECT_EQ(b.ValueTable(3, 2).textView(), "");
  EXPECT_EQ(b.ValueTable(3, 3).textView(), "c d e");
  EXPECT_EQ(b.ValueTable(4, 1).textView(), "x y");
  // Parameter 0 holds the record names and is left alone, breaks included, as is the number
  // parameter below.
  EXPECT_EQ(b.ValueTable(0, 1).textView(), "Имя\r\n");
  EXPECT_EQ(b.ValueTable(2, 1).textView(), "1\r\n");
}

}  // namespace
