/*
 * Turns a price table pasted as text into parameters of the open base. showPriceTable splits the
 * text into a PriceTable and fills the grid from it, makeRoomForPrices has the base saved and read
 * again with larger reserves, and installPriceList appends the parameters. The staged table links
 * the steps: the last one reads it and not the grid, so the grid may show fewer lines than are
 * installed. Room has to be made before installing, because installPriceList refuses when the
 * base's arrays are too short.
 */
#include "payments/price_list.h"

#include <algorithm>
#include <cmath>

#include "services/reserves.h"
#include "model/allocation.h"
#include "model/base_file.h"
#include "model/cp1251.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "selection/decomposition.h"
#include "services/clipboard_tables.h"
#include "services/structure_save.h"

namespace payments {

namespace {

namespace Align = services::GridAlign;

// cell() returns a reference, so the empty answer has to outlive the call.
const std::string kNoText;

constexpr int kWidths[] = {500, 1500, 7000, 800, 800, 800, 800, 800, 800, 800};

}  // namespace

std::string longPriceTableText(int lines) {
  return "объем данных > 10 000  -  " + std::to_string(lines) + " строк для настройки покажу только 1000";
}

const std::string& PriceTable::cell(int line, int column) const {
  if (line < 0 || line > lines_ || column < 0 || column >= kPriceColumns) return kNoText;
  return cells_[static_cast<std::size_t>(line) * kPriceColumns + static_cast<std::size_t>(column)];
}

bool showPriceTable(model::Session& s, std::string_view text, PriceTable& table, services::Grid& grid) {
  if (model::charCount(text) < kPriceTextMinimum) {
    s.dialogs().message(kNoPriceTableText);
    return false;
  }
  // Staged apart first: a line wider than the grid leaves everything as it was.
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> line;
  bool tooWide = false;
  services::splitClipboardTable(text, [&](std::string_view cell, bool rowEnd) {
    // The callback cannot stop the splitting, so a 13th cell only sets the flag and the refusal
    // waits until the whole text is through.
    if (static_cast<int>(line.size()) < kPriceColumns) line.emplace_back(cell);
    else tooWide = true;
    if (!rowEnd) return;
    lines.push_back(std::move(line));
    // A moved-from vector has no guaranteed content; clear() makes it empty for the next line.
    line.clear();
  });
  if (tooWide) {
    s.dialogs().message(kInstallFailedText);
    return false;
  }
  const int count = static_cast<int>(lines.size());
  if (count > kPriceLinesShownWhole) s.dialogs().message(longPriceTableText(count));
  // The first line sets the width of the whole table: 9 cells give 8 tabs and columns 1..9, and a
  // tenth cell in a later line is dropped.
  const int tabs = lines.empty() ? 0 : static_cast<int>(lines.front().size()) - 1;
  const int shownColumns = tabs + 1;  // cells 1..T + 1 of every line

  PriceTable staged;
  staged.lines_ = count;
  staged.tabs_ = tabs;
  staged.shown_ = true;
  staged.cells_.assign(static_cast<std::size_t>(count + 1) * kPriceColumns, std::string());
  for (int r = 1; r <= count; ++r) {
    std::vector<std::string>& cells = lines[static_cast<std::size_t>(r - 1)];
    for (int c = 1; c <= std::min<int>(shownColumns, static_cast<int>(cells.size())); ++c)
      staged.cells_[static_cast<std::size_t>(r) * kPriceColumns + static_cast<std::size_t>(c)] =
          std::move(cells[static_cast<std::size_t>(c - 1)]);
  }
  // The header row: the numbers of the columns, then the headers over the first ten.
  auto header = [&](int c) -> std::string& { return staged.cells_[static_cast<std::size_t>(c)]; };
  // The numbers go in first and the fixed headers then overwrite columns 0..9, so only columns 10
  // and 11 can keep theirs, "9" and "10".
  for (int c = 2; c <= std::min(tabs + 1, kPriceColumns - 1); ++c) header(c) = std::to_string(c - 1);
  for (int c = 0; c < static_cast<int>(kPriceHeaders.size()); ++c)
    header(c) = kPriceHeaders[static_cast<std::size_t>(c)];

  const int rows = count > kPriceLinesShownWhole ? kLongPriceRows : count + 1;
  grid.setCols(1);
  grid.setRows(1);
  grid.setTextMatrix(0, 0, {});
  grid.setCols(kPriceColumns);
  grid.setRows(rows);
  // With no lines the header is the only row and is not fixed.
  grid.setFixedRows(rows > 1 ? 1 : 0);
  grid.setFixedCols(1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 1; c < kPriceColumns; ++c) grid.setTextMatrix(r, c, staged.cell(r, c));
    // Column 0 is numbered from the second pasted line: row 1 stays blank, row 2 shows "1", row 5
    // shows "4".
    grid.setTextMatrix(r, 0, r >= 2 ? std::to_string(r - 1) : r == 0 ? std::string(kPriceHeaders[0]) : std::string());
  }
  for (int c = 0; c < static_cast<int>(std::size(kWidths)); ++c) grid.setColWidth(c, kWidths[c]);
  grid.setColAlignment(1, Align::LeftCenter);
  grid.setColAlignment(2, Align::LeftCenter);
  grid.setColAlignment(3, Align::CenterTop);
  // Replaced only after the grid is filled, so an earlier return keeps the previously staged
  // table.
  table = std::move(staged);
  return true;
}

