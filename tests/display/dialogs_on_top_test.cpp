// Every dialog of the program comes up over the window that asks for it and has the focus, as
// the window manager sees it: the messages, prompts and file dialogs, the save-changes dialog
// that a settings window opens as it closes, and the base's password prompt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "display_fixture.h"
#include "model/base.h"
#include "model/password_hash.h"
#include "platform/asking_window.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/input.h"
#include "platform/qt_dialogs.h"
#include "settings/forms/PATROL.h"
#include "settings/forms/TEXsave.h"

namespace dialogs_on_top {

// The window ids a property of the root window holds ("window id # 0x1e00007, 0x...").
std::vector<WId> rootWindowList(const char* property) {
  QProcess p;
  p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"), QString::fromLatin1(property)});
  if (!p.waitForFinished(display_test::kHangLimit)) return {};
  static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
  std::vector<WId> ids;
  for (auto m = hex.globalMatch(QString::fromLatin1(p.readAllStandardOutput())); m.hasNext();)
    ids.push_back(static_cast<WId>(m.next().captured().toULongLong(nullptr, 16)));
  return ids;
}

// The window the window manager has made active (_NET_ACTIVE_WINDOW).
WId netActiveWindow() {
  const std::vector<WId> ids = rootWindowList("_NET_ACTIVE_WINDOW");
  return ids.empty() ? 0 : ids.front();
}

// The window manager stacks upper above lower (_NET_CLIENT_LIST_STACKING, bottom first).
bool stackedAbove(WId upper, WId lower) {
  const std::vector<WId> order = rootWindowList("_NET_CLIENT_LIST_STACKING");
  const auto u = std::find(order.begin(), order.end(), upper), l = std::find(order.begin(), order.end(), lower);
  return u != order.end() && l != order.end() && u > l;
}

// What the user sees of a dialog once the window manager has framed it.
struct SeenDialog {
  bool shown = false;
  bool active = false;      // the window manager's active window
  bool aboveAsker = false;  // stacked over the window that asked
  bool transient = false;   // a dialog of that window
  QString title;
};

SeenDialog look(QWidget& dialog, QWidget& asker) {
  SeenDialog seen;
  seen.shown = true;
  display_test::ProgramOnDisplay::settle(dialog);
  seen.active = display_test::waitFor([&] { return netActiveWindow() == dialog.winId(); });
  seen.aboveAsker = stackedAbove(dialog.winId(), asker.window()->winId());
  const QWindow* own = dialog.windowHandle();
  // A dialog of the window that asked, or of the one of its windows the user works in.
  seen.transient = own != nullptr && own->transientParent() != nullptr;
  seen.title = dialog.windowTitle();
  return seen;
}

// Runs ask, which waits for a modal dialog; looks at the dialog once it is up, then closes it.
SeenDialog whileModal(QWidget& asker, const std::function<void()>& ask) {
  SeenDialog seen;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible()) return;
    poll.stop();
    seen = look(*dialog, asker);
    if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
    else dialog->close();
  });
  poll.start();
  ask();
  return seen;
}

void clickOn(QWidget& w) { testing_support::click(w, w.rect().center()); }

struct DialogsOnTop : display_test::ProgramOnDisplay {
  platform::QtDialogs qt;
  void SetUp() override {
    qt.setAskingWindow([this]() -> QWidget* { return program ? platform::askingWindow(windows()) : nullptr; });
    programDialogs = &qt;
    ProgramOnDisplay::SetUp();
  }
  platform::QtEventPump pump;
  // The program's start on the base as startOnBase makes it, with the program's own waits,
  // which let the events run (the password prompt waits so).
  void startProgram() {
    endProgram();
    program =
        std::make_unique<model::Session>(model::Paths(root), programDialogs, [] { return display_test::kDisplayNow; });
    program->setEventPump(&pump);
    shell::registerWindows(windows());
    program->shellState.CommandLine = basePath;
    platform::Form* splash = windows().load("BLOK1");
    ASSERT_NE(splash, nullptr);
    splash->Show();
    display_test::waitFor(
        [&] { return !program->storage.paths.BaseName.empty() && mainWindow() && mainWindow()->isVisible(); });
    ASSERT_FALSE(program->storage.paths.BaseName.empty()) << "the base did not open";
    settle(*mainWindow());
  }
  // The card, shown, framed and active, as the window a user works in.
  platform::Form* showCard() {
    platform::Form* card = windows().load("A_A");
    if (card == nullptr) return nullptr;
    card->Show();
    settle(*card);
    display_test::waitFor([&] { return netActiveWindow() == card->winId(); });
    return card;
  }
};

