#pragma once
// What every fuzz driver needs: a folder of its own for the files it hands to a reader, and a
// session with a base read from the project's fixtures, whose messages go nowhere.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/session.h"

namespace fuzz_support {

// A folder under /dev/shm (or /tmp) that lives as long as the process.
// It is never destroyed: the removal at exit still needs its name.
inline const std::string& folder() {
  static const std::string* path = [] {
    auto* t = new std::string(std::filesystem::exists("/dev/shm") ? "/dev/shm/vortela-fuzz-XXXXXX"
                                                                  : "/tmp/vortela-fuzz-XXXXXX");
    if (::mkdtemp(t->data()) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder(), ec);
    });
    return t;
  }();
  return *path;
}

inline void writeFile(const std::string& path, std::string_view bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = folder() + "/" + name;
  writeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
  return path;
}

// An input whose first byte chooses between two files (its lowest bit), and the file's bytes.
struct Choice {
  bool second = false;
  std::string_view bytes;
};
inline Choice choose(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  return {(data[0] & 1) == 1, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)};
}

// A session over the fuzz folder. A base read may ask for 32 MB of arrays (a bound of the
// reader's own, which the program gives this computer's memory), read on one thread.
inline std::unique_ptr<model::Session> session() {
  auto s = std::make_unique<model::Session>(model::Paths(folder()));
  s->storage.readOptions.memoryBytes = 32.0 * (1 << 20);
  s->storage.readOptions.threads = 1;
  return s;
}

// A session over the fuzz folder, with the base of the fixture file open as a base of its own
// (copied to <folder>/BASE/base.kvr, its paths set as an opening sets them).
inline std::unique_ptr<model::Session> sessionWithBase(const char* fixture = "base_v171.kvr") {
  auto s = session();
  s->programSettings.BaseExtension = "kvr";
  const std::string base = folder() + "/BASE/base.kvr";
  std::filesystem::create_directories(folder() + "/BASE");
  std::filesystem::copy_file(std::string(VORTELA_TEST_DATA) + "/" + fixture, base,
                             std::filesystem::copy_options::overwrite_existing);
  s->storage.paths.BasePath = base;
  model::SetBasePaths(*s);
  model::ReadDatabase(*s, base);
  if (s->storage.ReadFailed != 0) std::abort();
  model::selectAllRecords(s->base);
  return s;
}

}  // namespace fuzz_support