bool makeRoomForPrices(model::Session& s, const PriceTable& table) {
  model::Base& b = s.base;
  // Copied by value, because the base is read again with the raised reserves and these are the
  // values to put back.
  const model::Cell ownParams = b.ParamReserve;
  const std::int16_t ownMenuRows = b.MenuRowReserve;
  const long long extra = table.lines() + 1;
  // With a reserve of 10 and 50 lines the text is "61". nearbyint takes halves to the even number
  // by default, so 2.5 counts as 2.
  const auto reserve = [&](double own) { return std::to_string(static_cast<long long>(std::nearbyint(own)) + extra); };
  s.shell().setBusyPointer(true);
  const bool done = services::IncreaseCapacity(s, reserve(model::numericValue(ownParams)), reserve(ownMenuRows));
  s.shell().setBusyPointer(false);
  // The capacities just allocated stay until the next read; the base keeps its own reserves.
  if (done) {
    s.base.ParamReserve = ownParams;
    s.base.MenuRowReserve = ownMenuRows;
  }
  return done;
}

int priceCount(std::string_view text) {
  const double v = std::nearbyint(model::leadingNumber(text));
  // Written as a negated comparison so that NaN gives 0 as well. The cap of 1e6 keeps the cast and
  // later sums such as n + r + 2 within int.
  if (!(v > 0)) return 0;
  return static_cast<int>(std::min(v, 1e6));
}

// A price of "1200" with ID "A1" gives "1200  A1", and in column 3 with addSourceName "1200  A1
// ОМС". A missing price gives the column's header or "-", not an empty text, so countStates still
// counts that state.
std::string priceStateText(const PriceTable& table, int r, int column, bool addSourceName) {
  const std::string& price = table.cell(r, column);
  if (price.empty()) return addSourceName ? table.cell(0, column) : std::string("-");
  std::string text = price + "  " + table.cell(r, 1);
  if (addSourceName && column == 3) text += "  " + table.cell(0, 3);
  return text;
}

