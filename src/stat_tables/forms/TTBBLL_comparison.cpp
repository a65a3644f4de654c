// TTBBLL's comparisons page: before and after, two independent groups, the significance by n.
#include "services/stat_state.h"
#include "stat_tables/forms/TTBBLL.h"

#include <QScrollBar>
#include <array>

#include "model/record_ids.h"
#include "platform/colours.h"
#include "platform/event_pump.h"
#include "stat_tables/layout.h"
#include "stat_tables/shares_by_n.h"

namespace stat_tables {
namespace {

// Compares two parameters or two selections and works out significance from plain counts. A pick
// in the DostR list becomes the session's PickedParam, and the group buttons copy or use it from
// there, so a pick has to come before each button. The paired test takes its first parameter from
// ComPar1_Click and runs in ComPar2_Click. The independent one starts afresh in Cgrup1_Click and
// is finished by Cgrup2_Click, with independent_ carrying the first group between the clicks.
// Command10_Click stands apart and reads nothing but its four input boxes.
constexpr int kFxGrid5Height = 2750;

// Every cell emptied, the header rows included.
void clearCells(platform::FlexGrid& g) {
  platform::Silently quiet(g);
  // Writing cell by cell keeps the rows, columns and widths as they were, and a grid without rows
  // or columns is left alone.
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.cols(); ++c) g.setTextMatrix(r, c, {});
}

}  // namespace

