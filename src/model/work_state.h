#pragma once
// Where the user is working: the record and parameter that the card, the table editor and
// the value editors show and edit, and today's day number (taken at start and at every load).

#include <cstdint>

namespace model {

struct WorkState {
  std::int32_t CurrentRecord = 0;
  std::int16_t CurrentColumn = 0;
  std::int32_t TodayDate = 0;
  // The number of last records the card's record list shows.
  std::int32_t ListLength = 0;

  // The card's new-record entry: 1 while it is open; the record whose marked fields a new
  // record takes (0 = none); whether new records take the default states; the parameter
  // that numbers records within their day (0 = none).
  std::int16_t NewRecordEntry = 0;
  double CarryOverSource = 0;
  std::int16_t DefaultStatesActive = 0;
  std::int16_t DayCounterColumn = 0;

  // The card's edit: the label position last clicked (0 = none), the page shown, the slot of
  // the display buffer the edit concerns, 2 while an editor holds an uncommitted value, the
  // edit rights (0 free, 1 confirm changes of filled values, 2 read-only), and the second
  // parameter an editor fills besides the current one (0 = none).
  std::int16_t CardPosition = 0;
  std::int16_t CurrentCardPage = 0;
  std::int16_t EditRow = 0;
  std::int16_t CardEditState = 0;
  std::int16_t EditRightsMode = 0;
  std::int16_t CommitColumn = 0;

  // The table editor's pending cell.
  std::int16_t TableEditColumn = 0;
  std::int32_t TableEditRecord = 0;

  // The highest selected state of the selection windows' state list last clicked (0 = none),
  // which the state-menu commands act on.
  std::int16_t ScratchIndex = 0;

  bool operator==(const WorkState&) const = default;
};

}  // namespace model
