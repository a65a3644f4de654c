#include "documents/forms/ANKE_ZRT2.h"

#include <QPushButton>

#include "model/form_settings.h"
#include "model/session.h"
#include "platform/colours.h"
#include "platform/control_events.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/window_printer.h"

namespace documents {

namespace {

constexpr std::uint32_t kGrey = 0xE0E0E0u;
constexpr std::uint32_t kWhite = 0xFFFFFFu;

platform::Label* label(QWidget* parent, const std::string& caption, double size = 10, bool bold = false) {
  auto* l = new platform::Label(parent);
  l->setCaption(caption);
  l->setFont(platform::makeFont("Arial", size, bold));
  return l;
}

}  // namespace

RecordTextWindow::RecordTextWindow(model::Session& session, const char* className, bool documentView)
    : Form(session, className), controller_(session, *this, clipboard_, documentView), documentView_(documentView) {
  setCaption("АНКЕТА");
  for (int i = 0; i < 3; ++i) {
    zgl_[static_cast<std::size_t>(i)] = label(this, "", i == 2 ? 12 : 11, true);
    zgl_[static_cast<std::size_t>(i)]->setAlignment(2);
    zgl_[static_cast<std::size_t>(i)]->onClick = [this, i] { headerClick(i); };
  }
  ZAGol_ = new platform::TextBox(this);
  ZAGol_->hide();
  ZAGol_->onChange = [this] {
    if (ZAGol_->isVisible()) controller_.headerTyped(headerEditIndex_, ZAGol_->text());
  };
  ZAGol_->onLostFocus = [this] { ZAGol_->hide(); };
  Mist_ = label(this, "", 11, true);
  Mfio_ = label(this, "", 11, true);
  Mdata_ = label(this, "", 11);
  AANK_ = label(this, "");
  AANK_->setWordWrap(true);
  AANK_->setAlignment(0);
  AANK_->onClick = [this] {
    AANK2_->setFont(AANK_->font());
    AANK2_->show();
    AANK2_->setFocus();
  };
  AANK2_ = new platform::TextArea(this);
  AANK2_->onChange = [this] { AANK_->setCaption(AANK2_->text()); };
  Mpodpi1_ = label(this, "");
  Mpodpi2_ = label(this, "");
  mw0_[0] = label(this, "▲", 12);
  mw0_[1] = label(this, "▼", 12);
  for (int i = 0; i < 2; ++i) mw0_[static_cast<std::size_t>(i)]->onClick = [this, i] { fontClick(i); };
  Cif_ = label(this, "", 9);
  PPRR_ = label(this, "печать", 10, true);
  PPRR_->setBorderOnHover(true);
  PPRR_->onClick = [this] { printArea(); };
  UnlZRT_ = label(this, "X", 12, true);
  UnlZRT_->onClick = [this] { later([this] { Unload(); }); };
  COpOff_ = button(documentView ? "Копия в карман" : "Копия всего текста");
  connect(COpOff_, &QPushButton::clicked, this, [this] { controller_.copyWithRecordLine(); });
  CWPad_ = button(documentView ? "WordPad" : " WordPad");
  connect(CWPad_, &QPushButton::clicked, this, [this] { controller_.openInEditor(); });
  COPi2_ = button("К");
  connect(COPi2_, &QPushButton::clicked, this, [this] { clipboard_.setText(AANK2_->text()); });
  COPi3_ = button("К");
  connect(COPi3_, &QPushButton::clicked, this, [this] { clipboard_.setText(AANK_->caption()); });
}

QPushButton* RecordTextWindow::button(const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), this);
  b->setFont(platform::makeFont("Arial", 9));
  return b;
}

void RecordTextWindow::onLoad() {
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(session(), "FA", &placed, 1);
  // The separator read last is in force: this window's settings when they hold one.
  const std::string& separator = session().windowOptions.RecordTextSeparator;
  if (!separator.empty()) session().baseSettings.RecordTextSeparator = separator;
  applyFont();
  onResize();
}

void RecordTextWindow::onActivate(bool) {
  ZAGol_->hide();
  controller_.activate();
  posle();
}

void RecordTextWindow::showLabels(const RecordTextLabels& l) {
  for (std::size_t i = 0; i < 3; ++i) zgl_[i]->setCaption(l.headers[i]);
  Mist_->setCaption(l.id);
  Mfio_->setCaption(l.name);
  Mdata_->setCaption(l.date);
  Mdata_->setVisible(l.dateShown);
  AANK_->setCaption(l.body);
  AANK2_->setText(l.body);
  Mpodpi1_->setCaption(l.signature1);
  Mpodpi2_->setCaption(l.signature2);
}

