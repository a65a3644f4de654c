#pragma once
// The transfer window: a range of records picked by their registration dates (parameter 2),
// written into a transfer file for the common base; the smoothing of the registration dates;
// the import through this computer's journal window.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace model {
class Session;
}

namespace exchange {

inline constexpr const char* kTransferCaption = "Переброска данных в общую базу (при автономной работе)";
inline constexpr const char* kSmoothCaption = "сгладить даты";
inline constexpr const char* kSmoothQuestion = "Сгладить даты регистрации записей?";
inline constexpr const char* kSetRangeText = "Задайте диапазон записей";

class TransferView {
 public:
  virtual ~TransferView() = default;
  // The date and record boxes of pair i (0 the start, 1 the end).
  virtual void setDateBox(int i, const std::string& text) = 0;    // dTKR(i)
  virtual void setRecordBox(int i, const std::string& text) = 0;  // iTKR(i)
  virtual std::string recordBox(int i) const = 0;
  virtual std::string dateBox(int i) const = 0;
  // The calendar at the left of box pair i, set to the day; hidden.
  virtual void showCalendar(int i, std::int32_t day) = 0;
  virtual void hideCalendar() = 0;
  virtual void setSmoothCaption(const std::string& text) = 0;  // LCLear
  // The journal window shown, then its import run.
  virtual void importThroughJournalWindow() = 0;
};

// The default transfer file: <Fix folder>/EXP-dd-mm hh_nn.txt.
std::string defaultTransferFileName(const model::Session& s);

class TransferWindow {
 public:
  TransferWindow(model::Session& s, TransferView& view);

  void Form_Load();
  // The first record on or after RangeStartDay and not after today, into the pair CalendarBox.
  void conn0();
  // The last record not after RangeEndDay, into the end pair.
  void CCON1();
  void dTKR_Click(int i);
  void MV_DateClick(std::int32_t day);
  // Asks, then makes the registration dates non-decreasing; returns the count changed.
  int LCLear_Click();
  // SOXP(0): the range into a file the user names; the path written, empty when none was.
  std::string SOXP0_Click();
  void SOXP1_Click() { view_.importThroughJournalWindow(); }

  std::int32_t RangeStartDay() const { return rangeStartDay_; }
  std::int32_t RangeEndDay() const { return rangeEndDay_; }
  int CalendarBox() const { return calendarBox_; }

 private:
  std::optional<double> regDate(std::int32_t r) const;
  std::int32_t today() const;
  // The record number of a box: its leading number rounded; nullopt when it has none.
  std::optional<long long> boxRecord(int i) const;

  model::Session& s_;
  TransferView& view_;
  std::int32_t rangeStartDay_ = 0;
  std::int32_t rangeEndDay_ = 0;
  int calendarBox_ = 0;
};

}  // namespace exchange
