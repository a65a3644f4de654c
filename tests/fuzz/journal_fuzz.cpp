// The change journal (".izm") replayed onto an open base, and the record allocator (".ind")
// that hands out the next record number.
#include "fuzz_support.h"
#include "model/base_companions.h"
#include "model/journal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto s = fuzz_support::sessionWithBase();
  // The first byte chooses the file.
  const auto [allocator, bytes] = fuzz_support::choose(data, size);
  if (allocator) {
    fuzz_support::writeFile(model::recordAllocatorPath(*s), bytes);
    model::AllocateRecordNumber(*s);
  } else {
    const std::string path = fuzz_support::folder() + "/BASE/replayed.izm";
    fuzz_support::writeFile(path, bytes);
    s->journal.JournalReadOffset = 1;
    model::ApplyChanges(*s, path);
  }
  return 0;
}
