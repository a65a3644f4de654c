/*
 * Reads the entries of a zip archive into memory in archive order, lets callers look up, replace,
 * add and remove them by name, and writes them all to a new archive. Lookup is a linear search
 * that gives the first match. The pointers it returns go into the vector, so adding or removing a
 * part can invalidate them.
 */
#include "documents/office/zip_package.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace office {

namespace fs = std::filesystem;

std::optional<ZipPackage> ZipPackage::read(const std::string& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return std::nullopt;
  // Discarding closes the archive without writing, on the early returns as well as at the end.
  std::unique_ptr<zip_t, decltype(&zip_discard)> guard(archive, zip_discard);
  ZipPackage package;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(st.size), '\0');
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (file == nullptr) return std::nullopt;
    const zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    if (got != static_cast<zip_int64_t>(bytes.size())) return std::nullopt;
    package.parts_.emplace_back(st.name, std::move(bytes));
  }
  return package;
}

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

// An existing part is replaced in place and keeps its position; a new one goes to the end.
void ZipPackage::setPart(const std::string& name, std::string bytes) {
  if (std::string* p = part(name)) *p = std::move(bytes);
  else parts_.emplace_back(name, std::move(bytes));
}

void ZipPackage::removePart(std::string_view name) {
  std::erase_if(parts_, [&](const auto& p) { return p.first == name; });
}

bool ZipPackage::write(const std::string& path) const {
  const std::string temp = path + "." + std::to_string(::getpid()) + ".part";
  std::error_code ec;
  fs::remove(temp, ec);
  int error = 0;
  zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return false;
  for (const auto& [name, bytes] : parts_) {
    // The last argument 0 leaves the bytes owned by parts_; libzip reads them only in zip_close,
    // so they must stay unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      // The archive takes over the source only when the add succeeds; after a failed add it is
      // still ours to free.
      if (source != nullptr) zip_source_free(source);
      zip_discard(archive);
      fs::remove(temp, ec);
      return false;
    }
  }
  if (zip_close(archive) != 0) {
    // A failed zip_close leaves the archive open, so it must still be discarded.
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
