#pragma once
// The change journal of the open base as this workstation knows it.

#include <chrono>
#include <cstdint>
#include <string>

namespace model {

struct JournalState {
  // Byte position (1 = the first byte) where the next replay of journalPath starts.
  std::int64_t JournalReadOffset = 1;
  // The same for the base folder's journal when it is another file (the fast folder is on).
  std::int64_t BaseFolderReadOffset = 1;
  // The journal's length as this workstation last knows it.
  std::int64_t JournalLength = 0;
  // The journal's length just before the last append.
  std::int64_t JournalLengthBefore = 0;
  // 1 when a replayed line changed the current record; the card redisplays and clears it.
  std::int16_t JournalTouchedCurrent = 0;

  // Files of the open base, set when it is opened: the journal appended to and replayed
  // (in the fast local folder when that mode is on), the base folder's journal (the same
  // file unless the fast folder is used), this computer's copy (empty when copies are off),
  // the lock file and the record allocator.
  std::string journalPath;
  std::string baseFolderJournalPath;
  std::string localCopyPath;
  std::string lockPath;
  std::string allocatorPath;

  // Taking the lock gives up after this long; retries come this often.
  std::chrono::milliseconds lockTimeout{60000};
  std::chrono::milliseconds lockRetry{50};
  // A failed replay is tried again this many times, this far apart.
  int replayAttempts = 10;
  std::chrono::milliseconds replayRetry{3000};

  // Set while a replay runs: a replay never starts inside another.
  bool replayRunning = false;
  // Set when the last wait for the lock gave up (the user was told what was refused); the
  // next lock taken clears it.
  bool lockWaitGaveUp = false;

  // The generation of the journal read with the base: every emptying of the journal and the
  // allocator writes a new one into the lock file, so a workstation that read the base
  // before it sees that its base, read offsets and record numbers are out of date.
  std::string generation;
  // Set when another workstation emptied the journal since this one read the base; the base
  // must be read again before anything is appended or allocated. A load clears it.
  bool staleBase = false;

  bool operator==(const JournalState&) const = default;
};

}  // namespace model
