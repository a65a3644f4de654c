#pragma once
// Replacing a file as a whole: the new contents go to a temporary file beside it, which
// is flushed to the disk and then renamed over the old file, so that a failure at any
// point leaves the old file as it was.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "model/posix_file.h"

namespace model {

struct FileWriteOptions {
  // Flush the file and its folder to the disk before and after the rename.
  bool sync = true;
  // Writes up to size bytes to the open file descriptor and returns the count written or
  // -1 with errno set, like write(2); empty = write(2) itself. Tests make it fail.
  WriteChunk writeChunk;
};

// Writes bytes to a temporary file of its own beside path (path + "-XXXXXX.tmp", a unique
// name, so that two workstations replacing one file never write into one temporary file),
// and renames it over path. Returns false, with the old file untouched and the temporary
// file removed, when any step fails. The new file gets the old file's permission bits.
bool replaceFileContents(const std::string& path, std::string_view bytes,
                         const FileWriteOptions& options = {});

// Removes the temporary files of replaceFileContents for path that are older than maxAge:
// those of writes that were killed part-way (a write in progress is younger).
void removeStaleTemporaryFiles(const std::string& path, std::chrono::seconds maxAge);

// The whole contents of a file; throws std::filesystem::filesystem_error on failure.
std::string readFileContents(const std::string& path);

}  // namespace model
