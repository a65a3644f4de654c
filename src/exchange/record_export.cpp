#include "exchange/record_export.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "model/cp1251.h"
#include "model/atomic_file.h"
#include "model/journal.h"
#include "model/number_text.h"
#include "model/posix_file.h"
#include "model/session.h"
#include "services/commits.h"
#include "services/picture_state.h"
#include "services/value_format.h"

namespace exchange {

namespace {

namespace fs = std::filesystem;
namespace ParamType = model::ParamType;

constexpr std::string_view kCrLf = "\r\n";

bool isUsableComponent(std::string_view name) { return !name.empty() && name != "." && name != ".."; }

// The two folder names of a file-safe ID; nullopt when one would name no folder of its own.
std::optional<std::pair<std::string, std::string>> folderNames(std::string_view safeId) {
  std::string first(model::trimSpaces(model::leftChars(safeId, 2)));
  const std::string_view last = model::trimSpaces(model::rightChars(safeId, 2));
  std::string second = isUsableComponent(last) && model::parseNumberPointOrComma(last) ? std::string(last) : "Error";
  if (!isUsableComponent(first)) return std::nullopt;
  return std::pair{std::move(first), std::move(second)};
}

// A level below parent, created when missing; nullopt when it cannot be or leaves parent.
std::optional<std::string> makeLevel(const std::string& parent, const std::string& name) {
  const auto path = services::fileInFolder(parent, name);
  if (!path) return std::nullopt;
  std::error_code ec;
  fs::create_directory(*path, ec);
  if (ec || !fs::is_directory(*path, ec)) return std::nullopt;
  return path;
}

// The display text of a value as the collector reads it: the display form of its type, dates
// always as dd.mm.yy, and nothing that could end the quoted field or the line.
std::string exportedText(const model::Session& s, const model::Cell& value, int p) {
  const std::int16_t type = s.base.ParamTypes(p);
  if (type == ParamType::Date || type == ParamType::DynamicDate) {
    if (const auto num = services::numericValue(value, s.formats)) {
      if (type == ParamType::Date && *num > 1000 && *num < 100000) return services::formatShortYearDate(*num);
      if (type == ParamType::DynamicDate) return services::formatShortYearDynamicDate(*num);
    }
  }
  return model::journalSafeText(services::formatValueText(s, value, p));
}

std::string exportLine(const model::Session& s, std::int32_t record) {
  const model::Base& b = s.base;
  std::string line = std::to_string(b.ParamCount);
  for (int p = 0; p <= b.ParamCount; ++p) {
    line += ",\"";
    line += exportedText(s, b.ValueTable(p, record), p);
    line += '"';
  }
  line += kCrLf;
  return model::utf8ToCp1251(line);
}

// Appends the ID as a line to the errors file of the folder; false when it could not.
bool listInErrorsFile(const std::string& folder, const std::string& id) {
  const auto path = services::fileInFolder(folder, kIdErrorsFileName);
  if (!path) return false;
  model::FileDescriptor fd(::open(path->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
  if (!fd.valid()) return false;
  return model::writeAll(fd.get(), model::utf8ToCp1251(model::journalSafeText(id)) + std::string(kCrLf)) && fd.close();
}

enum class Claim { Created, Exists, Failed };

// Writes bytes as the new file path, which must not exist yet. The bytes go to a hidden
// temporary file beside it first and are linked in whole, so neither the collector nor a
// second workstation taking a number at the same moment ever sees a part of the file, and of
// two workstations only one gets the name. With sync the bytes are on the disk before.
Claim claimNewFile(const std::string& path, const std::string& bytes, bool sync) {
  const fs::path target(path);
  std::string temp = (target.parent_path() / ("." + target.filename().string() + "-XXXXXX")).string();
  model::FileDescriptor fd(::mkstemp(temp.data()));
  if (!fd.valid()) return Claim::Failed;
  const bool written = model::writeAll(fd.get(), bytes) && (!sync || ::fsync(fd.get()) == 0) && fd.close();
  Claim claim = Claim::Failed;
  if (written) {
    ::chmod(temp.c_str(), 0644);  // mkstemp makes it readable by its owner only
    if (::link(temp.c_str(), path.c_str()) == 0) {
      claim = Claim::Created;
    } else if (errno == EEXIST) {
      claim = Claim::Exists;
    } else if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == ENOSYS) {
      // A share without hard links: the name is taken by an exclusive create instead.
      model::FileDescriptor out(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
      if (out.valid()) {
        claim = model::writeAll(out.get(), bytes) && out.close() ? Claim::Created : Claim::Failed;
        if (claim == Claim::Failed) ::unlink(path.c_str());
      } else if (errno == EEXIST) {
        claim = Claim::Exists;
      }
    }
  }
  ::unlink(temp.c_str());
  return claim;
}

RecordExportResult result(RecordExportOutcome outcome, long long number = 0, std::string path = {}) {
  return {outcome, static_cast<int>(std::min<long long>(number, 1LL << 30)), std::move(path)};
}

}  // namespace

std::optional<long long> recordExportNumber(const model::Session& s, std::int32_t record) {
  const model::Base& b = s.base;
  const int col = s.baseSettings.ArchiveNumberColumn;
  if (col < 1 || col > b.ParamCount || record < 1 || record > b.RecordCount || !b.ValueTable.inBounds(col, record))
    return std::nullopt;
  const model::Cell& v = b.ValueTable(col, record);
  std::optional<double> n;
  if (v.isNumber()) n = v.asNumber();
  else if (!v.isEmpty()) n = model::parseNumberPointOrComma(model::trimSpaces(v.textView()));
  if (!n || !std::isfinite(*n)) return 0;
  if (*n < 0) return std::min(-1LL, std::llround(std::max(*n, -1e15)));
  return std::llround(std::min(*n, 1e15));
}

std::optional<std::string> MakeRecordExportFolder(const std::string& folder, std::string_view safeId) {
  const auto names = folderNames(safeId);
  if (!names) return std::nullopt;
  const auto first = makeLevel(folder, names->first);
  if (!first) return std::nullopt;
  return makeLevel(*first, names->second);
}

bool flushFileSystemOf(const std::string& folder) {
  model::FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.valid() && ::syncfs(fd.get()) == 0;
}

RecordExportRun::RecordExportRun(model::Session& s, FlushToDisk flush)
    : WriteAttempt(s), flush_(flush ? std::move(flush) : FlushToDisk(flushFileSystemOf)) {}

RecordExportRun::~RecordExportRun() {
  if (unflushed_ > 0) finish();
}

void RecordExportRun::wrote(const std::string& root) {
  ++unflushed_;
  if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) roots_.push_back(root);
}

bool RecordExportRun::finish() {
  bool ok = true;
  for (const std::string& root : roots_) ok = flush_(root) && ok;
  roots_.clear();
  unflushed_ = 0;
  return ok;
}

namespace {

// One record's export; without sync its file waits for the flush of its run.
RecordExportResult exportRecord(model::Session& s, services::WriteAttempt& attempt, bool sync,
                                const std::string& folder, std::int32_t record) {
  const model::Base& b = s.base;
  const auto current = recordExportNumber(s, record);
  // Without its own export-number parameter the number would overwrite the record's name.
  if (!current) return result(RecordExportOutcome::Refused);
  if (*current < 0) return result(RecordExportOutcome::NeverExported, *current);
  // Without a folder there is nowhere to write, not even the errors file.
  if (folder.empty()) return result(RecordExportOutcome::Refused, *current);
  const std::string root = s.paths().localPath(folder);

  const int idColumn = b.IdColumn;
  const std::string id =
      idColumn >= 0 && idColumn <= b.ParamCount ? model::cellText(b.ValueTable(idColumn, record)) : std::string();
  const std::string safeId = services::FileSafeId(id);
  if (model::charCount(safeId) < 5 || !folderNames(safeId))
    return result(listInErrorsFile(root, id) ? RecordExportOutcome::IdListed : RecordExportOutcome::Failed, *current);

  const auto level2 = MakeRecordExportFolder(root, safeId);
  if (!level2) return result(RecordExportOutcome::Failed, *current);
  // Composed before the number is stored: the file shows the record as it was.
  const std::string bytes = exportLine(s, record);

  if (*current > 0) {
    const auto path = services::fileInFolder(*level2, safeId + "-" + std::to_string(*current) + ".txx");
    if (!path || !model::replaceFileContents(*path, bytes, model::FileWriteOptions{.sync = sync, .writeChunk = {}}))
      return result(RecordExportOutcome::Failed, *current);
    s.pictures.PictureDialogFolder = *level2;
    return result(RecordExportOutcome::Written, *current, *path);
  }

  const int col = s.baseSettings.ArchiveNumberColumn;
  if (!attempt.allowed(b.ValueTable(col, record))) return result(RecordExportOutcome::Refused);
  for (int n = 1; n <= kMaxRecordExportNumber; ++n) {
    const auto path = services::fileInFolder(*level2, safeId + "-" + std::to_string(n) + ".txx");
    if (!path) return result(RecordExportOutcome::Failed);
    switch (claimNewFile(*path, bytes, sync)) {
      case Claim::Exists: continue;
      case Claim::Failed: return result(RecordExportOutcome::Failed);
      case Claim::Created: break;
    }
    // The number is journalled before the record keeps it; a file whose number could not be
    // kept is taken back, so the record stays pending and its next export finds the number free.
    if (!attempt.write(col, record, model::Cell::number(n))) {
      ::unlink(path->c_str());
      return result(RecordExportOutcome::Failed);
    }
    model::Base& base = s.base;
    if (record == s.work.CurrentRecord && base.StoreBuffer.inBounds(col))
      base.StoreBuffer(col) = base.ValueTable(col, record);
    s.pictures.PictureDialogFolder = *level2;
    return result(RecordExportOutcome::Written, n, *path);
  }
  return result(RecordExportOutcome::AllNumbersTaken);
}

}  // namespace

RecordExportResult ExportRecordTxx(model::Session& s, services::WriteAttempt& attempt, const std::string& folder,
                                   std::int32_t record) {
  return exportRecord(s, attempt, true, folder, record);
}

RecordExportResult ExportRecordTxx(model::Session& s, RecordExportRun& run, const std::string& folder,
                                   std::int32_t record) {
  RecordExportResult r = exportRecord(s, run, false, folder, record);
  if (r.wrote()) run.wrote(s.paths().localPath(folder));
  return r;
}

RecordExportResult ExportRecordTxx(model::Session& s, const std::string& folder, std::int32_t record) {
  services::WriteAttempt attempt(s);
  return ExportRecordTxx(s, attempt, folder, record);
}

}  // namespace exchange
