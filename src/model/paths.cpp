/*
 * Settles the program's root and data folders and turns stored Windows-style paths into local
 * ones. The constructor strips trailing slashes from both folders, and the folder methods and
 * localPath rely on that when they append "/NAME" to the root. The free functions work on the text
 * of a path alone and accept both separators, so they serve stored and local paths alike.
 */
#include "model/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "model/base_companions.h"
#include "model/cp1251.h"

namespace model {

Paths Paths::fromEnvironment() {
  // A variable that is set but empty counts as not set; the same holds for HOME below.
  if (const char* root = std::getenv("VORTELA_ROOT"); root && *root) return Paths(root);
  const char* home = std::getenv("HOME");
  std::string base = home && *home ? home : "/tmp";
  return Paths(base + "/.local/share/vortela");
}

// A lone "/" survives the stripping, while "/srv/v//" becomes "/srv/v".
Paths::Paths(std::string root, std::string dataFolder) : root_(std::move(root)), dataFolder_(std::move(dataFolder)) {
  while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  if (dataFolder_.empty()) dataFolder_ = installedDataFolder();
  while (dataFolder_.size() > 1 && dataFolder_.back() == '/') dataFolder_.pop_back();
}

std::string installedDataFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // On Linux this link names the running executable, so the result does not depend on the current
  // folder.
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Two levels up from the program: /usr/bin/x gives /usr/share/vortela.
    const fs::path installed = program.parent_path().parent_path() / "share" / "vortela";
    if (fs::is_directory(installed, ec)) return installed.string();
  }
  return VORTELA_SOURCE_DATA_DIR;
}

std::string Paths::programFolder() const { return root_ + "/VORTELA"; }
std::string Paths::copyBaseFolder() const { return root_ + "/VORTELA/COPY_BASE"; }
std::string Paths::fastFolder() const { return root_ + "/FAST"; }
std::string Paths::fixFolder() const { return root_ + "/Fix"; }

std::string Paths::localPath(std::string_view stored) const {
  std::string p(stored);
  for (char& c : p)
    if (c == '\\') c = '/';
  // Tested after the backslashes are turned, so the code below looks for "/" alone.
  if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) {
    const bool driveC = p[0] == 'C' || p[0] == 'c';
    std::string rest = p.substr(2);
    // A path without a separator after the drive is taken from the top: "D:data" becomes "/data".
    if (rest.empty() || rest[0] != '/') rest.insert(rest.begin(), '/');
    if (driveC) {
      // The program's own folders on drive C live under the root.
      const std::string firstPart = upperText(rest.substr(1, rest.find('/', 1) - 1));
      // Any letter case matches, but the result uses the fixed spelling, as local names may be
      // case-sensitive: "c:\fast\a.b" gives root_ + "/FAST/a.b".
      if (firstPart == "VORTELA" || firstPart == "FAST" || firstPart == "FIX") {
        const std::string canonical = firstPart == "VORTELA" ? "VORTELA" : firstPart == "FAST" ? "FAST" : "Fix";
        const std::size_t cut = rest.find('/', 1);
        return root_ + "/" + canonical + (cut == std::string::npos ? "" : rest.substr(cut));
      }
    }
    return rest;
  }
  return p;
}

std::string FolderOf(std::string_view path) {
  const auto cut = path.find_last_of("/\\");
  if (cut == std::string_view::npos) return {};
  return std::string(path.substr(0, cut));
}

std::string extensionOf(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  // Only the file name is searched, so a dot in a folder name does not count: "a.b/c" has no
  // extension.
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  return std::string(name.substr(dot + 1));
}

bool isCompanionExtension(std::string_view extension) {
  std::string lower(extension);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const std::string_view companion : kCompanionExtensions)
    if (lower == companion) return true;
  return false;
}

bool isNetworkPathText(std::string_view path) {
  return path.size() >= 2 && ((path[0] == '/' && path[1] == '/') || (path[0] == '\\' && path[1] == '\\'));
}

}  // namespace model
