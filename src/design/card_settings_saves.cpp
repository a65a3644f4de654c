/*
 * Writes or deletes this computer's card settings file and saves the base, telling the caller how
 * it went. Writing and resetting find the file through the same key, and FormSettingsFrozen links
 * them: a reset sets it, and from then on writeCardSettings returns false before touching the
 * file.
 */
#include "design/card_settings_saves.h"

#include <filesystem>
#include <system_error>

#include "design/card_design_host.h"
#include "model/base_loading.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/form_settings.h"
#include "model/session.h"

namespace design {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCardKey = "A_A";

std::optional<fs::file_time_type> stamp(const std::string& path) {
  std::error_code ec;
  const auto t = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return t;
}

}  // namespace

std::string resetMessage() {
  return "OK - ВСЕ ИНДИВИДУАЛЬНЫЕ настройки этой формы СБРОШЕНЫ УСПЕШНО  до настроек в базе"
         "\n\n"
         "П Е Р Е З А Г Р У З И Т Е   БАЗУ";
}

bool writeCardSettings(model::Session& s, CardDesignHost& card, bool currentGeometry) {
  if (s.windowOptions.FormSettingsFrozen == 1) return false;
  const std::string path = model::formSettingsPath(s, kCardKey);
  // Success is judged by the file's modification time: a file that was absent counts as written
  // once it has a stamp, an existing one only when its stamp differs.
  const auto before = stamp(path);
  card.saveCardSettings(currentGeometry);
  // The file is replaced as a whole: a new file, or a new one renamed over the old.
  const auto after = stamp(path);
  return after && (!before || *after != *before);
}

bool saveBaseForAll(model::Session& s) {
  if (model::saveSettingsChange(s)) return true;
  s.dialogs().message(model::kBaseWriteErrorText);
  return false;
}

void resetCardSettingsFile(model::Session& s) {
  s.windowOptions.FormSettingsFrozen = 1;
  std::error_code ec;
  // With the error code passed in, a failed removal is not thrown.
  fs::remove(model::formSettingsPath(s, kCardKey), ec);
}

}  // namespace design
