/*
 * Edits stored forecast functions in place, without a save step. Choosing a line in the list sets
 * CurrentForecast in the session, and POKAZ_UST reads that function back into the grid and the
 * boxes. Edits go the other way key by key: the boxes write header rows when a key is released,
 * and the grid hands its keys to entry_, which must first be told through shown() what the grid
 * displays. A resize returns the grid to the questionnaire and refills the list.
 */
#include "forecast/forms/FAN_UST.h"

#include "forecast/forecast_store.h"
#include "forecast/state.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "services/key_filters.h"

namespace forecast::forms {

namespace {

constexpr int kWidth = 12000;
// Leaves room for the three rows of boxes above, the lowest of which ends at 1800 + 330 = 2130.
constexpr int kGridTop = 2300;
// A key code, compared in FG02_KeyDown. As a character 46 is the full stop, so it must not be
// tested in FG02_KeyPress.
constexpr int kDelete = 46;

}  // namespace

platform::TextBox* FAN_UST::box(QWidget* parent, const char* name, int left, int top, int width) {
  auto* b = new platform::TextBox(parent);
  b->setObjectName(QString::fromUtf8(name));
  platform::MoveControl(*b, left, top, width, 330);
  return b;
}

// No pointer is kept, so these captions stay as created; the Qt parent owns them.
void FAN_UST::caption(QWidget* parent, const char* name, const std::string& text, int left, int top, int width) {
  auto* l = new platform::Label(parent);
  l->setObjectName(QString::fromUtf8(name));
  l->setCaption(text);
  platform::MoveControl(*l, left, top, width, 300);
}

FAN_UST::FAN_UST(model::Session& s) : Form(s, ClassName) {
  setCaption("Весовые функции");
  setWidth(kWidth);
  setHeight(8000);
  top_ = new platform::Panel(this);
  top_->setObjectName(QString::fromUtf8("Рисунок2"));
  platform::MoveControl(*top_, 0, 0, kWidth, 900);
  variantic_ = new platform::ListBox(top_);
  variantic_->setObjectName("Variantic");
  // Focus would make the first line current, which chooses what nobody clicked.
  variantic_->setFocusPolicy(Qt::NoFocus);
  platform::MoveControl(*variantic_, 50, 50, 3000, 800);
  variantic_->onClick = [this] { Variantic_Click(); };
  caption(top_, "Label1", "КРИТЕРИЙ :", 3150, 90, 1100);
  txt1_ = box(top_, "Txt1", 4300, 50, 3000);
  txt11_ = box(top_, "Txt11", 7400, 50, 1300);
  caption(top_, "Label2", "Адекватность реальной зависимости   F / Fкр =", 3150, 500, 4600);
  adekba_ = box(top_, "ADEKBA", 7800, 460, 2500);
  caption(this, "M23", "наим верхней границы", 50, 1030, 2300);
  hiGr_ = box(this, "HiGr", 2400, 1000, 2000);
  hiGr2_ = box(this, "HiGr2", 4500, 1000, 1200);
  caption(this, "M23_4", "зона неопределенности", 50, 1430, 2300);
  zone_ = box(this, "Текст1", 2400, 1400, 2000);
  // A constant text: POKAZ_UST does not refill this box and no key handler stores it.
  zone_->setText("не опр");
  caption(this, "M24", "наим нижней границы", 50, 1830, 2300);
  lowGr_ = box(this, "LowGr", 2400, 1800, 2000);
  lowGr2_ = box(this, "LowGr2", 4500, 1800, 1200);
  caption(this, "Mconst", "CONST =", 7000, 1430, 1000);
  tconst_ = box(this, "Tconst", 8100, 1400, 1500);
  grid_ = new platform::FlexGrid(this);
  grid_->setObjectName("FG02");
  // The functions' types and figures whole, their columns as wide as they need.
  grid_->setColumnsFitCells(true);
  grid_->keys.onKeyPress = [this](int& key) { FG02_KeyPress(key); };
  grid_->keys.onKeyDown = [this](int& key, int) { FG02_KeyDown(key); };

  // The boxes write their rows of the function at every key released.
  for (const auto& [b, row] : {std::pair{txt1_, Row::Name}, std::pair{adekba_, Row::Adequacy},
                               std::pair{hiGr_, Row::UpperName}, std::pair{lowGr_, Row::LowerName}}) {
    // The handler outlives the loop, so it captures plain copies of the pointer and the row.
    // Before C++20 a lambda cannot capture structured bindings at all.
    platform::TextBox* target = b;
    const int r = row;
    // On release the box already holds the new character, so its whole text is stored. Texts set
    // by POKAZ_UST release no key and are not written back.
    b->keys.onKeyUp = [this, target, r](int&, int) { setHeaderText(session(), r, target->text()); };
  }
  for (const auto& [b, row] :
       {std::pair{tconst_, Row::Constant}, std::pair{hiGr2_, Row::UpperBound}, std::pair{lowGr2_, Row::LowerBound}}) {
    platform::TextBox* target = b;
    const int r = row;
    // The filter sees the key before it reaches the box, together with the text so far, and its
    // result replaces the key. The store is written afterwards, on release.
    b->keys.onKeyPress = [this, target](int& key) {
      key = services::FilterNumberKey(key, target->text(), session().formats);
    };
    b->keys.onKeyUp = [this, target, r](int&, int) { setHeaderNumber(session(), r, target->text()); };
  }
}

void FAN_UST::onResize() {
  // Moving and sizing the form below can raise another resize; the flag ends such a nested call at
  // once.
  if (resizing_) return;
  resizing_ = true;
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  setLeft(0);
  setTop(0);
  // The form stays at the top left corner with a fixed width, so in effect only its height is the
  // user's to change.
  setWidth(kWidth);
  // The grid takes the height that is left, at least 600: a ScaleHeight of 7500 gives 7500 - 2300
  // - 100 = 5100.
  platform::MoveControl(*grid_, 50, kGridTop, 11000, std::max(ScaleHeight() - kGridTop - 100, 600));
  // The questionnaire view until a function is chosen again.
  const EditorGrid g = questionnaireView(session());
  showGrid(g);
  const int widths[] = {400, 2900, 700, 1700, 1500, 1500, 1500};
  for (int c = 0; c < 7; ++c) grid_->setColWidth(c, widths[c]);
  for (const int c : {0, 3}) grid_->setColAlignment(c, 0);
  for (int c = 4; c <= 6; ++c) grid_->setColAlignment(c, 2);
  // Functions count from 1, so 0 tells entry_ that none is on display and a key cannot count for
  // the function shown before.
  entry_.shown(0, 0, 0);
  {
    // Refilling the list must not count as choosing a function.
    platform::Silently quiet(*variantic_);
    variantic_->Clear();
    for (const std::string& name : functionNames(session())) variantic_->AddItem(name);
  }
  resizing_ = false;
}

void FAN_UST::showGrid(const EditorGrid& g) {
  // The colouring below moves the current cell about, which must not look like the user's moves.
  platform::Silently quiet(*grid_);
  grid_->Clear();
  // The fixed rows and columns are dropped before the size changes and set again after it, so a
  // smaller table never has more fixed lines than lines.
  grid_->setFixedCols(0);
  grid_->setFixedRows(0);
  // One fixed row and three fixed columns need at least 2 by 4 to leave a cell free.
  grid_->setRows(std::max(g.rows, 2));
  grid_->setCols(std::max(g.cols, 4));
  grid_->setFixedRows(1);
  grid_->setFixedCols(3);
  for (int r = 0; r < g.rows; ++r) {
    for (int c = 0; c < g.cols; ++c) {
      const EditorCell& cell = g.at(r, c);
      grid_->setTextMatrix(r, c, cell.text);
      if (!cell.back && !cell.fore) continue;
      // Text is written by coordinates, but a colour goes to the current cell, so that cell is
      // moved here first. Cells without a colour skip this.
      grid_->setRow(r);
      grid_->setCol(c);
      if (cell.back) grid_->setCellBackColor(*cell.back);
      if (cell.fore) grid_->setCellForeColor(*cell.fore);
    }
  }
  // Ends on the first free cell, row 1 and column 3. A table of one row or up to three columns
  // falls back to 0 there.
  grid_->setRow(g.rows > 1 ? 1 : 0);
  grid_->setCol(g.cols > 3 ? 3 : 0);
}

void FAN_UST::Variantic_Click() {
  session().forecast.CurrentForecast = variantic_->ListIndex() + 1;
  POKAZ_UST();
}

// Without a result the grid and boxes keep what they show.
void FAN_UST::POKAZ_UST() {
  const auto d = forecast::POKAZ_UST(session());
  if (!d) return;
  showGrid(d->grid);
  // The factor's number with its parameter's (" 1. (12)") needs more room than an index.
  grid_->setColWidth(0, 900);
  const int k = session().forecast.CurrentForecast;
  // entry_ gets the grid's size less two rows and five columns: 10 by 7 becomes 8 and 2. A change
  // in the grid's layout must be followed here.
  entry_.shown(k, d->grid.rows - 2, d->grid.cols - 5);
  const FunctionBoxes& b = d->boxes;
  for (const auto& [box, text] : {std::pair{txt1_, &b.Txt1}, std::pair{tconst_, &b.Tconst},
                                  std::pair{adekba_, &b.ADEKBA}, std::pair{hiGr_, &b.HiGr}, std::pair{lowGr_, &b.LowGr},
                                  std::pair{hiGr2_, &b.HiGr2}, std::pair{lowGr2_, &b.LowGr2}}) {
    // Filling a box is not an edit, so its change events are held back.
    platform::Silently quiet(*box);
    box->setText(*text);
  }
}

void FAN_UST::FG02_KeyPress(int& key) {
  const int row = grid_->row(), col = grid_->col();
  // Tested on the key as it arrived. Escape is passed on afterwards, while other keys are set to 0
  // so that the grid does nothing with them.
  const bool escape = key == 27;
  // An empty result leaves the cell's text alone; otherwise the returned text replaces it.
  if (const auto text = entry_.key(session(), row, col, key)) grid_->setTextMatrix(row, col, *text);
  // The grid itself never edits a cell.
  if (!escape) key = 0;
}

// Keys other than Delete go through untouched, so the arrows still move about the grid.
void FAN_UST::FG02_KeyDown(int& key) {
  if (key != kDelete) return;
  const int row = grid_->row(), col = grid_->col();
  if (const auto text = entry_.deleteKey(session(), row, col)) grid_->setTextMatrix(row, col, *text);
}

}  // namespace forecast::forms
