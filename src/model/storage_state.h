#pragma once
// The record counters and flags of reading and saving a base, and the paths of its files.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/atomic_file.h"
#include "model/cell.h"
#include "model/settings_description.h"

namespace model {

constexpr std::int16_t kProgramFileVersion = 171;

// The open base's file and the paths derived from it when it is opened.
struct BasePaths {
  std::string BasePath;
  // BasePath without its extension; every companion file is this and a suffix.
  std::string BasePathNoExt;
  std::string BaseFolder;
  // The file name without its extension; names the backup copies.
  std::string BaseName;
  // The configured copies folder of the program settings, or BaseFolder when that folder
  // does not exist; the program settings set it when the base is opened.
  std::string BackupFolder;
  // The file name with its extension.
  std::string BaseFileName;
  // The base folder's picture and gallery folders, with a trailing "/", and the default
  // folder of the spreadsheet templates.
  std::string PictureFolder;
  std::string GalleryFolder;
  std::string ExcelTemplateFolder;
  // Without extension: the journal this workstation appends to and polls (in the fast
  // local folder when that mode is on).
  std::string JournalBasePath;

  bool operator==(const BasePaths&) const = default;
};

// How the record section of a base file is read: by several threads, each loading and
// parsing pieces of a window of the file, with the same result as one thread reading it
// through. Tests make the pieces small.
struct BaseReadOptions {
  // Threads that parse pieces; 0 = one per core this process may run on.
  int threads = 0;
  // Bytes of the file parsed at once (two windows are held, the next loaded while one is
  // parsed), and the size of one thread's piece of them.
  std::size_t windowBytes = std::size_t{16} << 20;
  std::size_t pieceBytes = std::size_t{256} << 10;
  // The memory a base read may ask for; 0 = this computer's (the fuzz drivers give less).
  double memoryBytes = 0;
};

struct StorageState {
  std::int16_t ProgramFileVersion = kProgramFileVersion;
  // Version of the file being read, or ProgramFileVersion while saving.
  std::int16_t FileVersion = kProgramFileVersion;
  // First record to write (always 1) and the last non-empty record found by the recount.
  std::array<std::int32_t, 2> SaveRange{1, 0};
  std::int32_t LastRecordToSave = 0;
  // Records in the file as last read or saved.
  std::int32_t SavedRecordCount = 0;
  // The base of record allocation and the target of the trailer read.
  std::int32_t RecordsAtLoad = 0;
  std::int16_t ReadFailed = 0;
  // 1 once a base is in memory.
  Cell BaseOpenForSave;
  std::int16_t ForceSave = 0;
  // 1 after a change of the base in memory that no journal line carries; the closing then
  // offers the full save. Cleared by that save.
  std::int16_t TableStructureEdited = 0;
  // The name last chosen in FileDialog, as chosen.
  std::string ChosenPath;
  // The answer to the first question of NewEmptyBase or OfferNewBase: 1 = OK.
  std::int16_t NewBaseCreated = 0;
  // The time stamp of the latest backup copies (see TimeStampString).
  std::string TimeStamp;
  // 1 once the settings window showed a section of the base's settings or one of its
  // switches changed a base setting, and once a document setting changed: closing the
  // window then offers the save-changes dialog.
  std::int16_t SettingsChanged = 0;
  std::int16_t DocSettingsChanged = 0;

  // The sections of the file that describe the base, as the base was last read or saved
  // here (describeSettings): a settings save of a workstation that must read the base
  // again carries into it only what changed since.
  SettingsDescription settingsAsRead;

  BasePaths paths;
  // How a full save replaces the base file (the benchmark turns the sync off, tests make
  // the disk refuse a write).
  FileWriteOptions saveOptions;
  BaseReadOptions readOptions;
};

}  // namespace model
