/*
 * Keeps the data behind the blank layout grid: the page list, the rows shown and the number being
 * typed. Choosing a page fills the rows from the base; each accepted key is then parsed from the
 * whole buffer and stored at once, while the cell shows the raw text until it is left.
 */
#include "settings/blank_layout.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "model/session.h"
#include "services/card_pages.h"
#include "services/key_filters.h"

namespace settings {

namespace {
constexpr int kDelete = 46;
}  // namespace

void BlankLayout::Nastr_form_Click() {
  const model::Base& b = s_.base;
  m_.pages.clear();
  for (int i = 0; i <= b.PageCount; ++i)
    m_.pages.push_back(std::to_string(i) + "." + (b.PageNames.inBounds(i) ? b.PageNames(i) : std::string()));
  // One row for position 0 and one for each possible parameter; a negative capacity still leaves
  // one row.
  m_.rows.assign(static_cast<std::size_t>(std::max<int>(b.ParamCapacity, 0) + 1), {});
}

std::int16_t* BlankLayout::excelCell(int position, int col) {
  model::Base& b = s_.base;
  // Columns other than 2 fall to PageExcelColumn here, but the test below turns away all but 2 and
  // 3 before the reference is used.
  auto& table = col == 2 ? b.PageExcelRow : b.PageExcelColumn;
  if ((col != 2 && col != 3) || !table.inBounds(position, page_)) return nullptr;
  return &table(position, page_);
}

void BlankLayout::showRow(int row, int position) {
  const model::Base& b = s_.base;
  auto& r = m_.rows[static_cast<std::size_t>(row)];
  r[0] = std::to_string(position);
  // Position 0 has no parameter to look up; Spisok1_Click writes its caption afterwards.
  if (position > 0) {
    const int p = b.PageColumns.inBounds(position, page_) ? b.PageColumns(position, page_) : -1;
    r[1] = b.ParamNames.inBounds(p) ? model::cellText(b.ParamNames(p)) : std::string();
  }
  for (int col : {2, 3})
    if (std::int16_t* cell = excelCell(position, col)) r[static_cast<std::size_t>(col)] = std::to_string(*cell);
}

void BlankLayout::Spisok1_Click(int index) {
  m_.listIndex = index;
  // With no page chosen the grid shows page 0, each position with its own parameter.
  page_ = index < 0 ? 0 : index;
  m_.gridShown = true;
  const model::Base& b = s_.base;
  const int last = services::lastPagePosition(b, page_);
  m_.rows.assign(static_cast<std::size_t>(last) + 1, {});
  if (index < 0) {
    m_.title = kNoPageTitle;
  } else {
    m_.title = b.PageNames.inBounds(page_) ? b.PageNames(page_) : std::string();
  }
  for (int j = 0; j <= last; ++j) showRow(j, j);
  m_.rows[0][1] = "ФИО";
  buffer_.clear();
}

void BlankLayout::Grid44_SelChange() { buffer_.clear(); }

void BlankLayout::Grid44_KeyPress(int row, int col, int key) {
  // The buffer takes the key before the cell is checked, so it can change even where nothing is
  // stored.
  services::FilterSettingsKey(1, key, buffer_, s_.formats);
  if (row < 0 || row >= static_cast<int>(m_.rows.size())) return;
  std::int16_t* cell = excelCell(row, col);
  if (cell == nullptr) return;
  std::string number = buffer_;
  for (char& c : number)
    if (c == s_.formats.decimalSeparator || c == ',') c = '.';
  // A buffer without a number reads as 0. Fractions round down, 2.7 to 2 and -2.5 to -3, and the
  // result is held within 16 bits before the cast.
  const double v = std::strtod(number.c_str(), nullptr);
  *cell = static_cast<std::int16_t>(std::clamp(std::floor(v), -32768.0, 32767.0));
  m_.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = buffer_ + kTypingMark;
}

void BlankLayout::Grid44_KeyDown(int row, int col, int keyCode) {
  if (keyCode != kDelete || row < 0 || row >= static_cast<int>(m_.rows.size())) return;
  std::int16_t* cell = excelCell(row, col);
  if (cell == nullptr) return;
  *cell = 0;
  // An empty buffer lets the next key begin a new number instead of continuing the deleted one.
  buffer_.clear();
  m_.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = kTypingMark;
}

void BlankLayout::Grid44_LeaveCell(int row, int col) {
  if (row < 0 || row >= static_cast<int>(m_.rows.size())) return;
  if (std::int16_t* cell = excelCell(row, col))
    m_.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::to_string(*cell);
}

}  // namespace settings
