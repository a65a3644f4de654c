// Throughput of the item encoding, the basis of every read and save of a base file; the
// check of a typed password against its stored form.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "model/item_text.h"
#include "model/password_hash.h"
#include "support/base_builder.h"

namespace {

std::string makeStatements(int rows) {
  model::ItemWriter w;
  for (int i = 0; i < rows; ++i) {
    w.statement(i, "Иванов Иван Иванович", 2026.5 + i, "", model::Cell(), 3, "ID-2026-12-15-001", 46000 + i);
  }
  return w.take();
}

void BM_ItemWrite(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string s = makeStatements(10000);
    bytes += s.size();
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ItemWrite);

void BM_ItemRead(benchmark::State& state) {
  const std::string data = makeStatements(10000);
  for (auto _ : state) {
    model::ItemReader r(data);
    while (!r.atEnd()) benchmark::DoNotOptimize(r.variant());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(data.size() * state.iterations()));
}
BENCHMARK(BM_ItemRead);

// Allocation of the stress base's arrays: 100,000 records by 200 parameters.
void BM_AllocateStressBase(benchmark::State& state) {
  testing_support::BaseBuilder stress;
  stress.counts(100000, 200, 50, 10).reserves(100, 10, 100);
  for (auto _ : state) {
    model::Base b;
    stress.allocate(b);
    benchmark::DoNotOptimize(b.ValueTable.column(1).data());
  }
}
BENCHMARK(BM_AllocateStressBase)->Unit(benchmark::kMillisecond);

// A typed password checked against a stored form of the program's own count, as the opening's
// prompt checks each change of its text (some tens of ms).
void BM_PasswordMatches(benchmark::State& state) {
  const std::string stored = model::PasswordHashText("1234567");
  for (auto _ : state) benchmark::DoNotOptimize(model::passwordMatches(stored, "1234560"));
}
BENCHMARK(BM_PasswordMatches)->Unit(benchmark::kMillisecond);

// Stored forms whose counts lie outside the accepted range, as a crafted file holds them:
// refused without hashing (microseconds; two billion rounds would take many minutes).
void BM_PasswordOfACountOutOfRangeRefused(benchmark::State& state) {
  const std::uint8_t salt[model::kPasswordSaltBytes] = {};
  const std::string good = model::passwordHashWith("x", salt, 10000);
  const std::string tail = good.substr(good.find('$', 14));  // "$salt$digest"
  for (auto _ : state)
    for (const char* count : {"9999", "10000001", "2147483647", "99999999999999999"})
      benchmark::DoNotOptimize(model::passwordMatches(std::string("pbkdf2-sha256$") + count + tail, "x"));
}
BENCHMARK(BM_PasswordOfACountOutOfRangeRefused)->Unit(benchmark::kMicrosecond);

}  // namespace
