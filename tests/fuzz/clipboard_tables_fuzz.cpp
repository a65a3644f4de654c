// The tables that come through the clipboard as text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/clipboard_tables.h"

// Runs the same raw bytes through each clipboard text function in turn and drops the results, so
// an input counts as a finding only by crashing, hanging or tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)services::MeasureClipboardTable(text);
  (void)services::readClipboardTable(text);
  (void)services::clipboardColumnLines(text);
  (void)services::textLines(text, true);
  (void)services::looksLikeClipboardTable(text);
  std::size_t cells = 0;
  services::splitClipboardTable(text, [&](std::string_view, bool) { ++cells; });
  return 0;
}
