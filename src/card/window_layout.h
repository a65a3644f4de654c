#pragma once
// The card window's layout pass (Form_Resize) as a function of the window's size, the
// settings and the card's state: every region of the card placed in twips, the values it
// stores back, the docking of the two record lists at the card's right edge, and the
// new-record header (PicNewEE). The window applies the placements to its controls.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "card/page_layout.h"
#include "services/placement.h"

namespace model {
class Session;
}

namespace card {

using services::TwipsRect;

// Controls by name ("Lab2(1)", "XL_SHABL(0)"); a rect value of -1 keeps that property.
using ControlRects = std::map<std::string, TwipsRect, std::less<>>;

// The designed place and size of every control the layout moves or measures.
const ControlRects& designedControls();

// The card window's private layout state.
struct LayoutStage {
  std::int16_t CardLoading = 0;
  std::int16_t CardActivating = 0;
  std::uint8_t CardLayoutStage = 0;  // 0 before the first pass, 1 after it, 2 once active
  int DocPanelRestLeft = -3630;
};

struct WindowLayoutInput {
  int width = 15000;       // W: the outer width
  int height = 11000;      // H: the outer height
  int innerWidth = 14880;  // SW
  int left = 0, top = 0;   // the card's place on the screen
  bool minimised = false;
  double idFontSize = 12;  // the ID label's current font size
  // The current geometry of the record lists beside the card.
  TwipsRect sameIdList{0, 0, 4000, 4000};  // nPOST
  TwipsRect regList{0, 0, 4000, 6000};     // APOISK
  // Stores the card's settings file with the window's geometry (the pass's step that records
  // the geometry calls it while TrackWindowGeometry is 1).
  std::function<void()> saveSettings;
};

struct WindowLayout {
  enum class End { Suspended, Resting, NoInnerWidth, Complete };
  End end = End::Suspended;
  std::optional<int> newWidth;  // the card narrowed to 32000
  // The record lists follow the card's window state (once the card is active).
  bool listsFollow = false;
  bool listsMinimised = false;
  bool regListShown = false;
  bool sameIdListShown = false;

  ControlRects placed;  // the final place of every control this pass moved
  std::map<std::string, bool, std::less<>> visible;
  double headerFontSize = 0;              // Lab2(1), Lab2(2), NewE(0), NewE(1)
  std::optional<PageListTexts> pageList;  // the page list's texts and height
  std::array<int, 3> menuColumnWidths{-1, -1, -1};
  bool restIcons = false;        // NORM: icons and documents panel to rest
  bool setupSearchList = false;  // the automatic search list laid out by its table settings
  bool restDocumentsPanel = false;
  bool geometryStored = false;
  // Docking: a list with a rect is placed there and shown.
  std::optional<TwipsRect> sameIdListRect, sameIdGridRect, regListRect, regGridRect, forecastRect;
  std::optional<std::array<TwipsRect, 8>> frame;
  bool reselectPage = false;
};

// Runs the layout pass over the controls' current geometry, which it updates; settings it
// corrects are stored back into the Session.
WindowLayout Form_Resize(model::Session& s, LayoutStage& stage, const WindowLayoutInput& in, ControlRects& controls);

// The new-record header boxes laid over the header values, and the automatic search panel.
void PicNewEE(model::Session& s, const WindowLayoutInput& in, ControlRects& controls, WindowLayout& out);

// The window's inner width for an outer one (the frame of a sizable window).
int innerWidthOf(int outerWidth);

}  // namespace card
