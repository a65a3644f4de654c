/*
 * Writes a small base to a temporary folder and opens it from independent sessions, so that a test
 * can drive a real card controller and read back what it did. CardBaseTest writes the base and
 * opens a Workstation on it; the test changes settings if it must and only then makes or shows the
 * card. The controller works against fakes that answer from plain fields and record calls.
 * Workstations over one folder share the base, its journal and the card settings file, while each
 * has its own session state.
 */
#pragma once
// A small card base on disk and workstations that open it, each with its card over a
// recording view and recording hosts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "card/card_controller.h"
#include "model/allocation.h"
#include "model/alpha_index.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/clock.h"
#include "model/cp1251.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace card_test {

using model::Cell;
using testing_support::num;
using testing_support::txt;

// The clock lambdas given to the sessions return this moment. kToday must name the same day, since
// record dates are counted back from it.
inline const model::LocalDateTime kNow{2024, 3, 15, 10, 0, 0};
inline const std::int32_t kToday = model::dayNumber(2024, 3, 15);

// The parameters of the fixture base.
namespace P {
// Zero-based column numbers, while records count from 1. Tests also write some as plain numbers,
// and journal lines carry them, so renumbering reaches beyond this line.
constexpr int Name = 0, Id = 1, Date = 2, Sex = 3, Weight = 4, Diagnosis = 5, Smoker = 6, Visit = 7;
}

// Twelve records registered on three days (1-3, 4-7, 8-12), three pages: two card pages and
// a charts page.
inline testing_support::BaseBuilder cardBase(int records = 12, int reserve = 100) {
  namespace ParamType = model::ParamType;
  testing_support::BaseBuilder b;
  b.counts(records, 7, 4, 2).reserves(reserve, 4, 4);
  b.param(P::Name, "ФИО", ParamType::Text).param(P::Id, "ID_№", ParamType::Text);
  b.param(P::Date, "Дата регистрации", ParamType::Date).param(P::Sex, "Пол", ParamType::Quality);
  b.param(P::Weight, "Вес", ParamType::Number).param(P::Diagnosis, "Диагноз", ParamType::Text);
  b.param(P::Smoker, "Курение", ParamType::Quality).param(P::Visit, "Дата визита", ParamType::DynamicDate);
  b.states(P::Sex, {"муж", "жен"}).states(P::Smoker, {"да", "нет"});
  const int days[] = {kToday - 2, kToday - 1, kToday};
  for (int r = 1; r <= records; ++r) {
    const int day = r <= 3 ? days[0] : r <= 7 ? days[1] : days[2];
    b.value(P::Name, r, txt("Пациент " + std::to_string(r)));
    b.value(P::Id, r, txt("24-" + std::to_string(100 + r)));
    // The fraction is the time of day: record 12 gets 0.25 + 0.12 = 0.37. From record 75 it
    // reaches 1 and the date runs into the next day, which matters when a longer base is counted
    // by days.
    b.value(P::Date, r, num(day + 0.25 + 0.01 * r));
    // States count from 1, so even records get 1 (муж) and odd ones 2 (жен).
    b.value(P::Sex, r, num(1 + r % 2));
    b.value(P::Weight, r, num(60 + r));
    b.value(P::Diagnosis, r, txt("диагноз " + std::to_string(r)));
  }
  // The listed parameters take positions from 3 up, position 2 being the name. Here position and
  // column numbers coincide, but page 1 has Smoker, column 6, at position 3.
  b.page(0, "Основное", {P::Sex, P::Weight, P::Diagnosis});
  b.page(1, "Анамнез", {P::Smoker, P::Diagnosis});
  b.page(2, "Графики", {P::Visit, P::Weight});
  b.saved().then([](model::Session& s) {
    s.base.PageKinds(2) = 2;
    for (int page = 0; page <= 2; ++page) s.base.PageLineSpacing(page) = 1.5f;
    // Menu width 3000, font size 12 and scale 1 are also what Form_Load falls back to, so an
    // unadjusted base cannot show the fallback; LoadDefaults stores other values for that.
    s.baseSettings.CardMenuWidth = 3000;
    s.baseSettings.CardFontSize = 12;
    s.baseSettings.CardLayoutScale = 1;
    s.baseSettings.TypeValueWidths = {65, 15, 25, 75};
    s.header.CardFormEnabled = 1;
    s.header.LastChangeDate = kToday;
    s.baseSettings.NoSaveBackup = 1;
  });
  return b;
}
inline void fillBase(model::Session& s, int records = 12, int reserve = 100) { cardBase(records, reserve).build(s); }

