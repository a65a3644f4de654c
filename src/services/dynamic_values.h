#pragma once
// DynamicValueList: the cell of a dynamic parameter, its fields each ended by a TAB, field 0
// the summary and fields 1..n the dated values. Numbers are stored with a point and read
// with a point or a comma, so bases written under any locale read alike.

#include <string>
#include <string_view>
#include <vector>

#include "model/base.h"
#include "model/cell.h"

namespace services {

// The fields of a packed value. Dated numbers (dynamic quality, number and date) are
// numbers; a field of those types that is not a number is dropped (its slot stays empty).
struct DynamicSlots {
  std::vector<model::Cell> slots;  // slot 0 the summary, 1..n the dated values
  bool hasNumber = false;          // a number was read from a field ended by a TAB
  double minimum = 0;
  double maximum = 0;
};

// True for the types whose cell is a DynamicValueList (10, 11, 15, 17).
bool isDynamicType(int type);
// Whether the dated values of a type are numbers (10, 11, 17).
bool hasNumericSlots(int type);

// Splits a packed value; the slots run at least to minUpper.
DynamicSlots unpackDynamicValue(std::string_view packed, int type, int minUpper = 20);

// The summary of slots 1..n by a summary mode (1 last, 2 first, 3 sum, 4 smallest,
// 5 largest, 6 mean, 7 median of the filled slots (the mean of the two middle ones for an even
// count, empty when none is filled), 8 number of the last filled slot); another mode
// keeps slot 0. A text that is not a number counts as an empty slot.
model::Cell dynamicSummary(const std::vector<model::Cell>& slots, int mode);

// Slots 0..n as the stored text, n the last slot holding a value; numbers with a point.
std::string packDynamicSlots(const std::vector<model::Cell>& slots);

// Recomputes slot 0 of p in DisplayBuffer from its dated slots by the parameter's summary
// mode and returns the packed text. Nothing else changes.
std::string ComposeDynamicValue(model::Base& base, int p);

}  // namespace services
