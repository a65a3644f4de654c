// Every window opened in turn as its callers open it, and its controls looked at for any two
// over one another, on a real screen under a window manager.
#include <gtest/gtest.h>

#include "every_window/every_window_walk.h"

namespace {

using every_window_walk::checkOverlaps;
using every_window_walk::Findings;

// The walk of every window, in a program of its own so that each walk stays short.
struct EveryWindowsControls : every_window_walk::EveryWindowOnTheScreen {
  EveryWindowsControls() { followUp = false; }
};

// Controls of one container that cover one another, and panels in front of controls they cut
// off: every pair but those listed as designed is a fault.
TEST_F(EveryWindowsControls, NoTwoControlsOfAWindowCoverOneAnother) {
  start();
  ASSERT_FALSE(HasFatalFailure());
  walk([](const std::string& name, platform::Form& w) {
    Findings f;
    f.window = name;
    checkOverlaps(w, f);
    return f.text();
  });
}

}  // namespace
