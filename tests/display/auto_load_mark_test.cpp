// The File menu's "загружать базу автоматически" shows the setting as it is: ticked at a start
// that loads the base automatically, and after the settings window switched it. The main window
// of such a start shows its menu bar whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QLabel>
#include <QMenuBar>
#include <QToolButton>

#include "display_fixture.h"
#include "model/program_settings.h"
#include "platform/input.h"
#include "platform/more_controls.h"
#include "settings/forms/NASTR_NAUKA.h"
#include "settings/forms/TEXsave.h"
#include "shell/forms/A_KVERON.h"

namespace auto_load_mark {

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
  // The program started with no base on the command line, so that the base loaded at every
  // start opens; main is its main window.
  void startOnTheBaseLoadedAtEveryStart(shell::A_KVERON*& main) {
    loadTheBaseAtEveryStart();
    ASSERT_FALSE(HasFatalFailure());
    startProgramWith("", true);
    ASSERT_FALSE(HasFatalFailure());
    main = static_cast<shell::A_KVERON*>(mainWindow());
    ASSERT_NE(main, nullptr);
  }
  // The mark as the user sees it: the File menu opened.
  bool markShown(shell::A_KVERON& main) {
    QMenu* file = main.menuItem("mnuDatabase")->menu();
    file->popup(main.mapToGlobal(QPoint(0, 0)));
    waitFor([&] { return file->isVisible(); });
    const bool shown = main.menuItem("mnuIZAGR")->checked();
    file->hide();
    display_test::runPendingEvents();
    return shown;
  }
};

TEST_F(AutoLoadMark, TheMenuShowsTheSettingAtStartAndAfterTheSettingsWindowSwitchedIt) {
  shell::A_KVERON* main = nullptr;
  startOnTheBaseLoadedAtEveryStart(main);
  ASSERT_FALSE(HasFatalFailure());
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

// The main window of a start that loads the base shows every command of its menu bar whole, with
// no overflow button for the last ones, and the strip's labels within its width to the last,
// "В И Д Е О" and "СПРАВКА" at the right.
TEST_F(AutoLoadMark, TheMainWindowShowsItsMenuBarAndStripWholeAfterTheStart) {
  shell::A_KVERON* main = nullptr;
  startOnTheBaseLoadedAtEveryStart(main);
  ASSERT_FALSE(HasFatalFailure());
  settle(*main);
  auto* bar = main->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  const QRect barInWindow(bar->mapTo(main, QPoint(0, 0)), bar->size());
  for (QAction* item : bar->actions()) {
    if (!item->isVisible()) continue;
    const QRect place = bar->actionGeometry(item).translated(barInWindow.topLeft());
    EXPECT_TRUE(!place.isEmpty() && barInWindow.contains(place) && main->rect().contains(place))
        << item->text().toStdString() << " at " << place.x() << ".." << place.right() << " in a window "
        << main->width() << " pixels wide";
  }
  for (auto* more : bar->findChildren<QToolButton*>())
    EXPECT_FALSE(more->isVisible()) << "the menu bar hides commands behind its overflow button";
  // Every label in sight ends inside the window's width. (The window may be as low as the strip:
  // what lies below it is out of sight by the window's height, which this start sets.)
  int labels = 0;
  for (auto* label : main->findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().isEmpty()) continue;
    const QRect place(label->mapTo(main, QPoint(0, 0)), label->size());
    if (place.top() >= main->height()) continue;
    ++labels;
    EXPECT_TRUE(place.left() >= 0 && place.right() < main->width())
        << label->text().toStdString() << " at " << place.x() << ".." << place.right() << " in a window "
        << main->width() << " pixels wide";
  }
  EXPECT_GT(labels, 5) << "the strip's labels are not shown";
}

}  // namespace auto_load_mark
