#pragma once
// The reversible scrambles of a base stored with scrambling on: parameter names and state
// texts, and the record name and ID columns. They work on the Windows-1251 bytes of a text
// as the item writer stores it (itemTextBytes). The first character is moved within the
// codes a stored text may hold (every code but the double quote, CR and LF), so the
// scrambled text is always a valid text item; texts no longer than the threshold stay as
// they are.

#include <string>
#include <string_view>

namespace model {

// Parameter names and state texts.
constexpr int kNameThreshold = 3;
constexpr int kNameShift = 7;
// The record name and ID columns.
constexpr int kRecordColumnThreshold = 3;
constexpr int kNameColumnShift = 5;
constexpr int kNameColumnGroup = 2;
constexpr int kIdColumnShift = 9;
constexpr int kIdColumnGroup = 3;

// First character moved down, the rest reversed.
std::string NameScramble(std::string_view bytes);
std::string nameUnscramble(std::string_view bytes);

// First character upper-cased and moved down, the next group reversed, the rest reversed.
std::string scrambleNameColumn(std::string_view bytes);
std::string unscrambleNameColumn(std::string_view bytes);

// First character moved up, the next group reversed, the rest as it is.
std::string scrambleIdColumn(std::string_view bytes);
std::string unscrambleIdColumn(std::string_view bytes);

}  // namespace model
