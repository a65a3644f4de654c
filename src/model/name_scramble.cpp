#include "model/name_scramble.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/cp1251.h"

namespace model {
namespace {

// The codes a stored text may hold, in order, and the position of each code among them.
struct StoredCodes {
  std::array<std::uint8_t, 256> codeAt{};
  std::array<int, 256> rank{};
  int count = 0;
  StoredCodes() {
    for (int c = 0; c < 256; ++c) {
      if (c == '"' || c == '\r' || c == '\n') {
        rank[static_cast<std::size_t>(c)] = -1;
        continue;
      }
      rank[static_cast<std::size_t>(c)] = count;
      codeAt[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(c);
    }
  }
};

const StoredCodes& storedCodes() {
  static const StoredCodes codes;
  return codes;
}

// Moves a code by delta places among the stored codes, wrapping around. A code that a
// stored text cannot hold is first taken as the one the item writer puts in its place.
char moveCode(char ch, int delta) {
  const auto& t = storedCodes();
  auto c = static_cast<unsigned char>(ch);
  if (c == '"') c = '\'';
  if (c == '\r' || c == '\n') c = ' ';
  const int r = ((t.rank[c] + delta) % t.count + t.count) % t.count;
  return static_cast<char>(t.codeAt[static_cast<std::size_t>(r)]);
}

char upperCode(char ch) {
  const char32_t up = upperChar(codePointOfCp1251(static_cast<std::uint8_t>(ch)));
  const int code = cp1251CodeOf(up);
  return code < 0 ? ch : static_cast<char>(code);
}

// The first character given, then the next group of up to groupLength characters
// reversed, then the rest reversed or in its own order.
std::string columnForm(std::string_view s, char first, int groupLength, bool reverseRest) {
  const std::size_t g = std::min(s.size() - 1, static_cast<std::size_t>(groupLength));
  const std::string_view group = s.substr(1, g);
  const std::string_view rest = s.substr(1 + g);
  std::string out(1, first);
  out.append(group.rbegin(), group.rend());
  if (reverseRest) {
    out.append(rest.rbegin(), rest.rend());
  } else {
    out.append(rest);
  }
  return out;
}

}  // namespace

std::string NameScramble(std::string_view s) {
  if (s.empty()) return {};
  std::string out(1, moveCode(s[0], -kNameShift));
  out.append(s.rbegin(), s.rend() - 1);
  return out;
}

std::string nameUnscramble(std::string_view s) {
  if (s.empty()) return {};
  std::string out(1, moveCode(s[0], kNameShift));
  out.append(s.rbegin(), s.rend() - 1);
  return out;
}

std::string scrambleNameColumn(std::string_view s) {
  if (s.empty()) return {};
  return columnForm(s, moveCode(upperCode(s[0]), -kNameColumnShift), kNameColumnGroup, true);
}

std::string unscrambleNameColumn(std::string_view s) {
  if (s.empty()) return {};
  return columnForm(s, moveCode(s[0], kNameColumnShift), kNameColumnGroup, true);
}

std::string scrambleIdColumn(std::string_view s) {
  if (s.empty()) return {};
  return columnForm(s, moveCode(s[0], kIdColumnShift), kIdColumnGroup, false);
}

std::string unscrambleIdColumn(std::string_view s) {
  if (s.empty()) return {};
  return columnForm(s, moveCode(s[0], -kIdColumnShift), kIdColumnGroup, false);
}

}  // namespace model
