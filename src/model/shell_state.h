#pragma once
// Process-wide values that the start-up sets before any window exists and that the windows
// read: the chart defaults and the date texts of the selection window.

#include <array>
#include <cstdint>
#include <string>

namespace model {

struct ShellState {
  // Caption labels the chart windows clear before they draw.
  std::int16_t ChartLabelCount = 30;
  // Colours of the data series of the correlation charts (&HBBGGRR).
  std::array<std::uint32_t, 11> SeriesColours{};
  // What the selection window puts in place of a blank, ".", "/" or "-" of a typed date.
  std::string DateInputSeparator = ".";
  // Day 0 of the day numbers, 30 December 1899, written with the locale's date separator.
  std::string DayZeroText = "30.12.1899";
  // The program's command line: a base path, with or without double quotes, or empty.
  std::string CommandLine;
  // Set once the main window unloads: the windows it closes then are closed for the exit.
  bool exiting = false;
  // The width in twips the settings window leaves free left of its section panels: 4000
  // when the main window opens it, 0 from the card.
  std::int16_t SettingsWindowOffset = 0;

  bool operator==(const ShellState&) const = default;
};

}  // namespace model
