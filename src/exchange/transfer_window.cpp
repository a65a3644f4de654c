/*
 * Chooses a range of records by registration date and writes it to a transfer file. A calendar
 * click sets a start or end day, conn0() or CCON1() searches the records for it and fills the
 * window's boxes, and SOXP0_Click() reads the record numbers back from those boxes, so the view
 * holds the range itself. LCLear_Click() works apart from this, evening out the dates so that they
 * do not fall from one record to the next.
 */
#include "exchange/transfer_window.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "exchange/transfer_file.h"
#include "model/clock.h"
#include "model/file_dialog.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "services/commits.h"
#include "services/value_format.h"

namespace exchange {

namespace {

std::string twoDigits(int n) {
  // Keeps the last two digits: 7 gives "07" and 123 gives "23".
  n = std::abs(n) % 100;
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

std::string defaultTransferFileName(const model::Session& s) {
  const model::LocalDateTime t = s.now();
  // On 5 March at 14:07 the name is "EXP-05-03 14_07.txt"; the underscore stands where a colon is
  // not allowed in Windows file names.
  return s.paths().fixFolder() + "/EXP-" + twoDigits(t.day) + "-" + twoDigits(t.month) + " " + twoDigits(t.hour) + "_" +
         twoDigits(t.minute) + ".txt";
}

TransferWindow::TransferWindow(model::Session& s, TransferView& view) : s_(s), view_(view) {}

std::int32_t TransferWindow::today() const {
  const model::LocalDateTime t = s_.now();
  return model::dayNumber(t.year, t.month, t.day);
}

std::optional<double> TransferWindow::regDate(std::int32_t r) const {
  const model::Base& b = s_.base;
  const int col = b.RegDateColumn;
  // The column is checked before the table is read, so a base without a usable date column gives
  // no date for each record instead of an access out of bounds.
  if (col < 0 || col > b.ParamCount || !b.ValueTable.inBounds(col, r)) return std::nullopt;
  const model::Cell& v = b.ValueTable(col, r);
  // A date held as a text never qualifies.
  if (!v.isNumber()) return std::nullopt;
  return v.asNumber();
}

void TransferWindow::Form_Load() {
  rangeEndDay_ = today();
  CCON1();
  // CCON1() has filled only box 1; copying it makes the opening range a single record, the last
  // one dated today or earlier.
  view_.setRecordBox(0, view_.recordBox(1));
  view_.setDateBox(0, view_.dateBox(1));
  view_.setSmoothCaption(kSmoothCaption);
}

void TransferWindow::conn0() {
  const std::int32_t now = today();
  for (std::int32_t r = 1; r <= s_.base.RecordCount; ++r) {
    const auto d = regDate(r);
    // The first match in record order wins, even if a later record has an earlier date. Dates
    // after today are passed over, and with no match the boxes stay as they were.
    if (d && *d >= rangeStartDay_ && *d <= now) {
      view_.setRecordBox(calendarBox_, std::to_string(r));
      view_.setDateBox(calendarBox_, services::formatOwnDate(*d));
      return;
    }
  }
}

void TransferWindow::CCON1() {
  for (std::int32_t r = s_.base.RecordCount; r >= 1; --r) {
    const auto d = regDate(r);
    if (d && *d <= rangeEndDay_) {
      view_.setRecordBox(1, std::to_string(r));
      view_.setDateBox(1, services::formatOwnDate(*d));
      return;
    }
  }
}

void TransferWindow::dTKR_Click(int i) {
  calendarBox_ = i == 1 ? 1 : 0;
  view_.showCalendar(calendarBox_, today());
}

void TransferWindow::MV_DateClick(std::int32_t day) {
  // Cleared before the search, since conn0() and CCON1() write nothing when no record fits and the
  // old record would otherwise stay beside the new day.
  view_.setDateBox(calendarBox_, "");
  view_.setRecordBox(calendarBox_, "");
  if (calendarBox_ == 0) {
    rangeStartDay_ = day;
    conn0();
  } else {
    rangeEndDay_ = day;
    CCON1();
  }
  view_.hideCalendar();
}

int TransferWindow::LCLear_Click() {
  if (s_.dialogs().message(kSmoothQuestion, model::Buttons::YesNo) != model::Answer::Yes) return 0;
  model::Base& b = s_.base;
  const int col = b.RegDateColumn;
  if (col < 0 || col > b.ParamCount) return 0;
  // A missing date reads as 0, and anything below 1 counts as no date in the tests below.
  const auto dateOf = [&](std::int32_t r) { return regDate(r).value_or(0); };
  // The last record with a date is the anchor: records after it keep their empty dates.
  std::int32_t anchor = b.RecordCount;
  while (anchor >= 1 && dateOf(anchor) < 1) --anchor;
  services::WriteAttempt attempt(s_);
  int changed = 0;
  // Goes from the anchor down, reading the next date from the table each time, so a date just
  // written carries on to earlier records. Dates 10, none, 15, 12 become 10, 12, 12, 12 with 2
  // changes.
  for (std::int32_t r = anchor - 1; r >= 1; --r) {
    const double next = dateOf(r + 1);
    const double own = dateOf(r);
    if ((own > next || own < 1) && attempt.write(col, r, model::Cell::number(next))) ++changed;
  }
  view_.setSmoothCaption(std::to_string(changed));
  return changed;
}

std::optional<long long> TransferWindow::boxRecord(int i) const {
  const std::string text = view_.recordBox(i);
  const double n = model::leadingNumber(text);
  // The bound keeps llround within range for any text typed in the box; a fraction goes to the
  // nearest record, 2.6 to 3.
  if (!std::isfinite(n) || std::fabs(n) > 1e15) return std::nullopt;
  return std::llround(n);
}

std::string TransferWindow::SOXP0_Click() {
  const auto first = boxRecord(0), last = boxRecord(1);
  // The two nullopt tests must come first, as the rest dereferences both values. The upper limit
  // also makes the narrowing to int32 below lossless.
  if (!first || !last || *first < 1 || *first > *last || *last > s_.base.RecordCount) {
    s_.dialogs().message(kSetRangeText);
    return {};
  }
  const std::string proposed = defaultTransferFileName(s_);
  std::error_code ec;
  // create_directories returns true only when it made a folder, so the permissions of an existing
  // one are left alone.
  if (std::filesystem::create_directories(s_.paths().fixFolder(), ec))
    std::filesystem::permissions(s_.paths().fixFolder(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
  const model::FileDialogResult chosen =
      model::FileDialog(s_, model::kSaveFileDialog, proposed, "Сохранение - " + proposed, kTransferFileFilter, 1);
  if (chosen.path.empty()) return {};
  std::vector<std::int32_t> records;
  records.reserve(static_cast<std::size_t>(*last - *first + 1));
  // The range is one of record numbers: each record from first to last goes in, whatever its date.
  // 5 to 8 gives 4 records.
  for (long long r = *first; r <= *last; ++r) records.push_back(static_cast<std::int32_t>(r));
  if (!writeTransferFile(s_, chosen.path, records, TransferLayout::OneLine)) {
    s_.dialogs().message("ОШИБКА ЗАПИСИ ФАЙЛА " + chosen.path);
    return {};
  }
  return chosen.path;
}

}  // namespace exchange
