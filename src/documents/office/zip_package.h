#pragma once
// An Office file as the package it is: a zip archive of named parts, read whole into memory
// and written back whole (to a temporary file beside the target, then renamed over it).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace office {

class ZipPackage {
 public:
  // nullopt when the file is missing or is no zip archive.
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
