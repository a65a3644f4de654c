#pragma once
// Where the records and parameters of the base in memory lie in the base file as it was last
// read or saved. The commands that move records or parameters (the sorts, deleting rows or a
// record, inserting, deleting or clearing parameters) change the base in memory only, until
// its full save. Meanwhile every journal line still names the file's records and parameters,
// so that the other workstations and the next load apply it to the right cell, and every line
// they append is mapped onto this workstation's rows and slots. A cell with no place in the
// file (a parameter inserted since) is journalled by nobody: it waits for the full save.

#include <cstdint>
#include <vector>

namespace model {

struct Base;

struct FileNumbering {
  // Records or parameters moved since the file was last read or saved. Until then the
  // numbering is the file's, and the vectors below are empty.
  bool moved = false;
  // Parameters in the file; -1 for a base that was never read or saved here (one being made,
  // or a test's), whose every parameter counts as the file's.
  std::int16_t fileParamCount = -1;
  // While moved: the file record of each row (0 = none: the row's record was deleted, or a
  // row not handed out yet), the file parameter of each slot (-1 = none), and the highest file
  // record number given to a row.
  std::vector<std::int32_t> fileRecord;
  std::vector<std::int16_t> fileParam;
  std::int32_t topFileRecord = 0;

  bool operator==(const FileNumbering&) const = default;
};

// The numbering is the file's again: after a read and after a full save.
void resetFileNumbering(Base& b);

// Called by every command before it moves records or parameters: from here on the numbering
// is kept per row and slot.
void beginRenumbering(Base& b);

// The record's number in the file (0 when it has none), and the parameter's (-1 when none).
std::int32_t fileRecordOf(const Base& b, std::int32_t row);
int fileParamOf(const Base& b, int slot);

// Rows and slots of the file's records and parameters, for the lines of other workstations
// and the numbers the allocator hands out. Built once for a batch of lookups; the numbering
// must not be moved while it is in use.
class FileNumberLookup {
 public:
  explicit FileNumberLookup(Base& b);
  // The row of a file record; 0 when the record was deleted here. A record the file did not
  // have yet (appended by another workstation, or handed out by the allocator) takes the next
  // rows after the last row that holds a file record, in file order; the caller grows the
  // arrays to it.
  std::int32_t rowOf(std::int64_t fileRecord);
  // The row of a file record without giving rows to records the file did not have: 0 for a
  // deleted record, the number itself for one above every record known here.
  std::int32_t knownRowOf(std::int64_t fileRecord) const;
  // The slot of a file parameter; -1 when it was deleted or lies outside the file.
  int slotOf(std::int64_t fileParam) const;

 private:
  Base& b_;
  std::vector<std::int32_t> rowOfFile_;
  std::vector<std::int16_t> slotOfFile_;
  std::int32_t lastMappedRow_ = 0;
};

}  // namespace model
