#include "model/atomic_file.h"
#include "model/program_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "model/base_companions.h"
#include "model/cp1251.h"
#include "model/file_ops.h"
#include "model/item_text.h"
#include "model/session.h"

namespace model {
namespace fs = std::filesystem;

namespace {

// Companion files of a base use these extensions, so a base may not.
bool isUsableExtension(const std::string& ext) {
  if (ext.find_first_not_of(' ') == std::string::npos) return false;
  return !isCompanionExtension(ext) && lowerText(ext) != "txt";  // txt is the text base
}

void correctExtension(ProgramSettings& p) {
  if (!isUsableExtension(p.BaseExtension)) p.BaseExtension = kDefaultBaseExtension;
  p.BaseExtensionDot = "." + p.BaseExtension;
}

void correctOldWindows(ProgramSettings& p) {
  if (p.OldWindowsSetting != 1 && p.OldWindowsSetting != 2) p.OldWindowsSetting = 1;
  p.OldWindowsMode = static_cast<std::int16_t>(p.OldWindowsSetting - 1);
}

void makeFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
}

// Whether the auto-load base is there. A network path that cannot be reached, or a local
// path whose check itself fails (not merely a missing file), is an error of the check.
bool autoloadBaseExists(const Session& s, const std::string& stored) {
  const std::string local = s.paths().localPath(stored);
  std::error_code ec;
  const fs::file_status st = fs::status(local, ec);
  if (fs::is_regular_file(st)) return true;
  if (isNetworkPathText(local)) throw fs::filesystem_error("base not reachable", local, ec);
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
    throw fs::filesystem_error("cannot check the base", local, ec);
  return false;
}

void readSettingsLines(ProgramSettings& p, ItemReader& r) {
  r.skip();  // reserved
  p.BaseExtension = r.text();
  p.ReservedSettingsText = r.text();
  p.FastFolder = r.text();
  p.AutoloadBasePath = r.text();
  p.SettingsSaveCount = r.int16();
  p.UpdateFileTime = r.real();
  p.AutoLoadBase = r.int16();
  p.ComputerNumber = r.int16();
  p.SyncInterval = r.int32();
  p.OldWindowsSetting = r.int16();
  p.UseFastFolder = r.int16();
  p.ReservedSettingsFlag = r.int16();
  p.CardTimerOn = r.int16();
  p.NoNewRecords = r.int16();
  r.skip(2);  // reserved
  p.MainBasePath = r.text();
  p.LastRunDate = r.real();
  p.DataWindowOnly = r.int16();
  // A file with more options than the array holds fails at the first one beyond it.
  for (int k = 15; !r.atEnd(); ++k) {
    Cell v = r.variant();
    p.ProgramOptions(k) = std::move(v);
  }
}

// No file, or a file that could not be read through.
void settingsMissingOrBad(Session& s, bool fileExisted) {
  ProgramSettings& p = s.programSettings;
  // Whatever was read stays; the derived values must still be usable.
  correctExtension(p);
  correctOldWindows(p);
  p.FastFolder = s.paths().fastFolder();

  if (p.AutoloadBasePath.empty()) {
    p.ProgramOptions(1) = Cell::integer(30);
    p.ProgramOptions(2) = Cell::integer(0);
    p.ProgramOptions(3) = Cell::integer(0);
    const int defaults[] = {200, 200, 8600, 1700};
    for (int k = 0; k < 4; ++k)
      if (p.ProgramOptions(21 + k).isEmpty()) p.ProgramOptions(21 + k) = Cell::integer(defaults[k]);
    // A file that exists but failed to read is never replaced by defaults.
    if (!fileExisted) SaveProgramSettings(s);
    return;
  }
  const std::string text =
      "НЕ ВИЖУ БАЗЫ ДАННЫХ << " + p.AutoloadBasePath + " >> для автоматической загрузки";
  if (isNetworkPathText(p.AutoloadBasePath))
    s.dialogs().message(text + " - НЕТ ДОСТУПА ПО СЕТИ - (или не включен компьютер с базой данных)");
  else if (p.AutoLoadBase == 1)
    s.dialogs().message(text);
}

}  // namespace

