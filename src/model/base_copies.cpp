#include "model/base_copies.h"

#include "model/base_companions.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/file_ops.h"
#include "model/session.h"

namespace model {

bool saveBackupWanted(const Session& s) {
  return !(s.loadFlags.FirstLoadToday > 0 || s.loadFlags.ExitInProgress > 0 || s.baseSettings.NoSaveBackup > 0);
}

void SaveBackup(Session& s) {
  if (!saveBackupWanted(s)) return;
  StorageState& st = s.storage;
  const BasePaths& p = st.paths;
  st.TimeStamp = TimeStampString(s.now());
  if (p.BasePathNoExt.empty()) return;  // no base file yet
  // The file actually opened, whatever its extension.
  copyBaseFiles(openBaseFiles(s), saveBackupCopy(s, st.TimeStamp), p.BackupFolder);
}

bool SaveAfterDelete(Session& s) {
  const Answer answer = s.dialogs().message(
      "ПОСЛЕ УДАЛЕНИЯ ЗАПИСЕЙ ВСЕ БАЗЫ В СЕТИ ДОЛЖНЫ БЫТЬ ПЕРЕЗАГРУЖЕНЫ !!!\n\n\n Сохранить изменения?",
      Buttons::OkCancel, "Сохранение");
  if (answer != Answer::Ok) return false;
  s.storage.LastRecordToSave = s.base.RecordCount;
  if (SaveDatabase(s, s.storage.paths.BasePath, 1)) return true;
  // Another workstation saved in full first: the user was told, and the base is read again.
  if (!readAgainIfStale(s)) s.dialogs().message(kBaseWriteErrorText);
  return false;
}

}  // namespace model
