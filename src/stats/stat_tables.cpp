#include "stats/stat_tables.h"

#include <string>

#include "model/number_text.h"
#include "services/stat_state.h"

namespace stats {
namespace {

using model::Cell;

// Walks a list: the text between commas is stored at (row, column) of the two counters;
// the column counter advances at each comma and wraps to the first column of the next row
// after the last one. Text after the last comma is not stored.
template <class Store>
void walkList(std::string_view list, int row, int firstCol, int lastCol, Store store) {
  int col = firstCol - 1;
  std::string text;
  for (const char c : list) {
    if (c != ',') {
      text.push_back(c);
      continue;
    }
    if (++col > lastCol) {
      ++row;
      col = firstCol;
    }
    // Numbers are written with a point, whatever the locale; the lists are built in, so
    // every item reads.
    store(row, col, model::parseNumber(text, '.').value_or(0));
    text.clear();
  }
}

}  // namespace

// The rank k of the lower bound of the median's 95% interval (the upper bound has rank
// n + 1 - k) for n = 6..100 and n = 6..50. The small table holds the largest rank whose
// interval covers the median with at least 95% under the binomial distribution; the large
// one agrees except at n = 8, where it keeps the rank 2 of the published table.
const std::string_view kMedianRankList =
    "1,1,2,2,2,2,3,3,3,4,4,5,5,5,6,6,6,7,7,8,8,8,9,9,10,10,10,11,11,12,12,13,13,13,14,14,15,15,"
    "16,16,16,17,17,18,18,19,19,19,20,20,21,21,22,22,22,23,23,24,24,25,25,26,26,26,27,27,28,28,"
    "29,29,29,30,30,31,31,32,32,33,33,33,34,34,35,35,36,36,37,37,38,38,38,39,39,40,40,";
const std::string_view kMedianRankListSmall =
    "1,1,1,2,2,2,3,3,3,4,4,5,5,5,6,6,6,7,7,8,8,8,9,9,10,10,10,11,11,12,12,13,13,13,14,14,15,15,"
    "16,16,16,17,17,18,18,";

void BuildStudentTable(services::StatTables& t) {
  t.StudentTable.redim(100, 17);
  walkList(kStudentTableList, 0, 0, 15, [&t](int r, int c, double v) { t.StudentTable(r, c) = Cell::number(v); });
}

void BuildShortFisherTable(services::StatTables& t) {
  t.ShortFisherTable.redim(30, 10);
  walkList(kShortFisherTableList, 1, 1, 10,
           [&t](int r, int c, double v) { t.ShortFisherTable(r, c) = Cell::number(v); });
}

void BuildFisherTable(services::StatTables& t, int level) {
  if (level == 0 || t.FisherTable.upper1() != 34) t.FisherTable.redim(34, 19, 2);
  walkList(kFisherTableLists.at(static_cast<std::size_t>(level)), 0, 0, 19,
           [&t, level](int r, int c, double v) { t.FisherTable(r, c, level) = Cell::number(v); });
  // The lists end before the corner of infinitely many degrees of freedom on both sides.
  // Its exact value is 1; these follow the published tables, which print 1.12 and 1.3.
  t.FisherTable(34, 19, level) = Cell::number(level == 0 ? 1.12 : 1.3);
}

void LoadMedianRankTables(services::StatTables& t) {
  const auto load = [](model::Vec<std::int16_t>& table, int upper, std::string_view list) {
    table.redim(upper);
    walkList(list, 6, 0, 0, [&table](int n, int, double v) { table(n) = static_cast<std::int16_t>(v); });
  };
  load(t.MedianRankTable, 100, kMedianRankList);
  load(t.MedianRankTableSmall, 50, kMedianRankListSmall);
}

void BuildStatisticalTables(services::StatTables& t) {
  BuildStudentTable(t);
  BuildShortFisherTable(t);
  LoadMedianRankTables(t);
  BuildFisherTable(t, 0);
  BuildFisherTable(t, 1);
}

}  // namespace stats
