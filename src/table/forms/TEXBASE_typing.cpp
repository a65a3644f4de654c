// TEXBASE's typing: the keys, clicks, cell changes, focus and wheel of the grids and text boxes.
#include "table/forms/TEXBASE.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWheelEvent>

#include "platform/colours.h"

namespace table {

void TEXBASE::wireTyping() {
  const auto run = [this](auto&& work) { quietly(work); };
  grid1_->onSelChange = [this, run] { run([&] { editor_.cellChange(); }); };
  // A click on a fixed row is no click on a cell: on the names row it edits a column's name.
  const auto namesRow = [](platform::FlexGrid& g) {
    return g.mouseRow() >= 0 && g.mouseRow() < g.fixedRows() && g.mouseCol() >= g.fixedCols();
  };
  grid1_->onClick = [this, run, namesRow] {
    run([&] {
      if (namesRow(*grid1_)) editor_.namesRowClick(Control::Grid1, grid1_->mouseCol());
      else editor_.Grid1_Click();
    });
  };
  grid1_->keys.onKeyDown = [this, run](int& code, int shift) { run([&] { editor_.Grid1_KeyDown(code, shift); }); };
  grid1_->keys.onKeyPress = [this, run](int& key) { run([&] { editor_.Grid1_KeyPress(key); }); };
  grid1_->keys.onKeyUp = [this, run](int& code, int) { run([&] { editor_.Grid1_KeyUp(code); }); };

  grid8_->onSelChange = [this, run] { run([&] { editor_.Grid8_RowColChange(); }); };
  grid8_->onClick = [this, run] { run([&] { editor_.Grid8_Click(); }); };
  grid8_->keys.onKeyDown = [this, run](int& code, int) { run([&] { editor_.Grid8_KeyDown(code); }); };
  grid8_->keys.onKeyPress = [this, run](int& key) { run([&] { editor_.Grid8_KeyPress(key); }); };

  text1_->keys.onKeyDown = [this, run](int& code, int) { run([&] { editor_.Text1_KeyDown(code); }); };
  text1_->keys.onKeyPress = [this, run](int& key) { run([&] { editor_.Text1_KeyPress(key); }); };
  // Every change of the box's text reaches the cell, as each key's release does: keys of
  // letters outside the Latin alphabet have no key code of their own.
  text1_->onChange = [this, run] { run([&] { editor_.Text1_KeyUp(); }); };
  text14_->keys.onKeyPress = [this, run](int& key) { run([&] { editor_.Text14_KeyPress(key); }); };

  grid2_->onSelChange = [this, run] { run([&] { editor_.Grid2_RowColChange(); }); };
  grid2_->onClick = [this, run, namesRow] {
    run([&] {
      if (namesRow(*grid2_)) editor_.namesRowClick(Control::Grid2, grid2_->mouseCol());
      else editor_.Grid2_Click();
    });
  };
  grid2_->keys.onKeyDown = [this, run](int& code, int shift) { run([&] { editor_.Grid2_KeyDown(code, shift); }); };
  grid2_->keys.onKeyPress = [this, run](int& key) { run([&] { editor_.Grid2_KeyPress(key); }); };
  grid2_->keys.onKeyUp = [this, run](int& code, int) { run([&] { editor_.Grid2_KeyUp(code); }); };
  text3_->keys.onKeyPress = [this, run](int& key) { run([&] { editor_.Text3_KeyPress(key); }); };

  for (QWidget* w : {static_cast<QWidget*>(grid1_), static_cast<QWidget*>(grid8_), static_cast<QWidget*>(text1_),
                     static_cast<QWidget*>(grid2_), static_cast<QWidget*>(text3_)})
    w->installEventFilter(this);
  // The grids show a window of the base's rows: the wheel over them moves the window.
  for (platform::FlexGrid* g : {grid1_, grid5_, grid8_}) g->viewport()->installEventFilter(this);
}

bool TEXBASE::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel &&
      (watched == grid1_->viewport() || watched == grid5_->viewport() || watched == grid8_->viewport())) {
    // Whole notches of 120, as many rows a notch as the desktop scrolls lines.
    wheelRemainder_ += static_cast<QWheelEvent*>(event)->angleDelta().y();
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    if (notches != 0 && canOpen_) quietly([&] { editor_.wheelRows(-notches * QApplication::wheelScrollLines()); });
    return true;
  }
  const bool in = event->type() == QEvent::FocusIn;
  if ((in || event->type() == QEvent::FocusOut) && canOpen_) {
    // Only the focus moving between the window's own controls counts: a message box, a
    // dialog or another application taking it leaves the typing as it is.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      quietly([&] {
        if (watched == grid1_) in ? editor_.Grid1_GotFocus() : editor_.Grid1_LostFocus();
        else if (watched == grid8_) in ? editor_.Grid8_GotFocus() : editor_.Grid8_LostFocus();
        else if (watched == text1_ && !in) editor_.Text1_LostFocus();
        else if (watched == grid2_ && !in) editor_.Grid2_LostFocus();
        else if (watched == text3_) {
          platform::setBackColour(*text3_, in ? 0xFFFFFF : 0xC0C0C0);
          if (!in) editor_.Text3_LostFocus();
        }
      });
    }
  }
  return Form::eventFilter(watched, event);
}

}  // namespace table
