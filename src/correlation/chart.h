#pragma once
// The drawing of X alone: the curve of its sorted values on the correlation window's
// picture (user scale 0..211 by 115..-20) and on the graph window's picture (twips, with
// the chart scales), with value and record-number captions; for a quality X one bar per
// state that occurs. The result table gets the names of the records or of the states.

#include <string>
#include <vector>

#include "model/text_grid.h"
#include "services/canvas.h"

namespace model {
class Session;
}

namespace correlation {

// The result table keeps at most this many data rows.
inline constexpr int kMaxResultRows = 15999;

// A caption placed on the graph window's picture under a bar, in twips.
struct BarLabel {
  std::string text;
  double left = 0, top = 0, width = 0;
};

struct OneParameterChart {
  int groupCount = 0;            // quality X: the states with records
  double barWidth = 0;           // quality X: the width of one bar on Pi0
  std::vector<BarLabel> names;   // Gi: the state names under the bars
  std::vector<BarLabel> counts;  // PRi: the counts above the names
};

// DrawOneParameterChart after describeX: draws onto both pictures and fills the table.
// percentsTicked is the check box "n %" itself.
OneParameterChart DrawOneParameterChart(model::Session& s, services::Canvas& pi0, services::Canvas& pii,
                                        model::TextGrid& grid1, bool percentsTicked);

// FillXResultColumn after the chart: for a number or date X one more column in the result table,
// headed by the name of X, with each listed record's value (display form, not rounded).
// lastResultColumn counts the table's result columns.
void FillXResultColumn(model::Session& s, model::TextGrid& grid1, int& lastResultColumn);

}  // namespace correlation
