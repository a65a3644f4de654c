/*
 * Edits the settings for safety copies and puts a base back from its start or exit copy. The
 * handlers write into the session's settings and save at once, some to the program ini and some
 * with the main window's form settings. A recovery picks a target, derives the copy's name from
 * it, moves the damaged files aside, installs the copy and opens it. Until the new files are in
 * place, a failed step puts the old ones back. Opening and saving the base in memory work through
 * the same session paths.
 */
#include "exchange/recovery.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/file_dialog.h"
#include "model/file_ops.h"
#include "model/form_settings.h"
#include "model/journal.h"
#include "model/paths.h"
#include "model/program_settings.h"
#include "model/session.h"
#include "services/structure_save.h"
#include "services/value_format.h"

namespace exchange {

namespace {

namespace fs = std::filesystem;

constexpr const char* kMainWindowKey = "A_KVERON";

bool baseInMemory(const model::Session& s) { return model::numericValue(s.storage.BaseOpenForSave) != 0; }

// Moves files back where they were, the last moved first.
void moveBack(const std::vector<std::pair<std::string, std::string>>& moved) {
  std::error_code ec;
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
    // Whatever now stands under the old name is removed first. Errors are ignored, so one file
    // that can't return doesn't stop the others.
    fs::remove(it->first, ec);
    fs::rename(it->second, it->first, ec);
  }
}

}  // namespace

std::string noCopyText(const std::string& path) { return "Нет копии для восстановления: " + path; }

RecoveryWindow::RecoveryWindow(model::Session& s, RecoveryView& view) : s_(s), view_(view) {}

std::string RecoveryWindow::recoveryTarget() const {
  if (!failingBase_.empty()) return failingBase_;
  if (baseInMemory(s_) && !s_.storage.paths.BasePath.empty()) return s_.storage.paths.BasePath;
  const std::string& autoload = s_.programSettings.AutoloadBasePath;
  return autoload.empty() ? std::string() : s_.paths().localPath(autoload);
}

// For target /d/b.abc and copies folder /k, index 0 gives /k/b_start.abc and any other index
// /k/b_exit.abc. The result is empty without a target or a copies folder, which the caller treats
// as no copy.
std::string RecoveryWindow::recoveryCopy(const std::string& target, int index) const {
  if (target.empty()) return {};
  const fs::path t(target);
  std::string ext = t.extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  const std::string folder = s_.paths().localPath(s_.programSettings.BackupFolder);
  if (folder.empty()) return {};
  return folder + "/" + t.stem().string() + (index == 0 ? "_start." : "_exit.") + ext;
}

void RecoveryWindow::Form_Load() {
  const model::ProgramSettings& p = s_.programSettings;
  view_.setExitCopy(p.ExitCopyOn == 1);
  view_.setNoSaveBackup(s_.baseSettings.NoSaveBackup == 1);
  view_.setStartCopy(p.StartCopyOn == 1);
  view_.setKeepDays(std::to_string(s_.windowOptions.BackupKeepDays));
}

void RecoveryWindow::Form_Activate() {
  model::ProgramSettings& p = s_.programSettings;
  // An unset or vanished folder falls back to the base's own folder. This changes the setting in
  // memory only; it reaches the ini with the next handler that saves it.
  if (p.BackupFolder.empty() || !model::folderExists(s_.paths().localPath(p.BackupFolder)))
    p.BackupFolder = s_.storage.paths.BaseFolder;
  view_.setFolder(p.BackupFolder);
  view_.enableFolder(!p.BackupFolder.empty() && model::folderExists(s_.paths().localPath(p.BackupFolder)));
  view_.enableNoSaveBackup(baseInMemory(s_));
}

void RecoveryWindow::CvkllUSB_MouseUp(bool on) {
  s_.programSettings.ExitCopyOn = on ? 1 : 0;
  model::SaveProgramIni(s_);
}

void RecoveryWindow::ARX_KOPIYA_MouseUp(bool on) {
  s_.programSettings.StartCopyOn = on ? 1 : 0;
  model::SaveProgramIni(s_);
}

// The backup switch and the days to keep go through here, not through SaveProgramIni.
void RecoveryWindow::saveMainSettings() { model::SaveFormSettings(s_, kMainWindowKey, nullptr, 0); }

void RecoveryWindow::Ck1_MouseUp(bool on) {
  s_.baseSettings.NoSaveBackup = on ? 1 : 0;
  saveMainSettings();
}

void RecoveryWindow::Tdni_KeyUp(const std::string& text) {
  const auto v = services::numericValue(model::Cell::text(text), s_.formats);
  // Text that is no number, or lies outside 0 to 100 exclusive, leaves the stored days as they
  // were, so half-typed input does no harm.
  if (!v || !(*v > 0 && *v < 100)) return;
  // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  s_.windowOptions.BackupKeepDays = static_cast<std::int16_t>(std::nearbyint(*v));  // a half to the even one
  saveMainSettings();
}

void RecoveryWindow::Tarx_KeyUp(const std::string& text) {
  // Every folder that exists on the way is taken, as the user types.
  if (!text.empty() && model::folderExists(s_.paths().localPath(text))) {
    s_.programSettings.BackupFolder = text;
    model::SaveProgramIni(s_);
    view_.setFolderColour(kFolderFoundColour);
  } else {
    // The last folder that existed stays in the settings; only the colour changes.
    view_.setFolderColour(kFolderMissingColour);
  }
}

