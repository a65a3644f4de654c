/*
 * Runs the shared mean-error procedure over column 5 of Grid2 through a view that lives for the
 * call only, then returns the text from the session's statistics state.
 */
#include "rfa/student_line.h"

#include "model/session.h"
#include "rfa/state.h"
#include "rfa/text_grid_view.h"
#include "services/stat_state.h"
#include "stats/table_texts.h"

namespace rfa {

std::string studentText(model::Session& s) {
  const model::WindowOptions& w = s.windowOptions;
  const stats::MeanTextHidden hidden{w.MeanTextHideN, w.MeanTextHideSd, w.MeanTextHideM, s.rfa.MeanTextHideT,
                                     s.rfa.MeanTextHideCi};
  TextGridView grid(s.rfa.Grid2);
  stats::MeanErrorText(s, grid, 5, hidden);
  return s.stats.MeanErrorResult;
}

}  // namespace rfa
