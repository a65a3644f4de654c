#include "bench_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace bench {
namespace {

// The folders still there, each with the process that made it (a child a benchmark forks
// removes none of its parent's). Never destroyed, so that the folders of the run, removed
// after the other statics, still find it.
struct Made {
  std::mutex lock;
  std::vector<std::pair<std::filesystem::path, pid_t>> folders;
  std::terminate_handler previous = nullptr;
};

Made& made() {
  static Made* m = new Made;
  return *m;
}

void removeFolder(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

// An exception that no one catches ends the program without running the destructors: the
// folders are removed first.
[[noreturn]] void removeFoldersAndTerminate() {
  Made& m = made();
  {
    const std::lock_guard<std::mutex> guard(m.lock);
    for (const auto& [path, owner] : m.folders)
      if (owner == ::getpid()) removeFolder(path);
    m.folders.clear();
  }
  if (m.previous != nullptr) m.previous();
  std::abort();
}

}  // namespace

Folder::Folder(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("vortela-bench-" + name + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
  path_ = pattern;
  Made& m = made();
  const std::lock_guard<std::mutex> guard(m.lock);
  static const std::terminate_handler previous = std::set_terminate(removeFoldersAndTerminate);
  m.previous = previous;
  m.folders.emplace_back(path_, ::getpid());
}

Folder::~Folder() {
  Made& m = made();
  bool mine = false;
  {
    const std::lock_guard<std::mutex> guard(m.lock);
    auto& list = m.folders;
    const auto at = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.first == path_; });
    if (at != list.end()) {
      mine = at->second == ::getpid();
      list.erase(at);
    }
  }
  if (mine) removeFolder(path_);
}

const std::filesystem::path& runFolder(const std::string& name) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<Folder>> folders;
  const std::lock_guard<std::mutex> guard(lock);
  std::unique_ptr<Folder>& f = folders[name];
  if (!f) f = std::make_unique<Folder>(name);
  return f->path();
}

}  // namespace bench