// A save dialog serves to choose a folder: only the folder of the chosen path is kept, and no file
// is written under the offered name. Choosing one also switches the exit copy on; cancelling
// changes nothing.
void RecoveryWindow::CArxcop_Click() {
  const std::string ext = model::baseExtension(s_);
  const std::string name = "папка_сохранения";
  const model::FileDialogResult chosen = model::FileDialog(s_, model::kSaveFileDialog, name, "СОХРАНЕНИЕ  - " + name,
                                                           "*." + ext + " (VORTELA)|*." + ext, 1);
  if (chosen.path.empty()) return;
  model::ProgramSettings& p = s_.programSettings;
  p.BackupFolder = model::FolderOf(chosen.path);
  view_.setFolder(p.BackupFolder);
  view_.setExitCopy(true);
  p.ExitCopyOn = 1;
  model::SaveProgramIni(s_);
  s_.dialogs().message(kOptionOnText);
}

void RecoveryWindow::Cotklu_Click() {
  s_.programSettings.BackupFolder.clear();
  view_.setFolder("");
  model::SaveProgramIni(s_);
}

bool RecoveryWindow::CVVOST_Click(int index) {
  const std::string target = recoveryTarget();
  const std::string copy = recoveryCopy(target, index);
  // The copy is checked before anything moves.
  if (copy.empty() || !model::fileExists(copy)) {
    s_.dialogs().message(noCopyText(copy.empty() ? target : copy));
    return false;
  }
  const fs::path t(target);
  std::string ext = t.extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  const std::string stem = (t.parent_path() / t.stem()).string();
  // The time stamp keeps the files of separate recoveries apart: /d/b.izm of base /d/b.abc becomes
  // /d/b<stamp>_error.abc.izm.
  const std::string errorStem = stem + model::TimeStampString(s_.now()) + "_error." + ext;
  const std::vector<std::pair<std::string, std::string>> moves{
      {target, errorStem + "." + ext}, {stem + ".izm", errorStem + ".izm"}, {stem + ".ind", errorStem + ".ind"}};

  std::vector<std::pair<std::string, std::string>> moved;
  for (const auto& [from, to] : moves) {
    // A base may lack some of these files. Only real moves enter the list, so a rollback touches
    // nothing else.
    if (!model::fileExists(from)) continue;
    std::error_code ec;
    fs::remove(to, ec);
    fs::rename(from, to, ec);
    if (ec) {
      moveBack(moved);
      s_.dialogs().message("ОШИБКА ЗАПИСИ ФАЙЛА " + to);
      return false;
    }
    moved.emplace_back(from, to);
  }
  s_.dialogs().message(kErrorCopiesText);

  // The copy goes in whole, or the damaged files come back.
  const std::string temp = target + ".tmp";
  std::error_code ec;
  // The copy is written beside the target and then renamed, so a broken copy never stands under
  // the base's name.
  fs::copy_file(copy, temp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(temp, target, ec);
  // The old side files belong to the damaged base and were moved away; the restored one starts
  // with empty ones. A throw is turned into ec to share the rollback below.
  if (!ec) {
    try {
      model::CreateEmptyFile(stem + ".izm");
      model::CreateEmptyFile(stem + ".ind");
    } catch (const fs::filesystem_error&) { ec = std::make_error_code(std::errc::io_error); }
  }
  // The new files are removed explicitly because moveBack only clears names it has an old file
  // for; an .ind that didn't exist before would otherwise remain.
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    fs::remove(target, ignored);
    fs::remove(stem + ".izm", ignored);
    fs::remove(stem + ".ind", ignored);
    moveBack(moved);
    s_.dialogs().message("ОШИБКА ЗАПИСИ ФАЙЛА " + target);
    return false;
  }

  // The restored base is opened at once, so no base in memory can be saved over it; the other
  // workstations read it again before they append or save.
  failingBase_.clear();
  // OpenDatabase receives only the session, so the path must be set before it.
  s_.storage.paths.BasePath = target;
  model::OpenDatabase(s_);
  // From here nothing is rolled back: if the open fails, the restored file stays and the damaged
  // ones keep their error names.
  if (s_.storage.ReadFailed == 1) return false;
  model::withJournalLock(s_, [](model::LockedJournal& locked) { return locked.renewGeneration(); });
  return true;
}

void RecoveryWindow::VVV11_Click() {
  if (!model::folderExists(s_.paths().localPath(s_.programSettings.BackupFolder))) {
    s_.dialogs().message(kNoRecoveryFolderText);
    return;
  }
  const model::BasePaths& p = s_.storage.paths;
  // When the dialog returns false, the base already named in the session is opened again, if there
  // is one.
  if (!model::OpenOrUpdateDialog(s_, p.BasePathNoExt + "." + model::baseExtension(s_)) && !p.BasePath.empty())
    model::OpenDatabase(s_);
  view_.showOpenBase();
}

bool RecoveryWindow::SaveArx() {
  const int mode = services::structureChanged(s_) ? 1 : 0;
  model::StorageState& st = s_.storage;
  // A full save covers every record in memory; a plain one stops at the count already saved.
  st.LastRecordToSave = mode == 1 ? s_.base.RecordCount : st.SavedRecordCount;
  if (!model::SaveDatabase(s_, st.paths.BasePath, mode)) {
    // The write error is shown only if readAgainIfStale returns false.
    if (!model::readAgainIfStale(s_)) s_.dialogs().message(model::kBaseWriteErrorText);
    return false;
  }
  // Cleared only after a full save succeeded, so a failed one leaves the edit mark standing.
  if (mode == 1) s_.storage.TableStructureEdited = 0;
  s_.dialogs().message("OK");
  return true;
}

}  // namespace exchange
