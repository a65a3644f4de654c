#pragma once
// The window "достоверность разности групп" of the comparison of two selections: one row per
// quality parameter, per state and per number parameter, with the level reached, the
// statistic, the error of the difference and the counts, means and errors of both
// selections. A click on a number parameter's row shows the two selections in the bar chart
// of two selections. A copy of the table goes to the clipboard for a spreadsheet.

#include <QPushButton>

#include "platform/clipboard.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace selection::forms {

class SelectionComparison : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "SelectionComparison";
  explicit SelectionComparison(model::Session& session);

  // Refills the grid from ComparisonTable.
  void vibst();
  void Grid1_Click();

  platform::FlexGrid& Grid1() { return *grid_; }
  QPushButton& CGr3() { return *copy_; }

 protected:
  void onLoad() override;
  void onResize() override;

 private:
  platform::Clipboard clipboard_;
  platform::FlexGrid* grid_ = nullptr;
  QPushButton* copy_ = nullptr;
  bool placed_ = false;
};

}  // namespace selection::forms
