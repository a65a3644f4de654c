#pragma once
// Waits that keep the windows responsive: the windows process their events while the
// program waits for a lock or between retries. Tests wait for nothing.

#include <chrono>

namespace model {

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Waits about this long, processing the user interface's events meanwhile.
  virtual void pause(std::chrono::milliseconds duration) = 0;
};

// Returns at once: for tests and for work without a user interface.
class ImmediatePump : public EventPump {
 public:
  void pause(std::chrono::milliseconds) override {}
};

// Sleeps the thread (a program without windows, the multi-process tests).
class SleepingPump : public EventPump {
 public:
  void pause(std::chrono::milliseconds duration) override;
};

}  // namespace model
