#include "exchange/data_only_file.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "exchange/transfer_file.h"
#include "model/allocation.h"
#include "model/atomic_file.h"
#include "model/base_loading.h"
#include "model/file_dialog.h"
#include "model/item_text.h"
#include "model/session.h"
#include "services/commits.h"
#include "services/structure_save.h"

namespace exchange {

namespace {

constexpr std::size_t kPieceBytes = 1 << 20;

std::string defaultName(const model::Session& s) { return s.storage.paths.BasePathNoExt + ".ddd"; }

// The lines of the file, each with its line end, so that an empty last field is read too.
std::vector<std::string_view> linesOf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    lines.push_back(bytes.substr(start, end - start));
    start = end;
  }
  return lines;
}

bool isBlank(std::string_view line) { return line.find_first_not_of(" \r\n") == std::string_view::npos; }

// Reads one line: its record number, then a field for each parameter 0.. in turn, handed to
// take (which may be empty: the line is only checked). False when the line does not hold
// exactly `fields` fields.
template <class Take>
bool readLine(std::string_view line, int fields, Take&& take) {
  // The line end ends the last field, so an empty last field is read too.
  std::string last;
  if (line.empty() || line.back() != '\n') {
    last.assign(line).append("\r\n");
    line = last;
  }
  model::ItemReader r(line);
  const auto first = r.raw();
  if (!wholeNumberItem(first.bytes, first.quoted)) return false;
  int p = 0;
  while (!r.atEnd()) {
    if (p + 1 >= fields) return false;
    take(r, p++);
    if (r.ranToEnd()) return false;
  }
  return p + 1 == fields;
}

}  // namespace

bool writeDataOnlyFile(const model::Session& s, const std::string& path) {
  const model::Base& b = s.base;
  model::FileReplacement file(path);
  model::ItemWriter w;
  w.streamTo([&file](std::string_view bytes) { file.write(bytes); }, kPieceBytes);
  w.statement(b.RecordCount);
  for (std::int32_t r = 1; r <= b.RecordCount; ++r) {
    w.integer(r);
    for (int p = 0; p <= b.ParamCount; ++p) w.cell(b.ValueTable(p, r));
    w.endStatement();
  }
  w.flush();
  return file.commit();
}

DataOnlyRead readDataOnlyFile(model::Session& s, const std::string& path) {
  const auto unsuitable = [&] {
    s.dialogs().message(unsuitableFileText(path));
    return DataOnlyRead::Unsuitable;
  };
  std::string bytes;
  try {
    bytes = model::readFileContents(path);
  } catch (const std::filesystem::filesystem_error&) { return unsuitable(); }
  model::Base& b = s.base;
  const int fields = b.ParamCount + 2;
  const std::vector<std::string_view> lines = linesOf(bytes);
  if (lines.empty()) return unsuitable();
  {
    // Every line is checked before a value changes; a line that holds no item at all (blanks)
    // is as unsuitable as one of another structure.
    std::int64_t count = 0;
    try {
      model::ItemReader head(lines[0]);
      const auto n = head.raw();
      const auto headCount = wholeNumberItem(n.bytes, n.quoted);
      if (!headCount || *headCount > (1LL << 30) || static_cast<std::size_t>(*headCount) + 1 > lines.size())
        return unsuitable();
      count = *headCount;
      const auto skip = [](model::ItemReader& r, int) { r.raw(); };
      for (std::int64_t k = 1; k <= count; ++k)
        if (!readLine(lines[static_cast<std::size_t>(k)], fields, skip)) return unsuitable();
    } catch (const model::ReadError&) { return unsuitable(); }
    for (std::size_t k = static_cast<std::size_t>(count) + 1; k < lines.size(); ++k)
      if (!isBlank(lines[k])) return unsuitable();

    services::WriteAttempt attempt(s);
    if (!attempt.allowed(model::Cell::text("?"))) return DataOnlyRead::Refused;
    // The lines waiting in the journal go in first: the full save that follows reads in only
    // what comes after, so none of them can come back over the file's values.
    model::replayJournal(s);
    if (b.ParamCount + 2 != fields) return unsuitable();  // the base read again is another one
    const auto n32 = static_cast<std::int32_t>(count);
    try {
      if (n32 > b.RecordCapacity) model::growRecordCapacity(b, n32);
    } catch (const std::exception&) { return unsuitable(); }
    for (std::int32_t r = 1; r <= n32; ++r)
      readLine(lines[static_cast<std::size_t>(r)], fields,
               [&](model::ItemReader& items, int p) { b.ValueTable(p, r) = valueForParameter(s, p, items.variant()); });
    if (n32 > b.RecordCount) b.RecordCount = n32;
  }
  // No journal line carries these values: the next save is a full one.
  services::markStructureChanged(s);
  return DataOnlyRead::Read;
}

std::string ssave_Click(model::Session& s) {
  const std::string name = defaultName(s);
  const model::FileDialogResult chosen =
      model::FileDialog(s, model::kSaveFileDialog, name, "СОХРАНЕНИЕ  - " + name, "*.tod (Vortela)|*.ddd", 1);
  if (chosen.path.empty()) return {};
  if (!writeDataOnlyFile(s, chosen.path)) {
    s.dialogs().message("ОШИБКА ЗАПИСИ ФАЙЛА " + chosen.path);
    return {};
  }
  s.dialogs().message("OK - file " + chosen.path);
  return chosen.path;
}

std::string Cotkr_Click(model::Session& s) {
  const model::FileDialogResult chosen =
      model::FileDialog(s, model::kOpenFileDialog, defaultName(s), " Открыть (зарузить) базу данных",
                        "( *.ddd)|*.ddd|All Files (*.*)|*.*", 1);
  if (chosen.path.empty()) return {};
  return readDataOnlyFile(s, chosen.path) == DataOnlyRead::Read ? chosen.path : std::string();
}

}  // namespace exchange
