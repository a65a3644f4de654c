/*
 * Describes the save dialog for the archive template and takes the folder out of the path it
 * returned.
 */
#include "settings/archive_section.h"

#include <filesystem>

#include "model/session.h"

namespace settings {

model::FileDialogRequest templateDialogRequest(const model::Session& s) {
  model::FileDialogRequest r;
  r.save = true;
  r.title = "СОХРАНЕНИЕ  - " + s.storage.paths.BasePath;
  r.fileName = "Шаблон.sbl";
  r.filter = "*.sbl (шаблоны)|*.sbl";
  r.filterIndex = 1;
  return r;
}

std::string archiveFolderOf(const std::string& chosenPath) {
  if (chosenPath.empty()) return {};
  // For example, C:/docs/Шаблон.sbl gives C:/docs.
  return std::filesystem::path(chosenPath).parent_path().string();
}

}  // namespace settings
