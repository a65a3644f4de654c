#pragma once
// Ordering the records of the base and cleaning their texts: by the first character of the
// record's name, by the value of one parameter, and line breaks in texts made spaces.
//
// Both orders are those of the exchange scans the table has always used (the first by the
// first character only, the second a selection of the first smallest value), computed here
// on the keys alone in n log n steps; the records then move once, with every array kept
// for them (record_rows.h). Rows without a name never move. Nothing is journalled.

#include <cstdint>
#include <vector>

namespace model {
struct Base;
class Session;
}  // namespace model

namespace table {

// The record each row takes (element r: the record that comes to row r), rows
// 0..RecordCapacity.
std::vector<std::int32_t> nameSortOrder(const model::Base& base);
std::vector<std::int32_t> parameterSortOrder(const model::Base& base, int param);

// The sorts themselves; the indexes of record numbers follow.
void sortRowsByName(model::Session& s);
void sortRowsByParameter(model::Session& s, int param);

// Every carriage return and line feed in the texts of text and dynamic text parameters
// becomes a space (CR LF two spaces); every such cell of a record becomes a text.
void removeLineBreaks(model::Base& base, std::int32_t recordCount);

}  // namespace table
