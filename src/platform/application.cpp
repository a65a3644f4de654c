#include "platform/application.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <clocale>

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyle>
#include <QSocketNotifier>
#include <QTimer>
#include <QTranslator>
#include <csignal>
#include <exception>
#include <iostream>

#include "platform/fonts.h"
#include "platform/qt_dialogs.h"

namespace platform {

namespace {
// The system's own style with the spacing of the windows' design: a check box's or an option
// button's caption stands 4 pixels after its box, where the style leaves 6.
class WindowsLooks : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) return 4;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};
}  // namespace

namespace {

// The signal handler may only write: one byte into a socket that the event loop watches.
int signalSockets[2] = {-1, -1};

void writeSignalByte(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(signalSockets[0], &byte, 1);
}

// Cancels the dialogs that wait for an answer, newest first: each returns its Cancel.
void cancelModalDialogs() {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    else modal->close();
  }
}

}  // namespace

std::string unhandledErrorText() { return "ВНУТРЕННЯЯ ОШИБКА ПРОГРАММЫ - действие не выполнено, работа продолжается"; }

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // QApplication hands the user's locale to the C library, where a decimal comma makes the
  // C and C++ number conversions read "81.5" as 81: those stay with the point. The texts a user
  // reads and types follow the formats the program takes from the locale through QLocale.
  std::setlocale(LC_NUMERIC, "C");
  // The windows are laid out for the system's default font of 8 points in a sans serif face
  // with Arial's metrics; every control that names no font of its own takes it.
  setFont(makeFont(QStringLiteral("Arial"), 8));
  setStyle(new WindowsLooks(style()->name()));
  // Qt's own texts (the file dialogs, the standard buttons) in Russian, as all the program's.
  auto* qtTexts = new QTranslator(this);
  if (qtTexts->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(qtTexts);
}

void Application::setErrorReporter(std::function<void(const std::string&)> reporter) {
  reporter_ = std::move(reporter);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  ++deliveries_;
  struct Delivered {
    int& count;
    ~Delivered() { --count; }
  } delivered{deliveries_};
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) { report(e.what()); } catch (...) {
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
    std::cerr << "vortela: internal error: " << (detail.empty() ? "unknown exception" : detail) << std::endl;
    const std::string text = unhandledErrorText();
    if (reporter_) reporter_(text);
    else QMessageBox::critical(activeWindow(), QString::fromUtf8(kMessageCaption), QString::fromStdString(text));
  } catch (...) {
    // Telling of the error failed as well; the program goes on all the same.
  }
}

void Application::onTerminationSignal(std::function<void(bool)> handler, std::function<void()> stop) {
  onTermination_ = std::move(handler);
  onStop_ = std::move(stop);
  if (signalSockets[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0) return;
  ::fcntl(signalSockets[0], F_SETFL, O_NONBLOCK);
  auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    [[maybe_unused]] const ssize_t n = ::read(signalSockets[1], bytes, sizeof bytes);
    terminationRequested();
  });
  struct sigaction action {};
  action.sa_handler = writeSignalByte;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

void Application::terminationRequested() {
  // Inside the handling of another event (a dialog's own loop, a wait that lets events
  // through): cancel what waits for an answer and come back once that work has returned.
  if (deliveries_ > 1) {
    if (QApplication::activeModalWidget() != nullptr) {
      if (!stoppedDialog_ && onStop_) onStop_();
      stoppedDialog_ = true;
    }
    cancelModalDialogs();
    QTimer::singleShot(50, this, [this] { terminationRequested(); });
    return;
  }
  const bool duringDialog = stoppedDialog_;
  stoppedDialog_ = false;
  if (onTermination_) onTermination_(duringDialog);
}

std::string installedDataFolder() {
  const QString installed = QCoreApplication::applicationDirPath() + "/../share/vortela";
  if (QFileInfo(installed).isDir()) return QDir(installed).canonicalPath().toStdString();
#ifdef VORTELA_SOURCE_DATA_DIR
  if (QFileInfo(QStringLiteral(VORTELA_SOURCE_DATA_DIR)).isDir()) return VORTELA_SOURCE_DATA_DIR;
#endif
  return {};
}

std::string programIconFile() {
  const QFileInfo icon(QCoreApplication::applicationDirPath() + "/../share/icons/hicolor/scalable/apps/vortela.svg");
  return icon.isFile() ? icon.canonicalFilePath().toStdString() : std::string();
}

}  // namespace platform
