// The transfer file between bases kept apart, read for a base of three parameters and for
// the fixture base; and the data-only file (".ddd") read into the open base.
#include "exchange/data_only_file.h"
#include "exchange/transfer_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool dataOnly = size > 0 && (data[0] & 1) == 1;
  const std::string path = fuzz_support::writeInput(dataOnly ? "data.ddd" : "transfer.txt", data + (size > 0 ? 1 : 0),
                                                    size > 0 ? size - 1 : 0);
  if (dataOnly) {
    auto s = fuzz_support::sessionWithBase();
    exchange::readDataOnlyFile(*s, path);
  } else {
    std::string error;
    for (const int params : {3, 200}) {
      if (auto t = exchange::readTransferFile(path, params, error))
        for (std::size_t k = 0; k < t->records.size(); ++k)
          for (int p = 0; p <= t->NP; ++p) (void)t->value(k, p).isEmpty();
    }
  }
  return 0;
}
