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
  // event loop once no other event is being handled, the dialogs open at that moment having
  // been cancelled, so that it never cuts into the work of a window.
  void onTerminationSignal(std::function<void()> handler);

 private:
  void report(const std::string& detail);
  void terminationRequested();

  std::function<void(const std::string&)> reporter_;
  // An exception while the message of another is shown is not told again.
  bool reporting_ = false;
  // Events being delivered, counting those delivered inside the handling of another.
  int deliveries_ = 0;
  std::function<void()> onTermination_;
};

// The message shown for an exception that reached the event loop.
std::string unhandledErrorText(const std::string& detail);

// The folder of the program's installed data files (share/vortela beside its bin folder), or
// the source tree's data folder when it runs from its build; empty when there is neither.
std::string installedDataFolder();

}  // namespace platform
