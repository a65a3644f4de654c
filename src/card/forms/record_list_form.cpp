/*
 * Holds what the docked record lists share: a window with a grid and a settings strip, which a
 * list's logic works on through ListWindowView. Derived windows supply the layout and the reaction
 * to focus changes, and make the strip's labels; this base applies the layout and watches the grid
 * for focus events.
 */
#include "card/forms/record_list_form.h"

#include <QEvent>
#include <QPalette>

#include "model/session.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/units.h"

namespace card {

platform::FlexGrid* makeListGrid(QWidget* parent) {
  auto* grid = new platform::FlexGrid(parent);
  grid->setRows(1);
  grid->setCols(3);
  grid->setFixedRows(1);
  grid->setFixedCols(0);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setColumnsFitHeadings(true);  // the parameters' names whole above their columns
  return grid;
}

void setListSelectionColours(platform::FlexGrid& grid, std::uint32_t back, std::uint32_t fore) {
  QPalette p = grid.palette();
  p.setColor(QPalette::Highlight, platform::toQColor(back));
  p.setColor(QPalette::HighlightedText, platform::toQColor(fore));
  grid.setPalette(p);
}

RecordListForm::RecordListForm(model::Session& session, const char* className)
    : Form(session, className), grid_(makeListGrid(this)), strip_(new platform::Panel(this)) {
  setBorderStyle(BorderStyle::SizableToolWindow);
  // Focus events go to the grid and not to the form, so the form must filter them to learn of
  // them.
  grid_->installEventFilter(this);
}

void RecordListForm::silently(const std::function<void()>& change) {
  platform::Silently quiet(*grid_);
  change();
}

void RecordListForm::setSelectionColours(std::uint32_t back, std::uint32_t fore) {
  setListSelectionColours(*grid_, back, fore);
}

void RecordListForm::showFormByCode(int code) { platform::ShowFormByCode(session(), code); }

void RecordListForm::setListFont() {
  grid_->setFont(platform::makeFont("Arial", 9, session().baseSettings.CardBoldAll == 1));
}

// Call it only after the derived list has made nastt_, which is placed here too. A minimised
// window is left as it was, since its size says nothing about the layout.
void RecordListForm::layOutControls() {
  if (isMinimized()) return;
  const ListControlsLayout l = controlsLayout();
  platform::setTwipsGeometry(*grid_, l.grid.left, l.grid.top, l.grid.width, l.grid.height);
  platform::setTwipsGeometry(*strip_, l.strip.left, l.strip.top, l.strip.width, l.strip.height);
  const services::TwipsRect& icon = l.settingsIcon;
  platform::setTwipsGeometry(*nastt_, icon.left, icon.top, icon.width, icon.height);
}

bool RecordListForm::eventFilter(QObject* watched, QEvent* event) {
  // The event is only noted here; it still goes on to the base class, so the grid handles its
  // focus as usual.
  if (watched == grid_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) gridFocusChanged();
  return Form::eventFilter(watched, event);
}

}  // namespace card
