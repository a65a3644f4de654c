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
  // The locale's digit group separator; empty keeps the one the formats have.
  std::string groupSeparator;
};
// The separators the windows display, accept and type, from what the locale says.
void SetDecimalSeparators(model::LocaleFormats& formats, const NumberLocale& locale);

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

  // ---- controls ----
  // A control or menu command by its name ("Oanal", "lm3(4)"); names the window does not
  // have are ignored.
  virtual void setControlVisible(std::string_view control, bool visible) = 0;
  virtual void setControlEnabled(std::string_view control, bool enabled) = 0;
  // A control's place in its panel, in twips; -1 keeps a coordinate.
  virtual services::TwipsRect controlRect(std::string_view control) const = 0;
  virtual void placeControl(std::string_view control, int left, int top, int width, int height) = 0;
  // How a label or a frame looks while the mouse moves over the menus.
  virtual void setBold(std::string_view control, bool bold) = 0;
  virtual void setForeColour(std::string_view control, std::uint32_t colour) = 0;
  virtual void setFrame(std::string_view shape, int widthPixels, std::uint32_t colour) = 0;
  virtual void setBorder(std::string_view control, bool on) = 0;
  virtual void setPressed(std::string_view control, bool pressed) = 0;
  // A layout without (false) or with (true) an open base has run.
  virtual void layoutDone(bool /*openBase*/) {}

  // ---- the window ----
  virtual void setWindowVisible(bool visible) = 0;
  // Left, top, width and height in twips; -1 keeps one.
  virtual void placeWindow(int left, int top, int width, int height) = 0;
  virtual int windowWidth() const = 0;
  virtual int windowHeight() const = 0;
  // The height of the window's area below its menu bar.
  virtual int innerHeight() const = 0;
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

  // ---- other windows ----
  // A window by its class: shown (false when it is not part of the program), unloaded, and
  // the card as the timer polls it (null while it is not loaded).
  virtual bool showWindow(std::string_view className) = 0;
  virtual void unloadWindow(std::string_view className) = 0;
  virtual CardJournalPoll* loadedCard() = 0;
  // The window of a form code, through the dispatcher; false when no window of the program
  // answers to the code.
  virtual bool showFormByCode(int code) = 0;
  // The help section list filled for its section mode, once it is shown.
  virtual void fillHelpSections() = 0;
  // The table window, shown, switched to the editing of the questionnaire; its column panel
  // shown first when asked.
  virtual void tableQuestionnaireMode(bool columnPanel) = 0;
  // The settings window: given its width and shown; showing one of its sections.
  virtual void showSettingsStrip(int width) = 0;
  virtual void settingsSection(int section) = 0;
  // The save-changes dialog, modal and awaited when asked; false when the program shows none.
  virtual bool showSaveChanges(bool /*modal*/) { return false; }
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

  // ---- layouts and menus ----
  // The layout without a base, by StartViewMode.
  void VID331();
  // The layout with an open base, by MenuViewMode.
  void VID332();
  // The window sized to the big menu panel, or to the toolbar strip when SimpleMainMenu
  // puts it in the panel's place.
  void rees();
  // The menu-bar commands of an open base.
  void PokMenu();
  // "вид": the next view mode, laid out and stored in the main window's settings file.
  void VID7_Click();
  // The frames of the main entries 0..3 and 7 shown.
  void VVisib();
  // The main commands by index (strip, big menu, toolbar labels, the new-base window).
  void MAIN_MENU(int index);

  // ---- mouse-over highlighting ----
  void lm3_MouseMove(int i);
  void Niz0_MouseMove();
  // The big-menu entry under the mouse highlighted, the others plain.
  void Tonko();
  void lm3_MouseDown(int i);
  void lm3_MouseUp(int i);
  void pm3_MouseMove(int i);
  void Image4_MouseMove();
  void lm33_MouseMove(int i);
  void ZALI_MouseMove();
  void picTB_MouseMove();
  void MENU_MouseMove(int i);
  void LSelimp0_MouseMove(int k);
  void PicMINI_MouseMove();
  void ZALI7_MouseMove();
  void Mblok_MouseMove();
  void Label9_MouseMove();
  void Label9_MouseDown();
  void Label9_MouseUp();
  void Image5_MouseMove();
  void PicO_MouseMove();
  void pm32_MouseMove();
  void lm382_MouseMove();
  int HoverMenuIndex() const { return hoverMenuIndex_; }
  int StripHighlight() const { return stripHighlight_; }
  int StripHighlightIndex() const { return stripHighlightIndex_; }
  int VideoMenuIndex() const { return videoMenuIndex_; }

  // ---- the commands of the pictures (the main entries 0..8) ----
  void Image1_Click();
  void Image7_Click();
  void Image8_Click();
  void Image10_Click();
  void Image14_Click();
  void Image11_Click();
  void Image3_Click();
  void Image28_Click();
  void Image2_Click();

  // ---- the other commands ----
  // "СОЗДАТЬ - I M P O R T": the new-base window that makes a base from a table.
  void COZD_Click();
  void lm382_Click() { COZD_Click(); }
  void VVOSST_Click();
  void RRDD_Click();
  void tabledata_Click();
  void ANK77_Click();
  // "добавить позиции прайса": the price window.
  void DPrice_Click();
  // "Табличный редактор анкеты (кодификатора) БД": the table window in questionnaire
  // editing, after its message.
  void TTBLANK_Click();
  void TTBL_Click();
  void DTSel_Click();
  void VIB00_Click();
  void Exppo_Click() {}
  void ImPVORTEL_Click();
  // "настройка": the settings window beside the strip (also for the questionnaire editor,
  // the card, the document window and the card's help panel).
  void LLLLN_Click();
  // The settings window on one of its sections.
  void settingsSection_Click(int section);
  void SUBVID_Click();
  void Mblok_Click() { SUBVID_Click(); }
  void izmAnk_Click();
  // "video" beside the highlighted strip label: the video panel of that command.
  void LVIDE_Click();
  // "СПРАВКА" of the strip and of the start panel: the list of help sections.
  void Label8_Click();
  void Label9_Click() { Label8_Click(); }
  // An item of the help menu: the topic page of its code.
  void helpTopic_Click(std::string_view code);

  // ---- what the other windows and the base's loading ask ----
  // The layout for an open base, with the resize handler held off meanwhile.
  void layOutForOpenBase();
  // The card's load and unload switch the journal timer.
  void setJournalTimerEnabled(bool on);
  // Opens the window of the base's load target (the card or the table editor), if any.
  void openLoadTarget();
  // After an opening whose password was typed: the load target, which the password prompt
  // does not open itself.
  void openLoadTargetAfterPassword();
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
  // Before the program ends, by the window's closing or by Exit: the table editor's pending
  // lines, then the offer to save what no journal line carries (the question asked in one
  // place for both ways out).
  void offerUnsavedBeforeTheEnd();

  void openCommandLineBase(const std::string& commandLine);
  void openAutoLoadBase();
  void entryOpen(int k);
  void entryDelete(int k);
  void chooseLoadTarget(int target);
  // True when a base is open for the analysis commands, else their message.
  bool baseTest(const char* message);
  // Offers a new base while none is loaded; true when one is loaded then.
  bool newBaseOffer();
  bool showBusy(int code);

  model::Session& s_;
  MainView& view_;
  bool firstActivation_ = false;
  bool layoutBusy_ = false;
  // Whether the card wants the timer on; the timer is off while a replay runs.
  bool timerWanted_ = false;
  bool ticking_ = false;
  // Mouse-over state: the big-menu entry under the mouse (-1 none), the strip highlight (1
  // while an item is highlighted, 2 once cleared, 0 at load) and its item, and the strip
  // label last under the mouse, which the "video" link follows.
  int hoverMenuIndex_ = -1;
  int stripHighlight_ = 0;
  int stripHighlightIndex_ = 0;
  int videoMenuIndex_ = 0;
};

}  // namespace shell
