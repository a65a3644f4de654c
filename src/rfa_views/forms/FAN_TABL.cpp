/*
 * Shows the two tables behind a fit in windows of their own, each with a button that copies its
 * grid to the clipboard. The calculation table is filled on loading and again through
 * afterCalculation, so an open window follows a new fit. The data sample is rebuilt whenever its
 * window is activated, so it picks up a changed selection without being told. Both take ready text
 * grids from the table builders and add only widths, alignment and shading.
 */
#include "rfa_views/forms/FAN_TABL.h"

#include "correlation/forms/GST.h"
#include "model/form_settings.h"
#include "platform/colours.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "rfa/state.h"
#include "rfa_views/fit_tables.h"
#include "rfa_views/forms/table_fill.h"
#include "services/clipboard_tables.h"

namespace rfa_views::forms {

namespace {

// The three bytes are equal, so the colour reads the same in RGB and BGR order.
constexpr std::uint32_t kLightGrey = 0xC0C0C0;

}  // namespace

FAN_TABL::FAN_TABL(model::Session& s) : Form(s, ClassName) {
  setCaption("Таблица расчета");
  platform::setTwipsGeometry(*this, 600, 600, 12000, 6000);
  // The widgets made here are not deleted by hand: each has a parent, and Qt deletes children with
  // it.
  pic1_ = new platform::Panel(this);
  pic1_->setObjectName(QStringLiteral("Pic1"));
  auto* vvibor = new QPushButton(QStringLiteral("Выборка"), pic1_);
  vvibor->setObjectName(QStringLiteral("VVibor"));
  vvibor->setToolTip(QStringLiteral("Выборка данных"));
  platform::MoveControl(*vvibor, 100, 60, 1500, 400);
  auto* copy = new QPushButton(QStringLiteral("COPY (Excel,Word...)"), pic1_);
  copy->setObjectName(QStringLiteral("FAN_KOP"));
  platform::MoveControl(*copy, 1700, 60, 2500, 400);
  connect(vvibor, &QPushButton::clicked, this, [this] { VVibor_Click(); });
  connect(copy, &QPushButton::clicked, this, [this] { FAN_KOP_Click(); });
  grid_ = new platform::FlexGrid(this);
  grid_->setObjectName(QStringLiteral("FANGr1"));
  // A table of results: every number and verdict whole, its columns as wide as they need.
  grid_->setColumnsFitCells(true);
}

void FAN_TABL::onLoad() {
  // Placing the window from its saved settings can raise Resize; the flag makes onResize leave out
  // the layout until the settings are read.
  loading_ = 1;
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(session(), ClassName, &placed, 1);
  loading_ = 0;
  ShowTextGrid(*grid_, rfa_views::CalculationTable(session()), 1, 1);
  const int widths[] = {900, 2200, 1200, 900, 900, 900, 1100, 1100, 1100, 1100};
  // At least 10 columns must exist before the ten widths are set, even when the table shown is
  // narrower.
  grid_->setCols(std::max(10, grid_->cols()));
  for (int c = 0; c < 10; ++c) grid_->setColWidth(c, widths[c]);
  for (int c = 1; c <= 8; ++c) {
    grid_->setFixedAlignment(c, 2);
    grid_->setColAlignment(c, 2);
  }
  afterCalculation();
}

// Also the last step of onLoad, so a window opened after a fit gets the same title as one that was
// open during it. Without a result or a caption the present title stays.
void FAN_TABL::afterCalculation() {
  const model::Session& s = session();
  ShowTextGrid(*grid_, rfa_views::CalculationTable(s), 1, 1);
  if (s.rfa.FANGr1.rows() > 0 && !s.rfa.CriterionCaption.empty()) setCaption(s.rfa.CriterionCaption);
}

void FAN_TABL::onResize() {
  if (isMinimized()) return;
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  if (loading_ == 1) return;
  // The button strip takes the top 550 twips and the grid the rest. The absolute value keeps the
  // grid's height from going negative in a very low window: a height of 400 gives 150.
  platform::MoveControl(*pic1_, 0, 0, ScaleWidth(), 550);
  platform::MoveControl(*grid_, 0, 550, ScaleWidth(), std::abs(ScaleHeight() - 550));
}

void FAN_TABL::onUnload() {
  // Settings are written only after a move, so just opening and closing the window leaves the
  // saved place alone.
  if (!correlation::forms::movedSinceSaved(session(), *this, ClassName)) return;
  platform::PlacedForm placed(*this);
  model::SaveFormSettings(session(), ClassName, &placed, 1);
}

void FAN_TABL::VVibor_Click() { platform::ShowFormByCode(session(), 19); }

void FAN_TABL::FAN_KOP_Click() {
  services::CopyResultTableToClipboard(*grid_, clipboard_, session().dialogs(), session().formats.decimalSeparator);
}

FAN_VIBORKA::FAN_VIBORKA(model::Session& s) : Form(s, ClassName) {
  setCaption("Выборка данных");
  platform::setTwipsGeometry(*this, 900, 900, 12000, 7000);
  pNiz_ = new platform::Panel(this);
  pNiz_->setObjectName(QStringLiteral("P_niz"));
  auto* copy = new QPushButton(QStringLiteral("COPY"), pNiz_);
  copy->setObjectName(QStringLiteral("CCop2"));
  copy->setToolTip(QStringLiteral("Для вставки в Word, Excel ( Ctrl + V )"));
  platform::MoveControl(*copy, 200, 100, 1200, 450);
  connect(copy, &QPushButton::clicked, this, [this] { CCop2_Click(); });
  grid_ = new platform::FlexGrid(this);
  grid_->setObjectName(QStringLiteral("FGVVV"));
  grid_->setColumnsFitCells(true);  // the sample's values whole
}

// The sample is computed before the grid is hidden, and the grid comes back only when text, shades
// and current cell are all set, so half-filled states stay out of sight.
void FAN_VIBORKA::onActivate(bool) {
  const rfa_views::DataSample sample = rfa_views::BuildDataSample(session());
  grid_->hide();
  ShowTextGrid(*grid_, sample.grid, 1, 1);
  grid_->setColWidth(0, 2000);
  {
    platform::Silently quiet(*grid_);
    // Row 0 is the header and its shade is unused, so the walk starts at 1. Grid rows and shades
    // share one index.
    for (int row = 1; row < sample.grid.rows(); ++row) {
      const rfa_views::SampleShade shade = sample.shades[static_cast<std::size_t>(row)];
      if (shade == rfa_views::SampleShade::Unchanged) continue;
      grid_->setCellBackColorAt(row, 0,
                                shade == rfa_views::SampleShade::Grey ? kLightGrey : platform::SystemColour::Window);
    }
    // The current cell stands at the first record.
    if (sample.grid.rows() > 1) {
      grid_->setRow(1);
      grid_->setCol(0);
    }
  }
  grid_->show();
}

void FAN_VIBORKA::onResize() {
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  if (isMinimized() || isMaximized()) return;
  // The margins are taken from the outer size: a window of 12000 by 7000 gives a grid of 11600 by
  // 5600. The floor of 300 keeps both sides positive in a tiny window.
  platform::MoveControl(*grid_, 100, 100, std::max(300, Width() - 400), std::max(300, Height() - 1400));
  platform::MoveControl(*pNiz_, 0, ScaleHeight() - 700, ScaleWidth(), 700);
}

void FAN_VIBORKA::CCop2_Click() {
  services::CopyResultTableToClipboard(*grid_, clipboard_, session().dialogs(), session().formats.decimalSeparator);
}

}  // namespace rfa_views::forms
