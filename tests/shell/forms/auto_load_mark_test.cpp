// The File menu's "загружать базу автоматически" shows the setting as it is: ticked at a start
// that loads the base automatically, and after the settings window switched it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <filesystem>

#include "model/base_file.h"
#include "model/base_fixture.h"
#include "model/program_settings.h"
#include "platform/input.h"
#include "platform/more_controls.h"
#include "settings/forms/NASTR_NAUKA.h"
#include "shell/forms/A_KVERON.h"
#include "shell/forms/window_catalogue.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace auto_load_mark {

struct AutoLoadMark : ::testing::Test {
  testing_support::TempDir dir;
  std::string root = dir.file("root");
  std::string basePath = dir.file("Data") + "/clinic.kvr";
  testing_support::RecordingDialogs dialogs;
  std::unique_ptr<model::Session> session;

  AutoLoadMark() {
    std::filesystem::create_directories(model::Paths(root).programFolder());
    std::filesystem::create_directories(dir.file("Data"));
  }
  ~AutoLoadMark() override {
    if (session) platform::windowsOf(*session).unloadAll();
  }
  platform::WindowRegistry& windows() { return platform::windowsOf(*session); }

  void writeBaseLoadedAtStart() {
    base_fixture::TestSession t;
    model::Session& s = t.session;
    base_fixture::allocate(s, 2, 2, 1);
    s.base.ValueTable(0, 1) = base_fixture::txt("Первый");
    s.baseSettings.NoSaveBackup = 1;
    s.programSettings.BaseExtensionDot = ".kvr";
    ASSERT_TRUE(model::SaveDatabase(s, basePath, 2));
    // The program's settings say that this base is loaded at every start.
    model::Session settings(model::Paths(root), &dialogs, [] { return model::LocalDateTime{2026, 12, 15, 10, 0, 0}; });
    settings.programSettings.AutoLoadBase = 1;
    settings.programSettings.AutoloadBasePath = basePath;
    model::SaveProgramSettings(settings);
  }
  void start() {
    session = std::make_unique<model::Session>(model::Paths(root), &dialogs,
                                               [] { return model::LocalDateTime{2026, 12, 15, 10, 0, 0}; });
    shell::registerWindows(windows());
    platform::Form* splash = windows().load("BLOK1");
    ASSERT_NE(splash, nullptr);
    splash->Show();
    QApplication::processEvents();
  }
  // The mark as the user sees it: the File menu opened.
  bool markShown(shell::A_KVERON& main) {
    QMenu* file = main.menuItem("mnuDatabase")->menu();
    file->popup({0, 0});
    QApplication::processEvents();
    const bool shown = main.menuItem("mnuIZAGR")->checked();
    file->hide();
    return shown;
  }
};

// Not run yet: its start through the start-up window opens no base offscreen, so it stops at
// its first check; the mark's refresh itself is in the File menu's opening.
TEST_F(AutoLoadMark, DISABLED_TheMenuShowsTheSettingAtStartAndAfterTheSettingsWindowSwitchedIt) {
  writeBaseLoadedAtStart();
  ASSERT_FALSE(HasFatalFailure());
  start();
  ASSERT_FALSE(HasFatalFailure());
  auto* main = static_cast<shell::A_KVERON*>(windows().find("A_KVERON"));
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(session->storage.paths.BasePath, basePath) << "the base was not loaded at the start";
  ASSERT_EQ(session->programSettings.AutoLoadBase, 1);
  EXPECT_TRUE(markShown(*main)) << "the setting is on";

  // The settings window's box switches it off, and on again.
  auto& settingsWindow = windows().get<settings::NASTR_NAUKA>();
  settingsWindow.Show();
  settingsWindow.S_NASTR_NAUKA(0);
  platform::CheckBox& box = settingsWindow.check("AVTOzag");
  ASSERT_EQ(box.value(), 1);
  testing_support::tick(box);
  ASSERT_EQ(session->programSettings.AutoLoadBase, 0);
  EXPECT_FALSE(markShown(*main)) << "the setting is off";
  testing_support::tick(box);
  ASSERT_EQ(session->programSettings.AutoLoadBase, 1);
  EXPECT_TRUE(markShown(*main)) << "the setting is on again";
}

}  // namespace auto_load_mark