void TTBBLL::buildComparisonPage() {
  // Page 4: paired and independent comparisons, and the significance by n.
  platform::Panel& p4 = panel(4);
  // Left edge of everything beside the list. The list starts at 100 and is kDostRWidth wide, so a
  // gap of 100 remains between them.
  const int x = kDostRWidth + 200;
  add<platform::ListBox>(&p4, "DostR", 100, 100, kDostRWidth, kDesignedHeight - 1700);
  addLabel(&p4, "Label51",
           "Достоверность разности по средним между РАЗНЫМИ ПАРАМЕТРАМИ  по ЗАВИСИМЫМ (параметры ДО и ПОСЛЕ)  и "
           "НЕЗАВИСИМЫМ совокупностями",
           x, 60, kDesignedWidth - 1500 - 100 - x, 300);
  addLabel(&p4, "Label12", "?", kDesignedWidth - 1500, 100, 300, 300);
  addButton(&p4, "Command19", "COPY", kDesignedWidth - 2900, 450, 1000, 400);
  addLabel(&p4, "Label40", "НЕЗАВИСИМЫМЕ совокупности  ( 1, 6 )", x, 500, 3900, 300);
  addButton(&p4, "Cgrup1", "1 группа - выборка", x + 4000, 450, 2200, 400);
  addLabel(&p4, "Lnaim2_1", "  1 группа  (выборка)", x + 6300, 500, 2300, 300);
  addButton(&p4, "Cgrup2", "2 группа - выборка", x + 8700, 450, 2200, 400);
  addLabel(&p4, "Lnaim2_2", "  1 группа  (выборка)", x + 11000, 500, 2400, 300);
  // Tall enough for its ten rows and a scroll bar.
  fxGrid5_ = add<platform::FlexGrid>(&p4, "FxGrid5", x, 900, kDesignedWidth - 1000 - kDostRWidth, kFxGrid5Height);
  fxGrid5_->setRows(10);
  // From here top runs down the page, and each block adds its own height. It starts at 900 + 2750
  // + 100 = 3750, so a change of kFxGrid5Height moves everything placed by top below the grid.
  int top = 900 + kFxGrid5Height + 100;
  add<platform::TextBox>(&p4, "TexTi_2", x, top, 8500, 360)
      ->setText("Здесь результат ( p Стьюдента дост. по средним ) после задания групп");
  add<platform::TextBox>(&p4, "TexTi_3", x + 8600, top, 5000, 360)
      ->setText("Здесь результат ( р Фишера дост. по дисперсиям ) после задания групп");
  addButton(&p4, "ComNZ", "COPY", x + 13700, top - 20, 1000, 400);
  top += 450;
  add<platform::TextBox>(&p4, "TexTi__niz", x, top, 8500, 360)->setText(std::string(kSecondGroupHint));
  top += 500;
  addLabel(&p4, "Label39", "ЗАВИСИМЫМЕ совокупности  ( 2 )", x, top, 4000, 300);
  top += 350;
  addButton(&p4, "ComPar1", "  1 параметр - совокупность   ДО", x, top, 3800, 400);
  addLabel(&p4, "Lnaim1_1", "  1 параметр - совокупность   ДО", x + 3900, top + 50, 4500, 300);
  top += 450;
  addButton(&p4, "ComPar2", "  2 параметр - совокупность   ПОСЛЕ", x, top, 3800, 400);
  addLabel(&p4, "Lnaim1_2", "  2 параметр - совокупность   ПОСЛЕ", x + 3900, top + 50, 4500, 300);
  top += 500;
  add<platform::TextBox>(&p4, "TexTi__", x, top, 12000, 360)
      ->setText("Парный t-критерий Стьюдента для зависимых совокупностей");
  addButton(&p4, "Copy55", "COPY", x + 12100, top - 20, 1000, 400);
  top += 450;
  addLabel(&p4, "Label31",
           "1. Сделайте выборку и задайте 1-й параметр в списке и нажмите кнопку  < 1 группа >\n 2. Сделайте выборку и "
           "задайте 2-й  параметр в списке и нажмите кнопку  < 2 группа >",
           x, top, 12000, 600)
      ->setWordWrap(true);
  top += 750;
  addButton(&p4, "Command8", "p =", x + 9600, top + 50, 700, 400);
  add<platform::Panel>(&p4, "PicDR", x + 10400, top + 50, 1200, 400);
  addLabel(&p4, "Label24", "t", x + 11700, top + 100, 300, 300);

  // The panel shares its top with the controls to its right: it is 9400 wide and they start at x +
  // 9600. By now top has reached 7200, so the panel ends at 9800.
  auto* nnn = add<platform::Panel>(&p4, "PicNNN", x, top, 9400, 2600);
  nnn->setBorder(true);
  addLabel(nnn, "Label14_1", "Достоверность разности по   < n >", 100, 60, 5000, 300);
  addLabel(nnn, "Label14_2", "Заполните поля  N   n      и нажмите кнопку < p = >", 100, 400, 9200, 300);
  addLabel(nnn, "Label10", "N          n", 300, 760, 2000, 300);
  addLabel(nnn, "Label7", "P                  M", 2600, 760, 2400, 300);
  int boxTop = 1100;
  // Each row of names runs in the order N, n, P, M, as the captions above the boxes do.
  // Command10_Click fills the boxes by the same names, so a renamed box has to be changed in both
  // places.
  for (const auto& names : {std::array<const char*, 4>{"Text41", "Text32", "Text33", "Text34"},
                            std::array<const char*, 4>{"Text42", "Text36", "Text37", "Text38"}}) {
    // The extra 200 from the third box on parts the two inputs from the two results: the lefts
    // come out as 100, 1300, 2700 and 3900. The rows stand at 1100 and 1550.
    for (int i = 0; i < 4; ++i)
      add<platform::TextBox>(nnn, names[static_cast<std::size_t>(i)], 100 + i * 1200 + (i >= 2 ? 200 : 0), boxTop, 1100,
                             330);
    boxTop += 450;
  }
  addButton(nnn, "Command10", "p =", 5300, 1100, 700, 400);
  add<platform::TextBox>(nnn, "Text39", 6100, 1100, 1200, 330);
  addLabel(nnn, "Label22", "t =", 5300, 1600, 700, 300);
  add<platform::TextBox>(nnn, "Text40", 6100, 1550, 1200, 330);
  addButton(nnn, "OtdPan", "отдельная панель", 100, 2100, 2600, 400);
  // These boxes hold results, so the user cannot type in them; Command10_Click still writes them
  // from code.
  for (const char* name : {"Text33", "Text34", "Text37", "Text38", "Text39", "Text40"}) textBox(name).setLocked(true);

  // The instructions lie over the page, from 2565 down to 5965. That covers the lower part of the
  // grid and both buttons of the paired test, so the panel has to be hidden before those can be
  // reached. Picking a parameter in the list hides it too.
  auto* how = add<platform::Panel>(&p4, "PicDost7", x, 2565, 9000, 3400);
  how->setBorder(true);
  platform::setBackColour(*how, 0xF0FFFF);
  addLabel(
      how, "Label21",
      "Расчет достоверности разности между выборками \n и разными параметрами \n \n Hапример: параметры значений ДО "
      "и ПОСЛЕ ...",
      150, 100, 8700, 900)
      ->setWordWrap(true);
  addLabel(how, "Label23", "1. Сделайте выборку если требуется", 150, 1050, 8700, 300);
  addLabel(how, "Label33", "2. Задайте 1-й параметр в списке  и нажмите кнопку  < 1 группа >", 150, 1350, 8700, 300);
  addLabel(how, "Label35", "3. Сделайте 2-ю выборку если требуется", 150, 1650, 8700, 300);
  addLabel(how, "Label20", "4. Сделайте вторую выборку - задайте параметр в списке и нажмите кнопку  < 2 группа >", 150,
           1950, 8700, 300);
  addLabel(how, "Label47", "t - парный критерий стьюдента для зависимых совокупностей:", 150, 2300, 6000, 300);
  add<platform::TextBox>(how, "Text8", 150, 2650, 6000, 330)->setLocked(true);
  addButton(how, "Command12", "OK", 7300, 2850, 1200, 420);
  how->raise();
  // COPY for the grid stays disabled until Cgrup2_Click, when a second group is being set.
  button("Command19").setEnabled(false);
}

