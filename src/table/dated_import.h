#pragma once
// The date-matched import: a table copied from another program (dates in its first column,
// numbers in the others, titles in its first row) is shown in a grid, its texts are made fit,
// and it is appended to the base as new parameters, each row filling the record whose name
// is its date.

#include <string>

#include "services/grid.h"

namespace model {
class Session;
}

namespace table {

inline constexpr const char* kDatedTableSizeText =
    "Нужно не меньше двух столбцов таблицы (1 - дата) и хотя бы одна запись в базе";

// Step 1: the grid gets the clipboard's table (TAB between cells, line ends between rows),
// columnsText columns of it; row 0 and column 0 become fixed, every column 1000 twips wide.
// Every row of the table is taken, however many records the base has. False, with the
// message, when fewer than two columns are asked for or the base has no record.
bool showDatedTable(model::Session& s, services::Grid& grid, const std::string& clipText,
                    const std::string& columnsText);

// Step 2: every occurrence of find in columns 1 and up, title row included, becomes replace.
void replaceInValues(services::Grid& grid, const std::string& find, const std::string& replace);
// Step 3: every "-" in column 0 becomes ".".
void datesWithDots(services::Grid& grid);
// Steps 2 and 3 at once, each step applied as it says: in the value cells every "K" goes, a
// "." that stands before a decimal comma (a thousands mark) goes, "," becomes "."; then the
// dates as step 3.
void cleanDatedTable(services::Grid& grid);

struct DatedImport {
  bool done = false;
  int rowsMatched = 0;
  int unreadCells = 0;  // value cells that are no number: left empty
};

// Step 4: a text parameter named setName with the matched dates, then one number parameter
// per value column, named by its title. Refused, with the shortage message, when the base
// has fewer empty parameters than the table has columns.
DatedImport appendDatedParameters(model::Session& s, const services::Grid& grid, const std::string& setName);

}  // namespace table
