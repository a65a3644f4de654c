/*
 * Builds and runs the window around logic_: the constructor makes the controls and wires their
 * clicks, onLoad reads the settings, and onResize and onActivate lead to RebuildDynamicsWindow. A
 * rebuild paints the ground, hands the listed records to logic_, which draws on canvas_ and fills
 * its table, and then fill copies that table into the two grids. Row numbers are shared by both
 * grids and the logic: rows 0 and 1 are headers, and row r shows t.rows[r - 2]. The CLS label's
 * visibility and the logic's own flag must go together, so a rebuild resets both.
 */
#include "dynamics/forms/GRAF_DIN.h"

#include "card/forms/A_A.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "platform/clipboard.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "settings/forms/TEXsave.h"

namespace dynamics {

namespace {
// Zero lets the command strip run the full width of the window, since layout subtracts this from
// the strip's width.
constexpr int kRightPanel = 0;
constexpr std::uint32_t kStripBack = 0xE8E0D8u;  // as the card's bar
}  // namespace

// The controls are made with new and given a parent, so Qt deletes them; labels_ holds plain
// pointers for lookup by name. logic_ keeps a raw pointer to canvas_, so the canvas has to stay in
// place as long as the logic may draw.
GRAF_DIN::GRAF_DIN(model::Session& s) : Form(s, ClassName), logic_(s), placed_(*this) {
  Form::setCaption(kIdDynamicsCaption);
  setBorderStyle(BorderStyle::Sizable);
  platform::setTwipsGeometry(*this, 600, 600, 15000, 11000);
  di_ = new platform::DrawBox(this);
  canvas_ = std::make_unique<platform::DrawBoxCanvas>(*di_);
  logic_.setCanvas(canvas_.get());
  tD_ = new platform::FlexGrid(this);
  tD_->onClick = [this] {
    // Rows 0 and 1 hold the dates and times, so a click there draws nothing.
    if (tD_->mouseRow() >= 2) T_D_Click(tD_->mouseRow());
  };
  tD0_ = new platform::FlexGrid(this);
  tD0_->setCols(1);
  tD0_->setFixedCols(0);
  tD0_->onClick = [this] {
    const int row = tD0_->mouseRow();
    if (row < 1) return;
    // Both grids have the same rows, so the list's row number scrolls the table to the same
    // parameter; the bound keeps it on an existing row.
    tD_->setTopRow(std::min(row, std::max(tD_->rows() - 1, 0)));
    if (row >= 2) T_D_Click(row);
  };
  auto* fio = new platform::Label(this);
  fio->setFont(platform::makeFont("Arial", 10, true));
  platform::setTwipsGeometry(*fio, 100, 60, 6000, 330);
  labels_["FIOgr"] = fio;
  auto* ist = new platform::Label(this);
  ist->setFont(platform::makeFont("Arial", 10, true));
  platform::setTwipsGeometry(*ist, 6200, 60, 3000, 330);
  labels_["ISTGr"] = ist;
  strip_ = new platform::Panel(this);
  platform::setBackColour(*strip_, kStripBack);
  platform::setForeColour(*strip_, 0x000000u);
  int left = 100;
  const auto add = [&](const std::string& name, const std::string& caption, int width, std::function<void()> click) {
    // Each button starts 60 twips after the one before: "pere" at 100 with width 400 puts "cveet"
    // at 560, and its width of 600 puts "MeV" at 1220.
    button(strip_, name, caption, left, 100, width, std::move(click));
    left += width + 60;
  };
  add("pere", "q", 400, [this] { RebuildDynamicsWindow(); });
  add("cveet", "цвет", 600, [this] {
    labels_["Ochi"]->hide();
    logic_.cveet_Click();
    RebuildDynamicsWindow();
  });
  add("MeV", "5", 400, [this] {
    logic_.MeV_Click();
    pereric();
  });
  add("Mvve", "6", 400, [this] {
    logic_.Mvve_Click();
    pereric();
  });
  // picNstr_ is created further down; that works because this lambda reads the member when
  // clicked, not when it is wired.
  add("Nast", "настройка", 1100, [this] {
    platform::setTwipsGeometry(*picNstr_, std::max(Width() - 6000, 0), std::max(Height() - 6000, 0), 5600, 3400);
    picNstr_->setVisible(!picNstr_->isVisible());
    picNstr_->raise();
  });
  // The layout puts these three at the right edge.
  add("Ochi", "CLS", 600, [this] { logic_.Ochi_Click(); });
  add("F_COPY", "копия", 800, [this] { F_COPY_Click(); });
  add("UNLooad", "закрыть", 900, [this] { Unload(); });
  labels_["Ochi"]->hide();
  // CLS and q turn bold under the mouse, normal again over the strip.
  for (const char* name : {"Ochi", "pere"}) boldOnHover(*labels_[name]);
  strip_->mouse.onMouseMove = [this](int, int, double, double) {
    for (const char* name : {"Ochi", "pere"}) platform::setBold(*labels_[name], false);
  };

  picNstr_ = new platform::Panel(this);
  picNstr_->setAutoFillBackground(true);
  picNstr_->setBorder(true);
  platform::setBackColour(*picNstr_, 0xE0E0E0u);
  const char* rows[6] = {"Список справа", "Таблица", "Значения в графиках", "Подписи в графиках", "Даты", "Время"};
  const char* names[6] = {"Mw0", "ssize2", "ssize3", "ssize4", "ssize5", "ssize6"};
  for (int which = 0; which < 6; ++which) {
    auto* caption = new platform::Label(picNstr_);
    caption->setCaption(rows[which]);
    platform::setTwipsGeometry(*caption, 200, 100 + which * 330, 2600, 300);
    for (int element = 0; element < 2; ++element) {
      button(picNstr_, std::string(names[which]) + "(" + std::to_string(element) + ")", element == 0 ? "+" : "−",
             2900 + element * 400, 100 + which * 330, 350, [this, which, element] {
               // The index which is the logic's font number, so the order of rows and names above
               // must match fontSetting. For 0 and 1 the logic only changes the number and the
               // grid takes its font here; from 2 on the logic redraws the chart itself.
               logic_.fontStep(which, element);
               if (which == 0) tD0_->setFont(platform::makeFont("Arial", session().windowOptions.DynamicsListFontSize));
               if (which == 1) tD_->setFont(platform::makeFont("Arial", session().windowOptions.DynamicsTableFontSize));
             });
    }
  }
  const int stepsTop = 100 + 6 * 330;
  // The width and height steps lay the window out anew, rebuild it and keep the settings.
  const auto thenRebuilt = [this](std::function<void()> step) {
    // The step is moved into the returned lambda because the parameter is gone by the time of a
    // click. The new size must be stored before applyLayout, which reads it back through the
    // logic.
    return [this, step = std::move(step)] {
      step();
      applyLayout();
      RebuildDynamicsWindow();
      saveSettings();
    };
  };
  for (int element = 0; element < 2; ++element) {
    platform::Label* w =
        button(picNstr_, "ssize7(" + std::to_string(element) + ")", element == 0 ? "список +" : "список −",
               200 + element * 1300, stepsTop, 1200, thenRebuilt([this, element] { logic_.listWidthStep(element); }));
    w->onDblClick = thenRebuilt([this] { logic_.listWidthDoubleClick(); });
    platform::Label* h = button(picNstr_, "ssize8(" + std::to_string(element) + ")",
                                element == 0 ? "таблица +" : "таблица −", 2800 + element * 1300, stepsTop, 1200,
                                thenRebuilt([this, element] { logic_.tableHeightStep(element); }));
    h->onDblClick = thenRebuilt([this] { logic_.tableHeightDoubleClick(); });
  }
  button(picNstr_, "Label8", "SAVE", 200, stepsTop + 400, 1200, [this] {
    saveSettings();
    session().dialogs().message(kIdDynamicsSavedText);
    picNstr_->hide();
  });
  // Reads the stored settings over the current ones. logic_.load has to follow, since it replaces
  // sizes below 1 with defaults before the rebuild uses them.
  button(picNstr_, "Label9", "Restore", 1600, stepsTop + 400, 1200, [this] {
    model::LoadFormSettings(session(), ClassName, &placed_, 1);
    logic_.load();
    labels_["Ochi"]->hide();
    RebuildDynamicsWindow();
    picNstr_->hide();
  });
  for (const char* name : {"Label8", "Label9"}) boldOnHover(*labels_[name]);
  picNstr_->mouse.onMouseMove = [this](int, int, double, double) {
    for (const char* name : {"Label8", "Label9"}) platform::setBold(*labels_[name], false);
  };
  picNstr_->hide();
}

GRAF_DIN::~GRAF_DIN() = default;

void GRAF_DIN::boldOnHover(platform::Label& label) {
  // Only entering is handled; leaving changes nothing here, so the panel under the label needs its
  // own mouse move handler to end the bold. The label is captured by reference and must outlive
  // its handler.
  label.onHover = [&label](bool entered) {
    if (entered) platform::setBold(label, true);
  };
}

// Every command of the strip and the settings panel is made here and entered in labels_ under its
// name. Names must be unique: a second one would replace the first in the map, and later lookups
// would reach the wrong label.
platform::Label* GRAF_DIN::button(QWidget* parent, const std::string& name, const std::string& caption, int left,
                                  int top, int width, std::function<void()> click) {
  auto* b = new platform::Label(parent);
  b->setCaption(caption);
  b->setBorder(true);
  b->setFont(platform::makeFont("Arial", 8, true));
  b->QLabel::setAlignment(Qt::AlignCenter);
  platform::setTwipsGeometry(*b, left, top, width, 300);
  b->onClick = std::move(click);
  labels_[name] = b;
  return b;
}

void GRAF_DIN::onLoad() {
  // Phase 1 makes onResize return at once, so size changes made while the settings load neither
  // save nor rebuild anything.
  loadPhase_ = 1;
  model::LoadFormSettings(session(), ClassName, &placed_, 1);
  // The place as loaded, kept for onUnload to tell whether the window was moved or resized.
  readLeft_ = Left();
  readTop_ = Top();
  readHeight_ = Height();
  readWidth_ = Width();
  logic_.load();
  const auto& o = session().windowOptions;
  tD0_->setFont(platform::makeFont("Arial", o.DynamicsListFontSize));
  tD_->setFont(platform::makeFont("Arial", o.DynamicsTableFontSize));
  loadPhase_ = 2;
}

void GRAF_DIN::onActivate(bool) {
  labels_["Ochi"]->hide();
  RebuildDynamicsWindow();
}

void GRAF_DIN::onResize() {
  // After the load the first resize, in phase 2, only lays the window out and moves on to phase 3.
  // From then on each resize also saves the settings and rebuilds the contents.
  if (isMinimized() || loadPhase_ == 1) return;
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  if (loadPhase_ == 3) saveSettings();
  applyLayout();
  if (loadPhase_ == 3) {
    labels_["Ochi"]->hide();
    RebuildDynamicsWindow();
  }
  loadPhase_ = 3;
}

// All rectangles come from the logic in twips and are only applied here. The call is not a pure
// query: layout may also write the page's stored height.
void GRAF_DIN::applyLayout() {
  const IdDynamicsLayout l = logic_.layout(ScaleWidth(), ScaleHeight(), kRightPanel);
  platform::setTwipsGeometry(*strip_, l.strip.left, l.strip.top, l.strip.width, l.strip.height);
  // Close, copy and CLS keep to the window's right edge.
  const int w = ScaleWidth();
  platform::setTwipsLeft(*labels_["UNLooad"], w - 1000);
  platform::setTwipsLeft(*labels_["F_COPY"], w - 2000);
  platform::setTwipsLeft(*labels_["Ochi"], w - 3000);
  platform::setTwipsGeometry(*di_, l.chart.left, l.chart.top, l.chart.width, l.chart.height);
  di_->setVisible(l.chartShown);
  platform::setTwipsGeometry(*tD_, l.table.left, l.table.top, l.table.width, l.table.height);
  tD_->setVisible(l.tableShown);
  platform::setTwipsGeometry(*tD0_, l.list.left, l.list.top, l.list.width, l.list.height);
  tD0_->setVisible(l.listShown);
  tD0_->setColWidth(0, std::max(l.list.width - 10, 0));
  // The table ends 1400 twips above the window's bottom while it is shown, so a strip 2000 high
  // reaches 600 into it. Raised last, the strip keeps its buttons on top.
  strip_->raise();
}

void GRAF_DIN::pereric() {
  applyLayout();
  RebuildDynamicsWindow();
}

std::vector<std::int32_t> GRAF_DIN::listedRecords() {
  auto* card = static_cast<card::A_A*>(registry().find(card::A_A::ClassName));
  // Without an open card there are no records; the rebuild then leaves a table with the names
  // alone.
  if (card == nullptr) return {};
  return card->recordLists().sameId().listedRecords();
}

void GRAF_DIN::RebuildDynamicsWindow() {
  model::Session& s = session();
  labels_["Ochi"]->hide();
  const bool light = s.baseSettings.ChartColourShift == 9;
  const std::uint32_t back = light ? 0xFFFFFFu : 0x000000u, fore = light ? 0x000000u : 0xFFFFFFu;
  platform::setBackColour(*this, back);
  // The logic's rebuild draws over what is there without clearing, so the old picture has to go
  // first.
  canvas_->clearTo(back);
  for (platform::FlexGrid* g : {tD_, tD0_}) {
    g->setBackColorBkg(back);
    g->setBackColorFixed(back);
    g->setForeColorFixed(fore);
    g->setGridColorFixed(back);
  }
  tD0_->setBackColor(back);
  tD0_->setForeColor(fore);
  // The value cells keep the grid's own white; the strip of commands its own colours (the
  // window's background would otherwise reach them).
  tD_->setBackColor(0xFFFFFFu);
  tD_->setForeColor(0x000000u);
  const model::Base& b = s.base;
  const std::int32_t r = s.work.CurrentRecord;
  for (auto [name, col] : {std::pair{"FIOgr", 0}, std::pair{"ISTGr", static_cast<int>(b.IdColumn)}}) {
    // With no valid current record the bounds test fails and the label is emptied instead of
    // keeping the text of the previous one.
    labels_[name]->setCaption(b.ValueTable.inBounds(col, r) ? model::cellText(b.ValueTable(col, r)) : std::string());
    platform::setForeColour(*labels_[name], fore);
  }
  // Must come before fill, which reads the table made here.
  logic_.rebuild(listedRecords());
  fill();
}

void GRAF_DIN::fill() {
  const IdDynamicsTable& t = logic_.table();
  platform::Silently quiet(*tD_);
  platform::Silently quietList(*tD0_);
  const int rows = static_cast<int>(t.cells.size());
  tD_->setCols(std::max(t.cols(), 1));
  tD_->setRows(std::max(rows, 2));
  // At least one row and one column stay unfixed: a table of headers only has 2 rows and fixes 1,
  // while one with 5 rows fixes both headers. The columns follow the same rule, so a table without
  // records has no fixed column.
  tD_->setFixedRows(std::min(2, std::max(rows - 1, 0)));
  tD_->setFixedCols(std::min(1, std::max(t.cols() - 1, 0)));
  tD0_->setRows(std::max(rows, 2));
  tD_->setColWidth(0, 2200);
  for (int k = 1; k < t.cols(); ++k) tD_->setColWidth(k, 700);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < t.cols(); ++c) tD_->setTextMatrix(r, c, t.cell(r, c));
    tD0_->setTextMatrix(r, 0, r >= 2 ? t.cell(r, 0) : std::string());
    if (r >= 2) {
      // Colours start with the first parameter, hence the shift by the two header rows.
      const std::uint32_t colour = t.rows[static_cast<std::size_t>(r - 2)].colour;
      for (platform::FlexGrid* g : {tD_, tD0_}) {
        g->setRow(r);
        g->setCol(0);
        g->setCellForeColor(colour);
      }
      // With no value columns the names are no fixed column: they keep the list's ground
      // all the same, on which their colours read.
      if (tD_->fixedCols() == 0) tD_->setCellBackColorAt(r, 0, tD0_->backColor().value_or(0xFFFFFFu));
    }
  }
  // The header rows are hidden, not left out, so that a row number means the same parameter in
  // both grids.
  tD0_->setRowHeight(0, 0);
  tD0_->setRowHeight(1, 0);
}

