#pragma once
// A temporary folder removed at the end of a test.

#include <filesystem>
#include <set>
#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Whole file contents as bytes; writing bytes to a file.
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// The paths of every file and folder under folder, at any depth.
std::set<std::string> filesUnder(const std::filesystem::path& folder);

}  // namespace testing_support
