// The base's companions read at its opening: the name index (".abc") and the documents table
// of an older base (".fdc").
#include "documents/document_table.h"
#include "fuzz_support.h"
#include "model/alpha_index.h"
#include "model/base_companions.h"
#include "model/item_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto s = fuzz_support::sessionWithBase();
  // The first byte chooses the file.
  const auto [documents, bytes] = fuzz_support::choose(data, size);
  if (documents) {
    fuzz_support::writeFile(model::documentTablePath(*s), bytes);
    documents::LoadDocumentTable(*s);
  } else {
    const std::string path = model::alphaIndexPath(*s);
    fuzz_support::writeFile(path, bytes);
    try {
      model::LoadAlphaIndex(*s, path);
    } catch (const model::ReadError&) {
      // A short or malformed index says so by this exception.
    }
  }
  return 0;
}
