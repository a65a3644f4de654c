#pragma once
// The typed cells of a workbook's active sheet (the one active when it was saved), read from
// the .xlsx file: numbers, dates (numbers in a date format, as day numbers of the program's
// calendar in either of the workbook's date systems), texts (shared, inline and formula
// results), booleans and errors.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace office {

enum class SheetCellKind { Empty, Number, Date, Text, Boolean, Error };

struct SheetCell {
  SheetCellKind kind = SheetCellKind::Empty;
  double number = 0;      // Number, Boolean (1 or 0); Date: the day number (day 0 = 30.12.1899)
  std::string_view text;  // Text
};

// Excel's serial of a date as the program's day number: the 1900 system counts a 29 February
// 1900 that never was, the 1904 system counts from 1 January 1904.
double serialToDayNumber(double serial, bool date1904);

struct SheetExtent {
  int lastRow = 0;
  int lastColumn = 0;
};

// Calls onCell for every cell of rows row1..row2 and columns col1..col2 of the active sheet,
// row by row (rowEnd after a row's last), empty ones included; the block stops at the sheet's
// last row and column that hold a cell. nullopt when the file is no workbook that can be read
// (nothing was called then, and *tooLarge, when given, tells whether the file was refused
// for the size it inflates to); otherwise the block's extent.
std::optional<SheetExtent> readSheetBlock(const std::string& path, int row1, int row2, int col1, int col2,
                                          const std::function<void(const SheetCell& cell, bool rowEnd)>& onCell,
                                          bool* tooLarge = nullptr);

}  // namespace office
