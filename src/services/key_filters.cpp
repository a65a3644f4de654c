/*
 * Decides, for one typed key at a time, what a box receives: the code itself, a replacement or
 * kDropKey. The card and settings filters branch on mode and share one number-cell routine, the
 * only key filter that edits the caller's text. Whose turn it is between the two quote signs lives
 * in ServiceState and so outlasts the call.
 */
#include "services/key_filters.h"

#include "model/cp1251.h"

namespace services {

namespace {

// Ё and ё lie outside the block 192..255 of the other Russian letters, so range tests miss them.
constexpr int kBackspace = 8, kEnter = 13, kQuote = 34, kMinus = 45;
constexpr int kCapitalYo = 168, kSmallYo = 184;

bool isDigit(int key) { return key >= '0' && key <= '9'; }

bool holds(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// The number cells of the settings grids: the text is kept by the filter.
int filterNumberCell(int key, std::string& text, const model::LocaleFormats& formats) {
  const char sep = formats.decimalSeparator;
  int result = kDropKey;
  if (isDigit(key)) {
    result = key;
  } else if (key == ',' || key == '<' || key == '.' || key == '>' || key == '/' || key == '?' || key == ' ') {
    // With ',' as separator, '.' turns "3" into "3,"; a second one is dropped.
    if (!holds(text, sep)) result = static_cast<unsigned char>(sep);
  } else if (key == kBackspace) {
    // Backspace returns kDropKey even when it shortens text, so a caller sees the change only in
    // text.
    if (!text.empty()) {
      // Remove the last character, not the last byte.
      std::size_t pos = 0, last = 0;
      // For "1я", three bytes, last goes 0, 1 and the erase leaves "1".
      while (pos < text.size()) {
        last = pos;
        model::decodeUtf8(text, pos);
      }
      text.erase(last);
    }
  }
  if (result != kDropKey) text += model::ansiChar(result);
  return result;
}

// Codes 8 to 31 are left to the callers, which differ: the card keeps 10 and 13, the settings
// window drops both.
bool droppedFromText(int key) {
  return (key >= 1 && key <= 7) || key == 92 || key == 94 || key == 96 || key == 39 || (key >= 127 && key <= 159);
}

}  // namespace

int FilterNumberKey(int key, std::string_view text, const model::LocaleFormats& formats) {
  if (key == kEnter || key == kBackspace || key == kMinus || isDigit(key)) return key;
  if (holds(text, formats.decimalSeparator)) return kDropKey;
  return static_cast<unsigned char>(formats.decimalSeparator);
}

int FilterCardKey(int mode, int key, std::string& text, model::ServiceState& state,
                  const model::LocaleFormats& formats) {
  if (mode == 1) return filterNumberCell(key, text, formats);
  if (mode != 0) return key;
  if (key == kQuote) return AlternateQuote(state);
  if (droppedFromText(key) || key == 9 || key == 11 || key == 12 || (key >= 14 && key <= 31)) return kDropKey;
  return key;
}

int FilterSettingsKey(int mode, int key, std::string& text, const model::LocaleFormats& formats) {
  if (mode == 1) return filterNumberCell(key, text, formats);
  if (mode != 0) return key;
  if (droppedFromText(key) || (key >= 9 && key <= 31) || key == kQuote || key == ',') return kDropKey;
  return key;
}

int FilterCodeKey(int key, int firstLetter, int allLetters, std::string_view text) {
  const bool small = (key >= 'a' && key <= 'z') || (key >= 224 && key <= 255) || key == kSmallYo;
  if (small) {
    const bool upper = text.empty() ? firstLetter > 0 : allLetters == 1;
    if (!upper) return key;
    // Subtracting 32 suits both alphabets (97 to 65, 224 to 192), but ё and Ё are only 16 apart.
    return key == kSmallYo ? kCapitalYo : key - 32;
  }
  if (key == kBackspace || key == kEnter || key == ' ' || key == kMinus || key == '.' || key == '/' || isDigit(key) ||
      key == '?' || (key >= 'A' && key <= 'Z') || (key >= 192 && key <= 223) || key == kCapitalYo)
    return key;
  return kDropKey;
}

int FilterQuoteCommaKey(int key) { return key == kQuote || key == ',' ? kDropKey : key; }

int AlternateQuote(model::ServiceState& state) {
  state.AlternateQuoteOn = !state.AlternateQuoteOn;
  // The flag is already flipped here, so true means « was given last.
  return state.AlternateQuoteOn ? 171 : 187;
}

void CleanText(std::string& text) {
  // Going by bytes cannot split a UTF-8 character, whose bytes beyond ASCII are all above 127.
  for (char& c : text)
    if (c == '"' || c == '/') c = '-';
}

std::string ReplaceNonAlphanumeric(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Decoding first gives one "-" per character, not per byte: "a б.txt" becomes "a-б-txt".
    const char32_t c = model::decodeUtf8(text, pos);
    const int code = model::cp1251CodeOf(c);
    const bool kept =
        (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || code >= 192;
    if (kept) model::appendUtf8(out, c);
    else out += '-';
  }
  return out;
}

}  // namespace services
