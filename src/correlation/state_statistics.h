#pragma once
// The statistics of Y in each state of a quality X, and what the correlation window draws
// and tabulates of them: the grey share bars of the states, the bar of the records with Y in
// each state with its caption and name, in the confidence-interval mode the mean of the
// current Y with its interval, in the multi-parameter mode the means of every Y chosen so
// far side by side in their colours, and the two tables of the confidence-interval mode.

#include <optional>
#include <string>
#include <vector>

#include "model/text_grid.h"
#include "services/canvas.h"

namespace model {
class Session;
}

namespace correlation {

struct StateStats {
  int n = 0;
  double sum = 0;
  double M = 0;
  double D = 0;  // the dispersion (n > 1), else the sum of squared deviations
  std::optional<double> sd, m, halfWidth;
  std::optional<double> t;  // the critical t of n - 1 degrees of freedom (n > 1)
};

struct StateStatistics {
  std::vector<int> shown;          // the shown states' numbers, r = 1..G at index r - 1
  std::vector<StateStats> states;  // index k = 0..MenuRowCount
  int listed = 0;                  // N0: the records of the working list
  int countTotal = 0;              // N: the records counted in the shown states
  const StateStats& ofBar(int r) const {
    return states[static_cast<std::size_t>(shown[static_cast<std::size_t>(r - 1)])];
  }
};

// The shown states of the current quality X (those with records of the working list).
std::vector<int> shownStates(const model::Session& s);
// The statistics of parameter py in each state of the current X at the current level.
StateStatistics computeStateStatistics(model::Session& s, int py);

// The table of the confidence-interval mode.
enum class StateTable { Full, ExcelChart };

// The full statistics table (8 columns) and the spreadsheet table (3 columns), from the
// statistics of the current Y; without any (nothing), the headers and names alone.
void FillFullStatisticsTable(const model::Session& s, const StateStatistics* st, model::TextGrid& grid1);
void FillExcelChartTable(const model::Session& s, const StateStatistics* st, model::TextGrid& grid1);

struct StateLabel {
  std::string text;
  double left = 0, top = 0, width = 0;  // twips on the graph window's picture
  bool shown = true;
};

struct StateDrawing {
  // LGi: the slot of bar r on the correlation window's picture (x in its scale) and its name.
  struct Slot {
    std::string text;
    double left = 0, right = 0;
  };
  std::vector<Slot> lgi;
  std::vector<StateLabel> gi;   // the state names on the graph
  std::vector<StateLabel> pri;  // the count captions on the graph (hidden from the second Y on)
};

// GRAFIC_22 for the current Y over a quality X: the statistics, both pictures drawn anew,
// the table rewritten (the chosen table in the confidence-interval mode, one more column of
// means in the multi-parameter mode). percentsTicked is the check box "n %" itself.
// The statistics are left in `st` for the table labels.
StateDrawing GRAFIC_22(model::Session& s, services::Canvas& pi0, services::Canvas& pii, model::TextGrid& grid1,
                       StateTable table, bool percentsTicked, StateStatistics& st);

}  // namespace correlation
