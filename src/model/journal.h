#pragma once
// The change journal through which workstations share a base: every committed change is
// appended as one line of (record, parameter, value) triples under the journal lock, and
// every workstation replays the lines the others appended. New records take their numbers
// from the record allocator under the same lock.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/cell.h"

namespace model {

class Session;

// The three forms of a triple, appended to a line (UTF-8; converted when written).
// Cleared: " 12, 3," (a blank before each number). Unquoted: "12,3,2.5". Quoted: the
// text with every double quote made an apostrophe and line ends made blanks.
void appendClearedTriple(std::string& line, std::int64_t record, int param);
void appendNumberTriple(std::string& line, std::int64_t record, int param, double value);
void appendQuotedTriple(std::string& line, std::int64_t record, int param, std::string_view text);

// How the triple of a cell carries a number of a quality, number or date parameter: in the
// file form (the default), in the display form with a point, or quoted like every other value.
// A number always has a point, quoted or not, whatever the locale's separator.
struct TripleStyle {
  bool quoteNumbers = false;
  bool displayNumbers = false;
};
// The triple of a cell of a parameter of this type: cleared when empty, unquoted for a number of
// a quality, number or date parameter, quoted otherwise (a text in such a parameter is quoted
// too: its commas would break the line). A text is made journal-safe in the cell as well.
void appendCellTriple(std::string& line, std::int64_t record, int param, int type, Cell& value,
                      const TripleStyle& style = {});

// A journal line of cells named as the base file names them (see file_numbering.h): rows and
// parameter slots that commands moved since the file was read are written under their file
// numbers, and a cell with no place in the file is left out of the line: it waits in memory
// for the full save (the base is marked as changed for it).
class FileLine {
 public:
  explicit FileLine(Session& s) : s_(s) {}
  // The triple of a cell by its parameter's type (appendCellTriple); the value is made
  // journal-safe in place.
  void cell(std::int32_t row, int slot, Cell& value, const TripleStyle& style = {});
  // The triple that empties a cell.
  void cleared(std::int32_t row, int slot);
  const std::string& text() const { return line_; }
  bool empty() const { return line_.empty(); }
  // True when some cell was left out.
  bool leftOut() const { return leftOut_; }
  // AppendChange of the line; true without a write when every cell was left out.
  bool append();

 private:
  Session& s_;
  std::string line_;
  bool leftOut_ = false;
};

// The text of a quoted journal value: double quotes become apostrophes and line ends
// blanks, so that the value can neither end its item nor split its line. The value table
// keeps the same text.
std::string journalSafeText(std::string_view text);

// Appends one line to the journal under the lock, then to this computer's copy and, with
// the fast folder, to the base folder's journal. False when the line could not be written
// to the journal (nothing of it is then in the file), and when another workstation emptied
// the journal since this one read the base (staleBase is then set, and nothing appended).
bool AppendChange(Session& s, const std::string& line);

enum class ReplayResult { NoFile, Applied, Busy, Truncated, Failed };

// What may be done while this workstation holds the journal lock: no other workstation
// appends, allocates, replays or empties the journal meanwhile.
class LockedJournal {
 public:
  LockedJournal(Session& s, int lockFd);
  // The generation the lock file holds now.
  const std::string& generation() const { return generation_; }
  // True while the journal is the one this workstation read with its base. Otherwise the
  // user is told that the base must be read again, staleBase is set, and false returned.
  bool current();
  // Takes the journal as it is now as the one read with the base (the load).
  void adopt();
  // Writes a new generation, before the journal and the allocator are emptied. False when
  // it could not be written.
  bool renewGeneration();
  // ApplyChanges of path without taking the lock again.
  ReplayResult replay(const std::string& path);

 private:
  Session& s_;
  int fd_;
  std::string generation_;
};

// What waits for the journal lock: the wait is shown by it while it lasts, and a wait that
// gives up says that it was refused.
enum class LockPurpose { Change, NewRecord, Open, Save, Replay, Other };

// Runs work while this workstation holds the journal lock. False when the lock could not be
// taken (work did not run; the user was told after the wait) or when work returned false.
// A session without a lock file (no base files) runs work at once. Nothing under the lock
// waits for the user: a message raised by work is shown once the lock is released.
bool withJournalLock(Session& s, const std::function<bool(LockedJournal&)>& work,
                     LockPurpose purpose = LockPurpose::Other);

// Applies the complete lines of the journal at path from its read offset on
// (BaseFolderReadOffset for the base folder's journal when the fast folder is on,
// JournalReadOffset otherwise). A journal of the open base is replayed under the lock: when
// another workstation emptied it since this one read the base (a new generation, or a
// journal shorter than what was read), the user is told that the base must be read again,
// staleBase is set and Truncated returned, for the caller to read the base again. A failed
// attempt is tried again (replayAttempts, replayRetry apart), then told and Failed returned.
// Record numbers beyond twice the capacity plus the allocator's last number can only come
// from a damaged line: such a triple is skipped, the rest of its line applied.
ReplayResult ApplyChanges(Session& s, const std::string& path);

// Hands out the next record number under the journal lock: CurrentRecord and RecordCount
// become RecordsAtLoad plus the allocator's length after this workstation's comma. The
// per-record arrays grow when the number lies beyond their capacity. False on failure, and
// when another workstation emptied the allocator since this one read the base (staleBase).
bool AllocateRecordNumber(Session& s);

// The line builders of the table editor and the card. Windows and imports reach them only
// through the write gate of services/commits.h, which applies the edit rights first.
// Journals the table editor's pending cell; returns its parameter and record.
bool JournalCellChange(Session& s, int& param, std::int32_t& record);
// Allocates a record for the table editor's new row and journals its pending cell.
bool AllocateRecordForCell(Session& s);
// Stores the card's record being entered (StoreBuffer) as a new record.
bool JournalNewRecord(Session& s);

}  // namespace model
