// The selection window beside the main window on a real X display: with the selection
// window open, a condition typed into it and ВЫБРАТЬ not pressed, every command of the main
// window opens its window in front, and the selection window stays open with its conditions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "display_fixture.h"
#include "model/base.h"
#include "platform/asking_window.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/qt_dialogs.h"
#include "selection/forms/VIB2_COM.h"
#include "shell/forms/A_KVERON.h"
#include "support/screenshots.h"

namespace selection_on_display {

using display_test::waitFor;
using display_test::xdo;

void clickOn(QWidget& w) {
  const QPoint p = w.mapToGlobal(w.rect().center());
  xdo({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
}

struct SelectionBesideTheMainWindow : display_test::ProgramOnDisplay {
  // The program's own message boxes: a message that blocks the windows is seen as it is.
  platform::QtDialogs qt;
  platform::QtEventPump pump;
  void SetUp() override {
    qt.setAskingWindow([this]() -> QWidget* { return program ? platform::askingWindow(windows()) : nullptr; });
    programDialogs = &qt;
    ProgramOnDisplay::SetUp();
  }
  // A command of the main window's strip clicked by the pointer.
  void command(int index) {
    auto* main = static_cast<shell::A_KVERON*>(mainWindow());
    QWidget* label = main->control("MENU(" + std::to_string(index) + ")");
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->isVisible());
    clickOn(*label);
  }
  // Every modal box that comes up is read into seen and closed, so that a blocked command fails
  // instead of hanging the test.
  static void closeEveryModal(QTimer& closer, std::string& seen) {
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&seen] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !modal->isVisible()) return;
      for (auto* l : modal->findChildren<QLabel*>()) seen += l->text().toStdString() + " ";
      modal->close();
    });
    closer.start();
  }
  // The window of a class shown, framed and the active window.
  bool inFront(const char* className) {
    return waitFor([&] {
      platform::Form* f = windows().find(className);
      return f != nullptr && f->isVisible() && f->isActiveWindow() && QApplication::activeModalWidget() == nullptr;
    });
  }
};

TEST_F(SelectionBesideTheMainWindow, EveryMainCommandOpensItsWindowInFrontOfIt) {
  writeBase([](model::Session& s) {
    const char* names[] = {"ID", "Дата", "Вес"};
    for (int p = 1; p <= 3; ++p) s.base.ParamNames(p) = base_fixture::txt(names[p - 1]);
    for (int r = 1; r <= 3; ++r) s.base.ValueTable(3, r) = model::Cell::number(60 + r);
  });
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  program->setEventPump(&pump);
  command(2);
  ASSERT_TRUE(inFront("VIB2_COM")) << "the selection window did not open";
  auto* selection = static_cast<selection::forms::VIB2_COM*>(windows().find("VIB2_COM"));
  settle(*selection);
  // Moved down, clear of the main window's commands.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  selection->move(selection->frameGeometry().left(), screen.top() + screen.height() / 2);
  settle(*selection);
  // A low bound typed for the number parameter, ВЫБРАТЬ not pressed.
  int cell = 0;
  for (int i = 1; i <= selection->createdCells() && cell == 0; ++i)
    if (selection->state().cellParamOf(i) == 3) cell = i;
  ASSERT_GT(cell, 0);
  platform::TextBox& low = *selection->cellControls(cell).Text1;
  ASSERT_TRUE(low.isVisible());
  clickOn(low);
  ASSERT_TRUE(waitFor([&] { return low.hasFocus(); }));
  xdo({"type", "--delay", "12", "5"});
  ASSERT_TRUE(waitFor([&] { return low.text() == "5"; })) << low.text();

  std::string modalSeen;
  QTimer closer;
  closeEveryModal(closer, modalSeen);
  const std::vector<std::pair<int, const char*>> commands{{0, "A_A"}, {3, "FAN"}, {7, "TTBBLL"}};
  for (const auto& [index, window] : commands) {
    SCOPED_TRACE(window);
    command(index);
    EXPECT_TRUE(inFront(window)) << "the command opened nothing in front; the active window: "
                                 << (QApplication::activeWindow()
                                         ? QApplication::activeWindow()->metaObject()->className()
                                         : "none");
    EXPECT_TRUE(selection->isVisible());
    EXPECT_EQ(low.text(), "5") << "the selection window lost its condition";
    EXPECT_EQ(modalSeen, "");
    if (platform::Form* f = windows().find(window)) f->Unload();
    waitFor([&] { return windows().find(window) == nullptr; });
    // The window manager takes the closed window's frame away before the next command is
    // clicked where it stood.
    EXPECT_TRUE(display_test::windowManagerCaughtUp());
  }
  // Back in the selection window, its count label reminds that ВЫБРАТЬ was not pressed.
  selection->activateWindow();
  ASSERT_TRUE(waitFor([&] { return selection->isActiveWindow(); }));
  bool reminded = false;
  for (auto* l : selection->findChildren<platform::Label*>())
    reminded = reminded || (l->isVisible() && l->caption() == "Вы НЕ нажали КНОПКУ ВЫБРАТЬ");
  EXPECT_TRUE(reminded);
  if (const auto path = testing_support::screenshotPath("selection_reminder"))
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(*path));
}

// With an opener on the desktop but no program for spreadsheets, "в Excel" writes the sheet
// and says where it is; nothing is started that could leave a lock file beside it.
TEST_F(SelectionBesideTheMainWindow, AnExportNoProgramOpensNamesItsFile) {
  writeBase([](model::Session& s) {
    s.base.ParamNames(1) = base_fixture::txt("ID");
    s.base.ParamNames(2) = base_fixture::txt("Вес");
    for (int r = 1; r <= 3; ++r) s.base.ValueTable(2, r) = model::Cell::number(60 + r);
  });
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  program->setEventPump(&pump);
  QTemporaryDir desktop;
  const QString started = desktop.filePath("started");
  const auto script = [&](const QString& name, const QString& body) {
    QFile f(desktop.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/sh\n" + body).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  };
  script("xdg-open", "echo \"$1\" > '" + started + "'\n");
  script("xdg-mime", "if [ \"$2\" = filetype ]; then echo application/vnd.ms-excel; fi\n");
  command(2);
  ASSERT_TRUE(inFront("VIB2_COM")) << "the selection window did not open";
  auto* selection = static_cast<selection::forms::VIB2_COM*>(windows().find("VIB2_COM"));
  settle(*selection);
  std::string said;
  QTimer closer;
  closeEveryModal(closer, said);
  const QByteArray oldPath = qgetenv("PATH");
  qputenv("PATH", desktop.path().toLocal8Bit());
  selection->VEXL_Click();
  qputenv("PATH", oldPath);
  ASSERT_TRUE(waitFor([&] { return !said.empty(); })) << "nothing was said";
  const std::string folder = session().paths().programFolder() + "/EXCEL";
  QDir excel(QString::fromStdString(folder));
  const QStringList sheets = excel.entryList({"выборка_*.xlsx"}, QDir::Files);
  ASSERT_EQ(sheets.size(), 1) << folder;
  EXPECT_NE(said.find(excel.filePath(sheets.front()).toStdString()), std::string::npos) << said;
  EXPECT_FALSE(QFile::exists(started)) << "an opener was started";
  EXPECT_TRUE(excel.entryList({".~lock.*"}, QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace selection_on_display
