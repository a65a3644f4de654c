/*
 * Shows a record list in its own window beside the card and leaves the decisions to a
 * RegistrationList reached through the card's window. Grid, label and window events are passed on
 * to that object, which gets this window as its view on each lookup. When no card window is found,
 * the forwarded events do nothing, while painting and control layout still run.
 */
#include "card/forms/APOISK.h"

#include <QHeaderView>
#include <QLabel>

#include "card/forms/A_A.h"
#include "design/forms/card_skin_paint.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "services/card_state.h"

namespace card {

APOISK::APOISK(model::Session& session) : RecordListForm(session, ClassName) {
  setCaption(RegistrationList::kCaption);
  // Docked narrow beside the card, it stays as wide as its caption, which names the list.
  setWidthHoldsCaption(true);
  setWidth(4000);
  setHeight(6000);
  grid_->onSelChange = [this] {
    if (RegistrationList* l = logic()) l->grA_userSelect(grid_->row(), false);
  };
  grid_->mouse.onMouseDown = [this](int, int, double, double) { this->session().cardState.ListClickMark = 1; };
  grid_->mouse.onMouseUp = [this](int, int, double, double) {
    if (RegistrationList* l = logic()) l->TOP_ROW();
  };
  label5_ = new platform::Label(strip_);
  label5_->setCaption("Настройка таблицы");
  label5_->setFont(platform::makeFont("Arial", 8));
  label5_->setCursor(Qt::PointingHandCursor);
  platform::setTwipsGeometry(*label5_, 60, 60, 1800, 260);
  label5_->onClick = [this] {
    if (RegistrationList* l = logic()) l->Label5_Click();
  };
  // The hover font has no leave handler here: the strip's own mouse move, just below, puts the
  // plain font back.
  label5_->mouse.onMouseMove = [this](int, int, double, double) {
    label5_->setFont(platform::makeFont("Arial", 8, true));
  };
  strip_->mouse.onMouseMove = [this](int, int, double, double) { label5_->setFont(platform::makeFont("Arial", 8)); };
  nastt_ = new platform::Label(strip_);
  nastt_->setCaption("⚙");
  nastt_->setFont(platform::makeFont("Arial", 11, true));
  static_cast<QLabel*>(nastt_)->setAlignment(Qt::AlignCenter);
  nastt_->setCursor(Qt::PointingHandCursor);
  nastt_->setToolTip("настройка таблицы");
  nastt_->onClick = [this] {
    if (RegistrationList* l = logic()) l->NASTT_Click();
  };
}

// Looked up anew for each event, so no pointer to the card is kept here; callers must test for
// null. Each successful call also attaches this window as the view.
RegistrationList* APOISK::logic() {
  auto* card = static_cast<A_A*>(platform::windowsOf(session()).find(A_A::ClassName));
  if (!card) return nullptr;
  RegistrationList& l = card->recordLists().registration();
  l.setView(this);
  return &l;
}

void APOISK::onLoad() {
  setListFont();
  if (RegistrationList* l = logic()) l->Form_Load();
  design::paintBesideCard(*this);
}

void APOISK::onActivate(bool) {
  if (RegistrationList* l = logic()) l->Form_Activate();
}

ListControlsLayout APOISK::controlsLayout() const { return registrationListControls(ScaleWidth(), ScaleHeight()); }

void APOISK::onResize() {
  if (RegistrationList* l = logic()) {
    const int gridHeight = controlsLayout().grid.height;
    // The height of a data row: the header row's is set apart (the settings link makes it 200).
    const int cellHeight = grid_->rows() > grid_->fixedRows()
                               ? grid_->rowHeight(grid_->fixedRows())
                               : platform::pixelsToTwips(grid_->verticalHeader()->defaultSectionSize());
    // The floor of 1 keeps a zero row height from reaching the logic.
    const ListWindowResize r = l->Form_Resize(Width(), Height(), isMinimized(), gridHeight, std::max(1, cellHeight));
    // Setting the width only when it differs lets a repeated resize settle.
    if (!r.ignored && r.width != Width()) setWidth(r.width);
  }
  // Comes last so that the controls are placed by the corrected width.
  layOutControls();
}

void APOISK::onUnload() {
  if (RegistrationList* l = logic()) {
    l->Form_Unload();
    // Detached after Form_Unload, which may still need the view; a later logic() call would attach
    // it again.
    l->setView(nullptr);
  }
}

void APOISK::gridFocusChanged() {
  if (RegistrationList* l = logic()) l->grA_focusChanged();
}

}  // namespace card
