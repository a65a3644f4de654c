#pragma once
// The display form of a stored value by its parameter's type, the time and dynamic-date
// texts, and the small text helpers that make dates and record IDs fit for columns and
// file names.

#include <optional>
#include <string>
#include <string_view>

#include "model/cell.h"
#include "model/locale_formats.h"

namespace model {
class Session;
}

namespace services {

// Markers shown for a value that does not fit its parameter's type.
inline constexpr std::string_view kNotQuality = "X-не кач";
inline constexpr std::string_view kNotNumber = "X-не чис";
inline constexpr std::string_view kNotDate = "X-не дата";
inline constexpr std::string_view kNotTime = "X-не время";

// The number a value stands for as the user's number check sees it: a number as it is, a
// text when it reads as a number with the locale's decimal separator; nullopt otherwise.
std::optional<double> numericValue(const model::Cell& value, const model::LocaleFormats& formats);

// The display value of a stored value of parameter p: empty, a text, or (number types) the
// number, which the caller shows in the locale's number form. A parameter outside the base
// shows empty.
model::Cell FormatValue(const model::Session& session, const model::Cell& value, int p);
// The same as the text shown, numbers with the locale's decimal separator.
std::string formatValueText(const model::Session& session, const model::Cell& value, int p);

// A slot of the quarter-hour grid that starts at 9:00 (slot 1 = 9:00, 5 = 10:00) as
// hours:minutes; empty for slots below 1.
std::string FormatTime(double slot);
// The dates a window shows come in two forms: the locale's short date (its order and
// separator, a four-digit year) where the user reads or types a date as the system writes it,
// and the program's own day.month.year elsewhere; both write the day and the month with two
// digits.
//
// A day number with its time of day: the program's own date, two blanks, then hh:mm
// (2.75 -> 01.01.1900  18:00).
std::string FormatDynamicDate(double dayNumber);
// The locale's short date of the day number (the time of day ignored): 18.07.2025 under
// ru_RU, 07/18/2025 under en_US, 2025-07-18 under sv_SE.
std::string formatShortDate(double dayNumber, const model::LocaleFormats& formats);
// The program's own dd.mm.yyyy of the day number (the time of day ignored), whatever the
// locale: the form of a stored value (FormatValue), of lists, charts and the table.
std::string formatOwnDate(double dayNumber);
// A date with a two-digit year, "dd.mm.yy", and a dated value as "d.m.yy  hh:mm": the form
// of the files an outside system collects (record texts, record JSON), and of a date in the
// table while its year is being typed.
std::string formatShortYearDate(double dayNumber);
std::string formatShortYearDynamicDate(double dayNumber);

// How many characters are ".", "-" or "/"; 0 for a text shorter than 6 characters.
int CountDateSeparators(std::string_view text);
// Every "/" becomes "-", in the caller's text; the result is returned too.
std::string SlashToDash(std::string& text);

// A record ID (or any name from record data) as a file name: letters, digits, blank,
// "-", "_" and "." are kept, every other character becomes "-", and a leading "." becomes
// "-", so the name can neither leave its folder nor hide.
std::string FileSafeId(std::string_view id);
// True when path, once resolved (".." and symbolic links followed as far as they exist),
// lies inside folder.
bool isPathInsideFolder(const std::string& folder, const std::string& path);
// folder/name resolved when it lies inside folder; nullopt otherwise.
std::optional<std::string> fileInFolder(const std::string& folder, std::string_view name);

}  // namespace services
