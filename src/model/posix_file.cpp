/*
 * Owns descriptors and writes whole buffers through calls that may each take only part of the
 * data.
 */
#include "model/posix_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace model {

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileDescriptor::close() {
  const int fd = fd_;
  // Cleared before closing, so the destructor cannot close the same number again.
  fd_ = -1;
  return fd < 0 || ::close(fd) == 0;
}

bool writeAll(int fd, std::string_view bytes, const WriteChunk& writeChunk) {
  while (!bytes.empty()) {
    const std::size_t chunk = std::min<std::size_t>(bytes.size(), std::size_t{1} << 24);
    const long n =
        writeChunk ? writeChunk(fd, bytes.data(), chunk) : static_cast<long>(::write(fd, bytes.data(), chunk));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;  // no progress: the disk is full
    // After a short write the loop goes on from the first unwritten byte.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace model
