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
#include <optional>
#include <string>
#include <string_view>

namespace model {
class Session;
}

namespace services {
class WriteAttempt;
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

// Exports record `record` into the export folder `folder` (a stored path, as
// NetworkExportFolder holds it). The number is stored through the write gate of `attempt`, so
// that one run over many records asks the edit rights once. Shows nothing itself.
RecordExportResult ExportRecordTxx(model::Session& s, services::WriteAttempt& attempt,
                                   const std::string& folder, std::int32_t record);
// The same as an attempt of its own.
RecordExportResult ExportRecordTxx(model::Session& s, const std::string& folder, std::int32_t record);

}  // namespace exchange
