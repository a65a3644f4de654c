#pragma once
// The statistical tables: Student's t, Fisher's F at 0.05 and 0.01, the coarse F table of
// the adequacy test, and the ranks of the median's confidence interval. Each is held as a
// built-in text list of numbers and parsed into its table once at start.

#include <array>
#include <string_view>

#include "services/stat_state.h"

namespace model {
class Session;
}

namespace stats {

// Two-sided levels of the Student columns 1..15.
inline constexpr std::array<double, 15> kStudentLevels = {0.9, 0.8,  0.7,  0.6,  0.5,   0.4,   0.3,  0.2,
                                                          0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001};
// Degrees of freedom of the Student rows 51..53 (rows 1..50 hold df 1..50); 10000 stands
// for infinitely many.
inline constexpr std::array<int, 3> kStudentHighDf = {100, 1000, 10000};
// Degrees of freedom of the Fisher columns 1..19 (numerator) and rows 1..34 (denominator);
// 200 stands for infinitely many.
inline constexpr std::array<int, 19> kFisherK1 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 20, 24, 30, 40, 60, 120, 200};
inline constexpr std::array<int, 34> kFisherK2 = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,  17,
                                                  18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 40, 60, 120, 200};
inline constexpr std::array<double, 2> kFisherLevels = {0.05, 0.01};
// The coarse table's columns 2..10 and rows 2..30; 2000 and 240 stand for infinity.
inline constexpr std::array<int, 9> kShortFisherK1 = {1, 2, 3, 4, 5, 6, 12, 24, 2000};
inline constexpr std::array<int, 29> kShortFisherK2 = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,  14, 15,
                                                       16, 17, 18, 19, 20, 22, 24, 26, 28, 30, 40, 60, 120, 240};

// The built-in lists (stat_table_lists.cpp): row after row, each row beginning with its
// label, every number followed by a comma.
extern const std::string_view kStudentTableList;
extern const std::string_view kShortFisherTableList;
extern const std::array<std::string_view, 2> kFisherTableLists;
extern const std::string_view kMedianRankList;       // ranks for n = 6..100
extern const std::string_view kMedianRankListSmall;  // ranks for n = 6..50

void BuildStudentTable(services::StatTables& t);
void BuildShortFisherTable(services::StatTables& t);
// One level of FisherTable (0: p 0.05, 1: p 0.01); the table is created with the first.
void BuildFisherTable(services::StatTables& t, int level);
// Both median rank tables, elements 1..5 left 0.
void LoadMedianRankTables(services::StatTables& t);
// Every table, in the order of the start-up.
void BuildStatisticalTables(services::StatTables& t);

// A table cell as a number (an empty cell reads as 0).
inline double tableValue(const model::Mat<model::Cell>& table, int row, int col) { return table(row, col).asNumber(); }

}  // namespace stats
