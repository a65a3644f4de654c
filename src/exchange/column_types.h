#pragma once
// The types of an imported table's columns and the installation of its cells into a new
// base: the number and date rules of an import, the recognition pass that decides each
// column (number first, then date, else quality while no cell says otherwise, else text), the
// states of the quality columns collected from every record row, the type cycle of a click on
// the preview, and the values stored by type.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/source_table.h"
#include "model/base.h"
#include "model/locale_formats.h"

namespace model {
class Dialogs;
}

namespace exchange {

// A number: digits with a point or a comma (12.5, 1,5), as the program reads typed numbers.
std::optional<double> importNumber(std::string_view text);

// How a date is written: the order of its day, month and year, and the separators it may
// have between them.
using model::DateOrder;
struct DateForm {
  DateOrder order = DateOrder::DayMonthYear;
  std::string separators = ".-/";
};
// The form of a locale's short date pattern ("M/d/yy", "dd.MM.yyyy", "yyyy-MM-dd"): the
// order of its fields and the separator after the first; a separator no date can be read
// with (a blank, a letter) gives ".".
DateForm shortDateForm(std::string_view pattern);
// The forms a pasted date is read in, in this order: the locale's short date form, and the
// program's own day.month.year. A locale that writes day first reads ".", "-" and "/" alike.
std::vector<DateForm> pastedDateForms(const DateForm& locale);

// A date in a form: three groups of digits joined by one of its separators (the same twice), in
// its order (a year of one or two digits by the typed-year rule); a year-month-day date with a
// four-digit year reads in every form. Its day number, or nullopt when it is no date of the
// calendar in that form.
std::optional<std::int32_t> importDate(std::string_view text, const DateForm& form = {});
// Empty or blanks only: no value and no state.
bool blankCell(std::string_view text);

// Row 0 of a parameter's preview column: after recognition (" 3 число") and after a click
// (" 3 число   ").
std::string recognisedCaption(int p, int type);
std::string clickedCaption(int p, int type);
// The click's cycle: text -> number -> date -> quality -> text; other types stay.
std::int16_t nextImportType(std::int16_t type);

// The type the cells of parameter p decide. A column is of dates when every text of it reads
// as a date in one of the forms (pastedDateForms); else it is text.
std::int16_t recogniseColumn(const WorkTable& table, int p, const DateForm& locale = {});

// The question when a quality column has more distinct texts than the menu has rows: true
// (OK) grows the menu by 10 rows, false makes the column text.
using FullMenuAnswer = std::function<bool(int p, const std::string& name, int menuRows)>;
// The full-menu question as a message box.
FullMenuAnswer fullMenuQuestion(model::Dialogs& dialogs);

// The states of quality parameter p: every distinct non-blank text of its record rows in the
// order of first appearance. On a full menu the answer grows it (every parameter's menu) or
// makes p text; false then.
bool collectStates(model::Base& base, const WorkTable& table, int p, const FullMenuAnswer& answer);

// The new base for the table: its counts (menuRows rows of menu, the reserves of like),
// every array allocated, then the type of every column and the states of the quality ones.
// progress(columnsDone, columns) after each column. Throws model::AllocationError.
void RecognizeColumns(model::Base& base, const model::Base& like, int menuRows, const WorkTable& table,
                      const FullMenuAnswer& answer, const std::function<void(int, int)>& progress = {},
                      const DateForm& locale = {});

// A cell of a date column that read as no date and so holds no value.
struct UnreadDate {
  int param = 0;
  int record = 0;
};

// The names of parameters and records and every value by its parameter's type; a quality
// parameter without states becomes text; a parameter of another type keeps no states. A date
// column is read in the one of the forms (pastedDateForms) that reads the most of its cells;
// the cells it does not read are returned. progress as above.
std::vector<UnreadDate> InstallTable(model::Base& base, const WorkTable& table,
                                     const std::function<void(int, int)>& progress = {}, const DateForm& locale = {});

// The message that names the date cells left empty (the first 20 of them); empty for none.
std::string unreadDatesText(const model::Base& base, const std::vector<UnreadDate>& unread);

}  // namespace exchange
