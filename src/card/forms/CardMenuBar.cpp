/*
 * Puts the card's command icons and the forecast box on the card and turns clicks into calls on
 * CardMenu. Control goes round in a circle: a widget's handler calls menu_, and menu_ calls back
 * through the CardMenuWindows overrides when a window has to be opened, placed or hidden. Windows
 * are reached by name through the session's window registry, and a name that yields no window is
 * skipped quietly. Widgets are filed in named_ at construction, and applyLoadPresentation() relies
 * on those entries.
 */
#include "card/forms/CardMenuBar.h"

#include <QLabel>
#include <QMetaObject>

#include "card/window_layout.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "shell/forms/A_VIDEO.h"

namespace card {

// Creates the label, files it under its name and leaves onClick to the caller. A name found in the
// designed layout gets its place from there; for any other name the geometry stays untouched.
platform::Label* CardMenuBar::icon(QWidget* parent, const std::string& name, const std::string& glyph,
                                   const std::string& tip) {
  auto* l = new platform::Label(parent);
  l->setCaption(glyph);
  l->setFont(platform::makeFont("Arial", 12, true));
  static_cast<QLabel*>(l)->setAlignment(Qt::AlignCenter);
  if (!tip.empty()) l->setToolTip(QString::fromStdString(tip));
  l->setCursor(Qt::PointingHandCursor);
  l->setBorderOnHover(true);
  l->mouse.onMouseMove = [this](int, int, double, double) { menu_->iconMouseMove(); };
  named_[name] = l;
  const auto& designed = designedControls();
  if (const auto it = designed.find(name); it != designed.end())
    platform::setTwipsGeometry(*l, it->second.left, it->second.top, it->second.width, it->second.height);
  return l;
}

namespace {

CardHosts forecastHosts(Forecast* forecast) {
  CardHosts hosts;
  hosts.forecast = forecast;
  return hosts;
}

}  // namespace

// menu_ is built before any icon because the handlers dereference it. CardMenu receives *this
// while named_ and progn_ do not exist yet, so its constructor must not call back into the bar.
CardMenuBar::CardMenuBar(QWidget& card, model::Session& session, CardController& controller, NewRecordController* entry,
                         ControlLookup lookup, Forecast* forecast)
    : session_(session), menu_(std::make_unique<CardMenu>(session, controller, *this, forecastHosts(forecast), entry)) {
  icon(&card, "RED_A", "✎", "редактор анкеты")->onClick = [this] { menu_->RED_A_Click(); };
  icon(&card, "ImCtat", "☰", "журнал изменений этого компьютера")->onClick = [this] { menu_->ImCtat_Click(); };
  icon(&card, "Image15", "⚙", "Меню МУЛЬТИ-ФОРМЫ АНКЕТ и ГРАФИКОВ")->onClick = [this] { menu_->Image15_Click(); };
  platform::Label* video = icon(&card, "LVIDE", "video", "");
  video->setFont(platform::makeFont("Arial", 9, true));
  video->onClick = [this] { menu_->LVIDE_Click(); };
  icon(&card, "LCprav", "?", "")->onClick = [this] { menu_->LCprav_Click(); };
  progn_ = new platform::CheckBox(&card);
  progn_->setCaption("прогноз");
  progn_->setFont(platform::makeFont("Arial", 9));
  named_["Progn"] = progn_;
  const auto& designed = designedControls();
  // Unlike icon(), which tolerates a name without a designed place, at() throws here if the layout
  // has no entry for the box.
  const auto& r = designed.at("Progn");
  platform::setTwipsGeometry(*progn_, r.left, r.top, r.width, r.height);
  progn_->onClick = [this] { menu_->Progn_Click(progn_->value() == 1); };
  // The settings of the search list's table, beside that list.
  if (QWidget* search = lookup("PicNew")) {
    platform::Label* nastt = icon(search, "NASTT", "⚙", "настройка таблицы");
    nastt->onClick = [this] { menu_->NASTT_Click(); };
  }
  if (auto* hint = dynamic_cast<platform::Label*>(lookup("LMaxText")))
    hint->onClick = [this] { menu_->LMaxText_Click(); };
}

// Needs the entries made by the constructor, since at() throws for an unknown name.
void CardMenuBar::applyLoadPresentation(const LoadPresentation& p) {
  named_.at("RED_A")->setVisible(p.settingsIcons);
  named_.at("Image15")->setVisible(p.settingsIcons);
  named_.at("ImCtat")->setVisible(p.journalIcon);
  progn_->setVisible(p.forecastBox);
}

void CardMenuBar::open(std::string_view window) {
  // A window not built into this program opens nothing.
  if (platform::Form* f = platform::windowsOf(session_).load(window)) f->Show();
}

void CardMenuBar::showFormByCode(int code) { platform::ShowFormByCode(session_, code); }

// Both calls are direct, so the main window's slot has finished before the settings window is
// looked up; the lookup sees whatever that slot has registered. The slots are found by name at run
// time, so renaming one breaks the link without a compile error.
void CardMenuBar::openSettingsSection(int section) {
  platform::WindowRegistry& windows = platform::windowsOf(session_);
  if (platform::Form* main = windows.find("A_KVERON"))
    QMetaObject::invokeMethod(main, "LLLLN_Click", Qt::DirectConnection);
  if (platform::Form* settings = windows.find("NASTR_NAUKA"))
    QMetaObject::invokeMethod(settings, "S_NASTR_NAUKA", Qt::DirectConnection, Q_ARG(int, section));
}

void CardMenuBar::openVideoLinks(int group) { shell::A_VIDEO::openAtPanel(session_, group); }

// Showing may load the window, whereas hiding merely looks for one already there, so a request to
// hide never brings it into being. The position is set before Show(), which avoids a visible jump.
void CardMenuBar::placeForecast(int left, int top, bool shown) {
  platform::WindowRegistry& windows = platform::windowsOf(session_);
  platform::Form* forecast = shown ? windows.load("FAN_PROGNOZ") : windows.find("FAN_PROGNOZ");
  if (!forecast) return;
  forecast->setLeft(left);
  forecast->setTop(top);
  if (shown) forecast->Show();
  else forecast->Hide();
}

}  // namespace card