void TTBBLL::wireComparisonPage() {
  model::Session& s = session();
  // Paired and independent comparisons, the significance by n and the calculators.
  list("DostR").onClick = [this] { DostR_Click(); };
  connect(&button("ComPar1"), &QPushButton::clicked, this, [this] { ComPar1_Click(); });
  connect(&button("ComPar2"), &QPushButton::clicked, this, [this] { ComPar2_Click(); });
  connect(&button("Cgrup1"), &QPushButton::clicked, this, [this] { Cgrup1_Click(); });
  connect(&button("Cgrup2"), &QPushButton::clicked, this, [this] { Cgrup2_Click(); });
  connect(&button("Copy55"), &QPushButton::clicked, this, [this] { Copy55_Click(); });
  connect(&button("ComNZ"), &QPushButton::clicked, this, [this] { ComNZ_Click(); });
  connect(&button("Command19"), &QPushButton::clicked, this, [this] { Command19_Click(); });
  connect(&button("Command10"), &QPushButton::clicked, this, [this] { Command10_Click(); });
  // The topic is the current tab's number plus one, read at the moment of the click.
  label("Label12").onClick = [this] { showTopicBoard(tabs_->Tab() + 1); };
  label("Label51").onClick = [this] { cpravR_Click(); };
  platform::Panel& how = namedPanel("PicDost7");
  // The lambdas capture how, itself a reference, and so refer to the panel and not to a local of
  // this method. They stay valid after the wiring returns for as long as the panel lives; the same
  // holds for s and the session.
  how.onClick = [&how] { how.hide(); };
  connect(&button("Command12"), &QPushButton::clicked, this, [&how] { how.hide(); });
  for (const char* name : {"Label20", "Label21", "Label23"}) label(name).onClick = [&how] { how.hide(); };
  connect(&button("OtdPan"), &QPushButton::clicked, this, [&s] { s.statCharts().openSharesCalculator(); });
  label("Label42").onClick = [&s] { s.statCharts().openSharesTable(); };
  label("ImVib").onClick = [this, &s] {
    s.statCharts().openSharesCalculator();
    // The calculator opens first, and the second form is shown when the registry can supply it; a
    // null result is passed over.
    if (platform::Form* layout = registry().load("XXi2")) layout->Show();
  };
  label("ImVib2").onClick = [&s] { s.statCharts().openSharesTable(); };
}

// ---- paired and independent comparisons ----

