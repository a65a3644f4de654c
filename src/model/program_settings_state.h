#pragma once
// The settings this computer keeps for itself in its program folder, as the Session holds
// them: the program settings file "kveron.ust" and the program ini file "vortela.ini".

#include <cstdint>
#include <string>

#include "model/arrays.h"
#include "model/cell.h"

namespace model {

struct ProgramSettings {
  // ---- "kveron.ust", in the order of its lines ----
  std::string BaseExtension;              // 2: without the dot; empty becomes "kvr"
  std::string ReservedSettingsText;       // 3: kept
  std::string FastFolder;                 // 4: always the fast folder of this computer
  std::string AutoloadBasePath;           // 5: as stored
  std::int16_t SettingsSaveCount = 0;     // 6
  double UpdateFileTime = 0;              // 7
  std::int16_t AutoLoadBase = 0;          // 8
  std::int16_t ComputerNumber = 0;        // 9
  std::int32_t SyncInterval = 0;          // 10: ms of the journal polling, 0 = 5000
  std::int16_t OldWindowsSetting = 1;     // 11: 1 or 2
  std::int16_t UseFastFolder = 0;         // 12
  std::int16_t ReservedSettingsFlag = 0;  // 13: kept
  std::int16_t CardTimerOn = 0;           // 14
  std::int16_t NoNewRecords = 0;          // 15
  std::string MainBasePath;               // 18
  double LastRunDate = 0;                 // 19: date and time of the last save
  std::int16_t DataWindowOnly = 0;        // 20
  // 0..60; elements 15..50 are lines 21..56: 21..24 window defaults, 40..45 recent bases.
  Vec<Cell> ProgramOptions{60};

  // Derived on reading and saving.
  std::string BaseExtensionDot;
  std::int16_t OldWindowsMode = 0;

  // ---- "vortela.ini" ----
  std::int16_t StartCopyOn = 0;
  std::int16_t ExitCopyOn = 0;
  std::string BackupFolder;
  std::int16_t PaymentFormOn = 0;
  std::int16_t HideBasePathOnCard = 0;
  std::int16_t HideMainMenu = 0;
  // A second code that opens the settings besides the base's settings password, kept in
  // the password's stored form; empty = none.
  std::string SecondSettingsCode;

  bool operator==(const ProgramSettings&) const = default;
};

}  // namespace model
