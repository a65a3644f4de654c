#pragma once
// Record IDs: the proposed ID of a new record, the day's first record, the records of a
// range of dates, and the index from IDs to record numbers.

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/cell.h"
#include "model/id_index_state.h"

namespace model {

class Session;

// How a record gets its ID: the end of every refusal for a record that has none.
inline constexpr const char* kWriteRecordIdText =
    "Впишите записи № ID: на карточке - в поле ID (параметр 1), в таблице - в 1-й столбец";

// The bucket of an ID: the number its last three characters begin with when read in reverse
// order, rounded; -1 when it lies outside 0..999 ("...007" -> 700, "5" -> 5, "...x" -> 0).
int IdIndexKey(std::string_view id);

// The leading number of a text as the program's numeric reading takes it: blanks skipped,
// a sign, digits with a decimal point, an exponent; 0 when the text begins with no number.
double leadingNumber(std::string_view text);

// The proposed ID of a new record: the record count (plain scheme), or yy-mmdd followed by
// the number within the day with at least three digits (date scheme).
Cell NewRecordId(Session& s);

// DayFirstRecord = the last record whose registration date is before today. Records without
// a date are passed over, so they cannot hide today's records from the count.
void FindLastRecordBeforeToday(Session& s);

void BuildIdIndex(Session& s);
void UpdateIdIndex(Session& s, std::int32_t record);

// The records that carry this ID (each once, ascending).
std::vector<std::int32_t> FindRecordsById(const Session& s, std::string_view id);

struct DateRange {
  std::int32_t first = 0;
  std::int32_t last = 0;
};
// The records whose registration dates lie between from and to (whole days, inclusive);
// sets empty to 1 when there is none and leaves it otherwise.
DateRange FindRecordRangeByDates(const Session& s, double from, double to, int& empty);

}  // namespace model