bool installPriceList(model::Session& s, const PriceTable& table, int n, int k, bool addSourceName) {
  model::Base& b = s.base;
  if (!table.shown()) {
    s.dialogs().message(kShowPriceFirstText);
    return false;
  }
  if (k > n + 1) {
    s.dialogs().message(kTooManyChoicesText);
    return false;
  }
  // With ParamCount 40, n = 3 and 50 lines, the slots are 41..44, the payment kind is 45 and the
  // positions are 46..95. That is 3 + 50 + 2 = 55 new parameters.
  const PriceNumbering num{b.ParamCount, n, k, table.lines()};
  const int needed = n + num.r + 2;
  if (num.last() > selection::freeColumns(b) + b.ParamCount || num.last() > b.ParamTypes.upper() ||
      num.last() > b.ParamNames.upper()) {
    s.dialogs().message(selection::shortageText(needed, selection::freeColumns(b)));
    return false;
  }
  constexpr int kSources = kPriceColumns - 3;  // the states of "ВИД ОПЛАТЫ"
  // Each choice needs one state row per line, while the payment kind needs 9 rows even when there
  // are no choices.
  const int menuRows = std::max(k > 0 ? num.r : 0, kSources);
  if (menuRows > b.MenuRowCapacity) {
    // Grown before the first parameter is written, so a failed allocation returns with no
    // parameter touched.
    try {
      model::GrowMenuRows(b, menuRows);
    } catch (const model::AllocationError&) {
      s.dialogs().message(kInstallFailedText);
      return false;
    }
  }
  const auto text = [](const std::string& t) { return model::Cell::text(t); };
  const auto name = [&](int p, const std::string& t, std::int16_t type) {
    b.ParamNames(p) = text(t);
    b.ParamTypes(p) = type;
    // Zeroed so that an empty slot or an unpriced position has no states; countStates sets the
    // number for the others.
    b.StateCounts(p) = 0;
  };
  // The state count a read of the base derives: the last state with a text.
  const auto countStates = [&](int p, int upTo) {
    // Gaps count too: texts in states 1, 2 and 5 give 5.
    int last = 0;
    for (int j = 1; j <= upTo; ++j)
      if (!model::cellText(b.StateNames(p, j)).empty()) last = j;
    b.StateCounts(p) = static_cast<std::int16_t>(last);
  };
  // Marks all n + 1 slots as empty; the loop over k below then renames the first k, which is why k
  // may reach n + 1.
  for (int p = num.np0 + 1; p <= num.np0 + 1 + n; ++p) name(p, kEmptySlotName, model::ParamType::Text);

  const int p0 = num.p0();
  name(p0, kPaymentKindName, model::ParamType::Quality);
  // Column c becomes state c - 2 here and in the positions below, so a source and its price share
  // a state number: column 5 is state 3 in both.
  for (int c = 3; c < kPriceColumns; ++c) b.StateNames(p0, c - 2) = text(table.cell(0, c));
  countStates(p0, kSources);

  for (int r = 1; r <= num.r; ++r) {
    const int p = p0 + r;
    // Only column 3 decides: a position priced solely in another column gets no states.
    const bool priced = table.hasPrice(r);
    name(p, table.cell(r, 2), model::ParamType::Text);
    if (!priced) continue;
    for (int c = 3; c <= kPriceColumns - 3; ++c)
      b.StateNames(p, c - 2) = text(priceStateText(table, r, c, addSourceName));
    countStates(p, kPriceColumns - 5);
  }

  for (int j = 1; j <= k; ++j) {
    const int p = num.np0 + j;
    name(p, kChoiceName + std::to_string(j), model::ParamType::Quality);
    for (int r = 1; r <= num.r; ++r) {
      std::string state = table.cell(r, 2);
      if (table.hasPrice(r)) state += " [" + std::to_string(p0 + r) + "]";
      b.StateNames(p, r) = text(state);
    }
    countStates(p, num.r);
  }
  // Raised last, when the new parameters are filled in.
  b.ParamCount = static_cast<std::int16_t>(num.last());
  if (menuRows > b.MenuRowCount) b.MenuRowCount = static_cast<std::int16_t>(menuRows);
  services::markStructureChanged(s);
  return true;
}

}  // namespace payments
