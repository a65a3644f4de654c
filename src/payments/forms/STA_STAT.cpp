/*
 * Shows a PaymentTable in a grid under a date range, with a bottom panel for copying,
 * recalculating and changing the font size. One class serves two windows: report_ picks the
 * caption, the settings key, whether "расчет" is visible and whether the width is free. Loading
 * restores the placement and fills the grid, and each activation fills it again through RASHET77.
 * activated_ separates the two phases: until it is 1, a resize lays the window out but does not
 * save its placement.
 */
#include "payments/forms/STA_STAT.h"

#include "charts/forms/ChartWindowCalls.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "payments/comparison_rows.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "services/clipboard_tables.h"

namespace payments::forms {

namespace {
constexpr int kPanelHeight = 600;
}  // namespace

STA_STAT::STA_STAT(model::Session& s, const char* className, bool report)
    : Form(s, className), report_(report), table_(s) {
  setCaption(report ? kPaymentReportCaption : kPaymentTableCaption);
  setBorderStyle(BorderStyle::Sizable);
  platform::setTwipsGeometry(*this, 1200, 1200, kPaymentWindowWidth, 9000);
  ldiap_ = new platform::Label(this);
  ldiap_->setFont(platform::makeFont("Arial", 10, true));
  platform::setTwipsGeometry(*ldiap_, 200, 200, 6000, 350);
  grid_ = new platform::FlexGrid(this);
  grid_->setRows(2);
  grid_->setCols(10);
  grid_->setFixedRows(1);
  grid_->setFixedCols(1);
  grid_->onClick = [this] { Grid1_Click(); };

  niz_ = new platform::Panel(this);
  niz_->setAutoFillBackground(true);
  platform::setBackColour(*niz_, 0xC0C0C0u);
  // The next free position in the panel, which addButton moves on by the button's width and a gap
  // of 100.
  int left = 100;
  const auto addButton = [&](const char* caption, int width) {
    auto* b = new QPushButton(QString::fromUtf8(caption), niz_);
    b->setFont(platform::makeFont("Arial", 8));
    platform::setTwipsGeometry(*b, left, 100, width, 400);
    left += width + 100;
    return b;
  };
  // "ALL", "заполненные" and "пустые" have no action and stay hidden.
  all_ = addButton("ALL", 800);
  addButton("заполненные", 1400)->hide();
  addButton("пустые", 1000)->hide();
  all_->hide();
  // Starting again at 100 puts COPY where the hidden buttons stand, so that they leave no gap.
  left = 100;
  copy_ = addButton("COPY", 1000);
  connect(copy_, &QPushButton::clicked, this,
          [this] { services::CopyGridToClipboard(*grid_, clipboard_, session().dialogs()); });
  rashet_ = new platform::Label(niz_);
  rashet_->setCaption("расчет");
  rashet_->setBorder(true);
  rashet_->QLabel::setAlignment(Qt::AlignCenter);
  platform::setTwipsGeometry(*rashet_, left, 100, 1000, 400);
  rashet_->onClick = [this] { RASHET77(); };
  rashet_->setVisible(report);
  // The room is taken even when "расчет" is hidden, so the arrows stand at 2300 and 2750 in both
  // windows.
  left += 1100;
  for (int i = 0; i < 2; ++i) {
    auto* arrow = new platform::Label(niz_);
    arrow->setCaption(i == 0 ? "▲" : "▼");
    arrow->setFont(platform::makeFont("Arial", 12));
    arrow->QLabel::setAlignment(Qt::AlignCenter);
    platform::setTwipsGeometry(*arrow, left + i * 450, 100, 400, 400);
    // i is captured by value, so each arrow keeps its own index: 0 enlarges the font, 1 reduces
    // it.
    arrow->onClick = [this, i] { Mw12_Click(i); };
    arrows_[static_cast<std::size_t>(i)] = arrow;
  }
}

void STA_STAT::onLoad() {
  platform::PlacedForm placed(*this);
  // A resize caused by restoring the placement finds activated_ still 0 and so cannot overwrite
  // the stored settings.
  model::LoadFormSettings(session(), settingsKey(), &placed, 1);
  // The rows are laid out at every fill, so that they always stand beside their counts.
  platform::Silently quiet(*grid_);
  table_.fill(*grid_);
}

void STA_STAT::onActivate(bool) {
  activated_ = 1;
  RASHET77();
}

void STA_STAT::RASHET77() {
  {
    platform::Silently quiet(*grid_);
    grid_->setRedraw(false);
    table_.fill(*grid_);
    grid_->setRedraw(true);
  }
  // The caption is read after fill, because fill is what renews it from the date condition.
  ldiap_->setCaption(table_.dateCaption());
}

void STA_STAT::applyFontSize(int size) { grid_->setFont(platform::makeFont("Arial", size)); }

void STA_STAT::onResize() {
  if (isMinimized() || isMaximized()) return;
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  const int size = session().windowOptions.PaymentGridFontSize;
  // A size of 0 or 1 counts as not chosen, the same limit fontStep uses, and the grid keeps its
  // font.
  if (size > 1) applyFontSize(size);
  if (activated_ == 1) {
    platform::PlacedForm placed(*this);
    model::SaveFormSettings(session(), settingsKey(), &placed, 1);
  }
  // Setting the width causes another resize, but by then the width matches and the condition is
  // false, so it does not go round again.
  if (!report_ && Width() != kPaymentWindowWidth) setWidth(kPaymentWindowWidth);
  // The grid ends 100 above the panel: with a ScaleHeight of 8600 it is 7200 high from 700 to
  // 7900, and the panel starts at 8000.
  platform::setTwipsGeometry(*grid_, 200, 700, std::max(Width() - 700, 1000),
                             std::max(ScaleHeight() - kPanelHeight - 800, 600));
  platform::setTwipsGeometry(*niz_, 0, std::max(ScaleHeight() - kPanelHeight, 0), ScaleWidth(), kPanelHeight);
}

void STA_STAT::Mw12_Click(int index) {
  // fontStep also stores the new size in the session's window options, where the next resize of
  // either window picks it up.
  const int size = table_.fontStep(index, grid_->font().pointSizeF());
  applyFontSize(size);
  // The size is kept in the settings of STA_STAT, also by the twin.
  platform::Form* own = registry().find(kPaymentTableKey);
  if (own != nullptr) {
    // The placement is taken from the STA_STAT window, not from this one, so the twin's position
    // never lands under the other's key. With no such window the call gets no placement.
    platform::PlacedForm placed(*own);
    model::SaveFormSettings(session(), kPaymentTableKey, &placed, 1);
  } else {
    model::SaveFormSettings(session(), kPaymentTableKey, nullptr, 0);
  }
}

void STA_STAT::Grid1_Click() {
  // The payment table holds no two selections: a number parameter's row charts nothing.
  if (clickRow(session(), *grid_, grid_->row(), false) == RowClick::Charted)
    charts::forms::ShowTwoSelectionChart(session());
}

}  // namespace payments::forms
