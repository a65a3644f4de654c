/*
 * Builds the paths of a base's companion files and copies from the paths and settings held in the
 * session; opening and copying are left to the callers. Most names grow from one of two stems: the
 * base's path without its extension, through beside(), or the backup folder. baseFilesAt() turns a
 * stem into a matching base, journal and allocator. No result is cached, so each call follows the
 * session's paths as they are then. isOpenBaseOrCompanion() works the other way, testing a given
 * path against these names.
 */
#include "model/base_companions.h"

#include <openssl/evp.h>

#include <cstdio>

#include "model/clock.h"
#include "model/file_ops.h"
#include "model/paths.h"
#include "model/session.h"

namespace model {

namespace {

constexpr std::string_view kAllocatorExt = ".ind";

std::string joined(std::string_view a, std::string_view b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out.append(a).append(b);
  return out;
}

// With an empty BasePathNoExt the result is the bare suffix, such as ".lck", so callers must rule
// that case out first.
std::string beside(const Session& s, std::string_view suffix) { return joined(s.storage.paths.BasePathNoExt, suffix); }

// BackupFolder/name.<ext>
std::string inBackupFolder(const Session& s, const std::string& name) {
  return s.storage.paths.BackupFolder + "/" + name + "." + baseExtension(s);
}

}  // namespace

BaseFileSet baseFilesAt(std::string_view stem, std::string_view extension) {
  return {joined(stem, joined(".", extension)), joined(stem, JournalExt), joined(stem, kAllocatorExt)};
}

std::string baseExtension(const Session& s) {
  const std::string& e = s.programSettings.BaseExtension;
  return e.empty() ? std::string(kDefaultBaseExtension) : e;
}

BaseFileSet openBaseFiles(const Session& s) {
  return {s.storage.paths.BasePath, baseFolderJournalPath(s), recordAllocatorPath(s)};
}

std::string baseFolderJournalPath(const Session& s) { return beside(s, JournalExt); }
std::string changeJournalPath(const Session& s) { return joined(s.storage.paths.JournalBasePath, JournalExt); }
// This computer's copy is named by the base's name and folder: two bases of one name in
// different folders keep copies of their own.
std::string localJournalPath(const Session& s) {
  const std::string& path = s.storage.paths.BasePath;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  std::string tag;
  // The path's bytes are hashed as they stand, so another spelling of the same path gives another
  // tag. If hashing fails, the tag stays empty and the name ends in "-.izm".
  if (EVP_Digest(path.data(), path.size(), digest, &length, EVP_sha256(), nullptr) == 1) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Four bytes give eight digits, high half first: 0xA7 becomes "a7".
    for (unsigned int i = 0; i < 4 && i < length; ++i) {
      tag += kHex[digest[i] >> 4];
      tag += kHex[digest[i] & 15];
    }
  }
  return s.paths().fixFolder() + "/" + s.storage.paths.BaseName + "-" + tag + std::string(JournalExt);
}
std::string recordAllocatorPath(const Session& s) { return beside(s, kAllocatorExt); }
std::string lockFilePath(const Session& s) { return beside(s, ".lck"); }
std::string alphaIndexPath(const Session& s) { return beside(s, ".abc"); }
std::string documentTablePath(const Session& s) { return beside(s, ".fdc"); }

BaseFileSet autosaveCopy(const Session& s) { return baseFilesAt(beside(s, "_av"), baseExtension(s)); }

BaseFileSet saveBackupCopy(const Session& s, std::string_view timeStamp) {
  const BasePaths& p = s.storage.paths;
  return baseFilesAt(p.BackupFolder + "/" + p.BaseName + std::string(timeStamp) + "_save", baseExtension(s));
}

std::string errorCopyPath(const Session& s, std::string_view timeStamp) {
  return beside(s, std::string(timeStamp) + "_error." + baseExtension(s));
}

std::string datedExitCopyPath(const Session& s, std::int32_t day) {
  int year = 0, month = 0, dayOfMonth = 0;
  dateOfDay(day, year, month, dayOfMonth);
  char date[32];
  // Zero padding keeps the width fixed: day 2 gives "01-01-1900".
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", dayOfMonth, month, year);
  return inBackupFolder(s, std::string(date) + "-" + s.storage.paths.BaseName + "_exit");
}

std::string exitCopyPath(const Session& s) { return inBackupFolder(s, s.storage.paths.BaseName + "_exit"); }
std::string startCopyPath(const Session& s) { return inBackupFolder(s, s.storage.paths.BaseName + "_start"); }

bool isOpenBaseOrCompanion(const Session& s, const std::string& path) {
  // The extension alone decides here, whatever the folder or base name.
  if (isCompanionExtension(extensionOf(path))) return true;
  const BasePaths& p = s.storage.paths;
  if (isSameFile(path, p.BasePath)) return true;
  // A text base has no companion paths.
  if (p.BasePathNoExt.empty()) return false;
  // Comparing the base member is enough: the set's journal and allocator were already caught by
  // their extensions.
  if (isSameFile(path, autosaveCopy(s).base)) return true;
  // An empty folder would make the paths below start at the root, as "/name_exit.kvr".
  if (p.BackupFolder.empty()) return false;
  return isSameFile(path, exitCopyPath(s)) || isSameFile(path, startCopyPath(s));
}

// The suffix follows the full name, "a.kvr" giving "a.kvr.tmp", so the file stays in the target's
// folder.
std::string temporaryCopyPath(std::string_view target) { return joined(target, kTemporarySuffix); }

}  // namespace model