double dateTimeNumber(const LocalDateTime& t) {
  return dayNumber(t.year, t.month, t.day) + (t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0;
}

std::string programSettingsPath(const Session& s) { return s.paths().programFolderSlash() + "kveron.ust"; }
std::string programIniPath(const Session& s) { return s.paths().programFolderSlash() + "vortela.ini"; }

void writeSettingsFile(const std::string& path, const std::string& bytes) {
  if (!replaceFileContents(path, bytes))
    throw fs::filesystem_error("cannot write", path, std::make_error_code(std::errc::io_error));
}

std::optional<std::string> readSettingsFile(const std::string& path) {
  if (!fileExists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

void LoadProgramSettings(Session& s) {
  ProgramSettings& p = s.programSettings;
  const Paths& paths = s.paths();
  // The program folder is fixed on this system, so it is prepared with the others.
  makeFolder(paths.programFolder());
  makeFolder(paths.fastFolder());
  makeFolder(paths.fixFolder());
  p.ProgramOptions.redim(60);

  const std::string path = programSettingsPath(s);
  if (!fileExists(path)) {
    settingsMissingOrBad(s, false);
    return;
  }
  try {
    const auto bytes = readSettingsFile(path);
    if (!bytes) throw ReadError("cannot read the settings file");
    ItemReader r(*bytes);
    readSettingsLines(p, r);

    correctExtension(p);
    if (p.LastRunDate > dateTimeNumber(s.now()))
      s.dialogs().message("Date-Time ERROR - проверьте дату и время");
    correctOldWindows(p);
    const bool autoloadThere = !p.AutoloadBasePath.empty() && autoloadBaseExists(s, p.AutoloadBasePath);
    if (autoloadThere) {
      s.storage.paths.BaseFolder = FolderOf(paths.localPath(p.AutoloadBasePath));
    } else {
      s.storage.paths.BasePath = paths.programFolder() + "/NEW_BASE_" + std::to_string(s.now().minute) +
                   p.BaseExtensionDot;
    }
    p.FastFolder = paths.fastFolder();
    if (p.UseFastFolder == 1) makeFolder(p.FastFolder);
  } catch (const std::exception&) {
    settingsMissingOrBad(s, true);
  }
}

void SaveProgramSettings(Session& s) {
  ProgramSettings& p = s.programSettings;
  const std::string path = programSettingsPath(s);
  try {
    // With auto-load on, the stored auto-load path is kept as it stands.
    Cell keptPath;
    if (p.AutoLoadBase == 1) {
      const auto old = readSettingsFile(path);
      if (!old) throw ReadError("no settings file");
      ItemReader r(*old);
      r.skip(4);
      keptPath = r.variant();
    }
    if (p.SettingsSaveCount < std::numeric_limits<std::int16_t>::max()) ++p.SettingsSaveCount;
    p.LastRunDate = dateTimeNumber(s.now());
    correctExtension(p);

    ItemWriter w;
    w.statement(0);
    w.statement(p.BaseExtension);
    w.statement(p.ReservedSettingsText);
    w.statement(p.FastFolder);
    if (p.AutoLoadBase == 1)
      w.statement(keptPath);
    else
      w.statement(s.storage.paths.BasePath);
    w.statement(p.SettingsSaveCount);
    w.statement(p.UpdateFileTime);
    w.statement(p.AutoLoadBase);
    w.statement(p.ComputerNumber);
    w.statement(p.SyncInterval);
    w.statement(p.OldWindowsSetting);
    w.statement(p.UseFastFolder);
    w.statement(p.ReservedSettingsFlag);
    w.statement(p.CardTimerOn);
    w.statement(p.NoNewRecords);
    w.empty();
    w.endStatement();
    w.empty();
    w.endStatement();
    w.statement(p.MainBasePath);
    w.statement(p.LastRunDate);
    w.statement(p.DataWindowOnly);
    for (int k = 15; k <= 50; ++k) w.statement(p.ProgramOptions(k));
    writeSettingsFile(path, w.bytes());
  } catch (const std::exception&) {
    s.dialogs().message("ошибка файла загрузки");
  }
}

void LoadProgramIni(Session& s) {
  ProgramSettings& p = s.programSettings;
  const auto bytes = readSettingsFile(programIniPath(s));
  if (!bytes) return;
  try {
    ItemReader r(*bytes);
    p.StartCopyOn = r.int16();
    p.ExitCopyOn = r.int16();
    p.BackupFolder = r.text();
    p.PaymentFormOn = r.int16();
    p.HideBasePathOnCard = r.int16();
    r.skip(25);
    p.HideMainMenu = r.int16();
    r.skip(29 + 30 + 30);
  } catch (const std::exception&) {
    // What was read stays.
  }
}

void SaveProgramIni(Session& s) {
  const ProgramSettings& p = s.programSettings;
  ItemWriter w;
  auto spare = [&w](int n) {
    for (int i = 0; i < n; ++i) w.empty();
  };
  w.integer(p.StartCopyOn);
  w.integer(p.ExitCopyOn);
  w.text(p.BackupFolder);
  w.integer(p.PaymentFormOn);
  w.integer(p.HideBasePathOnCard);
  spare(25);
  w.endStatement();
  w.integer(p.HideMainMenu);
  spare(29);
  w.endStatement();
  spare(30);
  w.endStatement();
  spare(30);
  w.endStatement();
  writeSettingsFile(programIniPath(s), w.bytes());
}

}  // namespace model
