// The card's search by the start of a name on a base of 100,000 records.
#include <benchmark/benchmark.h>

#include <string>

#include "model/alpha_index.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "services/record_lists.h"
#include "support/base_builder.h"
#include "support/fake_grid.h"

namespace {

void BM_NamePrefixSearch(benchmark::State& state) {
  model::Session s(model::Paths("/tmp"));
  auto& b = s.base;
  testing_support::BaseBuilder().counts(100000, 4, 0).recordReserve(100).allocate(b);
  b.ParamTypes(0) = model::ParamType::Text;
  // Names already in alphabetical order: letter, then a number with leading zeros.
  s.names.NameIndex.redim(100000);
  for (int r = 1; r <= 100000; ++r) {
    const int letter = 192 + (r - 1) * 32 / 100000;
    std::string n = std::to_string(r);
    b.ValueTable(0, r) = model::Cell::text(model::ansiChar(letter) + std::string(6 - n.size(), '0') + n);
    s.names.NameIndex(r) = r;
  }
  s.names.NameIndexCount = 100000;
  model::buildNameIndexLetters(s);
  testing_support::FakeGrid grid;
  services::SetupListGrid(s, 1, grid);
  for (auto _ : state) {
    std::string text;
    int key = 206;  // "О"
    services::FindRecordsByNamePrefix(s, key, text, grid);
    text = "О";
    key = '0' + 0;  // a digit: the search stops at once
    services::FindRecordsByNamePrefix(s, key, text, grid);
    text = "О0";
    key = 8;  // deleting: search the prefix again from its letter
    services::FindRecordsByNamePrefix(s, key, text, grid);
    benchmark::DoNotOptimize(grid.rows());
  }
}
BENCHMARK(BM_NamePrefixSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
