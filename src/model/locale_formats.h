#pragma once
// The separators of the user's locale, used only to display and to parse what is typed
// (files and the journal always use a point). Set from the locale at start; tests pin them.

namespace model {

struct LocaleFormats {
  char decimalSeparator = ',';
  char dateSeparator = '.';
};

}  // namespace model
