#pragma once
// The main window's controller over a recording view: a session in a temporary program root
// with a small base folder, the view recording what the controller shows, and a card that
// polls the journal as the record card does.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/base_fixture.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/clock.h"
#include "model/program_settings.h"
#include "model/session.h"
#include "shell/main_window.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace main_fixture {

namespace fs = std::filesystem;
using base_fixture::num;
using base_fixture::txt;

inline const model::LocalDateTime kNow{2026, 12, 15, 10, 0, 0};
inline const std::int32_t kToday = model::dayNumber(2026, 12, 15);

// The card as the journal timer sees it: polling replays the journal like the record card.
struct PollingCard : shell::CardJournalPoll {
  model::Session* session = nullptr;
  bool open = true;
  int polls = 0;
  std::function<void()> duringPoll;
  bool cardOpen() const override { return open; }
  void IZM_Schit() override {
    ++polls;
    if (duringPoll) duringPoll();
    if (session) model::replayJournal(*session);
  }
};

struct RecordingView : shell::MainView {
  std::vector<std::string> log;  // layouts, menus and windows, in order
  std::map<std::string, bool, std::less<>> visible;
  bool windowShown = false;
  services::TwipsRect window{0, 0, 14460, 7300};
  bool fixedState = false;
  std::array<std::string, 6> labels;
  std::array<services::TwipsRect, 6> places{};
  bool deleteHint = false;
  bool autoLoad = false;
  bool timerOn = false;
  int timerInterval = -1;
  std::vector<std::string> builtWindows{"A_A", "ANKstart", "TEXBASE"};
  shell::NumberLocale locale{"1,5", false, false};
  PollingCard* card = nullptr;

  void VID331() override { log.push_back("VID331"); }
  void VID332() override { log.push_back("VID332"); }
  void PokMenu() override { log.push_back("PokMenu"); }
  void setControlVisible(std::string_view c, bool v) override { visible[std::string(c)] = v; }
  void setWindowVisible(bool v) override {
    windowShown = v;
    log.push_back(v ? "show main" : "hide main");
  }
  void placeWindow(int left, int top, int width, int height) override {
    if (left != -1) window.left = left;
    if (top != -1) window.top = top;
    if (width != -1) window.width = width;
    if (height != -1) window.height = height;
  }
  int windowWidth() const override { return window.width; }
  bool windowStateFixed() const override { return fixedState; }
  void setBusyPointer(bool) override {}
  shell::NumberLocale numberLocale() const override { return locale; }
  std::string recentLabelText(int k) const override { return labels.at(static_cast<std::size_t>(k)); }
  void setRecentLabelText(int k, const std::string& t) override { labels.at(static_cast<std::size_t>(k)) = t; }
  void placeRecentLabel(int k, const services::TwipsRect& r) override { places.at(static_cast<std::size_t>(k)) = r; }
  bool deleteHintShown() const override { return deleteHint; }
  void setDeleteHintShown(bool s) override { deleteHint = s; }
  bool autoLoadChecked() const override { return autoLoad; }
  void setAutoLoadChecked(bool c) override { autoLoad = c; }
  void setJournalTimer(bool enabled, int interval) override {
    timerOn = enabled;
    timerInterval = interval;
  }
  void fitMenuBackgrounds() override {}
  bool showWindow(std::string_view name) override {
    if (std::find(builtWindows.begin(), builtWindows.end(), name) == builtWindows.end()) return false;
    log.push_back("show " + std::string(name));
    return true;
  }
  void unloadWindow(std::string_view name) override { log.push_back("unload " + std::string(name)); }
  shell::CardJournalPoll* loadedCard() override { return card; }

  bool logged(const std::string& entry) const { return std::count(log.begin(), log.end(), entry) > 0; }
  int count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

// A workstation: its session in the shared program root, the main window's controller over a
// recording view.
struct Station {
  testing_support::RecordingDialogs dialogs;
  RecordingView view;
  std::unique_ptr<model::Session> s;
  std::unique_ptr<shell::MainWindow> main;
  Station(const std::string& root, std::int16_t computer = 3) {
    s = std::make_unique<model::Session>(model::Paths(root), &dialogs, [] { return kNow; });
    s->programSettings.BaseExtension = "kvr";
    s->programSettings.BaseExtensionDot = ".kvr";
    s->programSettings.ComputerNumber = computer;
    main = std::make_unique<shell::MainWindow>(*s, view);
  }
  // The load and the first activation, with the program's own command line.
  void start(const std::string& commandLine = {}) {
    s->shellState.CommandLine = commandLine;
    main->Form_Load();
    main->Form_Activate();
  }
  std::vector<std::string> texts() const { return dialogs.texts(); }
};

struct MainWindowTest : ::testing::Test {
  testing_support::TempDir dir;
  std::string root = dir.file("root");
  std::string folder = dir.file("Data");
  std::string basePath = folder + "/clinic.kvr";
  void SetUp() override {
    fs::create_directories(folder);
    fs::create_directories(model::Paths(root).programFolder());
    fs::create_directories(model::Paths(root).copyBaseFolder());
  }

  // A card base (parameter 1 the ID text, parameter 2 the registration date) of three
  // named records, last changed today so that opening it writes nothing into it.
  void writeBase(const std::string& path, std::int16_t loadTarget = 0) {
    base_fixture::TestSession t;
    model::Session& s = t.session;
    base_fixture::allocate(s, 3, 2, 1);
    s.base.ParamNames(1) = txt("ID");
    s.base.ParamTypes(1) = model::ParamType::Text;
    s.base.ParamNames(2) = txt("Дата");
    s.base.ParamTypes(2) = model::ParamType::Date;
    for (int r = 1; r <= 3; ++r) {
      s.base.ValueTable(0, r) = txt("Имя" + std::to_string(r));
      s.base.ValueTable(1, r) = txt("A-" + std::to_string(r));
    }
    s.header.LastChangeDate = kToday;
    s.baseSettings.NoSaveBackup = 1;
    s.baseSettings.LoadTarget = loadTarget;
    s.programSettings.BaseExtensionDot = ".kvr";
    ASSERT_TRUE(model::SaveDatabase(s, path, 2));
  }
  // The program settings of the root as a fresh start reads them.
  model::ProgramSettings settingsOnDisk() {
    model::Session fresh(model::Paths(root), nullptr, [] { return kNow; });
    model::LoadProgramIni(fresh);
    model::LoadProgramSettings(fresh);
    return fresh.programSettings;
  }
  // Writes the program ini with the copies folder and exit copies as given.
  void writeIni(std::int16_t exitCopyOn, std::int16_t hideMainMenu = 0) {
    model::Session s{model::Paths(root)};
    s.programSettings.BackupFolder = model::Paths(root).copyBaseFolder();
    s.programSettings.ExitCopyOn = exitCopyOn;
    s.programSettings.HideMainMenu = hideMainMenu;
    model::SaveProgramIni(s);
  }
};

}  // namespace main_fixture
