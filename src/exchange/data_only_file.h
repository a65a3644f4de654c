#pragma once
// The data-only file (".ddd"): every record's values without the base's structure, to move
// data between bases of one structure. Windows-1251, CR LF, the base file's field form: line
// 1 the record count N, then per record its number and its values of parameters 0..ParamCount.

#include <optional>
#include <string>

namespace model {
class Session;
}

namespace exchange {

// Writes the open base's records as a whole file; false (an old file untouched) on failure.
bool writeDataOnlyFile(const model::Session& s, const std::string& path);

// What a read did.
enum class DataOnlyRead { Read, Unsuitable, Refused };

// Reads a data-only file into the open base by record and parameter position. The whole file
// is checked first (N, and ParamCount + 2 fields on each of its N lines); a file that does
// not fit changes nothing. The edit rights are asked once. A larger N raises RecordCount,
// growing the capacity. Values change without journal lines: the base is marked as changed
// so that its next save is a full one, and no older journal line can come back over them.
DataOnlyRead readDataOnlyFile(model::Session& s, const std::string& path);

// The commands of the recovery window: "Сохранить только данные" and "Считать - обновить
// только данные", each through its file dialog. The path written or read; empty when none.
std::string ssave_Click(model::Session& s);
std::string Cotkr_Click(model::Session& s);

}  // namespace exchange
