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

 private:
  void report(const std::string& detail);

  std::function<void(const std::string&)> reporter_;
  // An exception while the message of another is shown is not told again.
  bool reporting_ = false;
};

// The message shown for an exception that reached the event loop.
std::string unhandledErrorText(const std::string& detail);

}  // namespace platform
