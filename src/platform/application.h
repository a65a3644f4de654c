#pragma once
// The program's application object. An exception that a window's handler lets escape would
// end the program from inside the event loop; here it is caught where the event is
// delivered, one message is shown, and the program goes on (nothing is saved because of it).

#include <QApplication>
#include <functional>
#include <string>

namespace platform {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Shows the message of a caught exception; by default a message box. Tests record it.
  void setErrorReporter(std::function<void(const std::string&)> reporter);

  // Runs handler when the program is asked to end from outside: SIGTERM (the desktop
  // session ending, kill) and SIGINT (Ctrl+C in its terminal). The handler runs from the
  // event loop once no other event is being handled, so that it never cuts into the work of
  // a window. A request that comes while a dialog waits for an answer first runs stop, then
  // closes the dialog as Cancel: stop tells the work that waited not to go on with that
  // answer; the handler is then told the request came during a dialog.
  void onTerminationSignal(std::function<void(bool duringDialog)> handler, std::function<void()> stop = {});

 private:
  void report(const std::string& detail);
  void terminationRequested();

  std::function<void(const std::string&)> reporter_;
  // An exception while the message of another is shown is not told again.
  bool reporting_ = false;
  // Events being delivered, counting those delivered inside the handling of another.
  int deliveries_ = 0;
  std::function<void(bool)> onTermination_;
  std::function<void()> onStop_;
  bool stoppedDialog_ = false;
};

// The message shown for an exception that reached the event loop. Its own text, which is
// the program's and not the user's, goes to the program's log (standard error) only.
std::string unhandledErrorText();

// The folder of the program's installed data files (share/vortela beside its bin folder), or
// the source tree's data folder when it runs from its build; empty when there is neither.
std::string installedDataFolder();

// The program's icon file as installed (share/icons beside its bin folder, as in its build
// folder); empty when there is none.
std::string programIconFile();

}  // namespace platform