void TTBBLL::DostR_Click() {
  // A pick shows that the user has started, so the instructions clear the way to the buttons below
  // them.
  namedPanel("PicDost7").hide();
  platform::ListBox& l = list("DostR");
  const int i = l.ListIndex();
  // The row's text has to begin with the parameter's number, since the position in the list is not
  // used as the number. A row that starts with 12 picks parameter 12.
  session().stats.PickedParam = static_cast<std::int32_t>(model::leadingNumber(i >= 0 ? l.List(i) : std::string()));
}

void TTBBLL::ComPar1_Click() {
  services::StatState& st = session().stats;
  // The first parameter is copied, so later picks in the list change PickedParam and leave this
  // one alone until the button is pressed again.
  st.PairedParamBefore = st.PickedParam;
  label("Lnaim1_1").setCaption(pairedCaption(session(), static_cast<int>(st.PairedParamBefore)));
  textBox("TexTi__niz").setText(std::string(kSecondGroupHint));
  // The caption of the second parameter goes back to its prompt, since the one named there
  // belonged to the previous pair.
  label("Lnaim1_2").setCaption(std::string(kSetSecondGroup));
}

void TTBBLL::ComPar2_Click() {
  model::Session& s = session();
  services::StatState& st = s.stats;
  // Parameter numbers start at 1, so anything lower means that the first parameter has not been
  // set. The test stops here before any state or grid is touched.
  if (st.PairedParamBefore < 1) {
    s.dialogs().message(std::string(kFirstParamMessage));
    return;
  }
  st.PairedParamAfter = st.PickedParam;
  label("Lnaim1_2").setCaption(pairedCaption(s, static_cast<int>(st.PairedParamAfter)));
  // Declared outside the block so that the result outlives the busy cursor. The block ends before
  // the message below, which therefore does not open under the hourglass.
  std::optional<PairedResult> result;
  {
    platform::BusyCursor busy;
    gr2_->hide();
    clearCells(*fxGrid5_);
    result = pairedTest(s, static_cast<int>(st.PairedParamBefore), static_cast<int>(st.PairedParamAfter));
  }
  // Without a result the earlier PairedT and PairedResultText stay as they were, while the second
  // parameter and its caption are already the new ones and the grid is already empty.
  if (!result) {
    s.dialogs().message(std::string(kPairedDataMessage));
    return;
  }
  st.PairedT = result->t;
  st.PairedResultText = pairedText(*result, s.formats.decimalSeparator);
  textBox("TexTi__").setText(st.PairedResultText);
  textBox("TexTi__").show();
}

void TTBBLL::Grid555() {
  platform::Silently quiet(*fxGrid5_);
  writeComparisonHeader(*fxGrid5_);
  // The header's painting leaves no highlighted cell behind and the grid scrolled home: its
  // walk to the last column scrolled the body sideways, which a fixed current cell does not
  // scroll back, and the parameter's column would stand out of sight.
  fxGrid5_->setRow(0);
  fxGrid5_->setCol(0);
  fxGrid5_->horizontalScrollBar()->setValue(0);
  fxGrid5_->verticalScrollBar()->setValue(0);
}

void TTBBLL::STAT_DOST() {
  model::Session& s = session();
  namedPanel("PicDost7").hide();
  const int p = s.stats.PickedParam;
  // Any value other than 2 counts as the first group. The callers set GroupBeingSet before they
  // call, and it decides both the caption and the place of the group in the comparison.
  const int g = s.stats.GroupBeingSet == 2 ? 2 : 1;
  label(g == 1 ? "Lnaim2_1" : "Lnaim2_2").setCaption(" " + pairedCaption(s, p));
  platform::BusyCursor busy;
  platform::Silently quiet(*fxGrid5_);
  independent_.describeGroup(s, *fxGrid5_, p, g);
}

