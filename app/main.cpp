// The program's entry point: the session of the process, the windows it may show, and the
// start-up window, which prepares the program and opens the main window. The command line
// names the base to open.
#include <QIcon>
#include <QTimer>
#include <string>

#include "model/exit_copies.h"
#include "model/session.h"
#include "platform/application.h"
#include "platform/asking_window.h"
#include "platform/event_pump.h"
#include "platform/form.h"
#include "platform/outside_programs.h"
#include "platform/qt_dialogs.h"
#include "shell/forms/window_catalogue.h"

namespace {

// The arguments as one command line, the way a base path with blanks was typed.
std::string commandLine(const QStringList& arguments) {
  std::string line;
  for (qsizetype k = 1; k < arguments.size(); ++k) {
    if (!line.empty()) line += ' ';
    line += arguments[k].toStdString();
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application app(argc, argv);
  // The window manager and the desktop show the program's own icon and know its desktop
  // entry (share/applications/vortela.desktop).
  QGuiApplication::setDesktopFileName(QStringLiteral("vortela"));
  if (const std::string icon = platform::programIconFile(); !icon.empty())
    QApplication::setWindowIcon(QIcon(QString::fromStdString(icon)));
  else QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vortela")));
  // The program ends when its main window or one of its commands ends it, not when the last
  // window happens to close.
  app.setQuitOnLastWindowClosed(false);

  platform::QtDialogs dialogs;
  platform::QtEventPump pump;
  platform::QtProgramRunner programs(pump);
  platform::DesktopOpener opener;
  model::Session session(model::Paths::fromEnvironment(), &dialogs);
  session.setEventPump(&pump);
  session.setProcessRunner(&programs);
  session.setDocumentOpener(&opener);
  // Leaving the event loop directly: quit() would first ask every window to close, and a
  // window that only hides itself on closing would keep the program running. Asked to end
  // while a message waited, the work that showed it sees the request and stops, and the
  // program ends once it has returned.
  bool stopping = false;
  session.setQuitHandler([&stopping] {
    if (!stopping) QCoreApplication::exit(0);
  });
  session.shellState.CommandLine = commandLine(QCoreApplication::arguments());

  platform::WindowRegistry& windows = platform::windowsOf(session);
  shell::registerWindows(windows);
  // A message asked for while no window of the program is active goes over the one the user
  // works in.
  dialogs.setAskingWindow([&windows] { return platform::askingWindow(windows); });

  // Ending the program from outside closes the main window as the user would, with its exit
  // copy; without a main window the program just ends. Asked while a message waits, the
  // message closes as Cancel, the work that showed it goes no further, and the program ends
  // as its Exit command ends it, writing nothing more.
  app.onTerminationSignal(
      [&](bool duringDialog) {
        if (duringDialog) {
          stopping = false;
          model::QuitProgram(session);
        } else if (platform::Form* main = windows.find("A_KVERON")) {
          windows.unload(*main, true);
        } else {
          session.requestQuit();
        }
      },
      [&] {
        stopping = true;
        session.requestQuit();
      });

  // The start runs inside the event loop, so that whatever ends the program there ends it.
  QTimer::singleShot(0, [&] {
    platform::Form* splash = windows.load("BLOK1");
    if (splash != nullptr && !session.quitRequested()) splash->Show();
  });
  // The Session's end destroys the windows first, while all they refer to is still whole.
  return app.exec();
}
