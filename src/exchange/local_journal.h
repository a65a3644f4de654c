#pragma once
// This computer's journal window: the records this computer wrote into the open base (its
// own copy of the journal lines, or an archive of it), or the records of a transfer file,
// listed with their values; compared with the base; appended to the base as new records. The
// journal copy is moved into a dated archive on request, and the current selection can be
// written as a transfer file.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/cell.h"
#include "services/grid.h"

namespace model {
class Session;
}

namespace exchange {

inline constexpr const char* kJournalCaption = "ЖУРНАЛ  записей  ( восстановления ) этого компьютера";
inline constexpr const char* kCannotReadText = "НЕ МОГУ СЧИТАТЬ ИНФОРМАЦИЮ";
inline constexpr const char* kNoFileGivenText = "Вы не задали файл";
inline constexpr const char* kEmptyJournalText = "Журнал пуст - архивировать нечего";
inline constexpr const char* kAppendAgainQuestion = "Запись уже добавлена в базу. Добавить ещё раз?";
inline constexpr const char* kImportListCaption = "Список записей для импорта - ";
// &HBBGGRR: the compared row, a differing cell, a row already appended (its number column).
inline constexpr std::uint32_t kComparedColour = 0xC0FFC0;
inline constexpr std::uint32_t kDifferColour = 0x8080FF;
inline constexpr std::uint32_t kAppendedColour = 0xFFC0C0;

// "Эти данные сохранены в файл: <path>".
std::string archivedText(const std::string& path);

// What the list shows: per key (a record number of a journal, a position in a transfer
// file) the values by parameter.
struct ListedValues {
  bool fromTransferFile = false;
  std::string transferPath;
  std::unordered_map<std::int64_t, std::vector<model::Cell>> byKey;
  // The keys listed, in list order.
  std::vector<std::int64_t> keys;
  const model::Cell& value(std::int64_t key, int p) const;
};

// Reads the triples of a journal or an archive into values, converted by the open base's
// types (a quality, number, date or time value that is no number is left empty); a later
// triple of a cell replaces an earlier one. The records whose name was written are listed, in
// record order, those above RecordCount too. False (values read so far kept) when a field is
// not of its kind, a record or parameter number lies beyond what the base can hold, or the
// file ends inside a triple.
bool loadJournalFile(const model::Session& s, const std::string& path, ListedValues& values);

class JournalView {
 public:
  virtual ~JournalView() = default;
  virtual services::Grid& grid() = 0;  // FIXGr1
  virtual void showGrid(bool on) = 0;
  virtual void setTitle(const std::string& text) = 0;  // Meet3
  virtual void setWindowCaption(const std::string& text) = 0;
  virtual void showSettingsPanel(bool on) = 0;  // Naastr
  virtual bool settingsPanelShown() const = 0;
  virtual void closeWindow() = 0;
};

class JournalWindow {
 public:
  JournalWindow(model::Session& s, JournalView& view);

  // The window's load: the grid's columns and header, then this computer's journal copy.
  void Form_Load();
  // Lists the journal or archive at path (FIX_IZM).
  void FIX_IZM(const std::string& path);
  // Asks for a transfer file and lists its records.
  void Import77();
  void LKnop_Click(int k);
  // 0 compare, 1 archive, 2 load an archive, 3 append the current row, 4 import.
  void compare();
  // The archive written; empty when nothing was moved.
  std::string archive();
  void loadArchive();
  // The new record's number; 0 when none was made.
  std::int32_t appendCurrentRow();
  // Writes the current selection as a transfer file into a file the user names; the path,
  // empty when nothing was written.
  std::string SaVVe_Click();
  void FixLoad_Click() { FIX_IZM(journalPath()); }
  void NNastr_Click() { view_.showSettingsPanel(!view_.settingsPanelShown()); }
  void EEsc_Click() { view_.closeWindow(); }

  std::string journalPath() const;
  const ListedValues& listed() const { return values_; }

 private:
  void clearList();
  void fillList();
  // The base record a row is compared with: its number in a journal, the record of the
  // same ID for a transfer file; 0 when there is none.
  std::int32_t baseRecordOf(std::int64_t key) const;

  model::Session& s_;
  JournalView& view_;
  ListedValues values_;
  std::vector<bool> appended_;  // by list row - 1
};

}  // namespace exchange
