// The Session's constructor and destructor, where every subsystem's state is known.

#include "model/session.h"

#include "correlation/state.h"
#include "documents/state.h"
#include "forecast/state.h"
#include "rfa/fit_view_state.h"
#include "rfa/state.h"
#include "services/card_state.h"
#include "services/help_state.h"
#include "services/picture_state.h"
#include "services/stat_state.h"
#include "stat_tables/survival_state.h"
#include "stats/chart_state.h"
#include "table/state.h"

namespace model {

// One heap block holds the subsystems' state. The Session keeps it in states_ and initialises its
// own members from the members here, so the block has to outlive their use.
struct SubsystemStates {
  services::StatTables statTables;
  services::StatState stats;
  stat_tables::SurvivalState survival;
  correlation::CorrelationResults correlation;
  stats::ChartState charts;
  rfa::RfaState rfa;
  rfa::FitViewState fitViews;
  forecast::ForecastState forecast;
  services::CardState cardState;
  table::TableState table;
  services::PictureState pictures;
  services::GalleryState gallery;
  services::HelpState help;
  documents::DocumentState documents;
};

// C++ initialises members in the order the class declares them, not in the order of this list, so
// states_ must be declared ahead of the members that dereference it. A null dialogs pointer falls
// back on the silent_ member.
Session::Session(Paths paths, Dialogs* dialogs, Clock clock)
    : states_(std::make_unique<SubsystemStates>()),
      statTables(states_->statTables),
      stats(states_->stats),
      survival(states_->survival),
      correlation(states_->correlation),
      charts(states_->charts),
      rfa(states_->rfa),
      fitViews(states_->fitViews),
      forecast(states_->forecast),
      cardState(states_->cardState),
      table(states_->table),
      pictures(states_->pictures),
      gallery(states_->gallery),
      help(states_->help),
      documents(states_->documents),
      paths_(std::move(paths)),
      dialogs_(dialogs ? dialogs : &silent_),
      clock_(std::move(clock)) {}

void Session::startAnalysesOver() {
  rfa.startOver();
  forecast.startOver();
}

// The body runs before the members are destroyed, so the windows go while the session's state
// still exists.
Session::~Session() {
  if (windows) windows->destroyWindows();
}

}  // namespace model
