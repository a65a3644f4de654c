#pragma once
// The header line of a base file: the items kept in memory between a read and a save
// (the counts of the header live in Base; the version in StorageState), and the two
// options that the parameter section stores.

#include <cstdint>
#include <string>

#include "model/cell.h"

namespace model {

struct BaseHeader {
  std::int16_t AutoIdOn = 0;           // item 9
  Cell HeaderItem10;                   // item 10, carried unchanged
  Cell ForecastCount;                  // item 12
  std::uint8_t CardFormEnabled = 0;    // item 13
  Cell StoredListCount;                // item 14
  std::uint8_t ParamMarksPresent = 0;  // item 15
  std::int16_t HeaderItem16 = 0;       // item 16, carried unchanged
  std::int16_t AutoDateOn = 0;         // item 18
  std::int32_t LastChangeDate = 0;     // item 19
  std::int16_t IdByDate = 0;           // item 20
  std::int16_t BaseScrambleOn = 0;     // item 21
  std::string JsonFolder;              // item 22
  std::string HistoryFolder;           // item 23
  std::int16_t HideLockedData = 0;     // item 24
  std::int16_t ListDayMode = 0;        // item 25
  std::int16_t NameUpperCase = 0;      // item 26
  std::string ModePassword;            // item 28, stored hashed
  std::string SettingsPassword;        // item 29, stored hashed
  std::int32_t HeaderItem30 = 0;       // item 30, carried unchanged
  std::int16_t CardBorderless = 0;     // item 31
  std::int16_t SimpleMainMenu = 0;     // item 32
  std::string ExcelArchiveFolder;      // item 33

  // Kept in the parameter section.
  std::int16_t ParamSectionKept = 0;  // carried unchanged
  std::int16_t JournalCopyOn = 0;     // 1 = journal lines also go to this computer's copy
};

}  // namespace model
