/*
 * Runs the journal window's logic over one list, values_, filled either from a journal or archive
 * by FIX_IZM or from a transfer file by Import77. Grid row n + 1 shows values_.keys[n], and
 * appended_ follows the same order, so comparing and appending find a row's values through its
 * key. Form_Load has to come first, since it alone sets the grid's columns. The view shows the
 * results, and the session's dialogs ask for files and report failures.
 */
#include "exchange/local_journal.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "exchange/transfer_file.h"
#include "exchange/transfer_window.h"
#include "model/atomic_file.h"
#include "model/base_companions.h"
#include "model/cp1251.h"
#include "model/file_dialog.h"
#include "model/file_ops.h"
#include "model/item_text.h"
#include "model/number_text.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "services/commits.h"
#include "services/value_format.h"

namespace exchange {

namespace {

namespace fs = std::filesystem;

constexpr const char* kNotTheJournalText = "Этот файл - журнал этого компьютера. Выберите другое имя: ";

// Stands for any missing value. It has static lifetime, so value() can return it by reference.
const model::Cell kEmpty;

std::optional<std::int64_t> wholeNumber(const model::ItemReader::RawItem& item) {
  return wholeNumberItem(item.bytes, item.quoted);
}

// The highest record number a sound journal of the open base can hold, as its replay takes it.
std::int64_t recordBound(const model::Session& s) {
  // Example: capacity 1000, 200 records at load and an allocator file of 50 bytes give 2 * 1000 +
  // 200 + 50 = 2250. On failure file_size returns a huge number, so ec decides whether the size
  // counts.
  std::error_code ec;
  const auto allocated = s.journal.allocatorPath.empty() ? 0 : fs::file_size(s.journal.allocatorPath, ec);
  return 2 * std::int64_t{s.base.RecordCapacity} + s.storage.RecordsAtLoad +
         (ec ? 0 : static_cast<std::int64_t>(allocated));
}

bool sameValue(const model::Session& s, int p, const model::Cell& listed, const model::Cell& stored) {
  // Numeric parameters are compared by value: an empty cell equals 0, and the text "1,5" equals
  // 1.5. If either side cannot be read as a number, the texts are compared instead.
  if (isNumericParameter(s, p)) {
    const auto number = [&](const model::Cell& c) -> std::optional<double> {
      if (c.isEmpty()) return 0.0;
      if (c.isNumber()) return c.asNumber();
      return model::parseNumberPointOrComma(model::trimSpaces(c.textView()));
    };
    const auto a = number(listed), b = number(stored);
    if (a && b) return *a == *b;
  }
  return model::cellText(listed) == model::cellText(stored);
}

}  // namespace

std::string archivedText(const std::string& path) { return "Эти данные сохранены в файл: " + path; }

const model::Cell& ListedValues::value(std::int64_t key, int p) const {
  // The reference returned points into byKey when the value exists, so it holds only until the
  // list is filled again.
  const auto it = byKey.find(key);
  if (it == byKey.end() || p < 0 || p >= static_cast<int>(it->second.size())) return kEmpty;
  return it->second[static_cast<std::size_t>(p)];
}

bool loadJournalFile(const model::Session& s, const std::string& path, ListedValues& values) {
  values = ListedValues{};
  const std::int64_t maxRecord = recordBound(s);
  const int maxParam = s.base.ParamCapacity;
  bool ok = true;
  try {
    model::InputFile in(path);
    model::ItemReader r(in);
    for (;;) {
      // Line ends are skipped before the end test, so blank lines after the last triple do not
      // count as the start of another.
      r.skipLineEnds();
      if (r.atEnd()) break;
      const auto record = wholeNumber(r.raw());
      const auto param = wholeNumber(r.raw());
      // The bounds are tested before the row is resized, so a huge parameter number stops the
      // reading instead of claiming memory.
      if (!record || !param || *record > maxRecord || *param > maxParam) {
        ok = false;
        break;
      }
      model::Cell v = r.variant();
      // A value that ran into the end of the file may be cut short, so it is dropped before it is
      // stored.
      if (r.ranToEnd()) {
        ok = false;
        break;
      }
      auto& row = values.byKey[*record];
      // Rows grow only as far as needed: parameter 5 of a new record makes cells 0 to 5, with 0 to
      // 4 empty until their own triples come.
      if (row.size() <= static_cast<std::size_t>(*param)) row.resize(static_cast<std::size_t>(*param) + 1);
      row[static_cast<std::size_t>(*param)] = valueForParameter(s, static_cast<int>(*param), std::move(v));
    }
  } catch (const model::ReadError&) { ok = false; } catch (const fs::filesystem_error&) {
    ok = false;
  }
  // Only records with a name are listed: an empty text ("") is no name.
  for (const auto& [key, row] : values.byKey)
    if (!row.empty() && !model::cellText(row[0]).empty()) values.keys.push_back(key);
  // byKey is a hash map and yields its keys in no useful order.
  std::sort(values.keys.begin(), values.keys.end());
  return ok;
}

JournalWindow::JournalWindow(model::Session& s, JournalView& view) : s_(s), view_(view) {}

std::string JournalWindow::journalPath() const { return model::localJournalPath(s_); }

void JournalWindow::Form_Load() {
  view_.setTitle(kJournalCaption);
  view_.showSettingsPanel(false);
  services::Grid& g = view_.grid();
  const model::Base& b = s_.base;
  g.setRows(1);
  // Column 0 holds the row number, column 1 the key and column j + 2 parameter j. The last one
  // used is ParamCount + 2, so seven columns stay spare.
  g.setCols(b.ParamCount + 10);
  g.setFixedRows(1);
  g.setFixedCols(0);
  for (int j = 0; j <= b.ParamCount; ++j)
    g.setTextMatrix(0, j + 2, b.ParamNames.inBounds(j) ? model::cellText(b.ParamNames(j)) : std::string());
  // Column 2 is parameter 0, the record's name.
  g.setColWidth(2, 3000);
  FIX_IZM(journalPath());
}

void JournalWindow::clearList() {
  view_.showGrid(false);
  view_.grid().setRows(1);
  appended_.clear();
}

void JournalWindow::fillList() {
  services::Grid& g = view_.grid();
  // The grid's columns date from Form_Load; the smaller count keeps the writing inside them if
  // ParamCount has changed since.
  const int cols = std::min(g.cols() - 2, s_.base.ParamCount + 1);
  g.setRows(static_cast<int>(values_.keys.size()) + 1);
  for (std::size_t n = 0; n < values_.keys.size(); ++n) {
    const int row = static_cast<int>(n) + 1;
    const std::int64_t key = values_.keys[n];
    g.setTextMatrix(row, 0, std::to_string(row));
    g.setTextMatrix(row, 1, std::to_string(key));
    for (int j = 0; j < cols; ++j) {
      const model::Cell& v = values_.value(key, j);
      if (!v.isEmpty()) g.setTextMatrix(row, j + 2, services::formatValueText(s_, v, j));
    }
  }
  appended_.assign(values_.keys.size(), false);
}

void JournalWindow::FIX_IZM(const std::string& path) {
  clearList();
  values_ = ListedValues{};
  // A journal that does not exist is an ordinary empty list, so nothing is said.
  if (!model::fileExists(path)) return;
  if (!loadJournalFile(s_, path, values_)) {
    // A failed load still leaves keys for what it had read. They are dropped because comparing and
    // appending go by keys.
    values_.keys.clear();
    s_.dialogs().message(kCannotReadText);
    return;
  }
  fillList();
  view_.showGrid(true);
}

void JournalWindow::Import77() {
  clearList();
  const model::FileDialogResult chosen =
      model::FileDialog(s_, model::kOpenFileDialog, "", "IMPORT DATA - ", kTransferFileFilter, 1);
  if (chosen.path.empty()) {
    s_.dialogs().message(kNoFileGivenText);
    return;
  }
  std::string error;
  const auto file = readTransferFile(chosen.path, s_.base.ParamCount, error);
  if (!file) {
    s_.dialogs().message(error);
    return;
  }
  values_ = ListedValues{};
  values_.fromTransferFile = true;
  values_.transferPath = chosen.path;
  for (std::size_t k = 0; k < file->records.size(); ++k) {
    std::vector<model::Cell> row(static_cast<std::size_t>(file->stride));
    for (int p = 0; p <= file->NP; ++p) row[static_cast<std::size_t>(p)] = valueForParameter(s_, p, file->value(k, p));
    // The key is the position in the file counted from 0, so the first record has key 0 and stands
    // in list row 1.
    values_.byKey.emplace(static_cast<std::int64_t>(k), std::move(row));
    values_.keys.push_back(static_cast<std::int64_t>(k));
  }
  fillList();
  view_.showGrid(true);
  view_.setTitle(kImportListCaption + chosen.path);
  view_.setWindowCaption(kImportListCaption + chosen.path);
}

void JournalWindow::LKnop_Click(int k) {
  switch (k) {
    case 0: compare(); break;
    case 1: archive(); break;
    case 2: loadArchive(); break;
    case 3: appendCurrentRow(); break;
    case 4: Import77(); break;
    default: break;
  }
}

std::int32_t JournalWindow::baseRecordOf(std::int64_t key) const {
  const model::Base& b = s_.base;
  // With 500 records in the base, journal key 512 gives 0. A transfer record is looked up by its
  // ID instead; an empty ID gives 0 without a search, and among several matches the first is
  // taken.
  if (!values_.fromTransferFile) return key >= 1 && key <= b.RecordCount ? static_cast<std::int32_t>(key) : 0;
  const std::string id = model::cellText(values_.value(key, b.IdColumn));
  if (id.empty()) return 0;
  const auto found = model::FindRecordsById(s_, id);
  return found.empty() ? 0 : found.front();
}

void JournalWindow::compare() {
  services::Grid& g = view_.grid();
  const model::Base& b = s_.base;
  const auto paint = [&g](int row, int col, std::uint32_t colour) {
    if (col >= g.cols()) return;
    g.setRow(row);
    g.setCol(col);
    g.setCellBackColor(colour);
  };
  for (std::size_t n = 0; n < values_.keys.size(); ++n) {
    const int row = static_cast<int>(n) + 1;
    const std::int64_t key = values_.keys[n];
    // The number cell starts in the compared colour and is repainted at the first difference, so
    // it sums up the whole row.
    paint(row, 0, kComparedColour);
    const std::int32_t r = baseRecordOf(key);
    if (values_.fromTransferFile && r == 0) {
      // No record of the base has this ID: the whole row differs.
      for (int col = 0; col < g.cols(); ++col) paint(row, col, kDifferColour);
      continue;
    }
    for (int j = 0; j <= b.ParamCount; ++j) {
      // A journal record absent from the base is compared with empty cells, so its filled values
      // are painted, but a numeric 0 is not.
      const model::Cell& stored = r >= 1 ? b.ValueTable(j, r) : kEmpty;
      if (!sameValue(s_, j, values_.value(key, j), stored)) {
        paint(row, j + 2, kDifferColour);
        paint(row, 0, kDifferColour);
      }
    }
  }
}

std::string JournalWindow::archive() {
  const std::string journal = journalPath();
  if (!model::fileExists(journal)) {
    s_.dialogs().message(kEmptyJournalText);
    return {};
  }
  const std::string stem = s_.paths().fixFolder() + "/" + model::TimeStampString(s_.now());
  std::string target = stem + ".arx";
  // If the stamped name is taken, "-2" is tried next, then "-3" and so on up to "-999".
  for (int k = 2; model::fileExists(target) && k < 1000; ++k) target = stem + "-" + std::to_string(k) + ".arx";
  std::error_code ec;
  fs::rename(journal, target, ec);
  if (ec) {
    s_.dialogs().message("ОШИБКА ЗАПИСИ ФАЙЛА " + target);
    return {};
  }
  // The journal has been moved, not copied, so listing its old path empties the window.
  FIX_IZM(journal);
  s_.dialogs().message(archivedText(target));
  return target;
}

void JournalWindow::loadArchive() {
  const model::FileDialogResult chosen = model::FileDialog(s_, model::kOpenFileDialog, journalPath(),
                                                           " Открыть (зарузить) базу данных", "( *.arx)|*.arx", 1);
  if (!chosen.path.empty()) FIX_IZM(chosen.path);
}

std::int32_t JournalWindow::appendCurrentRow() {
  services::Grid& g = view_.grid();
  const int row = g.row();
  // Row 0 is the header. This test also keeps the indexes into keys and appended_ in range, as
  // both hold one entry per listed row.
  if (row < 1 || row > static_cast<int>(values_.keys.size())) return 0;
  if (s_.programSettings.NoNewRecords == 1) return 0;
  if (appended_[static_cast<std::size_t>(row - 1)] &&
      s_.dialogs().message(kAppendAgainQuestion, model::Buttons::YesNo) != model::Answer::Yes)
    return 0;
  const std::int64_t key = values_.keys[static_cast<std::size_t>(row - 1)];
  std::vector<std::pair<int, model::Cell>> cells;
  for (int p = 0; p <= s_.base.ParamCount; ++p) {
    const model::Cell& v = values_.value(key, p);
    if (!v.isEmpty()) cells.emplace_back(p, v);
  }
  services::WriteAttempt attempt(s_);
  const std::int32_t made = services::commitAppendedRecord(s_, attempt, std::move(cells));
  // Only a record really made marks the row. The size is tested again because the commit runs in
  // between.
  if (made > 0 && row <= static_cast<int>(appended_.size())) {
    appended_[static_cast<std::size_t>(row - 1)] = true;
    g.setRow(row);
    g.setCol(1);
    g.setCellBackColor(kAppendedColour);
  }
  return made;
}

std::string JournalWindow::SaVVe_Click() {
  const model::Base& b = s_.base;
  std::vector<std::int32_t> selected;
  // A flag of 0 means selected.
  for (std::int32_t r = 1; r <= b.RecordCount; ++r)
    if (b.SelectionFlags.inBounds(r) && b.SelectionFlags(r) == 0) selected.push_back(r);
  const std::string proposed = defaultTransferFileName(s_);
  const model::FileDialogResult chosen =
      model::FileDialog(s_, model::kSaveFileDialog, proposed, "Сохранение - " + proposed, kTransferFileFilter, 1);
  if (chosen.path.empty()) return {};
  // The journal copy holds journal lines only; a transfer file never replaces it.
  if (chosen.path == journalPath() || model::isSameFile(chosen.path, journalPath())) {
    // Comparing the path text covers a journal that does not exist yet; isSameFile covers another
    // spelling of the same path.
    s_.dialogs().message(kNotTheJournalText + chosen.path);
    return {};
  }
  if (!writeTransferFile(s_, chosen.path, selected, TransferLayout::TwoLines)) {
    s_.dialogs().message("ОШИБКА ЗАПИСИ ФАЙЛА " + chosen.path);
    return {};
  }
  return chosen.path;
}

}  // namespace exchange
