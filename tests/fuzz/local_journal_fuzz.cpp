// This computer's journal, as its window lists it.
#include "exchange/local_journal.h"
#include "fuzz_support.h"

// Loads the input as a journal over one base session kept between runs, then looks up each listed
// key under parameter numbers 0 to ParamCount.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto s = fuzz_support::sessionWithBase();
  const std::string path = fuzz_support::writeInput("local.izm", data, size);
  exchange::ListedValues values;
  exchange::loadJournalFile(*s, path, values);
  for (const std::int64_t key : values.keys)
    for (int p = 0; p <= s->base.ParamCount; ++p) (void)values.value(key, p);
  return 0;
}
