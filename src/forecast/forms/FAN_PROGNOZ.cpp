/*
 * Shows the stored forecast functions in a grid and passes the user's clicks to the list logic in
 * the forecast namespace. That logic gets the window as a ForecastListView and writes rows, cells
 * and captions back through the overrides below. The window also reaches two others when they are
 * loaded: the function editor, which it refreshes, and the card, which it lays out and whose menu
 * box it unticks on closing. CardForecastLink is the opposite direction, letting the card query
 * and fill this window.
 */
#include "forecast/forms/FAN_PROGNOZ.h"

#include <algorithm>
#include <cstdlib>

#include "card/forms/A_A.h"
#include "card/forms/CardMenuBar.h"
#include "forecast/forms/FAN_UST.h"
#include "platform/button_looks.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "services/card_state.h"

namespace forecast::forms {

namespace {

// In twips. The strip's controls start at 40 and are 315 high, so they end at 355, inside it.
constexpr int kStripHeight = 400;

using platform::setBold;

// Gives null when the card is not loaded, since a dynamic_cast of null is null, so callers must
// test the result. The const_cast is there because windowsOf takes a session that is not const.
card::A_A* loadedCard(const model::Session& s) {
  return dynamic_cast<card::A_A*>(platform::windowsOf(const_cast<model::Session&>(s)).find(card::A_A::ClassName));
}

}  // namespace

FAN_PROGNOZ::FAN_PROGNOZ(model::Session& s) : Form(s, ClassName) {
  setCaption("  П Р О Г Н О З");
  setWidth(6500);
  setHeight(3000);
  grid_ = new platform::FlexGrid(this);
  grid_->setObjectName("GrPROG");
  // A table of results: every number and verdict whole, its columns as wide as they need.
  grid_->setColumnsFitCells(true);
  grid_->setCols(4);
  grid_->setRows(1);
  grid_->setFixedRows(1);
  grid_->setFixedCols(1);
  grid_->onClick = [this] { GrPROG_Click(); };
  strip_ = new platform::Panel(this);
  strip_->setObjectName("PPniz");
  nasProg_ = new platform::Label(strip_);
  nasProg_->setObjectName("NasProg");
  nasProg_->setCaption("настройка");
  nasProg_->onClick = [this] { NasProg_Click(); };
  platform::MoveControl(*nasProg_, 50, 40, 1100, 315);
  k8_ = new QPushButton(QStringLiteral("УДАЛИТЬ"), strip_);
  k8_->setObjectName("K8");
  platform::MoveControl(*k8_, 1200, 40, 1300, 315);
  connect(k8_, &QPushButton::clicked, this, [this] { K8_Click(); });
  dopProgn_ = new QPushButton(QStringLiteral("ДОПИСАТЬ"), strip_);
  dopProgn_->setObjectName("DOP_PROGN");
  dopProgn_->setToolTip(QStringLiteral("дописать прогностическую функцию"));
  platform::MoveControl(*dopProgn_, 2550, 40, 1500, 315);
  connect(dopProgn_, &QPushButton::clicked, this, [this] { DOP_PROGN_Click(); });
  // The caption turns bold under the pointer and normal again over the strip.
  platform::boldUnderPointer(*dopProgn_);
  // Without tracking Qt reports moves only while a button is held, and the caption would stay bold
  // after the pointer left the button.
  strip_->setMouseTracking(true);
  strip_->mouse.onMouseMove = [this](int, int, double, double) { setBold(*dopProgn_, false); };
  lid_ = new platform::Label(strip_);
  lid_->setObjectName("LID");
  platform::MoveControl(*lid_, 5100, 40, 1300, 315);
}

// Both buttons start hidden at each load: prepareForCode brings back the append button,
// NasProg_Click the delete button. GRIID then fills the grid through the view methods.
void FAN_PROGNOZ::onLoad() {
  k8_->hide();
  dopProgn_->hide();
  GRIID();
}

// Has a lasting effect only after onLoad, which hides the button. Other values of before change
// nothing.
void FAN_PROGNOZ::prepareForCode(services::BeforeShow before) {
  if (before == services::BeforeShow::ShowForecastButton) dopProgn_->show();
}

void FAN_PROGNOZ::onResize() {
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  const int w = Width(), h = ScaleHeight();
  const int gridWidth = w - 350;
  const int gridHeight = std::abs(h - 1250);
  platform::MoveControl(*grid_, 50, 100, gridWidth, gridHeight);
  // The first column takes what the two of 1500 leave: a form 6500 wide gives a grid of 6150 and a
  // column of 3150. abs keeps the width from going negative, so a grid of 2800 gives 200.
  grid_->setColWidth(0, std::abs(gridWidth - 3000));
  for (int c = 1; c <= 2; ++c) {
    grid_->setColWidth(c, 1500);
    grid_->setColAlignment(c, 2);
  }
  // Zero width hides the fourth column, yet setCell can still store text in it.
  grid_->setColWidth(3, 0);
  grid_->setFixedAlignment(0, 2);
  grid_->setTextMatrix(0, 0, "критерий");
  platform::MoveControl(*strip_, 0, 100 + gridHeight + 50, w, kStripHeight);
  platform::MoveControl(*lid_, w - 1400, -1, -1, -1);
  // The stored height is a 16-bit number, so it is clamped to 0..32767 first; a larger value would
  // not survive the cast.
  if (session().cardState.TrackWindowGeometry == 1)
    session().baseSettings.ListWindowSize.height = static_cast<std::int16_t>(std::clamp(Height(), 0, 32767));
}

void FAN_PROGNOZ::onUnload() {
  if (card::A_A* card = loadedCard(session())) {
    platform::CheckBox& box = card->menuBar().Progn();
    // Unticking the box from here must not run its own handler while the window is already
    // closing.
    platform::Silently quiet(box);
    box.setValue(0);
  }
}

void FAN_PROGNOZ::NasProg_Click() {
  k8_->show();
  platform::ShowFormByCode(session(), 18);
}

// Row 0 is the heading, so a request for 0 rows still leaves 1.
void FAN_PROGNOZ::setRows(int rows) { grid_->setRows(std::max(rows, 1)); }

void FAN_PROGNOZ::setCurrentRow(int row) {
  // The row is set by code, so the grid must not report it as the user's choice.
  platform::Silently quiet(*grid_);
  grid_->setRow(row);
}

// FAN_UST::POKAZ_UST does not fill Txt11, so the text arrives there by this way. With no editor
// loaded it is dropped.
void FAN_PROGNOZ::setKind(const std::string& text) {
  if (auto* editor = dynamic_cast<FAN_UST*>(registry().find(FAN_UST::ClassName))) editor->Txt11().setText(text);
}

// Redraws the editor only while it is on screen; a hidden one is left as it was.
void FAN_PROGNOZ::showInEditor() {
  auto* editor = dynamic_cast<FAN_UST*>(registry().find(FAN_UST::ClassName));
  if (editor && editor->isVisible()) editor->POKAZ_UST();
}

bool FAN_PROGNOZ::cardVisible() const {
  const card::A_A* card = loadedCard(session());
  return card && card->isVisible();
}

void FAN_PROGNOZ::layOutCard() {
  if (card::A_A* card = loadedCard(session())) {
    card->controller().ANK_FORMA();
    card->controller().ank_date_opl();
  }
}

// find only looks the window up, so asking never creates it, unlike load in FillForecastModelList.
bool CardForecastLink::visible() const {
  const platform::Form* w = platform::windowsOf(session_).find(FAN_PROGNOZ::ClassName);
  return w && w->isVisible();
}

void CardForecastLink::FillForecastModelList() {
  // The forecasts are written into the window's grid, which is made (hidden) when needed.
  if (auto* w = dynamic_cast<FAN_PROGNOZ*>(platform::windowsOf(session_).load(FAN_PROGNOZ::ClassName)))
    w->FillForecastModelList();
}

}  // namespace forecast::forms
