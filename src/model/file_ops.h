#pragma once
// Small file operations of the base's copies: the time stamp of copy names, copying and
// renaming with replacement, renaming a base with its companions, empty files.
// Failures of the operating system throw std::filesystem::filesystem_error.

#include <string>
#include <string_view>

#include "model/base_companions.h"
#include "model/clock.h"

namespace model {

// "-" and the date and time as dd-mm-yyyy h_mm_ss: 14.12.2026 9:05:30 -> "-14-12-2026 9_05_30".
std::string TimeStampString(const LocalDateTime& now);

// Copies source over target. Nothing happens when source is no file or when
// requiredFolder (the copies folder) does not exist.
void CopyFileReplace(const std::string& source, const std::string& target, const std::string& requiredFolder);

// Renames oldPath to newPath, replacing a file of the new name; nothing happens when
// oldPath is no file.
void RenameFileReplace(const std::string& oldPath, const std::string& newPath);

// Renames a base file (stem + extensionDot) with its allocator (.ind) and journal (.izm);
// the stems are paths without extension.
void RenameBaseFiles(const std::string& oldStem, const std::string& newStem, std::string_view baseExtensionDot);

// Copies a base file with its journal and allocator over another set, each as
// CopyFileReplace does.
void copyBaseFiles(const BaseFileSet& from, const BaseFileSet& to, const std::string& requiredFolder);

// Creates the file, or truncates an existing one, to length 0.
void CreateEmptyFile(const std::string& path);

bool fileExists(const std::string& path);
bool folderExists(const std::string& path);

// Two names of one file: the same path once resolved (".." and symbolic links followed as far
// as they exist), or the same file on the disk.
bool isSameFile(const std::string& a, const std::string& b);

}  // namespace model
