#include "card/forms/nPOST.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "card/forms/A_A.h"
#include "design/forms/card_skin_paint.h"
#include "platform/fonts.h"
#include "platform/units.h"

namespace card {

namespace {
// What the window manager's title bar takes beside the title, in pixels: the window's icon,
// its three buttons and the padding between them.
constexpr int kTitleBarRoom = 128;

// The window's own width: 4000 twips, or as wide as its title needs. Window managers draw
// titles bold in the system's sans serif face, at about the size of the application's font.
// The docked lists take this width until they have one of their own.
int ownWidth() {
  QFont title(QStringLiteral("Sans Serif"));
  title.setPointSizeF(QApplication::font().pointSizeF());
  title.setBold(true);
  const int text = QFontMetrics(title).horizontalAdvance(QString::fromUtf8(SameIdList::kCaption));
  return std::max(4000, platform::pixelsToTwips(text + kTitleBarRoom));
}
}  // namespace

nPOST::nPOST(model::Session& session) : RecordListForm(session, ClassName) {
  setCaption(SameIdList::kCaption);
  setWidth(ownWidth());
  setHeight(3000);
  grid_->onSelChange = [this] {
    if (SameIdList* l = logic()) l->GR_P_userSelect(grid_->row());
  };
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

void nPOST::onLoad() {
  setListFont();
  if (SameIdList* l = logic()) l->Form_Load();
  design::paintBesideCard(*this);
}

void nPOST::onActivate(bool) {
  if (SameIdList* l = logic()) l->Form_Activate();
}

ListControlsLayout nPOST::controlsLayout() const { return sameIdListControls(Height(), ScaleWidth(), ScaleHeight()); }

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

void nPOST::gridFocusChanged() {
  if (SameIdList* l = logic()) l->GR_P_focusChanged();
}

}  // namespace card
