#include "model/base_copies.h"

#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/file_ops.h"
#include "model/session.h"

namespace model {

bool saveBackupWanted(const Session& s) {
  return !(s.loadFlags.FirstLoadToday > 0 || s.loadFlags.ExitInProgress > 0 ||
           s.baseSettings.NoSaveBackup > 0);
}

void SaveBackup(Session& s) {
  if (!saveBackupWanted(s)) return;
  StorageState& st = s.storage;
  const BasePaths& p = st.paths;
  st.TimeStamp = TimeStampString(s.now());
  if (p.BasePathNoExt.empty()) return;  // no base file yet
  const std::string copy = p.BackupFolder + "/" + p.BaseName + st.TimeStamp + "_save.";
  // The file actually opened, whatever its extension.
  CopyFileReplace(p.BasePath, copy + s.programSettings.BaseExtension, p.BackupFolder);
  CopyFileReplace(p.BasePathNoExt + ".izm", copy + "izm", p.BackupFolder);
  CopyFileReplace(p.BasePathNoExt + ".ind", copy + "ind", p.BackupFolder);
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
