#pragma once
// The main window's life and its base commands, without the window: what its load prepares
// for the whole program, what its first activation opens (the base named on the command line,
// or the auto-load base), its resize, the journal timer while the card is open, the exit with
// the dated copy, the list of recent bases and the commands open, create, save as, load
// target, auto-load and exit. The window (shell/forms/A_KVERON) owns the controls and passes
// their events here; this controller asks it for what it shows through MainView.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/placement.h"

namespace model {
class Session;
struct Base;
struct LocaleFormats;
}  // namespace model

namespace shell {

// ---- decisions of their own ----

// The base path of a command line: the text without the double quotes around it when it has
// them, as it stands otherwise.
std::string BasePathFromCommandLine(std::string_view commandLine);

// The journal timer's interval: the polling interval of the settings, 0 meaning 5000 ms.
int JournalTimerInterval(std::int32_t syncInterval);

// What the locale says of numbers, as the window finds it.
struct NumberLocale {
  // The locale's text of the number 1.5.
  std::string oneAndHalf;
  // Whether the locale's number check accepts "1.5" and "1.1".
  bool acceptsPointOneAndHalf = true;
  bool acceptsPointOneOne = true;
};
// The separators the windows display, accept and type, from what the locale says.
void SetDecimalSeparators(model::LocaleFormats& formats, const NumberLocale& locale);

// Widths beyond this are set back to it.
inline constexpr int kMaxMainWindowWidth = 32000;

// Where the six recent-base labels stand in a main window of this width.
std::array<services::TwipsRect, 6> RecentLabelPlaces(int windowWidth);

// The window the card command opens on this base: the card when parameter 1 is a text and
// parameter 2 a date, else the window that adds those two parameters.
std::string_view CardWindowFor(const model::Base& base);
// The window opened after a base was loaded, by its load target (1 the card command, 2 the
// table editor); nothing for the menu.
std::optional<std::string_view> LoadTargetWindow(const model::Base& base, int loadTarget);

// ---- what the controller asks of the other windows and of the window ----

// The record card, while it is loaded, as the journal timer polls it.
class CardJournalPoll {
 public:
  virtual ~CardJournalPoll() = default;
  // True while the card is open with journal polling on.
  virtual bool cardOpen() const = 0;
  // Replays the lines other workstations appended (reading the base again when one of them
  // emptied the journal) and shows the card's record as it is now.
  virtual void IZM_Schit() = 0;
};

class MainView {
 public:
  virtual ~MainView() = default;

  // The layouts without and with an open base, and the menus of an open base.
  virtual void VID331() = 0;
  virtual void VID332() = 0;
  virtual void PokMenu() = 0;

  // A control or menu command by its name ("Oanal", "lm3(4)").
  virtual void setControlVisible(std::string_view control, bool visible) = 0;
  virtual void setWindowVisible(bool visible) = 0;
  // Left, top, width and height in twips; -1 keeps one.
  virtual void placeWindow(int left, int top, int width, int height) = 0;
  virtual int windowWidth() const = 0;
  // True while the window is minimised or maximised.
  virtual bool windowStateFixed() const = 0;
  virtual void setBusyPointer(bool busy) = 0;
  virtual NumberLocale numberLocale() const = 0;

  // The recent-base labels.
  virtual std::string recentLabelText(int k) const = 0;
  virtual void setRecentLabelText(int k, const std::string& text) = 0;
  virtual void placeRecentLabel(int k, const services::TwipsRect& place) = 0;
  // The hint of the delete mode, shown while the mode is on.
  virtual bool deleteHintShown() const = 0;
  virtual void setDeleteHintShown(bool shown) = 0;

  // The check mark of the auto-load command.
  virtual bool autoLoadChecked() const = 0;
  virtual void setAutoLoadChecked(bool checked) = 0;
  // The journal timer.
  virtual void setJournalTimer(bool enabled, int intervalMs) = 0;
  // The big menu panel's background pictures filled to the panel.
  virtual void fitMenuBackgrounds() = 0;

  // Another window by its class: shown (false when it is not part of the program), unloaded,
  // and the card as the timer polls it (null while it is not loaded).
  virtual bool showWindow(std::string_view className) = 0;
  virtual void unloadWindow(std::string_view className) = 0;
  virtual CardJournalPoll* loadedCard() = 0;
};

class MainWindow {
 public:
  MainWindow(model::Session& session, MainView& view);

  // ---- the window's events ----
  void Form_Load();
  // Opens the command-line or auto-load base at the first activation; later ones do nothing.
  void Form_Activate();
  void Form_Resize();
  void Timer_Timer();
  // Writes the dated exit copy when a base is in memory and ends the program.
  void Form_Unload();

  // ---- recent bases ----
  void LSelimp0_Click(int k);
  void Luda_Click();

  // ---- the base commands ----
  void Oanal_Click();
  void lm37_Click();
  void COZD_B_Click();
  void SaveKAK_Click();
  void ZAG_M_Click() { chooseLoadTarget(0); }
  void ZAG_A_Click() { chooseLoadTarget(1); }
  void ZAG_T_Click() { chooseLoadTarget(2); }
  void mnuIZAGR_Click();
  void mnuDBExit_Click();

  // ---- what the other windows and the base's loading ask ----
  // The layout for an open base, with the resize handler held off meanwhile.
  void layOutForOpenBase();
  // The card's load and unload switch the journal timer.
  void setJournalTimerEnabled(bool on);
  // Opens the window of the base's load target (the card or the table editor), if any.
  void openLoadTarget();
  // The recent-base labels show the list as it stands.
  void showRecentBases();
  // A new empty base was created and opened: the layout for an open base, the window shown.
  void newBaseOpened();
  // A questionnaire from the clipboard became the base: the layout for an open base, and the
  // questionnaire editor opens.
  void questionnaireInstalled();

  bool MainLayoutBusy() const { return layoutBusy_; }
  bool firstActivationPending() const { return firstActivation_; }

 private:
  void openCommandLineBase(const std::string& commandLine);
  void openAutoLoadBase();
  void entryOpen(int k);
  void entryDelete(int k);
  void chooseLoadTarget(int target);

  model::Session& s_;
  MainView& view_;
  bool firstActivation_ = false;
  bool layoutBusy_ = false;
  // Whether the card wants the timer on; the timer is off while a replay runs.
  bool timerWanted_ = false;
  bool ticking_ = false;
};

}  // namespace shell
