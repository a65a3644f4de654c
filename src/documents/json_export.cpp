/*
 * Composes one record as a JSON object, names its file after the department prefix and record
 * number, and replaces that file in Windows-1251. ExportRecordJson drives the steps on
 * CurrentRecord: composition first, then the folder check, then the path and the write, and each
 * failure ends it with a message. A parameter that cannot be read marks the text incomplete, and
 * an incomplete text is shown but not written.
 */
#include "documents/json_export.h"

#include <nlohmann/json.hpp>

#include "model/atomic_file.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "services/value_format.h"

namespace documents {

namespace {

constexpr const char* kCompositionFailed = " - 1 - сбой созд";
constexpr const char* kNoFolder = "НЕ ЗАДАНА сетевая папка экспорта JSON";
constexpr const char* kWriteFailed =
    " ВКЛЮЧЕНА ОПЦИЯ СБРОСА ДАННЫХ В СЕТЬ\r\r С Б О Й  эаписи ДАННЫХ в папку сети (возможно Вы не "
    "авторизовались в сети по своему паролю)";

// The replace handler puts U+FFFD in place of bytes that are not UTF-8, where the default handler
// would throw.
std::string jsonString(const std::string& text) {
  // Not ASCII-only: Cyrillic stays as it is, for the Windows-1251 file.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Parsing with exceptions off gives a discarded value for text that is not JSON: 12.5 passes,
// while 007 and 1.2.3 do not.
bool isJsonNumber(const std::string& text) {
  const auto parsed = nlohmann::json::parse(text, nullptr, false);
  return !parsed.is_discarded() && parsed.is_number();
}

// Line breaks of a text as the collector reads them: backslash and r, backslash and n.
std::string markLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

}  // namespace

RecordJsonText RecordJson(const model::Session& s, std::int32_t record) {
  const model::Base& b = s.base;
  RecordJsonText out;
  out.json = "{\"ID\":" + std::to_string(record);
  const int first = s.baseSettings.ExportFirstParam;
  // A last parameter of 0 or less means up to ParamCount. A first parameter beyond the last leaves
  // an object with the ID alone, which still counts as complete.
  const int last = s.baseSettings.ExportLastParam > 0 ? s.baseSettings.ExportLastParam : b.ParamCount;
  for (int j = first; j <= last; ++j) {
    if (j < 0 || j > b.ParamCapacity || !b.ValueTable.inBounds(j, record)) {
      out.complete = false;
      return out;
    }
    const model::Cell& v = b.ValueTable(j, record);
    if (v.length() == 0) continue;
    std::string value;
    switch (b.ParamTypes(j)) {
      case model::ParamType::Quality: {
        const double k = v.isNumber() ? v.asNumber() : -1;
        const int state = static_cast<int>(k);
        // A state must be a whole number from 1 that has a name: 2.5 is cut to 2 and fails the
        // comparison, and a cell that is no number gives -1 and fails as well.
        if (state != k || state < 1 || !b.StateNames.inBounds(j, state)) {
          out.complete = false;
          return out;
        }
        value = jsonString(std::string(model::trimSpaces(model::cellText(b.StateNames(j, state)))));
        break;
      }
      case model::ParamType::Number: {
        std::string text = model::cellText(v);
        for (char& c : text)
          if (c == ',') c = '.';
        // With its commas turned to points, 12,5 goes out bare as 12.5, while 1,2,3 becomes 1.2.3
        // and is quoted. The text is written rather than the parsed number, so its digits are not
        // reformatted.
        value = isJsonNumber(text) ? text : jsonString(text);
        break;
      }
      case model::ParamType::Date: {
        // The collector reads a date as day, month and two-digit year.
        const auto day = services::numericValue(v, s.formats);
        value = jsonString(day && *day > 1000 && *day < 100000 ? services::formatShortYearDate(*day)
                                                               : services::formatValueText(s, v, j));
        break;
      }
      // The marks are ordinary characters by the time jsonString sees them, so their backslash is
      // escaped too: a line feed stands in the file as two backslashes and n.
      default: value = jsonString(markLineBreaks(model::trimSpaces(model::cellText(v)))); break;
    }
    out.json += ',';
    out.json += jsonString(std::string(model::trimSpaces(model::cellText(b.ParamNames(j)))));
    out.json += ':';
    out.json += value;
  }
  out.json += '}';
  return out;
}

std::optional<std::string> recordJsonPath(const model::Session& s, std::int32_t record) {
  if (s.header.JsonFolder.empty()) return std::nullopt;
  const std::string folder = s.paths().localPath(s.header.JsonFolder);
  return services::fileInFolder(
      folder, services::FileSafeId(s.baseSettings.DepartmentPrefix + std::to_string(record)) + ".txt");
}

bool ExportRecordJson(model::Session& s) {
  const std::int32_t record = s.work.CurrentRecord;
  const RecordJsonText json = RecordJson(s, record);
  if (!json.complete) {
    // The text breaks off before the parameter that failed, so its end shows how far the
    // composition came.
    s.dialogs().message(json.json + kCompositionFailed);
    return false;
  }
  if (s.header.JsonFolder.empty()) {
    s.dialogs().message(kNoFolder);
    return false;
  }
  const auto path = recordJsonPath(s, record);
  if (!path || !model::replaceFileContents(*path, model::utf8ToCp1251(json.json) + "\r\n")) {
    s.dialogs().message(kWriteFailed);
    return false;
  }
  return true;
}

}  // namespace documents
