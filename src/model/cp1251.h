#pragma once
// Windows-1251 <-> UTF-8 at the file boundary, and the character helpers the program's
// rules are written in (lengths, parts, codes and case count characters, not bytes).

#include <cstdint>
#include <string>
#include <string_view>

namespace model {

// Bytes of the program's files (Windows-1251) to UTF-8. Every byte maps to one character,
// the byte 0x98 (unassigned in the code page) to U+0098, so the conversion is lossless.
std::string cp1251ToUtf8(std::string_view bytes);
void appendCp1251AsUtf8(std::string& out, std::string_view bytes);

// UTF-8 to Windows-1251. A character outside the code page becomes '?', as does a byte
// that is not valid UTF-8.
std::string utf8ToCp1251(std::string_view utf8);
void appendUtf8AsCp1251(std::string& out, std::string_view utf8);

// The Windows-1251 code of a Unicode code point, or -1 when the code page lacks it.
int cp1251CodeOf(char32_t cp);
// The code point of a Windows-1251 byte.
char32_t codePointOfCp1251(std::uint8_t code);

// Decodes one character at byte offset pos and advances pos; invalid bytes decode as
// U+FFFD one byte at a time.
char32_t decodeUtf8(std::string_view s, std::size_t& pos);
void appendUtf8(std::string& out, char32_t cp);

// Number of characters.
int charCount(std::string_view s);
// The first n characters (all when n is larger).
std::string_view leftChars(std::string_view s, int n);
// The last n characters.
std::string_view rightChars(std::string_view s, int n);
// From character start (1-based) on, at most n characters (n < 0: to the end).
std::string_view midChars(std::string_view s, int start, int n = -1);

// The Windows-1251 code of the first character ('?' = 63 for one outside the code page),
// or -1 for an empty text.
int ansiCode(std::string_view s);
// The one-character text of a Windows-1251 code (0..255).
std::string ansiChar(int code);

// Upper and lower case of every letter of the code page (Latin, Cyrillic with Ё and the
// other Cyrillic letters of the code page); other characters stay as they are.
char32_t upperChar(char32_t cp);
char32_t lowerChar(char32_t cp);
std::string upperText(std::string_view s);
std::string lowerText(std::string_view s);
// The lower case of s appended to out; it has as many bytes as s.
void appendLowerText(std::string& out, std::string_view s);

// Spaces (only the blank, 32) removed at the start, the end or both.
std::string_view trimLeft(std::string_view s);
std::string_view trimRight(std::string_view s);
std::string_view trimSpaces(std::string_view s);

}  // namespace model
