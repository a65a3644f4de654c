#include "shell/startup.h"

#include <filesystem>
#include <system_error>

#include "model/card_colours.h"
#include "model/file_ops.h"
#include "model/locale_formats.h"
#include "model/program_settings.h"
#include "model/session.h"
#include "services/stat_state.h"
#include "stats/stat_tables.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// Creates a missing folder; false, after telling the user, when it cannot be.
bool ensureFolder(model::Session& s, const std::string& folder) {
  if (model::folderExists(folder)) return true;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!ec && model::folderExists(folder)) return true;
  s.dialogs().message("НЕ МОГУ СОЗДАТЬ ПАПКУ  " + folder + "\r\r" + (ec ? ec.message() + "\r\r" : std::string()) +
                      "Без этой папки программа работать не может и будет закрыта.");
  return false;
}

}  // namespace

char DateSeparatorOf(std::string_view shortDateText) {
  char separator = '.';
  for (const char c : shortDateText) {
    separator = c;
    if (c < '0' || c > '9') break;
  }
  // A blank (the C locale's "17 Dec 2026"), a letter or a digit would write dates that read
  // back as no date.
  return model::readableDateSeparator(separator);
}

std::string DayZeroText(char dateSeparator) {
  return std::string("30") + dateSeparator + "12" + dateSeparator + "1899";
}

std::string ProgramVersionText() { return std::string("Ver. ") + VORTELA_VERSION; }

std::string FirstRunMessage(const std::string& programFolder) {
  // One line that names the folder being made, as the first start says it.
  return "Создаю папку настроек программы " + programFolder;
}

std::string BackgroundPicture(const std::string& folder) {
  const std::string path = (fs::path(folder) / "vortela.jpg").string();
  return model::fileExists(path) ? path : std::string();
}

bool PrepareStartup(model::Session& s, const StartupEnvironment& env) {
  s.shellState.ChartLabelCount = 30;
  s.storage.ProgramFileVersion = model::kProgramFileVersion;
  s.shellState.SeriesColours = kSeriesColours;
  s.shellState.DateInputSeparator = ".";
  s.formats.dateSeparator = DateSeparatorOf(env.todayShortDate);
  s.formats.dateOrder = model::datePatternOf(env.shortDatePattern).order;
  s.shellState.DayZeroText = DayZeroText(s.formats.dateSeparator);
  const model::LocalDateTime now = s.now();
  s.work.TodayDate = model::dayNumber(now.year, now.month, now.day);
  s.storage.SaveRange[0] = 1;
  model::ResetColours(s);

  // A first run creates the program folder, and says so once.
  const model::Paths& paths = s.paths();
  const std::string programFolder = paths.programFolder();
  if (!model::folderExists(programFolder)) {
    s.dialogs().message(FirstRunMessage(programFolder));
    // Asked to end while the message waited: nothing is created.
    if (s.quitRequested()) return false;
    if (!ensureFolder(s, programFolder)) return false;
    if (!env.installFolder.empty()) {
      const std::string picture = BackgroundPicture(env.installFolder);
      std::error_code ec;  // the picture is optional: a failed copy is no reason to stop
      if (!picture.empty())
        fs::copy_file(picture, fs::path(programFolder) / "vortela.jpg", fs::copy_options::overwrite_existing, ec);
    }
  }

  model::LoadProgramIni(s);
  // Every folder of the program exists before anything is written into one of them.
  for (const std::string& folder : {paths.copyBaseFolder(), paths.fastFolder(), paths.fixFolder()})
    if (!ensureFolder(s, folder)) return false;

  model::ProgramSettings& settings = s.programSettings;
  if (settings.BackupFolder.empty()) {
    settings.BackupFolder = paths.copyBaseFolder();
    try {
      model::SaveProgramIni(s);
    } catch (const std::exception&) { s.dialogs().message("ОШИБКА ЗАПИСИ ФАЙЛА  " + model::programIniPath(s)); }
  }
  model::LoadProgramSettings(s);

  stats::BuildStatisticalTables(s.statTables);
  return true;
}

}  // namespace shell
