// The base file, plain or scrambled (as its own header says), read as an opening reads it.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::writeInput("base.kvr", data, size);
  auto s = fuzz_support::session();
  model::ReadDatabase(*s, path);
  return 0;
}
