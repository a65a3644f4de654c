/*
 * Shows the text of a record as a printable page: three header lines, an id, name and date row,
 * the body and two signatures. RecordTextWindow builds the controls shared by two windows, the
 * document view ANKE_ZRT2 and the card page view ANKE_ZRT, and passes user actions to its
 * controller, while showLabels puts texts into the controls. Printing captures the window itself,
 * so ddoo first strips it to what belongs on paper and posle brings the working controls back. The
 * settings panel is built by the constructor of each derived window and filled anew each time it
 * is opened, under the listsFilling_ flag, which keeps the filling from being taken for typing.
 */
#include "documents/forms/ANKE_ZRT2.h"

#include <QEvent>
#include <QPushButton>

#include "documents/forms/CardDocuments.h"
#include "documents/state.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "platform/colours.h"
#include "platform/control_events.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "platform/window_printer.h"
#include "services/key_filters.h"
#include "settings/forms/TEXsave.h"

namespace documents {

namespace {

constexpr std::uint32_t kGrey = 0xE0E0E0u;
constexpr std::uint32_t kWhite = 0xFFFFFFu;
constexpr std::uint32_t kRankOff = 0xC0C000u;  // the layout labels not chosen, document view
constexpr std::uint32_t kPanelBack = 0xE0F0F0u;
constexpr const char* kHintText =
    "Если при переносе (экспорте) текста возникает абракадабра - включайте русскую раскладку клавиатуры перед экспортом";

platform::Label* label(QWidget* parent, const std::string& caption, double size = 10, bool bold = false) {
  auto* l = new platform::Label(parent);
  l->setCaption(caption);
  l->setFont(platform::makeFont("Arial", size, bold));
  return l;
}

}  // namespace

// Makes the controls both windows share, without placing them: onResize does that. The settings
// picture and panel are not made here but in buildSettingsPanel, which the derived constructors
// call, because a virtual call from this constructor would not reach their overrides.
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
    // headerClick puts the caption into the box while it is still hidden, and that change must not
    // count as typing. Only what changes in the visible box goes to the controller.
    if (!ZAGol_->isVisible()) return;
    controller_.headerTyped(headerEditIndex_, ZAGol_->text());
    headerEdited();
  };
  ZAGol_->keys.onKeyPress = [this](int& ascii) {
    // Only a typed double quote in the document view is exchanged. The key code comes by
    // reference, so assigning to it changes the character that is entered.
    if (documentView_ && ascii == '"') ascii = services::AlternateQuote(this->session().serviceState);
  };
  ZAGol_->onLostFocus = [this] { ZAGol_->hide(); };
  Mist_ = label(this, "", 11, true);
  Mfio_ = label(this, "", 11, true);
  Mdata_ = label(this, "", 11);
  AANK_ = label(this, "");
  AANK_->setWordWrap(true);
  AANK_->setAlignment(0);
  // A click on the body lays the editor over the label. onResize gives both the same geometry and
  // the font is copied here, so the text stays where it was.
  AANK_->onClick = [this] {
    AANK2_->setFont(AANK_->font());
    AANK2_->show();
    AANK2_->setFocus();
  };
  AANK2_ = new platform::TextArea(this);
  // The label follows each edit, because it is the label that is printed: both ddoo overrides hide
  // the editor first.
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
  // The unloading is put off with later, so that the window is not taken down from inside the
  // click handler of its own label.
  UnlZRT_->onClick = [this] { later([this] { Unload(); }); };
  COpOff_ = button(documentView ? "Копия в карман" : "Копия всего текста");
  connect(COpOff_, &QPushButton::clicked, this, [this] { controller_.copyWithRecordLine(); });
  CWPad_ = button(documentView ? "WordPad" : " WordPad");
  connect(CWPad_, &QPushButton::clicked, this, [this] { controller_.openInEditor(); });
  COPi2_ = button("К");
  // This button copies the editor's text and the next one the label's caption.
  connect(COPi2_, &QPushButton::clicked, this, [this] { clipboard_.setText(AANK2_->text()); });
  COPi3_ = button("К");
  connect(COPi3_, &QPushButton::clicked, this, [this] { clipboard_.setText(AANK_->caption()); });
}

