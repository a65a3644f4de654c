/*
 * Builds the price window in code and turns its button clicks into calls on the price list rules
 * and on ParameterStatistics. Steps 1 to 3 share table_: ComPOK_Click hands it over with the
 * clipboard text, and ComDOB_Click and ComUST_Click then work on what it holds, so the steps go in
 * the order of their numbers. grid4_ is for the prices and grid1_ for the statistics; they occupy
 * one rectangle, so a handler that shows one hides the other. A successful install sets
 * installed_, which makes closing the window offer a save.
 */
#include "payments/forms/STA_OPL_ZAGR.h"

#include "charts/forms/ChartWindowCalls.h"
#include "model/session.h"
#include "payments/comparison_rows.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "services/clipboard_tables.h"
#include "settings/forms/TEXsave.h"

namespace payments::forms {

namespace {
// In twips, 1440 to the inch: the panel's buttons start at 100 and are 400 tall, which leaves 100
// below them.
constexpr int kPanelHeight = 600;

// No pointer to the label is kept; its parent widget owns and deletes it.
void placeLabel(QWidget* parent, const char* caption, int left, int top, int width) {
  auto* l = new platform::Label(parent);
  l->setCaption(caption);
  l->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*l, left, top, width, 280);
}
}  // namespace

STA_OPL_ZAGR::STA_OPL_ZAGR(model::Session& s) : Form(s, ClassName), statistics_(s) {
  setCaption(kPriceCaption);
  setBorderStyle(BorderStyle::Sizable);
  platform::setTwipsGeometry(*this, 600, 600, 18000, 10500);
  comPok_ = button(this, "1. установить-показать таблицу прайса", 100, 80, 3600, 520);
  comDob_ = button(this, "2. добавить пунктов анкеты", 3800, 80, 2700, 520);
  comUst_ = button(this, "3. Установить прайс в базу данных", 6600, 80, 3200, 520);
  placeLabel(this, "Добавить пустых позиций после анкеты", 10000, 60, 3300);
  tPust_ = new platform::TextBox(this);
  tPust_->setText("10");
  platform::setTwipsGeometry(*tPust_, 13350, 40, 600, 290);
  placeLabel(this, "колич выборов", 10000, 380, 3300);
  tVib_ = new platform::TextBox(this);
  tVib_->setText("3");
  platform::setTwipsGeometry(*tVib_, 13350, 360, 600, 290);
  chDob_ = new platform::CheckBox(this);
  chDob_->setCaption("Доб наим источника финанс к цене");
  chDob_->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*chDob_, 14100, 40, 3800, 300);

  // Both grids stay hidden until a command has something to show in them.
  grid4_ = new platform::FlexGrid(this);
  grid4_->hide();
  grid1_ = new platform::FlexGrid(this);
  grid1_->hide();
  grid1_->onClick = [this] { GGRR11(); };

  niz_ = new platform::Panel(this);
  cOpl_ = button(niz_, "LOAD", 100, 100, 1000, 400);
  command5_ = button(niz_, "ВЫПОЛНИТЬ", 1200, 100, 1500, 400);
  command1_ = button(niz_, "оплата", 2800, 100, 1000, 400);
  // The statistics panel's commands are not offered: nothing shows them, and "оплата" has no action.
  cOpl_->hide();
  command5_->hide();
  command1_->hide();
  cgr3_ = button(niz_, "COPY", 3900, 100, 1000, 400);
  copy4_ = button(niz_, "обратная копия", 5000, 100, 1800, 400);
  copy4_->hide();

  connect(comPok_, &QPushButton::clicked, this, [this] { ComPOK_Click(); });
  connect(comDob_, &QPushButton::clicked, this, [this] { ComDOB_Click(); });
  connect(comUst_, &QPushButton::clicked, this, [this] { ComUST_Click(); });
  connect(copy4_, &QPushButton::clicked, this, [this] { copyPriceGrid(); });
  connect(cgr3_, &QPushButton::clicked, this, [this] { copyPriceGrid(); });
  // These two hidden buttons are connected as well, so a click() made in code still runs their
  // handlers.
  connect(cOpl_, &QPushButton::clicked, this, [this] { OOPPLL(); });
  connect(command5_, &QPushButton::clicked, this, [this] { Command5_Click(); });
}

QPushButton* STA_OPL_ZAGR::button(QWidget* parent, const char* caption, int left, int top, int width, int height) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*b, left, top, width, height);
  return b;
}

void STA_OPL_ZAGR::onResize() {
  if (isMinimized()) return;
  // The panel follows the bottom edge but never rises above 700, where the grids begin: a
  // ScaleHeight of 9000 puts it at 8400, one of 1000 at 700.
  platform::setTwipsGeometry(*niz_, 0, std::max(ScaleHeight() - kPanelHeight, 700), ScaleWidth(), kPanelHeight);
  placeGrids();
}

void STA_OPL_ZAGR::placeGrids() {
  // The 1900 leaves room for the 700 above the grids and for the panel below: a window 10500 high
  // gives grids 8600 high, ending at 9300.
  const int w = std::max(Width() - 400, 1000), h = std::max(Height() - 1900, 600);
  platform::setTwipsGeometry(*grid4_, 100, 700, w, h);
  platform::setTwipsGeometry(*grid1_, 100, 700, w, h);
}

void STA_OPL_ZAGR::ComPOK_Click() {
  {
    platform::BusyCursor busy;
    platform::Silently quiet(*grid4_);
    grid4_->setRedraw(false);
    const bool shown = showPriceTable(session(), clipboard_.text(), table_, *grid4_);
    // Redrawing is turned on again before the early return; otherwise a table that could not be
    // shown would leave the grid frozen.
    grid4_->setRedraw(true);
    if (!shown) return;
  }
  placeGrids();
  grid1_->hide();
  grid4_->show();
  copy4_->show();
}

void STA_OPL_ZAGR::ComDOB_Click() { makeRoomForPrices(session(), table_); }

void STA_OPL_ZAGR::ComUST_Click() {
  const std::string n = tPust_->text(), k = tVib_->text();
  // installed_ is set but never cleared, so a later install that fails does not withdraw the offer
  // to save an earlier one.
  if (installPriceList(session(), table_, priceCount(n), priceCount(k), chDob_->value() == 1)) installed_ = true;
}

void STA_OPL_ZAGR::copyPriceGrid() { services::CopyGridToClipboard(*grid4_, clipboard_, session().dialogs()); }

void STA_OPL_ZAGR::OOPPLL() {
  {
    platform::Silently quiet(*grid1_);
    statistics_.load(*grid1_);
  }
  grid4_->hide();
  grid1_->show();
}

void STA_OPL_ZAGR::Command5_Click() {
  {
    platform::BusyCursor busy;
    platform::Silently quiet(*grid1_);
    grid1_->setRedraw(false);
    // run reckons its column widths in twips while Qt gives the width in pixels, hence the
    // conversion. It also lists the parameters itself when OOPPLL has not done so.
    statistics_.run(*grid1_, platform::pixelsToTwips(grid1_->width()));
    grid1_->setRedraw(true);
  }
  grid4_->hide();
  grid1_->show();
}

void STA_OPL_ZAGR::GGRR11() {
  // The panel's rows hold one selection's statistics, never two selections to chart.
  if (clickRow(session(), *grid1_, grid1_->row(), false) == RowClick::Charted)
    charts::forms::ShowTwoSelectionChart(session());
}

void STA_OPL_ZAGR::onUnload() {
  // The installed parameters live in memory until the base is saved in full.
  if (installed_) settings::TEXsave::offer(session());
}

}  // namespace payments::forms
