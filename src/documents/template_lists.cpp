/*
 * Builds one text list per card page and writes the lists into a folder the user picks. PutiGis
 * asks for the folder and stores it, WriteTemplateLists goes through the pages, and
 * templateListBytes makes the content of each file from the page's positions, Excel places and
 * print headers.
 */
#include "documents/template_lists.h"

#include <filesystem>

#include "model/atomic_file.h"
#include "model/file_dialog.h"
#include "model/item_text.h"
#include "model/session.h"
#include "services/card_pages.h"
#include "services/value_format.h"

namespace documents {

namespace {

std::string cellName(const model::Cell& c) { return c.isText() ? std::string(c.textView()) : model::cellText(c); }

}  // namespace

std::string templateListBytes(model::Session& s, int page) {
  model::Base& b = s.base;
  const int last = services::FindLastPageColumn(s, page);
  model::ItemWriter w;
  w.integer(last);
  w.endStatement();
  for (int j = 0; j <= last; ++j) {
    int p = b.PageColumns(j, page);
    // A parameter number out of range is replaced by 0 before the name is looked up, so number and
    // name in the list always agree.
    if (p < 0 || p > b.ParamCount) p = 0;
    w.integer(p);
    w.text(cellName(b.ParamNames(p)));
    w.integer(b.PageExcelRow(j, page));
    w.integer(b.PageExcelColumn(j, page));
    w.integer(j == 1 ? 1800 : 900);
    // The empty items pad each position to 15 items; the closing statement is padded to 20 in the
    // same way.
    for (int i = 0; i < 10; ++i) w.empty();
    w.endStatement();
  }
  w.text(s.baseSettings.PrintOrganisation);
  w.text(s.baseSettings.PrintDepartment);
  w.text(page <= b.PagePrintHeader.upper() ? b.PagePrintHeader(page) : std::string());
  for (int i = 0; i < 17; ++i) w.empty();
  w.endStatement();
  return w.take();
}

bool WriteTemplateLists(model::Session& s, const std::string& folder) {
  for (int k = 0; k <= s.base.PageCount; ++k) {
    const std::string name = k <= s.base.PageNames.upper() ? s.base.PageNames(k) : std::string();
    const auto path = services::fileInFolder(folder, services::FileSafeId(name) + ".sbl");
    // Whole or not at all for the catalogue that reads them; a list lost to a power cut is
    // written again by the next run, so no flush to the disk is awaited.
    model::FileWriteOptions whole;
    whole.sync = false;
    if (!path || !model::replaceFileContents(*path, templateListBytes(s, k), whole)) {
      // Lists written before the failure stay in the folder. When no path could be formed, the
      // message shows the folder and the raw page name.
      s.dialogs().message(kWriteFailedText + (path ? *path : folder + "/" + name + ".sbl"));
      return false;
    }
  }
  return true;
}

bool PutiGis(model::Session& s) {
  s.storage.DocSettingsChanged = 1;
  auto& paths = s.storage.paths;
  if (s.loadFlags.BaseLoaded < 1)
    paths.BasePath =
        s.paths().programFolder() + "/NEW_BASE_" + std::to_string(s.now().minute) + s.programSettings.BaseExtensionDot;
  const model::FileDialogResult chosen = model::FileDialog(
      s, model::kSaveFileDialog, "Шаблон.sbl", "СОХРАНЕНИЕ  - " + paths.BasePath, "*.sbl (шаблоны)|*.sbl", 1);
  if (chosen.path.empty()) return false;
  // Only the folder of the chosen file matters; its name is dropped. The folder stays stored even
  // if writing the lists then fails.
  s.baseSettings.NetworkExportFolder = std::filesystem::path(chosen.path).parent_path().string();
  return WriteTemplateLists(s, s.baseSettings.NetworkExportFolder);
}

}  // namespace documents
