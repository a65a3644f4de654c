#include "model/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace model {
namespace fs = std::filesystem;

namespace {

// A symbolic link is kept: the file it points to is the one replaced.
std::string resolvedTarget(const std::string& path) {
  std::error_code ec;
  if (fs::is_symlink(fs::path(path), ec)) {
    const fs::path target = fs::weakly_canonical(fs::path(path), ec);
    if (!ec) return target.string();
  }
  return path;
}

void syncFolderOf(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems refuse to sync a folder; the rename is done either way.
  ::fsync(fd);
  ::close(fd);
}

bool writeAll(int fd, std::string_view bytes, const FileWriteOptions& options) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, std::size_t{1} << 24);
    const long n = options.writeChunk
                       ? options.writeChunk(fd, bytes.data() + done, chunk)
                       : static_cast<long>(::write(fd, bytes.data() + done, chunk));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;  // no progress: the disk is full
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool ReplaceFileContents(const std::string& requested, std::string_view bytes,
                         const FileWriteOptions& options) {
  const std::string path = resolvedTarget(requested);
  const std::string temp = path + ".tmp";

  mode_t mode = 0666;
  struct stat old {};
  const bool hadFile = ::stat(path.c_str(), &old) == 0;
  if (hadFile) {
    if (!S_ISREG(old.st_mode)) return false;
    mode = old.st_mode & 07777;
  }

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return false;
  bool ok = true;
  if (hadFile) ::fchmod(fd, mode);  // the umask must not narrow what others may do
  ok = writeAll(fd, bytes, options);
  if (ok && options.sync) ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  if (options.sync) syncFolderOf(path);
  return true;
}

std::string ReadFileContents(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  auto fail = [&](const char* what) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    throw fs::filesystem_error(what, fs::path(path), std::error_code(err, std::generic_category()));
  };
  if (fd < 0) fail("cannot open file");
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail("cannot read file");
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    fail("cannot read file");
  }
  std::string out;
  // One byte more than the file, so that reading to its end needs no growing copy.
  out.resize((st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0) + 1);
  std::size_t done = 0;
  for (;;) {
    // The file may grow while it is read (another workstation appending): read to its end.
    if (done == out.size()) out.resize(out.size() + (std::size_t{1} << 16));
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("cannot read file");
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  ::close(fd);
  return out;
}

}  // namespace model
