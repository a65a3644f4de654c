#pragma once
// The copies of a base made around its saves.

namespace model {

class Session;

// Copies the open base's file, journal and allocator, as they are before a full save, into
// BackupFolder as BaseName & TimeStamp & "_save." & the extension; sets TimeStamp. A
// missing file is not copied. A failing copy throws std::filesystem::filesystem_error.
void SaveBackup(Session& s);

}  // namespace model
