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
  // The bounds of a package read, by the bytes its parts inflate to (what the reader holds in
  // memory), whatever they are stored in: a part inflates to 256 MiB at most, the whole
  // package to 512 MiB; a package holds 10,000 parts at most. A file beyond them is refused
  // before its parts are inflated, or as soon as a part inflates past what it claims.
  static constexpr std::uint64_t kMaxPartBytes = 256ull << 20;
  static constexpr std::uint64_t kMaxPackageBytes = 512ull << 20;
  static constexpr std::int64_t kMaxParts = 10000;

  // Why a package was not read: TooLarge when it lies beyond the bounds above, Unreadable for
  // a missing file, no zip archive, or a part that inflates to other than the size it claims.
  enum class Failure { Unreadable, TooLarge };

  // nullopt when the package cannot be read, the reason in *failure when given. Parts are
  // inflated a piece at a time.
  static std::optional<ZipPackage> read(const std::string& path, Failure* failure = nullptr);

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