QPushButton* RecordTextWindow::button(const char* caption, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent ? parent : this);
  b->setFont(platform::makeFont("Arial", 9));
  return b;
}

// The stored place is read before onResize, which lays the controls out from the window's current
// width and height. An empty window separator leaves the one from the base settings in force.
void RecordTextWindow::onLoad() {
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(session(), "FA", &placed, 1);
  // The separator read last is in force: this window's settings when they hold one.
  const std::string& separator = session().windowOptions.RecordTextSeparator;
  if (!separator.empty()) session().baseSettings.RecordTextSeparator = separator;
  applyFont();
  onResize();
}

void RecordTextWindow::onActivate(bool first) {
  // Shown the first time, the view lies whole on the screen: its size (this computer's, or
  // the size rule's) can otherwise pass the screen's edge where the window manager put it.
  if (first && !isMaximized() && !isMinimized()) setGeometry(platform::keptOnScreen(*this, geometry()));
  // A header box left open from before is hidden before the controller runs, so its change handler
  // ignores whatever happens to its text. posle comes last and ends in the working view.
  ZAGol_->hide();
  controller_.activate();
  posle();
}

// The body goes into both the label and the editor, so that either can be shown without another
// fetch. The date is filled even when it is hidden.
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

// Returns the editor's text with CR LF line ends. Every CR is dropped and one is put before each
// LF, so "a\nb" and "a\r\nb" both give "a\r\nb" and no CR is doubled. A CR standing alone is lost.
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
  // The index is set before the text, so that a change reported while the box is still open from
  // another header is credited to the header just clicked.
  headerEditIndex_ = i;
  const platform::Label& z = Zgl(i);
  // The box takes over place, font and alignment of the label, which makes the header look edited
  // in place.
  ZAGol_->setGeometry(z.geometry());
  ZAGol_->setFont(z.font());
  ZAGol_->setAlignment(z.alignment());
  ZAGol_->setText(z.caption());
  ZAGol_->show();
  ZAGol_->setFocus();
}

// Applies the controller's font size to the body and the signatures and shows the number. In the
// card page view the editor is left out, since it takes the label's font when the body is clicked.
void RecordTextWindow::applyFont() {
  const float size = controller_.fontSize();
  const QFont f = platform::makeFont("Arial", size);
  Cif_->setCaption(QString::number(static_cast<double>(size)).toStdString());
  AANK_->setFont(f);
  Mpodpi1_->setFont(f);
  Mpodpi2_->setFont(f);
  if (documentView_) AANK2_->setFont(f);
}

// step is the index of the arrow, 0 for up and 1 for down. The editor is hidden so that the new
// size is seen on the label, which posle keeps hidden in the document view and which must
// therefore be shown here. The next mouse move over that window brings the editor back.
void RecordTextWindow::fontClick(int step) {
  AANK2_->hide();
  if (documentView_) AANK_->show();
  controller_.fontStep(step);
  applyFont();
}

// Turns the window into the printed page: white ground, working controls hidden. PPRR_ is not in
// the list, because the document view also calls this as a preview while the mouse is over that
// label; a print has to hide it separately.
void RecordTextWindow::ddoo() {
  platform::setBackColour(*this, kWhite);
  // The copy buttons beside the body are no part of the printout either.
  for (QWidget* w : std::initializer_list<QWidget*>{NNastr_, Nastro_, UnlZRT_, mw0_[0], mw0_[1], Cif_, CWPad_, COpOff_,
                                                    COPi2_, COPi3_})
    w->hide();
}

// Brings back what ddoo hid, except the settings panel, which stays closed until its picture is
// clicked. The ground colour is left alone here; ANKE_ZRT::posle sets its own.
void RecordTextWindow::posle() {
  // The settings picture comes back with the working view in both windows, or a print would
  // leave the card page view without it.
  for (QWidget* w : std::initializer_list<QWidget*>{PPRR_, mw0_[0], mw0_[1], Cif_, UnlZRT_, CWPad_, COpOff_, NNastr_,
                                                    COPi2_, COPi3_})
    w->show();
}

