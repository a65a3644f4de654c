#pragma once
// The frame of the settings window "ВСЕ настройки": the strip of section labels on the left,
// one section panel at a time to its right, the sections that open other windows, the
// window's placement, its lock behind the settings password, and its close, which offers
// the save-changes dialog when a section changed the base's settings.

#include <optional>
#include <span>
#include <string>
#include <vector>
#include <string_view>

namespace model {
class Session;
}

namespace settings {

// One section label of the strip and what opening it shows.
struct SectionRow {
  int index;
  const char* label;
  // The panel shown (-1: none, another window opens).
  int panel;
  // The caption set on the window; nullptr keeps the caption it has.
  const char* windowCaption;
  // Whether the label is shown in the strip.
  bool labelShown;
};

std::span<const SectionRow> settingsSections();
const SectionRow* settingsSection(int index);

inline constexpr const char* kSettingsCaption = "ВСЕ настройки";
inline constexpr int kSectionCount = 13;
inline constexpr int kPanelCount = 8;
// The window's width with its strip alone.
inline constexpr int kStripOnlyWidth = 3210;
inline constexpr int kPanelWidth = 14000;
// The height of the window in the ordinary and the tall (1920 x 1080) layout.
inline constexpr int kWindowHeight = 11000;
inline constexpr int kTallWindowHeight = 14680;
// The text shown when section 12 opens the table editor's questionnaire.
inline constexpr const char* kTableQuestionnaireText =
    "ВКЛЮЧАЮ ТАБЛИЧНЫЙ РЕДАКТОР АНКЕТЫ ДАННЫХ\n\n - редактор ячеек вызывается по < ENTER > или упрощенный "
    "редактор подпунктов непосредственно в ячейке\n\nсм. меню < столбцы >";

struct TwipRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const TwipRect&) const = default;
};

// Where a section panel goes and the size the window takes for it.
struct PanelPlacement {
  TwipRect panel;
  int windowWidth = 0;
  int windowHeight = 0;
  bool operator==(const PanelPlacement&) const = default;
};
PanelPlacement NastrRazm(int settingsWindowOffset, int windowHeight);

// What a resize of the window does; nothing when ignore is set.
struct ResizePlan {
  bool ignore = true;
  std::optional<int> width;  // a width cut to model::kMaxTwips
  int height = 0;
  int panelHeight = 0;
  std::optional<int> panelWidth;
  int pictTop = 0;
  int grid3Height = 0, grid4Height = 0, footTop = 0;
};
ResizePlan resizePlan(int width, int height, int fullHdLayout, bool loaded, bool minimisedOrMaximised);

// What the frame asks of its window.
class SettingsFrameView {
 public:
  virtual ~SettingsFrameView() = default;
  virtual int windowHeight() const = 0;
  virtual void setWindowWidth(int twips) = 0;
  virtual void setWindowHeight(int twips) = 0;
  virtual void setCaption(const std::string& caption) = 0;
  // The frame shape ShMenu around the label of a section.
  virtual void frameSectionLabel(int index) = 0;
  virtual void hidePanels() = 0;
  virtual void showPanel(int panel, const TwipRect& where) = 0;
  // Section 0's counts and reserves are shown anew.
  virtual void showGeneralCounts() = 0;
  // The lock panel over the whole window, with the focus in its box; or hidden.
  virtual void showLock(bool shown) = 0;
  // The windows that sections 8 to 12 open. The document window is not part of this
  // program yet: sections 8 to 10 show nothing until it is.
  virtual void openDocumentWindow(int /*page*/, bool /*settingsMode*/) {}
  virtual void openQuestionnaireEditor() {}
  virtual void openTableQuestionnaire() {}
};

// The window's geometry in twips, as the close compares it with the settings file's.
struct WindowGeometry {
  int left = 0, top = 0, height = 0, width = 0;
};

class SettingsFrame {
 public:
  SettingsFrame(model::Session& s, SettingsFrameView& view) : s_(s), view_(view) {}

  // Opens section jj and returns the section opened (4 for 1).
  int S_NASTR_NAUKA(int jj);
  // The load's first step: the window's own settings file (its tall layout and geometry,
  // which is not applied).
  void loadSettings();
  // The load's lock step: the lock covers the window while the base has a settings password.
  void lockIfNeeded();
  // A key released in the lock's box: the lock goes when the text opens the settings.
  void Toxr_KeyUp(std::string_view typed);
  bool locked() const { return locked_; }
  // True once the lock was passed (or there was none): the windows the sections open need
  // not ask for the settings password again.
  bool rightsAccepted() const;
  void activate();
  // The close: the settings file when the window was moved or sized, the card pages
  // recounted. Returns whether the save-changes dialog is to be offered (and clears the
  // change mark, which the dialog takes over).
  bool close(const WindowGeometry& g);
  // The window's geometry as the settings file had it when it was read or written last.
  WindowGeometry storedGeometry() const;

 private:
  model::Session& s_;
  SettingsFrameView& view_;
  bool locked_ = false;
  // The settings password the lock was passed with.
  std::optional<std::string> accepted_;
  // What the base described when the window opened.
  std::vector<std::string> asOpened_;
};

}  // namespace settings
