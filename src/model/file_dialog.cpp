#include "model/file_dialog.h"

#include "model/file_ops.h"
#include "model/session.h"

namespace model {

FileDialogResult FileDialog(Session& s, int mode, const std::string& fileName, const std::string& title,
                            const std::string& filter, int filterIndex) {
  FileDialogRequest request;
  request.save = mode != kOpenFileDialog;
  request.title = title;
  request.filter = filter;
  request.filterIndex = filterIndex;
  request.fileName = fileName;
  FileDialogResult result = s.dialogs().fileDialog(request);
  if (result.path.empty()) return result;
  if (!request.save && !fileExists(result.path)) {
    s.dialogs().message(folderExists(result.path) ? result.path + kFolderIsNoFileText : "Не вижу базу с таким именем");
    result.path.clear();
    return result;
  }
  // The base folder stays the open base's: it follows the base only when the base takes
  // the chosen name (SetBasePaths), so that a document or a settings file saved elsewhere
  // does not move the base's templates and pictures.
  s.storage.ChosenPath = result.path;
  return result;
}

}  // namespace model
