#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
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
  EXPECT_FALSE(QCoreApplication::sendEvent(&handler, &sent));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], platform::unhandledErrorText("index 7 outside 0..3"));

  // Posted events run from the event loop itself, which goes on after the failure.
  QCoreApplication::postEvent(&handler, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  EXPECT_EQ(handler.handled, 2);
  EXPECT_EQ(told.size(), 2u);
  app->setErrorReporter(nullptr);
}

}  // namespace
