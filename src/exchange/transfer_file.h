#pragma once
// The transfer file that carries records between bases kept apart: Windows-1251, CR LF,
// comma-separated fields in the base file's field form (texts quoted, numbers with a point,
// an empty cell an empty field, never scrambled); a line end separates fields as a comma
// does. First the count of records and NP, the ParamCount of the writing base; then per
// record its sequence number, its record number in the writing base and its NP + 1 values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/cell.h"
#include "model/value_table.h"

namespace model {
class Session;
}

namespace exchange {

// How the records lie on lines: each on one line (the transfer window), or the sequence and
// record numbers on one line and the values on the next (the journal window's selection).
enum class TransferLayout { OneLine, TwoLines };

// The filter of the dialogs that choose a transfer file.
inline constexpr const char* kTransferFileFilter = "Сохранить базу и настройки (работа в сети) *.txt (VORTELA)|*.txt";

// A count or number of the program's comma files: an unquoted item of digits only.
std::optional<std::int64_t> wholeNumberItem(std::string_view bytes, bool quoted);

// A value read from a file for parameter p of the open base: for a quality, number, date or
// time parameter a number (a value that is no number is left empty), else as read; the
// record's name (parameter 0) always as read.
model::Cell valueForParameter(const model::Session& s, int p, model::Cell value);
bool isNumericParameter(const model::Session& s, int p);

// "Файл не подходит к этой базе: <path>".
std::string unsuitableFileText(const std::string& path);

// Writes the records (numbers of the open base) with all their values, replacing a file of
// that name as a whole. False, with an existing file untouched, when it could not be written.
bool writeTransferFile(const model::Session& s, const std::string& path, const std::vector<std::int32_t>& records,
                       TransferLayout layout);

struct TransferFile {
  std::int64_t NP = 0;
  // Per record its sequence and record numbers, and values 0..ParamCount of the reading base
  // (those above NP empty).
  struct Record {
    std::int64_t seq = 0;
    std::int64_t record = 0;
  };
  std::vector<Record> records;
  int stride = 0;  // values per record
  // By parameter and record, as the base holds its values; the long texts are kept in its
  // arena, so a value taken beyond the life of the file read is a copy (a copy of a cell owns
  // its text).
  model::ValueTableStore values;
  const model::Cell& value(std::size_t k, int p) const { return values(p, static_cast<long>(k)); }
};

// Reads a transfer file for a base of paramCount parameters. nullopt, with the text to tell
// in error, when it cannot be read, is cut short, holds a count, NP, sequence or record number
// that is no whole number of 0 or more, or was written by a base of more parameters.
std::optional<TransferFile> readTransferFile(const std::string& path, int paramCount, std::string& error);

}  // namespace exchange