std::string RecordTextWindow::editText() const {
  std::string out;
  for (const char c : AANK2_->text()) {
    if (c == '\r') continue;
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

void RecordTextWindow::showHeader(int index, const std::string& text) { Zgl(index).setCaption(text); }

void RecordTextWindow::headerClick(int i) {
  headerEditIndex_ = i;
  const platform::Label& z = Zgl(i);
  ZAGol_->setGeometry(z.geometry());
  ZAGol_->setFont(z.font());
  ZAGol_->setAlignment(z.alignment());
  ZAGol_->setText(z.caption());
  ZAGol_->show();
  ZAGol_->setFocus();
}

void RecordTextWindow::applyFont() {
  const float size = controller_.fontSize();
  const QFont f = platform::makeFont("Arial", size);
  Cif_->setCaption(QString::number(static_cast<double>(size)).toStdString());
  AANK_->setFont(f);
  Mpodpi1_->setFont(f);
  Mpodpi2_->setFont(f);
  if (documentView_) AANK2_->setFont(f);
}

void RecordTextWindow::fontClick(int step) {
  AANK2_->hide();
  if (documentView_) AANK_->show();
  controller_.fontStep(step);
  applyFont();
}

void RecordTextWindow::ddoo() {
  platform::setBackColour(*this, kWhite);
  for (QWidget* w : std::initializer_list<QWidget*>{UnlZRT_, mw0_[0], mw0_[1], Cif_, CWPad_, COpOff_}) w->hide();
}

void RecordTextWindow::posle() {
  for (QWidget* w : std::initializer_list<QWidget*>{PPRR_, mw0_[0], mw0_[1], Cif_, UnlZRT_, CWPad_, COpOff_}) w->show();
}

void RecordTextWindow::printArea() {
  ZAGol_->hide();
  PPRR_->hide();
  ddoo();
  platform::windowPrinter().printArea(*this);
  posle();
  PPRR_->show();
}

void RecordTextWindow::onResize() {
  const int W = Width();
  const int H = Height();
  for (std::size_t i = 0; i < 3; ++i) platform::setTwipsGeometry(*zgl_[i], 1100, 200 + static_cast<int>(i) * 400, std::max(0, W - 2000), 360);
  platform::setTwipsGeometry(*Mist_, 1100, 1500, 2500, 300);
  platform::setTwipsGeometry(*Mfio_, 3700, 1500, W > 6000 ? W - 6000 : 2000, 300);
  platform::setTwipsGeometry(*Mdata_, W - 1900, 1500, 1500, 300);
  const int top = 1500 + 300 + 550;
  platform::setTwipsGeometry(*AANK_, 1100, top, std::max(0, W - 1700), std::max(0, H - top - (documentView_ ? 1550 : 1800)));
  AANK2_->setGeometry(AANK_->geometry());
  const int below = top + std::max(0, H - top - (documentView_ ? 1550 : 1800));
  if (documentView_) {
    platform::setTwipsGeometry(*Mpodpi1_, 5500, below + 200, std::abs(W - 8000), 300);
    platform::setTwipsGeometry(*Mpodpi2_, 5500, below + 600, std::abs(W - 8000), 300);
  } else {
    platform::setTwipsGeometry(*Mpodpi1_, 600, below + 200, std::max(0, W - 3200), 300);
    platform::setTwipsGeometry(*Mpodpi2_, 600, below + 700, std::max(0, W - 2700), 300);
  }
  const int bar = H - (documentView_ ? 1130 : 1500);
  platform::setTwipsGeometry(*PPRR_, documentView_ ? 300 : W - 1600, bar, 900, 400);
  platform::setTwipsGeometry(*mw0_[0], 1400, bar, 300, 300);
  platform::setTwipsGeometry(*mw0_[1], 1750, bar, 300, 300);
  platform::setTwipsGeometry(*Cif_, 2100, bar, 500, 300);
  platform::setTwipsGeometry(*COpOff_, 2800, bar, 1900, 400);
  platform::setTwipsGeometry(*CWPad_, 4800, bar, 1200, 400);
  platform::setTwipsGeometry(*COPi2_, 500, top, 400, 400);
  platform::setTwipsGeometry(*COPi3_, 500, top + 500, 400, 400);
  platform::setTwipsGeometry(*UnlZRT_, documentView_ ? W - 850 + 40 : W - 800, documentView_ ? H - 1150 : H - 1100, 400, 400);
}

// ---- ANKE_ZRT2 ----

ANKE_ZRT2::ANKE_ZRT2(model::Session& session) : RecordTextWindow(session, ClassName, true) {
  Czrt_ = button("З Р Т");
  connect(Czrt_, &QPushButton::clicked, this, [this] { controller_.writeNetworkFile(); });
  Command1_ = button("Копия  всего текста");
  connect(Command1_, &QPushButton::clicked, this, [this] { controller_.copyWithoutRecordLine(); });
  PicNET0_ = new platform::Panel(this);
  PicNET0_->setBorder(true);
  platform::setBackColour(*PicNET0_, 0xC0E0FFu);
  auto* l3 = label(PicNET0_, "ОШИБКА эаписи документа VORTELA в папку сети", 10, true);
  auto* l4 = label(PicNET0_, "ОТКЛЮЧИТЕ опцию < экспорт ГИС >  или ОТКЛЮЧИТЕ СБРОС в сеть в настройках", 9);
  auto* l5 = label(PicNET0_, "возможно Вы не авторизовались в сети по своему паролю", 9);
  ChNOO_ = new platform::CheckBox(PicNET0_);
  ChNOO_->setCaption("  ОК - больше не показывать подсказку");
  connect(ChNOO_, &QCheckBox::toggled, this,
          [this](bool on) { this->session().documents.NetExportHintOff = on ? 1 : 0; });
  auto* ok = new QPushButton(QStringLiteral("OK"), PicNET0_);
  connect(ok, &QPushButton::clicked, PicNET0_, &QWidget::hide);
  platform::setTwipsGeometry(*l3, 200, 200, 6600, 300);
  platform::setTwipsGeometry(*l4, 200, 600, 6600, 300);
  platform::setTwipsGeometry(*l5, 200, 1000, 6600, 300);
  platform::setTwipsGeometry(*ChNOO_, 200, 1500, 4500, 300);
  platform::setTwipsGeometry(*ok, 5200, 1450, 1200, 400);
  platform::setTwipsGeometry(*PicNET0_, 2000, 2000, 7000, 2100);
  PicNET0_->hide();
}

void ANKE_ZRT2::showNetworkErrorPanel() {
  platform::setTwipsGeometry(*PicNET0_, 2000, 2000, 7000, 2100);
  PicNET0_->show();
  PicNET0_->raise();
}

void ANKE_ZRT2::ddoo() {
  RecordTextWindow::ddoo();
  AANK2_->hide();
  AANK_->show();
  Czrt_->hide();
}

void ANKE_ZRT2::posle() {
  RecordTextWindow::posle();
  Czrt_->show();
  AANK2_->show();
  AANK_->hide();
}

void ANKE_ZRT2::onResize() {
  const auto size = recordTextWindowExtent({Width(), Height()});
  if (size.width != Width()) setWidth(size.width);
  if (size.height != Height()) setHeight(size.height);
  RecordTextWindow::onResize();
  const int bar = Height() - 1130;
  platform::setTwipsGeometry(*Czrt_, 6100, bar, 1000, 400);
  platform::setTwipsGeometry(*Command1_, 7200, bar, 2000, 400);
}

// ---- ANKE_ZRT ----

ANKE_ZRT::ANKE_ZRT(model::Session& session) : RecordTextWindow(session, ClassName, false) {}

void ANKE_ZRT::ddoo() {
  RecordTextWindow::ddoo();
  AANK2_->hide();
  PPRR_->hide();
}

void ANKE_ZRT::posle() {
  RecordTextWindow::posle();
  platform::setBackColour(*this, kGrey);
}

void ANKE_ZRT::onResize() {
  if (Width() > 32000) setWidth(32000);
  RecordTextWindow::onResize();
}

bool ANKE_ZRT::quickPrint(model::Session& session) {
  auto& windows = platform::windowsOf(session);
  auto& w = windows.get<ANKE_ZRT>();
  w.controller().activate();
  w.AANK2().hide();
  w.ddoo();
  const bool printed = platform::windowPrinter().printArea(w);
  windows.unload(w);
  return printed;
}

}  // namespace documents
