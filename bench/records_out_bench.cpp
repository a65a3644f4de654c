// Records leaving the base and coming back, on the stress base (100,000 records x 200
// parameters): the export target's list of 10,000 pending records x 201 columns, on the test
// grid and on the window's own; a transfer file and a data-only file of every record written
// and read back; this computer's journal of 1,000,000 triples loaded into the journal
// window's list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "exchange/data_only_file.h"
#include "exchange/export_target.h"
#include "exchange/forms/GIS.h"
#include "exchange/local_journal.h"
#include "exchange/transfer_file.h"
#include "model/session.h"
#include "offscreen_application.h"
#include "platform/form.h"
#include "stress_base.h"
#include "support/fake_grid.h"

namespace {

namespace fs = std::filesystem;

// Each write and read pair below uses the same file name in this folder, and the read benchmarks
// write their file themselves, so they can be run alone or in any order.
const fs::path& benchFolder() { return bench::runFolder("records-out"); }

// Stands in for the export window: LLoad fills this in-memory grid, and the select-all and close
// requests do nothing, so the list is timed without Qt.
struct ListView : exchange::ExportTargetView {
  testing_support::FakeGrid g{1, 1};
  services::Grid& grid() override { return g; }
  void setSelectAll(bool, const std::string&) override {}
  void closeWindow() override {}
};

// The stress base with its last parameter as the export number: records 1..10,000 pending.
model::Session& pendingStressBase() {
  model::Session& s = stress::stressSession();
  const int col = s.base.ParamCount;
  s.baseSettings.ArchiveNumberColumn = static_cast<std::int16_t>(col);
  // With 100,000 records this leaves 10,000 empty cells and 90,000 holding 1. The values go into
  // the session the other benchmarks use too and are not put back; calling this again writes the
  // same ones.
  for (std::int32_t r = 1; r <= s.base.RecordCount; ++r)
    s.base.ValueTable(col, r) = r <= 10000 ? model::Cell() : model::Cell::number(1);
  return s;
}

void BM_ExportTargetList(benchmark::State& state) {
  model::Session& s = pendingStressBase();
  ListView view;
  exchange::ExportTarget target(s, view);
  for (auto _ : state) {
    target.LLoad();
    benchmark::DoNotOptimize(view.g.rows());
  }
  state.counters["rows"] = static_cast<double>(target.pending().size());
}
BENCHMARK(BM_ExportTargetList)->Unit(benchmark::kMillisecond);

// GIS.LLoad on the window's own grid, shown, with the repaint it asks for (under 500 ms).
void BM_ExportTargetWindowList(benchmark::State& state) {
  // Qt needs its application object before the first widget is built, so this comes ahead of
  // fetching the window.
  bench_support::offscreenApplication();
  model::Session& s = pendingStressBase();
  auto& window = platform::windowsOf(s).get<exchange::GIS>();
  window.Show();
  // Handles the events of showing the window before the timing starts, so that the loop measures
  // refills only.
  QCoreApplication::processEvents();
  for (auto _ : state) {
    window.LLoad();
    // Qt queues the repaints a widget asks for; handling them inside the loop makes them part of
    // the measured time.
    QCoreApplication::processEvents();
  }
  // The heading row is not counted.
  state.counters["rows"] = window.AVTO_FIO2().rows() - 1;
  state.counters["cols"] = window.AVTO_FIO2().cols();
  platform::windowsOf(s).unloadAll();
  // processEvents does not carry out deferred deletes when no event loop is running, so they are
  // sent explicitly; the windows must be gone before the application is destroyed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ExportTargetWindowList)->Unit(benchmark::kMillisecond);

// Record numbers start at 1, so the list runs up to and including RecordCount.
std::vector<std::int32_t> allRecords(const model::Session& s) {
  std::vector<std::int32_t> records;
  for (std::int32_t r = 1; r <= s.base.RecordCount; ++r) records.push_back(r);
  return records;
}

void BM_TransferFileWrite(benchmark::State& state) {
  model::Session& s = stress::stressSession();
  const auto records = allRecords(s);
  const std::string path = (benchFolder() / "all.txt").string();
  for (auto _ : state)
    benchmark::DoNotOptimize(exchange::writeTransferFile(s, path, records, exchange::TransferLayout::OneLine));
}
// A fixed count keeps the library from repeating a pass over some 20 million values until its
// minimum time is reached.
BENCHMARK(BM_TransferFileWrite)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TransferFileRead(benchmark::State& state) {
  model::Session& s = stress::stressSession();
  const std::string path = (benchFolder() / "all.txt").string();
  // Written ahead of the loop, so only the reading is timed.
  exchange::writeTransferFile(s, path, allRecords(s), exchange::TransferLayout::OneLine);
  std::string error;
  for (auto _ : state) {
    const auto t = exchange::readTransferFile(path, s.base.ParamCount, error);
    benchmark::DoNotOptimize(t->records.size());
  }
}
BENCHMARK(BM_TransferFileRead)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_DataOnlyFileWrite(benchmark::State& state) {
  model::Session& s = stress::stressSession();
  const std::string path = (benchFolder() / "all.ddd").string();
  for (auto _ : state) benchmark::DoNotOptimize(exchange::writeDataOnlyFile(s, path));
}
BENCHMARK(BM_DataOnlyFileWrite)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_DataOnlyFileRead(benchmark::State& state) {
  model::Session& s = stress::stressSession();
  const std::string path = (benchFolder() / "all.ddd").string();
  exchange::writeDataOnlyFile(s, path);
  for (auto _ : state) benchmark::DoNotOptimize(exchange::readDataOnlyFile(s, path));
}
BENCHMARK(BM_DataOnlyFileRead)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LocalJournalLoad(benchmark::State& state) {
  model::Session& s = stress::stressSession();
  const std::string path = (benchFolder() / "local.izm").string();
  {
    std::string bytes;
    // A line with a number takes at most 14 bytes and only every tenth holds a longer quoted name,
    // so the text never outgrows this reserve.
    bytes.reserve(24u * 1000000u);
    for (int k = 0; k < 1000000; ++k) {
      // Ten lines a record, parameters 0 to 9, no pair repeated: k = 25 gives "3,5,25", k = 20
      // gives record 3 with a quoted name, and the last k, 999,999, gives record 100,000,
      // parameter 9.
      const int r = 1 + k / 10;
      const int p = k % 10;
      bytes += std::to_string(r) + "," + std::to_string(p) + ",";
      bytes += p == 0 ? "\"Имя" + std::to_string(r) + "\"" : std::to_string(k % 997);
      bytes += "\r\n";
    }
    // Binary mode keeps the line ends as built; text mode on Windows would add a second carriage
    // return.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  exchange::ListedValues values;
  for (auto _ : state) {
    exchange::loadJournalFile(s, path, values);
    benchmark::DoNotOptimize(values.keys.size());
  }
  // Read after the loop, so it shows what the last load left in the list.
  state.counters["listed"] = static_cast<double>(values.keys.size());
}
BENCHMARK(BM_LocalJournalLoad)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