// The window of the card as the tests see it.
class FakeView : public card::CardView, public model::PlacedWindow {
 public:
  card::WindowGeometry geometry{100, 100, 15000, 11000, 14880, false, false};
  bool visible = false;
  bool off = false;
  std::vector<std::string> log;
  // Texts by position. hidePositions erases entries, so a missing key means hidden or never
  // filled, and operator[] in a test then reads an empty text.
  std::map<int, std::string> values;
  card::HeaderTexts header;
  std::string regDate;
  std::string number;
  card::PageLayout page;
  int pageLayouts = 0;
  card::PageListTexts rows;
  int row = -1, col = -1;
  bool pageList = true;
  int scroll = 1, scrollMax = 1;
  card::LoadPresentation presentation;
  std::vector<card::WindowLayout> passes;
  bool startPanel = true;
  std::vector<int> widthsSet;
  int settingsMenuRequests = 0;

  // model::PlacedWindow
  double Left() const override { return geometry.left; }
  double Top() const override { return geometry.top; }
  double Height() const override { return geometry.height; }
  double Width() const override { return geometry.width; }
  void place(std::optional<double> left, double top, double height, double width) override {
    // Without a left the window keeps its horizontal place. The casts cut fractions towards zero,
    // and innerWidth is derived again from the new width.
    if (left) geometry.left = static_cast<int>(*left);
    geometry.top = static_cast<int>(top);
    geometry.height = static_cast<int>(height);
    geometry.width = static_cast<int>(width);
    geometry.innerWidth = card::innerWidthOf(geometry.width);
  }

  // card::CardView
  card::WindowGeometry windowGeometry() const override { return geometry; }
  bool windowVisible() const override { return visible; }
  // The view is its own placed window, so a placement made through this reference shows at once in
  // windowGeometry.
  model::PlacedWindow& placedWindow() override { return *this; }
  void setWindowWidth(int twips) override {
    widthsSet.push_back(twips);
    geometry.width = twips;
  }
  void applyLoadPresentation(const card::LoadPresentation& p) override { presentation = p; }
  void applyWindowLayout(const card::WindowLayout& l) override { passes.push_back(l); }
  void hideOffScreen() override {
    off = true;
    visible = false;
    log.push_back("hideOffScreen");
  }
  bool offScreen() const override { return off; }
  void restoreOnScreen() override {
    off = false;
    log.push_back("restoreOnScreen");
  }
  void showWindow() override { visible = true; }
  void iconsToRest() override {}
  void requestSettingsMenu() override { ++settingsMenuRequests; }
  void showHeader(const card::HeaderTexts& h) override {
    header = h;
    number = h.number;
    if (h.regDate) regDate = *h.regDate;
    log.push_back("header");
  }
  void setRegDateText(const std::string& t) override {
    regDate = t;
    log.push_back("regDate " + t);
  }
  void setRecordNumberText(const std::string& t) override { number = t; }
  // Twenty twips to the point: a 12 point name is 240 high.
  int nameLabelHeight(double fontSize) override { return static_cast<int>(fontSize * 20); }
  void hidePositions(int from, int to) override {
    for (int k = from; k <= to; ++k) values.erase(k);
  }
  void applyPageLayout(const card::PageLayout& l) override {
    page = l;
    ++pageLayouts;
    log.push_back("layout");
  }
  void setValueText(int position, const std::string& t) override { values[position] = t; }
  void setCardAreaVisible(bool) override {}
  void setDatePanelVisible(bool) override {}
  void setCurrentPageName(const std::string&) override {}
  void setClickedPageName(const std::string&) override {}
  void setStartPanelVisible(bool shown) override { startPanel = shown; }
  void setPageRows(const card::PageListTexts& r) override { rows = r; }
  void showPageCell(int r, int c) override {
    row = r;
    col = c;
  }
  void setPageListVisible(bool shown) override { pageList = shown; }
  void focusPageList() override { log.push_back("focus page list"); }
  void showUnderline(int, int, int) override {}
  void hideUnderline() override {}
  void showScrollValue(int v) override { scroll = v; }
  void setScrollMax(int m) override { scrollMax = m; }
};

