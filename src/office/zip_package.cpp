/*
 * Loads the entries of a zip archive into a list of name and bytes, lets callers look up and
 * change them there, and writes the list as a new archive. Reading checks the declared sizes first
 * and then holds each entry to its own; the first failure ends it without a package. Writing
 * builds a temporary archive and renames it over the target as its last step.
 */
#include "office/zip_package.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace office {

namespace fs = std::filesystem;

namespace {

// Reads one part by streaming it, never taking its claimed size on trust beyond the bounds:
// nothing when it is larger than it claims, shorter, or cannot be inflated.
std::optional<std::string> readPart(zip_t* archive, zip_uint64_t index, zip_uint64_t claimed) {
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (file == nullptr) return std::nullopt;
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> guard(file, zip_fclose);
  std::string bytes;
  // The claimed size only guides the first reservation, capped at 1 MiB; beyond that the buffer
  // grows with the bytes that really arrive.
  bytes.reserve(static_cast<std::size_t>(std::min<zip_uint64_t>(claimed, 1 << 20)));
  char piece[1 << 16];
  for (;;) {
    const zip_int64_t got = zip_fread(file, piece, sizeof piece);
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    // Checked before appending, so the buffer does not grow past the claim even by one piece.
    if (bytes.size() + static_cast<std::size_t>(got) > claimed) return std::nullopt;
    bytes.append(piece, static_cast<std::size_t>(got));
  }
  if (bytes.size() != claimed) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<ZipPackage> ZipPackage::read(const std::string& path, Failure* failure) {
  const auto refuse = [failure](Failure why) -> std::optional<ZipPackage> {
    if (failure != nullptr) *failure = why;
    return std::nullopt;
  };
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return refuse(Failure::Unreadable);
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return refuse(Failure::Unreadable);
  // The archive was only read, so it is discarded rather than closed; the guard covers each early
  // return below.
  std::unique_ptr<zip_t, decltype(&zip_discard)> guard(archive, zip_discard);
  ZipPackage package;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) return refuse(Failure::Unreadable);
  if (count > kMaxParts) return refuse(Failure::TooLarge);
  std::uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0) return refuse(Failure::Unreadable);
    if ((st.valid & (ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE)) !=
        (ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE))
      return refuse(Failure::Unreadable);
    // The size a part claims is checked before a byte of it is inflated, against the bounds
    // of one part and of the whole; readPart holds it to that claim.
    total += st.size;
    // The size of the single part is tested as well as the sum, so a huge claim is refused even if
    // adding it wrapped the total around.
    if (st.size > kMaxPartBytes || total > kMaxPackageBytes) return refuse(Failure::TooLarge);
    auto bytes = readPart(archive, static_cast<zip_uint64_t>(i), st.size);
    if (!bytes) return refuse(Failure::Unreadable);
    package.parts_.emplace_back(st.name, std::move(*bytes));
  }
  return package;
}

// Names are compared exactly, and the first match is returned. The pointer is into the list, so
// adding or removing a part may invalidate it; a caller must not keep it across setPart or
// removePart.
const std::string* ZipPackage::part(std::string_view name) const {
  for (const auto& [n, bytes] : parts_)
    if (n == name) return &bytes;
  return nullptr;
}

std::string* ZipPackage::part(std::string_view name) {
  for (auto& [n, bytes] : parts_)
    if (n == name) return &bytes;
  return nullptr;
}

void ZipPackage::setPart(const std::string& name, std::string bytes) {
  // An existing part is replaced in place and keeps its position in the archive; a new one goes to
  // the end.
  if (std::string* p = part(name)) *p = std::move(bytes);
  else parts_.emplace_back(name, std::move(bytes));
}

void ZipPackage::removePart(std::string_view name) {
  std::erase_if(parts_, [&](const auto& p) { return p.first == name; });
}

bool ZipPackage::write(const std::string& path) const {
  // Beside the target, the temporary file is on the same file system, which the rename needs; the
  // process id keeps two processes from sharing one file.
  const std::string temp = path + "." + std::to_string(::getpid()) + ".part";
  std::error_code ec;
  fs::remove(temp, ec);
  int error = 0;
  zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return false;
  for (const auto& [name, bytes] : parts_) {
    // The 0 means libzip neither copies nor frees the bytes. They are read only in zip_close, so
    // the parts must stay unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      // A successful zip_file_add takes over the source; after a failure it still belongs to the
      // caller and must be freed here.
      if (source != nullptr) zip_source_free(source);
      zip_discard(archive);
      fs::remove(temp, ec);
      return false;
    }
  }
  if (zip_close(archive) != 0) {
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    zip_discard(archive);
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace office