// CLS appears with the first click, when the logic also clears the full chart to show single
// curves. The name of a row takes its curve's colour at the clicked cell; a row the logic refuses,
// such as one of a dynamic parameter, is left alone.
void GRAF_DIN::T_D_Click(int row) {
  if (!labels_["Ochi"]->isVisible()) labels_["Ochi"]->show();
  if (logic_.rowClicked(row)) {
    const IdDynamicsTable& t = logic_.table();
    platform::Silently quiet(*tD_);
    tD_->setRow(row);
    tD_->setCol(std::clamp(tD_->mouseCol(), 0, std::max(t.cols() - 1, 0)));
    tD_->setCellForeColor(t.rows[static_cast<std::size_t>(row - 2)].colour);
  }
}

void GRAF_DIN::F_COPY_Click() {
  platform::Clipboard clipboard;
  clipboard.clear();
  clipboard.setImage(di_->image());
}

void GRAF_DIN::saveSettings() { model::SaveFormSettings(session(), ClassName, &placed_, 1); }

void GRAF_DIN::onUnload() {
  // A pure move causes no resize and is caught only here. The place of a minimized or maximized
  // window is not its normal one, so it is not stored.
  if (!isMinimized() && !isMaximized() &&
      (Left() != readLeft_ || Top() != readTop_ || Height() != readHeight_ || Width() != readWidth_))
    saveSettings();
  // unload also resets the change flag, so it must run exactly once here, whether or not the place
  // was saved.
  if (logic_.unload()) settings::TEXsave::offer(session());
}

}  // namespace dynamics
