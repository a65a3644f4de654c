/*
 * Drives the loading and saving of the program settings and of the ini through real files in a
 * temporary folder. A test stores a settings file with writeStored or lets a first start create
 * it, loads it into the session, and then looks at the session's fields, the recorded dialogs and
 * the bytes on disk. The session runs on a fixed clock, because the file holds the time of its
 * last save and a load compares that with the present. Several tests reuse one session, so they
 * reset the settings or clear the dialogs between loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/cp1251.h"
#include "model/file_ops.h"
#include "model/number_text.h"
#include "model/program_settings.h"
#include "model/session.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

using namespace model;
using testing_support::readBytes;
using testing_support::RecordingDialogs;
using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

// Minute 7 gives the name NEW_BASE_7, and 10:07:30 is exactly 0.421875 of a day, so the saved time
// loses nothing to rounding.
const LocalDateTime kSettingsTime{2026, 12, 15, 10, 7, 30};

// The folder and the dialogs are declared before the session, which is built from them and holds a
// pointer to the dialogs; members are destroyed in reverse, so the session goes first.
struct ProgramSettingsTest : ::testing::Test {
  TempDir dir;
  RecordingDialogs dialogs;
  Session s{Paths(dir.path().string()), &dialogs, [] { return kSettingsTime; }};

  ProgramSettingsTest() { std::filesystem::create_directories(s.paths().programFolder()); }

  std::vector<std::string> fileLines() const {
    std::vector<std::string> out;
    const std::string bytes = readBytes(programSettingsPath(s));
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
      out.push_back(bytes.substr(start, end - start));
    return out;
  }

  // A stored file: lines 1..20 with the given changes, then the option lines.
  void writeStored(std::vector<std::pair<int, std::string>> changes, int optionLines = 36) {
    // Lines the tests change: 2 the base extension, 4 the fast folder, 5 the auto-load path, 8 the
    // auto-load switch, 11 the old windows setting, 19 the time of the last save. Texts are
    // quoted, numbers are not.
    std::vector<std::string> lines = {
        "0", "\"kvr\"", "\"\"", "\"C:\\FAST\"", "\"\"", "5", "0", "0", "1", "0", "1", "0", "0", "0",
        "0", "",        "",     "\"\"",         "0",    "0"};
    for (auto& [line, text] : changes) lines[static_cast<std::size_t>(line - 1)] = text;
    // The first option line is element 15 of ProgramOptions, so i == 6 puts 8600 into element 21.
    for (int i = 0; i < optionLines; ++i) lines.push_back(i == 6 ? "8600" : "");
    std::string bytes;
    for (const auto& l : lines) bytes += utf8ToCp1251(l) + "\r\n";
    writeBytes(programSettingsPath(s), bytes);
  }
};

}  // namespace

TEST_F(ProgramSettingsTest, FirstStartWritesTheDefaults) {
  LoadProgramSettings(s);
  EXPECT_TRUE(folderExists(s.paths().fastFolder()));
  EXPECT_TRUE(folderExists(s.paths().fixFolder()));
  const auto lines = fileLines();
  // Twenty fixed lines and 36 option lines, which are elements 15 to 50.
  ASSERT_EQ(lines.size(), 56u);
  EXPECT_EQ(lines[1], "\"kvr\"");
  EXPECT_EQ(lines[5], "1");  // save count
  EXPECT_EQ(lines[18], formatFileNumber(dateTimeNumber(kSettingsTime)));
  EXPECT_EQ(lines[26], "200");
  EXPECT_EQ(lines[27], "200");
  EXPECT_EQ(lines[28], "8600");
  EXPECT_EQ(lines[29], "1700");
  EXPECT_EQ(lines[15], "");
  EXPECT_EQ(s.programSettings.BaseExtensionDot, ".kvr");
  EXPECT_EQ(s.programSettings.ProgramOptions(1).asNumber(), 30);
  EXPECT_TRUE(dialogs.shown.empty());

  // Read back, nothing is lost and the count goes on from the file.
  Session again{Paths(dir.path().string()), &dialogs, [] { return kSettingsTime; }};
  LoadProgramSettings(again);
  // The first start saved once, and loading adds nothing to the count; the save below takes it
  // from 1 to 2.
  EXPECT_EQ(again.programSettings.SettingsSaveCount, 1);
  EXPECT_EQ(again.programSettings.ProgramOptions(24).asNumber(), 1700);
  SaveProgramSettings(again);
  Session third{Paths(dir.path().string()), &dialogs, [] { return kSettingsTime; }};
  LoadProgramSettings(third);
  EXPECT_EQ(third.programSettings.SettingsSaveCount, 2);
}

TEST_F(ProgramSettingsTest, CorrectionsOnReading) {
  // The lines to change in the stored file, then the extension with its dot and the two values
  // expected after the load.
  struct Case {
    std::vector<std::pair<int, std::string>> lines;
    std::string ext;
    std::int16_t oldSetting, oldMode;
  };
  const Case cases[] = {
      {{{11, "0"}}, ".kvr", 1, 0},      {{{11, "3"}}, ".kvr", 1, 0},   {{{11, "2"}}, ".kvr", 2, 1},
      {{{2, "\" \""}}, ".kvr", 1, 0},   {{{2, "\"\""}}, ".kvr", 1, 0}, {{{2, "\"dat\""}}, ".dat", 1, 0},
      {{{2, "\"IZM\""}}, ".kvr", 1, 0},  // a companion's extension is never a base's
  };
  for (const Case& c : cases) {
    writeStored(c.lines);
    // Without the reset a value left by the case before could pass for one just read: ".dat" would
    // still be there when "IZM" is tried.
    s.programSettings = ProgramSettings{};
    LoadProgramSettings(s);
    EXPECT_EQ(s.programSettings.BaseExtensionDot, c.ext);
    EXPECT_EQ(s.programSettings.OldWindowsSetting, c.oldSetting);
    EXPECT_EQ(s.programSettings.OldWindowsMode, c.oldMode);
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ProgramSettingsTest, FastFolderAndNewBaseNameAndClock) {
  // The time is in days, so adding 1 puts the last save a day ahead of the clock. The stored fast
  // folder is to give way to the program's own.
  writeStored({{4, "\"D:\\OTHER\""}, {19, formatFileNumber(dateTimeNumber(kSettingsTime) + 1)}});
  LoadProgramSettings(s);
  EXPECT_EQ(s.programSettings.FastFolder, s.paths().fastFolder());
  // No auto-load base: a new base named from the minute of the time of day.
  EXPECT_EQ(s.storage.paths.BasePath, s.paths().programFolder() + "/NEW_BASE_7.kvr");
  ASSERT_EQ(dialogs.texts().size(), 1u);
  EXPECT_EQ(dialogs.texts()[0], "Date-Time ERROR - проверьте дату и время");
  // The next save writes the current time.
  SaveProgramSettings(s);
  EXPECT_EQ(fileLines()[18], formatFileNumber(dateTimeNumber(kSettingsTime)));
}

TEST_F(ProgramSettingsTest, AStartAtOnceAfterASaveFindsNoDateError) {
  // Times whose fifteen digits round up (10:00:00, 00:00:01, 10:07:00) and down (23:59:59).
  const LocalDateTime times[] = {
      {2026, 12, 15, 10, 0, 0}, {2026, 12, 15, 0, 0, 1}, {2026, 12, 15, 10, 7, 0}, {2026, 12, 15, 23, 59, 59}};
  for (const LocalDateTime& t : times) {
    const double now = dateTimeNumber(t);
    // The capture copies the time, so the session's clock does not depend on the loop variable.
    s.setClock([t] { return t; });
    SaveProgramSettings(s);
    const double stored = *parseNumber(fileLines()[18]);
    // Rounded up, the stored time would lie ahead of the clock, and a start in the same second
    // would look like a clock set back.
    EXPECT_LE(stored, now) << t.hour << ":" << t.minute << ":" << t.second;
    // Fifteen digits leave ten decimals after a five-digit day number, so cutting the rest loses
    // less than 1e-10 of a day; the allowance of 1e-9 is about 0.09 ms.
    EXPECT_NEAR(stored, now, 1e-9);
    LoadProgramSettings(s);
    // A file written by earlier runs, its last digit rounded up, read in the same second.
    writeStored({{19, formatFileNumber(now)}});
    LoadProgramSettings(s);
    EXPECT_TRUE(dialogs.shown.empty()) << t.hour << ":" << t.minute << ":" << t.second;
    // One second later than the clock is an error.
    writeStored({{19, formatFileNumber(now + 1.0 / 86400)}});
    LoadProgramSettings(s);
    // A second is about 1.16e-5 of a day, far more than the rounding of the last digit, so the
    // tolerance must not hide it.
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Date-Time ERROR - проверьте дату и время"});
    dialogs.shown.clear();
  }
}

TEST_F(ProgramSettingsTest, AutoLoadBase) {
  const std::string base = dir.file("bases/one.kvr");
  std::filesystem::create_directories(dir.file("bases"));
  writeBytes(base, "x");
  writeStored({{5, "\"" + base + "\""}, {8, "1"}});
  LoadProgramSettings(s);
  // The load takes only the folder from the auto-load path and leaves BasePath empty. The file's
  // content, a lone "x", raises no message here.
  EXPECT_EQ(s.storage.paths.BaseFolder, dir.file("bases"));
  EXPECT_TRUE(s.storage.paths.BasePath.empty());
  EXPECT_TRUE(dialogs.shown.empty());

  // With auto-load on, a save keeps the stored path; with it off, the open base is written.
  s.storage.paths.BasePath = dir.file("other.kvr");
  // The path to keep comes from the file on disk, not from the session, which is why a save with
  // auto-load on needs an existing file.
  SaveProgramSettings(s);
  EXPECT_EQ(fileLines()[4], "\"" + base + "\"");
  s.programSettings.AutoLoadBase = 0;
  SaveProgramSettings(s);
  EXPECT_EQ(fileLines()[4], "\"" + dir.file("other.kvr") + "\"");
}

TEST_F(ProgramSettingsTest, AutoLoadBaseThatCannotBeChecked) {
  const std::string network = "\\\\host\\share\\b.kvr";
  // A name of 304 bytes is over the usual limit of 255, so asking for the file ends in an error
  // rather than a plain "not found".
  const std::string tooLong = dir.file(std::string(300, 'a') + ".kvr");
  const std::string prefix = "НЕ ВИЖУ БАЗЫ ДАННЫХ << ";
  struct Case {
    std::string path, autoLoad;
    std::vector<std::string> messages;
  };
  // A network path is reported even with auto-load off, with the hint about access; a local path
  // is reported only with auto-load on.
  const Case cases[] = {
      {network,
       "0",
       {prefix + network +
        " >> для автоматической загрузки - НЕТ ДОСТУПА ПО СЕТИ - (или не включен компьютер с базой данных)"}},
      {tooLong, "1", {prefix + tooLong + " >> для автоматической загрузки"}},
      {tooLong, "0", {}},
  };
  for (const Case& c : cases) {
    dialogs.shown.clear();
    writeStored({{5, "\"" + c.path + "\""}, {8, c.autoLoad}});
    const std::string before = readBytes(programSettingsPath(s));
    s.programSettings = ProgramSettings{};
    LoadProgramSettings(s);
    EXPECT_EQ(dialogs.texts(), c.messages);
    EXPECT_EQ(readBytes(programSettingsPath(s)), before);  // nothing written
  }
}

TEST_F(ProgramSettingsTest, ReadErrorKeepsTheExistingFile) {
  // Cut short after line 6, and too many option lines for the array.
  const std::string cut = "0\r\n\"dat\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n7\r\n";
  writeBytes(programSettingsPath(s), cut);
  LoadProgramSettings(s);
  // Defaults are written only when there is no file; one that cannot be read to its end keeps its
  // bytes.
  EXPECT_EQ(readBytes(programSettingsPath(s)), cut);
  EXPECT_EQ(s.programSettings.SettingsSaveCount, 7);  // what was read stays
  EXPECT_EQ(s.programSettings.BaseExtensionDot, ".dat");

  // 47 lines would need elements 15 to 61, one more than the array has.
  writeStored({}, 47);
  const std::string tooLong = readBytes(programSettingsPath(s));
  s.programSettings = ProgramSettings{};
  LoadProgramSettings(s);
  EXPECT_EQ(readBytes(programSettingsPath(s)), tooLong);
  // The seventh option line was stored before the surplus one stopped the reading.
  EXPECT_EQ(s.programSettings.ProgramOptions(21).asNumber(), 8600);

  writeStored({}, 46);  // exactly fills elements 15..60
  s.programSettings = ProgramSettings{};
  LoadProgramSettings(s);
  EXPECT_EQ(s.storage.paths.BasePath, s.paths().programFolder() + "/NEW_BASE_7.kvr");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ProgramSettingsTest, SaveFailures) {
  // Auto-load on and no file: the stored path cannot be kept, nothing is written.
  s.programSettings.AutoLoadBase = 1;
  SaveProgramSettings(s);
  EXPECT_FALSE(fileExists(programSettingsPath(s)));
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"ошибка файла загрузки"});
  // A save that fails does not advance the count.
  EXPECT_EQ(s.programSettings.SettingsSaveCount, 0);

  // A folder in place of the file: the save fails and reports it.
  dialogs.shown.clear();
  s.programSettings.AutoLoadBase = 0;
  // A folder cannot be opened for writing as a file, so this fails whatever rights the test runs
  // with.
  std::filesystem::create_directories(programSettingsPath(s));
  SaveProgramSettings(s);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"ошибка файла загрузки"});
}

TEST_F(ProgramSettingsTest, IniRoundTrip) {
  // A reference, so after the reset and the load below p shows what was read back, not what was
  // set here.
  ProgramSettings& p = s.programSettings;
  p.StartCopyOn = 1;
  p.ExitCopyOn = 1;
  p.BackupFolder = "D:\\КОПИИ";
  p.PaymentFormOn = 1;
  p.HideBasePathOnCard = 1;
  p.HideMainMenu = 1;
  SaveProgramIni(s);
  const std::string bytes = readBytes(programIniPath(s));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 4);
  // 116 commas over four lines fit 30 items a line with 29 separators; the values set above
  // contain no comma of their own.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ','), 4 * 29);

  // A copy, since p itself is cleared by the reset on the next line.
  const ProgramSettings saved = p;
  s.programSettings = ProgramSettings{};
  LoadProgramIni(s);
  // Nothing but the ini's own settings is read, and each of them is.
  EXPECT_TRUE(s.programSettings == saved);
  EXPECT_EQ(p.StartCopyOn, 1);
  EXPECT_EQ(p.ExitCopyOn, 1);
  EXPECT_EQ(p.BackupFolder, "D:\\КОПИИ");
  EXPECT_EQ(p.PaymentFormOn, 1);
  EXPECT_EQ(p.HideBasePathOnCard, 1);
  EXPECT_EQ(p.HideMainMenu, 1);

  // A bad file stops silently, keeping what was read.
  writeBytes(programIniPath(s), "0,1,\"F\",x\r\n");
  s.programSettings = ProgramSettings{};
  LoadProgramIni(s);
  EXPECT_EQ(p.ExitCopyOn, 1);
  EXPECT_EQ(p.BackupFolder, "F");
  // The reading stopped at x, the fourth item, before this setting, so it keeps the 0 of the
  // reset.
  EXPECT_EQ(p.PaymentFormOn, 0);
}
