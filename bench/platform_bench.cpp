// Refilling every cell of a wide results grid, as the table windows do on each scroll.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>
#include <vector>

#include "platform/flex_grid.h"

namespace {

// state.range(0) = 1: every row and column merges equal neighbours, every second text repeated.
void BM_FlexGridRefill(benchmark::State& state) {
  int argc = 1;
  char name[] = "platform_bench";
  char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::FlexGrid grid;
  grid.setCols(200);
  grid.setRows(110);
  grid.resize(1200, 800);
  grid.show();
  const bool merged = state.range(0) == 1;
  if (merged) {
    grid.setMergeCells(1);
    for (int r = 0; r < 110; ++r) grid.setMergeRow(r, true);
    for (int c = 0; c < 200; ++c) grid.setMergeCol(c, true);
  }
  std::vector<std::string> texts;
  for (int i = 0; i < 1000; ++i) texts.push_back(std::to_string(i * 7) + ",25");
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int r = 0; r < 110; ++r)
      for (int c = 0; c < 200; ++c)
        grid.setTextMatrix(
            r, c, texts[static_cast<std::size_t>(((merged ? (r * 200 + c) / 2 : r * 200 + c) + round) % 1000)]);
    QCoreApplication::processEvents();  // the repaint the refill asked for
  }
  state.SetItemsProcessed(state.iterations() * 110 * 200);
}
BENCHMARK(BM_FlexGridRefill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
