// While another program holds the base, the program that waits for it says so over the window
// the user works in, and the windows stay usable; the note goes once the base is free.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "display_fixture.h"
#include "model/journal.h"
#include "platform/event_pump.h"
#include "shell/forms/A_KVERON.h"
#include "support/screenshots.h"

namespace {

struct BaseWait : display_test::ProgramOnDisplay {};

TEST_F(BaseWait, AWaitForTheBaseIsShownWhileItLastsAndGoesWithIt) {
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  auto* main = static_cast<shell::A_KVERON*>(mainWindow());
  ASSERT_NE(main, nullptr);
  platform::QtEventPump pump;
  session().setEventPump(&pump);
  session().journal.lockRetry = std::chrono::milliseconds(20);
  session().journal.lockTimeout = std::chrono::milliseconds(60000);

  // Another program holds the base until the note has been seen.
  int other = ::open(session().journal.lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &fl), 0);
  std::string noteSeen;
  bool windowAnswered = false;
  QTimer look;
  look.setInterval(50);
  QObject::connect(&look, &QTimer::timeout, [&] {
    // The windows take events while the program waits.
    windowAnswered = true;
    if (!main->lockWaitNotice().shown()) return;
    const std::string text = main->lockWaitNotice().text();
    if (text.find("1 сек.") == std::string::npos) return;
    noteSeen = text;
    if (const auto path = testing_support::screenshotPath("base_wait"))
      QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(*path));
    look.stop();
    ::close(other);
    other = -1;
  });
  look.start();
  EXPECT_TRUE(model::AppendChange(session(), "1,3,5"));
  look.stop();
  if (other >= 0) ::close(other);
  session().setEventPump(nullptr);
  EXPECT_TRUE(windowAnswered);
  EXPECT_EQ(noteSeen, "БАЗА ЗАНЯТА другой программой - ожидание: изменение, 1 сек.");
  EXPECT_FALSE(main->lockWaitNotice().shown());
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
