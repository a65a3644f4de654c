#include "model/atomic_file.h"
#include "model/program_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

#include "model/base_companions.h"
#include "model/cp1251.h"
#include "model/file_ops.h"
#include "model/item_text.h"
#include "model/number_text.h"
#include "model/password_hash.h"
#include "model/session.h"
#include "model/settings_lines.h"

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

// The fixed lines of the settings file, one item each, before the program options. The
// auto-load path is read into AutoloadBasePath; what is written there is chosen by the save.
template <class Lines, class Settings, class Path>
void settingsFileFields(Lines& l, Settings& p, Path& autoloadPath) {
  l.zero().endLine();
  l.text(p.BaseExtension).endLine();
  l.text(p.ReservedSettingsText).endLine();
  l.text(p.FastFolder).endLine();
  l.text(autoloadPath).endLine();
  l.int16(p.SettingsSaveCount).endLine();
  l.real(p.UpdateFileTime).endLine();
  l.int16(p.AutoLoadBase).endLine();
  l.int16(p.ComputerNumber).endLine();
  l.int32(p.SyncInterval).endLine();
  l.int16(p.OldWindowsSetting).endLine();
  l.int16(p.UseFastFolder).endLine();
  l.int16(p.ReservedSettingsFlag).endLine();
  l.int16(p.CardTimerOn).endLine();
  l.int16(p.NoNewRecords).endLine();
  l.spare().endLine();
  l.spare().endLine();
  l.text(p.MainBasePath).endLine();
  l.real(p.LastRunDate).endLine();
  l.int16(p.DataWindowOnly).endLine();
}

// The program options that follow, from option 15 on.
constexpr int kFirstFileOption = 15;
constexpr int kLastFileOption = 50;

// A text item that stays an empty item while the text is empty, so that files without it
// keep their bytes.
void optionalText(SettingsLineWriter& l, const std::string& v) {
  if (v.empty()) l.spare();
  else l.text(v);
}
void optionalText(SettingsLineReader& l, std::string& v) { l.text(v); }

// vortela.ini: four lines of 30 items.
template <class Lines, class Settings>
void iniFileFields(Lines& l, Settings& p) {
  l.int16(p.StartCopyOn).int16(p.ExitCopyOn).text(p.BackupFolder).int16(p.PaymentFormOn);
  l.int16(p.HideBasePathOnCard).spare(25).endLine();
  l.int16(p.HideMainMenu).spare(29).endLine();
  optionalText(l, p.SecondSettingsCode);
  l.spare(29).endLine();
  l.spare(30).endLine();
}

void readSettingsLines(ProgramSettings& p, ItemReader& r) {
  SettingsLineReader l(r);
  settingsFileFields(l, p, p.AutoloadBasePath);
  // A file with more options than the array holds fails at the first one beyond it.
  for (int k = kFirstFileOption; !r.atEnd(); ++k) {
    Cell v = r.variant();
    p.ProgramOptions(k) = std::move(v);
  }
}

// The file keeps a number to fifteen digits, rounded to the nearest, which may say a moment
// after the one saved: the time of the save is kept one in the last digit lower then.
double savedDateTime(double t) {
  const double kept = parseNumber(formatFileNumber(t)).value_or(t);
  if (kept <= t || !std::isnormal(t)) return kept;
  const double lastDigit = std::pow(10.0, std::floor(std::log10(std::fabs(t))) - 14);
  return parseNumber(formatFileNumber(kept - lastDigit)).value_or(t);
}

// Times are taken to the second; a file written earlier may have rounded its last digit up.
bool laterThanClock(double stored, const LocalDateTime& now) { return stored - dateTimeNumber(now) > 0.5 / 86400; }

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
  const std::string text = "НЕ ВИЖУ БАЗЫ ДАННЫХ << " + p.AutoloadBasePath + " >> для автоматической загрузки";
  if (isNetworkPathText(p.AutoloadBasePath))
    s.dialogs().message(text + " - НЕТ ДОСТУПА ПО СЕТИ - (или не включен компьютер с базой данных)");
  else if (p.AutoLoadBase == 1) s.dialogs().message(text);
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
  // This computer's journal copies and archives are the user's alone.
  std::error_code ec;
  fs::permissions(paths.fixFolder(), fs::perms::owner_all, fs::perm_options::replace, ec);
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
    if (laterThanClock(p.LastRunDate, s.now())) s.dialogs().message("Date-Time ERROR - проверьте дату и время");
    correctOldWindows(p);
    const bool autoloadThere = !p.AutoloadBasePath.empty() && autoloadBaseExists(s, p.AutoloadBasePath);
    if (autoloadThere) {
      s.storage.paths.BaseFolder = FolderOf(paths.localPath(p.AutoloadBasePath));
    } else {
      s.storage.paths.BasePath =
          paths.programFolder() + "/NEW_BASE_" + std::to_string(s.now().minute) + p.BaseExtensionDot;
    }
    p.FastFolder = paths.fastFolder();
    if (p.UseFastFolder == 1) makeFolder(p.FastFolder);
  } catch (const std::exception&) { settingsMissingOrBad(s, true); }
}

void SaveProgramSettings(Session& s) {
  ProgramSettings& p = s.programSettings;
  const std::string path = programSettingsPath(s);
  try {
    // With auto-load on, the stored auto-load path is kept as it stands.
    std::string keptPath;
    if (p.AutoLoadBase == 1) {
      const auto old = readSettingsFile(path);
      if (!old) throw ReadError("no settings file");
      ItemReader r(*old);
      r.skip(4);
      keptPath = r.text();
    }
    if (p.SettingsSaveCount < std::numeric_limits<std::int16_t>::max()) ++p.SettingsSaveCount;
    p.LastRunDate = savedDateTime(dateTimeNumber(s.now()));
    correctExtension(p);

    ItemWriter w;
    SettingsLineWriter l(w);
    settingsFileFields(l, std::as_const(p), p.AutoLoadBase == 1 ? keptPath : s.storage.paths.BasePath);
    for (int k = kFirstFileOption; k <= kLastFileOption; ++k) l.variant(p.ProgramOptions(k)).endLine();
    writeSettingsFile(path, w.bytes());
  } catch (const std::exception&) { s.dialogs().message("ошибка файла загрузки"); }
}

void LoadProgramIni(Session& s) {
  ProgramSettings& p = s.programSettings;
  const auto bytes = readSettingsFile(programIniPath(s));
  if (!bytes) return;
  try {
    ItemReader r(*bytes);
    SettingsLineReader l(r);
    iniFileFields(l, p);
  } catch (const std::exception&) {
    // What was read stays.
  }
  // A code an older version kept in plain text is hashed as it is read.
  p.SecondSettingsCode = storedPasswordFromItem(p.SecondSettingsCode);
}

void SaveProgramIni(Session& s) {
  const ProgramSettings& p = s.programSettings;
  ItemWriter w;
  SettingsLineWriter l(w);
  iniFileFields(l, p);
  writeSettingsFile(programIniPath(s), w.bytes());
}

}  // namespace model
