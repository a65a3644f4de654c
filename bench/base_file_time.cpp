// Reading (and saving) a base file in a fresh process, as a user opening a base pays for it:
// the wall time, the resident memory the base holds and the peak while reading.
//
//   vortela_base_file_time make <base> [<csv>] [records params]  writes the stress base (and its
//                                                                cells as CSV)
//   vortela_base_file_time read <base> [--save <path>] [--no-sync] [--mappings]
//   vortela_base_file_time columns <file> [records params]      writes the number parameters of
//                                                                the stress base for the numpy
//                                                                comparisons (bench/peers.py)
//
// --mappings lists the mappings holding the memory after the read.
// The read uses the cores the process may run on (taskset limits them). Bytes per cell are the
// resident memory gained by the read over records x (parameters + 1), the cells of the file.
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "model/base_file.h"
#include "model/number_text.h"
#include "model/session.h"
#include "stress_base.h"

namespace {

// VmRSS or VmHWM of this process in bytes.
double statusBytes(const char* key) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  const std::size_t n = std::strlen(key);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, key, n) == 0 && line[n] == ':') kb = std::atof(line + n + 1);
  std::fclose(f);
  return kb * 1024;
}

// Starts a new peak: the high-water mark drops to what is resident now.
void resetPeak() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

// The mappings of this process holding more than 0.1 MB resident, largest first.
void printResidentMappings() {
  std::FILE* f = std::fopen("/proc/self/smaps", "r");
  if (!f) return;
  struct Mapping {
    std::string name;
    double rss;
  };
  std::vector<Mapping> maps;
  char line[512];
  std::string current;
  while (std::fgets(line, sizeof line, f)) {
    // A mapping's line begins with its address range (lower-case hex); its fields with a
    // capitalised name.
    if (std::isxdigit(static_cast<unsigned char>(line[0])) && !std::isupper(static_cast<unsigned char>(line[0]))) {
      current = line;
      if (!current.empty() && current.back() == '\n') current.pop_back();
    } else if (std::strncmp(line, "Rss:", 4) == 0) {
      maps.push_back({current, std::atof(line + 4) * 1024});
    }
  }
  std::fclose(f);
  std::sort(maps.begin(), maps.end(), [](const Mapping& a, const Mapping& b) { return a.rss > b.rss; });
  for (const Mapping& m : maps)
    if (m.rss > 1e5) std::printf("  %8.1f MB  %s\n", m.rss / 1e6, m.name.c_str());
}

int usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return CPU_COUNT(&set);
}

// Processor time of this process so far (every thread, user and system).
double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string csvField(const model::Cell& c) {
  if (c.isEmpty()) return {};
  if (!c.isText()) return model::formatDisplayNumber(c.asNumber(), '.');
  const std::string_view t = c.textView();
  if (t.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(t);
  std::string out = "\"";
  for (const char ch : t) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + '"';
}

int make(int argc, char** argv) {
  const std::string base = argv[2];
  const std::string csv = argc > 3 ? argv[3] : "";
  const int records = argc > 5 ? std::atoi(argv[4]) : 100000;
  const int params = argc > 5 ? std::atoi(argv[5]) : 200;
  model::Session s{model::Paths("/tmp")};
  stress::makeStressBase(s, records, params);
  s.baseSettings.NoSaveBackup = 1;
  if (!model::SaveDatabase(s, base, 0)) {
    std::fprintf(stderr, "cannot write %s\n", base.c_str());
    return 1;
  }
  if (!csv.empty()) {
    std::ofstream out(csv, std::ios::binary);
    const auto& t = s.base.ValueTable;
    for (int p = 0; p <= params; ++p) out << (p ? "," : "") << "p" << p;
    out << '\n';
    std::string line;
    for (int r = 1; r <= records; ++r) {
      line.clear();
      for (int p = 0; p <= params; ++p) {
        if (p) line += ',';
        line += csvField(t(p, r));
      }
      line += '\n';
      out << line;
    }
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", csv.c_str());
      return 1;
    }
  }
  return 0;
}

