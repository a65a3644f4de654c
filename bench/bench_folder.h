#pragma once
// A folder of a benchmark's own for the files it writes: made under the temporary folder
// (TMPDIR) with a name no other run shares, and removed with everything in it at its end,
// and also when the run is stopped by an exception.

#include <filesystem>
#include <string>

namespace bench {

class Folder {
 public:
  // "vortela-bench-<name>-XXXXXX" under the temporary folder; throws when it cannot be made.
  explicit Folder(const std::string& name);
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The folder of the run named name, made at its first call and removed at the program's end.
const std::filesystem::path& runFolder(const std::string& name);

}  // namespace bench
