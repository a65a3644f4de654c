// The card's life: loading with its settings, the first and later activations, closing,
// the jump to the last record, the journal poll, and the layout pass.
#include "card/card_controller.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "model/card_colours.h"
#include "model/exit_copies.h"
#include "model/form_settings.h"
#include "model/base_loading.h"
#include "model/journal.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/record_buffers.h"

namespace card {
namespace {

constexpr const char* kCardKey = "A_A";
// The settings and design windows, in the order the card brings the marked ones forward.
constexpr std::array<const char*, 5> kMarkedWindows{"FrmPoTab", "ANKET", "NASTR_NAUKA", "NASTR07", "NASTR_PANEL3"};

bool fileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

CardController::CardController(model::Session& s, CardView& view, CardHosts hosts)
    : s_(s), view_(view), hosts_(hosts.withDefaults()), controls_(designedControls()) {
  s_.cardState.CardCreated = 1;
}

CardController::~CardController() {
  if (s_.card() == this) s_.setCard(nullptr);
}

// ---- loading ----

namespace {

// The pages and the parameters on them are the base's: this computer's settings file keeps
// how the card looks, and a page set edited in the settings window, here or on another
// workstation, is what the card shows.
struct BasePageLists {
  model::Base& b;
  std::int16_t count = b.PageCount;
  model::Vec<std::string> names = b.PageNames;
  model::Vec<std::int16_t> kinds = b.PageKinds;
  model::Mat<std::int16_t> columns = b.PageColumns;
  ~BasePageLists() {
    b.PageCount = count;
    b.PageNames = names;
    b.PageKinds = kinds;
    b.PageColumns = columns;
  }
};

}  // namespace

void CardController::loadGeometry() {
  auto& c = s_.baseSettings;
  auto& o = s_.windowOptions;
  const BasePageLists pages{s_.base};
  model::PlacedWindow& window = view_.placedWindow();
  model::LoadFormSettings(s_, kCardKey, &window, 1);
  const auto fileWidth = [&] {
    const auto it = o.geometry.find(kCardKey);
    return it == o.geometry.end() ? 0 : it->second.FormWidth;
  };
  auto& rect = c.CardWindowRect;
  if (rect.width < 1) {
    rect = {1500, 1, 15000, 11000};
    window.place(1.0, rect.top, rect.height, rect.width);
    saveCardSettings();
    model::LoadFormSettings(s_, kCardKey, &window, 1);
  } else if (fileWidth() < 1) {
    // The first opening on this computer of a base that records a card rectangle.
    const int left = rect.left < 0 ? 1 : rect.left;
    window.place(static_cast<double>(left), rect.top, rect.height, rect.width);
    saveCardSettings();
    model::LoadFormSettings(s_, kCardKey, &window, 1);
    if (fileWidth() < 1) {
      // The file could not be written: the rectangle, at least 3000 each way.
      rect.width = std::max<std::int16_t>(rect.width, 3000);
      rect.height = std::max<std::int16_t>(rect.height, 3000);
      window.place(static_cast<double>(left), rect.top, rect.height, rect.width);
    }
  }
}

LoadPresentation CardController::loadPresentation() const {
  const auto& c = s_.baseSettings;
  const auto& h = s_.header;
  LoadPresentation p;
  p.caption = kCaptionLabel;
  if (s_.programSettings.HideBasePathOnCard != 1) p.caption += "  АНКЕТА базы " + s_.storage.paths.BasePath;
  p.settingsIcons = c.HideSettingsIcons != 1;
  p.journalIcon = h.JournalCopyOn > 0;
  p.forecastBox = c.HideForecastButton != 1 || h.ForecastCount.asNumber() > 0;
  p.printDateLabel = c.NoDateOnPrint != 1;
  p.dayButtons = h.ListDayMode != 0;
  // Without the day buttons the first-record button and the bar take their room.
  const auto& designed = designedControls();
  p.firstButtonShift = p.dayButtons ? 0 : designed.at("CLeva").width;
  p.scrollBarGrowth = p.dayButtons ? 0 : designed.at("Prava").width;
  p.pageList = c.HideSinglePageMenu != 1;
  p.boldAll = c.CardBoldAll != 0;
  p.nameFont = c.CardNameFont;
  p.dataFont = c.CardDataFont;
  p.dayCounter = c.DayCounterColumn > 0;
  p.idHeader = s_.base.IdColumn > 0;
  p.keyModeRecords = c.EditorKeyMode == 1;
  p.borderless = h.CardBorderless == 1;
  p.startPanel = c.HideCardStartHint <= 0;
  p.cardArea = c.HideMiniBackground != 1;
  p.scrollMax = scrollMax_;
  return p;
}

void CardController::Form_Load() {
  auto& card = s_.cardState;
  auto& c = s_.baseSettings;
  auto& o = s_.windowOptions;
  auto& b = s_.base;
  auto& w = s_.work;
  s_.setCard(this);
  // 1-3: geometry from this computer's settings file, or from the base's card rectangle.
  card.RegListClosed = 0;
  card.SameIdListClosed = 0;
  o.ResizeSuspended = 1;
  const bool hadSettingsFile = fileExists(model::formSettingsPath(s_, kCardKey));
  loadGeometry();
  card.CardLoaded = 1;
  stage_.CardLoading = 1;
  if (o.TextEditorPath.empty()) o.TextEditorPath = "C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe";
  if (card.SettingsWindowOpen == 1) hosts_.windows->unload("NASTR_NAUKA");
  if (s_.programSettings.DataWindowOnly == 1) s_.shell().hideMainWindow();
  card.TemplateExtension = c.XlsxTemplates >= 1 ? ".xlsx" : ".xls";
  NORM();
  stage_.DocPanelRestLeft = -3630;

  // 11. Without a settings file the colours start from their defaults.
  if (!fileExists(model::formSettingsPath(s_, kCardKey))) {
    model::ResetColours(s_);
    c.DataBackColour = model::colourCell(0x8000000Fu);
    c.MarkerBackColour = model::colourCell(0x40C0u);
    hosts_.appearance->CVETA_ALL();
  }
  // 12. The "hide the menu" setting hides the page list; otherwise this computer's choice
  // stands, and a computer without a settings file shows it.
  if (c.CardLayoutScale < 1.0f) c.CardLayoutScale = 1.0f;
  if (c.CardMenuWidth < 100) c.CardMenuWidth = 3000;
  if (c.HideSinglePageMenu == 1) card.CardPageListShown = 0;
  else card.CardPageListShown = hadSettingsFile ? (c.CardPageListHidden == 1 ? 0 : 1) : 1;
  c.CardPageListHidden = card.CardPageListShown == 1 ? 0 : 1;
  gridShown_ = card.CardPageListShown != 0 && c.HideSinglePageMenu != 1;
  o.ResizeSuspended = 1;
  // 13. The same-ID list is loaded with the card; its width is the lists' default.
  hosts_.windows->load("nPOST");
  if (c.ListWindowSize.width < 1) {
    if (const auto r = hosts_.windows->rect("nPOST")) c.ListWindowSize.width = static_cast<std::int16_t>(r->width);
  }
  if (c.ListWindowSize.height < 1) c.ListWindowSize.height = 3000;
  // 15.
  if (c.ExcelPrintMode + c.OwnFormatPrintMode == 0) c.OwnFormatPrintMode = 1;
  card.DocumentTemplateExtension = c.XlsTemplates >= 1 ? ".xls" : ".xlsx";
  // 18. New records take the default states when some parameter has one.
  w.DefaultStatesActive = 0;
  if (c.AutoFillOff < 1) {
    for (int p = 1; p <= b.ParamCount && p <= b.DefaultStates.upper(); ++p)
      if (b.DefaultStates(p) > 0) w.DefaultStatesActive = 1;
  }
  // 19. The users are the states of the responsible parameter (from parameter 3 on: 1 and 2
  // are the ID and the date).
  if (c.ResponsibleColumn >= 3 && c.ResponsibleColumn <= b.ParamCount) {
    std::vector<std::string> users{"0не задано"};
    const int rc = c.ResponsibleColumn;
    for (int k = 1; k <= b.StateCounts(rc) && b.StateNames.inBounds(rc, k); ++k)
      users.push_back(std::to_string(k) + ". " + model::cellText(b.StateNames(rc, k)));
    hosts_.users->fillUsers(users);
    b.DefaultStates(rc) = 0;
  }
  // 22. Records are registered in date order: the date is always set for a new record.
  b.IdColumn = 1;
  b.RegDateColumn = 2;
  s_.header.AutoDateOn = 1;
  // 25. The journal's lock file exists; a lock another workstation holds is never touched.
  if (!s_.journal.lockPath.empty() && !fileExists(s_.journal.lockPath)) {
    std::ofstream create(s_.journal.lockPath, std::ios::app);
  }
  c.ChartValuesShown = 1;
  w.ListLength = std::min<std::int32_t>(b.RecordCount, 200);
  hosts_.documents->INP_Blank000();
  w.EditRightsMode = c.EditRightsDefault;
  // The refusing mode switched on earlier in this run holds until its password is typed.
  if (card.RefusingModeHeld == 1) w.EditRightsMode = 2;
  // 29. The within-day numbering starts after the last record of an earlier day.
  w.DayCounterColumn = c.DayCounterColumn;
  model::FindLastRecordBeforeToday(s_);
  FirstActivationPending = 1;
  // 36.
  static constexpr std::array<std::int16_t, 4> kTypeWidths{65, 15, 25, 75};
  for (std::size_t i = 0; i < kTypeWidths.size(); ++i)
    if (c.TypeValueWidths[i] < 1) c.TypeValueWidths[i] = kTypeWidths[i];
  if (c.CardFontSize < 3) c.CardFontSize = 12;
  // 37.
  scrollMax_ = std::max(1, std::min<int>(b.RecordCapacity, 30000));
  view_.setScrollMax(scrollMax_);
  b.PagePositionColumns.redim(std::max<int>(b.ParamCapacity, 2));
  w.CurrentColumn = 1;
  // 40.
  hosts_.windows->load("APOISK");
  w.CurrentRecord = b.RecordCount;
  hosts_.lists->refill();
  // 41.
  if (s_.programSettings.CardTimerOn > 0) {
    s_.shell().setJournalTimerEnabled(true);
    card.CardOpen = 1;
  }
  hosts_.appearance->CVETA_ALL();
  card.LastScrollValue = 1;
  hosts_.appearance->ZZas();
  hosts_.documents->cardLoaded();
  hosts_.users->cardLoaded();
  if (c.ResponsibleColumn >= 3) hosts_.users->indPRL();
  // 46. Built hidden, off-screen.
  for (const char* window : {"KACH", "KACH_Text", "ABZAC"}) hosts_.windows->hide(window);
  const LoadPresentation presentation = loadPresentation();
  controls_["LLeb"].left += presentation.firstButtonShift;
  controls_["HScroll1"].width += presentation.scrollBarGrowth;
  view_.applyLoadPresentation(presentation);
  view_.hideOffScreen();
  hosts_.windows->hide("nPOST");
  hosts_.windows->hide("APOISK");
  o.ResizeSuspended = 0;
  stage_.CardLoading = 0;
  hosts_.events->cardLoaded();
}

// ---- activation ----

void CardController::Form_Activate() {
  auto& card = s_.cardState;
  if (hosts_.windows->isVisible("GALLERY") || stage_.CardLoading == 1 || stage_.CardActivating == 1) return;
  if (card.CardActivated == 1) {
    // Changes other windows made meanwhile show; an edit in progress is not overwritten.
    showRecordOrDefer();
    view_.showWindow();
    hosts_.events->cardActivated();
    return;
  }
  // The first activation waits while a settings or design window is open.
  stage_.CardActivating = 1;
  const auto marks = card.WindowOpenMarks();
  bool anyOpen = false;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (marks[i] != 1) continue;
    hosts_.windows->bringToFront(kMarkedWindows[i]);
    anyOpen = true;
  }
  stage_.CardActivating = 0;
  if (anyOpen) return;

