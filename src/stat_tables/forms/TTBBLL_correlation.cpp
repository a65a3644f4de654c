// TTBBLL's correlation page: the matrix of the number parameters and its options.
#include "stat_tables/forms/TTBBLL.h"

#include "platform/event_pump.h"
#include "services/key_filters.h"
#include "stat_tables/correlation_matrix.h"

namespace stat_tables {

// Builds the correlation matrix page and leads from a figure in the matrix to its scatter chart.
// Command4_Click has the matrix calculated from the session and copied into the grid, and the
// decimals buttons come back to it so that the table is drawn again. The option boxes, the
// threshold and the symbol go into the session as they are changed and leave the drawn matrix
// alone. A click on a cell sends its row and column names to the session, and the chart opens when
// they make a pair.
void TTBBLL::buildCorrelationPage() {
  platform::Panel& p = panel(1);
  auto* korr = add<platform::Panel>(&p, "PicKorr", 0, 0, kDesignedWidth, 950);
  add<platform::Shape>(korr, "FF22", 50, 0, kDesignedWidth - 550, 30);
  addLabel(korr, "Label15", "Корреляция", 100, 80, 1500, 300);
  addButton(korr, "Command4", "Показать корреляцию", 1700, 40, 2600, 420);
  addLabel(korr, "Label2", "Показывать корреляцию  ( Kr )  от", 4500, 80, 3300, 300);
  text1_ = add<platform::TextBox>(korr, "Text1", 7850, 50, 800, 330);
  tkr_ = add<platform::TextBox>(korr, "TKr", 8800, 50, 700, 330);
  addCheck(korr, "ChO", "ошибка Kr", 9700, 60, 1300);
  addCheck(korr, "ChKrDost", "(д.о.) достоверно по ош.", 11000, 60, 3000);
  addCheck(korr, "Chn", "n", 14050, 60, 550);
  addCheck(korr, "ChP", "p (8) (Kr Стьюд)", 14650, 60, 1900);
  addCheck(korr, "Cht", "t", 16600, 60, 500);
  addCheck(korr, "Chf", "f", 17150, 60, 500);
  addCheck(korr, "SSCheck1", "показывать только достоверную корреляцию", 100, 500, 5300);
  addButton(korr, "CLev", "<<", 5500, 470, 500, 400);
  addLabel(korr, "LDEC", "", 6050, 520, 1300, 300);
  addButton(korr, "CPPP", ">>", 7400, 470, 500, 400);
  addButton(korr, "Command14", "COPY", 8050, 470, 1000, 400);
  addButton(korr, "cGR2", "в EXCEL", 9150, 470, 1400, 400);
  addLabel(korr, "Label43", "(8) Критерий Спирмена по стьюденту", 10750, 520, 3900, 300);
  addLabel(&p, "cprav2", "?", kDesignedWidth - 1100, 60, 300, 300);
  platform::Label* l6 =
      addLabel(&p, "Label6", "ПРОСМОТР ГРАФИКОВ корреляции\r мышью по значению", 14700, 430, 3400, 520);
  l6->setWordWrap(true);
  // The hint about clicking a value stays hidden until Command4_Click has drawn a matrix to click
  // on.
  l6->hide();
  platform::Label* korre = addLabel(&p, "Korre",
                                    "Если значение Kr  ( 7 ) к-т  корреляции Пирсона превышает ошибку более чем в 3 "
                                    "раза - то значение Kr считается достоверным  ( д.о.) -  достоверно по ошибке ",
                                    100, kDesignedHeight - 2000, kDesignedWidth - 800, 300);
  korre->setWordWrap(true);
  gr2_ = add<platform::FlexGrid>(&p, "GR2", 50, 1000, kDesignedWidth - 550, kDesignedHeight - 3900);
  gr2_->setColumnsFitCells(true);  // every figure of the table whole
  button("cGR2").setEnabled(false);
  button("Command14").setEnabled(false);
}

void TTBBLL::wireCorrelationPage() {
  model::Session& s = session();
  connect(&button("Command4"), &QPushButton::clicked, this, [this] { Command4_Click(); });
  gr2_->onClick = [this] { GR2_Click(); };
  connect(&button("CLev"), &QPushButton::clicked, this, [this] { CLev_Click(); });
  connect(&button("CPPP"), &QPushButton::clicked, this, [this] { CPPP_Click(); });
  connect(&button("Command14"), &QPushButton::clicked, this, [this] { Command14_Click(); });
  connect(&button("cGR2"), &QPushButton::clicked, this, [this] { cGR2_Click(); });
  // The lambda copies the pointer and not the text. This works because the names are string
  // literals, which live as long as the program.
  for (const char* name : {"ChO", "ChKrDost", "Chn", "ChP", "Cht", "Chf"})
    check(name).mouse.onMouseUp = [this, name](int, int, double, double) { correlationOption_MouseUp(name); };
  // The filter's answer replaces the key, so it decides what reaches the box from the key typed
  // and the text already there.
  text1_->keys.onKeyPress = [this, &s](int& key) { key = services::FilterNumberKey(key, text1_->text(), s.formats); };
  text1_->keys.onKeyUp = [this](int&, int) { Text1_KeyUp(); };
  // The symbol is taken at each change, but the settings are saved once, when the box loses the
  // focus.
  tkr_->onChange = [this, &s] { s.windowOptions.CorrelationSymbol = tkr_->text(); };
  tkr_->onLostFocus = [this] { saveSettings(); };
}

void TTBBLL::Command4_Click() {
  // Without an open base the old matrix and the state of the buttons stay as they are.
  if (!baseOpen()) return;
  {
    platform::BusyCursor busy;
    gr2_->hide();
    fillCorrelationGrid();
    gr2_->show();
  }
  label("Label6").show();
  button("cGR2").setEnabled(true);
  button("Command14").setEnabled(true);
}

void TTBBLL::fillCorrelationGrid() {
  platform::FlexGrid& g = *gr2_;
  // SSCheck1 is read here, at drawing time, so ticking it shows its effect with the next drawing.
  const CorrelationMatrix m = buildCorrelationMatrix(session(), check("SSCheck1").value() == 1);
  platform::Silently quiet(g);
  g.setRedraw(false);
  g.Clear();
  // The size counts the header row and column: with a size of 4, columns 1 to 3 get the common
  // width and column 0 its own. An empty matrix leaves the grid just cleared.
  if (m.size > 0) {
    g.setRows(m.size);
    g.setCols(m.size);
    for (int c = 1; c < m.size; ++c) {
      g.setColAlignment(c, services::GridAlign::LeftBottom);
      g.setColWidth(c, m.columnWidth);
    }
    g.setColWidth(0, kCorrelationHeaderWidth);
    for (int r = 0; r < m.size; ++r)
      for (int c = 0; c < m.size; ++c) {
        const CorrelationCell& cell = m.at(r, c);
        g.setTextMatrix(r, c, cell.text);
        if (!cell.back) continue;
        // The colour goes to the current cell, so the row and column must be set first. Cells
        // without a colour skip this.
        g.setRow(r);
        g.setCol(c);
        g.setCellBackColor(*cell.back);
      }
    // Painting moved the current cell, so it is put back on the first one past the headers.
    g.setRow(1);
    g.setCol(1);
  }
  g.setRedraw(true);
}

void TTBBLL::GR2_Click() {
  platform::FlexGrid& g = *gr2_;
  // A negative mouse position means that the pointer is on no cell, and the current cell is used
  // instead. The range check then covers both sources.
  const int r = g.mouseRow() >= 0 ? g.mouseRow() : g.row();
  const int c = g.mouseCol() >= 0 ? g.mouseCol() : g.col();
  if (r < 0 || c < 0 || r >= g.rows() || c >= g.cols()) return;
  // Row 0 and column 0 hold the names of the pair. The chart opens when takeCorrelationPair
  // accepts the two names and the cell's text.
  if (takeCorrelationPair(session(), g.textMatrix(r, 0), g.textMatrix(0, c), g.textMatrix(r, c)))
    session().statCharts().showPairScatter();
}

void TTBBLL::CLev_Click() {
  // The handler passed as redo draws the matrix again with the new decimals.
  stepDecimalsOf(session().windowOptions.CorrelationDecimals, -1, "LDEC", &TTBBLL::Command4_Click);
}

void TTBBLL::CPPP_Click() {
  stepDecimalsOf(session().windowOptions.CorrelationDecimals, +1, "LDEC", &TTBBLL::Command4_Click);
}

void TTBBLL::correlationOption_MouseUp(const char* name) {
  // The box's state must be in its option before the settings are saved.
  takeOptionBox(name);
  saveSettings();
}

// Runs after each key, so the session follows the text as it is typed; the matrix is not drawn
// again here.
void TTBBLL::Text1_KeyUp() { takeCorrelationThreshold(session(), text1_->text()); }

void TTBBLL::Command14_Click() { copyTable(*gr2_); }

void TTBBLL::cGR2_Click() { exportGrid(*gr2_, "GR2", kCorrelationExport); }

}  // namespace stat_tables