// The number parameters' values over every record, as the statistics read them: one column
// after the other, little-endian doubles, NaN where a record has none; the records, the
// columns and then the parameters' numbers lead the file as doubles too.
int columns(int argc, char** argv) {
  const std::string path = argv[2];
  const int records = argc > 4 ? std::atoi(argv[3]) : 100000;
  const int params = argc > 4 ? std::atoi(argv[4]) : 200;
  model::Session s{model::Paths("/tmp")};
  stress::makeStressBase(s, records, params);
  const model::Base& b = s.base;
  std::vector<int> numbers;
  for (int p = 1; p <= b.ParamCount; ++p)
    if (b.ParamTypes(p) == model::ParamType::Number) numbers.push_back(p);
  std::vector<double> out;
  out.reserve(2 + numbers.size() * (static_cast<std::size_t>(records) + 1));
  out.push_back(records);
  out.push_back(static_cast<double>(numbers.size()));
  for (const int p : numbers) out.push_back(p);
  for (const int p : numbers)
    for (int r = 1; r <= records; ++r) {
      const model::Cell& c = b.ValueTable(p, r);
      out.push_back(c.isNumber() ? c.asNumber() : std::numeric_limits<double>::quiet_NaN());
    }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size() * sizeof(double)));
  if (!file.flush()) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

int read(int argc, char** argv) {
  const std::string base = argv[2];
  std::string savePath;
  bool sync = true;
  bool mappings = false;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--save") == 0 && i + 1 < argc) savePath = argv[++i];
    else if (std::strcmp(argv[i], "--no-sync") == 0) sync = false;
    else if (std::strcmp(argv[i], "--mappings") == 0) mappings = true;
  }
  model::SilentDialogs dialogs;
  model::Session s{model::Paths("/tmp"), &dialogs};
  s.baseSettings.NoSaveBackup = 1;
  const double before = statusBytes("VmRSS");
  const double anonymousBefore = statusBytes("RssAnon");
  resetPeak();
  const double cpuBefore = cpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  model::ReadDatabase(s, base);
  const double readSeconds = seconds(start);
  const double readCpu = cpuSeconds() - cpuBefore;
  if (s.storage.ReadFailed) {
    std::fprintf(stderr, "the read failed\n");
    return 1;
  }
  const double held = statusBytes("VmRSS") - before;
  // Of it, the memory of the process's own (the rest is the program's code read in).
  const double anonymous = statusBytes("RssAnon") - anonymousBefore;
  const double peak = statusBytes("VmHWM") - before;
  const double cells = static_cast<double>(s.base.RecordCount) * (s.base.ParamCount + 1);
  std::printf(
      "cores %d  read %.3f s (cpu %.3f s)  held %.1f MB = %.2f bytes per cell (anonymous %.2f)  peak %.1f MB = %.2f x held\n",
      usableCores(), readSeconds, readCpu, held / 1e6, held / cells, anonymous / cells, peak / 1e6, peak / held);
  if (mappings) {
    printResidentMappings();
    std::printf("  text arena %.1f MB taken, cells %.1f MB\n",
                static_cast<double>(s.base.ValueTable.texts().reservedBytes()) / 1e6,
                cells * sizeof(model::Cell) / 1e6);
  }
  if (!savePath.empty()) {
    s.storage.saveOptions.sync = sync;
    const double beforeSave = statusBytes("VmRSS");
    resetPeak();
    const double saveCpuBefore = cpuSeconds();
    const auto saveStart = std::chrono::steady_clock::now();
    if (!model::SaveDatabase(s, savePath, 0)) {
      std::fprintf(stderr, "the save failed\n");
      return 1;
    }
    const double saveSeconds = seconds(saveStart);
    std::printf("save %.3f s (cpu %.3f s)%s  peak +%.1f MB\n", saveSeconds, cpuSeconds() - saveCpuBefore,
                sync ? "" : " (no sync)", (statusBytes("VmHWM") - beforeSave) / 1e6);
  }
  std::fflush(stdout);
  // The base is left to the end of the process, as closing the program does.
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "make") == 0) return make(argc, argv);
  if (argc >= 3 && std::strcmp(argv[1], "read") == 0) return read(argc, argv);
  if (argc >= 3 && std::strcmp(argv[1], "columns") == 0) return columns(argc, argv);
  std::fprintf(stderr,
               "usage: %s make <base> [<csv>] [records params]\n"
               "       %s read <base> [--save <path>] [--no-sync] [--mappings]\n"
               "       %s columns <file> [records params]\n",
               argv[0], argv[0], argv[0]);
  return 2;
}
