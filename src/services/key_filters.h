#pragma once
// The key filters every text box passes a typed key through before it takes it, and the
// text cleaning of clipboard texts and file names. A key is its Windows-1251 character
// code; a filter returns the code to keep, or kDropKey to drop the key, so the card, the
// table editor and the selection windows share one rule and tests need no window.

#include <string>
#include <string_view>

#include "model/locale_formats.h"
#include "model/service_state.h"

namespace services {

inline constexpr int kDropKey = 0;

// Number boxes: Enter, Backspace, minus and digits pass; any other key becomes the decimal
// separator while the text holds none, and is dropped once it does.
int FilterNumberKey(int key, std::string_view text, const model::LocaleFormats& formats);

// Mode 0: texts of the questionnaire editor (a double quote types « and » in turn).
// Mode 1: number cells of the settings grids; the text is kept here and updated.
// Another mode leaves key and text as they are.
int FilterCardKey(int mode, int key, std::string& text, model::ServiceState& state,
                  const model::LocaleFormats& formats);
// Mode 0: texts of the settings window, which never hold a comma, a quote or a line end.
// Mode 1: as FilterCardKey.
int FilterSettingsKey(int mode, int key, std::string& text, const model::LocaleFormats& formats);

// The new-record name and ID boxes and the search box of the card: digits, capitals and a
// few signs pass; small letters become capitals on an empty box when firstLetter > 0, or
// on a box with text when allLetters is 1. Ё and ё count as letters.
int FilterCodeKey(int key, int firstLetter, int allLetters, std::string_view text);

// Fields written as comma-separated items: double quote and comma are dropped.
int FilterQuoteCommaKey(int key);

// « (171) and » (187) in turn, across every box.
int AlternateQuote(model::ServiceState& state);

// Every double quote and slash becomes "-", in place.
void CleanText(std::string& text);
// Every character but digits, Latin letters and the codes 192..255 becomes "-".
std::string ReplaceNonAlphanumeric(std::string_view text);

}  // namespace services
