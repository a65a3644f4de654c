#include "design/forms/card_skin_paint.h"

#include <QPalette>
#include <QWidget>
#include <QWindow>

#include "card/forms/APOISK.h"
#include "card/forms/APOISK_OTD.h"
#include "card/forms/KACH.h"
#include "card/forms/KACH_Text.h"
#include "card/forms/nPOST.h"
#include "platform/colours.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace design {
namespace {

// A window's own colours without passing its background to the controls in it: the grids
// and boxes keep theirs, the captions standing on it take its text colour.
void paintWindow(QWidget& w, const Colours& c) {
  QPalette pal = w.palette();
  if (c.back) pal.setColor(QPalette::Window, platform::toQColor(*c.back));
  if (c.fore) pal.setColor(QPalette::WindowText, platform::toQColor(*c.fore));
  w.setPalette(pal);
  if (c.back) w.setAutoFillBackground(true);
}

void paintBack(QWidget& w, const std::optional<std::uint32_t>& back) {
  if (back) platform::setBackColour(w, *back);
}

}  // namespace

void paintControl(QWidget* w, const Colours& c) {
  if (!w) return;
  // A transparent control shows what lies behind it, not a background of its own.
  if (c.back && !w->testAttribute(Qt::WA_TranslucentBackground)) platform::setBackColour(*w, *c.back);
  if (c.fore) platform::setForeColour(*w, *c.fore);
}

void paintGrid(platform::FlexGrid& grid, const GridColours& c) {
  if (c.cells.back) grid.setBackColor(*c.cells.back);
  if (c.cells.fore) grid.setForeColor(*c.cells.fore);
  if (c.emptyArea) {
    grid.setBackColorBkg(*c.emptyArea);
    grid.setGridColorFixed(*c.emptyArea);
  }
  QPalette pal = grid.palette();
  if (c.selection.back) pal.setColor(QPalette::Highlight, platform::toQColor(*c.selection.back));
  if (c.selection.fore) pal.setColor(QPalette::HighlightedText, platform::toQColor(*c.selection.fore));
  grid.setPalette(pal);
}

void paintBesideCard(platform::Form& window, const CardSkin& k) {
  const GridColours lists{k.listGrids, k.listGridsEmptyBack, k.listGridsSelection};
  if (auto* list = dynamic_cast<card::APOISK*>(&window)) {
    paintWindow(*list, k.window);
    paintGrid(list->grA(), lists);
  } else if (auto* sameId = dynamic_cast<card::nPOST*>(&window)) {
    paintWindow(*sameId, k.window);
    paintGrid(sameId->GR_P(), lists);
  } else if (auto* search = dynamic_cast<card::APOISK_OTD*>(&window)) {
    // The search results take the card's pair alone.
    paintGrid(search->grP(), {k.listGrids, std::nullopt, k.listGridsSelection});
  } else if (auto* editor = dynamic_cast<card::KACH*>(&window)) {
    paintBack(editor->Picture3(), k.editorListBack);
    paintBack(editor->R_DATE(), k.editorDateBack);
    paintControl(&editor->Text2(), k.editorBox);
  } else if (auto* paragraphs = dynamic_cast<card::KACH_Text*>(&window)) {
    paintBack(paragraphs->listPanel(), k.editorListBack);
  }
}

void paintBesideCard(platform::Form& window) { paintBesideCard(window, CVETA_ALL(window.session())); }

void keepAboveCard(platform::Form& window) {
  platform::Form* card = platform::windowsOf(window.session()).find("A_A");
  if (!card || card == &window) return;
  // Both native windows exist from here on; the transient link follows the card's window
  // only while it lives.
  window.winId();
  card->winId();
  if (QWindow* own = window.windowHandle()) own->setTransientParent(card->windowHandle());
}

}  // namespace design
