// TTBBLL's frame: the links, the tabs, load, resize and unload, the pages' copy and export.
#include "stat_tables/forms/TTBBLL.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>

#include "model/base.h"
#include "model/form_settings.h"
#include "platform/colours.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "services/help_state.h"
#include "shell/forms/A_VIDEO.h"
#include "shell/forms/Aopis.h"
#include "shell/forms/DOCKA.h"
#include "stat_tables/basic_stats.h"
#include "stat_tables/frame.h"
#include "stat_tables/layout.h"
#include "stats/number_forms.h"

namespace stat_tables {
namespace {

// The tab area's top in the window; the next constant is the page panels' top inside that area,
// just below the tab bar, which is 380 high.
constexpr int kTabsTop = 420;
constexpr int kPanelTop = 400;
constexpr std::uint32_t kLinkColour = 0x800000;

// Brings a position into the 16-bit range before it is compared with the stored geometry: 40000
// becomes 32767 instead of wrapping to a negative number.
std::int16_t twips16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

// The pointer as a scope shows it: the north-south arrow of the exports.
class SizingPointer {
 public:
  // Qt keeps override cursors on a stack, so each set needs exactly one restore. A copy of this
  // object would restore twice, hence the deleted copying.
  SizingPointer() { QApplication::setOverrideCursor(Qt::SizeVerCursor); }
  ~SizingPointer() { QApplication::restoreOverrideCursor(); }
  SizingPointer(const SizingPointer&) = delete;
  SizingPointer& operator=(const SizingPointer&) = delete;
};

using platform::setBold;

// wire() has connected the controls before onLoad fills them, so the refill runs under Silently,
// apart from the user's own picks.
void fillList(platform::ListBox& l, const std::vector<std::string>& items) {
  platform::Silently quiet(l);
  l.Clear();
  for (const std::string& item : items) l.AddItem(item);
}

void fillCombo(platform::ComboBox& c, const std::vector<std::string>& items) {
  platform::Silently quiet(c);
  c.Clear();
  for (const std::string& item : items) c.AddItem(item);
}

}  // namespace

// The order matters: wire() looks the controls up by name and uses them at once, so the frame and
// all pages must have been built. Mouse tracking delivers moves without a pressed button, which
// mouseMoveEvent needs to end the links' bold type.
TTBBLL::TTBBLL(model::Session& s) : Form(s, ClassName) {
  setCaption(std::string(kWindowCaption));
  setMouseTracking(true);
  platform::setTwipsGeometry(*this, 500, 500, kDesignedWidth, kDesignedHeight);
  buildFrame();
  buildPages();
  wire();
  // The default ways to open a sheet and show the finished file; setExportHooks replaces both.
  openSheet_ = [](const std::string& path) { return services::openXlsxSheet(path); };
  showFile_ = [](const std::string& path) {
    platform::ProcessRunner runner;
    return runner.openWithDefault(QString::fromStdString(path));
  };
}

platform::Label* TTBBLL::addLabel(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                                  int width, int height) {
  auto* l = add<platform::Label>(parent, name, left, top, width, height);
  l->setCaption(caption);
  return l;
}

QPushButton* TTBBLL::addButton(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                               int width, int height) {
  auto* b = add<QPushButton>(parent, name, left, top, width, height);
  b->setText(QString::fromStdString(caption));
  return b;
}

platform::CheckBox* TTBBLL::addCheck(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                                     int width) {
  auto* c = add<platform::CheckBox>(parent, name, left, top, width, 300);
  c->setCaption(caption);
  return c;
}

void TTBBLL::buildFrame() {
  int left = 100;
  // Places links from left to right, 150 apart, through the shared left: the first is at 100 and
  // 1100 wide, so the second starts at 1350. A new link in the middle shifts those after it.
  const auto link = [&](const char* name, const std::string& caption, int width) {
    platform::Label* l = addLabel(this, name, caption, left, 60, width, 300);
    platform::setForeColour(*l, kLinkColour);
    l->setCursor(Qt::PointingHandCursor);
    left += width + 150;
    return l;
  };
  link("LabCpr", "СПРАВКА", 1100);
  link("LCDV", "ВЫБОРКА ДАННЫХ", 2000);
  link("Label32", "?...?", 600);
  link("cprav", "?", 300);
  addLabel(this, "Label13", "Таблицa t стьюдента", left, 60, 2000, 300);
  // A plain label does not advance left itself, so its width of 2000 and a gap of 50 are added by
  // hand.
  left += 2050;
  link("Labt", "0,9...0,001", 1200);
  addLabel(this, "Label11", "Таблицы Фишера", left, 60, 1700, 300);
  left += 1750;
  link("LabF005", "0,05", 550);
  link("Label37", "0,01", 550);
  link("Label42", "Контроль", 1100);
  link("ImVib", "[n]", 450);
  link("ImVib2", "[%]", 450);
  // These two are placed from the right edge of the designed width, outside the running left.
  addLabel(this, "LVIDE", "video", kDesignedWidth - 1400, 60, 380, 300)->setFont(platform::makeFont("Arial", 6.5));
  addLabel(this, "cpravR", "??", kDesignedWidth - 1000, 60, 500, 300);
  for (const char* name : {"LVIDE", "cpravR"}) {
    platform::setForeColour(label(name), kLinkColour);
    label(name).setCursor(Qt::PointingHandCursor);
  }
  for (const char* name : {"Shap1", "Shap3", "Shap4", "Shap6"})
    add<platform::Shape>(this, name, 0, 380, kDesignedWidth, 30);

  tabArea_ = add<platform::Panel>(this, "SSTab1", 50, kTabsTop, kDesignedWidth - 250, kDesignedHeight - 900);
  // The tab control is only the bar; the pages are separate panels in tabArea_, which SSTab1_Click
  // shows and hides.
  tabs_ = add<platform::TabControl>(tabArea_, "SSTab1Tabs", 0, 0, kDesignedWidth - 250, 380);
  for (int page = 0; page < kTabCount; ++page)
    tabs_->addTab(QString::fromUtf8(kTabCaptions[static_cast<std::size_t>(page)].data(),
                                    static_cast<int>(kTabCaptions[static_cast<std::size_t>(page)].size())));

  // The board of general rules belongs to the window and not to the tab area, so that raised it
  // lies over whichever page is open. It starts hidden and the "?" link toggles it.
  picStat7_ = add<platform::Panel>(this, "PicStat7", 3000, 2000, kPicStat7Width, kPicStat7Height);
  picStat7_->setBorder(true);
  platform::setBackColour(*picStat7_, 0xF0FFFF);
  addLabel(picStat7_, "Label25", "Общее правило расчётов и создания копий", 200, 150, 8500, 350);
  addLabel(picStat7_, "Label17", "1. Сделайте выборку или не делайте", 200, 650, 8500, 300);
  addLabel(picStat7_, "Label322", "2. Нажмите  кнопку  статистической  операции  в  разделе", 200, 1050, 8500, 300);
  platform::Label* note = addLabel(picStat7_, "Label30",
                                   "При копировании таблиц в EXCEL или WORD на клавиатуре должен стоять русский "
                                   "язык (РУС), иначе текст придёт искажённым",
                                   200, 1500, 8500, 700);
  note->setWordWrap(true);
  addButton(picStat7_, "Command26", "OK", 3800, 3200, 1200, 450);
  addButton(picStat7_, "vib_com2", "ВЫБОРКА ДАННЫХ", 5300, 3200, 2500, 450);
  picStat7_->hide();
  picStat7_->raise();
}

void TTBBLL::buildPages() {
  const int pw = kDesignedWidth - 400, ph = kDesignedHeight - 1400;
  for (int page = 0; page < kTabCount; ++page) {
    // data() is passed on as a C string, so the views in kPanelNames and kHelpImages must end in a
    // zero byte, as views of whole literals do.
    auto* p = add<platform::Panel>(tabArea_, kPanelNames[static_cast<std::size_t>(page)].data(), 70, kPanelTop, pw, ph);
    panels_[static_cast<std::size_t>(page)] = p;
    platform::Label* info =
        addLabel(p, kHelpImages[static_cast<std::size_t>(page)].data(), "i", pw - kHelpImageRight, 60, 250, 300);
    platform::setForeColour(*info, kLinkColour);
    info->setCursor(Qt::PointingHandCursor);
    // Page 0 stays visible to match the tab the window starts with.
    if (page != 0) p->hide();
  }
  // The builders come after the loop, when panels_ is complete and each page has its panel.
  buildBasicPage();
  buildCorrelationPage();
  buildGroupsPage();
  buildSelectionsPage();
  buildComparisonPage();
  buildSurvivalPage();
  buildCrossPage();
  // The help images stay over the page's own controls.
  for (const std::string_view name : kHelpImages) label(name.data()).raise();
}

// This and the lookups below dereference the result directly: the name must be that of a control
// already built, and of the very type asked for.
platform::TextBox& TTBBLL::textBox(const char* name) { return *findChild<platform::TextBox*>(QString::fromUtf8(name)); }
platform::Panel& TTBBLL::namedPanel(const char* name) { return *findChild<platform::Panel*>(QString::fromUtf8(name)); }

platform::Label& TTBBLL::label(const char* name) { return *findChild<platform::Label*>(QString::fromUtf8(name)); }
platform::CheckBox& TTBBLL::check(const char* name) { return *findChild<platform::CheckBox*>(QString::fromUtf8(name)); }
platform::ListBox& TTBBLL::list(const char* name) { return *findChild<platform::ListBox*>(QString::fromUtf8(name)); }
platform::ComboBox& TTBBLL::combo(const char* name) { return *findChild<platform::ComboBox*>(QString::fromUtf8(name)); }
QPushButton& TTBBLL::button(const char* name) { return *findChild<QPushButton*>(QString::fromUtf8(name)); }

void TTBBLL::wire() {
  model::Session& s = session();
  tabs_->onClick = [this] { SSTab1_Click(); };
  label("cpravR").onClick = [this] { cpravR_Click(); };
  label("Label32").onClick = [this] { showTopicBoard(9); };
  // These links open the topic of the current tab, numbered from 1: tab 0 gives topic 1. The tab
  // is read at the click, so one handler serves every page.
  for (const char* name : {"cprav2", "cprav3", "LС3", "Label46"})
    label(name).onClick = [this] { showTopicBoard(tabs_->Tab() + 1); };
  label("cprav").onClick = [this] {
    const bool shown = picStat7_->isVisible();
    picStat7_->setVisible(!shown);
    label("cprav").setCaption(shown ? "?" : "X");
  };
  // OK runs the link's own handler, so the board and the link's caption change together.
  connect(&button("Command26"), &QPushButton::clicked, this, [this] { label("cprav").onClick(); });
  picStat7_->onClick = [this] { picStat7_->hide(); };
  for (const char* name : {"Label17", "Label25"}) label(name).onClick = [this] { picStat7_->hide(); };
  const auto selectionWindow = [this] { platform::ShowFormByCode(session(), 46); };
  label("LCDV").onClick = selectionWindow;
  connect(&button("vib_com2"), &QPushButton::clicked, this, selectionWindow);
  label("LCDV").mouse.onMouseDown = [this](int, int, double, double) { label("LCDV").setBorder(true); };
  label("LCDV").mouse.onMouseUp = [this](int, int, double, double) { label("LCDV").setBorder(false); };
  for (const char* name : {"LCDV", "Labt", "LabF005", "Label37", "Label42"}) {
    platform::Label& l = label(name);
    // Entering only sets the bold type. It is taken back by mouseMoveEvent once the pointer moves
    // over the window itself, so a link added here belongs in the list there too.
    l.onHover = [&l](bool entered) {
      if (entered) setBold(l, true);
    };
  }
  label("LabCpr").onClick = [this, &s] {
    // The mode goes through the session and is set before the window is shown and AAA runs.
    s.help.HelpSectionMode = 1;
    auto& sections = registry().get<shell::Aopis>();
    sections.Show();
    sections.AAA();
  };
  // page is captured by value, so each image keeps its own page number; a reference would outlive
  // the loop variable.
  for (int page = 0; page < kTabCount; ++page)
    label(kHelpImages[static_cast<std::size_t>(page)].data()).onClick = [this, &s, page] {
      // The topic is set before Info2 is loaded, so that it is already in the session when the
      // viewer starts. If load gives no form, nothing is shown.
      s.help.HelpTopicCode = std::string(kHelpTopics[static_cast<std::size_t>(page)]);
      if (platform::Form* viewer = registry().load("Info2")) viewer->Show();
    };
  label("LVIDE").onClick = [&s] { shell::A_VIDEO::openAtPanel(s, 3); };
  label("Labt").onClick = [this] { showCriticalTable(0); };
  label("LabF005").onClick = [this] { showCriticalTable(1); };
  label("Label37").onClick = [this] { showCriticalTable(2); };
  wireBasicPage();
  wireCorrelationPage();
  wireSelectionsPage();
  wireComparisonPage();
  wireGroupsPage();
  wireSurvivalPage();
  wireCrossPage();
}

// Ties a button to a handler of this class that takes no arguments; the button must exist by then.
void TTBBLL::onClicked(const char* name, void (TTBBLL::*handler)()) {
  connect(&button(name), &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
}

// ---- the frame ----

void TTBBLL::onLoad() {
  model::Session& s = session();
  model::WindowOptions& o = s.windowOptions;
  platform::BusyCursor busy;
  // Defaults come first, the saved settings go over them, and the correction then works on the
  // result. The controls are filled only afterwards, so they show the corrected options.
  setLoadDefaults(s);
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(s, ClassName, &placed, 1);
  correctLoadedOptions(s);
  const char sep = s.formats.decimalSeparator;
  // Any stored value of 1 or more shows as a tick; takeOptionBox writes back plain 0 or 1. Each
  // name from optionBoxes must be known to boxOption, whose result is dereferenced.
  for (const std::string_view box : optionBoxes()) check(box.data()).setValue(*boxOption(o, box) >= 1 ? 1 : 0);
  {
    // Setting the text is kept silent so that the program's own value is not handled as typing.
    platform::Silently quiet(*text2_);
    text2_->setText(std::to_string(o.SurvivalInterval));
  }
  label("LDEC4").setCaption(decimalsCaption(o.BasicStatDecimals, sep));
  label("LDEC").setCaption(decimalsCaption(o.CorrelationDecimals, sep));
  label("LDEC3").setCaption(decimalsCaption(o.GroupDecimals, sep));
  label("LDEC7").setCaption(decimalsCaption(o.SelectionDecimals, sep));
  label("LDEC8").setCaption(decimalsCaption(o.StatDecimals, sep));
  {
    platform::Silently quiet(*tkr_);
    tkr_->setText(o.CorrelationSymbol);
  }
  // The level has to be taken before the L_P caption, which shows it.
  basicStatLevel_ = prepareSharedState(s);
  label("L_P").setCaption(stats::displayText(basicStatLevel_, sep));
  GGG1();
  {
    platform::Silently quiet(*text1_);
    text1_->setText(stats::displayText(0.001, sep));
  }
  fillLists();
  {
    platform::Silently quiet(*gridKM_);
    clearSurvivalGroups(s, *gridKM_);
  }
  // Blank and two columns wide, the cross grid has no state column, so countCrossTable has nothing
  // to count until rows and columns are built.
  gr5_->setRows(2);
  gr5_->setCols(2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) gr5_->setTextMatrix(r, c, {});
}

void TTBBLL::fillLists() {
  model::Session& s = session();
  const ParamLists lists = buildParamLists(s.base);
  fillList(list("SG5"), lists.qualityOnly);
  for (const char* name : {"Combo3", "Combo4", "Combo2", "Combo5"}) fillCombo(combo(name), lists.all);
  for (const char* name : {"List3", "List4"}) fillList(list(name), lists.qualityOrDash);
  for (const char* name : {"List2", "List5"}) fillList(list(name), lists.numberOrDash);
  // Puts a saved choice back; 0 or less means none was made. One number selects the row in both
  // the list and the combo, so the two must keep the same order of rows. The ListCount tests drop
  // a choice beyond the lists of the base now open. The list is then hidden and the label shows
  // the pick.
  const auto restore = [&](std::int16_t choice, const char* listName, const char* comboName, const char* labelName) {
    if (choice <= 0) return;
    platform::ListBox& l = list(listName);
    platform::ComboBox& c = combo(comboName);
    if (choice < l.ListCount()) l.setListIndex(choice);
    if (choice < c.ListCount()) c.setListIndex(choice);
    l.hide();
    label(labelName).setCaption(c.text());
  };
  restore(s.windowOptions.SurvivalTimeParamChoice, "List2", "Combo2", "Lab2");
  restore(s.windowOptions.SurvivalStatusParamChoice, "List5", "Combo5", "Lab5");
  fillList(list("DostR"), lists.numberOnly);
}

void TTBBLL::onActivate(bool) {
  // From now on onResize saves the settings. Until the first activation it does not, so resizes
  // during loading cannot overwrite what was stored.
  activated_ = 1;
  refreshBoardToggle();
}

void TTBBLL::onResize() {
  if (session().windowOptions.ResizeSuspended == 1) return;
  // No layout comes back when there is nothing to arrange, and the controls then stay where they
  // are.
  const std::optional<FrameLayout> layout = statTablesLayout(Width(), Height(), isMinimized());
  if (!layout) return;
  if (layout->windowWidth) {
    // The narrowed window raises its own resize, which lays it out.
    setWidth(*layout->windowWidth);
    // If the window did not get narrow enough, the work goes on with the layout in hand, so the
    // controls are still placed.
    if (Width() <= platform::kMaxTwips) return;
  }
  for (const ControlPlacement& p : layout->placements) {
    QWidget* w = findChild<QWidget*>(QString::fromUtf8(p.name.data(), static_cast<int>(p.name.size())));
    // A placement whose control is not found is skipped, and the rest are still applied.
    if (!w) continue;
    // These two are moved but keep their size: the width and height are passed as -1 whatever the
    // layout holds. For the other controls -1 stands in only for values the layout leaves out.
    if (p.name == "PicStat7" || p.name == "Picture1") {
      platform::MoveControl(*w, p.left.value_or(-1), p.top.value_or(-1), -1, -1);
      continue;
    }
    platform::MoveControl(*w, p.left.value_or(-1), p.top.value_or(-1), p.width.value_or(-1), p.height.value_or(-1));
    // The tab bar is a control of its own inside SSTab1, so it has to be given the new width
    // separately.
    if (p.name == "SSTab1" && p.width) platform::setTwipsWidth(*tabs_, *p.width);
  }
  if (activated_ > 0) saveSettings();
  // The grids' inner layout comes last because it starts from the width gr1_ has just been given.
  layoutBasicGrid(*gr1_, platform::twipsWidth(*gr1_));
  layoutFxGrid5();
  Grid555();
}

// Saves only when the position or size differs from the last stored geometry, compared in 16 bits.
// Clearing activated_ stops later resizes from saving. The survival chart is unloaded with the
// window, and so is the KM form if it is there.
void TTBBLL::onUnload() {
  const model::FormGeometry& last = session().windowOptions.lastGeometry;
  if (twips16(Left()) != last.FormLeft || twips16(Top()) != last.FormTop || twips16(Height()) != last.FormHeight ||
      twips16(Width()) != last.FormWidth)
    saveSettings();
  activated_ = 0;
  session().statCharts().unloadSurvivalChart();
  if (platform::Form* km = registry().find("KM")) registry().unload(*km);
}

// A move that reaches the window itself means the pointer is on none of these links, so all five
// lose the bold type that their hover handlers set.
void TTBBLL::mouseMoveEvent(QMouseEvent* event) {
  Form::mouseMoveEvent(event);
  for (const char* name : {"LCDV", "LabF005", "Label37", "Labt", "Label42"}) setBold(label(name), false);
}

void TTBBLL::saveSettings() {
  platform::PlacedForm placed(*this);
  model::SaveFormSettings(session(), ClassName, &placed, 1);
}

// Carries a tick box into the window option of the same name and returns the new state, so a
// handler can act on it at once. The name must be one that boxOption knows.
bool TTBBLL::takeOptionBox(const char* name) {
  const bool ticked = check(name).value() == 1;
  *boxOption(session().windowOptions, name) = static_cast<std::int16_t>(ticked ? 1 : 0);
  return ticked;
}

bool TTBBLL::baseOpen() {
  if (session().loadFlags.BaseLoaded >= 1) return true;
  session().dialogs().message(std::string(kNoBaseMessage));
  return false;
}

void TTBBLL::SSTab1_Click() {
  const int page = tabs_->Tab();
  // page indexes panels_ below, so a tab number outside the pages, such as one for no tab, ends
  // here.
  if (page < 0 || page >= kTabCount) return;
  // switchTab decides whether the board toggle has to be run for the new page. That happens before
  // the panels change.
  if (switchTab(session(), page)) cpravR_Click();
  picStat7_->hide();
  label("cprav").setCaption("?");
  // Hiding every panel first leaves exactly one visible, without remembering which page was open.
  for (platform::Panel* p : panels_) p->hide();
  panel(page).show();
  if (page == 3) SSTTAA();
}

void TTBBLL::cpravR_Click() { shell::TTBBLL_cpravR_Click(session()); }

void TTBBLL::refreshBoardToggle() { label("cpravR").setCaption(session().help.CriteriaBoardToggle); }

void TTBBLL::showTopicBoard(int topic) {
  // cpravR_Click passes on only the session, so the topic travels in it and must be set first.
  session().help.CriteriaInfoTopic = static_cast<std::int16_t>(topic);
  cpravR_Click();
}

// kind is cast without a check, so it must be a CriticalTableKind value; the links pass 0, 1 and
// 2.
void TTBBLL::showCriticalTable(int kind) {
  const model::CriticalValueTable table = criticalValueTable(session(), static_cast<CriticalTableKind>(kind));
  session().statCharts().showCriticalValueTable(table);
}

// Takes over both hooks; exports started afterwards use them instead of the constructor's
// defaults.
void TTBBLL::setExportHooks(SheetOpener open, FileShower show) {
  openSheet_ = std::move(open);
  showFile_ = std::move(show);
}

void TTBBLL::exportGrid(platform::FlexGrid& grid, const char* name, const ExportSettings& settings) {
  SizingPointer pointer;
  // The export is not handed the settings directly, so they must be in the session before it runs;
  // exportGridBusy keeps the same order and differs only in the pointer it shows.
  setExportSettings(session(), settings);
  ExportStatTableToExcel(session(), grid, name, openSheet_, showFile_);
}

void TTBBLL::copyTable(platform::FlexGrid& grid) {
  platform::Silently quiet(grid);
  COPPY(grid, clipboard_, session().formats.decimalSeparator);
}

void TTBBLL::exportGridBusy(platform::FlexGrid& grid, const char* name, const ExportSettings& settings) {
  platform::BusyCursor busy;
  setExportSettings(session(), settings);
  ExportStatTableToExcel(session(), grid, name, openSheet_, showFile_);
}

// decimals refers to the stored option itself, so the step changes it in place. The caption
// follows, then redo, if one is given, recalculates with the new number, and the save at the end
// stores it. A null redo leaves the table as it is.
void TTBBLL::stepDecimalsOf(std::int16_t& decimals, int delta, const char* labelName, void (TTBBLL::*redo)()) {
  decimals = static_cast<std::int16_t>(stepDecimals(decimals, delta));
  label(labelName).setCaption(decimalsCaption(decimals, session().formats.decimalSeparator));
  if (redo) (this->*redo)();
  saveSettings();
}

}  // namespace stat_tables
