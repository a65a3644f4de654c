/*
 * Builds and runs a window with a chart of two selections, a grid below it and an option panel
 * beside the grid. The GO button, a click on an option box and a resize all end in CRUN_Click,
 * which passes the ticks and the two font sizes to the drawing and then refreshes the title box,
 * the slots and the grid. The ticks are read from the controls at each drawing, while the font
 * sizes are kept in groupFont_ and valueFont_, which onLoad sets from the slot design.
 */
#include "charts/forms/GST_VIB.h"

#include <algorithm>

#include "charts/two_selection_chart.h"
#include "model/session.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "services/grid_helpers.h"
#include "stats/chart_state.h"

namespace charts::forms {
namespace {

// The panel stands beside the table's eight columns, below the picture.
constexpr int kPanelLeft = 6300;

}  // namespace

GST_VIB::GST_VIB(model::Session& s) : BarChartForm(s, ClassName, rfa_views::BarSlotDesign(8.25, 10, 9.75)) {
  setCaption(std::string(kTwoSelectionCaption));
  platform::setTwipsGeometry(*this, 900, 600, 12600, 9000);
  addTextBox(&Pii(), "Label31", 0, 0, 12000, 500)->setFont(platform::makeFont("Arial Narrow", 11.25, true));
  Label31().hide();
  buildPanel();
}

void GST_VIB::buildPanel() {
  QWidget* p = &P_niz();
  connect(addButton(p, "CRUN", "GO", 100, 80, 700, 400, "Обновить"), &QPushButton::clicked, this,
          [this] { CRUN_Click(); });
  connect(addButton(p, "CCop2", "COPY", 850, 80, 900, 400, "Копия рисунка"), &QPushButton::clicked, this,
          [this] { CCop2_Click(); });
  struct Box {
    const char *name, *caption;
    int left, width;
    const char* hint;
  };
  const Box boxes[] = {{"Chn", "n (pic)", 1900, 1100, "Доли выборок на рисунке"},
                       {"ChnN", "n", 3050, 600, "Численность выборок"},
                       {"ChnN2", "n%", 3700, 700, "Численность в процентах"},
                       {"czagol", "заголовок", 4450, 1300, "Заголовок"}};
  for (const Box& b : boxes) {
    const std::string name = b.name;
    // The handler runs long after this loop has ended, so it holds its own copy of the name.
    addCheck(p, name, b.caption, b.left, 130, b.width, b.hint)->onClick = [this, name] {
      // The percentages can be chosen only while the sizes are shown; onLoad sets the same state
      // for the start.
      if (name == "ChnN") check("ChnN2").setEnabled(ticked("ChnN"));
      CRUN_Click();
    };
  }
  addLabel(p, "MR3", "шрифт", 100, 580, 700, 300);
  addStepButton(p, "Ush1", "A+", 850, 530, "Шрифт названий больше", [this] { Ush1_Click(); });
  addStepButton(p, "Lsh2", "A-", 1350, 530, "Шрифт названий меньше", [this] { Lsh2_Click(); });
  addStepButton(p, "Ush2", "a+", 1850, 530, "Шрифт значений больше", [this] { Ush2_Click(); });
  addStepButton(p, "Lsh3", "a-", 2350, 530, "Шрифт значений меньше", [this] { Lsh3_Click(); });
  addStepButton(p, "VV5", "<", 3050, 530, "Меньше знаков после запятой", [this] { VV5_Click(); });
  addLabel(p, "M00", ".00", 3550, 580, 800, 300)->setFont(platform::makeFont("Arial Narrow", 11.25, true));
  label("M00").setAlignment(2);
  addStepButton(p, "VV3", ">", 4400, 530, "Больше знаков после запятой", [this] { VV3_Click(); });
}

void GST_VIB::onLoad() {
  model::Session& s = session();
  // Each load starts again from two decimals, whatever the shared options held before.
  s.windowOptions.ChartDecimals = 2;
  labelSlots().grow(s.shellState.ChartLabelCount, rfa_views::PrepareSizedSlot);
  showSlots();
  // The cast drops the fraction of a design size, so 8.25 points would become 8.
  groupFont_ = static_cast<int>(labelSlots().design().Gi.fontSize);
  valueFont_ = static_cast<int>(labelSlots().design().Hi.fontSize);
  services::GridSetColWidths(0, GrDo(), {400, 2000, 500, 700, 700, 600, 600, 600});
  Pii().setBackColor(0xFFFFFF);
  platform::MoveControl(Label31(), -1, -1, -1, 500);
  check("ChnN2").setEnabled(ticked("ChnN"));
}

void GST_VIB::onResize() {
  if (isMinimized() || isMaximized()) return;
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  const int W = Width(), H = Height();
  // The picture leaves 1200 twips for the strip below it: a window of 12600 by 9000 gives a
  // picture of 12300 by 7800, and the strip starts near 7850. The lower bound of 0 keeps a very
  // small window from giving negative sizes.
  platform::MoveControl(Pii(), 0, 0, std::max(0, W - 300), std::max(0, H - 1200));
  const int below = platform::twipsHeight(Pii()) + 50;
  // The grid ends where the option panel beside it begins, its columns and scroll bars whole.
  platform::MoveControl(GrDo(), 0, below, std::max(0, std::min(W - 300, kPanelLeft - 50)), 1000);
  platform::MoveControl(P_niz(), kPanelLeft, below, std::max(0, W - 300 - kPanelLeft), 1000);
  P_niz().raise();
  platform::MoveControl(Label31(), -1, -1, std::max(0, W - 300), -1);
  CRUN_Click();
}

void GST_VIB::CRUN_Click() {
  model::Session& s = session();
  const TwoSelectionBoxes boxes{ticked("Chn"), ticked("ChnN"), ticked("ChnN2"), ticked("czagol")};
  TwoSelectionResult r;
  {
    // The pass covers the drawing alone and ends with this block, before the title, the slots and
    // the grid are updated from the result.
    platform::DrawBox::Pass pass(Pii());
    r = DrawTwoSelectionChart(s, canvas(), labelSlots(), boxes, groupFont_, valueFont_);
  }
  applyBox(Label31(), r.title);
  showSlots();
  showGrid(s.charts.TwoSelectionGrid);
}

void GST_VIB::CCop2_Click() { copyPicture(); }

}  // namespace charts::forms
