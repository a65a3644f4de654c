// The main window's layouts without and with a base, its view modes, the menus of an open
// base, and the highlighting that follows the mouse over its menus.
#include <algorithm>

#include "model/base_file.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "shell/main_menus.h"
#include "shell/main_scopes.h"
#include "shell/main_window.h"

namespace shell {

namespace {

// The big menu's entries are lm3(0) to lm3(8) with frames fm3(0) to fm3(8); Tonko and
// Image4_MouseMove loop up to this bound.
constexpr int kMainEntryCount = 9;
// The recent-base labels run from LSelimp0(0) to LSelimp0(5). PicMINI_MouseMove needs the bound
// because the index it shares with the MENU family may lie beyond them.
constexpr int kRecentLabelCount = 6;
// What the window adds to the big menu panel: its frame and its menu bar.
constexpr int kFrameWidth = 100;
constexpr int kFrameHeight = 750;

}  // namespace

// ---- layouts ----

void MainWindow::VID331() {
  model::WindowOptions& o = s_.windowOptions;
  // Every panel goes out of sight first, so a mode only has to show its own. With SimpleMainMenu
  // at 0, rees below then picks the big menu without the toolbar.
  for (const char* c : {"PicO", "Niz0", "Image4", "PicMINI", "PicMENU"}) view_.setControlVisible(c, false);
  s_.header.SimpleMainMenu = 0;
  if (o.StartViewMode < 0) o.StartViewMode = 0;
  switch (o.StartViewMode) {
    case 0: {
      view_.placeControl("PicO", 0, 0, -1, -1);
      view_.setControlVisible("PicO", true);
      const services::TwipsRect strip = view_.controlRect("PicMINI");
      view_.placeWindow(0, 0, strip.width, kStripViewHeight);
      view_.placeControl("PicMINI", 0, 0, -1, -1);
      {
        // Form_Resize places the recent labels only while this flag is down. Raised puts back the
        // earlier value instead of clearing it, so the flag stays up after this block when
        // Form_Load or VID7_Click had already raised it.
        Raised busy(layoutBusy_);
        view_.placeWindow(-1, -1, strip.width, strip.height - 300);
      }
      view_.setControlVisible("PicMINI", true);
      break;
    }
    case 1: view_.setControlVisible("Niz0", true); break;
    case 2: view_.setControlVisible("Image4", true); break;
    default: break;
  }
  // Modes 1 and 2 have chosen only a background so far; rees adds PicMENU and fits the window to
  // it.
  if (o.StartViewMode > 0) rees();
  view_.placeWindow(0, 0, -1, -1);
  view_.layoutDone(false);
}

// Lays the window out for an open base by MenuViewMode: 0 is the strip alone, 1 the strip with
// picTB, 2 and 3 the big menu over Niz0 or Image4. It holds layoutBusy_ for its whole run, so a
// caller need not raise it, though layOutForOpenBase may do so as well.
void MainWindow::VID332() {
  Raised busy(layoutBusy_);
  model::WindowOptions& o = s_.windowOptions;
  // The big panel goes with the strip's views too: it stays out of sight behind the strip
  // otherwise, and out of the way of what the strip shows.
  for (const char* c : {"PicO", "Niz0", "Image4", "picTB", "PicMINI", "PicMENU"}) view_.setControlVisible(c, false);
  s_.header.SimpleMainMenu = 0;
  if (o.MenuViewMode < 0) o.MenuViewMode = 0;
  switch (o.MenuViewMode) {
    case 0:
    case 1: {
      const services::TwipsRect strip = view_.controlRect("PicMINI");
      view_.placeWindow(0, 0, strip.width, -1);
      view_.setControlVisible("picTB", o.MenuViewMode == 1);
      view_.placeWindow(-1, -1, -1, kStripViewHeight);
      view_.placeControl("PicMINI", 0, 0, -1, -1);
      view_.placeWindow(-1, -1, strip.width, -1);
      view_.setControlVisible("PicMINI", true);
      break;
    }
    case 2:
      view_.setControlVisible("Niz0", true);
      rees();
      break;
    case 3:
      view_.setControlVisible("Image4", true);
      rees();
      break;
    default: break;
  }
  // The same size as rees gives when SimpleMainMenu is 0: a menu of 9000 by 6000 makes a window of
  // 9100 by 6750.
  if (o.MenuViewMode > 1) {
    const services::TwipsRect menu = view_.controlRect("PicMENU");
    view_.placeWindow(-1, -1, menu.width + kFrameWidth, menu.height + kFrameHeight);
  }
  view_.layoutDone(true);
}

// Shows the toolbar, the big menu or both, and fits the window to them. SimpleMainMenu 0 means the
// menu alone, 1 the toolbar alone, another value both. VID331 and VID332 set it to 0 before they
// call this.
void MainWindow::rees() {
  const int simple = s_.header.SimpleMainMenu;
  view_.setControlVisible("picTB", simple != 0);
  view_.setControlVisible("PicMENU", simple != 1);
  view_.placeControl("PicMENU", 0, 0, -1, -1);
  if (simple != 0) {
    const services::TwipsRect toolbar = view_.controlRect("picTB");
    // Outer less inner height is what the frame takes, so the window gets just the toolbar's
    // height inside: 6750 outside, 6000 inside and a toolbar of 900 give 1650.
    view_.placeWindow(-1, -1, toolbar.width, view_.windowHeight() + toolbar.height - view_.innerHeight());
    // The height is read again after the resize above and kept from going negative: a window 600
    // high gives 0, not -150.
    view_.placeControl("ZALI", 0, 0, view_.windowWidth(), std::max(view_.windowHeight() - kFrameHeight, 0));
  } else {
    const services::TwipsRect menu = view_.controlRect("PicMENU");
    view_.placeWindow(-1, -1, menu.width + kFrameWidth, menu.height + kFrameHeight);
  }
  // Must come last, as it covers the window at the size just set.
  view_.placeControl("Niz0", 0, 0, view_.windowWidth(), view_.windowHeight());
}

// Adapts the menus to the settings of the base in memory, so LSelimp0_Click calls it after
// entryOpen. Only the value 1 hides a group; with another value the group is shown again.
void MainWindow::PokMenu() {
  const model::BaseSettings& b = s_.baseSettings;
  for (const char* m : {"mnuUtil", "VID7", "LLLLN", "ZAG_V", "SaveKAK"}) view_.setControlVisible(m, true);
  for (const char* m : {"TTBL", "ANK77", "TTBLANK"}) view_.setControlVisible(m, b.HideSettingsIcons != 1);
  for (const char* m : {"Exppo", "ImPVORTEL"}) view_.setControlVisible(m, b.HideExportMenu != 1);
  view_.setControlEnabled("Oanal", false);
  view_.setControlVisible("COZD_B", false);
}

// Steps the start view while no base is open and the menu view otherwise. The new mode is stored
// before the layout runs, because VID331 and VID332 read it from the options; they also lift a
// negative one, so -5 becomes -4 here and 0 there.
void MainWindow::VID7_Click() {
  model::WindowOptions& o = s_.windowOptions;
  if (model::numericValue(s_.storage.BaseOpenForSave) == 0) {
    o.StartViewMode = static_cast<std::int16_t>(NextStartViewMode(o.StartViewMode));
    // VID331 raises the flag for one resize only, so it is held here around the whole layout;
    // VID332 does that itself.
    Raised busy(layoutBusy_);
    VID331();
  } else {
    o.MenuViewMode = static_cast<std::int16_t>(NextMenuViewMode(o.MenuViewMode));
    VID332();
  }
  view_.setControlVisible("pm3(1)", s_.baseSettings.HideTableIcons != 1);
  model::SaveFormSettings(s_, "A_KVERON", nullptr, 0);
}

void MainWindow::VVisib() {
  for (int k : {0, 1, 2, 3, 7}) view_.setControlVisible(indexedName("fm3", k), true);
}

// ---- the big menu panel ----

void MainWindow::lm3_MouseMove(int i) {
  // Stored before the call, since Tonko takes the entry to highlight from this field.
  hoverMenuIndex_ = i;
  Tonko();
}

// The index -1 stands for no entry, which makes Tonko turn all nine grey.
void MainWindow::Niz0_MouseMove() {
  hoverMenuIndex_ = -1;
  Tonko();
}

void MainWindow::Tonko() {
  for (int k = 0; k < kMainEntryCount; ++k) {
    // The entry under the mouse is left out, so it does not turn grey just before it turns white
    // again.
    if (k == hoverMenuIndex_) continue;
    const std::string label = indexedName("lm3", k);
    view_.setBold(label, false);
    view_.setForeColour(label, kMenuEntryGrey);
    view_.setFrame(indexedName("fm3", k), 1, kMenuEntryGrey);
  }
  // Without this test, -1 would address a control named "lm3(-1)".
  if (hoverMenuIndex_ < 0 || hoverMenuIndex_ >= kMainEntryCount) return;
  const std::string label = indexedName("lm3", hoverMenuIndex_);
  view_.setBold(label, true);
  view_.setForeColour(label, kMenuEntryWhite);
  view_.setFrame(indexedName("fm3", hoverMenuIndex_), 3, kMenuEntryWhite);
}

// Style 6 lasts while the button is down; lm3_MouseUp goes back to 3, the style Tonko gives the
// hovered entry.
void MainWindow::lm3_MouseDown(int i) { view_.setFrame(indexedName("fm3", i), 6, kMenuEntryWhite); }

void MainWindow::lm3_MouseUp(int i) { view_.setFrame(indexedName("fm3", i), 3, kMenuEntryWhite); }

void MainWindow::pm3_MouseMove(int i) {
  const std::string frame = indexedName("fm3", i);
  view_.setControlVisible(frame, true);
  view_.setFrame(frame, 1, kPictureFrameGreen);
}

void MainWindow::Image4_MouseMove() {
  // Takes back the green of pm3_MouseMove, but touches frames only: the labels and hoverMenuIndex_
  // stay as they are.
  for (int k = 0; k < kMainEntryCount; ++k) view_.setFrame(indexedName("fm3", k), 1, kMenuEntryGrey);
}

// ---- the toolbar strip ----

void MainWindow::lm33_MouseMove(int i) {
  const services::TwipsRect label = view_.controlRect(indexedName("lm33", i));
  if (view_.controlRect("FWite").left == label.left) return;
  view_.placeControl("FWite", label.left, -1, label.width, -1);
  view_.setControlVisible("FWite", true);
}

void MainWindow::ZALI_MouseMove() { view_.setControlVisible("FWite", false); }

// Clears the borders of the nine pictures whose clicks MAIN_MENU runs for the indexes 0 to 8.
void MainWindow::picTB_MouseMove() {
  for (const char* p : {"Image1", "Image7", "Image8", "Image28", "Image2", "Image10", "Image11", "Image14", "Image3"})
    view_.setBorder(p, false);
}

// ---- the menu strip ----

void MainWindow::MENU_MouseMove(int i) {
  // Set before the early return, so it follows the mouse even while the highlight stays on another
  // item.
  videoMenuIndex_ = i;
  // Straight from one item onto another the first stays highlighted: only the strip's own
  // background clears the highlight.
  if (stripHighlight_ == 1) return;
  const std::string label = indexedName("MENU", i);
  // Item 3 has its marks 200 further left: with a label at 5000, FWiteT goes to 4650 instead of
  // 4850 and LVIDE to 4400 instead of 4600.
  const int offset = i == 3 ? 200 : 0;
  const int left = view_.controlRect(label).left;
  view_.placeControl("FWiteT", left - 150 - offset, 100, -1, -1);
  view_.placeControl("LVIDE", left - 400 - offset, 100, -1, -1);
  view_.setControlVisible("FWiteT", true);
  view_.setControlVisible("LVIDE", true);
  view_.setBold(label, true);
  stripHighlightIndex_ = i;
  // 1 means that something on the strip is highlighted, 2 that it has been cleared. The recent
  // labels share this state, so neither family lights up while the other is lit.
  stripHighlight_ = 1;
}

void MainWindow::LSelimp0_MouseMove(int k) {
  // An entry without text is not highlighted, as there is no base behind it.
  if (view_.recentLabelText(k).empty() || stripHighlight_ == 1) return;
  const std::string label = indexedName("LSelimp0", k);
  view_.placeControl("LMark", -1, view_.controlRect(label).top - 70, -1, -1);
  view_.setControlVisible("LMark", true);
  view_.setBold(label, true);
  stripHighlightIndex_ = k;
  stripHighlight_ = 1;
}

void MainWindow::PicMINI_MouseMove() {
  if (stripHighlight_ == 2) return;
  for (const char* c : {"LMark", "FWiteT", "LVIDE"}) view_.setControlVisible(c, false);
  // The index does not tell which family it belongs to, so both are set back: 2 clears LSelimp0(2)
  // and MENU(2), while 6 or more has no recent label and clears only the MENU item.
  if (stripHighlightIndex_ < kRecentLabelCount) view_.setBold(indexedName("LSelimp0", stripHighlightIndex_), false);
  view_.setBold(indexedName("MENU", stripHighlightIndex_), false);
  stripHighlight_ = 2;
}

void MainWindow::ZALI7_MouseMove() {
  // Comes before the test, because the bold that Mblok_MouseMove sets is not recorded in
  // stripHighlight_.
  view_.setBold("Mblok", false);
  if (stripHighlight_ == 2) return;
  view_.setControlVisible("FWiteT", false);
  view_.setControlVisible("LVIDE", false);
  view_.setBold(indexedName("MENU", stripHighlightIndex_), false);
  stripHighlight_ = 2;
}

void MainWindow::Mblok_MouseMove() { view_.setBold("Mblok", true); }

// ---- the start panel ----

void MainWindow::Label9_MouseMove() { view_.setBorder("Label9", true); }
void MainWindow::Label9_MouseDown() { view_.setPressed("Label9", true); }
void MainWindow::Label9_MouseUp() { view_.setPressed("Label9", false); }

// Undoes what the moves over pm32, lm382 and Label9 have set.
void MainWindow::Image5_MouseMove() {
  view_.setControlVisible("FWiteP", false);
  view_.setBold("lm382", false);
  view_.setBorder("Label9", false);
}

void MainWindow::PicO_MouseMove() { view_.setBold("lm382", false); }

// Shares the mark FWiteP with lm382_MouseMove, so showing it here takes it from there. It stands
// 300 left of pm32 but 150 left of lm382: for a left of 2000, at 1700 and 1850.
void MainWindow::pm32_MouseMove() {
  view_.placeControl("FWiteP", view_.controlRect("pm32").left - 300, -1, -1, -1);
  view_.setControlVisible("FWiteP", true);
}

void MainWindow::lm382_MouseMove() {
  view_.placeControl("FWiteP", view_.controlRect("lm382").left - 150, -1, -1, -1);
  view_.setControlVisible("FWiteP", true);
  view_.setBold("lm382", true);
}

}  // namespace shell
