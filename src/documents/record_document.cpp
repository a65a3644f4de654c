/*
 * Creates an empty RTF document for a record and opens it. One parameter supplies both halves of
 * the path: its value in the record is the file name and its first state name is the folder.
 * MakeRecordDocument checks value, folder and path in that order, so each message names the first
 * obstacle, then creates, fills and closes the file before showing it.
 */
#include "documents/record_document.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <unistd.h>

#include "documents/office_context.h"
#include "model/session.h"
#include "services/value_format.h"

namespace documents {

namespace fs = std::filesystem;

const char* const kEmptyDocumentRtf =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}\\f0\\fs24\\par}\r\n";

namespace {

// Falls back to parameter 0 when the list is empty or its first entry lies outside 0..ParamCount,
// so the result can be used as an index.
int documentParam(const model::Session& s) {
  const model::Base& b = s.base;
  const int q = b.RecordDocumentParam.upper() >= 0 ? b.RecordDocumentParam(0) : 0;
  return q >= 0 && q <= b.ParamCount ? q : 0;
}

std::string documentFolder(const model::Session& s, int q) {
  const model::Base& b = s.base;
  if (!b.StateNames.inBounds(q, 1)) return {};
  return s.paths().localPath(model::cellText(b.StateNames(q, 1)));
}

std::string documentValue(const model::Session& s, int q, std::int32_t record) {
  const model::Base& b = s.base;
  if (!b.ValueTable.inBounds(q, record)) return {};
  return model::cellText(b.ValueTable(q, record));
}

}  // namespace

std::optional<std::string> recordDocumentPath(const model::Session& s, std::int32_t record) {
  const int q = documentParam(s);
  const std::string value = documentValue(s, q, record);
  const std::string folder = documentFolder(s, q);
  if (value.empty() || folder.empty()) return std::nullopt;
  return services::fileInFolder(folder, services::FileSafeId(value) + ".DOC");
}

bool MakeRecordDocument(model::Session& s, std::int32_t record) {
  // Set before the checks, so the current record changes even when no document is made.
  s.work.CurrentRecord = record;
  const int q = documentParam(s);
  const std::string value = documentValue(s, q, record);
  if (value.empty()) {
    s.dialogs().message("Нет значения для имени документа записи");
    return false;
  }
  const std::string folder = documentFolder(s, q);
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) {
    s.dialogs().message("Нет папки для документов: " + folder);
    return false;
  }
  const auto path = recordDocumentPath(s, record);
  if (!path) {
    s.dialogs().message("Не удалось записать файл: " + folder + "/" + value + ".DOC");
    return false;
  }
  // Made only when no file of that name exists; whether it exists is never learnt by opening it.
  const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST)
      s.dialogs().message(" Такой файл (текст) УЖЕ СУЩЕСТВУЕТ. ", model::Buttons::Ok, " ОШИБКА ЗАПИСИ ФАЙЛА ");
    else s.dialogs().message("Не удалось записать файл: " + *path);
    return false;
  }
  // The view takes its length from the terminating zero, which is not written to the file.
  const std::string_view content = kEmptyDocumentRtf;
  // A short write counts as a failure. The descriptor is closed in a separate statement, so that
  // happens even when the write failed.
  const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  const bool closed = ::close(fd) == 0;
  // The exclusive create proves that this call made the file, so removing it cannot destroy an
  // earlier document; a leftover would block the next attempt with EEXIST.
  if (!written || !closed) {
    ::unlink(path->c_str());
    s.dialogs().message("Не удалось записать файл: " + *path);
    return false;
  }
  // The document counts as made even if it cannot be opened; showDocument then tells where it is.
  showDocument(s, *path);
  return true;
}

}  // namespace documents
