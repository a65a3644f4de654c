#include "model/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "model/base_companions.h"
#include "model/posix_file.h"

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

}  // namespace

// The temporary files of a path: its file name, "-", six characters, ".tmp".
constexpr std::string_view kTempSuffix = kTemporarySuffix;
constexpr std::size_t kTempUniqueChars = 6;

FileReplacement::FileReplacement(const std::string& requested, const FileWriteOptions& options)
    : path_(resolvedTarget(requested)), options_(options) {
  mode_t mode = 0;
  struct stat old {};
  const bool hadFile = ::stat(path_.c_str(), &old) == 0;
  if (hadFile) {
    if (!S_ISREG(old.st_mode)) return;
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  temp_ = path_ + "-" + std::string(kTempUniqueChars, 'X') + std::string(kTempSuffix);
  fd_ = ::mkstemps(temp_.data(), static_cast<int>(kTempSuffix.size()));
  if (fd_ < 0) return;
  // mkstemps makes the file private; the new file is shared as the old one was.
  if (::fchmod(fd_, mode) != 0) {
    // A file system that keeps no permission bits (a network share) decides them itself.
  }
  ok_ = true;
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(temp_.c_str());
  ok_ = false;
}

bool FileReplacement::write(std::string_view bytes) {
  if (ok_) ok_ = writeAll(fd_, bytes, options_.writeChunk);
  return ok_;
}

bool FileReplacement::commit() {
  if (!ok_ || fd_ < 0) {
    discard();
    return false;
  }
  bool ok = !options_.sync || ::fsync(fd_) == 0;
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) ok = false;
  if (ok) ok = std::rename(temp_.c_str(), path_.c_str()) == 0;
  if (!ok) {
    ::unlink(temp_.c_str());
    ok_ = false;
    return false;
  }
  ok_ = false;  // committed: nothing more to write
  if (options_.sync) syncFolderOf(path_);
  return true;
}

bool replaceFileContents(const std::string& path, std::string_view bytes, const FileWriteOptions& options) {
  FileReplacement file(path, options);
  file.write(bytes);
  return file.commit();
}

void removeStaleTemporaryFiles(const std::string& requested, std::chrono::seconds maxAge) {
  const fs::path target(resolvedTarget(requested));
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string prefix = target.filename().string() + "-";
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + kTempUniqueChars + kTempSuffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 || !name.ends_with(kTempSuffix))
      continue;
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    const auto written = fs::last_write_time(it->path(), fileError);
    if (fileError || now - written < maxAge) continue;
    fs::remove(it->path(), fileError);  // another workstation may have removed it first
  }
}

InputFile::InputFile(const std::string& path) : path_(path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) fail("cannot open file");
  struct stat st {};
  if (::fstat(fd_, &st) != 0) fail("cannot read file");
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    fail("cannot read file");
  }
  size_ = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

void InputFile::fail(const char* what) {
  const int err = errno;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  throw fs::filesystem_error(what, fs::path(path_), std::error_code(err, std::generic_category()));
}

void InputFile::readAhead(std::size_t offset, std::size_t size) {
  if (offset >= size_ || size == 0) return;
  ::posix_fadvise(fd_, static_cast<off_t>(offset), static_cast<off_t>(std::min(size, size_ - offset)),
                  POSIX_FADV_WILLNEED);
}

std::size_t InputFile::read(char* to, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, to, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) fail("cannot read file");
  }
}

std::size_t InputFile::readAt(std::size_t offset, char* to, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd_, to + done, size - done, static_cast<off_t>(offset + done));
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  return done;
}

void InputFile::seek(std::size_t offset) {
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) fail("cannot read file");
}

std::string readFileContents(const std::string& path) {
  InputFile file(path);
  std::string out;
  // One byte more than the file, so that reading to its end needs no growing copy.
  out.resize(file.sizeAtOpen() + 1);
  std::size_t done = 0;
  for (;;) {
    // The file may grow while it is read (another workstation appending): read to its end.
    if (done == out.size()) out.resize(out.size() + (std::size_t{1} << 16));
    const std::size_t n = file.read(out.data() + done, out.size() - done);
    if (n == 0) break;
    done += n;
  }
  out.resize(done);
  return out;
}

}  // namespace model