void TTBBLL::Cgrup1_Click() {
  model::Session& s = session();
  label("Lnaim2_2").setCaption(std::string(kSetSecondGroup));
  textBox("TexTi_2").setText(std::string(kSecondGroupHint));
  textBox("TexTi_3").setText(std::string(kSecondGroupHint));
  { clearCells(*fxGrid5_); }
  // The stored groups are dropped together with the cells, so the second group of an earlier
  // comparison cannot be set against the new first one. Grid555 then writes back the header that
  // clearCells emptied.
  independent_.clear();
  Grid555();
  s.stats.GroupBeingSet = 1;
  // Checked after the reset: without a picked parameter the old comparison is gone and the page is
  // left with its header and hints.
  if (s.stats.PickedParam <= 0) {
    s.dialogs().message(std::string(kParamMessage));
    return;
  }
  STAT_DOST();
  // The returned texts are not used here; the result boxes keep the hint written above until the
  // second group is set.
  independent_.compare(s, *fxGrid5_);
  fxGrid5_->show();
  textBox("TexTi__").show();
}

void TTBBLL::Cgrup2_Click() {
  model::Session& s = session();
  button("Command19").setEnabled(true);
  // Must come before STAT_DOST, which reads it to choose the group. The first group is not
  // cleared, so the second can be set again and again against the same first one.
  s.stats.GroupBeingSet = 2;
  if (s.stats.PickedParam <= 0) {
    s.dialogs().message(std::string(kFirstParamMessage));
    return;
  }
  STAT_DOST();
  std::optional<ComparisonTexts> texts;
  {
    platform::Silently quiet(*fxGrid5_);
    texts = independent_.compare(s, *fxGrid5_);
  }
  fxGrid5_->show();
  // With no texts to show, the result boxes keep what they held, such as the hint from
  // Cgrup1_Click.
  if (!texts) return;
  textBox("TexTi_2").setText(texts->student);
  textBox("TexTi_3").setText(texts->variance);
  textBox("TexTi__niz").setText(texts->student);
}

void TTBBLL::Copy55_Click() { clipboard_.setText(textBox("TexTi__").text()); }

void TTBBLL::ComNZ_Click() { clipboard_.setText(textBox("TexTi_2").text()); }

void TTBBLL::Command19_Click() {
  platform::Silently quiet(*fxGrid5_);
  COPPY(*fxGrid5_, clipboard_, session().formats.decimalSeparator);
}

// ---- the significance by n ----

void TTBBLL::Command10_Click() {
  // All four inputs are read before any box is written, because the loop below writes the input
  // boxes as well.
  const SharesInput in{textBox("Text41").text(), textBox("Text32").text(), textBox("Text42").text(),
                       textBox("Text36").text()};
  const SharesDisplay d = sharesSignificance(session(), in);
  // The array holds pointers into d, so d must live until the loop has ended.
  const std::array<std::pair<const char*, const std::string*>, 10> boxes = {
      std::pair{"Text41", &d.N1}, {"Text32", &d.n1}, {"Text42", &d.N2}, {"Text36", &d.n2},    {"Text33", &d.P1},
      {"Text34", &d.M1},          {"Text37", &d.P2}, {"Text38", &d.M2}, {"Text39", &d.level}, {"Text40", &d.t}};
  for (const auto& [name, text] : boxes) {
    platform::TextBox& box = textBox(name);
    platform::Silently quiet(box);
    box.setText(*text);
  }
}

void TTBBLL::layoutFxGrid5() {
  platform::FlexGrid& g = *fxGrid5_;
  g.setCols(14);
  for (int c = 2; c <= 13; ++c) g.setColAlignment(c, services::GridAlign::CenterCenter);
  g.setColAlignment(1, services::GridAlign::LeftCenter);
  // Widths are taken from the basic statistics grid where it has such a column, so that page must
  // be built first. The fixed widths below come second and win: column 8 ends at 1200, while
  // column 5 keeps the width taken here.
  for (int c = 0; c < 14; ++c) g.setColWidth(c, c < gr1_->cols() ? gr1_->colWidth(c) : g.colWidth(c));
  for (const auto& [col, width] :
       {std::pair{0, 500}, {1, 3000}, {2, 700}, {3, 1000}, {4, 1000}, {8, 1200}, {9, 2000}, {10, 2000}})
    g.setColWidth(col, width);
}

}  // namespace stat_tables
