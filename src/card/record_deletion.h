#pragma once
// Deleting the card's current record: every later record moves one place down with its
// selection and exclusion marks, the base is saved in full (which empties the journal and
// the record allocator, so that no line written for the old numbers is applied to the
// renumbered records, and tells the other workstations to read the base again), and the ID
// index is rebuilt.

#include <cstdint>

#include "card/card_controller.h"
#include "card/card_hosts.h"

namespace model {
class Session;
struct Base;
}  // namespace model

namespace card {

inline constexpr const char* kNoRecordToDelete = "Удалять нечего: запись ещё не сохранена в базе";
inline constexpr const char* kNetworkClosedText = "Все системы в сети должны быть закрыты";

enum class DeletionOutcome {
  Deleted,
  Refused,    // no stored record shown, or its pending edit could not be stored
  Cancelled,  // the user answered No
  Failed,     // the base could not be saved: the record stays
};

// Removes record r from the value table and the per-record arrays, moving the later
// records one place down; the slot after the last record (empty when the table is full)
// takes the last place. The current selection's list drops r and renumbers the later ones.
void removeRecordAt(model::Base& base, std::int32_t r);

// NASTR07.LUdal: deletes the record the card shows, after the user's Yes.
DeletionOutcome LUdal_Click(model::Session& s, CardController& card, RecordLists* lists = nullptr);

}  // namespace card
