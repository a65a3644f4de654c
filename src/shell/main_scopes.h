#pragma once
// Scopes the main window's controller opens around its work: the hourglass pointer and a
// raised flag, each undone when the scope ends.

#include "shell/main_window.h"

namespace shell {

// The hourglass for the lifetime of the object.
class BusyPointer {
 public:
  explicit BusyPointer(MainView& view) : view_(view) { view_.setBusyPointer(true); }
  ~BusyPointer() { view_.setBusyPointer(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  MainView& view_;
};

// Sets a flag for the lifetime of the object.
class Raised {
 public:
  explicit Raised(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~Raised() { flag_ = was_; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace shell
