#pragma once
// The blank layout panel PicBlank of the settings window: the page list Список1, the grid
// Grid44 of the chosen page's positions with their Excel rows and columns, and the labels
// М5, М13 and М14. The controls forward their events to the blank layout and draw it.

#include <QWidget>

#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "settings/blank_layout.h"

namespace model {
class Session;
}

namespace settings {

class BlankLayoutPanel {
 public:
  BlankLayoutPanel(QWidget& panel, model::Session& session);

  BlankLayout& layout() { return layout_; }
  void Nastr_form_Click();
  void render();

  platform::ListBox& Spisok1() { return *list_; }
  platform::FlexGrid& Grid44() { return *grid_; }
  platform::Label& M5() { return *m5_; }

 private:
  BlankLayout layout_;
  platform::ListBox* list_ = nullptr;
  platform::FlexGrid* grid_ = nullptr;
  platform::Label* m5_ = nullptr;
  platform::Label* m13_ = nullptr;
  platform::Label* m14_ = nullptr;
  // The cell the grid was on, for its leave event.
  int row_ = -1, col_ = -1;
};

}  // namespace settings