// The header box and the print label go first, as ddoo does not hide them in both windows. ddoo
// and posle must stay paired around the print, or the window would be left without its buttons.
void RecordTextWindow::printArea() {
  ZAGol_->hide();
  PPRR_->hide();
  ddoo();
  platform::windowPrinter().printArea(*this);
  posle();
  PPRR_->show();
}

// Places everything in twips from the current size. The body starts at 2350 and takes what the
// bottom rows leave: in the document view a height of 9000 gives a body of 5100 ending at 7450,
// signatures at 7650 and 8050, and the button row at 7870. It needs NNastr_, so buildSettingsPanel
// must have run before the first layout.
void RecordTextWindow::onResize() {
  const int W = Width();
  const int H = Height();
  for (std::size_t i = 0; i < 3; ++i)
    platform::setTwipsGeometry(*zgl_[i], 1100, 200 + static_cast<int>(i) * 400, std::max(0, W - 2000), 360);
  platform::setTwipsGeometry(*Mist_, 1100, 1500, 2500, 300);
  platform::setTwipsGeometry(*Mfio_, 3700, 1500, W > 6000 ? W - 6000 : 2000, 300);
  platform::setTwipsGeometry(*Mdata_, W - 1900, 1500, 1500, 300);
  const int top = 1500 + 300 + 550;
  // The lower limit of 0 keeps a small window from giving a negative size. The same height is
  // worked out again below for the signatures, so the two expressions must be changed together.
  platform::setTwipsGeometry(*AANK_, 1100, top, std::max(0, W - 1700),
                             std::max(0, H - top - (documentView_ ? 1550 : 1800)));
  AANK2_->setGeometry(AANK_->geometry());
  const int below = top + std::max(0, H - top - (documentView_ ? 1550 : 1800));
  if (documentView_) {
    // The absolute value keeps the width from going negative under 8000 twips: a window 7000 wide
    // gives 1000.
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
  platform::setTwipsGeometry(*UnlZRT_, documentView_ ? W - 850 + 40 : W - 800, documentView_ ? H - 1150 : H - 1100, 400,
                             400);
  platform::setTwipsGeometry(*NNastr_, documentView_ ? W - 1350 : W - 2200, bar, 400, 400);
  // The window's place is kept while the settings panel is open.
  if (controller_.settingsOpen()) controller_.saveWindowSettings();
}

// Does nothing by default; ANKE_ZRT2 overrides it to offer saving the headers.
void RecordTextWindow::headerEdited() {}

// ---- the settings panel ----

void RecordTextWindow::buildSettingsPanel() {
  // The steps here use members of the derived window through buildOwnSettings and the button
  // wording through documentView_, so this runs once, from the derived constructor.
  NNastr_ = label(this, "⚙", 14);
  NNastr_->setBorderOnHover(true);
  NNastr_->setToolTip(QStringLiteral("настройка"));
  NNastr_->onClick = [this] { NNastr_Click(); };
  Nastro_ = new platform::Panel(this);
  Nastro_->setBorder(true);
  platform::setBackColour(*Nastro_, kPanelBack);
  platform::setTwipsGeometry(*Nastro_, 700, 2800, 9400, 6900);
  Nastro_->hide();
  QWidget* n = Nastro_;
  ISOb1_ = label(n, "X", 12, true);
  ISOb1_->setBorderOnHover(true);
  ISOb1_->onClick = [this] { ISOb1_Click(); };
  platform::setTwipsGeometry(*ISOb1_, 9000, 60, 300, 300);
  // The position in these lists is the layout number: Rank_Click hands the index to the controller
  // unchanged, so reordering the captions would change their meaning.
  const char* const documentRanks[] = {"с наименованиями параметров", "наим параметров анкета-2",
                                       "без наименований параметров"};
  const char* const pageRanks[] = {"анкета-2 для распечаток", "анкета-1 формы ввода", "выводить только данные"};
  for (int i = 0; i < 3; ++i) {
    platform::Label* r = label(n, documentView_ ? documentRanks[i] : pageRanks[i], 9);
    // The label must be opaque, because Rank_Click marks the choice by its back colour alone.
    r->setTransparent(false);
    r->setBorder(true);
    r->onClick = [this, i] { Rank_Click(i); };
    platform::setTwipsGeometry(*r, 200, 1500 + i * 330, 3600, 300);
    rank_[static_cast<std::size_t>(i)] = r;
  }
  const char* const signatureCaptions[] = {"первая подпись", "вторая подпись"};
  for (int k = 0; k < 2; ++k) {
    // The two signature groups lie 1300 twips apart, at 2600 and 3900, each with a tick box, a
    // parameter list and a text box.
    const int top = 2600 + k * 1300;
    auto* on = new platform::CheckBox(n);
    on->setCaption(signatureCaptions[k]);
    on->onClick = [this, k, on] {
      // While listsFilling_ is set the change comes from the program, and passing it on would
      // write the loaded values back as the user's choice.
      if (!listsFilling_) controller_.setSignatureOn(k, on->value() == 1);
    };
    platform::setTwipsGeometry(*on, 200, top, 2000, 300);
    auto* list = new platform::ListBox(n);
    list->onClick = [this, k, list] {
      // The index is also checked, since a list without a chosen row has a negative one and there
      // is then no parameter to store.
      if (!listsFilling_ && list->ListIndex() >= 0) controller_.setSignatureParam(k, list->ListIndex());
    };
    platform::setTwipsGeometry(*list, 2300, top, 3000, 1200);
    auto* text = new platform::TextBox(n);
    text->onChange = [this, k, text] {
      if (!listsFilling_) controller_.signatureTextTyped(k, text->text());
    };
    platform::setTwipsGeometry(*text, 200, top + 400, 2000, 330);
    podp_[static_cast<std::size_t>(k)] = on;
    cpodp_[static_cast<std::size_t>(k)] = list;
    tmsg_[static_cast<std::size_t>(k)] = text;
  }
  platform::Label* editorCaption = label(n, documentView_ ? "путь редактора WordPad" : "путь редактора", 9);
  platform::setTwipsGeometry(*editorCaption, 200, 5300, 2400, 300);
  Tredakt_ = new platform::TextBox(n);
  platform::setTwipsGeometry(*Tredakt_, 2600, 5300, 5000, 330);
  DIR_redakt_ = button(documentView_ ? "save" : "сохранить путь", n);
  connect(DIR_redakt_, &QPushButton::clicked, this, [this] { controller_.saveEditorPath(Tredakt_->text()); });
  platform::setTwipsGeometry(*DIR_redakt_, 7700, 5300, 1500, 330);
  ccsave_ = button(documentView_ ? "Сохранить только для этого компьютера" : "Сохранить для этого компьютера", n);
  connect(ccsave_, &QPushButton::clicked, this, [this] { controller_.saveForThisComputer(); });
  platform::setTwipsGeometry(*ccsave_, 5600, 1500, 3600, 400);
  Ko_ = button(documentView_ ? "Сохранить для всех компьютеров в сети" : "сохр для всех компьютеров", n);
  // One button with two effects: the document view saves its settings for all computers, the card
  // page view passes on its size only.
  connect(Ko_, &QPushButton::clicked, this, [this] {
    if (documentView_) controller_.saveForAllComputers();
    else controller_.keepSizeForAllComputers();
  });
  platform::setTwipsGeometry(*Ko_, 5600, 2000, 3600, 400);
  CUUST_ = button("Установки по умолчанию", n);
  connect(CUUST_, &QPushButton::clicked, this, [this] {
    controller_.defaults();
    // The defaults may change the layout, so the marks are painted again from the session's value.
    // With the panel closed this can wait, as opening it paints them anyway.
    if (Nastro_->isVisible()) Rank_Click(session().windowOptions.RecordTextLayout);
  });
  platform::setTwipsGeometry(*CUUST_, 5600, 2500, 3600, 400);
  platform::Label* place = label(n, "Задайте положение окна по удобству работы", 9);
  place->setWordWrap(true);
  platform::setTwipsGeometry(*place, 5600, 3050, 3600, 500);
  MaxHe_ = label(n, "▼", 12);
  MaxHe_->setBorderOnHover(true);
  // The arrow asks for a step of 300 and the caption beside it for the finer 100.
  MaxHe_->onClick = [this] { controller_.taller(300); };
  platform::setTwipsGeometry(*MaxHe_, 5600, 3600, 350, 330);
  MwF2_ = label(n, "мах высоту формы", 9);
  MwF2_->setBorderOnHover(true);
  MwF2_->onClick = [this] { controller_.taller(100); };
  platform::setTwipsGeometry(*MwF2_, 6050, 3620, 2000, 300);
  MwT_ = label(n, "▲", 12);
  MwT_->setBorderOnHover(true);
  MwT_->onClick = [this] { controller_.narrowScreenTop(); };
  platform::setTwipsGeometry(*MwT_, 5600, 4000, 350, 330);
  platform::Label* narrow = label(n, "для узких экранов", 9);
  platform::setTwipsGeometry(*narrow, 6050, 4020, 2000, 300);
  platform::Label* m12 = label(
      n,
      documentView_
          ? "Значок печати визуальной области формы в графическом режиме - задайте размеры окна по размерам принтерной распечатки"
          : "Задайте размеры окна по размерам принтерной распечатки",
      8);
  m12->setWordWrap(true);
  platform::setTwipsGeometry(*m12, 5600, 4400, 3600, 800);
  buildOwnSettings();
}

void RecordTextWindow::placeSettingsPanel() {}

// Takes one snapshot from the controller and fills the panel from it, with listsFilling_ set
// throughout. fillOwnSettings has to run before the flag is cleared, since the derived window's
// boxes test it too.
void RecordTextWindow::NNastr_Click() {
  const RecordTextSettingsPanel p = controller_.openSettings();
  listsFilling_ = true;
  for (int k = 0; k < 2; ++k) {
    platform::ListBox& list = *cpodp_[static_cast<std::size_t>(k)];
    list.Clear();
    for (const std::string& item : p.signatureItems) list.AddItem(item);
    // The row is chosen only after the items are in, as the index refers to the list just filled.
    list.setListIndex(p.signatureParam[static_cast<std::size_t>(k)]);
    podp_[static_cast<std::size_t>(k)]->setValue(p.signatureOn[static_cast<std::size_t>(k)] ? 1 : 0);
    tmsg_[static_cast<std::size_t>(k)]->setText(p.signatureText[static_cast<std::size_t>(k)]);
  }
  Tredakt_->setText(p.editorPath);
  fillOwnSettings(p);
  listsFilling_ = false;
  // Chosen after the filling, this both hands the layout to the controller and paints the three
  // marks.
  Rank_Click(p.layout);
  placeSettingsPanel();
  Nastro_->show();
  Nastro_->raise();
}

// Closes the panel and empties the signature lists, under the flag so that the emptying does not
// reach the controller as a choice. The next opening fills them again.
void RecordTextWindow::ISOb1_Click() {
  controller_.closeSettings();
  Nastro_->hide();
  listsFilling_ = true;
  for (platform::ListBox* list : cpodp_) list->Clear();
  listsFilling_ = false;
}

// Makes layout i current and paints its label white. The others get the off colour of the view, so
// one label is marked at a time.
void RecordTextWindow::Rank_Click(int i) {
  controller_.setLayout(i);
  for (int k = 0; k < 3; ++k) {
    platform::Label& r = *rank_[static_cast<std::size_t>(k)];
    platform::setBackColour(r, k == i ? kWhite : (documentView_ ? kRankOff : kGrey));
  }
}

// ---- ANKE_ZRT2 ----

ANKE_ZRT2::ANKE_ZRT2(model::Session& session) : RecordTextWindow(session, ClassName, true) {
  // Opened without a stored place, the window is as wide as its bottom row: the copy buttons end
  // at 9200 twips, before the settings picture (W - 1350) and the close picture (W - 810).
  setWidth(kRecordTextWindowWidth);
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
  // Kept in the session, so the tick can be read outside this window; unticking sets it back to 0.
  connect(ChNOO_, &QCheckBox::toggled, this,
          [this](bool on) { this->session().documents.NetExportHintOff = on ? 1 : 0; });
  auto* ok = new QPushButton(QStringLiteral("OK"), PicNET0_);
  connect(ok, &QPushButton::clicked, PicNET0_, &QWidget::hide);
  l4->setWordWrap(true);
  platform::setTwipsGeometry(*l3, 200, 200, 6600, 300);
  platform::setTwipsGeometry(*l4, 200, 550, 6600, 500);
  platform::setTwipsGeometry(*l5, 200, 1100, 6600, 300);
  platform::setTwipsGeometry(*ChNOO_, 200, 1600, 4500, 300);
  platform::setTwipsGeometry(*ok, 5200, 1550, 1200, 400);
  platform::setTwipsGeometry(*PicNET0_, 2000, 2000, 7000, 2200);
  PicNET0_->hide();
  save3_ = button("Сохранить заголовки");
  save3_->hide();
  // The button shows itself only after a header was changed, and hides again as soon as it is
  // used. The saving window is offered only when opening it directly returned false.
  connect(save3_, &QPushButton::clicked, this, [this] {
    save3_->hide();
    model::Session& s = this->session();
    if (!settings::TEXsave::open(s, false)) settings::TEXsave::offer(s);
  });
  Zastav_ = new platform::Panel(this);
  Zastav_->setBorder(true);
  platform::setBackColour(*Zastav_, 0xC0FFFFu);
  auto* lZas = label(Zastav_, kHintText, 9);
  lZas->setWordWrap(true);
  platform::setTwipsGeometry(*lZas, 100, 60, 3800, 600);
  chekPok_ = new platform::CheckBox(Zastav_);
  chekPok_->setCaption("  ОК - больше не показывать подсказку");
  // The tick holds for this window until onLoad clears hintOff_ again. The window settings are
  // saved at the same time.
  chekPok_->onClick = [this] {
    hintOff_ = chekPok_->value() == 1;
    controller_.saveWindowSettings();
  };
  platform::setTwipsGeometry(*chekPok_, 100, 700, 3800, 300);
  platform::setTwipsGeometry(*Zastav_, 0, 0, 4000, 1050);
  Zastav_->hide();
  // The buttons report no hover of their own here, so eventFilter watches their enter and leave
  // events to show and hide the hint.
  for (QPushButton* b : {COpOff_, CWPad_}) b->installEventFilter(this);
  // These connections come on top of those made in the base constructor. Qt calls slots in the
  // order of connection, so the copy or the editor call runs first and the hint goes away after
  // it.
  connect(COpOff_, &QPushButton::clicked, Zastav_, &QWidget::hide);
  connect(CWPad_, &QPushButton::clicked, Zastav_, &QWidget::hide);
  buildSettingsPanel();
  buildPointerLooks();
}

void ANKE_ZRT2::buildPointerLooks() {
  // The print picture: raised while held; the mouse over it, in the working view, shows what
  // will print. A move over the body or the window takes the marks off, and a move over the
  // window brings the working view back.
  PPRR_->mouse.onMouseDown = [this](int, int, double, double) { PPRR_->setFrameStyle(QFrame::Panel | QFrame::Raised); };
  PPRR_->mouse.onMouseUp = [this](int, int, double, double) { PPRR_->setFrameStyle(QFrame::NoFrame); };
  PPRR_->mouse.onMouseMove = [this](int button, int, double, double) {
    // CWPad_ serves as the sign of the working view: ddoo hides it, so further moves over the
    // picture do not repeat the switch. With a button held nothing happens, and the raised look
    // stays.
    if (button != 0 || !CWPad_->isVisible()) return;
    PPRR_->setFrameStyle(QFrame::NoFrame);
    ddoo();
  };
  for (platform::Label* arrow : mw0_) {
    arrow->setBorderOnHover(true);
    platform::showPressedWhileHeld(*arrow);
    arrow->mouse.onMouseMove = [arrow](int button, int, double, double) {
      if (button == 0) arrow->setFrameStyle(QFrame::NoFrame);
    };
  }
  AANK_->mouse.onMouseMove = [this](int, int, double, double) { PPRR_->clearHover(); };
  // Without tracking Qt delivers move events only while a button is held, and mouseMoveEvent could
  // not end the preview.
  setMouseTracking(true);
}

// Leaves the print preview. A hidden editor means that ddoo or a font step has put the label in
// its place, and posle then restores the working view; with the editor visible there is nothing to
// restore.
void ANKE_ZRT2::mouseMoveEvent(QMouseEvent* e) {
  PPRR_->clearHover();
  for (platform::Label* arrow : mw0_) arrow->clearHover();
  Zastav_->hide();
  if (!AANK2_->isVisible()) posle();
  RecordTextWindow::mouseMoveEvent(e);
}

void ANKE_ZRT2::onLoad() {
  RecordTextWindow::onLoad();
  hintOff_ = false;
}

// Places the hint 400 twips left of the button and 1000 above it. For COpOff_ at 2800 and 7870
// that is 2400 and 6870; at 1050 high it just overlaps the button's top edge, hence the raise.
void ANKE_ZRT2::showHint(QWidget& beside) {
  if (hintOff_) return;
  platform::setTwipsGeometry(*Zastav_, platform::twipsLeft(beside) - 400, platform::twipsTop(beside) - 1000, 4000,
                             1050);
  Zastav_->show();
  Zastav_->raise();
}

bool ANKE_ZRT2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == COpOff_ || watched == CWPad_) {
    if (event->type() == QEvent::Enter) showHint(*static_cast<QWidget*>(watched));
    else if (event->type() == QEvent::Leave) Zastav_->hide();
  }
  // The events are only watched: the base class decides the result, so the buttons keep their
  // normal handling.
  return RecordTextWindow::eventFilter(watched, event);
}

