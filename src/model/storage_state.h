#pragma once
// The record counters and flags of reading and saving a base.

#include <array>
#include <cstdint>
#include <string>

#include "model/cell.h"

namespace model {

constexpr std::int16_t kProgramFileVersion = 171;

struct StorageState {
  std::int16_t ProgramFileVersion = kProgramFileVersion;
  // Version of the file being read, or ProgramFileVersion while saving.
  std::int16_t FileVersion = kProgramFileVersion;
  // First record to write (always 1) and the last non-empty record found by the recount.
  std::array<std::int32_t, 2> SaveRange{1, 0};
  std::int32_t LastRecordToSave = 0;
  // Records in the file as last read or saved.
  std::int32_t SavedRecordCount = 0;
  // The base of record allocation and the target of the trailer read.
  std::int32_t RecordsAtLoad = 0;
  std::int16_t ReadFailed = 0;
  // 1 once a base is in memory.
  Cell BaseOpenForSave;
  std::int16_t ForceSave = 0;
  // The time stamp of the latest backup copies (see TimeStampString).
  std::string TimeStamp;
};

}  // namespace model
