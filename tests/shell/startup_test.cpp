/*
 * These tests run the program's startup against real temporary folders, with recorded dialogs, a
 * fixed clock and date texts passed in by hand, so the results don't depend on the machine's
 * locale or time. Each case prepares the state of the disk, calls the startup through one small
 * fixture, then checks the return value, the messages, the session's fields and what is left on
 * disk. Stored settings are read back through a separate session or as raw bytes, since the
 * running session would show values that were never written. Two helpers, for the date separator
 * and the background picture, are tested directly.
 */
#include "services/stat_state.h"
#include "shell/startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "model/file_ops.h"
#include "model/program_settings.h"
#include "model/session.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing_support::RecordingDialogs;
using testing_support::TempDir;

TEST(Startup, DateSeparatorIsTheFirstCharacterThatIsNoDigitWhenADateReadsBackWithIt) {
  const struct {
    const char* today;
    char separator;
    const char* dayZero;
  } cases[] = {
      {"14.12.2026", '.', "30.12.1899"},
      {"14/12/2026", '/', "30/12/1899"},
      {"12/14/26", '/', "30/12/1899"},
      {"2026-12-14", '-', "30-12-1899"},
      // No separator a date reads back with: a point.
      {"14 дек. 2026", '.', "30.12.1899"},
      {"17 Dec 2026", '.', "30.12.1899"},  // the C locale's short date
      {"20261214", '.', "30.12.1899"},     // digits only
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::DateSeparatorOf(c.today), c.separator) << c.today;
    // Day zero is written day first whatever order today's text has: "12/14/26" yields '/', and
    // that gives "30/12/1899".
    EXPECT_EQ(shell::DayZeroText(c.separator), c.dayZero) << c.today;
  }
  // The character after the digits takes several bytes in UTF-8, so no single char could hold it;
  // the point is used instead.
  EXPECT_EQ(shell::DateSeparatorOf("2026年12月"), '.') << "a separator outside ASCII";
}

// Runs the startup with recorded dialogs and a fixed clock. The session holds a pointer to
// dialogs, so dialogs must stay declared first: members are destroyed in reverse order, and the
// session goes before the object it points to.
struct StartupRun {
  RecordingDialogs dialogs;
  std::unique_ptr<model::Session> session;
  // The clock captures hour by value because it is called after the constructor's parameter is
  // gone.
  explicit StartupRun(const std::string& root, int hour = 10) {
    session = std::make_unique<model::Session>(model::Paths(root), &dialogs, [hour] {
      model::LocalDateTime t;
      t.year = 2026, t.month = 12, t.day = 14, t.hour = hour;
      return t;
    });
  }
  // The defaults describe a day-first locale with points; a test passes its own texts to get
  // another order or separator.
  bool start(const std::string& today = "14.12.2026", const std::string& install = {},
             const std::string& pattern = "dd.MM.yyyy") {
    return shell::PrepareStartup(*session, {today, install, pattern});
  }
};

TEST(Startup, FirstRunCreatesTheFoldersSaysSoOnceAndStoresTheCopiesFolder) {
  TempDir dir;
  const std::string root = dir.file("root");
  TempDir install;
  testing_support::writeBytes(install.file("vortela.jpg"), "JPEG");
  StartupRun run(root);
  // A month-first locale, unlike the defaults, so the separator and order checked below must come
  // from these arguments.
  ASSERT_TRUE(run.start("12/14/26", install.path().string(), "M/d/yy"));

  const model::Paths paths(root);
  // ElementsAre with one element also fails on a second message, which is how "says so once" is
  // tested.
  EXPECT_THAT(run.dialogs.texts(), ElementsAre(shell::FirstRunMessage(paths.programFolder())));
  EXPECT_EQ(run.dialogs.shown[0].title, "");
  // One line naming the folder it makes, and nothing of other systems.
  EXPECT_EQ(run.dialogs.texts()[0], "Создаю папку настроек программы " + paths.programFolder());
  for (const std::string& f : {paths.programFolder(), paths.copyBaseFolder(), paths.fastFolder(), paths.fixFolder()})
    EXPECT_TRUE(model::folderExists(f)) << f;
  // The picture lay only in the install folder, so finding its bytes here shows that startup
  // copied it.
  EXPECT_EQ(testing_support::readBytes(paths.programFolderSlash() + "vortela.jpg"), "JPEG");

  model::Session& s = *run.session;
  EXPECT_TRUE(model::fileExists(model::programIniPath(s)));
  EXPECT_TRUE(model::fileExists(model::programSettingsPath(s)));
  // A fresh session knows only what the ini on disk gives it, so this proves the copies folder was
  // stored and not merely set in memory.
  model::Session reread(paths);
  model::LoadProgramIni(reread);
  EXPECT_EQ(reread.programSettings.BackupFolder, paths.copyBaseFolder());

  EXPECT_EQ(s.storage.ProgramFileVersion, 171);
  EXPECT_EQ(s.storage.SaveRange[0], 1);
  EXPECT_EQ(s.shellState.ChartLabelCount, 30);
  EXPECT_EQ(s.shellState.SeriesColours, shell::kSeriesColours);
  EXPECT_EQ(s.shellState.SeriesColours[2], 0xFF8080u);
  // The input separator is a point even though the locale's own separator, checked next, is a
  // slash; the two are separate settings.
  EXPECT_EQ(s.shellState.DateInputSeparator, ".");
  EXPECT_EQ(s.formats.dateSeparator, '/');
  EXPECT_EQ(s.formats.dateOrder, model::DateOrder::MonthDayYear) << "the order of the locale's pattern";
  EXPECT_EQ(s.shellState.DayZeroText, "30/12/1899");
  EXPECT_EQ(s.work.TodayDate, model::dayNumber(2026, 12, 14));
  EXPECT_EQ(s.baseSettings.MarkerBackColour.asNumber(), 0x404040) << "the card's colours are reset";
  // Column 10 is the 0.05 level, so row 10 holds the two-sided critical t for 10 degrees of
  // freedom. StudentColumn below starts at the same column.
  EXPECT_EQ(s.statTables.StudentTable(10, 10).asNumber(), 2.228138852);
  EXPECT_EQ(s.statTables.FisherTable(34, 19, 1).asNumber(), 1.3);
  EXPECT_EQ(s.statTables.MedianRankTable(8), 2);
  EXPECT_EQ(s.stats.StudentColumn, 10);
}

