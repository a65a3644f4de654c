#include "model/base_copies.h"

#include "model/file_ops.h"
#include "model/session.h"

namespace model {

void SaveBackup(Session& s) {
  StorageState& st = s.storage;
  const BasePaths& p = st.paths;
  st.TimeStamp = TimeStampString(s.now());
  if (p.BasePathNoExt.empty()) return;  // no base file yet
  const std::string copy = p.BackupFolder + "/" + p.BaseName + st.TimeStamp + "_save.";
  const ProgramSettings& ps = s.programSettings;
  CopyFileReplace(p.BasePathNoExt + ps.BaseExtensionDot, copy + ps.BaseExtension, p.BackupFolder);
  CopyFileReplace(p.BasePathNoExt + ".izm", copy + "izm", p.BackupFolder);
  CopyFileReplace(p.BasePathNoExt + ".ind", copy + "ind", p.BackupFolder);
}

}  // namespace model
