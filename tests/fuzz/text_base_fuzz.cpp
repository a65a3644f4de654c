// A text base (".txt") opened as a base.
#include "fuzz_support.h"
#include "model/text_base.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz_support::writeInput("base.txt", data, size);
  auto s = fuzz_support::session();
  model::ReadTextBase(*s, path);
  return 0;
}
