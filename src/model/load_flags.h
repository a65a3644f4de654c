#pragma once
// Flags of the current load of a base, and the ones that outlive it for the run.

#include <chrono>
#include <cstdint>
#include <string>

namespace model {

struct LoadFlags {
  // 1 from the moment a load finds its base last changed on another day until the fold of
  // that load has saved it; while set, full saves make no backup copies.
  std::int16_t FirstLoadToday = 0;
  // 1 while the exit copy is written, so that it makes no backup copies.
  std::int16_t ExitInProgress = 0;
  // 1 while the alphabetical index is in use; a full save then writes it too.
  std::int16_t AutoSearchByName = 0;

  // The lower-cased extension of the file being opened.
  std::string OpenedExtension;
  // 1 from the first load of the run on; below 1 the main window offers a new base.
  std::int16_t BaseLoaded = 0;
  // 1 once a base has been opened, created or installed in this run.
  std::int16_t BaseOpened = 0;
  // 1 when this load restored the base from its automatic copy.
  std::int16_t RecoveredFromAutosave = 0;
  // 1 once the password window has accepted the base's password.
  std::int16_t PasswordTyped = 0;
  // How long the opening waits for the base's password.
  std::chrono::milliseconds passwordWait{7000};
  // Set by the password window when it takes no more typing: the wait ends unaccepted.
  bool passwordWaitEnded = false;
};

}  // namespace model
