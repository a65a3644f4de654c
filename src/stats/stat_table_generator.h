#pragma once
// Writes the built-in lists of the statistical tables from exact quantiles, rounded as the
// published tables carry them. Run once by the generator program; a test checks that the
// lists in the source are what it writes.

#include <string>

namespace stats {

std::string GenerateStudentTableList();
std::string GenerateShortFisherTableList();
std::string GenerateFisherTableList(int level);

// The whole source file of the lists (stat_table_lists.cpp).
std::string GenerateStatTableListsSource();

}  // namespace stats
