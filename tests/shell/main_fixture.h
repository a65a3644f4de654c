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
  std::vector<std::string> builtWindows{"A_A", "ANKstart", "TEXBASE", "A_VIDEO", "Aopis", "Info2"};
  shell::NumberLocale locale{"1,5", false, false, {}};
  PollingCard* card = nullptr;

  // Bold labels, colours and frames (width, colour), borders and pressed looks by name.
  std::map<std::string, bool, std::less<>> bold;
  std::map<std::string, std::uint32_t, std::less<>> colours;
  std::map<std::string, std::pair<int, std::uint32_t>, std::less<>> frames;
  std::map<std::string, bool, std::less<>> borders;
  std::map<std::string, bool, std::less<>> pressed;
  std::map<std::string, bool, std::less<>> enabled;
  // Places of the controls the layouts and the highlighting read.
  std::map<std::string, services::TwipsRect, std::less<>> rects{{"PicMINI", {0, 0, 14460, 7600}},
                                                                {"PicMENU", {0, 0, 9225, 4665}},
                                                                {"picTB", {0, 0, 14460, 1650}},
                                                                {"MENU(0)", {600, 300, 900, 1000}},
                                                                {"MENU(3)", {5000, 300, 3300, 1000}},
                                                                {"lm33(2)", {2850, 200, 1000, 1000}},
                                                                {"LSelimp0(2)", {1200, 3900, 11260, 500}},
                                                                {"pm32", {700, 250, 3300, 1200}},
                                                                {"lm382", {4600, 400, 5600, 900}}};
  // The menu bar and the frame take this much of the window's height.
  int frameHeight = 750;
  // Form codes the dispatcher answers, as the program's windows stand.
  std::vector<int> builtCodes{45, 46, 3, 35, 11, 14, 15, 24, 37, 34, 41};
  std::vector<int> codes;

  void setControlVisible(std::string_view c, bool v) override { visible[std::string(c)] = v; }
  void setControlEnabled(std::string_view c, bool e) override { enabled[std::string(c)] = e; }
  services::TwipsRect controlRect(std::string_view c) const override {
    const auto it = rects.find(c);
    return it == rects.end() ? services::TwipsRect{} : it->second;
  }
  void placeControl(std::string_view c, int left, int top, int width, int height) override {
    services::TwipsRect& r = rects[std::string(c)];
    if (left != -1) r.left = left;
    if (top != -1) r.top = top;
    if (width != -1) r.width = width;
    if (height != -1) r.height = height;
  }
  void setBold(std::string_view c, bool b) override { bold[std::string(c)] = b; }
  void setForeColour(std::string_view c, std::uint32_t colour) override { colours[std::string(c)] = colour; }
  void setFrame(std::string_view c, int width, std::uint32_t colour) override {
    frames[std::string(c)] = {width, colour};
  }
  void setBorder(std::string_view c, bool on) override { borders[std::string(c)] = on; }
  void setPressed(std::string_view c, bool on) override { pressed[std::string(c)] = on; }
  void layoutDone(bool openBase) override { log.push_back(openBase ? "VID332" : "VID331"); }
  int windowHeight() const override { return window.height; }
  int innerHeight() const override { return window.height - frameHeight; }
  bool showFormByCode(int code) override {
    codes.push_back(code);
    log.push_back("code " + std::to_string(code));
    return std::find(builtCodes.begin(), builtCodes.end(), code) != builtCodes.end();
  }
  void fillHelpSections() override { log.push_back("Aopis.AAA"); }
  void tableQuestionnaireMode(bool columnPanel) override {
    log.push_back(columnPanel ? "TEXBASE questionnaire with columns" : "TEXBASE questionnaire");
  }
  void showSettingsStrip(int width) override { log.push_back("NASTR_NAUKA width " + std::to_string(width)); }
  void settingsSection(int section) override { log.push_back("NASTR_NAUKA section " + std::to_string(section)); }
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
  // The save-changes window, when the test gives the program one.
  bool saveChangesWindow = false;
  bool showSaveChanges(bool modal) override {
    if (!saveChangesWindow) return false;
    log.push_back(modal ? "TEXsave modal" : "TEXsave");
    return true;
  }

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

struct MainWindowTest : ::testing::Test, testing_support::BaseFolder {
  std::string root = dir.file("root");
  void SetUp() override {
    fs::create_directories(model::Paths(root).programFolder());
    fs::create_directories(model::Paths(root).copyBaseFolder());
  }

  // A card base (parameter 1 the ID text, parameter 2 the registration date) of three
  // named records, last changed today so that opening it writes nothing into it.
  void writeBase(const std::string& path, std::int16_t loadTarget = 0, const std::string& password = {}) {
    base_fixture::smallBase(3, 2, 1)
        .param(1, "ID", model::ParamType::Text)
        .param(2, "Дата", model::ParamType::Date)
        .names({"Имя1", "Имя2", "Имя3"})
        .texts(1, {"A-1", "A-2", "A-3"})
        .write(
            path, model::Paths("/nonexistent-root"), [] { return kNow; },
            [&](model::Session& s) {
              s.header.LastChangeDate = kToday;
              s.baseSettings.NoSaveBackup = 1;
              s.baseSettings.LoadTarget = loadTarget;
              s.baseSettings.BasePasswordCode = password;
            });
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
