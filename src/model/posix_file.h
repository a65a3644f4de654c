#pragma once
// The small POSIX file helpers shared by the journal and the whole-file writes.

#include <cstddef>
#include <functional>
#include <string_view>

namespace model {

// An open file descriptor, closed when the object goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes and reports whether the close succeeded.
  bool close();

 private:
  int fd_;
};

// Writes up to size bytes and returns the count written, or -1 with errno set, as write(2).
using WriteChunk = std::function<long(int fd, const char* data, std::size_t size)>;

// Writes all of bytes to fd, in chunks, retrying after a signal; false when a write fails or
// makes no progress (a full disk). writeChunk empty = write(2) itself.
bool writeAll(int fd, std::string_view bytes, const WriteChunk& writeChunk = {});

}  // namespace model
