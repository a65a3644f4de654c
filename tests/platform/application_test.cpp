#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <csignal>
#include <QEvent>
#include <QObject>
#include <QRegularExpression>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application.h"

namespace {

// A window's handler that fails: an index out of range, as the arrays of the base report it.
class FailingHandler : public QObject {
 public:
  int handled = 0;
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    ++handled;
    throw std::out_of_range("index 7 outside 0..3");
  }
};

TEST(Application, AnExceptionFromAHandlerIsToldOnceAndTheProgramGoesOn) {
  auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  std::vector<std::string> told;
  app->setErrorReporter([&](const std::string& text) { told.push_back(text); });

  FailingHandler handler;
  QEvent sent(QEvent::User);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(QCoreApplication::sendEvent(&handler, &sent));
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(told.size(), 1u);
  // The user reads the system's words; the exception's own text is for the log alone.
  EXPECT_EQ(told[0], "ВНУТРЕННЯЯ ОШИБКА ПРОГРАММЫ - действие не выполнено, работа продолжается");
  EXPECT_NE(log.find("index 7 outside 0..3"), std::string::npos) << log;

  // Posted events run from the event loop itself, which goes on after the failure.
  QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  EXPECT_EQ(handler.handled, 2);
  EXPECT_EQ(told.size(), 2u);
  app->setErrorReporter(nullptr);
}

TEST(Application, QtsOwnDialogTextsAreRussian) {
  for (const auto& [context, text] : {std::pair{"QFileDialog", "Look in:"}, std::pair{"QFileDialog", "&Open"},
                                      std::pair{"QPlatformTheme", "Cancel"}}) {
    const QString shown = QCoreApplication::translate(context, text);
    EXPECT_NE(shown, QString::fromLatin1(text)) << text;
    EXPECT_TRUE(shown.contains(QRegularExpression("[А-Яа-я]"))) << shown.toStdString();
  }
}

TEST(Application, AnEndRequestFromOutsideWaitsForTheWorkInProgressAndCancelsItsDialog) {
  auto* app = dynamic_cast<platform::Application*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  std::vector<std::string> log;
  app->onTerminationSignal([&](bool duringDialog) { log.push_back(duringDialog ? "end after the dialog" : "end"); },
                           [&] { log.push_back("stop"); });

  // A handler that asks a question; the request arrives while the question waits: the work
  // is told to stop before the question returns Cancel.
  QTimer::singleShot(0, [&] {
    QDialog question;
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    const int answer = question.exec();
    log.push_back(answer == QDialog::Rejected ? "cancelled" : "answered");
  });
  QElapsedTimer t;
  t.start();
  while (log.size() < 3 && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"stop", "cancelled", "end after the dialog"}));

  // Inside other work with no dialog open, the request waits for that work, which goes on.
  log.clear();
  QTimer::singleShot(0, [&] {
    std::raise(SIGTERM);
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    log.push_back("work done");
  });
  t.restart();
  while (log.size() < 2 && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"work done", "end"}));

  // At rest the request is taken up at once.
  log.clear();
  std::raise(SIGINT);
  t.restart();
  while (log.empty() && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(log, std::vector<std::string>{"end"});
  app->onTerminationSignal([](bool) {});
}

}  // namespace