TEST(Startup, SecondRunSaysNothingAndKeepsTheStoredCopiesFolder) {
  TempDir dir;
  const std::string root = dir.file("root");
  const model::Paths paths(root);
  {
    StartupRun first(root);
    ASSERT_TRUE(first.start());
  }
  // A copy already in the folder, to show that a later startup leaves its contents alone.
  testing_support::writeBytes(paths.copyBaseFolder() + "/base-01-12-2026.kvr", "copy");
  {
    model::Session s(paths);
    model::LoadProgramIni(s);
    s.programSettings.BackupFolder = "D:\\КОПИИ";  // a folder that does not exist here
    model::SaveProgramIni(s);
  }
  // Taken after the edit above, so the comparison below fails if the second startup changes even
  // one byte of the ini.
  const std::string ini = testing_support::readBytes(model::programIniPath(model::Session(paths)));

  // An hour later than the first run: an hour written into the ini would show up as a difference.
  StartupRun second(root, 11);
  ASSERT_TRUE(second.start());
  EXPECT_THAT(second.dialogs.texts(), ElementsAre());
  // A folder that is missing on this machine is still kept; the next test covers the empty
  // setting, which is replaced.
  EXPECT_EQ(second.session->programSettings.BackupFolder, "D:\\КОПИИ");
  EXPECT_EQ(testing_support::readBytes(model::programIniPath(*second.session)), ini);
  EXPECT_EQ(testing_support::readBytes(paths.copyBaseFolder() + "/base-01-12-2026.kvr"), "copy");
}

TEST(Startup, AnEmptyCopiesFolderSettingIsRepairedAndStored) {
  TempDir dir;
  const model::Paths paths(dir.file("root"));
  // With the program folder made beforehand, startup doesn't count as a first run and announces
  // nothing.
  fs::create_directories(paths.programFolder());
  {
    model::Session s(paths);
    // A setting unrelated to the folder, checked at the end to show that the repair keeps the
    // other values of the ini.
    s.programSettings.StartCopyOn = 1;
    model::SaveProgramIni(s);  // an ini without a copies folder
  }
  StartupRun run(paths.root());
  ASSERT_TRUE(run.start());
  EXPECT_TRUE(run.dialogs.texts().empty()) << "the program folder existed";
  model::Session reread(paths);
  model::LoadProgramIni(reread);
  EXPECT_EQ(reread.programSettings.BackupFolder, paths.copyBaseFolder());
  EXPECT_EQ(reread.programSettings.StartCopyOn, 1);
}

TEST(Startup, AFolderThatCannotBeCreatedStopsBeforeAnythingIsWritten) {
  {
    // The root is a file: the program folder cannot be made.
    TempDir dir;
    const std::string root = dir.file("root");
    testing_support::writeBytes(root, "");
    StartupRun run(root);
    EXPECT_FALSE(run.start());
    // An ASSERT, because the lines below index both messages. The announcement comes first and the
    // error second, so the folder is announced before the attempt to make it.
    ASSERT_EQ(run.dialogs.texts().size(), 2u);
    EXPECT_EQ(run.dialogs.texts()[0], shell::FirstRunMessage(model::Paths(root).programFolder()));
    EXPECT_THAT(run.dialogs.texts()[1], HasSubstr("НЕ МОГУ СОЗДАТЬ ПАПКУ  " + model::Paths(root).programFolder()));
    EXPECT_EQ(testing_support::readBytes(root), "");
  }
  {
    // The copies folder's name is taken by a file.
    TempDir dir;
    const model::Paths paths(dir.file("root"));
    fs::create_directories(paths.programFolder());
    testing_support::writeBytes(paths.copyBaseFolder(), "");
    StartupRun run(paths.root());
    EXPECT_FALSE(run.start());
    // Only the error appears here: the program folder exists, so there is no announcement before
    // it.
    EXPECT_THAT(run.dialogs.texts(), ElementsAre(HasSubstr("НЕ МОГУ СОЗДАТЬ ПАПКУ  " + paths.copyBaseFolder())));
    // Startup gives up at the copies folder, so neither settings file is written and the fast
    // folder isn't made.
    EXPECT_FALSE(model::fileExists(model::programIniPath(*run.session)));
    EXPECT_FALSE(model::fileExists(model::programSettingsPath(*run.session)));
    EXPECT_FALSE(model::folderExists(paths.fastFolder()));
  }
}

TEST(Startup, BackgroundPictureOnlyWhenTheFolderHasOne) {
  TempDir dir;
  // No picture gives an empty string, not a path to a missing file.
  EXPECT_EQ(shell::BackgroundPicture(dir.path().string()), "");
  testing_support::writeBytes(dir.file("vortela.jpg"), "JPEG");
  EXPECT_EQ(shell::BackgroundPicture(dir.path().string()), dir.file("vortela.jpg"));
}

}  // namespace
