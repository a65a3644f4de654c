/*
 * Converts text between Windows-1251 bytes and UTF-8, and cuts, counts and changes case by
 * character instead of by byte. The high-half table is the single source: the forward and reverse
 * lookup tables are built from it on first use. decodeUtf8 is the general reader that the
 * counting, cutting and mapping functions step through, while the bulk loops handle ASCII and
 * two-byte sequences themselves. The cutting and trimming functions return views into the caller's
 * text, so that text must outlive the result.
 */
#include "model/cp1251.h"

#include <array>
#include <cstring>

namespace model {
namespace {

// Indexed by byte minus 0x80, so the order of the entries is the mapping itself.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// UTF-8 form of each byte, precomputed: length in [0], bytes after.
struct Utf8Forms {
  // Four places suffice: no code point of the page needs more than three bytes. Byte 0xC0 is
  // U+0410, stored as 2, 0xD0, 0x90 and an unused 0.
  std::array<std::array<char, 4>, 256> forms{};
  Utf8Forms() {
    for (int b = 0; b < 256; ++b) {
      std::string s;
      appendUtf8(s, codePointOfCp1251(static_cast<std::uint8_t>(b)));
      forms[b][0] = static_cast<char>(s.size());
      for (std::size_t i = 0; i < s.size(); ++i) forms[b][i + 1] = s[i];
    }
  }
};

const Utf8Forms& utf8Forms() {
  // Built once, on the first call; the language makes this initialisation thread-safe.
  static const Utf8Forms forms;
  return forms;
}

// Reverse table over the code points up to the largest one of the code page (U+2122).
constexpr char32_t kMaxMapped = 0x2122;
struct ReverseTable {
  std::array<std::int16_t, kMaxMapped + 1> code{};
  ReverseTable() {
    // Zero is a valid code, so a missing character needs -1.
    code.fill(-1);
    for (int b = 0; b < 256; ++b) code[codePointOfCp1251(static_cast<std::uint8_t>(b))] = static_cast<std::int16_t>(b);
  }
};

const ReverseTable& reverseTable() {
  static const ReverseTable table;
  return table;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

char32_t codePointOfCp1251(std::uint8_t code) {
  return code < 0x80 ? char32_t{code} : char32_t{kHighHalf[code - 0x80]};
}

int cp1251CodeOf(char32_t cp) {
  if (cp > kMaxMapped) return -1;
  return reverseTable().code[cp];
}

// Does not check cp: surrogates and values above U+10FFFF are the caller's to keep out. U+0416
// takes the two-byte branch and gives 0xD0 0x96.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Needs pos < s.size(). Every path advances pos by at least one, which is what ends the loops of
// the callers.
char32_t decodeUtf8(std::string_view s, std::size_t& pos) {
  const auto c0 = static_cast<unsigned char>(s[pos]);
  if (c0 < 0x80) {
    ++pos;
    return c0;
  }
  int extra = 0;
  char32_t cp = 0;
  // The smallest code point that needs this length. It rejects overlong forms: 0xC0 0x80 decodes
  // to 0, below 0x80.
  char32_t minimum = 0;
  if ((c0 & 0xE0) == 0xC0) {
    extra = 1, cp = c0 & 0x1F, minimum = 0x80;
  } else if ((c0 & 0xF0) == 0xE0) {
    extra = 2, cp = c0 & 0x0F, minimum = 0x800;
  } else if ((c0 & 0xF8) == 0xF0) {
    extra = 3, cp = c0 & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return 0xFFFD;
  }
  // pos + extra is the index of the last byte of the sequence, so a sequence cut off by the end of
  // the text is rejected before any read past it.
  if (pos + extra >= s.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto c = static_cast<unsigned char>(s[pos + i]);
    if (!isContinuation(c)) {
      // Only the lead byte is skipped, so a valid character after it survives: 0xD0 followed by
      // 'A' gives U+FFFD, then 'A'.
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += extra + 1;
  return cp;
}

void appendCp1251AsUtf8(std::string& out, std::string_view bytes) {
  const auto& forms = utf8Forms().forms;
  // At most three UTF-8 bytes a code: written in place and cut to size at the end.
  const std::size_t start = out.size();
  // The resize may move the buffer, so bytes must not be a view into out.
  out.resize(start + 3 * bytes.size());
  char* w = out.data() + start;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      *w++ = ch;
    } else {
      const auto& f = forms[b];
      const auto len = static_cast<std::size_t>(f[0]);
      // Copies a fixed three bytes and advances by the real length; the next character overwrites
      // the surplus or the final resize cuts it. It stays in bounds because three places are
      // reserved for each input byte.
      std::memcpy(w, f.data() + 1, 3);
      w += len;
    }
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
}

std::string cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  appendCp1251AsUtf8(out, bytes);
  return out;
}

void appendUtf8AsCp1251(std::string& out, std::string_view utf8) {
  // Never longer than its UTF-8 form: written in place and cut to size at the end.
  const std::size_t start = out.size();
  // As above, utf8 must not view out's own buffer.
  out.resize(start + utf8.size());
  char* w = out.data() + start;
  const auto& table = reverseTable().code;
  const std::size_t n = utf8.size();
  std::size_t pos = 0;
  while (pos < n) {
    const auto c = static_cast<unsigned char>(utf8[pos]);
    if (c < 0x80) {
      *w++ = static_cast<char>(c);
      ++pos;
      continue;
    }
    // Cyrillic letters are two-byte sequences: decoded here without the general path.
    if (c >= 0xC2 && c <= 0xDF && pos + 1 < n && isContinuation(static_cast<unsigned char>(utf8[pos + 1]))) {
      // Two bytes reach at most U+07FF, inside the table, so no bound check is needed. 0xD0 0x96
      // gives 0x10 << 6 | 0x16 = U+0416, code 0xC6. Lead bytes 0xC0 and 0xC1 are left to
      // decodeUtf8, which rejects them.
      const char32_t cp = (char32_t{c & 0x1Fu} << 6) | (static_cast<unsigned char>(utf8[pos + 1]) & 0x3Fu);
      const int code = table[cp];
      *w++ = code < 0 ? '?' : static_cast<char>(code);
      pos += 2;
      continue;
    }
    // U+FFFD lies above kMaxMapped, so each invalid byte ends as one '?'.
    const int code = cp1251CodeOf(decodeUtf8(utf8, pos));
    *w++ = code < 0 ? '?' : static_cast<char>(code);
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
}

std::string utf8ToCp1251(std::string_view utf8) {
  std::string out;
  appendUtf8AsCp1251(out, utf8);
  return out;
}

// An invalid byte counts as one character, in step with offsetOfChar.
int charCount(std::string_view s) {
  int n = 0;
  std::size_t pos = 0;
  while (pos < s.size()) {
    decodeUtf8(s, pos);
    ++n;
  }
  return n;
}

namespace {
// Byte offset of character index n (0-based), or s.size() when there are fewer.
std::size_t offsetOfChar(std::string_view s, int n) {
  std::size_t pos = 0;
  for (int i = 0; i < n && pos < s.size(); ++i) decodeUtf8(s, pos);
  return pos;
}
}  // namespace

std::string_view leftChars(std::string_view s, int n) {
  if (n <= 0) return s.substr(0, 0);
  return s.substr(0, offsetOfChar(s, n));
}

std::string_view rightChars(std::string_view s, int n) {
  const int total = charCount(s);
  // Tested before the subtraction below, so total - n stays between 1 and total - 1. For six
  // Cyrillic letters and n = 2 the cut is at character 4, byte 8.
  if (n >= total) return s;
  if (n <= 0) return s.substr(s.size());
  return s.substr(offsetOfChar(s, total - n));
}

std::string_view midChars(std::string_view s, int start, int n) {
  // A start below 1 does not shorten n: start 0 with n = 2 still gives the first two characters. A
  // start past the end gives an empty view.
  if (start < 1) start = 1;
  const std::size_t from = offsetOfChar(s, start - 1);
  const std::string_view rest = s.substr(from);
  if (n < 0) return rest;
  return leftChars(rest, n);
}

int ansiCode(std::string_view s) {
  if (s.empty()) return -1;
  std::size_t pos = 0;
  const int code = cp1251CodeOf(decodeUtf8(s, pos));
  return code < 0 ? '?' : code;
}

std::string ansiChar(int code) {
  std::string out;
  // Only the low eight bits count: 448 gives the same character as 192.
  appendUtf8(out, codePointOfCp1251(static_cast<std::uint8_t>(code & 0xFF)));
  return out;
}

char32_t upperChar(char32_t cp) {
  if (cp >= U'a' && cp <= U'z') return cp - 32;
  // The basic letters lie 0x20 apart, the additional ones 0x50 (U+0451 to U+0401), and U+0490 and
  // U+0491 are neighbours.
  if (cp >= 0x0430 && cp <= 0x044F) return cp - 0x20;
  if (cp >= 0x0450 && cp <= 0x045F) return cp - 0x50;
  if (cp == 0x0491) return 0x0490;
  return cp;
}

// The inverse of upperChar. Each letter must keep its UTF-8 length, because appendLowerText writes
// the result over the same number of bytes.
char32_t lowerChar(char32_t cp) {
  if (cp >= U'A' && cp <= U'Z') return cp + 32;
  if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;
  if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;
  if (cp == 0x0490) return 0x0491;
  return cp;
}

namespace {
template <class F>
std::string mapChars(std::string_view s, F f) {
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  while (pos < s.size()) {
    const std::size_t start = pos;
    const char32_t cp = decodeUtf8(s, pos);
    const char32_t mapped = f(cp);
    // Copying the source bytes keeps an invalid byte as it is; encoding the U+FFFD it decodes to
    // would replace it with three others.
    if (mapped == cp) {
      out.append(s.substr(start, pos - start));
    } else {
      appendUtf8(out, mapped);
    }
  }
  return out;
}
}  // namespace

std::string upperText(std::string_view s) { return mapChars(s, upperChar); }

void appendLowerText(std::string& out, std::string_view s) {
  // Every letter changes case within its own encoded length: written in place.
  const std::size_t start = out.size();
  // Source and target share the offset pos, so the size is already final. s must not view out,
  // whose buffer may move here.
  out.resize(start + s.size());
  char* w = out.data() + start;
  const std::size_t n = s.size();
  std::size_t pos = 0;
  while (pos < n) {
    const auto c = static_cast<unsigned char>(s[pos]);
    if (c < 0x80) {
      w[pos++] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      continue;
    }
    // The Cyrillic letters: two-byte sequences, lower-cased without the general path.
    if (c >= 0xC2 && c <= 0xDF && pos + 1 < n && isContinuation(static_cast<unsigned char>(s[pos + 1]))) {
      const char32_t lower = lowerChar((char32_t{c & 0x1Fu} << 6) | (static_cast<unsigned char>(s[pos + 1]) & 0x3Fu));
      // Both bytes are rewritten because the lead can change too: U+0420 (0xD0 0xA0) becomes
      // U+0440 (0xD1 0x80).
      w[pos] = static_cast<char>(0xC0 | (lower >> 6));
      w[pos + 1] = static_cast<char>(0x80 | (lower & 0x3F));
      pos += 2;
      continue;
    }
    // Longer and invalid sequences have no case: kept byte for byte.
    const std::size_t from = pos;
    // Called only to advance pos over the sequence.
    decodeUtf8(s, pos);
    std::memcpy(w + from, s.data() + from, pos - from);
  }
}

std::string lowerText(std::string_view s) {
  std::string out;
  appendLowerText(out, s);
  return out;
}

std::string_view trimLeft(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  // A text of blanks alone gives an empty view at its end; trimRight gives one at its start.
  return first == std::string_view::npos ? s.substr(s.size()) : s.substr(first);
}

std::string_view trimRight(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? s.substr(0, 0) : s.substr(0, last + 1);
}

std::string_view trimSpaces(std::string_view s) { return trimRight(trimLeft(s)); }

}  // namespace model