// The windows beside the card: visibility, places and what was asked of them.
class FakeWindows : public card::CompanionWindows {
 public:
  struct Window {
    bool loaded = false, visible = false, minimised = false;
    services::TwipsRect rect{0, 0, 4000, 4000};
  };
  std::map<std::string, Window, std::less<>> windows;
  std::vector<std::string> log;
  int placesChanged = 0;

  bool isVisible(std::string_view w) const override {
    const auto it = windows.find(w);
    return it != windows.end() && it->second.visible;
  }
  void load(std::string_view w) override { at(w).loaded = true; }
  void show(std::string_view w) override { at(w).visible = true; }
  void hide(std::string_view w) override {
    if (const auto it = windows.find(w); it != windows.end()) it->second.visible = false;
  }
  void bringToFront(std::string_view w) override { log.push_back("front " + std::string(w)); }
  void unload(std::string_view w) override {
    // Logged even for a window that was never loaded, so tests can check the request alone.
    // Erasing also drops the place; the next at() starts from the defaults.
    log.push_back("unload " + std::string(w));
    windows.erase(std::string(w));
  }
  std::optional<services::TwipsRect> rect(std::string_view w) const override {
    const auto it = windows.find(w);
    // show and place create an entry without loading it, so such a window has no rectangle here
    // until load is called.
    if (it == windows.end() || !it->second.loaded) return std::nullopt;
    return it->second.rect;
  }
  void place(std::string_view w, const services::TwipsRect& r) override {
    Window& win = at(w);
    // Only a real move counts: placing a new window at 0, 0, 4000, 4000 equals its default
    // rectangle and leaves placesChanged alone.
    if (win.rect == r) return;
    win.rect = r;
    ++placesChanged;
  }
  void setMinimised(std::string_view w, bool m) override { at(w).minimised = m; }
  Window& at(std::string_view w) {
    auto it = windows.find(w);
    if (it == windows.end()) it = windows.emplace(std::string(w), Window{}).first;
    return it->second;
  }
};

struct FakeNewRecord : card::NewRecordEntry {
  int started = 0, opened = 0;
  void ComEndNew_Click() override { ++started; }
  void NEWnew() override { ++opened; }
};

struct FakeEditor : card::ValueEditor {
  std::vector<int> opened;
  void Lab2_Click(int position) override { opened.push_back(position); }
};

struct FakeLists : card::RecordLists {
  int refills = 0;
  std::vector<std::string> ids;
  void refill() override { ++refills; }
  void fillForId(const Cell& id) override { ids.push_back(model::cellText(id)); }
};

struct FakeShell : model::ShellHooks {
  bool timer = false;
  int timerCalls = 0;
  bool hidden = false;
  void setJournalTimerEnabled(bool on) override {
    timer = on;
    // Counts switching on and off alike, so one showing and one closing with polling on give 2.
    ++timerCalls;
  }
  void hideMainWindow() override { hidden = true; }
  bool mainWindowHidden() const override { return hidden; }
};

// One workstation: a session over the shared folder with its card.
struct Workstation {
  // Declaration order matters: the session is given pointers to dialogs and shell, and the card
  // refers to the session, view and hosts. Members are destroyed in reverse, so what is pointed to
  // stands above its user.
  testing_support::RecordingDialogs dialogs;
  FakeShell shell;
  std::unique_ptr<model::Session> session;
  FakeView view;
  FakeWindows windows;
  FakeNewRecord newRecord;
  FakeEditor editor;
  FakeLists lists;
  // Set this before makeCard, which copies the pointer into the hosts; a later change does not
  // reach a card already made.
  dynamics::ChartsPage* charts = nullptr;
  std::unique_ptr<card::CardController> card;

