// The settings files: a window's settings file under every key with a layout of its own and
// under one without, the program's settings and .ini files, and the base's named sets file.
#include <vector>

#include "fuzz_support.h"
#include "model/form_settings.h"
#include "model/named_sets_file.h"
#include "model/program_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto s = fuzz_support::sessionWithBase();
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k = model::formSettingsKeys();
    k.push_back("VIB2");
    return k;
  }();
  if (size == 0) return 0;
  const std::size_t choice = data[0] % (keys.size() + 3);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (choice < keys.size()) {
    const std::string& key = keys[choice];
    fuzz_support::writeFile(model::formSettingsPath(*s, key), bytes);
    model::LoadFormSettings(*s, key, nullptr, 0);
    // The window writes its file back over what it read.
    model::SaveFormSettings(*s, key, nullptr, 0);
  } else if (choice == keys.size()) {
    fuzz_support::writeFile(model::programSettingsPath(*s), bytes);
    model::LoadProgramSettings(*s);
  } else if (choice == keys.size() + 1) {
    fuzz_support::writeFile(model::programIniPath(*s), bytes);
    model::LoadProgramIni(*s);
  } else {
    int skipped = 0;
    (void)model::parseNamedSets(bytes, skipped);
  }
  return 0;
}
