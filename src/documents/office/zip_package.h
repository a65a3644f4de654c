#pragma once
// An Office file as the package it is: a zip archive of named parts, read into memory
// and written back whole (to a temporary file beside the target, then renamed over it).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace office {

class ZipPackage {
 public:
  // The bounds of a package read: an Office file beyond them is refused before its parts are
  // inflated. A part inflates to 256 MiB at most, the whole package to 512 MiB, and a part
  // larger than 1 MiB to at most 200 times the bytes it is stored in (a real sheet compresses
  // some 5 to 30 times; a file made to inflate without end, a thousand times); a package holds
  // 10,000 parts at most.
  static constexpr std::uint64_t kMaxPartBytes = 256ull << 20;
  static constexpr std::uint64_t kMaxPackageBytes = 512ull << 20;
  static constexpr std::uint64_t kRatioFreeBytes = 1ull << 20;
  static constexpr std::uint64_t kMaxInflateRatio = 200;
  static constexpr std::int64_t kMaxParts = 10000;

  // nullopt when the file is missing, is no zip archive, lies beyond the bounds above, or a
  // part inflates to other than the size it claims. Parts are inflated a piece at a time.
  static std::optional<ZipPackage> read(const std::string& path);

  const std::string* part(std::string_view name) const;
  std::string* part(std::string_view name);
  void setPart(const std::string& name, std::string bytes);
  void removePart(std::string_view name);
  bool hasPart(std::string_view name) const { return part(name) != nullptr; }

  // Writes the package as path; the old file is replaced only when the whole was written.
  bool write(const std::string& path) const;

 private:
  std::vector<std::pair<std::string, std::string>> parts_;
};

}  // namespace office
