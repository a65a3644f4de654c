#pragma once
// The price list of a department turned into parameters of the open base, in three steps of
// the price window: the table pasted from a spreadsheet is staged and shown in the price
// grid, the base is saved and read again with room for it, and the parameters are
// appended. The choice parameters' states name the positions and link each priced one to
// its parameter by "[n]"; "ВИД ОПЛАТЫ" names the funding sources; each position's parameter
// holds its prices by source, which the card writes for the record's payment type.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "services/grid.h"

namespace model {
class Session;
}

namespace payments {

inline constexpr const char* kPriceCaption = "СТАТИСТИКА";
inline constexpr int kPriceColumns = 12;
inline constexpr int kPriceTextMinimum = 200;
// Above this many lines the grid shows only its first kLongPriceRows rows.
inline constexpr int kPriceLinesShownWhole = 10000;
inline constexpr int kLongPriceRows = 1000;

inline constexpr const char* kNoPriceTableText =
    "ВЫ НЕ СДЕЛАЛИ КОПИЮ ТАБЛИЦЫ (БАЗЫ) ДАННЫХ в EXCEL\r\rВ EXCEL выделить область таблицы и нажать CTRL+C\r"
    "или правой кнопкой мыши <копировать> \r\r И НАЖМИТЕ < ДАЛЕЕ > ";
inline constexpr const char* kInstallFailedText = "Сбой установки";
inline constexpr const char* kShowPriceFirstText = "Сначала покажите таблицу прайса (шаг 1)";
inline constexpr const char* kTooManyChoicesText = "Выборов больше, чем пустых позиций + 1";
inline constexpr const char* kPaymentKindName = "ВИД ОПЛАТЫ";
inline constexpr const char* kEmptySlotName = "пустой";
inline constexpr const char* kChoiceName = "Выбор -";

// The headers of the price grid's columns 0..9; columns 10 and 11 keep the numbers of a
// table that wide.
inline constexpr std::array<const char*, 10> kPriceHeaders = {"№",       "ID ",     "name position", "ОМС", "ВМП(ОМС)",
                                                              "ВМП(ГЗ)", "ПМУ(Х3)", "ПКА",           "ДМС", "бюджет"};

// "объем данных > 10 000  - " and the line count.
std::string longPriceTableText(int lines);

// The pasted table as step 1 staged it: every line with the cells the grid shows (1 up to
// the first line's count, at most 11), and the grid's header row. Step 3 installs from it,
// so a table longer than the grid shows is installed whole.
class PriceTable {
 public:
  bool shown() const { return shown_; }
  // The pasted lines (R) and the tabs of the first line (T).
  int lines() const { return lines_; }
  int tabs() const { return tabs_; }
  // Line 1..lines(), column 0..11; line 0 is the header row. Empty outside.
  const std::string& cell(int line, int column) const;
  bool hasPrice(int line) const { return !cell(line, 3).empty(); }

 private:
  friend bool showPriceTable(model::Session&, std::string_view, PriceTable&, services::Grid&);
  std::vector<std::string> cells_;  // (lines + 1) x kPriceColumns, row by row
  int lines_ = 0;
  int tabs_ = 0;
  bool shown_ = false;
};

// Step 1: the clipboard text staged and laid out in the grid (12 columns, one fixed row and
// column, the headers, widths and alignments, the rows numbered from row 2). Shorter than
// kPriceTextMinimum characters: kNoPriceTableText; a line of more than 12 cells:
// kInstallFailedText; either way the grid and the staged table stay as they were. More
// than kPriceLinesShownWhole lines: the message, and the grid shows kLongPriceRows rows.
bool showPriceTable(model::Session& s, std::string_view text, PriceTable& table, services::Grid& grid);

// Step 2: the base saved with its reserves of parameters and menu rows raised by the
// table's lines + 1, read again so that its arrays have that room, and its own reserves
// put back. A pending structure change is saved in full. False when the save failed (the
// user is told; nothing is read).
bool makeRoomForPrices(model::Session& s, const PriceTable& table);

// The parameter numbers of an installation after ParamCount np0 with n empty slots:
// the choices np0 + 1 .., the payment kind p0 = np0 + n + 2, the positions p0 + 1 ..
struct PriceNumbering {
  int np0 = 0, n = 0, k = 0, r = 0;
  int p0() const { return np0 + n + 2; }
  int last() const { return p0() + r; }
};

// The texts of the price window's boxes as numbers (Val): negative counts as 0.
int priceCount(std::string_view text);

// Step 3: appends the choices, the empty slots, "ВИД ОПЛАТЫ" and one parameter per staged
// line after ParamCount, raising MenuRowCount (and the menu capacity) as needed, and marks
// the structure changed. Writes nothing and tells why when no table was shown, k > n + 1
// or the base lacks room for n + R + 2 parameters. Returns whether it installed.
bool installPriceList(model::Session& s, const PriceTable& table, int n, int k, bool addSourceName);

// The text of price state `column` (3..9) of staged line r.
std::string priceStateText(const PriceTable& table, int r, int column, bool addSourceName);

}  // namespace payments
