#pragma once
// Record export files for the outside collector: each record becomes one small text file
// (".txx", Windows-1251, one line ended by CR LF) in a two-level folder tree below the
// network export folder, named from the record's ID. A record's files are numbered 1..100;
// the number taken is kept in the record's export-number parameter (ArchiveNumberColumn) and
// journalled, so every later export replaces that same file. IDs too short for the folder
// tree are listed in the errors file of the export folder instead.
//
// Export number of a record: negative never exported, empty or 0 not exported yet, n > 0
// exported as file n.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/commits.h"

namespace model {
class Session;
}

namespace exchange {

// The errors file directly in the export folder.
inline constexpr std::string_view kIdErrorsFileName = "ошибки_номеров_историй.txt";
// The highest file number a record may take.
inline constexpr int kMaxRecordExportNumber = 100;

// What an export of one record did.
enum class RecordExportOutcome {
  Written,          // the record's file was written (its number taken now, or kept)
  NeverExported,    // the export number is negative: nothing was done
  IdListed,         // the ID is too short for the folder tree: listed in the errors file
  AllNumbersTaken,  // files 1..100 of the record exist: nothing was written
  Refused,          // no export folder, no export-number parameter, no such record, or the
                    // edit rights kept the number from being stored: nothing was written
  Failed,           // a folder or file could not be made or written, or the number could
                    // not be journalled: no file of a new number is left behind
};

struct RecordExportResult {
  RecordExportOutcome outcome = RecordExportOutcome::Failed;
  // The file number of the record after the export (0 when it has none).
  int number = 0;
  // The file written; empty when none was.
  std::string path;
  bool wrote() const { return outcome == RecordExportOutcome::Written; }
};

// The export number of a record as the export reads it: the value of ArchiveNumberColumn
// rounded to a whole number, 0 for an empty value or a text that is no number. nullopt when
// the base has no export-number parameter or no such record.
std::optional<long long> recordExportNumber(const model::Session& s, std::int32_t record);

// The level-2 folder of a record's files below folder for its file-safe ID: folder/<first two
// characters, trimmed>/<last two characters, trimmed, when they read as a number, else
// "Error">, each level created when missing (the export folder itself is never created).
// nullopt when a level could not be created or would not lie inside folder.
std::optional<std::string> MakeRecordExportFolder(const std::string& folder, std::string_view safeId);

// Flushes what was written below a folder to the disk; false when the disk reported a failure.
using FlushToDisk = std::function<bool(const std::string& folder)>;
// The flush of the whole file system that holds the folder (syncfs).
bool flushFileSystemOf(const std::string& folder);

// An export of many records as one user action (the archive, the send of the export target
// window): one attempt of the write gate for all their numbers, and their files flushed to
// the disk all at once by finish() rather than each before it is linked in. Every file is
// still written whole before it takes its name, so no reader ever sees a part of one; only a
// crash before finish() can lose files of the run.
class RecordExportRun : public services::WriteAttempt {
 public:
  // flush: how finish() flushes each export folder written to; empty, flushFileSystemOf.
  explicit RecordExportRun(model::Session& s, FlushToDisk flush = {});
  // A run left without finish() (an exception on the way) is still flushed.
  ~RecordExportRun();
  RecordExportRun(const RecordExportRun&) = delete;
  RecordExportRun& operator=(const RecordExportRun&) = delete;

  // Flushes the files written since the last finish. False when the disk reported a failure:
  // any file of those may then be lost, and the caller counts them all as not written.
  bool finish();
  // The files written since the last finish.
  int unflushed() const { return unflushed_; }

 private:
  friend RecordExportResult ExportRecordTxx(model::Session& s, RecordExportRun& run, const std::string& folder,
                                            std::int32_t record);
  void wrote(const std::string& root);

  FlushToDisk flush_;
  std::vector<std::string> roots_;
  int unflushed_ = 0;
};

// Exports record `record` into the export folder `folder` (a stored path, as
// NetworkExportFolder holds it). The number is stored through the write gate of `attempt`, so
// that one run over many records asks the edit rights once. The file is on the disk before
// it takes its name. Shows nothing itself.
RecordExportResult ExportRecordTxx(model::Session& s, services::WriteAttempt& attempt, const std::string& folder,
                                   std::int32_t record);
// The same within a run, which flushes the file to the disk at its end.
RecordExportResult ExportRecordTxx(model::Session& s, RecordExportRun& run, const std::string& folder,
                                   std::int32_t record);
// The same as an attempt of its own.
RecordExportResult ExportRecordTxx(model::Session& s, const std::string& folder, std::int32_t record);

}  // namespace exchange
