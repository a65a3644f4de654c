#pragma once
// The window of the statistical tables: the Student or a Fisher table its caller fills into
// the grid under a caption line; its resize lays the grid and its columns out.

#include "model/stat_chart_links.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace charts::forms {

class FishTab : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "FishTab";
  explicit FishTab(model::Session& session);

  platform::FlexGrid& FlGrid5() { return *grid_; }
  platform::Label& Label1() { return *label1_; }

  // What a caller does: the caption of the window and of Label1, the grid's size and cells,
  // and the window shown.
  void showTable(const model::CriticalValueTable& table);

 protected:
  void onResize() override;

 private:
  platform::FlexGrid* grid_ = nullptr;
  platform::Label* label1_ = nullptr;
};

}  // namespace charts::forms
