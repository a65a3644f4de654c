/*
 * Runs the window of the group difference chart: its buttons and check boxes change an option in
 * the session or a field here and then draw again. CRUN_Click is the common end of these paths; it
 * draws from the session's DiffChartGrid and puts the results into the title, the level label and
 * the grid. Changes that alter the layout go through onResize, which places the parts and then
 * calls CRUN_Click. onLoad has to bring options, boxes and label slots into line before the first
 * useful drawing, and loading_ holds drawing back while saved settings are applied.
 */
#include "charts/forms/GST_DO.h"

#include <algorithm>

#include "charts/difference_chart.h"
#include "model/base.h"
#include "model/form_settings.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "services/grid_helpers.h"
#include "services/stat_state.h"
#include "stats/chart_state.h"
#include "stats/number_forms.h"

namespace charts::forms {
namespace {

// Height in twips of the strip at the bottom of the window; onResize subtracts it from the window
// height to place the panel.
constexpr int kPanelHeight = 2050;

}  // namespace

GST_DO::GST_DO(model::Session& s) : BarChartForm(s, ClassName, rfa_views::BarSlotDesign(8.25, 8.25, 9.75)) {
  setCaption(std::string(kDiffChartCaption));
  platform::setTwipsGeometry(*this, 600, 400, 14400, 11000);
  platform::TextBox* title = addTextBox(&Pii(), "Label31", 100, 0, 12000, 500);
  title->setFont(platform::makeFont("Arial Narrow", 11.25, true));
  title->setVisible(false);
  buildPanel();
  GrDo().setEditable(true);
  // Without this hook an edit would stay in the control and be missing from the stored grid the
  // chart is drawn from.
  GrDo().onAfterEdit = [this](int row, int col) { gridEdited(row, col); };
}

void GST_DO::buildPanel() {
  QWidget* p = &P_niz();
  const QFont big = platform::makeFont("Arial", 15, true);
  const QFont caption = platform::makeFont("Arial", 11.25, true);
  const QFont level = platform::makeFont("Arial Narrow", 14.25, true);
  // Places a button of the top row, at 80 twips from the panel's edge and 450 high, and ties its
  // click to the given handler.
  const auto button = [&](const char* name, const char* text, int left, int width, const char* hint, const QFont& font,
                          std::function<void()> click) {
    QPushButton* b = addButton(p, name, text, left, 80, width, 450, hint);
    b->setFont(font);
    connect(b, &QPushButton::clicked, this, std::move(click));
  };
  button("CPver", "<", 100, 450, "Предыдущий уровень p", big, [this] { CPver_Click(); });
  addLabel(p, "MTi", ".00", 600, 100, 1000, 400)->setFont(level);
  // The first letter of this object name is the Cyrillic С, not the Latin C of CPver and of the
  // handler's name, so a lookup by name must use the same letter.
  button("СPniz", ">", 1650, 450, "Следующий уровень p", big, [this] { CPniz_Click(); });
  button("VV5", "<", 2400, 450, "Меньше знаков после запятой", big, [this] { VV5_Click(); });
  addLabel(p, "M00", ".00", 2900, 100, 900, 400)->setFont(level);
  button("VV3", ">", 3850, 450, "Больше знаков после запятой", big, [this] { VV3_Click(); });
  for (const char* name : {"MTi", "M00"}) label(name).setAlignment(2);
  addStepButton(p, "CoHH(0)", "<I>", 4600, 110, "Столбики выше", [this] { CoHH_Click(0); });
  addStepButton(p, "CoHH(1)", ">I<", 5100, 110, "Столбики ниже", [this] { CoHH_Click(1); });
  addStepButton(p, "Command3", "0", 5600, 110, "Высота столбиков по умолчанию", [this] { Command3_Click(); });
  button("CoCopyT", "COPY TABLE", 9400, 1800, "Копия таблицы", caption, [this] { CoCopyT_Click(); });
  button("CCop2", "COPY PIC", 11300, 1600, "Копия рисунка", caption, [this] { CCop2_Click(); });
  button("CRUN", "GO", 13000, 700, "", caption, [this] { CRUN_Click(); });
  // The member function is called through this, because the lambda above has the same name and
  // hides it. The button is hidden, yet its handler remains the drawing routine of the window.
  this->button("CRUN").hide();

  // The names given to these boxes matter: check_MouseUp tells them apart by name and finds the
  // option to change from it.
  addMouseUpCheck(p, "ChLine", "I", 6300, 130, 600, "Интервал прямоугольником")->setFont(big);
  addMouseUpCheck(p, "CVet", "cлайд", 7000, 130, 1000, "Подписи для слайда");
  // This box has its own handler and no option behind it; CRUN_Click reads its tick directly at
  // each drawing.
  addCheck(p, "ChCvSt", "печать", 8050, 130, 1200, "Для печати: столбики без заливки")->onClick = [this] {
    CRUN_Click();
  };
  addMouseUpCheck(p, "Chn", "n (pic)", 100, 700, 1150, "Доли групп на рисунке");
  addMouseUpCheck(p, "ChnN", "n", 1300, 700, 600, "Численность групп")->setFont(caption);
  addMouseUpCheck(p, "ChnN2", "%", 1950, 700, 650, "Численность в процентах")->setFont(caption);
  addMouseUpCheck(p, "ChName", "name", 2700, 700, 950, "Названия групп");
  addMouseUpCheck(p, "ChData", "data", 3700, 700, 900, "Значения");
  addMouseUpCheck(p, "czagol", "Titul", 4650, 700, 900, "Заголовок");
  addMouseUpCheck(p, "Chtabl", "ТАБЛИЦА", 5600, 700, 1450, "Таблица под рисунком");
  addStepButton(p, "Ctab1", "▲", 7150, 660, "Рисунок меньше", [this] { Ctab1_Click(); });
  addStepButton(p, "Ctab2", "▼", 7650, 660, "Рисунок больше", [this] { Ctab2_Click(); });
  addButton(p, "Ubir", "убрать пустые", 8200, 650, 2100, 400, "Убрать группы без значений")
      ->setFont(platform::makeFont("Arial Narrow", 11.25, true));
  connect(&this->button("Ubir"), &QPushButton::clicked, this, [this] { Ubir_Click(); });

  addLabel(p, "MR3", "font", 100, 1260, 600, 300);
  addStepButton(p, "Ush1", "A+", 700, 1200, "Шрифт названий больше", [this] { Ush1_Click(); });
  addStepButton(p, "Lsh2", "A-", 1200, 1200, "Шрифт названий меньше", [this] { Lsh2_Click(); });
  addStepButton(p, "Ush2", "a+", 1700, 1200, "Шрифт значений больше", [this] { Ush2_Click(); });
  addStepButton(p, "Lsh3", "a-", 2200, 1200, "Шрифт значений меньше", [this] { Lsh3_Click(); });
  addLabel(p, "Label8", "Заголовок", 2800, 1260, 1150, 300);
  addStepButton(p, "Command1", "+", 3950, 1200, "Шрифт заголовка больше", [this] { Command1_Click(); });
  addStepButton(p, "Command2", "-", 4450, 1200, "Шрифт заголовка меньше", [this] { Command2_Click(); });
  // These three labels serve as buttons, with a hover border and a hand cursor to show it. Steps
  // of 900 twips put them at 5100, 6000 and 6900.
  const std::pair<const char*, const char*> aligns[] = {
      {"Lalig1", "Выравнивание названий"}, {"Lalig2", "Выравнивание значений"}, {"Label5", "Выравнивание заголовка"}};
  int left = 5100;
  for (const auto& [name, hint] : aligns) {
    platform::Label* a = addLabel(p, name, "Align", left, 1260, 800, 300);
    a->setFont(platform::makeFont("Arial", 11.25));
    a->setToolTip(QString::fromUtf8(hint));
    a->setBorderOnHover(true);
    a->setCursor(Qt::PointingHandCursor);
    left += 900;
  }
  label("Lalig1").onClick = [this] { Lalig1_Click(); };
  label("Lalig2").onClick = [this] { Lalig2_Click(); };
  label("Label5").onClick = [this] { Label5_Click(); };
}

void GST_DO::onLoad() {
  model::Session& s = session();
  model::WindowOptions& o = s.windowOptions;
  // Applying the saved settings can resize the window. While the flag is set, onResize returns
  // before it lays out, draws or saves, so half-loaded options are neither drawn nor written back.
  loading_ = true;
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(s, ClassName, &placed, 1);
  loading_ = false;
  services::StatState& st = s.stats;
  // Selects column 10 of the Student table, whose row 0 holds the p level of each column. If that
  // cell is outside the table or is not a number, the level falls back to 0.05.
  st.StudentColumn = 10;
  const model::Mat<model::Cell>& student = s.statTables.StudentTable;
  st.StudentLevel =
      student.inBounds(0, 10) && student(0, 10).isNumber() ? static_cast<float>(student(0, 10).asNumber()) : 0.05f;
  label("MTi").setCaption(stats::displaySingleText(st.StudentLevel, s.formats.decimalSeparator));
  for (const DiffChartBox& b : DiffChartBoxes()) {
    // A box marked as hiding is the reverse of its option: a stored 1 shows as unticked and a
    // stored 0 as ticked. check_MouseUp applies the same reversal when it stores the tick, and the
    // two must stay in step.
    const int value = b.hides ? 1 - o.*b.option : o.*b.option;
    platform::Silently quiet(check(b.name));
    check(b.name).setValue(value == 1 ? 1 : 0);
  }
  // Must follow the loop, which sets the tick of ChnN that this depends on.
  check("ChnN2").setEnabled(ticked("ChnN"));
  // Set at each load after the settings are read, so a number of decimals chosen earlier does not
  // carry over.
  o.ChartDecimals = 2;
  platform::MoveControl(Label31(), -1, -1, -1, 500);
  labelSlots().grow(s.base.MenuRowCount, [&s](rfa_views::LabelSlot& k) { PrepareDiffSlot(s, k); });
  showSlots();
  // Both sizes start from the slot design at each load. The casts drop the fraction, so a design
  // size of 8.25 becomes 8.
  o.DiffChartGroupFont = static_cast<std::int16_t>(labelSlots().design().Gi.fontSize);
  valueFont_ = static_cast<int>(labelSlots().design().Hi.fontSize);
  services::GridSetColWidths(0, GrDo(), {400, 2000, 500, 700, 700, 600, 600, 600});
}

// Places the picture, grid, panel and title for the present window size, then draws and saves the
// settings. A minimized or maximized window is left alone, and an overwide one is first cut to
// kMaxTwips. Handlers that change the picture's share of the height call this rather than
// CRUN_Click, which does not move the picture or the grid.
void GST_DO::onResize() {
  if (isMinimized() || isMaximized()) return;
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  if (loading_) return;
  model::Session& s = session();
  const int W = Width(), H = Height();
  const DiffChartLayout l = LayOutDiffChart(s, W, H);
  // In a small window the computed sizes can fall below zero; they are then taken as 0.
  platform::MoveControl(Pii(), l.picture.left, l.picture.top, std::max(0, l.picture.width),
                        std::max(0, l.picture.height));
  platform::MoveControl(GrDo(), l.grid.left, l.grid.top, std::max(0, l.grid.width), std::max(0, l.grid.height));
  GrDo().setVisible(l.gridVisible);
  platform::MoveControl(P_niz(), 0, H - kPanelHeight, W, kPanelHeight);
  // Keeps the panel in front where the picture or the grid reaches into its strip.
  P_niz().raise();
  // The -1 leaves the title's height alone, since CRUN_Click sets it from the result of the
  // drawing.
  platform::MoveControl(Label31(), l.title.left, l.title.top, std::max(0, l.title.width), -1);
  CRUN_Click();
  saveSettings();
}

void GST_DO::onUnload() { saveSettingsIfMoved(); }

// Draws the chart from the session's data, then brings the controls into line with the result. The
// inner block ends the drawing pass before labels, title and grid are touched, and r is declared
// outside it because its texts and sizes are needed afterwards.
void GST_DO::CRUN_Click() {
  model::Session& s = session();
  DiffChartResult r;
  {
    platform::DrawBox::Pass pass(Pii());
    r = DrawDifferenceChart(s, canvas(), labelSlots(), valueFont_, ticked("ChCvSt"));
  }
  label("MTi").setCaption(r.levelText);
  applyBox(Label31(), r.title);
  // The floor of 1 keeps the point size positive, as a Qt font requires.
  Label31().setFont(platform::makeFont("Arial Narrow", std::max(1.0, r.titleFontSize), true));
  platform::MoveControl(Label31(), -1, -1, -1, rfa_views::twipsOf(r.titleHeight));
  showSlots();
  showGrid(s.charts.DiffChartGrid);
  // The group table's columns: the name wide, the figures and the comparisons narrower.
  platform::FlexGrid& g = GrDo();
  // Runs after showGrid, as the number of columns follows from the grid just shown. Column 1 gets
  // 1700 twips; column 5, for example, gets 700.
  for (int c = 0; c < g.cols(); ++c) {
    g.setColWidth(c, c == 0 ? 300 : c == 1 ? 1700 : c == 2 ? 500 : 700);
    g.setFixedAlignment(c, c == 1 ? 2 : c <= 7 ? 3 : 1);
    g.setColAlignment(c, c == 0 || c == 2 ? 3 : 1);
  }
  // Comes last, so the chart and the table are already up to date when the message appears.
  if (r.message) s.dialogs().message(*r.message);
}

// Copies the edited text into the stored grid, skipping a cell beyond its size. It does not draw,
// so the edit reaches the chart at the next CRUN_Click.
void GST_DO::gridEdited(int row, int col) {
  model::TextGrid& grid = session().charts.DiffChartGrid;
  if (row < grid.rows() && col < grid.cols()) grid(row, col) = GrDo().textMatrix(row, col);
}

// The step changes the level in the session; the label MTi follows through the level text that the
// drawing returns.
void GST_DO::CPniz_Click() {
  StepStudentLevel(session(), 1);
  CRUN_Click();
}

void GST_DO::CPver_Click() {
  StepStudentLevel(session(), -1);
  CRUN_Click();
}

void GST_DO::CoHH_Click(int index) {
  std::int16_t& adjust = session().windowOptions.ChartSizeAdjust;
  // Index 1 adds 5 and index 0 takes 5 away. The sum is formed as an int and held to the 16-bit
  // range before the cast, so 32765 + 5 ends at 32767 instead of wrapping to a negative number.
  adjust = static_cast<std::int16_t>(std::clamp(adjust + (index == 1 ? 5 : -5), -32768, 32767));
  CRUN_Click();
}

void GST_DO::Command3_Click() {
  session().windowOptions.ChartSizeAdjust = 0;
  CRUN_Click();
}

void GST_DO::Command1_Click() { stepUp(session().windowOptions.DiffChartTitleFont); }
void GST_DO::Command2_Click() { stepDown(session().windowOptions.DiffChartTitleFont, 3); }

void GST_DO::Ctab2_Click() {
  // Lays out and draws again just when the step reports a change; otherwise the window stays as it
  // is.
  if (LargerPicture(session(), Height())) onResize();
}

void GST_DO::Ctab1_Click() {
  SmallerPicture(session());
  onResize();
}

void GST_DO::Ush1_Click() { stepUp(session().windowOptions.DiffChartGroupFont, 18); }
void GST_DO::Lsh2_Click() { stepDown(session().windowOptions.DiffChartGroupFont, 3); }
void GST_DO::Ush2_Click() { stepUp(valueFont_); }
void GST_DO::Lsh3_Click() { stepDown(valueFont_, 8); }

void GST_DO::Lalig1_Click() {
  model::WindowOptions& o = session().windowOptions;
  // Slots count from 1. The first slot tells the present alignment, and the design stands in for
  // it when there are no slots yet.
  const int now = labelSlots().count() >= 1 ? labelSlots()[1].Gi.alignment : labelSlots().design().Gi.alignment;
  o.DiffChartGroupAlign = static_cast<std::int16_t>(rfa_views::nextAlignment(now));
  labelSlots().forEach([&o](rfa_views::LabelSlot& k) { k.Gi.alignment = o.DiffChartGroupAlign; });
  CRUN_Click();
}

void GST_DO::Lalig2_Click() {
  model::Session& s = session();
  model::WindowOptions& o = s.windowOptions;
  const int now = labelSlots().count() >= 1 ? labelSlots()[1].Hi.alignment : labelSlots().design().Hi.alignment;
  o.DiffChartValueAlign = static_cast<std::int16_t>(rfa_views::nextAlignment(now));
  // Goes over the groups of the chart but not beyond the existing slots: with 5 groups and 3
  // slots, it stops at 3. Both value labels of a slot get the same alignment.
  for (int g = 1; g <= std::min(s.charts.ChartGroupCount, labelSlots().count()); ++g)
    labelSlots()[g].Hi.alignment = labelSlots()[g].Hi0.alignment = o.DiffChartValueAlign;
  onResize();
}

void GST_DO::Label5_Click() {
  model::WindowOptions& o = session().windowOptions;
  const Qt::Alignment a = Label31().alignment();
  // Turns the Qt flags into the codes used by the options: 0 left, 1 right, 2 centre. The new code
  // is turned back into flags below and set on the title directly, so no drawing is needed.
  const int now = a & Qt::AlignRight ? 1 : a & Qt::AlignHCenter ? 2 : 0;
  o.DiffChartTitleAlign = static_cast<std::int16_t>(rfa_views::nextAlignment(now));
  const int code = o.DiffChartTitleAlign;
  Label31().setAlignment((code == 1   ? Qt::AlignRight
                          : code == 2 ? Qt::AlignHCenter
                                      : Qt::AlignLeft) |
                         Qt::AlignVCenter);
}

void GST_DO::CoCopyT_Click() { copyGrid(); }
void GST_DO::CCop2_Click() { copyPicture(); }

// The empty groups are taken out of the stored grid itself, not just out of the picture, so the
// table loses them as well.
void GST_DO::Ubir_Click() {
  RemoveEmptyGroups(session().charts.DiffChartGrid);
  CRUN_Click();
  CRUN_Click();
}

// Takes a released check box into the options by its name. ChLine also saves the settings at once.
// Chtabl changes the layout, so it goes through onResize, and then just if the step reports a
// change. The remaining names are looked up in the table of chart boxes, and an unknown one is
// ignored.
void GST_DO::check_MouseUp(const std::string& name) {
  model::Session& s = session();
  model::WindowOptions& o = s.windowOptions;
  const auto value = static_cast<std::int16_t>(ticked(name) ? 1 : 0);
  if (name == "ChLine") {
    o.DiffChartBoxInterval = value;
    CRUN_Click();
    saveSettings();
    return;
  }
  if (name == "Chtabl") {
    if (ShowTableStep(s, Height(), value == 1)) onResize();
    return;
  }
  const DiffChartBox* box = DiffChartBoxNamed(name);
  if (box == nullptr) return;
  // The option is reached through a pointer to member. For a hiding box the value is reversed:
  // ticking it stores 0.
  o.*box->option = static_cast<std::int16_t>(box->hides ? 1 - value : value);
  if (name == "ChnN") check("ChnN2").setEnabled(value == 1);
  CRUN_Click();
}

}  // namespace charts::forms
