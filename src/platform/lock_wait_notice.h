#pragma once
// The wait for the base while another workstation holds its lock, shown while it lasts: a
// small note over the window the user works in that says what waits and for how long. It
// takes no focus and asks nothing; the windows stay usable beneath it.

#include <memory>
#include <string>

class QLabel;

namespace platform {

// The note's text: what waits and the whole seconds waited.
std::string lockWaitText(const std::string& what, int secondsWaited);

class LockWaitNotice {
 public:
  LockWaitNotice();
  ~LockWaitNotice();
  LockWaitNotice(const LockWaitNotice&) = delete;
  LockWaitNotice& operator=(const LockWaitNotice&) = delete;

  void show(const std::string& what, int secondsWaited);
  void hide();
  bool shown() const;
  std::string text() const;

 private:
  std::unique_ptr<QLabel> label_;
};

}  // namespace platform
