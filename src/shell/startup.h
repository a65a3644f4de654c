#pragma once
// What the splash window's load prepares before any other window exists: the base-format
// version, the chart colours, the date separator and order and the day-zero text, today's
// day number, the program folder with its copies folder (created on a first run), the
// program ini and settings files, and the statistical tables.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace model {
class Session;
}

namespace shell {

// The colours of the data series 0..10 (&HBBGGRR): green, orange, light blue, yellow, dark
// orange, light cyan, olive, magenta, red, blue, light orange.
inline constexpr std::array<std::uint32_t, 11> kSeriesColours = {
    0xFF00, 0x80FF, 0xFF8080, 0xFFFF, 0x40C0, 0xFFFF80, 0xC0C0, 0xFF00FF, 0xFF, 0xFF0000, 0x80C0FF};

// The date separator: the first character of today's date in the system's short form that
// is not a digit, when it is ".", "-" or "/"; "." otherwise (a blank, a letter, a date of
// digits only).
char DateSeparatorOf(std::string_view shortDateText);
// 30 December 1899 with the separator, always day, month, year: "30.12.1899".
std::string DayZeroText(char dateSeparator);

// The version label of the main window, "Ver. " and the program's version, the one its help
// page about the program names.
std::string ProgramVersionText();

// The message of a first run, which creates the program folder.
std::string FirstRunMessage(const std::string& programFolder);

// The background picture "vortela.jpg" of a folder; empty when it has none.
std::string BackgroundPicture(const std::string& folder);

struct StartupEnvironment {
  // Today's date as the system's short date form writes it.
  std::string todayShortDate;
  // The installed data folder, whose "vortela.jpg" a first run copies into the program
  // folder; empty when there is none.
  std::string installFolder;
  // The system's short date pattern ("dd.MM.yyyy", "M/d/yy", "yyyy-MM-dd"), whose field order
  // the windows write and read dates in.
  std::string shortDatePattern;
};

// The start-up sequence of the splash window's load, without the window. False when a
// program folder cannot be created: the user has been told, nothing has been written, and
// the program must end.
bool PrepareStartup(model::Session& s, const StartupEnvironment& env);

}  // namespace shell
