#pragma once
// How a key typed into a data cell of the table changes the cell's text and value, by the
// parameter's type: digits and the separator keys of a number, the letters of a state's name
// or the digit of a shown state, the groups of a date, the characters of a text. The data
// grid has no editing of its own; the window shows the text this returns and stores the value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/cell.h"
#include "model/locale_formats.h"

namespace table {

// Key codes (Windows-1251 character codes) the typing looks at.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;

// What the typing needs besides the cell: the locale's separators and, for a quality
// parameter, its menu of states (element k - 1 is state k, up to MenuRowCount), how many of
// them are in use, and the first state row the state grid shows.
struct TypingContext {
  model::LocaleFormats formats;
  std::vector<std::string> states;
  int stateCount = 0;
  int stateGridTop = 1;
};

// The cell after one key.
struct KeyOutcome {
  std::string text;
  model::Cell value;
  // The character code after the handler: unchanged, 32 when a digit picked a state, the
  // date separator's code for a separator key in a date cell.
  int key = 0;
  // False when the key is refused in a way that leaves the pending mark as it was (a digit
  // beyond the states in use); the cell is then unchanged.
  bool marks = true;
  // The text box of the cell shows the new text.
  bool toTextBox = false;
  // The state search ran: the state it found (0 = none), for the state grid's highlight.
  std::optional<int> foundState;
};

// One key (a Windows-1251 code: Backspace or a character) typed into a cell of this type
// holding text and value. Enter, Escape and the refusals that come before the typing are the
// window's.
KeyOutcome typeKey(int type, std::string_view text, const model::Cell& value, int key, const TypingContext& ctx);

// The state whose name begins with text (case ignored), searched up to the first empty state;
// 0 when none or when text is empty.
int searchState(std::string_view text, const std::vector<std::string>& states);

// A date typed so far, day, month and year as the table shows them (blanks, "/" and "-" read
// as "."): nullopt leaves the value as it is (an empty text); otherwise the value it stands
// for (empty until the text is a date whose last group has two digits) and the text the cell
// then shows.
struct TypedDate {
  model::Cell value;
  std::string text;
};
std::optional<TypedDate> readTypedDate(std::string_view text);

// The typed text of a date cell read as a date when the cell is left: nullopt for an empty
// text (nothing happens); otherwise the day number and its text, or an empty value and text
// when the text is no date. The text is the program's own dd.mm.yyyy, as the table shows dates.
struct CheckedDate {
  std::optional<std::int32_t> day;
  std::string text;
};
std::optional<CheckedDate> checkTypedDate(std::string_view text);

// The top row of a state grid of `rows` rows (the head row included) that shows state k.
int stateGridTopFor(int k, int rows);

// The message of a wrong date.
inline constexpr const char* kWrongDateText =
    "Неправильный набор даты, пример:12 2 45 (через пробел) или 2.3.45 или 12-13-56";

}  // namespace table
