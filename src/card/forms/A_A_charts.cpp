// A_A's charts page: the dated table, its chart with the overlays, and the panel of commands.
#include "card/forms/A_A.h"

#include <QLinearGradient>
#include <QScrollBar>
#include <cmath>

#include "design/forms/CardDesignHooks.h"
#include "model/session.h"
#include "platform/clipboard.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "services/clipboard_tables.h"
#include "services/key_filters.h"

namespace card {
namespace {

// In twips. renderTable gives the label this height each time it places it beside the panel.
constexpr int kColourLabelHeight = 260;  // цветГраф

}  // namespace

// Builds the widgets once and leaves them hidden; renderTable gives them their places and contents
// later. The parents matter: the table lies in its pane, while the chart is a direct child of the
// area, so the pane does not clip it. This must run before buildChartPanel, whose bound boxes are
// children of di_.
void A_A::buildChartsArea() {
  fonPic4Graf_ = new platform::Panel(this);
  placeDesigned(*fonPic4Graf_, "FONPic4GRAF");
  pic4Graf_ = new platform::Panel(fonPic4Graf_);
  tD_ = new platform::FlexGrid(pic4Graf_);
  // Starting sizes only, with the row and column counts set before the fixed ones so that the
  // fixed part stays smaller than the grid. renderTable replaces all four numbers from the model.
  tD_->setRows(4);
  tD_->setCols(3);
  tD_->setFixedRows(2);
  tD_->setFixedCols(1);
  tD_->onClick = [this] {
    // A negative row or column means that the click met no cell, and it is not passed on.
    if (tD_->mouseRow() >= 0 && tD_->mouseCol() >= 0) charts_->cellClicked(tD_->mouseRow(), tD_->mouseCol());
  };
  di_ = new platform::DrawBox(fonPic4Graf_);
  // The record's ID, name and date in the strip over the chart.
  for (const auto& [name, left, width] :
       {std::tuple{"ISTGr", 100, 2500}, std::tuple{"FIOgr", 2700, 5000}, std::tuple{"DDgr", 9680, 1800}}) {
    // showHeader and setRegDateText fetch these labels from chartLabels_ with at(), which throws
    // for an unknown name. The three names here must therefore match theirs, and this loop must
    // have run before a header is shown.
    auto* l = new platform::Label(fonPic4Graf_);
    l->setFont(labelFont(9, true, kDesignFont));
    l->setWordWrap(false);
    placeDesigned(*l, name);
    platform::setTwipsGeometry(*l, left, 60, width, 280);
    chartLabels_[name] = l;
  }
  ukr1_ = new platform::Shape(fonPic4Graf_);
  // The shape is decoration only, so a click on it reaches what lies beneath.
  ukr1_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The splitter between the panes has no height: its picture Ukr2 never shows, as designed.
  picC_ = new platform::Panel(fonPic4Graf_);
  ukr2_ = new platform::ImageBox(picC_);
  // The picture lies over the strip from its corner and takes the clicks there itself, so both
  // widgets need the same handler.
  ukr2_->onClick = [this] { charts_->PicC_Click(); };
  picC_->onClick = [this] { charts_->PicC_Click(); };
  // The loop goes over the addresses of the two members, so that it fills the members themselves
  // and not copies. The automatic background is what paints the gradient that placeDecorations
  // puts in their palettes.
  for (platform::Panel** d : {&vDI_, &nDI_}) {
    *d = new platform::Panel(di_);
    (*d)->setAttribute(Qt::WA_TransparentForMouseEvents);
    (*d)->setAutoFillBackground(true);
  }
  fonPic4Graf_->hide();
  // A child of the card and not of the charts area, so the area's edges do not cut it off. Hiding
  // the area does not hide it either, which is why renderTable switches it separately.
  rtD_ = new platform::Panel(this);
  rtD_->setBorder(true);
  platform::setBackColour(*rtD_, 0xE0FFFFu);
  mtD_ = new platform::Label(rtD_);
  rtD_->hide();
}

// Builds the command panel, the colour label and the two bound boxes. Controls that other code
// reaches later are kept in chartControls_ under their names; renderTable casts them back with
// static_cast, so name and type must stay in step with it.
void A_A::buildChartPanel() {
  panelGr_ = new platform::Panel(this);
  placeDesigned(*panelGr_, "PANEL_GR");
  panelGr_->setAutoFillBackground(true);
  platform::setBackColour(*panelGr_, kBarColour);
  // Two rows in the panel's 7000 x 600: the copies, all curves, the scheme and SAVE above,
  // the zoom, grid and pane steps with the values box below, the summary mode and the chart
  // kind at the right.
  constexpr int kRow1 = 40, kRow2 = 310, kRowHeight = 250;
  const auto button = [&](const std::string& name, const std::string& caption, int left, int top, int width,
                          const std::string& hint, std::function<void()> click) {
    platform::Label* b = new platform::Label(panelGr_);
    b->setCaption(caption);
    b->setBorder(true);
    b->setFont(labelFont(8, true, kDesignFont));
    // The qualified call picks Qt's own setAlignment, whatever the label class declares under the
    // same name.
    b->QLabel::setAlignment(Qt::AlignCenter);
    b->setToolTip(QString::fromStdString(hint));
    platform::setTwipsGeometry(*b, left, top, width, kRowHeight);
    b->onClick = std::move(click);
    chartControls_[name] = b;
    return b;
  };
  button("F_COPY", "копия", 40, kRow1, 700, "копия графика", [this] { F_COPY_Click(); });
  button("CGr3", "копия табл.", 760, kRow1, 1100, "копия таблицы", [this] { CGr3_Click(); });
  button("VCEgraf", "все", 1880, kRow1, 450, "все графики", [this] { chart_->VCEgraf_Click(); });
  button("cveet", "◐", 2350, kRow1, 250, "цвет", [this] { chart_->cveet_Click(); });
  // After a click the button's visibility follows saveShown(), so it stays if the chart still has
  // bounds to save. The key handlers of the bound boxes bring it up again.
  platform::Label* save = button("LSaveMAX", "SAVE", 2620, kRow1, 650, "сохранить границы графика", [this] {
    chart_->LSaveMAX_Click();
    chartControls_["LSaveMAX"]->setVisible(chart_->saveShown());
  });
  save->setStyleSheet("color: red");
  save->hide();
  // Seven buttons of 250 twips at steps of 270 bring left from 40 to 1930. The check box then
  // starts at 1950 and ends at 3200, short of the list at 3400; one more button here would push it
  // under that list.
  int left = 40;
  for (const auto& [name, caption, hint, click] :
       std::vector<std::tuple<std::string, std::string, std::string, std::function<void()>>>{
           {"SDV(0)", "−", "уменьшить", [this] { chart_->SDV_Click(0); }},
           {"SDV(1)", "+", "увеличить", [this] { chart_->SDV_Click(1); }},
           {"vert", "|", "столбцы", [this] { chart_->vert_Click(); }},
           {"gor", "≡", "сетка", [this] { chart_->gor_Click(); }},
           {"pere", "q", "таблица сверху или снизу", [this] { chart_->pere_Click(); }},
           {"MeV", "5", "таблица выше", [this] { chart_->MeV_Click(); }},
           {"Mvve", "6", "таблица ниже", [this] { chart_->Mvve_Click(); }}}) {
    button(name, caption, left, kRow2, 250, hint, click);
    left += 270;
  }
  auto* dinzn = new platform::CheckBox(panelGr_);
  dinzn->setCaption("ЗНАЧЕНИЯ");
  dinzn->setFont(labelFont(7, false, kDesignFont));
  // Taller than the buttons by 40 and raised by 20, so it is centred on their row: it runs from
  // 290 to 580 inside the panel's 600.
  platform::setTwipsGeometry(*dinzn, left + 20, kRow2 - 20, 1250, kRowHeight + 40);
  dinzn->onClick = [this, dinzn] { chart_->Dinzn_Click(dinzn->value()); };
  chartControls_["Dinzn"] = dinzn;
  auto* bibor = new platform::ComboBox(false, panelGr_);
  // The position of an item is its meaning: BIBOR1_Click receives the list index, and renderTable
  // selects m.summaryMode as an index. Reordering kSummaryModes changes what both of them refer
  // to.
  for (const char* item : dynamics::kSummaryModes) bibor->AddItem(item);
  platform::setTwipsGeometry(*bibor, 3400, 30, 1600, 340);
  bibor->setToolTip("итог в столбце 1");
  bibor->onClick = [this, bibor] { charts_->BIBOR1_Click(bibor->ListIndex()); };
  chartControls_["BIBOR1"] = bibor;
  auto* grRis = new platform::ListBox(panelGr_);
  // The same rule holds here: the index goes to gr_ris_Click and comes back as m.chartKind.
  for (const char* item : dynamics::kChartKinds) grRis->AddItem(item);
  platform::setTwipsGeometry(*grRis, 5100, 30, 1300, 540);
  grRis->onClick = [this, grRis] { charts_->gr_ris_Click(grRis->ListIndex()); };
  // Shown by renderTable only when the model sets chartKindShown.
  grRis->hide();
  chartControls_["gr_ris"] = grRis;
  panelGr_->hide();
  // On the bottom bar, at the panel's free right end: the chart in the card's colours.
  цветГраф_ = new platform::Label(this);
  цветГраф_->setCaption("цвет");
  цветГраф_->setFont(labelFont(8, true, kDesignFont));
  цветГраф_->QLabel::setAlignment(Qt::AlignCenter);
  цветГраф_->setBorderOnHover(true);
  цветГраф_->setToolTip("цвета анкеты");
  цветГраф_->onClick = [this] { цветГраф_Click(); };
  цветГраф_->hide();

  // The bound boxes over the chart.
  for (platform::TextBox** box : {&kpMax_, &kpMin_}) {
    // As children of the picture box the bounds move and hide with the chart. They start disabled,
    // and renderTable enables them when the model says so.
    auto* t = new platform::TextBox(di_);
    t->setFont(labelFont(8, false, kDesignFont));
    platform::setTwipsGeometry(*t, 0, 0, 900, 285);
    t->setEnabled(false);
    *box = t;
  }
  // Gives a bound box its behaviour. The word is what the box shows while it holds no number; it
  // is compared with the whole text, so focus clears the word but keeps a number typed earlier.
  // The pointer to the word outlives this call because both callers pass string literals.
  const auto boundBox = [this](platform::TextBox* t, const char* word, bool upper) {
    t->onGotFocus = [t, word] {
      if (t->text() == word) t->clear();
    };
    // The filter sees the key together with the text already in the box, and its result replaces
    // the key through the reference.
    t->keys.onKeyPress = [this, t](int& key) { key = services::FilterNumberKey(key, t->text(), session().formats); };
    t->keys.onKeyUp = [this, t, upper](int&, int) {
      // This only ever turns SAVE on; a key for which the chart returns false leaves the button as
      // it is.
      if (upper ? chart_->KpMAX_KeyUp(t->text()) : chart_->KpMIN_KeyUp(t->text()))
        chartControls_["LSaveMAX"]->setVisible(true);
    };
  };
  boundBox(kpMax_, "MAX", true);
  boundBox(kpMin_, "MIN", false);
}

// Returns null for a line that placeOverlays has not made yet. The search uses find because
// operator[] would add an empty entry to the map.
platform::Shape* A_A::overlayLine(const std::string& name) const {
  const auto it = overlays_.find(name);
  return it == overlays_.end() ? nullptr : it->second;
}

// Moves the overlay lines and the bound boxes to the chart's present scale. It does nothing before
// the picture box exists or once the card is unloading.
void A_A::placeOverlays() {
  if (unloading_ || !di_) return;
  const dynamics::ChartOverlays& o = chart_->overlays();
  // The scale has to be set before any toPixel call below, since the lines are given in these
  // units, with x running from 0 to 100.
  di_->Scale(0, chart_->scaleTop(), 100, chart_->scaleBottom());
  const auto place = [this](const std::string& name, const dynamics::OverlayLine& l, std::uint32_t fallback) {
    // A reference to the map's slot: a new name starts as null and gets its shape here, and later
    // calls move that same shape instead of making another.
    platform::Shape*& shape = overlays_[name];
    if (!shape) {
      shape = new platform::Shape(di_);
      shape->setBorderWidth(0);
      shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The ends may come in either order, and a straight line has no thickness, so the smaller
    // corner is taken and each side is at least one pixel. Ends at (110, 40) and (10, 40) give a
    // shape at 10, 40 that is 100 wide and 1 high.
    const QPoint a = di_->toPixel(l.x1, l.y1), b = di_->toPixel(l.x2, l.y2);
    shape->setGeometry(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(std::abs(b.x() - a.x()), 1),
                       std::max(std::abs(b.y() - a.y()), 1));
    // Colour 0 means that the line names no colour, so black cannot be requested this way.
    shape->setFillColor(l.colour != 0 ? l.colour : fallback);
    shape->setBorderColor(l.colour != 0 ? l.colour : fallback);
    shape->setVisible(l.visible);
  };
  place("MAX", o.MAX, 0x0000C0u);
  place("MIN", o.MIN, 0x0000C0u);
  place("CENTR", o.CENTR, 0x808080u);
  for (std::size_t i = 0; i < o.line2.size(); ++i) place("line2(" + std::to_string(i) + ")", o.line2[i], 0xC0C0C0u);
  // The count comes from Lvert alone, so Lvert1 and Lvert2 must have at least as many entries.
  for (std::size_t i = 0; i < o.Lvert.size(); ++i) {
    place("Lvert(" + std::to_string(i) + ")", o.Lvert[i], 0x00FFFFu);
    place("Lvert1(" + std::to_string(i) + ")", o.Lvert1[i], 0x00FFFFu);
    place("Lvert2(" + std::to_string(i) + ")", o.Lvert2[i], 0x00FFFFu);
  }
  const QPoint maxAt = di_->toPixel(0, o.kpMaxTop);
  // The upper box stands on its line, the lower one hangs from its own. With a height of 19
  // pixels, a line at 50 puts the upper box at 31, while a line at 12 would give -7 and is held at
  // 0.
  kpMax_->move(2, std::max(maxAt.y() - kpMax_->height(), 0));
  kpMin_->move(2, di_->toPixel(0, o.kpMinTop).y());
  // Shapes made above are younger children of the picture and would otherwise cover the boxes.
  kpMax_->raise();
  kpMin_->raise();
}

void A_A::placeDecorations(const dynamics::DatedTableModel& m) {
  for (auto& [name, l] : chartLabels_) platform::setForeColour(*l, m.fore);
  for (auto& [name, l] : chartLabels_) platform::MoveControl(*l, -1, 60, -1, 280);
  platform::setTwipsGeometry(*ukr1_, m.ukr1.left, m.ukr1.top, m.ukr1.width, m.ukr1.height);
  ukr1_->setFillColor(0x808080u);
  ukr1_->setBorderColor(0x808080u);
  platform::setTwipsGeometry(*picC_, m.splitter.left, m.splitter.top, m.splitter.width, m.splitter.height);
  platform::setTwipsGeometry(*ukr2_, 0, 0, m.splitter.width, 300);
  // The bands at the chart's edges shade from a grey of the scheme into the picture, which shows
  // through them; they lie over it and are not part of it (a copy takes the picture alone).
  if (!decorationBack_ || *decorationBack_ != m.back) {
    // The colour is remembered so that the palettes are rebuilt only when the scheme changes. The
    // geometry after this block is set on every call.
    decorationBack_ = m.back;
    const QColor back = platform::toQColor(m.back);
    // A light back is darkened by a factor, so white goes from 255 to about 196. A factor would
    // leave black as it is, so a dark back gets 70 added to its lightness instead.
    const QColor shade = back.lightness() > 128 ? back.darker(130)
                                                : QColor::fromHsl(back.hslHue(), back.hslSaturation(),
                                                                  std::min(255, back.lightness() + 70));
    for (const auto& [band, downward] : {std::pair{vDI_, true}, std::pair{nDI_, false}}) {
      QLinearGradient g(0, 0, 0, 1);
      // In object mode the gradient runs from 0 to 1 over the band whatever its size, so a resized
      // band needs no new brush.
      g.setCoordinateMode(QGradient::ObjectMode);
      QColor edge = shade, inner = shade;
      edge.setAlpha(170);
      inner.setAlpha(0);
      // The strong end lies at the outer edge: the top of vDI_ and the bottom of nDI_. Alpha falls
      // from 170 to 0 towards the middle of the chart.
      g.setColorAt(downward ? 0 : 1, edge);
      g.setColorAt(downward ? 1 : 0, inner);
      QPalette p = band->palette();
      p.setBrush(QPalette::Window, QBrush(g));
      band->setPalette(p);
    }
  }
  platform::setTwipsGeometry(*vDI_, m.vDI.left, m.vDI.top, m.vDI.width, m.vDI.height);
  platform::setTwipsGeometry(*nDI_, m.nDI.left, m.nDI.top, m.nDI.width, m.nDI.height);
  // At the bottom of the stack the bands still lie over the picture, but under the overlay lines
  // and the bound boxes.
  vDI_->lower();
  nDI_->lower();
}

void A_A::цветГраф_Click() {
  // The card's colours again, and its first pair for the chart and its bound boxes; the curves
  // are drawn anew on the new background, which would wipe them.
  design_->CVETA_ALL();
  const platform::ColourPairs pairs = platform::CardColourPairs(session());
  charts_->useCardColours(pairs.back[0], pairs.fore[0]);
  chart_->VCEgraf_Click();
}

void A_A::F_COPY_Click() {
  platform::Clipboard clipboard;
  clipboard.clear();
  clipboard.setImage(di_->image());
}

void A_A::CGr3_Click() {
  platform::Clipboard clipboard;
  services::CopyGridToClipboard(*tD_, clipboard, session().dialogs());
}

// Brings the widgets in line with the model. A model that is not shown only hides them and leaves
// their contents alone. The tests of panelGr_ and цветГраф_ cover a call made before
// buildChartPanel, but a shown model uses both unchecked, so it needs that method to have run.
void A_A::renderTable(const dynamics::DatedTableModel& m) {
  if (unloading_ || !tD_) return;
  fonPic4Graf_->setVisible(m.shown);
  rtD_->setVisible(m.shown && m.cellPanel.has_value());
  if (panelGr_ && !m.shown) panelGr_->hide();
  if (цветГраф_ && !m.shown) цветГраф_->hide();
  if (!m.shown) return;
  platform::setTwipsGeometry(*fonPic4Graf_, m.area.left, m.area.top, m.area.width, m.area.height);
  // The charts area covers the card's header (its strip names the record); the name box and
  // the edit and settings icons stay over it.
  fonPic4Graf_->raise();
  for (const char* name : {"TxtPoick", "RED_A", "Image15"})
    if (const auto it = named_.find(name); it != named_.end()) it->second->raise();
  // Each rectangle is relative to its own parent: the pane and the chart to the area, the table to
  // the pane.
  platform::setTwipsGeometry(*pic4Graf_, m.pane.left, m.pane.top, m.pane.width, m.pane.height);
  platform::setTwipsGeometry(*tD_, m.table.left, m.table.top, m.table.width, m.table.height);
  platform::setTwipsGeometry(*di_, m.chart.left, m.chart.top, m.chart.width, m.chart.height);
  // Setting the picture's back colour clears it: only a change of scheme does.
  if (di_->BackColor() != m.back) di_->setBackColor(m.back);
  placeDecorations(m);
  di_->setVisible(m.chart.height > 0);
  panelGr_->setVisible(m.shown);
  panelGr_->raise();
  // 6450 plus a width of 500 ends at 6950 of the panel's 7000, and 170 above and below the 260 of
  // height fills its 600.
  platform::setTwipsGeometry(*цветГраф_, platform::twipsLeft(*panelGr_) + 6450, platform::twipsTop(*panelGr_) + 170,
                             500, kColourLabelHeight);
  цветГраф_->setVisible(m.shown);
  цветГраф_->raise();
  {
    // operator[] returns null for a name that buildChartPanel did not store, so the three names
    // here must match the ones used there.
    auto* bibor = static_cast<platform::ComboBox*>(chartControls_["BIBOR1"]);
    platform::Silently quiet(*bibor);
    bibor->setListIndex(m.summaryMode);
    auto* grRis = static_cast<platform::ListBox*>(chartControls_["gr_ris"]);
    platform::Silently quietList(*grRis);
    grRis->setListIndex(m.chartKind);
    grRis->setVisible(m.chartKindShown);
    auto* dinzn = static_cast<platform::CheckBox*>(chartControls_["Dinzn"]);
    platform::Silently quietCheck(*dinzn);
    dinzn->setValue(session().baseSettings.ChartValuesShown == 1 ? 1 : 0);
    for (auto [box, text] : {std::pair{kpMax_, &m.boundMax}, std::pair{kpMin_, &m.boundMin}}) {
      platform::Silently quietBox(*box);
      // A box with the focus keeps its text, or a render in the middle of typing would overwrite
      // the user's number. Its colours and enabled state are still updated.
      if (!box->hasFocus() && box->text() != *text) box->setText(*text);
      box->setEnabled(m.boundsEnabled);
      platform::setBackColour(*box, m.back);
      platform::setForeColour(*box, m.fore);
    }
  }
  // The table's colours follow the chart's scheme: white on black, or black on white.
  const std::uint32_t back = m.back;
  const std::uint32_t fore = m.fore;
  platform::setBackColour(*fonPic4Graf_, back);
  platform::setBackColour(*pic4Graf_, back);
  {
    platform::Silently quiet(*tD_);
    // Holds back the grid's Qt signals until the end of this block, so refilling it is not
    // reported as a user's change.
    const QSignalBlocker block(tD_);
    tD_->setFont(platform::makeFont(kDesignFont, m.fontSize));
    if (tD_->rows() != m.rows) tD_->setRows(std::max(m.rows, 1));
    if (tD_->cols() != m.cols) tD_->setCols(std::max(m.cols, 1));
    // At least one row stays unfixed: two rows with two fixed ones give min(2, 1) = 1. An empty
    // model leaves a grid of one row with none fixed. Columns follow the same rule.
    tD_->setFixedRows(std::min(m.fixedRows, std::max(m.rows - 1, 0)));
    tD_->setFixedCols(std::min(m.fixedCols, std::max(m.cols - 1, 0)));
    tD_->setBackColorFixed(back);
    tD_->setForeColorFixed(fore);
    tD_->setBackColorBkg(back);
    tD_->setGridColorFixed(back);
    // The value cells keep the grid's own white.
    tD_->setBackColor(0xFFFFFFu);
    tD_->setForeColor(0x000000u);
    // The model must supply a width for each column, and cells for each row and column, because
    // the indexes are not checked.
    for (int c = 0; c < m.cols; ++c) tD_->setColWidth(c, m.colWidths[static_cast<std::size_t>(c)]);
    for (int r = 0; r < m.rows; ++r) {
      tD_->setRowHeight(r, m.rowHeight);
      for (int c = 0; c < m.cols; ++c) {
        const std::string& text = m.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        if (tD_->textMatrix(r, c) != text) tD_->setTextMatrix(r, c, text);
      }
    }
    // A row or column in the fixed part or outside the table is ignored, and the grid keeps its
    // current one.
    if (m.row >= m.fixedRows && m.row < m.rows) tD_->setRow(m.row);
    if (m.col >= m.fixedCols && m.col < m.cols) tD_->setCol(m.col);
    // leftCol counts the fixed columns but the scroll bar does not: column 4 with one fixed column
    // is position 3. It comes last so that the model's position wins over any scrolling caused by
    // the selection.
    tD_->horizontalScrollBar()->setValue(std::max(0, m.leftCol - m.fixedCols));
  }
  if (m.cellPanel) {
    const TwipsRect& r = *m.cellPanel;
    platform::setTwipsGeometry(*rtD_, r.left, r.top, r.width, r.height);
    // A margin of 30 on each side: a panel 1200 wide gives a text of 1140, and one narrower than
    // 60 gives 0 and not a negative width.
    platform::setTwipsGeometry(*mtD_, 30, 0, std::max(r.width - 60, 0), r.height);
    mtD_->setFont(platform::makeFont(kDesignFont, m.cellPanelFontSize));
    mtD_->setCaption(m.cellPanelText);
    rtD_->raise();
  }
}

}  // namespace card
