/*
 * Copies, renames, creates and compares files by path, so that a base can be moved or copied
 * together with its allocator and journal. The replacing functions first test their paths with
 * fileExists and folderExists and return quietly when one is absent, so the functions for a whole
 * set can call them for each companion without checking.
 */
#include "model/file_ops.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace model {
namespace fs = std::filesystem;

// Only the hour goes unpadded, and underscores stand where Windows would refuse a colon in a file
// name.
std::string TimeStampString(const LocalDateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "-%02d-%02d-%04d %d_%02d_%02d", t.day, t.month, t.year, t.hour, t.minute, t.second);
  return buf;
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  // With ec, a path that cannot be examined counts as no file instead of throwing.
  return fs::is_regular_file(fs::path(path), ec);
}

bool folderExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(fs::path(path), ec);
}

bool isSameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  std::error_code ea;
  std::error_code eb;
  const fs::path ca = fs::weakly_canonical(fs::path(a), ea);
  const fs::path cb = fs::weakly_canonical(fs::path(b), eb);
  if (!ea && !eb && ca == cb) return true;
  std::error_code ec;
  // Catches hard links, whose resolved paths differ; an error leaves the answer false.
  return fs::equivalent(fs::path(a), fs::path(b), ec);
}

void CopyFileReplace(const std::string& source, const std::string& target, const std::string& requiredFolder) {
  if (!fileExists(source) || !folderExists(requiredFolder)) return;
  fs::copy_file(source, target, fs::copy_options::overwrite_existing);
}

void RenameFileReplace(const std::string& oldPath, const std::string& newPath) {
  if (!fileExists(oldPath)) return;
  // rename(2) replaces an existing file atomically.
  fs::rename(oldPath, newPath);
}

void RenameBaseFiles(const std::string& oldStem, const std::string& newStem, std::string_view baseExtensionDot) {
  std::string_view ext = baseExtensionDot;
  // ".abc" and "abc" give the same set, since baseFilesAt gets the extension without its dot.
  if (ext.starts_with('.')) ext.remove_prefix(1);
  const BaseFileSet from = baseFilesAt(oldStem, ext);
  const BaseFileSet to = baseFilesAt(newStem, ext);
  // The base goes first: if its rename throws, both companions keep their old names.
  RenameFileReplace(from.base, to.base);
  RenameFileReplace(from.allocator, to.allocator);
  RenameFileReplace(from.journal, to.journal);
}

void copyBaseFiles(const BaseFileSet& from, const BaseFileSet& to, const std::string& requiredFolder) {
  CopyFileReplace(from.base, to.base, requiredFolder);
  CopyFileReplace(from.journal, to.journal, requiredFolder);
  CopyFileReplace(from.allocator, to.allocator, requiredFolder);
}

void CreateEmptyFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f)
    throw fs::filesystem_error("cannot create file", fs::path(path), std::error_code(errno, std::generic_category()));
  std::fclose(f);
}

}  // namespace model
