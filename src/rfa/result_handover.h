#pragma once
// How the analysis window hands its experiment table to the result charts: the window of
// calculated against experimental values takes the table cut to its first 8 columns, the
// leave-one-out chart the whole copy with the error in its heading. A chart window that
// implements the receiver gets the table before it is shown; no table goes through the
// clipboard.

#include "rfa/state.h"

namespace rfa {

class ExperimentTableReceiver {
 public:
  virtual ~ExperimentTableReceiver() = default;
  virtual void receiveExperimentTable(const model::TextGrid& table) = 0;
};

// A result window that shows a table of the calculation takes it again after every
// calculation while it is loaded.
class CalculationFollower {
 public:
  virtual ~CalculationFollower() = default;
  virtual void afterCalculation() = 0;
};

// The experiment table with columns 0..7 only.
model::TextGrid grafCopy(const model::TextGrid& Grid2);

}  // namespace rfa
