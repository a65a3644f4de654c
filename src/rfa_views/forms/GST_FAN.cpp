/*
 * Runs the window of the weight bar chart: a picture with text boxes and label slots on it, the
 * term table under it and a panel of controls at the bottom. Nearly every control changes one
 * setting in the session and then calls CRUN_Click, which draws the chart from the session and the
 * ticked boxes and lays the returned texts over the picture. The settings outlive the window
 * because they sit in the session's chart state and window options. onResize is the other centre:
 * it divides the window's height, redraws and then places the fit's two lines. Two session flags,
 * loading and ready, hold layout and drawing back until onLoad has prepared the slots.
 */
#include "rfa_views/forms/GST_FAN.h"

#include <algorithm>

#include "charts/bar_frame.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "services/grid_helpers.h"
#include "stats/chart_state.h"

namespace rfa_views::forms {
namespace {

// Heights and widths in twips. onResize takes the panel and the term table off the window's
// height, so a further row of controls needs a larger panel height here.
constexpr int kPanelHeight = 1650;
constexpr int kTermTableHeight = 1000;
constexpr int kAuthorsWidth = 4000, kAuthorsHeight = 300;

// A size below 3 becomes 10, not 3: an unset 0 and a 2.5 both turn into 10, while 3 stays as it
// is.
void atLeast(float& size) {
  if (size < 3) size = 10;
}

}  // namespace

GST_FAN::GST_FAN(model::Session& s) : BarChartForm(s, ClassName, rfa_views::BarSlotDesign(8, 10, 9)) {
  setCaption(std::string(kWeightChartCaption));
  platform::setTwipsGeometry(*this, 500, 400, 13500, 12000);
  buildPicture();
  buildPanel();
}

// The places given here are provisional: onResize and CRUN_Click move the boxes once the picture
// has its real size. The names are the keys by which both find them again.
void GST_FAN::buildPicture() {
  QWidget* p = &Pii();
  addTextBox(p, "Tzag", 150, 100, 12000, 400)->setFont(platform::makeFont("Arial", 11, true));
  for (const char* name : {"TAdec", "TCTUD"})
    addTextBox(p, name, 500, 0, 10000, 260)->setFont(platform::makeFont("Arial", 9, true));
  for (const char* name : {"Tu1", "Tu2"})
    addTextBox(p, name, 100, 0, 6000, 260)->setFont(platform::makeFont("Arial", 9, true));
  addTextBox(p, "TxtAutor", 0, 0, kAuthorsWidth, kAuthorsHeight)->setFont(platform::makeFont("Arial", 8));
  textBox("TxtAutor").hide();
  platform::Label* constant = addLabel(p, "LConst", "", 0, 0, 1000, 260);
  constant->setFont(platform::makeFont("Arial", 9, true));
  constant->hide();
}

void GST_FAN::buildPanel() {
  QWidget* p = &P_niz();
  // The handler is captured by value because the connection outlives this function and its
  // parameters.
  const auto click = [this](QPushButton* b, void (GST_FAN::*handler)()) {
    connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  click(addButton(p, "CRUN", "Обновить", 100, 80, 1300, 400, "Обновить рисунок"), &GST_FAN::CRUN_Click);
  click(addButton(p, "F_COPY", "COPY", 1450, 80, 900, 400, "Копия рисунка"), &GST_FAN::F_COPY_Click);
  addCheck(p, "ZAGO", "заголовок", 2500, 130, 1400)->onClick = [this] { CRUN_Click(); };
  // The two ticks for the fit's lines call handlers that lay the window out again, while the
  // title's tick only needs a redraw.
  addCheck(p, "AAde", "ФИШЕР (Адекв)", 3950, 130, 1950)->onClick = [this] { AAde_Click(); };
  addCheck(p, "ChCTUD", "Стьюдент (д.и.)", 5950, 130, 2050)->onClick = [this] { ChCTUD_Click(); };
  addMouseUpCheck(p, "Chn", "n (pic)", 8100, 130, 1100, "Численность на рисунке");
  addMouseUpCheck(p, "ChnN", "n", 9250, 130, 600, "Численность");
  addMouseUpCheck(p, "ChnN2", "n%", 9900, 130, 700, "Численность в процентах");
  addMouseUpCheck(p, "PDP0", "знач+подп", 100, 650, 1500, "Название перед значением");
  addMouseUpCheck(p, "PDP1", "подп станд", 1650, 650, 1600, "Поля названий");
  addMouseUpCheck(p, "PDPox", "подп у оси", 3300, 650, 1600, "Поля названий у оси");

  const auto step = [&](const char* name, const char* sign, int left, int top, const char* hint,
                        void (GST_FAN::*handler)()) {
    addStepButton(p, name, sign, left, top, hint, [this, handler] { (this->*handler)(); });
  };
  step("VV5", "<", 5100, 600, "Меньше знаков в значениях", &GST_FAN::VV5_Click);
  addLabel(p, "M00", ".00", 5600, 650, 700, 300)->setAlignment(2);
  step("VV3", ">", 6350, 600, "Больше знаков в значениях", &GST_FAN::VV3_Click);
  step("CPver", "<", 6950, 600, "Меньше знаков в процентах", &GST_FAN::CPver_Click);
  addLabel(p, "M002", ".00", 7450, 650, 700, 300)->setAlignment(2);
  step("СPniz", ">", 8200, 600, "Больше знаков в процентах", &GST_FAN::CPniz_Click);
  platform::Label* colours = addLabel(p, "LaRED", "", 8800, 650, 2600, 300);
  colours->setBorderOnHover(true);
  colours->setCursor(Qt::PointingHandCursor);
  colours->setToolTip(QStringLiteral("Цвета столбиков"));
  colours->onClick = [this] { LaRED_Click(); };

  addLabel(p, "MR3", "font", 100, 1200, 600, 300);
  step("Ush1", "A+", 700, 1150, "Шрифт названий больше", &GST_FAN::Ush1_Click);
  step("Lsh2", "A-", 1200, 1150, "Шрифт названий меньше", &GST_FAN::Lsh2_Click);
  step("Command3", "10", 1700, 1150, "Шрифт названий 10", &GST_FAN::Command3_Click);
  step("Ush2", "a+", 2300, 1150, "Шрифт значений больше", &GST_FAN::Ush2_Click);
  step("Lsh3", "a-", 2800, 1150, "Шрифт значений меньше", &GST_FAN::Lsh3_Click);
  step("Command6", "10", 3300, 1150, "Шрифт значений 10", &GST_FAN::Command6_Click);
  step("ComProcU", "%+", 3900, 1150, "Шрифт процентов больше", &GST_FAN::ComProcU_Click);
  step("ComProcD", "%-", 4400, 1150, "Шрифт процентов меньше", &GST_FAN::ComProcD_Click);
  step("Command1", "10", 4900, 1150, "Шрифт процентов 10", &GST_FAN::Command1_Click);
  step("ComUMEN", ">I<", 5600, 1150, "Рисунок ниже", &GST_FAN::ComUMEN_Click);
  step("ComUVEL", "<I>", 6100, 1150, "Рисунок выше", &GST_FAN::ComUVEL_Click);
  step("Command4", "0", 6600, 1150, "Высота по умолчанию", &GST_FAN::Command4_Click);
  step("ComVniz", "▼", 7200, 1150, "Столбики вниз", &GST_FAN::ComVniz_Click);
  step("CoVVerx", "▲", 7700, 1150, "Столбики вверх", &GST_FAN::CoVVerx_Click);
  step("Command5", "0", 8200, 1150, "Столбики на место", &GST_FAN::Command5_Click);
  int left = 8900;
  // Both labels are made alike in the loop, 900 twips apart; their hints and actions differ and
  // are set after it.
  for (const char* name : {"Lalig1", "Lalig2"}) {
    platform::Label* a = addLabel(p, name, "Align", left, 1200, 800, 300);
    a->setBorderOnHover(true);
    a->setCursor(Qt::PointingHandCursor);
    left += 900;
  }
  label("Lalig1").setToolTip(QStringLiteral("Выравнивание названий и процентов"));
  label("Lalig2").setToolTip(QStringLiteral("Выравнивание значений"));
  label("Lalig1").onClick = [this] { Lalig1_Click(); };
  label("Lalig2").onClick = [this] { Lalig2_Click(); };
  addLabel(p, "Label8", "Поля редактируются", 10800, 1200, 2500, 300);
  // The chart comes with its title and both lines of the fit.
  for (const char* name : {"ZAGO", "AAde", "ChCTUD"}) {
    // The guard is needed because a click on these boxes draws the chart, and the window is still
    // being built here.
    platform::Silently quiet(check(name));
    check(name).setValue(1);
  }
  // The percentage depends on the count: it stays disabled until ChnN is ticked, and check_MouseUp
  // keeps the two in step.
  check("ChnN2").setEnabled(false);
}

// Gathers the ticks into a plain struct, so the drawing code needs no access to the window or its
// control names.
WeightChartBoxes WeightBoxesOf(const charts::forms::BarChartForm& w) {
  WeightChartBoxes b;
  b.ZAGO = w.ticked("ZAGO");
  b.PDPox = w.ticked("PDPox");
  b.PDP1 = w.ticked("PDP1");
  b.PDP0 = w.ticked("PDP0");
  b.Chn = w.ticked("Chn");
  b.ChnN = w.ticked("ChnN");
  b.ChnN2 = w.ticked("ChnN2");
  b.AAde = w.ticked("AAde");
  return b;
}

// Renews the table and the title only; the picture follows at the next CRUN_Click, for instance
// when the window is activated.
void GST_FAN::afterCalculation() {
  const stats::ChartState& c = session().charts;
  showGrid(c.WeightGrid);
  if (!c.WeightChartCaption.empty()) setCaption(c.WeightChartCaption);
}

void GST_FAN::onLoad() {
  model::Session& s = session();
  stats::ChartState& c = s.charts;
  model::WindowOptions& o = s.windowOptions;
  // While this is 1, onResize returns before the layout, so restoring the saved place and snapping
  // to the smallest size do not draw with unprepared slots.
  c.WeightChartLoading = 1;
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(s, ClassName, &placed, 1);
  // The check has to follow the reading of the settings, which may bring in a size too small to
  // read.
  atLeast(c.WeightNameFontSize);
  atLeast(o.WeightValueFontSize);
  atLeast(o.WeightShareFontSize);
  if (Width() < kSmallestWidth) setWidth(kSmallestWidth);
  if (Height() < kSmallestHeight) setHeight(kSmallestHeight);
  c.WeightChartLoading = 0;
  o.ChartDecimals = 2;
  std::int16_t& labels = s.shellState.ChartLabelCount;
  // The sum is made in int and capped at the largest 16-bit value, so 32760 becomes 32767 instead
  // of wrapping to a negative count. The reference writes the new count back to the session.
  if (labels < c.ChartGroupCount) labels = static_cast<std::int16_t>(std::min(labels + 10, 32767));
  labelSlots().grow(labels, PrepareSizedSlot);
  showSlots();
  services::GridSetColWidths(0, GrDo(), {400, 2000, 500, 700, 700, 600, 600, 600});
  showColourMode();
  // Set only after the slots and the table's columns are ready; from here on onResize may draw.
  c.WeightChartReady = 1;
  afterCalculation();
}

void GST_FAN::onActivate(bool) { CRUN_Click(); }

void GST_FAN::onResize() {
  if (isMinimized() || isMaximized()) return;
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  // Each snap raises Resize again, which lays the window out.
  if (Width() < kSmallestWidth) {
    setWidth(kSmallestWidth);
    return;
  }
  if (Height() < kSmallestHeight) {
    setHeight(kSmallestHeight);
    return;
  }
  model::Session& s = session();
  if (s.charts.WeightChartLoading == 1) return;
  const int W = Width(), H = Height();
  // A -1 leaves that coordinate or size as it is, so only the title's width follows the window.
  platform::MoveControl(textBox("Tzag"), -1, -1, W - 300, -1);
  // The term table stands whole between the picture and the panel: the picture ends the
  // table's height above the panel (ended 700 twips above it, it left the table's lower part
  // behind the panel).
  platform::MoveControl(Pii(), 50, 0, W - 350, H - kPanelHeight - kTermTableHeight - 50);
  const int ph = platform::twipsHeight(Pii());
  platform::MoveControl(GrDo(), 0, ph + 50, W - 300, kTermTableHeight);
  platform::MoveControl(P_niz(), 0, H - kPanelHeight, W, kPanelHeight);
  P_niz().raise();
  // The redraw comes before the boxes are placed because CRUN_Click applies places of its own to
  // them; the moves below must have the last word.
  if (s.charts.WeightChartReady == 1) CRUN_Click();
  platform::MoveControl(textBox("Tu2"), -1, rfa_views::twipsOf(s.charts.ChartScaleY * 20), -1, -1);
  platform::MoveControl(textBox("Tu1"), -1, ph - 1000, -1, -1);
  // The two lines stack at the picture's foot. For a picture 9300 high TCTUD stands at 9100 and
  // TAdec above it at 8850; with TCTUD switched off, TAdec drops to 9100 and leaves no gap.
  platform::MoveControl(textBox("TAdec"), 500, ph - 200 - 250 * (ticked("ChCTUD") ? 1 : 0), -1, -1);
  platform::MoveControl(textBox("TCTUD"), 500, ph - 200, -1, -1);
  for (const char* name : {"TAdec", "TCTUD"}) textBox(name).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  textBox("TAdec").setVisible(ticked("AAde"));
  textBox("TCTUD").setVisible(ticked("ChCTUD"));
  // The boxes stand where they now are: no bar's caption under them.
  keepSlotCaptionsApart();
}

void GST_FAN::onUnload() { saveSettingsIfMoved(); }

void GST_FAN::OHIS() {
  ResetWeightSlots(session(), labelSlots());
  showSlots();
}

void GST_FAN::CRUN_Click() {
  model::Session& s = session();
  WeightChartResult r;
  {
    platform::DrawBox::Pass pass(Pii());
    r = DrawWeightChart(s, canvas(), labelSlots(), WeightBoxesOf(*this), platform::twipsWidth(textBox("TxtAutor")),
                        platform::twipsHeight(textBox("TxtAutor")));
  }
  applyBox(textBox("Tzag"), r.Tzag);
  applyBox(textBox("TAdec"), r.TAdec);
  applyBox(textBox("TCTUD"), r.TCTUD);
  applyBox(textBox("TxtAutor"), r.TxtAutor);
  applyBox(textBox("Tu1"), r.Tu1);
  applyBox(textBox("Tu2"), r.Tu2);
  platform::Label& constant = label("LConst");
  applyBox(constant, r.LConst);
  // The label must take its caption's size first, because the check below compares its width with
  // the picture's.
  constant.adjustSize();
  // A long constant stays on the picture.
  if (constant.x() + constant.width() > Pii().width())
    constant.move(std::max(0, Pii().width() - constant.width()), constant.y());
  showSlots();
}

void GST_FAN::F_COPY_Click() { copyPicture(); }

// These go through onResize because a tick changes more than the drawing: it shows or hides a
// line, and TCTUD's tick also shifts TAdec.
void GST_FAN::AAde_Click() { onResize(); }
void GST_FAN::ChCTUD_Click() { onResize(); }

void GST_FAN::check_MouseUp(const std::string& name) {
  // The dependent box is switched before the redraw. Its tick is kept while it is disabled, so it
  // returns with the same state.
  if (name == "ChnN") check("ChnN2").setEnabled(ticked("ChnN"));
  CRUN_Click();
}

void GST_FAN::CPniz_Click() {
  model::Session& s = session();
  charts::StepUp(s.charts.WeightShareDecimals);
  label("M002").setCaption(rfa_views::DecimalsStepText(s.charts.WeightShareDecimals, s.formats.decimalSeparator));
  CRUN_Click();
}

void GST_FAN::CPver_Click() {
  model::Session& s = session();
  // At the lower limit of 0 decimals nothing has changed, so neither the caption nor the picture
  // is renewed.
  if (!charts::StepDown(s.charts.WeightShareDecimals, 0)) return;
  label("M002").setCaption(rfa_views::DecimalsStepText(s.charts.WeightShareDecimals, s.formats.decimalSeparator));
  CRUN_Click();
}

// The three font sizes live in two places: the names' size in the chart state, the values' and
// shares' sizes in the window options. Each reset must write to the one the drawing reads.
void GST_FAN::Command3_Click() {
  session().charts.WeightNameFontSize = 10;
  CRUN_Click();
}
void GST_FAN::Command6_Click() {
  session().windowOptions.WeightValueFontSize = 10;
  CRUN_Click();
}
void GST_FAN::Command1_Click() {
  session().windowOptions.WeightShareFontSize = 10;
  CRUN_Click();
}

// A larger adjustment makes the chart lower and a smaller one makes it higher, so the signs run
// against the buttons' sense.
void GST_FAN::ComUMEN_Click() {
  session().charts.WeightChartHeightAdjust += 5;
  CRUN_Click();
}

void GST_FAN::ComUVEL_Click() {
  // The chart keeps a vertical scale: 240 units less the adjustment stay above 0.
  float& adjust = session().charts.WeightChartHeightAdjust;
  // The test is made on the value after the step: -230 may still go to -235, but from -235 the
  // click is ignored.
  if (adjust - 5 < -235) return;
  adjust -= 5;
  CRUN_Click();
}

void GST_FAN::Command4_Click() {
  session().charts.WeightChartHeightAdjust = 0;
  CRUN_Click();
}

// The offset counts downwards in steps of 100 and is kept in the session, so it also applies to
// later redraws until Command5 clears it.
void GST_FAN::ComVniz_Click() {
  session().charts.WeightChartOffsetY += 100;
  CRUN_Click();
}
void GST_FAN::CoVVerx_Click() {
  session().charts.WeightChartOffsetY -= 100;
  CRUN_Click();
}
void GST_FAN::Command5_Click() {
  session().charts.WeightChartOffsetY = 0;
  CRUN_Click();
}

void GST_FAN::showColourMode() {
  static constexpr const char* kModes[] = {"цвет: зелёный", "цвет: + зел, - кр", "цвет: + кр, - зел"};
  const int mode = session().windowOptions.WeightBarColourMode;
  // A stored mode outside 0..2 would index past the three captions, so it shows the bare word
  // instead.
  label("LaRED").setCaption(mode >= 0 && mode <= 2 ? kModes[mode] : "цвет");
}

void GST_FAN::LaRED_Click() {
  std::int16_t& mode = session().windowOptions.WeightBarColourMode;
  // The modes run in a ring: 0, 1, 2 and back to 0. The caption is renewed before the redraw so
  // that both show the same mode.
  mode = static_cast<std::int16_t>(mode == 2 ? 0 : mode + 1);
  showColourMode();
  CRUN_Click();
}

void GST_FAN::Lalig1_Click() {
  stats::ChartState& c = session().charts;
  // The step starts from the alignment the first slot really has, which may differ from the stored
  // one; the stored one serves only while there are no slots. Slots count from 1.
  const int now = labelSlots().count() >= 1 ? labelSlots()[1].Gi.alignment : c.BarLabelAlignment;
  c.BarLabelAlignment = static_cast<std::int16_t>(rfa_views::nextAlignment(now));
  CRUN_Click();
}

void GST_FAN::Lalig2_Click() {
  stats::ChartState& c = session().charts;
  // Works as in Lalig1_Click but on the values' alignment, which is stored apart, so names and
  // values can be aligned differently.
  const int now = labelSlots().count() >= 1 ? labelSlots()[1].Hi.alignment : c.BarValueAlignment;
  c.BarValueAlignment = static_cast<std::int16_t>(rfa_views::nextAlignment(now));
  CRUN_Click();
}

}  // namespace rfa_views::forms
