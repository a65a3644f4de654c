#pragma once
// What the statistics tables hand to the chart windows: a table of critical values to show,
// the scatter graph of ParamX against ParamY over the selection, captioned with
// PairGraphCaption, the significance chart, the calculators and the survival chart. The
// chart windows implement it; until they are there nothing opens.

#include <string>
#include <vector>

namespace model {

// A table of critical values as its window shows it: the window's caption (also the
// caption of its label) and every cell's text, row by row.
struct CriticalValueTable {
  std::string caption;
  int rows = 0;
  int cols = 0;
  std::vector<std::string> cells;  // rows x cols, row by row

  const std::string& at(int row, int col) const {
    return cells.at(static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col));
  }
};

class StatChartLinks {
 public:
  virtual ~StatChartLinks() = default;
  virtual void showCriticalValueTable(const CriticalValueTable& /*table*/) {}
  // ParamX, ParamY and PairGraphCaption are set before the call.
  virtual void showPairScatter() {}
  // The significance chart (form code 26): drawn from GrDo and ChartInputTable, which the
  // caller fills first; opened alone, without filling.
  virtual void showGroupChart() {}
  virtual void openGroupChart() {}
  // The calculator of the significance by n, and the one of shares.
  virtual void openSharesCalculator() {}
  virtual void openSharesTable() {}
  // The survival chart (form code 32), which reads the collection of SurvivalState and the
  // grid of groups: opened after each group is added; drawn and then shown; its option
  // "выживаемость" shown or hidden; unloaded with the statistics tables.
  virtual void openSurvivalChart() {}
  virtual void drawAndShowSurvivalChart() {}
  virtual void setSurvivalOptionVisible(bool /*visible*/) {}
  virtual void unloadSurvivalChart() {}
};

}  // namespace model
