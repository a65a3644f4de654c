#pragma once
// Waits that keep the windows responsive, the hourglass pointer, and running programs.

#include <QStringList>
#include <functional>
#include <string>

#include "model/event_pump.h"

namespace platform {

// Lets pending window events run; a wait loops over it. Tests make both immediate. It is
// also the pump the model's waits (the journal lock, replay retries) run through.
class QtEventPump : public model::EventPump {
 public:
  void pause(std::chrono::milliseconds duration) override { sleep(static_cast<int>(duration.count())); }
  virtual void pump();
  // Waits ms milliseconds while events run.
  virtual void sleep(int ms);
};

// A pump that does nothing and a sleep that returns at once, for tests; it counts the time
// asked for so that a test can see how long the code would have waited.
class CountingPump : public QtEventPump {
 public:
  void pump() override { ++pumps; }
  void sleep(int ms) override { sleptMs += ms; }
  int pumps = 0;
  long long sleptMs = 0;
};

// Waits with the pump until done() is true or timeoutMs passes; true when done.
bool waitUntil(QtEventPump& pump, const std::function<bool()>& done, int timeoutMs, int stepMs = 50);

// The hourglass pointer for the lifetime of the object.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Starts a program with an argument list (never through a shell, so no argument can change
// what runs).
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Starts the program and returns at once; false when it could not be started.
  virtual bool startDetached(const QString& program, const QStringList& arguments);
  // Runs the program to its end; its exit code, or -1 when it could not run or timed out.
  virtual int run(const QString& program, const QStringList& arguments, int timeoutMs = 60000);
  // Opens a file or folder with the desktop's default program.
  virtual bool openWithDefault(const QString& path);
};

}  // namespace platform