void ANKE_ZRT2::headerEdited() {
  save3_->show();
  // The third header, index 2, is the one tied to the document's name, so a change to it also
  // refreshes that. The settings panel's boxes follow the same rule.
  if (headerEditIndex_ == 2) showRenamedDocument(session());
}

void ANKE_ZRT2::buildOwnSettings() {
  QWidget* n = Nastro_;
  for (int i = 0; i < 3; ++i) {
    auto* z = new platform::TextBox(n);
    // Typing here changes the header as typing on the page does, but through panelHeaderTyped. The
    // flag test covers all three steps, or opening the panel would already show the save button.
    z->onChange = [this, i, z] {
      if (listsFilling_) return;
      controller_.panelHeaderTyped(i, z->text());
      save3_->show();
      if (i == 2) showRenamedDocument(this->session());
    };
    platform::setTwipsGeometry(*z, 200, 150 + i * 400, 8600, 330);
    zag_[static_cast<std::size_t>(i)] = z;
  }
  platform::Label* mrrr = label(n, "Разделитель параметр ... данные", 9);
  platform::setTwipsGeometry(*mrrr, 200, 6000, 3000, 300);
  Trrr_ = new platform::TextBox(n);
  // The default is set before the handler is attached, so it is not reported to the controller as
  // typed.
  Trrr_->setText(kDefaultRecordTextSeparator);
  Trrr_->onChange = [this] {
    if (!listsFilling_) controller_.separatorTyped(Trrr_->text());
  };
  platform::setTwipsGeometry(*Trrr_, 3300, 6000, 1500, 330);
  platform::Label* label1 = label(n, "путь файла", 9);
  platform::setTwipsGeometry(*label1, 200, 5700, 2400, 300);
  PUT_F_ = new platform::TextBox(n);
  platform::setTwipsGeometry(*PUT_F_, 2600, 5660, 5000, 330);
  DIR_ffile_ = button("save", n);
  connect(DIR_ffile_, &QPushButton::clicked, this, [this] { controller_.saveFilePath(PUT_F_->text()); });
  platform::setTwipsGeometry(*DIR_ffile_, 7700, 5660, 1500, 330);
  platform::Label* label2 = label(n, kHintText, 8);
  label2->setWordWrap(true);
  platform::setTwipsGeometry(*label2, 200, 6400, 9000, 450);
}

