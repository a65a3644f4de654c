// The Session's constructor and destructor, where every subsystem's state is known.

#include "model/session.h"

#include "correlation/state.h"

namespace model {

struct SubsystemStates {
  correlation::CorrelationResults correlation;
};

Session::Session(Paths paths, Dialogs* dialogs, Clock clock)
    : states_(std::make_unique<SubsystemStates>()),
      correlation(states_->correlation),
      paths_(std::move(paths)),
      dialogs_(dialogs ? dialogs : &silent_),
      clock_(std::move(clock)) {}

Session::~Session() {
  if (windows) windows->destroyWindows();
}

}  // namespace model
