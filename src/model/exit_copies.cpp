#include "model/exit_copies.h"

#include <filesystem>
#include <system_error>

#include "model/base_companions.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/file_ops.h"
#include "model/session.h"

namespace model {
namespace fs = std::filesystem;

namespace {

// Copies through a temporary file beside the target, so that a copy cut short never
// replaces a good one. Returns false on any failure, leaving the target as it was.
bool copyWhole(const std::string& source, const std::string& target) {
  const std::string temporary = temporaryCopyPath(target);
  std::error_code ec;
  if (!fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec) || ec) {
    fs::remove(temporary, ec);
    return false;
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace

ExitCopyResult writeExitCopies(Session& s) {
  // Without a base in memory the save writes nothing, and no copy may be deleted.
  if (s.programSettings.ExitCopyOn <= 0 || numericValue(s.storage.BaseOpenForSave) < 1)
    return ExitCopyResult::NotWanted;
  if (!folderExists(s.storage.paths.BackupFolder)) {
    s.dialogs().message("Нет возможности сохранять копию");
    return ExitCopyResult::NoFolder;
  }
  const LocalDateTime now = s.now();
  const std::int32_t today = dayNumber(now.year, now.month, now.day);
  const std::string dated = datedExitCopyPath(s, today);

  bool saved = false;
  {
    s.loadFlags.ExitInProgress = 1;
    struct Reset {
      std::int16_t& flag;
      ~Reset() { flag = 0; }
    } reset{s.loadFlags.ExitInProgress};
    s.storage.LastRecordToSave = s.base.RecordCount;
    saved = SaveDatabase(s, dated, 2);
  }
  if (!saved) {
    // The older copies stay: they are the only ones left of the days before.
    s.dialogs().message(kBaseWriteErrorText);
    return ExitCopyResult::Failed;
  }
  copyWhole(dated, exitCopyPath(s));

  const std::int32_t keepDays = s.windowOptions.BackupKeepDays < 1 ? 1 : s.windowOptions.BackupKeepDays;
  std::error_code ec;
  const std::string expired = datedExitCopyPath(s, today - keepDays);
  if (fileExists(expired)) fs::remove(expired, ec);
  return ExitCopyResult::Written;
}

bool writeStartCopy(Session& s) {
  const BasePaths& p = s.storage.paths;
  if (s.programSettings.StartCopyOn <= 0 || s.storage.ReadFailed != 0) return false;
  if (!folderExists(p.BackupFolder) || !fileExists(p.BasePath)) return false;
  return copyWhole(p.BasePath, startCopyPath(s));
}

void ExitWithCopy(Session& s) {
  StorageState& st = s.storage;
  if (numericValue(st.BaseOpenForSave) < 1) {
    QuitProgram(s);
    return;
  }
  if (folderExists(st.paths.BackupFolder) && s.programSettings.ExitCopyOn > 0) {
    // The save replaces the previous copy only once the new one is complete.
    st.LastRecordToSave = st.SavedRecordCount;
    if (!SaveDatabase(s, exitCopyPath(s), 0)) s.dialogs().message(kBaseWriteErrorText);
  }
  QuitProgram(s);
}

void UnloadAllForms(Session& s) {
  try {
    s.unloadForms();
  } catch (...) {
    // The program is ending: a window that fails to unload does not stop it.
  }
}

void QuitProgram(Session& s) {
  UnloadAllForms(s);
  s.requestQuit();
}

}  // namespace model
