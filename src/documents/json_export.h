#pragma once
// The record as one JSON line in a network folder, from which an outside system collects the
// records of all departments: {"ID":<record number>,"<short name>":<value>,...}.

#include <optional>
#include <string>

namespace model {
class Session;
}

namespace documents {

struct RecordJsonText {
  std::string json;  // what was composed (up to the failure when !complete)
  bool complete = true;
};

// The JSON line of a record, parameters ExportFirstParam..ExportLastParam whose value is not
// empty. Strings are escaped as JSON (line breaks of texts first become backslash + r / n); a
// number parameter is written bare only when its text is a JSON number.
RecordJsonText RecordJson(const model::Session& s, std::int32_t record);

// The file <JsonFolder>/<DepartmentPrefix><record>.txt of a record; nullopt when JsonFolder is
// not set or the name would leave the folder.
std::optional<std::string> recordJsonPath(const model::Session& s, std::int32_t record);

// Exports CurrentRecord: the line and CR LF in Windows-1251, replacing the file as a whole.
// Every failure is told here; the caller goes on. True when the file was written.
bool ExportRecordJson(model::Session& s);

}  // namespace documents
