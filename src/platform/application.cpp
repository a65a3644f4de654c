#include "platform/application.h"

#include <QMessageBox>
#include <exception>

namespace platform {

std::string unhandledErrorText(const std::string& detail) {
  std::string text = "ВНУТРЕННЯЯ ОШИБКА ПРОГРАММЫ - действие не выполнено, работа продолжается";
  if (!detail.empty()) text += "\n(" + detail + ")";
  return text;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

void Application::setErrorReporter(std::function<void(const std::string&)> reporter) {
  reporter_ = std::move(reporter);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    report(e.what());
  } catch (...) {
    report({});
  }
  return false;
}

void Application::report(const std::string& detail) {
  if (reporting_) return;
  reporting_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{reporting_};
  try {
    const std::string text = unhandledErrorText(detail);
    if (reporter_)
      reporter_(text);
    else
      QMessageBox::critical(activeWindow(), QString(), QString::fromStdString(text));
  } catch (...) {
    // Telling of the error failed as well; the program goes on all the same.
  }
}

}  // namespace platform
