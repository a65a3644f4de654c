/*
 * Shows one table of critical values in a grid under a caption line. The constructor makes an
 * empty grid of two rows and two columns; showTable then fills it, sets the row heights and shows
 * the window. onResize gives the grid its place and its columns a common width, both taken from
 * statTableLayout.
 */
#include "charts/forms/FishTab.h"

#include "charts/stat_table_window.h"
#include "charts/forms/own_back.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"

namespace charts::forms {

FishTab::FishTab(model::Session& s) : Form(s, ClassName) {
  setCaption("Таблица F-критерия Фишера");
  platform::setTwipsGeometry(*this, 300, 300, 16245, 9795);
  setOwnBackColour(*this, platform::rgbNumber(192, 0, 0));
  label1_ = new platform::Label(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setCaption("Таблица  для  p = 0,05    F-критерия Фишера");
  label1_->setFont(platform::makeFont("Arial", 11.25));
  label1_->setTransparent(true);
  platform::setForeColour(*label1_, 0xFFFFFF);
  platform::MoveControl(*label1_, 225, 150, 5085, 315);
  grid_ = new platform::FlexGrid(this);
  grid_->setObjectName(QStringLiteral("FlGrid5"));
  // A table of results: every number and verdict whole, its columns as wide as they need.
  grid_->setColumnsFitCells(true);
  grid_->setFont(platform::makeFont("Arial Narrow", 12, true));
  grid_->setRows(2);
  grid_->setCols(2);
  grid_->setFixedRows(1);
  grid_->setFixedCols(1);
  // Leaves 500 twips of the design width and 2000 of its height free, so the grid starts at 15745
  // by 7795.
  platform::MoveControl(*grid_, 100, 600, 16245 - 500, 9795 - 2000);
}

// The fill comes before the row heights, because the loop runs over the rows the filled grid has.
// The window is shown last, with its content already in place.
void FishTab::showTable(const model::CriticalValueTable& table) {
  setCaption(table.caption);
  label1_->setCaption(table.caption);
  FillStatTableGrid(*grid_, table);
  // Rows as high as the grid's font, as the grid sizes them for its font.
  const int rowHeight = platform::pixelsToTwips(QFontMetrics(grid_->font()).height() + 4);
  for (int r = 0; r < grid_->rows(); ++r) grid_->setRowHeight(r, rowHeight);
  Show();
}

void FishTab::onResize() {
  // The layout may come back empty, and then the grid and its columns stay as they are. The window
  // state is passed in, so that decision is made there.
  const std::optional<StatTableLayout> l =
      statTableLayout(Width(), Height(), grid_->cols(), isMinimized() || isMaximized());
  if (!l) return;
  platform::MoveControl(*grid_, l->left, l->top, l->width, l->height);
  for (int c = 0; c < grid_->cols(); ++c) {
    grid_->setColWidth(c, l->columnWidth);
    grid_->setFixedAlignment(c, services::GridAlign::CenterTop);
    grid_->setColAlignment(c, services::GridAlign::LeftCenter);
  }
}

}  // namespace charts::forms