void ANKE_ZRT2::fillOwnSettings(const RecordTextSettingsPanel& p) {
  // The separator box keeps its text while the setting is empty: the body then uses the box.
  if (!p.separator.empty()) Trrr_->setText(p.separator);
  PUT_F_->setText(p.filePath);
  for (std::size_t i = 0; i < 3; ++i) zag_[i]->setText(p.headers[i]);
}

void ANKE_ZRT2::placeSettingsPanel() {
  // Keeps the panel above the bottom buttons: at a height of 11000 it starts at 2000 and ends at
  // 8900, while the button row is at 9870. In windows of 9000 or less it starts at the top edge.
  platform::setTwipsGeometry(*Nastro_, 700, std::max(0, Height() - 9000), 9400, 6900);
}

void ANKE_ZRT2::showNetworkErrorPanel() {
  platform::setTwipsGeometry(*PicNET0_, 2000, 2000, 7000, 2200);
  PicNET0_->show();
  PicNET0_->raise();
}

// In this window the editor is the normal view, so the page view has to swap it for the label. The
// two buttons and the hint belong to this window alone and are hidden here.
void ANKE_ZRT2::ddoo() {
  RecordTextWindow::ddoo();
  AANK2_->hide();
  AANK_->show();
  Czrt_->hide();
  Command1_->hide();
  Zastav_->hide();
}

