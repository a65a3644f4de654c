/*
 * Gives the document code its office runner, the texts for failed office steps, the opening of a
 * finished file and the building of output paths. The runner is built anew from the session's
 * services on each call.
 */
#include "documents/office_context.h"

#include "model/session.h"
#include "services/value_format.h"

namespace documents {

namespace {
constexpr const char* kNoOffice = "Для шаблонов *.doc, *.xls и для печати нужен LibreOffice - ";
}

office::OfficeFiles officeFiles(model::Session& s) {
  return office::OfficeFiles(s.processes(), s.opener(), s.paths().programFolder() + "/OFFICE_PROFILE");
}

void tellOffice(model::Session& s, office::OfficeStatus status, const std::string& path, const std::string& saved) {
  using office::OfficeStatus;
  switch (status) {
    case OfficeStatus::Done: return;
    case OfficeStatus::NoOffice:
      // Without a saved path the message says that no document was made; with one it names the
      // file that exists although the later step failed.
      s.dialogs().message(std::string(kNoOffice) +
                          (saved.empty() ? std::string("документ не создан") : "документ сохранён: " + saved));
      return;
    case OfficeStatus::CannotOpen: s.dialogs().message("Не удалось открыть файл: " + path); return;
    case OfficeStatus::CannotWrite: s.dialogs().message("Не удалось записать файл: " + path); return;
    case OfficeStatus::CannotPrint: s.dialogs().message("Не удалось напечатать файл: " + path); return;
  }
}

void showDocument(model::Session& s, const std::string& path) {
  if (!s.opener().open(path)) s.dialogs().message("Документ сохранён: " + path);
}

// An empty folder is refused here, before a path is built from the name alone.
std::optional<std::string> outputFile(const std::string& folder, const std::string& name) {
  if (folder.empty()) return std::nullopt;
  return services::fileInFolder(folder, services::FileSafeId(name));
}

}  // namespace documents
