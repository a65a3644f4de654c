#pragma once
// The files that accompany a base, every one named here from the paths derived when the
// base was opened (BasePaths) and the base extension:
//
//   <BasePathNoExt>.izm                    the journal of the base folder (JournalExt)
//   <JournalBasePath>.izm                  the journal this workstation appends to and polls
//   <Fix folder>/<BaseName>-<tag>.izm      this computer's copy of its journal lines (tag: the first
//                                          8 hex digits of SHA-256 of BasePath)
//   <BasePathNoExt>.ind                    the record allocator
//   <BasePathNoExt>.lck                    the journal lock
//   <BasePathNoExt>.abc                    the alphabetical index of the names
//   <BasePathNoExt>.fdc                    the documents table of older bases
//   <BasePathNoExt>_av.<ext> .izm .ind     the automatic copy of the daily fold
//   <BasePathNoExt><TimeStamp>_error.<ext> a damaged base the recovery replaced
//   <BackupFolder>/<BaseName><TimeStamp>_save.<ext> .izm .ind   the copies before a full save
//   <BackupFolder>/dd-mm-yyyy-<BaseName>_exit.<ext>  the dated exit copy
//   <BackupFolder>/<BaseName>_exit.<ext>   the latest exit copy
//   <BackupFolder>/<BaseName>_start.<ext>  the base as the latest load found it
//   <file>.tmp, <file>-XXXXXX.tmp          temporary files of a copy or a full save
//
// Dates in file names are always dd-mm-yyyy, whatever the system's date format, so that no
// "/" can reach a file name.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace model {

class Session;
struct BasePaths;

// The journal's suffix, and the suffix of temporary files.
inline constexpr std::string_view JournalExt = ".izm";
inline constexpr std::string_view kTemporarySuffix = ".tmp";
// The base extension, without its dot, when the program settings name none.
inline constexpr std::string_view kDefaultBaseExtension = "kvr";

// The extensions of the companion files and of temporary files: no base may have one.
inline constexpr std::array<std::string_view, 6> kCompanionExtensions{
    JournalExt.substr(1), "ind", "lck", "abc", "fdc", kTemporarySuffix.substr(1)};

// A base file with its journal and record allocator, as the copies keep them together.
struct BaseFileSet {
  std::string base;
  std::string journal;
  std::string allocator;
  bool operator==(const BaseFileSet&) const = default;
};

// stem + "." + extension, stem + ".izm" and stem + ".ind".
BaseFileSet baseFilesAt(std::string_view stem, std::string_view extension);

// The base extension of the program settings, or "kvr" when none is set.
std::string baseExtension(const Session& s);

// The open base's own files: BasePath (whatever its extension) with the journal and the
// allocator of the base folder.
BaseFileSet openBaseFiles(const Session& s);
std::string baseFolderJournalPath(const Session& s);
std::string changeJournalPath(const Session& s);
std::string localJournalPath(const Session& s);
std::string recordAllocatorPath(const Session& s);
std::string lockFilePath(const Session& s);
std::string alphaIndexPath(const Session& s);
std::string documentTablePath(const Session& s);

// The copies of the open base (timeStamp as TimeStampString makes it).
BaseFileSet autosaveCopy(const Session& s);
BaseFileSet saveBackupCopy(const Session& s, std::string_view timeStamp);
std::string errorCopyPath(const Session& s, std::string_view timeStamp);
// The dated exit copy for a day number (day 0 = 30.12.1899), the undated exit copy and the
// start copy.
std::string datedExitCopyPath(const Session& s, std::int32_t day);
std::string exitCopyPath(const Session& s);
std::string startCopyPath(const Session& s);

// True when path is the open base's file or one of its companions: a file with a companion's
// extension, the automatic copy of the daily fold, or the exit and start copies. No new base
// may be written there.
bool isOpenBaseOrCompanion(const Session& s, const std::string& path);

// The temporary file beside target that a copy is written to before it replaces target.
std::string temporaryCopyPath(std::string_view target);

}  // namespace model
