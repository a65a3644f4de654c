#include "card/forms/APOISK.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>

#include "card/forms/A_A.h"
#include "card/forms/FrmPoTab.h"
#include "design/forms/card_skin_paint.h"
#include "platform/fonts.h"
#include "platform/units.h"

namespace card {

APOISK::APOISK(model::Session& session) : Form(session, ClassName) {
  setBorderStyle(BorderStyle::SizableToolWindow);
  setWidth(4000);
  setHeight(6000);
  grA_ = makeListGrid(this);
  grA_->installEventFilter(this);
  grA_->onSelChange = [this] {
    if (RegistrationList* l = logic()) l->grA_userSelect(grA_->row(), false);
  };
  grA_->mouse.onMouseDown = [this](int, int, double, double) { this->session().cardState.ListClickMark = 1; };
  grA_->mouse.onMouseUp = [this](int, int, double, double) {
    if (RegistrationList* l = logic()) l->TOP_ROW();
  };
  apoiskN_ = new platform::Panel(this);
  label5_ = new platform::Label(apoiskN_);
  label5_->setCaption("Настройка таблицы");
  label5_->setFont(platform::makeFont("Arial", 8));
  label5_->setCursor(Qt::PointingHandCursor);
  platform::setTwipsGeometry(*label5_, 60, 60, 1800, 260);
  label5_->onClick = [this] {
    if (RegistrationList* l = logic()) l->Label5_Click();
  };
  label5_->mouse.onMouseMove = [this](int, int, double, double) {
    label5_->setFont(platform::makeFont("Arial", 8, true));
  };
  apoiskN_->mouse.onMouseMove = [this](int, int, double, double) {
    label5_->setFont(platform::makeFont("Arial", 8));
  };
  nastt_ = new platform::Label(apoiskN_);
  nastt_->setCaption("⚙");
  nastt_->setFont(platform::makeFont("Arial", 11, true));
  static_cast<QLabel*>(nastt_)->setAlignment(Qt::AlignCenter);
  nastt_->setCursor(Qt::PointingHandCursor);
  nastt_->setToolTip("настройка таблицы");
  nastt_->onClick = [this] {
    if (RegistrationList* l = logic()) l->NASTT_Click();
  };
}

RegistrationList* APOISK::logic() {
  auto* card = static_cast<A_A*>(platform::windowsOf(session()).find(A_A::ClassName));
  if (!card) return nullptr;
  RegistrationList& l = card->recordLists().registration();
  l.setView(this);
  return &l;
}

void APOISK::silently(const std::function<void()>& change) {
  platform::Silently quiet(*grA_);
  change();
}

void APOISK::setSelectionColours(std::uint32_t back, std::uint32_t fore) { setListSelectionColours(*grA_, back, fore); }

void APOISK::showFormByCode(int code) { platform::ShowFormByCode(session(), code); }

void APOISK::onLoad() {
  grA_->setFont(platform::makeFont("Arial", 9, session().baseSettings.CardBoldAll == 1));
  if (RegistrationList* l = logic()) l->Form_Load();
  design::paintBesideCard(*this);
}

void APOISK::onActivate(bool) {
  if (RegistrationList* l = logic()) l->Form_Activate();
}

void APOISK::layOutControls() {
  if (isMinimized()) return;
  const ListControlsLayout l = registrationListControls(ScaleWidth(), ScaleHeight());
  platform::setTwipsGeometry(*grA_, l.grid.left, l.grid.top, l.grid.width, l.grid.height);
  platform::setTwipsGeometry(*apoiskN_, l.strip.left, l.strip.top, l.strip.width, l.strip.height);
  const services::TwipsRect& icon = l.settingsIcon;
  platform::setTwipsGeometry(*nastt_, icon.left, icon.top, icon.width, icon.height);
}

void APOISK::onResize() {
  if (RegistrationList* l = logic()) {
    const int gridHeight = registrationListControls(ScaleWidth(), ScaleHeight()).grid.height;
    // The height of a data row: the header row's is set apart (the settings link makes it 200).
    const int cellHeight = grA_->rows() > grA_->fixedRows()
                               ? grA_->rowHeight(grA_->fixedRows())
                               : platform::pixelsToTwips(grA_->verticalHeader()->defaultSectionSize());
    const ListWindowResize r = l->Form_Resize(Width(), Height(), isMinimized(), gridHeight, std::max(1, cellHeight));
    if (!r.ignored && r.width != Width()) setWidth(r.width);
  }
  layOutControls();
}

void APOISK::onUnload() {
  if (RegistrationList* l = logic()) {
    l->Form_Unload();
    l->setView(nullptr);
  }
}

bool APOISK::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grA_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    if (RegistrationList* l = logic()) l->grA_focusChanged();
  }
  return Form::eventFilter(watched, event);
}

}  // namespace card