TEST_F(DialogsOnTop, MessagesPromptsAndFileDialogsComeUpActiveOverTheWindowThatAsks) {
  startProgram();
  ASSERT_FALSE(HasFatalFailure());
  platform::Form* card = showCard();
  ASSERT_NE(card, nullptr);
  ASSERT_EQ(netActiveWindow(), card->winId()) << "the card did not become active";
  model::Dialogs& d = session().dialogs();
  const std::string folder = std::filesystem::path(basePath).parent_path().string();
  struct Caller {
    const char* what;
    std::function<void()> ask;
    QString title;
  };
  const Caller callers[] = {
      {"a message without a title", [&] { d.message("База не загружена"); }, "VORTELA"},
      {"a question with its title", [&] { d.message("Сохранить?", model::Buttons::YesNo, "СОХРАНЕНИЕ"); },
       "СОХРАНЕНИЕ"},
      {"an input prompt", [&] { d.input("Имя параметра", {}, "Вес"); }, "VORTELA"},
      {"a password prompt", [&] { d.password("Пароль", {}); }, "VORTELA"},
      {"an open dialog",
       [&] {
         d.fileDialog({false, "Открыть базу", "Базы|*.kvr", 1, {}, folder});
       },
       "Открыть базу"},
      {"a save dialog",
       [&] {
         d.fileDialog({true, "СОХРАНЕНИЕ", "Базы|*.kvr", 1, "новая.kvr", folder});
       },
       "СОХРАНЕНИЕ"},
  };
  for (const Caller& c : callers) {
    SCOPED_TRACE(c.what);
    const SeenDialog seen = whileModal(*card, c.ask);
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.active) << "the dialog is not the active window";
    EXPECT_TRUE(seen.aboveAsker) << "the dialog lies under the card";
    EXPECT_EQ(seen.title, c.title);
    display_test::waitFor([&] { return netActiveWindow() == card->winId(); });
  }
}

// The card activated when the settings window goes stays under the dialog that window left.
TEST_F(DialogsOnTop, TheSaveChangesDialogOfAClosedSettingsWindowIsActiveOverTheCard) {
  startProgram();
  ASSERT_FALSE(HasFatalFailure());
  platform::Form* card = showCard();
  ASSERT_NE(card, nullptr);
  // The card's gear opens the page-set section of the settings window; the user changes
  // something and closes that window with the window manager's Alt+F4.
  platform::Label* gear = nullptr;
  for (auto* l : card->findChildren<platform::Label*>())
    if (l->caption() == "⚙") gear = l;
  ASSERT_NE(gear, nullptr);
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time == 0 ? "first close" : "second close");
    clickOn(*gear);
    platform::Form* settingsWindow = windows().find("NASTR_NAUKA");
    ASSERT_NE(settingsWindow, nullptr);
    settle(*settingsWindow);
    ASSERT_TRUE(display_test::waitFor([&] { return netActiveWindow() == settingsWindow->winId(); }));
    // A change made in the window, as its controls mark one: only then does its close offer
    // the save.
    session().storage.SettingsChanged = 1;
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")}), 0);
    ASSERT_TRUE(display_test::waitFor([&] { return windows().find("NASTR_NAUKA") == nullptr; }));
    platform::Form* save = windows().find(settings::TEXsave::ClassName);
    ASSERT_NE(save, nullptr) << "closing the settings window offered no save";
    ASSERT_TRUE(display_test::waitFor([&] { return save->isVisible(); }));
    const SeenDialog seen = look(*save, *card);
    EXPECT_TRUE(seen.active) << "the save-changes dialog is not the active window";
    EXPECT_TRUE(seen.aboveAsker) << "the save-changes dialog lies under the card";
    EXPECT_TRUE(seen.transient);
    // Its close keeps the changes unsaved and the card open.
    clickOn(static_cast<settings::TEXsave*>(save)->UnlA_A());
    ASSERT_TRUE(display_test::waitFor([&] { return windows().find(settings::TEXsave::ClassName) == nullptr; }));
    ASSERT_EQ(windows().find("A_A"), card);
    card->Show();
    display_test::waitFor([&] { return netActiveWindow() == card->winId(); });
  }
}

TEST_F(DialogsOnTop, ThePasswordPromptOfABaseIsActiveOverTheWindowThatOpensIt) {
  writeBase([](model::Session& s) { s.baseSettings.BasePasswordCode = model::PasswordHashText("123"); });
  ASSERT_FALSE(HasFatalFailure());
  SeenDialog seen;
  bool typed = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* prompt = program ? static_cast<settings::PATROL*>(windows().find(settings::PATROL::ClassName)) : nullptr;
    if (prompt == nullptr || !prompt->isVisible()) return;
    poll.stop();
    QWidget* asker = prompt->windowHandle() && prompt->windowHandle()->transientParent()
                         ? QWidget::find(prompt->windowHandle()->transientParent()->winId())
                         : nullptr;
    if (asker != nullptr) seen = look(*prompt, *asker);
    seen.shown = true;
    prompt->TPAROL().setFocus();
    testing_support::typeOnX11(prompt->TPAROL(), QStringLiteral("123"));
    typed = true;
  });
  poll.start();
  startProgram();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(typed) << "no password prompt was shown";
  EXPECT_TRUE(seen.transient) << "the prompt is no window's dialog";
  EXPECT_TRUE(seen.active) << "the prompt is not the active window";
  EXPECT_TRUE(seen.aboveAsker) << "the prompt lies under the window that opens the base";
}

}  // namespace dialogs_on_top
