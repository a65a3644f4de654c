#include "shell/main_window.h"

#include <algorithm>
#include <exception>

#include "model/allocation.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/card_colours.h"
#include "model/cp1251.h"
#include "model/exit_copies.h"
#include "model/file_dialog.h"
#include "model/file_ops.h"
#include "model/program_settings.h"
#include "model/recent_bases.h"
#include "model/session.h"
#include "model/twips.h"
#include "services/structure_save.h"
#include "shell/base_procedures.h"
#include "shell/main_scopes.h"

namespace shell {

namespace {

// The system colour of an inactive title bar.
constexpr double kInactiveTitleBar = 0x80000003u;
constexpr double kWhite = 0xFFFFFF;

constexpr int kDefaultTimerInterval = 5000;
constexpr int kRecentLabelLeft = 1200;
constexpr int kRecentLabelTop = 2500;
constexpr int kRecentLabelStep = 700;
constexpr int kRecentLabelHeight = 500;

bool emptyCell(const model::Cell& c) { return c.isEmpty(); }

std::string_view trimmed(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

}  // namespace

std::string BasePathFromCommandLine(std::string_view commandLine) {
  const std::string_view t = trimmed(commandLine);
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return std::string(t.substr(1, t.size() - 2));
  return std::string(t);
}

int JournalTimerInterval(std::int32_t syncInterval) {
  return syncInterval == 0 ? kDefaultTimerInterval : static_cast<int>(std::max<std::int32_t>(syncInterval, 1));
}

void SetDecimalSeparators(model::LocaleFormats& formats, const NumberLocale& locale) {
  formats.numberInputSeparator = locale.acceptsPointOneAndHalf ? '.' : ',';
  // The separator the locale writes: the second character of its 1.5.
  const std::string_view written = trimmed(locale.oneAndHalf);
  const bool plain = written.size() >= 3 && written[0] == '1' && static_cast<unsigned char>(written[1]) < 0x80;
  formats.decimalSeparator = plain ? written[1] : formats.numberInputSeparator;
  // The point-only reader stops at a comma, so "1,5" reads below "1.5": the point.
  formats.valSeparator = '.';
  formats.isNumericSeparator = locale.acceptsPointOneOne ? '.' : ',';
  if (!locale.groupSeparator.empty()) formats.groupSeparator = locale.groupSeparator;
}

std::array<services::TwipsRect, 6> RecentLabelPlaces(int windowWidth) {
  std::array<services::TwipsRect, 6> places{};
  const int width = std::max(windowWidth - 3200, 0);
  for (int k = 0; k < 6; ++k)
    places[static_cast<std::size_t>(k)] = {kRecentLabelLeft, kRecentLabelTop + k * kRecentLabelStep, width,
                                           kRecentLabelHeight};
  return places;
}

std::string_view CardWindowFor(const model::Base& base) {
  const auto& types = base.ParamTypes;
  const bool cardBase = types.inBounds(2) && types(1) == model::ParamType::Text && types(2) == model::ParamType::Date;
  return cardBase ? std::string_view("A_A") : std::string_view("ANKstart");
}

std::optional<std::string_view> LoadTargetWindow(const model::Base& base, int loadTarget) {
  if (loadTarget == 1) return CardWindowFor(base);
  if (loadTarget == 2) return std::string_view("TEXBASE");
  return std::nullopt;
}

MainWindow::MainWindow(model::Session& session, MainView& view) : s_(session), view_(view) {}

// ---- the load ----

void MainWindow::Form_Load() {
  model::ProgramSettings& ps = s_.programSettings;
  model::WindowOptions& o = s_.windowOptions;
  view_.setControlVisible("DTSel", ps.PaymentFormOn != 0);

  if (emptyCell(o.RfaFormBackColour)) o.RfaFormBackColour = model::Cell::number(kInactiveTitleBar);
  if (emptyCell(o.RfaChartBackColour)) o.RfaChartBackColour = model::Cell::number(kInactiveTitleBar);
  if (emptyCell(o.MainSpareColour1)) o.MainSpareColour1 = model::Cell::number(kWhite);
  if (emptyCell(o.MainSpareColour2)) o.MainSpareColour2 = model::Cell::number(kWhite);

  {
    Raised busy(layoutBusy_);
    VID331();
  }
  if (o.BackupKeepDays < 1) o.BackupKeepDays = 1;

  showRecentBases();
  const auto places = RecentLabelPlaces(view_.windowWidth());
  for (int k = 0; k < model::kRecentBaseCount; ++k) view_.placeRecentLabel(k, places[static_cast<std::size_t>(k)]);

  if (ps.DataWindowOnly == 1) {
    for (int k = 3; k <= 8; ++k)
      for (const char* c : {"lm3", "pm3", "fm3"})
        view_.setControlVisible(std::string(c) + "(" + std::to_string(k) + ")", false);
    for (const char* c : {"fm33", "fm34", "fm36", "Oanal", "SaveKAK", "mnuIZAGR"}) view_.setControlVisible(c, false);
  }

  s_.base.IdColumn = 1;
  s_.base.RegDateColumn = 2;
  s_.header.AutoDateOn = 1;

  if (ps.AutoLoadBase == 1) {
    view_.setControlVisible("COZD", false);
    view_.setControlVisible("Image7", false);
    view_.setControlVisible("Ree", true);
  }
  model::FillEmptyColours(s_);

  if (ps.SyncInterval == 0) ps.SyncInterval = kDefaultTimerInterval;
  view_.setJournalTimer(false, JournalTimerInterval(ps.SyncInterval));

  const auto option = [&](int k) { return static_cast<int>(model::numericValue(ps.ProgramOptions(k))); };
  view_.placeWindow(option(22), option(21), -1, -1);

  SetDecimalSeparators(s_.formats, view_.numberLocale());
  view_.setAutoLoadChecked(ps.AutoLoadBase > 0);
  buildExampleBase(s_);

  view_.setControlVisible("mnuBarMRU", !s_.storage.paths.BasePath.empty());
  // The first activation follows the showing.
  firstActivation_ = true;
  view_.setWindowVisible(true);
}

// ---- the first activation ----

void MainWindow::Form_Activate() {
  if (!firstActivation_) return;
  firstActivation_ = false;
  const std::string commandLine = s_.shellState.CommandLine;
  try {
    if (!BasePathFromCommandLine(commandLine).empty()) openCommandLineBase(commandLine);
    else openAutoLoadBase();
  } catch (const std::exception&) {
    const std::string& autoload = s_.programSettings.AutoloadBasePath;
    if (!model::isNetworkPathText(autoload))
      s_.dialogs().message("Не нахожу базы:  " + s_.storage.paths.BasePath + " - " + autoload +
                           "\nИспользуйте функцию <Открыть>");
  }
}

void MainWindow::openCommandLineBase(const std::string& commandLine) {
  BusyPointer busy(view_);
  std::string& basePath = s_.storage.paths.BasePath;
  basePath = BasePathFromCommandLine(commandLine);
  // A base that is not there opens nothing and says nothing; nor is the auto-load base opened.
  // A folder is there, and is named: the user sees why nothing opened.
  if (model::folderExists(basePath)) {
    s_.dialogs().message(basePath + model::kFolderIsNoFileText);
    return;
  }
  if (!model::fileExists(basePath)) return;
  model::OpenDatabase(s_);
  if (s_.quitRequested()) return;
  layOutForOpenBase();
  openLoadTargetAfterPassword();
}

void MainWindow::openAutoLoadBase() {
  model::ProgramSettings& ps = s_.programSettings;
  const std::string stored = ps.AutoloadBasePath;
  if (stored.empty() && ps.AutoLoadBase == 1) {
    s_.dialogs().message("  НЕТ ФАЙЛА В АВТОЗАГРУЗКЕ - загрузите сначала файл - и после установите АВТОЗАГРУЗКУ");
    ps.AutoLoadBase = 0;
    model::SaveProgramSettings(s_);
    return;
  }
  const std::string path = s_.paths().localPath(stored);
  if (stored.empty() || ps.AutoLoadBase <= 0 || !model::fileExists(path)) return;

  s_.storage.paths.BasePath = path;
  model::OpenDatabase(s_);
  if (s_.quitRequested()) return;
  const bool hideMain = ps.HideMainMenu == 1;
  if (!hideMain) view_.setWindowVisible(true);
  layOutForOpenBase();
  // 14000 wide, or the open base's strip where it is wider: its last commands stay in sight.
  view_.placeWindow(100, 100, std::max(14000, view_.windowWidth()), 1600);
  const bool cardShown = s_.baseSettings.LoadTarget == 1 && view_.showWindow(CardWindowFor(s_.base));
  // The table editor, after the password only.
  if (s_.baseSettings.LoadTarget == 2) openLoadTargetAfterPassword();
  // The main window is hidden only behind the card: hidden with nothing shown, the program
  // would run on without a window.
  if (hideMain && cardShown) view_.setWindowVisible(false);
  for (const char* c : {"Oanal", "SaveKAK", "PicO"}) view_.setControlVisible(c, false);
}

// ---- resize ----

void MainWindow::Form_Resize() {
  // A maximised or minimised window keeps the size the desktop gives it.
  if (view_.windowStateFixed()) return;
  if (view_.windowWidth() > model::kMaxTwips) view_.placeWindow(-1, -1, model::kMaxTwips, -1);
  if (layoutBusy_) return;
  const auto places = RecentLabelPlaces(view_.windowWidth());
  const model::ProgramSettings& ps = s_.programSettings;
  for (int k = 0; k < model::kRecentBaseCount; ++k) {
    view_.placeRecentLabel(k, places[static_cast<std::size_t>(k)]);
    const std::string text = model::RecentBase(ps, k);
    if (model::charCount(text) > 1) view_.setRecentLabelText(k, text);
  }
  view_.fitMenuBackgrounds();
}

// ---- the journal timer ----

void MainWindow::setJournalTimerEnabled(bool on) {
  timerWanted_ = on;
  if (!ticking_) view_.setJournalTimer(on, JournalTimerInterval(s_.programSettings.SyncInterval));
}

void MainWindow::Timer_Timer() {
  if (ticking_) return;
  CardJournalPoll* card = view_.loadedCard();
  if (card == nullptr || !card->cardOpen()) return;
  // A shorter journal was emptied in a full save elsewhere: the replay reads the base again.
  // One that cannot be measured now waits for the next tick.
  if (!model::journalChanged(s_)) return;

  // No tick starts another replay while this one waits.
  struct Stopped {
    MainWindow& w;
    explicit Stopped(MainWindow& mw) : w(mw) {
      w.ticking_ = true;
      w.view_.setJournalTimer(false, JournalTimerInterval(w.s_.programSettings.SyncInterval));
    }
    ~Stopped() {
      w.ticking_ = false;
      w.view_.setJournalTimer(w.timerWanted_, JournalTimerInterval(w.s_.programSettings.SyncInterval));
    }
  } stopped(*this);
  card->IZM_Schit();
}

// ---- the end ----

void MainWindow::offerUnsavedBeforeTheEnd() {
  if (model::numericValue(s_.storage.BaseOpenForSave) < 1) return;
  // The table editor writes its pending lines and offers to save what no journal line
  // carries; what is still unsaved then is offered here.
  view_.unloadWindow("TEXBASE");
  if (services::structureChanged(s_) && !view_.showSaveChanges(true)) services::OfferSaveChanges(s_, true);
}

void MainWindow::Form_Unload() {
  s_.shellState.exiting = true;
  try {
    if (model::numericValue(s_.storage.BaseOpenForSave) >= 1) {
      offerUnsavedBeforeTheEnd();
      // A copy that cannot be written has been told; the exit goes on without it.
      model::writeExitCopies(s_);
      view_.unloadWindow("A_A");
    }
  } catch (const std::exception&) {
    // Nothing stops the exit.
  }
  try {
    model::QuitProgram(s_);
  } catch (const std::exception&) { s_.requestQuit(); }
}

void MainWindow::mnuDBExit_Click() {
  // Ending by the command offers what closing the window offers, without the exit copy.
  s_.shellState.exiting = true;
  try {
    offerUnsavedBeforeTheEnd();
  } catch (const std::exception&) {
    // Nothing stops the exit.
  }
  try {
    model::QuitProgram(s_);
  } catch (const std::exception&) { s_.requestQuit(); }
}

// ---- recent bases ----

void MainWindow::showRecentBases() {
  for (int k = 0; k < model::kRecentBaseCount; ++k)
    view_.setRecentLabelText(k, model::RecentBase(s_.programSettings, k));
}

void MainWindow::LSelimp0_Click(int k) {
  if (view_.deleteHintShown()) {
    entryDelete(k);
    return;
  }
  entryOpen(k);
  if (s_.quitRequested()) return;
  PokMenu();
  // Also over the base in memory when the entry's file was missing.
  openLoadTarget();
}

void MainWindow::entryOpen(int k) {
  const std::string text = view_.recentLabelText(k);
  if (text.empty()) return;
  if (!model::fileExists(text)) {
    s_.dialogs().message("ТАКОГО ФАЙЛА НЕТ - проверьте ПУТЬ");
    view_.setWindowVisible(true);
    return;
  }
  // The card shows the base in memory: it closes before another base replaces it, as it does
  // for the Open command, and its value being edited is stored in its own base.
  if (s_.card() != nullptr) view_.unloadWindow("A_A");
  s_.storage.paths.BasePath = text;
  model::OpenDatabase(s_);
  if (s_.quitRequested()) return;
  layOutForOpenBase();
}

void MainWindow::entryDelete(int k) {
  // A click on an empty entry keeps the delete mode on.
  if (view_.recentLabelText(k).empty()) return;
  model::ProgramSettings& ps = s_.programSettings;
  model::DeleteRecentBase(ps, k);
  for (int i = k; i < model::kRecentBaseCount; ++i) view_.setRecentLabelText(i, model::RecentBase(ps, i));
  model::SaveProgramSettings(s_);
  view_.setDeleteHintShown(false);
}

void MainWindow::Luda_Click() { view_.setDeleteHintShown(!view_.deleteHintShown()); }

// ---- the base commands ----

void MainWindow::layOutForOpenBase() {
  Raised busy(layoutBusy_);
  VID332();
}

void MainWindow::newBaseOpened() {
  layOutForOpenBase();
  view_.setWindowVisible(true);
}

void MainWindow::questionnaireInstalled() {
  layOutForOpenBase();
  view_.showWindow("ANKET");
}

void MainWindow::openLoadTarget() {
  if (const auto window = LoadTargetWindow(s_.base, s_.baseSettings.LoadTarget)) view_.showWindow(*window);
}

void MainWindow::openLoadTargetAfterPassword() {
  if (s_.loadFlags.PasswordTyped == 1) openLoadTarget();
}

void MainWindow::Oanal_Click() {
  std::string& basePath = s_.storage.paths.BasePath;
  if (basePath.empty()) basePath = s_.paths().localPath(s_.programSettings.AutoloadBasePath);
  const bool opened = model::OpenOrUpdateDialog(s_, basePath);
  if (s_.quitRequested()) return;
  // The labels show the list the next click acts on.
  if (opened) showRecentBases();
  if (s_.windowOptions.StartViewMode == 1) {
    layOutForOpenBase();
    if (opened) openLoadTargetAfterPassword();
    return;
  }
  if (!opened) return;
  layOutForOpenBase();
  view_.setWindowVisible(true);
  layOutForOpenBase();
  openLoadTargetAfterPassword();
}

void MainWindow::lm37_Click() {
  createEmptyBase(s_);
  if (s_.quitRequested()) return;
  showRecentBases();
}

// The menu command does what the empty-base command does, once: a new base is listed and
// opened once, and a cancelled dialog opens nothing.
void MainWindow::COZD_B_Click() { lm37_Click(); }

void MainWindow::SaveKAK_Click() {
  if (s_.loadFlags.BaseLoaded < 1) {
    offerNewBase(s_);
    return;
  }
  model::RecountRecords(s_.base, s_.storage);
  saveBaseAs(s_);
}

void MainWindow::chooseLoadTarget(int target) {
  static constexpr const char* kSaved[] = {"OK - загружать в МЕНЮ - СОХРАНЕНО УСПЕШНО !",
                                           "OK - загружать в АНКЕТУ - СОХРАНЕНО УСПЕШНО !",
                                           "OK - загружать в ТАБЛИЦУ - СОХРАНЕНО УСПЕШНО !"};
  s_.baseSettings.LoadTarget = static_cast<std::int16_t>(target);
  const bool saved = model::saveSettingsChange(s_);
  if (target == 0) model::ShowLoadTarget(s_);
  s_.dialogs().message(saved ? kSaved[target] : model::kBaseWriteErrorText);
  if (target != 0) model::ShowLoadTarget(s_);
}

void MainWindow::mnuIZAGR_Click() {
  model::ProgramSettings& ps = s_.programSettings;
  const bool on = !view_.autoLoadChecked();
  if (on) {
    ps.AutoloadBasePath = s_.storage.paths.BasePath;
    model::SaveProgramSettings(s_);
  }
  view_.setAutoLoadChecked(on);
  // The base's load target stays as it is: it belongs to the base, which is not saved here.
  ps.AutoLoadBase = on ? 1 : 0;
  model::SaveProgramSettings(s_);
  s_.dialogs().message("ОК - перезагрузите базу");
  model::QuitProgram(s_);
}

}  // namespace shell
