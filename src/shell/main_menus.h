#pragma once
// The main window's menus as data: the steps of its two view modes, the items of its help
// menu with their topics, and the items that open sections of the settings window. The
// window builds its menus from these tables; the controller (shell/main_window.h) runs them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// A control of an indexed family by its name: "lm3(4)".
std::string indexedName(std::string_view family, int index);

// ---- view modes ----

// The height of the window that shows the menu strip alone, in twips.
inline constexpr int kStripViewHeight = 1900;

// The command "вид" steps the view without a base 0 -> 1 -> 2 -> 0 and the view of an open
// base 0 -> 1 -> 2 -> 3 -> 0; any other value read from the settings file grows by one.
int NextStartViewMode(int mode);
int NextMenuViewMode(int mode);

// ---- the help menu ("СПРАВКА") ----

// An item that shows the topic page of its code; an item without a name is a separator.
struct HelpMenuItem {
  std::string_view name;
  std::string_view caption;
  std::string_view code;
};
inline constexpr int kHelpMenuItemCount = 31;
const std::array<HelpMenuItem, kHelpMenuItemCount>& helpMenuItems();

// ---- settings sections ("настройка") ----

// The items under "настройка": the whole settings window (section -1), and the sections the
// main window opens directly.
struct SettingsMenuItem {
  std::string_view name;
  std::string_view caption;
  int section;
};
inline constexpr int kSettingsMenuItemCount = 5;
const std::array<SettingsMenuItem, kSettingsMenuItemCount>& settingsMenuItems();

// ---- looks of the hover highlighting (&HBBGGRR) ----

inline constexpr std::uint32_t kMenuEntryGrey = 0xC0C0C0u;
inline constexpr std::uint32_t kMenuEntryWhite = 0xFFFFFFu;
inline constexpr std::uint32_t kPictureFrameGreen = 0x00FF00u;

}  // namespace shell
