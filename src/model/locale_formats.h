#pragma once
// The separators of the user's locale, used only to display and to parse what is typed
// (files and the journal always use a point). Set from the locale at start; tests pin them.

#include <string>

namespace model {

struct LocaleFormats {
  // The separator the locale writes in a number (DecimalSeparator).
  char decimalSeparator = ',';
  // The separator the locale's number check accepts (NumberInputSeparator), and the one the
  // card puts in place of a typed "," or "." (IsNumericSeparator).
  char numberInputSeparator = ',';
  char isNumericSeparator = ',';
  // The separator of the point-only number reader (ValSeparator): always a point.
  char valSeparator = '.';
  char dateSeparator = '.';
  // What the locale puts between groups of three digits of a whole number (a no-break
  // space for Russian).
  std::string groupSeparator = "\xC2\xA0";
};

// A date separator that a date can be read back with: ".", "-" or "/"; any other gives ".".
inline char readableDateSeparator(char c) { return c == '.' || c == '-' || c == '/' ? c : '.'; }

}  // namespace model
