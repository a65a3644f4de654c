#include "card/forms/nPOST.h"

#include <QEvent>
#include <QLabel>

#include "card/forms/A_A.h"
#include "card/forms/FrmPoTab.h"
#include "design/forms/card_skin_paint.h"
#include "platform/fonts.h"
#include "platform/units.h"

namespace card {

nPOST::nPOST(model::Session& session) : Form(session, ClassName) {
  setBorderStyle(BorderStyle::SizableToolWindow);
  setCaption(SameIdList::kCaption);
  setWidth(4000);
  setHeight(3000);
  grP_ = makeListGrid(this);
  grP_->installEventFilter(this);
  grP_->onSelChange = [this] {
    if (SameIdList* l = logic()) l->GR_P_userSelect(grP_->row());
  };
  strip_ = new platform::Panel(this);
  const auto link = [this](const std::string& caption, int left, int width) {
    auto* l = new platform::Label(strip_);
    l->setCaption(caption);
    l->setFont(platform::makeFont("Arial", 8));
    l->setCursor(Qt::PointingHandCursor);
    platform::setTwipsGeometry(*l, left, 60, width, 260);
    return l;
  };
  label5_ = link("Настройка таблицы", 60, 1700);
  label5_->onClick = [this] {
    if (SameIdList* l = logic()) l->Label5_Click();
  };
  label5_->mouse.onMouseMove = [this](int, int, double, double) {
    label5_->setFont(platform::makeFont("Arial", 8, true));
  };
  grafs_ = link("динамика-графики", 1800, 1600);
  grafs_->onClick = [this] {
    if (SameIdList* l = logic()) l->Grafs_Click();
  };
  // A 3-D border while the button is held, a plain one while the mouse is over it.
  platform::showPressedWhileHeld(*grafs_);
  grafs_->mouse.onMouseMove = [this](int, int, double, double) { grafs_->setBorder(true); };
  strip_->mouse.onMouseMove = [this](int, int, double, double) {
    label5_->setFont(platform::makeFont("Arial", 8));
    grafs_->setBorder(false);
  };
  nastt_ = link("⚙", 0, 400);
  nastt_->setFont(platform::makeFont("Arial", 11, true));
  static_cast<QLabel*>(nastt_)->setAlignment(Qt::AlignCenter);
  nastt_->setToolTip("настройка таблицы");
  nastt_->onClick = [this] {
    if (SameIdList* l = logic()) l->NASTT_Click();
  };
}

SameIdList* nPOST::logic() {
  auto* card = static_cast<A_A*>(platform::windowsOf(session()).find(A_A::ClassName));
  if (!card) return nullptr;
  SameIdList& l = card->recordLists().sameId();
  l.setView(this);
  return &l;
}

void nPOST::silently(const std::function<void()>& change) {
  platform::Silently quiet(*grP_);
  change();
}

void nPOST::setSelectionColours(std::uint32_t back, std::uint32_t fore) { setListSelectionColours(*grP_, back, fore); }

void nPOST::showFormByCode(int code) { platform::ShowFormByCode(session(), code); }

void nPOST::onLoad() {
  grP_->setFont(platform::makeFont("Arial", 9, session().baseSettings.CardBoldAll == 1));
  if (SameIdList* l = logic()) l->Form_Load();
  design::paintBesideCard(*this);
}

void nPOST::onActivate(bool) {
  if (SameIdList* l = logic()) l->Form_Activate();
}

void nPOST::layOutControls() {
  if (isMinimized()) return;
  const ListControlsLayout l = sameIdListControls(Height(), ScaleWidth(), ScaleHeight());
  platform::setTwipsGeometry(*grP_, l.grid.left, l.grid.top, l.grid.width, l.grid.height);
  platform::setTwipsGeometry(*strip_, l.strip.left, l.strip.top, l.strip.width, l.strip.height);
  const services::TwipsRect& icon = l.settingsIcon;
  platform::setTwipsGeometry(*nastt_, icon.left, icon.top, icon.width, icon.height);
}

void nPOST::onResize() {
  if (SameIdList* l = logic()) {
    const ListWindowResize r = l->Form_Resize(Width(), Height(), isMinimized());
    if (!r.ignored && r.width != Width()) setWidth(r.width);
  }
  layOutControls();
}

void nPOST::onUnload() {
  if (SameIdList* l = logic()) {
    l->Form_Unload();
    l->setView(nullptr);
  }
}

bool nPOST::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grP_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    if (SameIdList* l = logic()) l->GR_P_focusChanged();
  }
  return Form::eventFilter(watched, event);
}

}  // namespace card
