// Every window opened in turn as its callers open it, and its controls looked at for any two
// over one another, on a real screen under a window manager.
#include <gtest/gtest.h>

#include "every_window/every_window_walk.h"

namespace {

using every_window_walk::checkOverlaps;
using every_window_walk::Findings;

// The walks of every window, in a program of their own so that each walk stays short.
struct EveryWindowsControls : every_window_walk::EveryWindowOnTheScreen {
  // Controls of one container that cover one another, and panels in front of controls they
  // cut off: every pair but those listed as designed is a fault.
  void walkForOverlaps() {
    start();
    ASSERT_FALSE(HasFatalFailure());
    walk([](const std::string& name, platform::Form& w) {
      Findings f;
      f.window = name;
      checkOverlaps(w, f);
      return f.text();
    });
  }
};

// Over the small base, after each window's main command.
TEST_F(EveryWindowsControls, NoTwoControlsOfAWindowCoverOneAnother) {
  followUp = false;
  walkForOverlaps();
}

// Over the sixty patients of a follow-up, whose results fill the windows with figures of
// five digits and longer texts: the card's stamp with its four-digit year beside the key
// arrows, the selection window's cells beside their scroll bar, the correlation matrix over
// the note that defines its mark, each page of the statistics tables filled in turn.
TEST_F(EveryWindowsControls, NoTwoControlsCoverOneAnotherWithTheFollowUpsResults) {
  followUp = true;
  walkForOverlaps();
}

}  // namespace
