#pragma once
// The copies of a base made around its saves, and the save that follows a deletion.

namespace model {

class Session;

// What the user is told when a change of the base takes effect on another workstation only
// after it loads the base again.
inline constexpr const char* kReloadEverywhereText = "ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ";
// What a caller tells the user when a save of the base fails.
inline constexpr const char* kBaseWriteErrorText = "ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ";

// Whether a full save makes backup copies first: not the save of the daily fold (its
// automatic copy is the base's copy of the day), not while the exit copy is written, not
// when the base says so.
bool saveBackupWanted(const Session& s);

// Copies the open base's file (BasePath, whatever its extension), journal and allocator, as
// they are before a full save, into BackupFolder as BaseName & TimeStamp & "_save." &
// BaseExtension (and "_save.izm", "_save.ind"); sets TimeStamp. Does nothing when saveBackupWanted says no. A missing
// file is not copied, nor is anything when BackupFolder does not exist. A failing copy throws
// std::filesystem::filesystem_error.
void SaveBackup(Session& s);

// After records were deleted: asks whether to save, and on OK saves the base in full
// (mode 1, emptying the journal and the allocator). Returns true when the base was saved;
// a failed save is reported to the user.
bool SaveAfterDelete(Session& s);

}  // namespace model
