#pragma once
// The table editor's structure commands on the base in memory: an empty parameter inserted,
// a range of parameters deleted, the reserve of empty parameters read from what was typed,
// and a run of one record's cells copied into a buffer and written into a record. Nothing
// here writes the journal: the table marks its base as changed and saves it in full.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/cell.h"

namespace model {
class Session;
}

namespace table {

inline constexpr const char* kParameterRangeText = "Укажите номера удаляемых пунктов анкеты: от 1 до ";
inline constexpr const char* kReserveText = "Укажите целое число пустых столбцов не меньше 0";
inline constexpr const char* kRowCellsText = "Проверьте номера строки и столбцов";

// A whole number typed into a box; nothing for any other text.
std::optional<int> wholeNumber(const std::string& text);

// Inserts an empty quality parameter at p, every parameter from p on moving one place up;
// false, with nothing changed, when no empty parameter is left.
bool insertEmptyParameter(model::Session& s, int p);

// Deletes parameters first..last: the later ones move down over them and the freed slots at
// the end are emptied. False, with nothing changed, unless 1 <= first <= last <= ParamCount.
bool deleteParameterRange(model::Session& s, int first, int last);

// The number of empty parameters typed for the enlarged reserve: a whole number of 0 or more
// with which the parameters still fit their count.
std::optional<int> readParameterReserve(const model::Session& s, const std::string& text);

// The cells copied from a record, by parameter 0..100.
struct RowCopyBuffer {
  std::array<model::Cell, 101> cells{};
};

// Copies parameters first..last of record; positions outside 0..100 or the value table are
// skipped.
void copyRowCells(const model::Session& s, RowCopyBuffer& buffer, std::int32_t record, int first, int last);
// Writes buffer positions first..last into parameters target.. of record. False, with
// nothing written, when a position lies outside 0..100, a target outside the parameters or
// the record outside 1..RecordCount.
bool writeRowCells(model::Session& s, const RowCopyBuffer& buffer, std::int32_t record, int first, int last,
                   int target);

}  // namespace table
