// Reading and saving a whole stress base file (100,000 records by 200 parameters): MB/s of
// base file, and the resident memory a read base holds per cell. The save runs without the
// disk sync. The file to read is written by a child process, so that the reads do not reuse
// memory that building the base touched; bench/base_file_time.cpp measures a fresh process.
// And a base of 5,000 users, each with a password an older version kept in plain text, read,
// opened and read damaged.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "bench_folder.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/base_sections.h"
#include "model/clock.h"
#include "model/session.h"
#include "stress_base.h"
#include "support/base_builder.h"

namespace {

// Resident memory of this process in bytes.
double residentBytes() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
  std::fclose(f);
  return kb * 1024;
}

void prepare(model::Session& s) {
  s.baseSettings.NoSaveBackup = 1;
  s.storage.saveOptions.sync = false;
}

void BM_SaveStressBase(benchmark::State& state) {
  const bench::Folder folder("base-file");
  model::Session s{model::Paths(folder.path().string())};
  stress::makeStressBase(s);
  prepare(s);
  const std::string path = folder.file("stress.kvr");
  std::size_t bytes = 0;
  for (auto _ : state) {
    if (!model::SaveDatabase(s, path, 0)) state.SkipWithError("save failed");
    bytes += std::filesystem::file_size(path);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_SaveStressBase)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_ReadStressBase(benchmark::State& state) {
  const bench::Folder folder("base-file");
  const std::string path = folder.file("stress.kvr");
  const pid_t child = ::fork();
  if (child == 0) {
    model::Session s{model::Paths(folder.path().string())};
    stress::makeStressBase(s);
    prepare(s);
    std::_Exit(model::SaveDatabase(s, path, 0) ? 0 : 1);
  }
  int status = 1;
  if (child < 0 || ::waitpid(child, &status, 0) != child || status != 0) {
    state.SkipWithError("the stress base could not be written");
    return;
  }
  const auto size = std::filesystem::file_size(path);
  model::SilentDialogs dialogs;
  double bytesPerCell = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<model::Session>(model::Paths(folder.path().string()), &dialogs);
    const double before = residentBytes();
    state.ResumeTiming();
    model::ReadDatabase(*s, path);
    // Freeing the base read is the next read's work, not this one's.
    state.PauseTiming();
    if (s->storage.ReadFailed) state.SkipWithError("read failed");
    // The first read's gain: later reads may reuse memory the allocator kept.
    if (bytesPerCell == 0)
      bytesPerCell = (residentBytes() - before) / (static_cast<double>(s->base.RecordCount) * (s->base.ParamCount + 1));
    s.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(size * state.iterations()));
  state.counters["file_MB"] = static_cast<double>(size) / 1e6;
  state.counters["resident_bytes_per_cell"] = bytesPerCell;
}
BENCHMARK(BM_ReadStressBase)->Unit(benchmark::kMillisecond)->MinTime(3);

constexpr int kPasswordUsers = 5000;
const model::LocalDateTime kToday{2026, 12, 15, 10, 0, 0};
model::LocalDateTime today() { return kToday; }
const std::string lastPassword = "p" + std::to_string(kPasswordUsers);

// The base of kPasswordUsers users written to folder/users.kvr, changed today (the opening
// folds nothing, which would hash them all), their passwords in plain text as an older
// version kept them (each some 30 ms to hash: 150 s for them all); its path, or empty.
std::string writePlainPasswordBase(const bench::Folder& folder) {
  model::Session s{model::Paths(folder.path().string()), nullptr, today};
  testing_support::BaseBuilder()
      .counts(1, 1, kPasswordUsers)
      .reserves(100, 5, 10)
      .param(0, "ФИО", model::ParamType::Text)
      .param(1, "Врач", model::ParamType::Quality)
      .value(0, 1, model::Cell::text("Запись"))
      .saved()
      .build(s);
  for (int k = 1; k <= kPasswordUsers; ++k) {
    s.base.StateNames(1, k) = model::Cell::text("Врач " + std::to_string(k));
    s.base.UserPasswords(k) = model::Cell::text("p" + std::to_string(k));
  }
  s.base.StateCounts(1) = kPasswordUsers;
  s.baseSettings.ResponsibleColumn = 1;
  s.baseSettings.NoSaveBackup = 1;
  s.header.LastChangeDate = model::dayNumber(kToday.year, kToday.month, kToday.day);
  s.storage.saveOptions.sync = false;
  const std::string path = folder.file("users.kvr");
  const model::PasswordsAsHeld plain;
  return model::SaveDatabase(s, path, 0) ? path : std::string();
}

// The read, hashing none of the passwords (a few ms, by the file's size alone); with
// damaged, of a copy damaged at its end, which fails.
void BM_ReadPlainPasswords(benchmark::State& state) {
  const bool damaged = state.range(0) != 0;
  const bench::Folder folder("passwords");
  std::string path = writePlainPasswordBase(folder);
  if (path.empty()) state.SkipWithError("save failed");
  if (damaged) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    path = folder.file("damaged.kvr");
    std::ofstream(path, std::ios::binary) << bytes.substr(0, bytes.size() - 3) << "9\r\n";
  }
  model::SilentDialogs dialogs;
  for (auto _ : state) {
    model::Session s{model::Paths(folder.path().string()), &dialogs, today};
    model::ReadDatabase(s, path);
    const bool read = !s.storage.ReadFailed && s.base.UserPasswords(kPasswordUsers).textView() == lastPassword;
    if (read == damaged) state.SkipWithError(damaged ? "the damage was not found" : "read failed");
  }
}
BENCHMARK(BM_ReadPlainPasswords)->ArgName("damaged")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The opening as a workstation opens the base: the read and the loading, hashing nothing.
void BM_OpenPlainPasswords(benchmark::State& state) {
  const bench::Folder folder("passwords");
  const std::string path = writePlainPasswordBase(folder);
  if (path.empty()) state.SkipWithError("save failed");
  model::SilentDialogs dialogs;
  for (auto _ : state) {
    model::Session s{model::Paths(folder.path().string()), &dialogs, today};
    s.programSettings.BaseExtension = "kvr";
    s.programSettings.BaseExtensionDot = ".kvr";
    s.storage.paths.BasePath = path;
    model::SetBasePaths(s);
    model::LoadDatabase(s);
    if (s.storage.ReadFailed || s.base.UserPasswords(kPasswordUsers).textView() != lastPassword)
      state.SkipWithError("open failed");
  }
}
BENCHMARK(BM_OpenPlainPasswords)->Unit(benchmark::kMillisecond);

}  // namespace