  stage_.CardActivating = 1;
  card.TrackWindowGeometry = 1;
  stage_.CardLayoutStage = 2;
  hosts_.windows->hide("KACH_Text");
  hosts_.windows->hide("ABZAC");
  if (FirstActivationPending == 1) {
    B_KOHEC();
    FirstActivationPending = 0;
  }
  if (s_.base.RecordCount == 0) hosts_.newRecord->ComEndNew_Click();
  if (view_.offScreen()) {
    view_.restoreOnScreen();
    const WindowGeometry g = view_.windowGeometry();
    for (const char* list : {"nPOST", "APOISK"}) {
      if (auto r = hosts_.windows->rect(list)) {
        r->left = g.left + g.width;
        hosts_.windows->place(list, *r);
      }
    }
    hosts_.windows->show("nPOST");
    if (card.RegListClosed != 1) hosts_.windows->show("APOISK");
  }
  view_.showWindow();
  hosts_.windows->hide("ABZAC");
  stage_.CardActivating = 0;
  card.CardActivated = 1;
  hosts_.events->cardActivated();
}

// ---- closing ----

bool CardController::Form_QueryUnload() {
  if (s_.work.CardEditState != 2) return true;
  commitEdit(true);
  // A value the journal refused stays in the editor, and the card stays open with it.
  return s_.work.CardEditState != 2;
}

void CardController::Form_Unload() {
  auto& card = s_.cardState;
  auto& o = s_.windowOptions;
  auto& c = s_.baseSettings;
  hosts_.events->cardClosing();
  hosts_.newRecord->logOut();
  card.CardLoaded = 0;
  // Every further step runs even when one fails.
  const auto step = [](auto&& work) {
    try {
      work();
    } catch (...) {}
  };
  step([&] {
    const WindowGeometry g = view_.windowGeometry();
    if (g.minimised || g.maximised) return;
    model::FormGeometry& f = o.geometry[kCardKey];
    const model::FormGeometry now{static_cast<std::int16_t>(std::clamp(g.left, -32768, 32767)),
                                  static_cast<std::int16_t>(std::clamp(g.top, -32768, 32767)),
                                  static_cast<std::int16_t>(std::clamp(g.height, 0, 32767)),
                                  static_cast<std::int16_t>(std::clamp(g.width, 0, 32767))};
    if (now.FormLeft == f.FormLeft && now.FormTop == f.FormTop && now.FormHeight == f.FormHeight &&
        now.FormWidth == f.FormWidth)
      return;
    f = now;
    o.lastGeometry = now;
    c.CardWindowRect = {now.FormTop, now.FormLeft, now.FormWidth, now.FormHeight};
    saveCardSettings();
  });
  card.CurrentUser = 0;
  if (s_.programSettings.CardTimerOn > 0) {
    card.CardOpen = 0;
    step([&] { s_.shell().setJournalTimerEnabled(false); });
  }
  step([&] { hosts_.windows->unload("FrmPoTab"); });
  // The value being edited is stored before the lists close.
  step([&] {
    if (s_.work.CardEditState == 2) commitEdit(true);
  });
  for (const char* window : {"KACH", "KACH_Text", "nPOST", "FAN_PROGNOZ", "APOISK"})
    step([&] { hosts_.windows->unload(window); });
  // The search results and the named sets belong to this base: they close with its card, so
  // that none of them acts on the next base (a set saved there would replace its sets).
  for (const char* window : {"APOISK_OTD", "KOMPLEKT"}) step([&] { hosts_.windows->unload(window); });
  step([&] { hosts_.documents->cardClosing(); });
  step([&] { hosts_.windows->unload("ANKE_ZRT"); });
  card.FieldAdjustMode = model::Cell::number(0);
  for (const char* window : {"KACH_Pic", "KACH_Pic_2", "NASTR07", "NASTR_PANEL3"})
    step([&] { hosts_.windows->unload(window); });
  if (s_.card() == this) s_.setCard(nullptr);
  card.CardActivated = 0;
  if (s_.shell().mainWindowHidden()) model::QuitProgram(s_);
}

// ---- the last record, the journal poll ----

void CardController::B_KOHEC() {
  if (!commitBeforeMove()) return;
  auto& b = s_.base;
  auto& w = s_.work;
  auto& card = s_.cardState;
  if (b.RecordCount > 0) {
    w.CurrentRecord = b.RecordCount;
    card.LastScrollValue = b.RecordCount;
  }
  if (card.EdgeJumpDone == 1) {
    setPageCell(0, 1);
    loadBuffers(w.CurrentRecord);
    MenuGr_GotFocus();
  }
  scrolli(b.RecordCount);
  setPageCell(0, 1);
  MenuGr_GotFocus();
  card.EdgeJumpDone = 1;
}

void CardController::IZM_Schit() {
  // A journal that another workstation emptied in a full save means the base is read again;
  // the card then shows the base as it is now.
  if (model::replayJournal(s_) == model::ReplayResult::Truncated) {
    afterBaseReadAgain();
    hosts_.lists->refill();
    return;
  }
  if (s_.journal.JournalTouchedCurrent == 1) {
    showRecordOrDefer();
    s_.journal.JournalTouchedCurrent = 0;
  }
  hosts_.lists->refill();
}

void CardController::afterBaseReadAgain() {
  auto& w = s_.work;
  auto& b = s_.base;
  // The load starts the record over: the card stays on the record it showed.
  const std::int32_t shown = bufferRecord_ >= 1 ? bufferRecord_ : w.CurrentRecord;
  s_.journal.JournalTouchedCurrent = 0;
  w.CardEditState = 0;
  redisplayDeferred_ = false;
  bufferRecord_ = 0;
  w.CurrentRecord = std::clamp<std::int32_t>(shown, 0, b.RecordCount);
  w.ListLength = std::min<std::int32_t>(b.RecordCount, 200);
  scrollPositionOf(std::max(w.CurrentRecord, 1));
  menu_lev();
  loadBuffers(w.CurrentRecord);
  setPageCell(std::min<int>(w.CurrentCardPage, std::max<int>(b.PageCount, 0)), 1);
  if (w.CurrentRecord >= 1) scrolli(w.CurrentRecord);
  else ankI();
}

void CardController::showRecordOrDefer() {
  if (s_.work.CardEditState == 2) {
    redisplayDeferred_ = true;
    return;
  }
  SCRolli1(s_.work.CurrentRecord);
}

// ---- the layout pass ----

void CardController::Form_Resize() {
  const WindowGeometry g = view_.windowGeometry();
  WindowLayoutInput in;
  in.width = g.width;
  in.height = g.height;
  in.innerWidth = g.innerWidth;
  in.left = g.left;
  in.top = g.top;
  in.minimised = g.minimised;
  in.idFontSize = s_.baseSettings.CardHeaderFontSize >= 1 ? s_.baseSettings.CardHeaderFontSize : 12;
  if (const auto r = hosts_.windows->rect("nPOST")) in.sameIdList = *r;
  if (const auto r = hosts_.windows->rect("APOISK")) in.regList = *r;
  in.saveSettings = [this] { saveCardSettings(); };
  const WindowLayout out = card::Form_Resize(s_, stage_, in, controls_);
  applyLayoutResult(out);
}

void CardController::applyLayoutResult(const WindowLayout& out) {
  auto& o = s_.windowOptions;
  if (out.end == WindowLayout::End::Suspended) return;
  if (out.newWidth) {
    o.ResizeSuspended = 1;
    view_.setWindowWidth(*out.newWidth);
    o.ResizeSuspended = 0;
  }
  if (out.listsFollow) {
    for (const char* list : {"APOISK", "nPOST"}) hosts_.windows->setMinimised(list, out.listsMinimised);
    const auto showList = [&](const char* list, bool shown) {
      if (shown) hosts_.windows->show(list);
      else hosts_.windows->hide(list);
    };
    showList("APOISK", out.regListShown);
    showList("nPOST", out.sameIdListShown);
  }
  if (out.end == WindowLayout::End::Resting) return;
  if (out.restIcons) NORM();
  metrics_.bottomBarTop = controls_["PanNiz"].top;
  metrics_.pageMenuWidth = controls_["Pic_menu"].width;
  metrics_.cardAreaWidth = controls_["Picture4"].width;
  if (const auto it = out.visible.find("MenuGr"); it != out.visible.end()) gridShown_ = it->second;
  if (out.pageList) keepPageTexts(*out.pageList);
  view_.applyWindowLayout(out);
  if (out.sameIdListRect) {
    hosts_.windows->place("nPOST", *out.sameIdListRect);
    hosts_.windows->show("nPOST");
  }
  if (out.regListRect) {
    hosts_.windows->place("APOISK", *out.regListRect);
    hosts_.windows->show("APOISK");
  }
  if (out.forecastRect) hosts_.windows->place("FAN_PROGNOZ", *out.forecastRect);
  if (out.restDocumentsPanel) hosts_.documents->PrLeft(0);
  if (out.reselectPage) MenuGr_SelChange();
  hosts_.events->layoutDone();
}

void CardController::oochiss() {
  auto& card = s_.cardState;
  if (hosts_.windows->isVisible("ABZAC")) hosts_.windows->hide("ABZAC");
  if (card.IconsAtRest == 1) return;
  card.IconsAtRest = 1;
  if (hosts_.documents->panelLeft() != stage_.DocPanelRestLeft && card.PrintWindowLoaded < 1)
    hosts_.documents->PrLeft(0);
  view_.iconsToRest();
}

void CardController::NORM() { oochiss(); }

void CardController::Ochis() {
  hosts_.windows->hide("KACH");
  hosts_.windows->hide("KACH_Text");
  hosts_.editor->UKAZ0();
}

void CardController::saveCardSettings() {
  auto& c = s_.baseSettings;
  // The stored item says whether the list is hidden.
  c.CardPageListHidden = s_.cardState.CardPageListShown == 1 ? 0 : 1;
  model::SaveFormSettings(s_, kCardKey, &view_.placedWindow(), 1);
}

void CardController::setPageListShown(bool shown) {
  s_.cardState.CardPageListShown = shown ? 1 : 0;
  gridShown_ = shown;
  view_.setPageListVisible(shown);
  saveCardSettings();
}

// ---- model::CardPort ----

bool CardController::cardVisible() const { return view_.windowVisible(); }
void CardController::showValueLabel(int position, const std::string& text) { view_.setValueText(position, text); }
int CardController::datedTableColumns() const { return hosts_.charts->tableColumns(); }
void CardController::setDatedTableCell(int row, int col, const std::string& text) {
  hosts_.charts->setCell(row, col, text);
}
void CardController::showEditedValue(const std::string& text) { hosts_.charts->showEditedValue(text); }
void CardController::AVTO_DAT(int dateParam, int slot, std::int32_t record) {
  // Only a dated slot is stamped: slot 0 of a static parameter holds no date.
  if (slot >= 1) hosts_.charts->AVTO_DAT(dateParam, slot, record);
}
void CardController::IX1717(int slot) { hosts_.charts->IX1717(slot); }

}  // namespace card