// The reverse swap: the editor is shown and the label hidden, so the body can be typed in without
// a click first.
void ANKE_ZRT2::posle() {
  RecordTextWindow::posle();
  Czrt_->show();
  Command1_->show();
  AANK2_->show();
  AANK_->hide();
}

// Corrects the size first and lays out afterwards from the corrected one. The comparisons avoid
// asking for a size the window already has, as a size change can lead back into this method.
void ANKE_ZRT2::onResize() {
  const auto size = recordTextWindowExtent({Width(), Height()});
  if (size.width != Width()) setWidth(size.width);
  if (size.height != Height()) setHeight(size.height);
  placeSettingsPanel();
  RecordTextWindow::onResize();
  // The same row as in the base layout of the document view, so both values of 1130 must agree.
  // Czrt_ starts at 6100, behind CWPad_ which ends at 6000, and Command1_ ends at 9200.
  const int bar = Height() - 1130;
  platform::setTwipsGeometry(*Czrt_, 6100, bar, 1000, 400);
  platform::setTwipsGeometry(*Command1_, 7200, bar, 2000, 400);
  platform::setTwipsGeometry(*save3_, std::max(0, Width() - 2700), 20, 2400, 360);
}

// ---- ANKE_ZRT ----

ANKE_ZRT::ANKE_ZRT(model::Session& session) : RecordTextWindow(session, ClassName, false) { buildSettingsPanel(); }

// Hides the print label as well, because quickPrint calls this without going through printArea.
// The body label needs no showing: in this view it is never hidden, only covered by the editor.
void ANKE_ZRT::ddoo() {
  RecordTextWindow::ddoo();
  AANK2_->hide();
  PPRR_->hide();
}

void ANKE_ZRT::posle() {
  RecordTextWindow::posle();
  // ddoo painted the window white for the paper; the working view of the card page is grey.
  platform::setBackColour(*this, kGrey);
}

void ANKE_ZRT::onResize() {
  // The width is capped before the base layout reads it.
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  RecordTextWindow::onResize();
}

// Prints the card page without the user opening it: the controller's activate fills it, ddoo
// strips it, and the result of the print is returned. posle is not needed, as the window is
// unloaded straight after; w must not be used beyond that point.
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
