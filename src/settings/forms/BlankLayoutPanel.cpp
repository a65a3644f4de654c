/*
 * Draws the blank layout and feeds it the user's clicks and keys. The handlers call the layout
 * first and render afterwards, so the controls show what the model holds and keep no data of their
 * own apart from the cell the grid was last on.
 */
#include "settings/forms/BlankLayoutPanel.h"

#include "platform/fonts.h"
#include "platform/placement_ui.h"

namespace settings {

BlankLayoutPanel::BlankLayoutPanel(QWidget& panel, model::Session& session) : layout_(session) {
  auto* title = new platform::Label(&panel);
  title->setCaption(kBlankTitle);
  title->setFont(platform::makeFont("Arial", 10, true));
  platform::setTwipsGeometry(*title, 500, 150, 9000, 330);
  list_ = new platform::ListBox(&panel);
  platform::setTwipsGeometry(*list_, 9700, 700, 4000, 6000);
  list_->onClick = [this] {
    layout_.Spisok1_Click(list_->ListIndex());
    render();
  };
  m5_ = new platform::Label(&panel);
  m5_->setCaption("настройка форм");
  m5_->setFont(platform::makeFont("Arial", 9, true));
  platform::setTwipsGeometry(*m5_, 500, 500, 5500, 285);
  m13_ = new platform::Label(&panel);
  m13_->setCaption("строка");
  platform::setTwipsGeometry(*m13_, 6000, 500, 1000, 285);
  m14_ = new platform::Label(&panel);
  m14_->setCaption("столбец");
  platform::setTwipsGeometry(*m14_, 7000, 500, 1000, 285);
  grid_ = new platform::FlexGrid(&panel);
  grid_->setCols(4);
  grid_->setFixedCols(0);
  platform::setTwipsGeometry(*grid_, 500, 800, 8000, 8000);
  grid_->onSelChange = [this] {
    // row_ and col_ still name the previous cell here, so the leave goes to that cell before they
    // move on. At the start row_ is -1 and there is no cell to leave.
    if (row_ >= 0) layout_.Grid44_LeaveCell(row_, col_);
    row_ = grid_->row();
    col_ = grid_->col();
    layout_.Grid44_SelChange();
    render();
  };
  grid_->keys.onKeyPress = [this](int& key) {
    layout_.Grid44_KeyPress(grid_->row(), grid_->col(), key);
    // The typed character already went into the model, which render draws; the handler hands back
    // 0 in its place.
    key = 0;
    render();
  };
  grid_->keys.onKeyDown = [this](int& key, int) {
    layout_.Grid44_KeyDown(grid_->row(), grid_->col(), key);
    render();
  };
  // They stay hidden until a page is chosen, when the model's gridShown makes render show them.
  for (QWidget* w : std::initializer_list<QWidget*>{m5_, m13_, m14_, grid_}) w->hide();
}

void BlankLayoutPanel::Nastr_form_Click() {
  layout_.Nastr_form_Click();
  platform::Silently quiet(*list_);
  list_->Clear();
  for (const std::string& item : layout_.model().pages) list_->AddItem(item);
  render();
}

void BlankLayoutPanel::render() {
  const BlankLayoutModel& m = layout_.model();
  for (QWidget* w : std::initializer_list<QWidget*>{m5_, m13_, m14_, grid_}) w->setVisible(m.gridShown);
  m5_->setCaption(m.title.empty() ? "настройка форм" : m.title);
  platform::Silently quiet(*grid_);
  // At least two rows, since one is fixed as the heading and the grid needs an ordinary row beside
  // it. An empty model therefore leaves a blank row.
  const int rows = std::max(static_cast<int>(m.rows.size()), 2);
  if (grid_->rows() != rows) grid_->setRows(rows);
  grid_->setFixedRows(1);
  const int widths[4] = {500, 5000, 1000, 1000};
  for (int c = 0; c < 4; ++c) {
    grid_->setColWidth(c, widths[c]);
    // The parameter names in column 1 keep their default alignment; only the numeric columns are
    // set.
    if (c != 1) grid_->setColAlignment(c, 3);
  }
  // Cells are written only where the text differs, so a keystroke does not rewrite the whole grid.
  for (int r = 0; r < static_cast<int>(m.rows.size()); ++r)
    for (int c = 0; c < 4; ++c)
      if (grid_->textMatrix(r, c) != m.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
        grid_->setTextMatrix(r, c, m.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
}

}  // namespace settings
