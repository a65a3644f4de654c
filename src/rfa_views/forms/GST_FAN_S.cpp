/*
 * Builds a window with the weight chart on top, a table under it and a panel of options along the
 * bottom, and keeps the three laid out as the window changes size. Every option ends in
 * CRUN_Click, which passes the ticked boxes to DrawSimpleWeightChart and puts the returned texts
 * into the boxes over the picture. Two flags in the session's chart state hold back early work:
 * SimpleChartLoading stops onResize while settings are read, and SimpleChartReady lets it draw
 * only once onLoad has prepared the label slots and fonts.
 */
#include "platform/units.h"
#include "rfa_views/forms/GST_FAN_S.h"
#include "rfa/state.h"
#include "rfa_views/forms/GST_FAN.h"

#include <algorithm>
#include <cmath>

#include "charts/bar_frame.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "services/grid_helpers.h"
#include "stats/chart_state.h"

namespace rfa_views::forms {
namespace {

constexpr int kPanelHeight = 1000;
constexpr int kTableHeight = 1000;

}  // namespace

GST_FAN_S::GST_FAN_S(model::Session& s) : BarChartForm(s, ClassName, rfa_views::BarSlotDesign(9, 11, 9)) {
  setCaption(std::string(kWeightChartCaption));
  platform::setTwipsGeometry(*this, 700, 600, 12000, 10500);
  QWidget* pic = &Pii();
  addTextBox(pic, "Tzag", 150, 100, 11000, 400)->setFont(platform::makeFont("Arial", 11, true));
  addTextBox(pic, "TAdec", 0, 500, 7000, 260)->setFont(platform::makeFont("Arial", 9, true));
  for (const char* name : {"Tu1", "Tu2"})
    addTextBox(pic, name, 100, 0, 6000, 260)->setFont(platform::makeFont("Arial", 9, true));

  QWidget* p = &P_niz();
  connect(addButton(p, "CRUN", "GO", 100, 80, 700, 400, "Обновить рисунок"), &QPushButton::clicked, this,
          [this] { CRUN_Click(); });
  connect(addButton(p, "CCop2", "COPY", 850, 80, 900, 400, "Копия рисунка"), &QPushButton::clicked, this,
          [this] { CCop2_Click(); });
  const auto redraw = [this](platform::CheckBox* c) { c->onClick = [this] { CRUN_Click(); }; };
  redraw(addCheck(p, "ZAGO", "заголовок", 1900, 130, 1400));
  redraw(addCheck(p, "AAde", "адекватность", 3350, 130, 1800));
  redraw(addCheck(p, "Chn", "n (pic)", 5200, 130, 1100, "Численность на рисунке"));
  // The percentage box depends on this one, so it is enabled or disabled before the redraw reads
  // the boxes.
  addCheck(p, "ChnN", "n", 6350, 130, 600, "Численность")->onClick = [this] {
    check("ChnN2").setEnabled(ticked("ChnN"));
    CRUN_Click();
  };
  redraw(addCheck(p, "ChnN2", "n%", 7000, 130, 700, "Численность в процентах"));
  redraw(addCheck(p, "PDP0", "знач+подп", 100, 580, 1500, "Название перед значением"));
  redraw(addCheck(p, "PDP1", "подп станд", 1650, 580, 1600, "Поля названий"));
  redraw(addCheck(p, "PDPox", "подп у оси", 3300, 580, 1600, "Поля названий у оси"));
  addStepButton(p, "VV5", "<", 5000, 530, "Меньше знаков", [this] { VV5_Click(); });
  addLabel(p, "M00", ".00", 5500, 580, 700, 300)->setAlignment(2);
  addStepButton(p, "VV3", ">", 6250, 530, "Больше знаков", [this] { VV3_Click(); });
  addStepButton(p, "Ush1", "A+", 6900, 530, "Шрифт названий больше", [this] { Ush1_Click(); });
  addStepButton(p, "Lsh2", "A-", 7400, 530, "Шрифт названий меньше", [this] { Lsh2_Click(); });
  addStepButton(p, "Ush2", "a+", 7900, 530, "Шрифт значений больше", [this] { Ush2_Click(); });
  addStepButton(p, "Lsh3", "a-", 8400, 530, "Шрифт значений меньше", [this] { Lsh3_Click(); });
  // The title and adequacy boxes start ticked; they are set under the guard because a redraw here
  // would come before onLoad has prepared the slots.
  for (const char* name : {"ZAGO", "AAde"}) {
    platform::Silently quiet(check(name));
    check(name).setValue(1);
  }
  // Matches the count box, which starts unticked.
  check("ChnN2").setEnabled(false);
}

void GST_FAN_S::onLoad() {
  model::Session& s = session();
  stats::ChartState& c = s.charts;
  // Restoring the geometry can resize the window, and onResize must do nothing until the settings
  // are in.
  c.SimpleChartLoading = 1;
  // A geometry of its own: the full window's stays the full window's.
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(s, ClassName, &placed, 1);
  c.SimpleChartLoading = 0;
  // Set after the settings are read, so each load starts from two decimals.
  s.windowOptions.ChartDecimals = 2;
  labelSlots().grow(s.shellState.ChartLabelCount, PrepareSizedSlot);
  showSlots();
  // The working font sizes start from the slot design, rounded to whole numbers, and the A+/A- and
  // a+/a- buttons step them from there.
  c.SimpleChartNameFont = static_cast<std::int16_t>(std::lround(labelSlots().design().Gi.fontSize));
  c.SimpleChartValueFont = static_cast<std::int16_t>(std::lround(labelSlots().design().Hi.fontSize));
  services::GridSetColWidths(0, GrDo(), {400, 2000, 500, 700, 700, 600, 600, 600});
  // Comes last: from here on a resize also draws.
  c.SimpleChartReady = 1;
}

void GST_FAN_S::onActivate(bool) { CRUN_Click(); }

void GST_FAN_S::onResize() {
  model::Session& s = session();
  if (s.charts.SimpleChartLoading == 1 || isMinimized() || isMaximized()) return;
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  // Read after the width is capped, so the layout uses the final size.
  const int W = Width(), H = Height();
  platform::MoveControl(textBox("Tzag"), -1, -1, W - 300, -1);
  platform::MoveControl(textBox("TAdec"), W - platform::twipsWidth(textBox("TAdec")) - 1000, -1, -1, -1);
  // The table stands whole between the picture and the panel, as in the full window.
  platform::MoveControl(Pii(), 0, 0, W - 300, std::max(15, H - kPanelHeight - kTableHeight - 50));
  // Read back rather than computed, since the picture never goes below 15. At a height of 10500
  // the picture takes about 8450, the table runs from 8500 to 9500, and the panel fills the last
  // 1000.
  const int ph = platform::twipsHeight(Pii());
  platform::MoveControl(GrDo(), 0, ph + 50, W - 300, kTableHeight);
  platform::MoveControl(P_niz(), 0, H - kPanelHeight, W, kPanelHeight);
  P_niz().raise();
  if (s.charts.SimpleChartReady == 1) CRUN_Click();
}

void GST_FAN_S::onUnload() { saveSettingsIfMoved(); }

void GST_FAN_S::OHIS() {
  // Resets the slots and shows them without drawing the bars again.
  ResetSimpleSlots(session(), labelSlots());
  showSlots();
}

void GST_FAN_S::CRUN_Click() {
  model::Session& s = session();
  WeightChartResult r;
  {
    // The block ends the drawing pass before the text boxes, which are children of the same
    // picture, are changed.
    platform::DrawBox::Pass pass(Pii());
    r = DrawSimpleWeightChart(s, canvas(), labelSlots(), WeightBoxesOf(*this), s.rfa.labels.Label5);
  }
  applyBox(textBox("Tzag"), r.Tzag);
  applyBox(textBox("TAdec"), r.TAdec);
  applyBox(textBox("Tu1"), r.Tu1);
  applyBox(textBox("Tu2"), r.Tu2);
  showSlots();
}

void GST_FAN_S::CCop2_Click() { copyPicture(); }

}  // namespace rfa_views::forms
