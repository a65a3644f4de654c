/*
 * Builds the card's settings menu, its link panels, the password prompts and the users panel, and
 * draws on them the state decided by two logic objects. Clicks and keys go from the widgets to
 * menu_ or users_, which hold this object as their view; state comes back as a structure passed to
 * one of the two render() calls. While either draws, rendering_ makes the text and list handlers
 * ignore what the drawing itself causes. The builders file widgets by name in shared maps, and
 * render() fetches them with at(), so both builders must have run before the first render.
 */
#include "card/forms/CardSettingsPanels.h"

#include <QLabel>
#include <QMetaObject>

#include "card/window_layout.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/placement_ui.h"
#include "platform/units.h"

namespace card {
namespace {

constexpr const char* kFont = "Arial";
constexpr std::uint32_t kMenuBack = 0xF8F4F0u;
constexpr std::uint32_t kLinkBack = 0xFFF8F0u;
constexpr std::uint32_t kCoverBack = 0xC0C0C0u;
constexpr int kMenuWidth = 7600;
constexpr int kMenuHeight = 6200;

const char* const kMenuCaptions[8] = {"",
                                      "Общие настройки",
                                      " Меню наборов данных",
                                      " Оформление",
                                      " Структура полей",
                                      " Настройка паролей",
                                      " Печать - экспорт",
                                      "Меню настроек"};

// Leaves early when the weight is already right, which spares the label a needless font change on
// repeated hover events.
void bold(platform::Label& l, bool on) {
  QFont f = l.font();
  if (f.bold() == on) return;
  f.setBold(on);
  l.setFont(f);
}

}  // namespace

// The order matters: menu_ takes the pointer held by users_, and the two builders capture the
// objects behind both pointers. Neither pointer may be reset later while the widgets live, or
// their handlers would refer to a destroyed object.
CardSettingsPanels::CardSettingsPanels(QWidget& card, model::Session& session, CardController& controller,
                                       NewRecordEntry& userLabel, ControlLookup lookup)
    : card_(card), session_(session), lookup_(std::move(lookup)) {
  users_ = std::make_unique<design::UsersAndLocks>(session, controller, userLabel, *this);
  menu_ = std::make_unique<design::CardSettingsMenu>(session, controller, *this, *this, users_.get());
  buildMenu();
  buildUsers();
}

CardSettingsPanels::~CardSettingsPanels() = default;

// Tells whether a panel's geometry is computed in render() and not taken from the designed layout.
// The comparison is exact and case-sensitive. A panel that render() starts or stops placing has to
// be added to or removed from this list.
bool CardSettingsPanels::placesItself(std::string_view name) {
  for (const char* own : {"Pmenu", "PicMENU", "PicID", "PictAll", "IIII"})
    if (name == own) return true;
  return false;
}

// The designed place is applied just to labels sitting directly on the card. A label inside a
// panel is placed by the caller, in coordinates relative to that panel, even if its name occurs in
// the layout. Reusing a name replaces the earlier entry in named_.
platform::Label* CardSettingsPanels::label(QWidget* parent, const std::string& name, const std::string& caption,
                                           double size, bool isBold) {
  auto* l = new platform::Label(parent);
  l->setCaption(caption);
  l->setFont(platform::makeFont(kFont, size, isBold));
  named_[name] = l;
  const auto& designed = designedControls();
  if (const auto it = designed.find(name); it != designed.end() && parent == &card_)
    platform::setTwipsGeometry(*l, it->second.left, it->second.top, it->second.width, it->second.height);
  return l;
}

platform::Label* CardSettingsPanels::icon(const std::string& name, const std::string& glyph, double size,
                                          const std::string& tip, std::function<void()> click) {
  platform::Label* l = label(&card_, name, glyph, size, true);
  static_cast<QLabel*>(l)->setAlignment(Qt::AlignCenter);
  if (!tip.empty()) l->setToolTip(QString::fromStdString(tip));
  l->setCursor(Qt::PointingHandCursor);
  l->onClick = std::move(click);
  return l;
}

// The height is fixed at 300 twips, enough for one line; a caption that wraps needs the height
// raised afterwards, as is done for Label10.
platform::Label* CardSettingsPanels::linkLabel(QWidget* parent, const std::string& name, const std::string& caption,
                                               int left, int top, int width, std::function<void()> click) {
  platform::Label* l = label(parent, name, caption, 9);
  l->setWordWrap(true);
  platform::setTwipsGeometry(*l, left, top, width, 300);
  l->setCursor(Qt::PointingHandCursor);
  l->onClick = std::move(click);
  // The mouse over a link marks it.
  l->onHover = [l](bool entered) { bold(*l, entered); };
  links_[name] = l;
  return l;
}

// A panel starts hidden and appears when render() says so. The designed geometry is a starting
// point that the caller may override straight away.
platform::Panel* CardSettingsPanels::panel(const std::string& name, std::uint32_t back) {
  auto* p = new platform::Panel(&card_);
  p->setBorder(true);
  p->setAutoFillBackground(true);
  platform::setBackColour(*p, back);
  named_[name] = p;
  const auto& designed = designedControls();
  if (const auto it = designed.find(name); it != designed.end())
    platform::setTwipsGeometry(*p, it->second.left, it->second.top, it->second.width, it->second.height);
  p->hide();
  return p;
}

// The box is filed twice: in named_ as a plain widget, and in boxes_ with its own type, so that
// render() can set its text without a cast.
platform::TextBox* CardSettingsPanels::passwordBox(QWidget* parent, const std::string& name) {
  auto* box = new platform::TextBox(parent);
  box->setEchoMode(QLineEdit::Password);
  // Every typed character shows as "*".
  box->setStyleSheet("lineedit-password-character: 42;");
  box->setFont(platform::makeFont(kFont, 10));
  named_[name] = box;
  boxes_[name] = box;
  return box;
}

// The box spans the menu with a margin of 150 twips on both sides: 7600 - 300 = 7300 wide. Callers
// that need a narrower box change its geometry after this returns.
platform::CheckBox* CardSettingsPanels::optionBox(QWidget* parent, const std::string& name, const std::string& caption,
                                                  int top, int height, std::function<void(int)> mouseUp) {
  auto* box = new platform::CheckBox(parent);
  box->setCaption(caption);
  box->setFont(platform::makeFont(kFont, 8));
  platform::setTwipsGeometry(*box, 150, top, kMenuWidth - 300, height);
  // By the release the box shows its new value.
  box->mouse.onMouseUp = [box, mouseUp = std::move(mouseUp)](int, int, double, double) { mouseUp(box->value()); };
  named_[name] = box;
  options_[name] = box;
  return box;
}

// Equal text is left alone because setting it again would move the caret to the end and drop the
// selection while the user is typing. A real change is made under the Silently guard so that it is
// not taken for user input.
void CardSettingsPanels::setBoxText(platform::TextBox& box, const std::string& text) {
  if (box.text() == text) return;
  platform::Silently quiet(box);
  box.setText(text);
}

// ---- the settings menu ----

void CardSettingsPanels::buildMenu() {
  // The handlers below capture the menu object itself through this reference, not the local name,
  // so they stay valid after the function returns for as long as menu_ keeps the object.
  auto& m = *menu_;
  nnastr_ = icon("NNastr", "⚒", 12, "настройки анкеты", [&m] { m.NNastr_Click(); });
  nnastr_->setBorderOnHover(true);

  pmenu_ = panel("Pmenu", kMenuBack);
  platform::setTwipsGeometry(*pmenu_, 1000, 3200, kMenuWidth, kMenuHeight);
  for (int i = 0; i < 8; ++i) {
    platform::Label* entry =
        label(pmenu_, "Men1(" + std::to_string(i) + ")", kMenuCaptions[i], i == 7 ? 11 : 10, i == 7);
    // Entry 7 is the heading at the top, and entries 1 to 6 follow in steps of 300: entry 1 at
    // 420, entry 2 at 720, entry 6 at 420 + 5 * 300 = 1920. Entry 0 has an empty caption and is
    // hidden after the loop, but keeps the array indices equal to the numbers passed to
    // Men1_Click().
    platform::setTwipsGeometry(*entry, 150, i == 7 ? 80 : 420 + (i - 1) * 300, 3000, 300);
    entry->setCursor(Qt::PointingHandCursor);
    entry->onClick = [&m, i] { m.Men1_Click(i); };
    if (i != 7) {
      entry->onHover = [this, entry](bool entered) {
        bold(*entry, entered);
        // An entry under the mouse takes the hover border off the card's page-menu icon.
        if (auto* icon = dynamic_cast<platform::Label*>(lookup_("Image15")); icon && entered) icon->clearHover();
      };
    }
    men1_[static_cast<std::size_t>(i)] = entry;
  }
  men1_[0]->hide();
  // The three links form a second column to the right of the entries, which end at 150 + 3000 =
  // 3150. Their tops repeat those of entries 1 to 3, so the rows line up.
  linkLabel(pmenu_, "Label14", "Настройка резервов", 3400, 420, 3900, [&m] { m.Label14_Click(); });
  linkLabel(pmenu_, "Label17", "Настройки СИСТЕМЫ VORTELA", 3400, 720, 3900, [&m] { m.Label17_Click(); });
  linkLabel(pmenu_, "Label18", "Настройки УНИВЕРСАЛЬНОЙ формы", 3400, 1020, 3900, [&m] { m.Label18_Click(); });
  platform::Label* close = label(pmenu_, "uuu", "x", 11, true);
  platform::setTwipsGeometry(*close, kMenuWidth - 400, 50, 300, 300);
  close->setCursor(Qt::PointingHandCursor);
  close->onClick = [&m] { m.uuu_Click(); };

  // The options follow in rows of 280 twips from 2300, just below the last entry, which ends at
  // 1920 + 300 = 2220. The names given here are the keys by which render() finds the boxes again.
  optionBox(pmenu_, "CotklD", "ОТКЛ время в дате регистрации", 2300, 280, [&m](int v) { m.CotklD_MouseUp(v); });
  optionBox(pmenu_, "ChMenu", "при создании записи - после № и ФИО - переход в меню анкеты - (не на след. позицию)",
            2580, 280, [&m](int v) { m.ChMenu_MouseUp(v); });
  optionBox(pmenu_, "windo", "Предыдущие версии (...XP)", 2860, 280, [&m](int v) { m.windo_MouseUp(v); });
  optionBox(pmenu_, "Ypr", "убрать кнопку прогноз", 3140, 280, [&m](int v) { m.Ypr_MouseUp(v); });
  // The background picture's commands belong to the appearance window.
  platform::CheckBox* czast =
      optionBox(pmenu_, "Czast", "убрать фон-картинку", 3420, 280, [&m](int v) { m.Czast_MouseUp(v); });
  // Narrowed from the full width so that the row also holds the picture command starting at 3400.
  platform::setTwipsWidth(*czast, 3000);
  platform::Label* cmZast = label(pmenu_, "CmZast", "задать фон-картинку", 9);
  static_cast<QLabel*>(cmZast)->setAlignment(Qt::AlignCenter);
  cmZast->setBorder(true);
  platform::setTwipsGeometry(*cmZast, 3400, 3420, 2600, 300);
  cmZast->setCursor(Qt::PointingHandCursor);
  // The picture is chosen with the appearance window's dialog, the window loaded hidden.
  cmZast->onClick = [this] {
    if (platform::Form* f = platform::windowsOf(session_).load("NASTR07"))
      QMetaObject::invokeMethod(f, "CmZast_Click", Qt::DirectConnection);
  };
  // The card's start hint offers the same option for older versions of Windows; it means
  // nothing here, and the hint does without it.
  platform::Label* print = label(pmenu_, "Label11", "Опции печати", 9, true);
  platform::setTwipsGeometry(*print, 150, 3800, 3000, 280);
  // The documents' print options, two to a row under their heading.
  const auto printOption = [&](const char* name, const char* caption, int left, int top, int width,
                               std::function<void(int)> mouseUp) {
    platform::CheckBox* box = optionBox(pmenu_, name, caption, top, 260, std::move(mouseUp));
    platform::setTwipsGeometry(*box, left, top, width, 260);
  };
  // Half of 7600 is 3800. The left box ends at 150 + 3600 = 3750 and the right one at 3800 + 3650
  // = 7450, so they neither overlap nor leave the menu.
  constexpr int kHalf = kMenuWidth / 2;
  printOption("Принт2", "сразу на печать", 150, 4090, kHalf - 200, [&m](int v) { m.Принт2_MouseUp(v); });
  printOption("EXCL2", "в шаблон Excel", kHalf, 4090, kHalf - 150, [&m](int v) { m.EXCL2_MouseUp(v); });
  printOption("EEXX2", "vortela document", 150, 4350, kHalf - 200, [&m](int v) { m.EEXX2_MouseUp(v); });
  printOption("UbrDoc1", "показать список документов", kHalf, 4350, kHalf - 150, [&m](int v) { m.UbrDoc1_MouseUp(v); });
  printOption("Print1", "печать первого документа  по ярлыку списка", 150, 4610, kMenuWidth - 300,
              [&m](int v) { m.Print1_MouseUp(v); });
  // The three notes start at 4950, 5280 and 5610; the last ends at 5910, inside the menu's height
  // of 6200. Another note at this step would end at 6240 and need a taller menu.
  int top = 4950;
  for (const char* note : {"если наблюдается несовмещение полей редактора",
                           "Включен режим установки расположения окон - разместите окна как удобно",
                           "Если в настройках что-то пошло не так - просто не сохраняйте изменения"}) {
    auto* l = new platform::Label(pmenu_);
    l->setCaption(note);
    l->setFont(platform::makeFont(kFont, 8, false, true));
    l->setWordWrap(true);
    platform::setTwipsGeometry(*l, 150, top, kMenuWidth - 300, 300);
    top += 330;
  }

  platform::Panel* picMenu = panel("PicMENU", kLinkBack);
  platform::setTwipsGeometry(*picMenu, 1000, 2600, 4400, 500);
  platform::Label* image3 = label(picMenu, "Image3", "▦", 12);
  platform::setTwipsGeometry(*image3, 100, 80, 350, 330);
  image3->onClick = [&m] { m.Image3_Click(); };
  linkLabel(picMenu, "Label1", "Настройка меню АВТО-ФОРМ наборов данных", 500, 100, 4700, [&m] { m.Label1_Click(); });

  platform::Panel* picId = panel("PicID", kLinkBack);
  platform::setTwipsGeometry(*picId, 5500, 2600, 3900, 500);
  linkLabel(picId, "LabID", "Настройка АВТО заполнения поля № ID", 100, 100, 3750, [&m] { m.LabID_Click(); });

  platform::Panel* pictAll = panel("PictAll", kLinkBack);
  platform::setTwipsGeometry(*pictAll, 12000, 5300, 2800, 2200);
  // Makes a small panel holding one link, inside PictAll. It is not created through panel(), so it
  // has no border or fill and is not hidden at once, but it is filed in named_ because render()
  // switches some of these on and off separately. The rows are 420 high at steps of 440, leaving a
  // gap of 20.
  const auto sub = [&](const char* name, const char* linkName, const char* caption, int subTop,
                       std::function<void()> click) {
    auto* p = new platform::Panel(pictAll);
    named_[name] = p;
    platform::setTwipsGeometry(*p, 60, subTop, 2680, 420);
    linkLabel(p, linkName, caption, 100, 60, 2500, std::move(click));
  };
  sub("PicParol", "Label5", "Настройка паролей", 60, [&m] { m.Label5_Click(); });
  sub("PicOform", "Label3", "Настройка полей", 500, [&m] { m.Label3_Click(); });
  sub("PicOforml", "Label9", "Настройка оформления", 940, [&m] { m.Label9_Click(); });
  platform::Label* label10 =
      linkLabel(pictAll, "Label10", "Системные настройки АНКЕТНОЙ ФОРМЫ", 160, 1450, 2500, [&m] { m.Label10_Click(); });
  // The long caption wraps, so the link gets twice the standard height; it ends at 1450 + 600 =
  // 2050 within the panel's 2200.
  platform::setTwipsHeight(*label10, 600);

  platform::Panel* picPrint = panel("PicPrint", kLinkBack);
  // The print settings act in the documents window.
  linkLabel(picPrint, "Label7", "Настройка печати", 150, 150, 3000, [&m] { m.Label7_Click(); });

  roxr_ = panel("Roxr", 0xE0FFFFu);
  roxr_->onClick = [&m] { m.Roxr_Click(); };
  // move() counts in pixels, unlike the twips used for the other controls of this panel.
  label(roxr_, "Roxr_caption", "Пароль на настройки", 10, true)->move(10, 8);
  platform::TextBox* toxr = passwordBox(roxr_, "Toxr");
  platform::setTwipsGeometry(*toxr, 150, 500, 3500, 400);
  // The whole text is passed on after each key release, so the logic needs no record of single
  // keys. Releases that arrive during drawing are ignored.
  toxr->keys.onKeyUp = [this, toxr](int&, int) {
    if (!rendering_) menu_->Toxr_KeyUp(toxr->text());
  };
  platform::Label* label16 = label(roxr_, "Label16", "x", 11, true);
  platform::setTwipsGeometry(*label16, 4600, 50, 300, 300);
  label16->setCursor(Qt::PointingHandCursor);
  label16->onClick = [&m] { m.Label16_Click(); };
}

void CardSettingsPanels::setSettingsIconVisible(bool shown) { nnastr_->setVisible(shown); }

// Draws the state of the settings menu. There is no early return between raising and clearing
// rendering_; one added here would have to clear the flag, or the text handlers would stay deaf
// from then on.
void CardSettingsPanels::render(const design::SettingsMenuPanel& p) {
  rendering_ = true;
  const int cardHeight = platform::twipsHeight(card_);
  // The card's layout pass puts its panels back to their designed size: they are placed anew.
  const int menuTop = std::max(1300, cardHeight - kMenuHeight - 2500);
  platform::setTwipsGeometry(*pmenu_, 1000, menuTop, kMenuWidth, kMenuHeight);
  // The two link strips sit above the menu: 500 high and 550 up, they leave a gap of 50. The first
  // ends at 1000 + 5300 = 6300 and the second begins at 6400.
  platform::setTwipsGeometry(*named_.at("PicMENU"), 1000, menuTop - 550, 5300, 500);
  platform::setTwipsGeometry(*named_.at("PicID"), 6400, menuTop - 550, 3900, 500);
  platform::setTwipsGeometry(*named_.at("PictAll"), std::max(0, p.pictAllLeft), std::max(0, p.pictAllTop), 2800, 2200);
  pmenu_->setVisible(p.menuShown);
  if (p.menuShown) pmenu_->raise();
  // Shown panels are raised after the menu, so they lie over it where they overlap. The order in
  // this list is also the stacking order among sibling panels.
  for (const auto& [name, shown] : std::initializer_list<std::pair<const char*, bool>>{{"PicMENU", p.picMenu},
                                                                                       {"PictAll", p.pictAll},
                                                                                       {"PicPrint", p.picPrint},
                                                                                       {"PicID", p.picId},
                                                                                       {"PicParol", p.picParol},
                                                                                       {"PicOform", p.picOform},
                                                                                       {"PicOforml", p.picOforml}}) {
    QWidget* w = named_.at(name);
    w->setVisible(shown);
    if (shown) w->raise();
  }
  // The settings panels of the docked lists.
  for (const char* list : {"nPOST", "APOISK"}) {
    if (platform::Form* f = platform::windowsOf(session_).find(list)) {
      if (auto* w = f->findChild<QWidget*>(QString::fromStdString(std::string(list) + "_N")))
        w->setVisible(p.listSettingsPanels);
    }
  }
  // Just the value 1 ticks the box; 0, negative values and 2 clear it. The change is made under
  // the Silently guard so that drawing does not look like a choice by the user.
  const auto check = [this](const char* name, int value) {
    platform::CheckBox& box = *options_.at(name);
    platform::Silently quiet(box);
    box.setValue(value == 1 ? 1 : 0);
  };
  check("CotklD", p.noTimeInRegDate);
  check("ChMenu", p.newRecordOpensMenu);
  check("windo", p.oldWindows);
  if (options_.count("WWin")) check("WWin", session_.programSettings.OldWindowsMode);
  check("Ypr", p.hideForecast);
  // This value is read from the session's base settings and not from the structure passed in, so
  // it follows the session at each render.
  check("Czast", session_.baseSettings.HideCardPicture);
  check("Принт2", p.printImmediately);
  check("EXCL2", p.excelPrintMode);
  check("EEXX2", p.ownFormatPrintMode);
  check("UbrDoc1", p.showDocList);
  check("Print1", p.printFirstDoc);
  // An empty value means that the menu has no say, and the documents panel keeps its present
  // visibility. The forecast box below is treated the same way.
  if (p.documentsPanel)
    if (QWidget* documents = lookup_("PicNiz")) documents->setVisible(*p.documentsPanel);
  if (p.forecastBox)
    if (QWidget* progn = lookup_("Progn")) progn->setVisible(*p.forecastBox);

  roxr_->setVisible(p.passwordShown);
  platform::TextBox& toxr = *boxes_.at("Toxr");
  setBoxText(toxr, p.passwordText);
  if (p.passwordShown) {
    roxr_->raise();
    // The focus moves when the request number differs from the last one drawn, so repeated renders
    // do not pull the caret back. The number is stored below even while the prompt is hidden,
    // which means such a request is not carried out later.
    if (p.passwordFocus != passwordFocus_) toxr.setFocus();
  }
  passwordFocus_ = p.passwordFocus;
  rendering_ = false;
}

void CardSettingsPanels::hideNewRecordHeaderAndHint() {
  for (const char* name : {"PicNewE", "starrt"})
    if (QWidget* w = lookup_(name)) w->hide();
}

// ---- the windows the menu opens ----

void CardSettingsPanels::load(std::string_view window) { platform::windowsOf(session_).load(window); }

void CardSettingsPanels::show(std::string_view window) {
  // A window not built into this program opens nothing.
  if (platform::Form* f = platform::windowsOf(session_).load(window)) f->Show();
}

// Looks for an open window without loading it, so asking for a place has no side effect. Callers
// must handle the empty result.
std::optional<services::TwipsRect> CardSettingsPanels::rect(std::string_view window) const {
  const platform::Form* f = platform::windowsOf(session_).find(window);
  if (!f) return std::nullopt;
  return services::TwipsRect{f->Left(), f->Top(), f->Width(), f->Height()};
}

// Does nothing if the window is not in the registry; placing never loads it.
void CardSettingsPanels::place(std::string_view window, const services::TwipsRect& r) {
  if (platform::Form* f = platform::windowsOf(session_).find(window))
    platform::MoveControl(*f, r.left, r.top, r.width, r.height);
}

// Carries out the request in a fixed order: the main window's command, the lookup, the width, the
// section, the highlight and last the showing by code. The lookup follows the first step because
// that direct call may already have registered the window. If it is still absent, it is loaded
// just for requests by form code; otherwise nothing more happens. A width of 0 keeps the current
// one, while section 0 is a real section and a negative number means none.
void CardSettingsPanels::settingsWindow(const design::SettingsWindowRequest& r) {
  platform::WindowRegistry& windows = platform::windowsOf(session_);
  if (r.throughMainWindow)
    if (platform::Form* main = windows.find("A_KVERON"))
      QMetaObject::invokeMethod(main, "LLLLN_Click", Qt::DirectConnection);
  platform::Form* settings = windows.find("NASTR_NAUKA");
  if (!settings && r.byFormCode) settings = windows.load("NASTR_NAUKA");
  if (!settings) return;
  if (r.width > 0) settings->setWidth(r.width);
  if (r.section >= 0) QMetaObject::invokeMethod(settings, "S_NASTR_NAUKA", Qt::DirectConnection, Q_ARG(int, r.section));
  if (r.highlightIdFrame) QMetaObject::invokeMethod(settings, "showIdFrame", Qt::DirectConnection);
  if (r.byFormCode) platform::ShowFormByCode(session_, 35);
}

void CardSettingsPanels::documentWindow() { show("A_PRINT"); }

void CardSettingsPanels::documentWindowPage(int page) {
  platform::Form* f = platform::windowsOf(session_).load("A_PRINT");
  if (!f) return;
  // The window is shown before it is told to switch pages, so the slot acts on a visible window.
  f->Show();
  // Its settings at the page asked for, entered from menu mode even when it shows them already.
  QMetaObject::invokeMethod(f, "settingsAtPage", Qt::DirectConnection, Q_ARG(int, page));
}

// ---- the users ----

void CardSettingsPanels::buildUsers() {
  auto& u = *users_;
  // This icon is supplied by the card, so it is restyled here and not created. If the lookup finds
  // no label of that name, the rest of the users panel is still built.
  if (auto* picIIII = dynamic_cast<platform::Label*>(lookup_("PicIIII"))) {
    picIIII->setCaption("☺");
    picIIII->setFont(platform::makeFont(kFont, 14, true));
    static_cast<QLabel*>(picIIII)->setAlignment(Qt::AlignCenter);
    picIIII->setToolTip("пользователи");
    picIIII->setCursor(Qt::PointingHandCursor);
    picIIII->onClick = [&u] { u.PicIIII_Click(); };
  }
  if (auto* ffio = dynamic_cast<platform::Label*>(lookup_("FFio"))) ffio->setWordWrap(false);

  cover_ = panel("PRL_IND", kCoverBack);
  cover_->onClick = [&u] { u.PRL_IND_Click(); };
  platform::Label* zamok = label(cover_, "Zamok", "⊠", 48, true);
  static_cast<QLabel*>(zamok)->setAlignment(Qt::AlignCenter);
  // These are pixels, and they fix the size that render() uses to centre the sign on the cover.
  zamok->setGeometry(0, 0, 200, 120);
  zamok->setCursor(Qt::PointingHandCursor);
  zamok->onClick = [&u] { u.Zamok_Click(); };

  iiii_ = panel("IIII", 0xF0F8FFu);
  // Just the width is set here. The height comes with each render and decides how much of the
  // panel is seen: the login row ends at 440, the list at 4700 and the save button at 6150, and Qt
  // clips children that lie below the panel's edge.
  platform::setTwipsWidth(*iiii_, 5000);
  platform::Label* caption = label(iiii_, "MIIII", "пароль", 9);
  platform::setTwipsGeometry(*caption, 100, 130, 800, 300);
  platform::TextBox* login = passwordBox(iiii_, "TIIII");
  platform::setTwipsGeometry(*login, 900, 80, 2800, 360);
  login->keys.onKeyUp = [this, login](int& code, int) {
    if (!rendering_) users_->TIIII_KeyUp(code, login->text());
  };
  platform::Label* fiiii = label(iiii_, "FIIII", "▼", 11);
  platform::setTwipsGeometry(*fiiii, 3800, 80, 350, 360);
  fiiii->setCursor(Qt::PointingHandCursor);
  fiiii->onClick = [&u] { u.FIIII_Click(); };
  platform::Label* imSec = label(iiii_, "ImSEC", "⚷", 11);
  platform::setTwipsGeometry(*imSec, 4250, 80, 350, 360);
  imSec->setCursor(Qt::PointingHandCursor);
  imSec->onClick = [&u] { u.ImSEC_Click(); };
  viiii_ = new platform::ListBox(iiii_);
  named_["VIIII"] = viiii_;
  viiii_->setFont(platform::makeFont(kFont, 10));
  platform::setTwipsGeometry(*viiii_, 100, 900, 4750, 3800);
  // The guard matters because filling the list or restoring its selection in render() must not
  // count as choosing a user.
  viiii_->onClick = [this] {
    if (!rendering_) users_->VIIII_Click(viiii_->ListIndex());
  };
  platform::Label* oldCaption = label(iiii_, "Stari_caption", "старый пароль", 9);
  platform::setTwipsGeometry(*oldCaption, 100, 4850, 1600, 300);
  platform::TextBox* stari = passwordBox(iiii_, "Stari");
  platform::setTwipsGeometry(*stari, 1700, 4800, 3000, 360);
  // This box reports through onChange, so text that arrives without a key, such as a paste by
  // mouse, is passed on too.
  stari->onChange = [this, stari] {
    if (!rendering_) users_->Stari_Change(stari->text());
  };
  platform::Label* newCaption = label(iiii_, "PPAR_caption", "новый пароль", 9);
  platform::setTwipsGeometry(*newCaption, 100, 5300, 1600, 300);
  platform::TextBox* ppar = passwordBox(iiii_, "PPAR");
  platform::setTwipsGeometry(*ppar, 1700, 5250, 3000, 360);
  ppar->keys.onKeyUp = [this, ppar](int&, int) {
    if (!rendering_) users_->PPAR_KeyUp(ppar->text());
  };
  platform::Label* save = label(iiii_, "SiprlNEW", "сохранить ", 10, true);
  static_cast<QLabel*>(save)->setAlignment(Qt::AlignCenter);
  save->setBorder(true);
  platform::setTwipsGeometry(*save, 1700, 5750, 1600, 400);
  save->setCursor(Qt::PointingHandCursor);
  save->onClick = [&u] { u.SiprlNEW_Click(); };
  // Caption and box are kept as pairs so that render() shows or hides them together.
  oldPassword_ = {oldCaption, stari};
  newPassword_ = {newCaption, ppar};

  platform::Label* open = icon("Fio_ZAKR", "○", 11, "закрыть запись для просмотра", [&u] { u.Fio_ZAKR_Click(); });
  open->setTransparent(false);
  platform::setBackColour(*open, 0xFFFFFFu);
  platform::setForeColour(*open, 0x000000u);
  open->hide();
  platform::Label* closed = icon("FioM_ZAKR", "●", 11, "открыть запись для просмотра", [&u] { u.FioM_ZAKR_Click(); });
  platform::setForeColour(*closed, 0x0000C0u);
  closed->hide();
  icon("TELEF", "Ø", 12, "запрет изменений!", [&u] { u.TELEF_Click(); })->setBorderOnHover(true);
  // Starts hidden and without a tooltip, as the tip is empty. Its place is set in render(), which
  // lays it exactly over TELEF.
  icon("AGENT", "✓", 12, "", [&u] { u.AGENT_Click(); })->hide();
  platform::TextBox* paro = passwordBox(&card_, "PARO");
  paro->hide();
  // Characters from code 32 up are not left to the box: the logic gets the text before the key
  // plus the typed character, and the resulting text returns through render(). Control codes pass
  // through, so Backspace, code 8, edits the box itself and is reported by the onChange handler
  // below.
  paro->keys.onKeyPress = [this, paro](int& ascii) {
    if (rendering_ || ascii < 32) return;
    const std::string typed = platform::charOfKeyAscii(ascii).toStdString();
    users_->PARO_KeyPress(paro->text(), typed);
    // The box shows what the logic holds.
    ascii = 0;
  };
  paro->onChange = [this, paro] {
    if (!rendering_) users_->PARO_Change(paro->text());
  };
}

// Draws the state of the users panel, the cover, the lock icons and the mode password. As in the
// other render(), rendering_ has to be cleared on every way out.
void CardSettingsPanels::render(const design::UsersPanel& p) {
  rendering_ = true;
  // The users panel opens under the users icon.
  if (QWidget* icon = lookup_("PicIIII")) {
    // Lines up the right edges of the panel and the icon: an icon at 9000 that is 400 wide gives
    // 9000 + 400 - 5000 = 4400. Near the left side of the card the result is held at 0.
    const int left = std::max(0, platform::twipsLeft(*icon) + platform::twipsWidth(*icon) - 5000);
    platform::setTwipsGeometry(*iiii_, left, platform::twipsTop(*icon) + 450, 5000, p.usersPanelHeight);
  }
  iiii_->setVisible(p.usersPanelShown);
  if (p.usersPanelShown) iiii_->raise();
  // The string "5" gives the upward arrow; any other value, an empty one included, gives the
  // downward one.
  dynamic_cast<platform::Label&>(*named_.at("FIIII")).setCaption(p.expandGlyph == "5" ? "▲" : "▼");
  setBoxText(*boxes_.at("TIIII"), p.loginText);
  setBoxText(*boxes_.at("Stari"), p.oldPasswordText);
  setBoxText(*boxes_.at("PPAR"), p.newPasswordText);
  if (static_cast<int>(p.users.size()) != usersListSize_ || viiii_->ListCount() != static_cast<int>(p.users.size())) {
    platform::Silently quiet(*viiii_);
    viiii_->Clear();
    for (const std::string& item : p.users) viiii_->AddItem(item);
    usersListSize_ = static_cast<int>(p.users.size());
  }
  {
    // Runs after any refill, since clearing the list also loses its selection. An index at or past
    // the end of the list is skipped, while a negative one passes the test.
    platform::Silently quiet(*viiii_);
    if (viiii_->ListIndex() != p.selectedUser && p.selectedUser < viiii_->ListCount())
      viiii_->setListIndex(p.selectedUser);
  }
  for (QWidget* w : oldPassword_) w->setVisible(p.oldPasswordShown);
  for (QWidget* w : newPassword_) w->setVisible(p.newPasswordShown);
  named_.at("SiprlNEW")->setVisible(p.saveShown);

  cover_->setVisible(p.cover);
  if (p.cover) {
    cover_->raise();
    QWidget* zamok = named_.at("Zamok");
    // Centres the sign across the cover and puts a third of the free height above it. On a cover
    // of 800 by 600 pixels the 200 by 120 sign goes to 300, 160. A cover smaller than the sign
    // gives 0.
    zamok->move(std::max(0, (cover_->width() - zamok->width()) / 2),
                std::max(0, (cover_->height() - zamok->height()) / 3));
    // Raising the cover has put it over the users panel, so the panel is raised once more;
    // otherwise the password could not be typed while the card is covered.
    if (p.usersPanelShown) iiii_->raise();
  }
  named_.at("Fio_ZAKR")->setVisible(p.lockOpen);
  named_.at("FioM_ZAKR")->setVisible(p.lockClosed);
  if (auto* ffio = dynamic_cast<platform::Label*>(lookup_("FFio"))) ffio->setCaption(p.userName);

  QWidget* telef = named_.at("TELEF");
  telef->setVisible(p.telefShown);
  QWidget* agent = named_.at("AGENT");
  agent->setGeometry(telef->geometry());
  agent->setVisible(p.agentShown);
  platform::TextBox& paro = *boxes_.at("PARO");
  // The box stands to the left of the icon: 1400 back with a width of 1300 leaves a gap of 100. It
  // follows TELEF, so it is placed anew at each render.
  platform::setTwipsGeometry(paro, std::max(0, platform::twipsLeft(*telef) - 1400), platform::twipsTop(*telef) + 20,
                             1300, 360);
  setBoxText(paro, p.modePasswordText);
  paro.setVisible(p.modePasswordShown);

  // Comes after the visibility changes so that the target is already shown. A new version number
  // counts as a new request even for the same box, and it is stored before the switch, so a
  // request for None is used up as well.
  if (p.focusVersion != usersFocus_) {
    usersFocus_ = p.focusVersion;
    switch (p.focus) {
      case design::UsersFocus::TIIII: boxes_.at("TIIII")->setFocus(); break;
      case design::UsersFocus::PPAR: boxes_.at("PPAR")->setFocus(); break;
      case design::UsersFocus::PARO: paro.setFocus(); break;
      case design::UsersFocus::HScroll1:
        if (QWidget* bar = lookup_("HScroll1")) bar->setFocus();
        break;
      case design::UsersFocus::None: break;
    }
  }
  rendering_ = false;
}

}  // namespace card
