// The File menu's "загружать базу автоматически" shows the setting as it is: ticked at a start
// that loads the base automatically, and after the settings window switched it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>

#include "display_fixture.h"
#include "model/program_settings.h"
#include "platform/input.h"
#include "platform/more_controls.h"
#include "settings/forms/NASTR_NAUKA.h"
#include "settings/forms/TEXsave.h"
#include "shell/forms/A_KVERON.h"

namespace auto_load_mark {

using display_test::runEvents;
using display_test::waitFor;

struct AutoLoadMark : display_test::ProgramOnDisplay {
  // A test that stops halfway leaves no question open at the program's end.
  void TearDown() override {
    if (program) program->storage.BaseOpenForSave = model::Cell::number(0);
    ProgramOnDisplay::TearDown();
  }
  // The program's settings say that the base is loaded at every start.
  void loadTheBaseAtEveryStart() {
    // As the program keeps them: the base's path written while it was open, the auto-load
    // switched on afterwards (which keeps the path the file holds).
    model::Session settings(model::Paths(root), &dialogs, [] { return display_test::kDisplayNow; });
    settings.storage.paths.BasePath = basePath;
    model::SaveProgramSettings(settings);
    settings.programSettings.AutoLoadBase = 1;
    model::SaveProgramSettings(settings);
    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.texts().front();
  }
  // The mark as the user sees it: the File menu opened.
  bool markShown(shell::A_KVERON& main) {
    QMenu* file = main.menuItem("mnuDatabase")->menu();
    file->popup(main.mapToGlobal(QPoint(0, 0)));
    waitFor([&] { return file->isVisible(); }, 1000);
    const bool shown = main.menuItem("mnuIZAGR")->checked();
    file->hide();
    runEvents(20);
    return shown;
  }
};

TEST_F(AutoLoadMark, TheMenuShowsTheSettingAtStartAndAfterTheSettingsWindowSwitchedIt) {
  loadTheBaseAtEveryStart();
  ASSERT_FALSE(HasFatalFailure());
  // No base on the command line: the base loaded at every start opens.
  startProgramWith("", true);
  ASSERT_FALSE(HasFatalFailure());
  auto* main = static_cast<shell::A_KVERON*>(mainWindow());
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(session().storage.paths.BasePath, basePath) << "the base was not loaded at the start";
  ASSERT_EQ(session().programSettings.AutoLoadBase, 1);
  EXPECT_TRUE(markShown(*main)) << "the setting is on";

  // The settings window's box switches it off, and on again.
  auto& settingsWindow = windows().get<settings::NASTR_NAUKA>();
  settingsWindow.Show();
  settingsWindow.S_NASTR_NAUKA(0);
  platform::CheckBox& box = settingsWindow.check("AVTOzag");
  ASSERT_EQ(box.value(), 1);
  testing_support::tick(box);
  ASSERT_EQ(session().programSettings.AutoLoadBase, 0);
  EXPECT_FALSE(markShown(*main)) << "the setting is off";
  testing_support::tick(box);
  ASSERT_EQ(session().programSettings.AutoLoadBase, 1);
  EXPECT_TRUE(markShown(*main)) << "the setting is on again";
  // The settings window closed; its save-changes dialog closed with its cross.
  settingsWindow.Unload();
  if (auto* save = static_cast<settings::TEXsave*>(windows().find(settings::TEXsave::ClassName))) save->UnlA_A_Click();
}

}  // namespace auto_load_mark
