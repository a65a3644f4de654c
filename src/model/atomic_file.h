#pragma once
// Replacing a file as a whole: the new contents go to a temporary file beside it, which
// is flushed to the disk and then renamed over the old file, so that a failure at any
// point leaves the old file as it was.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace model {

struct FileWriteOptions {
  // Flush the file and its folder to the disk before and after the rename.
  bool sync = true;
  // Writes up to size bytes to the open file descriptor and returns the count written or
  // -1 with errno set, like write(2); empty = write(2) itself. Tests make it fail.
  std::function<long(int fd, const char* data, std::size_t size)> writeChunk;
};

// Writes bytes to path + ".tmp" and renames it over path. Returns false, with the old file
// untouched and the temporary file removed, when any step fails. A new file gets the old
// file's permission bits.
bool ReplaceFileContents(const std::string& path, std::string_view bytes,
                         const FileWriteOptions& options = {});

// The whole contents of a file; throws std::filesystem::filesystem_error on failure.
std::string ReadFileContents(const std::string& path);

}  // namespace model
