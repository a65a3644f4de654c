#pragma once
// Pictures of windows for looking at: kept only where VORTELA_SCREENSHOTS names a folder, so
// that a test run writes nothing outside its own temporary folders.

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

// The file for the picture `name` in the folder VORTELA_SCREENSHOTS names; none without one.
inline std::optional<std::string> screenshotPath(const std::string& name) {
  const char* folder = std::getenv("VORTELA_SCREENSHOTS");
  if (folder == nullptr || *folder == '\0') return std::nullopt;
  return std::string(folder) + "/" + name + ".png";
}

}  // namespace testing_support