  explicit Workstation(const std::string& root) {
    session = std::make_unique<model::Session>(model::Paths(root), &dialogs, [] { return kNow; });
    dialogs.watchLocksOf(*session);
    session->setShellHooks(&shell);
    auto& ps = session->programSettings;
    ps.BaseExtension = "kvr";
    ps.BaseExtensionDot = ".kvr";
    ps.ComputerNumber = 3;
    session->formats.decimalSeparator = ',';
    std::filesystem::create_directories(session->paths().programFolder());
  }
  ~Workstation() { card.reset(); }
  model::Session& s() { return *session; }
  model::Base& b() { return session->base; }
  // A base in memory only, with no journal: for what needs no other workstation.
  void inMemory(int records, int reserve = 100) {
    fillBase(*session, records, reserve);
    session->storage.paths.BaseName = "memory";
  }
  void open(const std::string& path) {
    session->storage.paths.BasePath = path;
    model::OpenDatabase(*session);
  }
  card::CardController& makeCard() {
    card::CardHosts hosts;
    hosts.windows = &windows;
    hosts.newRecord = &newRecord;
    hosts.editor = &editor;
    hosts.lists = &lists;
    hosts.charts = charts;
    card = std::make_unique<card::CardController>(*session, view, hosts);
    return *card;
  }
  // Loaded and shown as the main window shows its load target: the first layout pass,
  // then the first activation.
  card::CardController& showCard() {
    makeCard();
    card->Form_Load();
    card->Form_Resize();
    card->Form_Activate();
    return *card;
  }
  // An edit typed into a position of the shown page.
  void type(int position, Cell value) {
    // Sets up an unfinished edit without storing it. The column comes from the shown page, so a
    // page must be shown first: on page 0 position 4 gives column 4, Weight. State 2 marks the
    // edit as pending until commitEdit or closing the card stores it.
    auto& w = session->work;
    w.CardPosition = static_cast<std::int16_t>(position);
    // Must be set before the edit buffer is addressed with it below. The cell gives its number as
    // floating point, hence the rounding.
    w.CurrentColumn = static_cast<std::int16_t>(std::nearbyint(session->base.PagePositionColumns(position).asNumber()));
    w.EditRow = 0;
    session->base.EditBuffer(w.CurrentColumn) = std::move(value);
    w.CardEditState = 2;
  }
};

// The alphabetical index over the names of the records, as the base's index file gives it,
// with the automatic search by name on.
inline void indexNames(model::Session& s) {
  // Sorts record numbers by the CP1251 bytes of the names, not by number: twelve records come out
  // as 1, 10, 11, 12, 2 and so on to 9. The sort is stable, so equal names keep record order.
  const std::int32_t n = s.base.RecordCount;
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 1);
  const auto bytes = [&](std::int32_t r) { return model::utf8ToCp1251(model::cellText(s.base.ValueTable(0, r))); };
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    const std::string x = bytes(a), y = bytes(b);
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char c1, char c2) {
      // Cyrillic letters lie above 127 in CP1251; as signed characters they would be negative and
      // come before digits and Latin letters.
      return static_cast<unsigned char>(c1) < static_cast<unsigned char>(c2);
    });
  });
  s.names.NameIndex.redim(n);
  for (std::int32_t i = 0; i < n; ++i) s.names.NameIndex(i + 1) = order[static_cast<std::size_t>(i)];
  s.names.NameIndexCount = n;
  model::buildNameIndexLetters(s);
  s.loadFlags.AutoSearchByName = 1;
}

struct CardBaseTest : ::testing::Test, testing_support::BaseFolder {
  template <class Adjust>
  void writeBase(Adjust adjust, int records = 12, int reserve = 100) {
    // adjust receives the session with the fixture's values, so a test overrides only what it
    // needs. Writing again replaces the base but leaves this computer's card settings file.
    cardBase(records, reserve)
        .write(
            basePath, model::Paths(dir.path().string()), [] { return kNow; }, adjust);
  }
  void writeBase() {
    writeBase([](model::Session&) {});
  }
  // This computer's settings file of the card, which overrides the base's card settings.
  std::string cardSettingsFile() const { return dir.file("VORTELA/clinicA_A.ini"); }
  // remove returns false for a missing file instead of throwing, so this may run before any load
  // has written one.
  void forgetCardSettings() { std::filesystem::remove(cardSettingsFile()); }
  std::unique_ptr<Workstation> workstation() {
    // Held by pointer because the session and the card are given addresses of the members, so a
    // Workstation must not move. Each call opens another session on the same base.
    auto w = std::make_unique<Workstation>(dir.path().string());
    w->open(basePath);
    return w;
  }
  // The whole journal in UTF-8 with its CRLF line ends; a change reads as record, column, value,
  // such as 12,4,81.
  std::string journal() const { return model::cp1251ToUtf8(testing_support::readBytes(folder + "/clinic.izm")); }
};

}  // namespace card_test
