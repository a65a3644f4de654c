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

// A file replaced by contents written a piece at a time: they go to a temporary file of its
// own beside path (path + "-XXXXXX.tmp", a unique name, so that two workstations replacing
// one file never write into one temporary file), which commit() flushes to the disk and
// renames over path. A replacement that fails at any step, or is never committed (an
// exception on the way), removes its temporary file and leaves the old file untouched. The
// new file gets the old file's permission bits.
class FileReplacement {
 public:
  explicit FileReplacement(const std::string& path, const FileWriteOptions& options = {});
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Appends bytes; false once a write has failed (the later ones write nothing).
  bool write(std::string_view bytes);
  // True when the new contents replaced the file.
  bool commit();

 private:
  void discard();

  std::string path_;
  std::string temp_;
  FileWriteOptions options_;
  int fd_ = -1;
  bool ok_ = false;
};

// The whole of bytes as the new contents of path, through a FileReplacement. Returns false,
// with the old file untouched, when any step fails.
bool replaceFileContents(const std::string& path, std::string_view bytes, const FileWriteOptions& options = {});

// Removes the temporary files of replaceFileContents for path that are older than maxAge:
// those of writes that were killed part-way (a write in progress is younger).
void removeStaleTemporaryFiles(const std::string& path, std::chrono::seconds maxAge);

// The whole contents of a file; throws std::filesystem::filesystem_error on failure.
std::string readFileContents(const std::string& path);

// A file read from its start a piece at a time, to its end as it is while being read (a file
// that grows meanwhile is read to its new end). Throws std::filesystem::filesystem_error when
// it cannot be opened or read.
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Up to size bytes into to; 0 at the end of the file.
  std::size_t read(char* to, std::size_t size);
  // Up to size bytes from offset on into to, fewer at the end of the file or where it cannot
  // be read (read() then says why); the next read() is not moved. Any number of threads may
  // read so at once.
  std::size_t readAt(std::size_t offset, char* to, std::size_t size);
  // The next read() starts at offset.
  void seek(std::size_t offset);
  std::size_t sizeAtOpen() const { return size_; }
  // Asks the system to start reading the bytes [offset, offset + size) from the disk, so
  // that they are at hand when read.
  void readAhead(std::size_t offset, std::size_t size);

 private:
  [[noreturn]] void fail(const char* what);

  std::string path_;
  int fd_ = -1;
  std::size_t size_ = 0;
};

}  // namespace model
