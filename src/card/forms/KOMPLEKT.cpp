/*
 * Shows the base's named sets in a grid above a bottom panel of label buttons and a name box.
 * Events go to list_, which holds the sets, the selection and the wanted geometry; wherever a
 * handler may change what is seen, it then calls redisplay(), which redraws the whole window from
 * that state. A resize takes the same path: the new size goes to list_, and the size it answers
 * with is applied.
 */
#include "card/forms/KOMPLEKT.h"

#include <QLabel>
#include <algorithm>

#include "card/forms/A_A.h"
#include "platform/fonts.h"
#include "platform/units.h"

namespace card {

namespace {
constexpr int kNameBoxLeft = 30, kNameBoxWidth = 4750;
}  // namespace

// A label in the bottom panel that serves as a button. It is filed under name for control() to
// find, and the caller puts the click handler on the returned pointer.
platform::Label* KOMPLEKT::button(const std::string& name, const std::string& caption, int left, int width) {
  auto* b = new platform::Label(niz_);
  b->setCaption(caption);
  b->setFont(platform::makeFont("Arial", 7));
  b->setWordWrap(true);
  static_cast<QLabel*>(b)->setAlignment(Qt::AlignCenter);
  b->setBorder(true);
  b->setCursor(Qt::PointingHandCursor);
  platform::setTwipsGeometry(*b, left, 30, width, 330);
  controls_[name] = b;
  return b;
}

KOMPLEKT::KOMPLEKT(model::Session& session) : Form(session, ClassName), list_(session) {
  // The window has no caption. An empty title would have the title bar show the program's
  // name in its place; a blank one shows nothing.
  setCaption(" ");
  setBorderStyle(BorderStyle::SizableToolWindow);
  grid_ = new platform::FlexGrid(this);
  grid_->setCols(4);
  grid_->setRows(1);
  grid_->setFixedRows(1);
  grid_->setFixedCols(0);
  grid_->onClick = [this] { FGrCB_Click(grid_->mouseRow()); };
  niz_ = new platform::Panel(this);
  niz_->setBorder(true);
  button("IZM_", "⇔", 30, 250)->onClick = [this] {
    list_.IZM_Click();
    redisplay();
  };
  button("Image5(1)", "▲", 300, 250)->onClick = [this] {
    list_.Image5_Click(1);
    redisplay();
  };
  button("Image5(0)", "▼", 570, 250)->onClick = [this] {
    list_.Image5_Click(0);
    redisplay();
  };
  button("Image2", "✖", 840, 250)->onClick = [this] {
    list_.Image2_Click();
    redisplay();
  };
  button("KomplSave", "сохранить", 1110, 750)->onClick = [this] { list_.KomplSave_Click(); };
  button("Dopp", "добавить текущий набор", 1880, 1250)->onClick = [this] {
    list_.Dopp_Click();
    redisplay();
  };
  text1_ = new platform::TextBox(niz_);
  text1_->setText("Текущий набор");
  text1_->keys.onKeyUp = [this](int&, int) {
    list_.Text1_KeyUp(text1_->text());
    redisplay();
  };
}

void KOMPLEKT::onLoad() {
  setLeft(70);
  setTop(7000);
  list_.Form_Load();
  redisplay();
}

void KOMPLEKT::onResize() {
  // redisplay() sets the window's size itself, which can bring a resize back here; laying_ stops
  // that from starting a second round.
  if (laying_) return;
  list_.Form_Resize(Width(), Height());
  redisplay();
}

void KOMPLEKT::FGrCB_Click(int row) {
  auto* card = static_cast<A_A*>(platform::windowsOf(session()).find(A_A::ClassName));
  const std::string name = list_.FGrCB_Click(row, card ? &card->controller() : nullptr);
  if (list_.editView() && list_.selected() > 0) {
    // Filling the box with the clicked set's name is not typing, so its events are held back.
    platform::Silently quiet(*text1_);
    text1_->setText(name);
  }
  redisplay();
}

void KOMPLEKT::redisplay() {
  const auto& g = list_.geometry();
  laying_ = true;
  if (Width() != g.windowWidth) setWidth(g.windowWidth);
  if (Height() != g.windowHeight) setHeight(g.windowHeight);
  laying_ = false;
  platform::setTwipsGeometry(*grid_, 0, 0, g.gridWidth, std::max(0, g.gridHeight));
  platform::setTwipsGeometry(*niz_, 0, std::max(0, ScaleHeight() - g.panelHeight), ScaleWidth(), g.panelHeight);
  // The name box keeps its designed width where the panel has room for it, and else ends as
  // far inside the panel's right edge as it begins inside its left one.
  const int nameBoxWidth = std::min(kNameBoxWidth, ScaleWidth() - 2 * kNameBoxLeft);
  // With ScaleWidth() at 3000 the width is min(4750, 3000 - 60) = 2940; from 4810 up it stays
  // 4750. The max keeps a very narrow window from giving a negative width.
  platform::setTwipsGeometry(*text1_, kNameBoxLeft, 420, std::max(0, nameBoxWidth), 330);
  text1_->setVisible(g.nameBoxShown);
  platform::Silently quiet(*grid_);
  const auto& sets = list_.sets();
  grid_->setRows(static_cast<int>(sets.size()) + 1);
  grid_->setTextMatrix(0, 0, " N");
  // Height 0 hides the fixed heading row, so the first visible line is row 1 and set i stands in
  // row i + 1.
  grid_->setRowHeight(0, 0);
  for (int c = 0; c < 4; ++c) grid_->setColWidth(c, std::max(0, g.columnWidths[c]));
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    grid_->setTextMatrix(r, 0, sets[i].number);
    grid_->setTextMatrix(r, 1, sets[i].name);
    grid_->setTextMatrix(r, 2, sets[i].record);
    grid_->setTextMatrix(r, 3, sets[i].page);
  }
  // selected() counts from 1 as the grid's rows do; at 0 the grid's current row is left alone.
  if (list_.selected() > 0) grid_->setRow(list_.selected());
}

}  // namespace card
