#include "model/base_copies.h"
#include "model/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <random>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "model/allocation.h"
#include "model/alpha_index.h"
#include "model/cp1251.h"
#include "model/file_numbering.h"
#include "model/item_text.h"
#include "model/number_text.h"
#include "model/posix_file.h"
#include "model/record_ids.h"
#include "model/session.h"

namespace model {
namespace {

// The end of a wait that gave up names what was refused.
std::string lockTimeoutText(LockPurpose purpose, std::chrono::milliseconds timeout) {
  const char* refused = "действие НЕ ВЫПОЛНЕНО";
  switch (purpose) {
    case LockPurpose::Change: refused = "изменение НЕ ЗАПИСАНО"; break;
    case LockPurpose::NewRecord: refused = "новая запись НЕ ЗАПИСАНА"; break;
    case LockPurpose::Open: refused = "база НЕ ОТКРЫТА"; break;
    case LockPurpose::Save: refused = "база НЕ СОХРАНЕНА"; break;
    case LockPurpose::Replay: refused = "изменения других программ НЕ СЧИТАНЫ"; break;
    case LockPurpose::Other: break;
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout).count();
  return "ЖУРНАЛ ИЗМЕНЕНИЙ БАЗЫ ЗАНЯТ другой программой более " + std::to_string(seconds) + " секунд - " + refused;
}

// What waits for the lock, as the wait is shown while it lasts.
const char* waitingText(LockPurpose purpose) {
  switch (purpose) {
    case LockPurpose::Change: return "изменение";
    case LockPurpose::NewRecord: return "новая запись";
    case LockPurpose::Open: return "открытие базы";
    case LockPurpose::Save: return "сохранение базы";
    case LockPurpose::Replay: return "чтение изменений других программ";
    case LockPurpose::Other: break;
  }
  return "работа с базой";
}
const char* const kCannotRead = "НЕ МОГУ СЧИТАТЬ ФАЙЛ ОБНОВЛЕНИЙ ОСН БАЗЫ";

// The journal lock: an open-file-description lock on the lock file, which the kernel
// releases when the process ends, so a workstation that dies holding it blocks nobody.
class JournalLock {
 public:
  // Waits for the lock with the windows responsive, the wait shown while it lasts. A wait
  // that outlasts the timeout is told here, holding no lock, and nullopt returned.
  static std::optional<JournalLock> take(Session& s, LockPurpose purpose) {
    auto& j = s.journal;
    j.lockWaitGaveUp = false;
    const int fd = ::open(j.lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return std::nullopt;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    bool waitShown = false;
    int secondsShown = -1;
    auto endWait = [&] {
      if (waitShown) s.shell().baseLockWaitEnded();
    };
    for (;;) {
      struct flock fl {};
      fl.l_type = F_WRLCK;
      fl.l_whence = SEEK_SET;
      if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) {
        endWait();
        return JournalLock(s, fd);
      }
      if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
        ::close(fd);
        endWait();
        return std::nullopt;
      }
      const auto waited = Clock::now() - start;
      if (waited >= j.lockTimeout) {
        ::close(fd);
        endWait();
        j.lockWaitGaveUp = true;
        s.dialogs().message(lockTimeoutText(purpose, j.lockTimeout));
        return std::nullopt;
      }
      const auto seconds = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(waited).count());
      if (seconds != secondsShown) {
        waitShown = true;
        secondsShown = seconds;
        s.shell().baseLockWait(waitingText(purpose), seconds);
      }
      s.eventPump().pause(j.lockRetry);
    }
  }
  JournalLock(JournalLock&& other) noexcept : s_(std::exchange(other.s_, nullptr)), fd_(std::exchange(other.fd_, -1)) {}
  JournalLock(const JournalLock&) = delete;
  JournalLock& operator=(const JournalLock&) = delete;
  JournalLock& operator=(JournalLock&&) = delete;
  // Closing the descriptor releases the lock; what was found under it is told after.
  ~JournalLock() {
    if (fd_ >= 0) ::close(fd_);
    if (s_) s_->baseLockReleased();
  }
  int fd() const { return fd_; }

 private:
  JournalLock(Session& s, int fd) : s_(&s), fd_(fd) { s.baseLockTaken(); }
  Session* s_;
  int fd_;
};

// Appends bytes to a file; with `before`, reports its length just before the append.
// A failed write is cut off again so that no part of a line stays behind.
bool appendBytes(const std::string& path, std::string_view bytes, std::int64_t* before = nullptr,
                 std::int64_t* after = nullptr) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (!fd.valid()) return false;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return false;
  if (before) *before = st.st_size;
  if (!writeAll(fd.get(), bytes)) {
    if (::ftruncate(fd.get(), st.st_size) != 0) {
      // Nothing more can be done; the replay reads complete lines only.
    }
    return false;
  }
  if (after) {
    if (::fstat(fd.get(), &st) != 0) return false;
    *after = st.st_size;
  }
  return fd.close();
}

bool fileIsThere(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::int64_t> wholeNumber(const ItemReader::RawItem& item) {
  const auto v = parseNumber(item.bytes);
  if (!v || *v != std::floor(*v) || std::fabs(*v) > 9e15) return std::nullopt;
  return static_cast<std::int64_t>(*v);
}

bool isNumericType(int type) {
  return type == ParamType::Quality || type == ParamType::Number || type == ParamType::Date;
}

// Applies one line's triples; false when the line is malformed (its remaining triples are
// then left out, the ones before it stay applied). A record beyond growthLimit is skipped.
// The lines name the file's records and parameters: lookup maps them onto this workstation's
// rows and slots.
bool applyLine(Session& s, std::string_view bytes, std::int64_t growthLimit, FileNumberLookup& lookup) {
  auto& b = s.base;
  ItemReader r(bytes);
  while (!r.atEnd()) {
    const auto record = wholeNumber(r.raw());
    if (r.atEnd()) return false;
    const auto param = wholeNumber(r.raw());
    if (!record || !param) return false;
    const Cell value = r.atEnd() ? Cell() : r.variant();
    if (*record < 1 || *param < 0 || *param > b.ParamCapacity) continue;
    if (*record > b.RecordCapacity && *record > growthLimit) continue;
    // A record or parameter deleted here since the file was read takes nothing.
    const std::int32_t rec = lookup.rowOf(*record);
    const int p = lookup.slotOf(*param);
    if (rec < 1 || p < 0) continue;
    if (rec > b.RecordCapacity) growRecordCapacity(b, rec);
    if (s.work.NewRecordEntry == 0 && rec == s.work.CurrentRecord) s.journal.JournalTouchedCurrent = 1;
    Cell& cell = b.ValueTable(p, rec);
    cell = value;
    const int type = b.ParamTypes(p);
    if ((isNumericType(type) || type == ParamType::Time) && value.isText()) {
      if (const auto n = parseNumber(value.textView())) cell = Cell::number(*n);
    }
    if (rec > b.RecordCount) b.RecordCount = rec;
    // Every ID that reaches the base is indexed, so a search by a new or edited ID finds it.
    if (p == b.IdColumn) UpdateIdIndex(s, rec);
    // And every name, for the search by the start of a name.
    if (p == 0) noteNameChange(s, rec);
  }
  return true;
}

std::int64_t fileSizeOf(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
}

// The highest record number that a sound journal can hold: twice the capacity and every
// number the allocator can have handed out since the last full save. Beyond it a line is
// damaged, and growing the arrays to it would only take memory.
std::int64_t growthLimit(const Session& s) {
  return 2 * std::int64_t{s.base.RecordCapacity} + s.storage.RecordsAtLoad + fileSizeOf(s.journal.allocatorPath);
}

// A journal of the open base, as against a copy (the automatic copy's journal).
bool isLiveJournal(const JournalState& j, const std::string& path) {
  return !path.empty() && (path == j.journalPath || path == j.baseFolderJournalPath);
}

// Each journal file is read from its own offset.
std::int64_t& readOffsetOf(JournalState& j, const std::string& path) {
  if (!j.baseFolderJournalPath.empty() && path == j.baseFolderJournalPath && path != j.journalPath)
    return j.BaseFolderReadOffset;
  return j.JournalReadOffset;
}

// Another workstation emptied the journal since this one read the base: told once, until the
// base is read again.
void markStale(Session& s) {
  if (!s.journal.staleBase) s.dialogs().message(kReloadEverywhereText);
  s.journal.staleBase = true;
}

std::string newGeneration(const std::string& old) {
  std::random_device random;
  for (;;) {
    const std::uint64_t v = (std::uint64_t{random()} << 32) ^ random() ^
                            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    if (text != old) return text;
  }
}

enum class Attempt { NoFile, Applied, Shortened, Failed, NoLock };

// One pass over the complete lines of the journal from offset on.
Attempt replayOnce(Session& s, const std::string& path, std::int64_t& offset) {
  auto& j = s.journal;
  if (!fileIsThere(path)) return Attempt::NoFile;
  try {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0) throw ReadError("cannot open the journal");
    const std::int64_t start = offset - 1;
    if (st.st_size < start) return Attempt::Shortened;
    std::string data(static_cast<std::size_t>(st.st_size - start), '\0');
    std::size_t got = 0;
    while (got < data.size()) {
      const ssize_t n = ::pread(fd.get(), data.data() + got, data.size() - got,
                                static_cast<off_t>(start + static_cast<std::int64_t>(got)));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw ReadError("cannot read the journal");
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    data.resize(got);
    // Complete lines only: a line another workstation is still writing waits for the
    // next replay.
    const std::size_t end = data.rfind('\n');
    const std::size_t complete = end == std::string::npos ? 0 : end + 1;
    const std::int64_t limit = growthLimit(s);
    FileNumberLookup lookup(s.base);
    std::string_view rest(data.data(), complete);
    while (!rest.empty()) {
      const std::size_t nl = rest.find('\n');
      std::string_view one = rest.substr(0, nl);
      rest.remove_prefix(nl + 1);
      while (!one.empty() && (one.back() == '\r' || one.back() == ' ')) one.remove_suffix(1);
      if (one.empty()) continue;
      applyLine(s, one, limit, lookup);
    }
    offset = start + static_cast<std::int64_t>(complete) + 1;
    if (&offset == &j.JournalReadOffset) j.JournalLength = offset - 1;
    return Attempt::Applied;
  } catch (const ReadError&) { return Attempt::Failed; } catch (const AllocationError&) {
    return Attempt::Failed;
  }
}

// Runs attempts until one succeeds; a failed one is tried again after a pause, up to the
// number of attempts, and then told.
ReplayResult replayWithRetries(Session& s, const std::function<Attempt()>& attempt) {
  auto& j = s.journal;
  if (j.replayRunning) return ReplayResult::Busy;
  j.replayRunning = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{j.replayRunning};

  for (int n = 1;; ++n) {
    switch (attempt()) {
      case Attempt::NoFile: return ReplayResult::NoFile;
      case Attempt::Applied: return ReplayResult::Applied;
      case Attempt::Shortened: markStale(s); return ReplayResult::Truncated;
      case Attempt::NoLock: return ReplayResult::Failed;  // the wait for the lock was told
      case Attempt::Failed: break;
    }
    // Under the lock no attempt waits for another: every other workstation would wait too.
    if (n >= j.replayAttempts || s.holdsBaseLock()) {
      s.dialogs().message(kCannotRead);
      return ReplayResult::Failed;
    }
    s.eventPump().pause(j.replayRetry);
  }
}

}  // namespace

std::string journalSafeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      out.push_back('\'');
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void appendCellTriple(std::string& line, std::int64_t record, int param, int type, Cell& value,
                      const TripleStyle& style) {
  if (value.isEmpty()) {
    appendClearedTriple(line, record, param);
  } else if (!style.quoteNumbers && isNumericType(type) && value.isNumber()) {
    if (style.displayNumbers) {
      if (!line.empty()) line.push_back(',');
      line += std::to_string(record) + "," + std::to_string(param) + "," + formatDisplayNumber(value.asNumber(), '.');
    } else {
      appendNumberTriple(line, record, param, value.asNumber());
    }
  } else {
    const std::string text = journalSafeText(cellText(value, '.'));
    if (value.isText() && text != value.textView()) value = Cell::text(text);
    appendQuotedTriple(line, record, param, text);
  }
}

void appendClearedTriple(std::string& line, std::int64_t record, int param) {
  if (!line.empty()) line.push_back(',');
  line += " " + std::to_string(record) + ", " + std::to_string(param) + ",";
}

void appendNumberTriple(std::string& line, std::int64_t record, int param, double value) {
  if (!line.empty()) line.push_back(',');
  line += std::to_string(record) + "," + std::to_string(param) + ",";
  appendFileNumber(line, value);
}

void appendQuotedTriple(std::string& line, std::int64_t record, int param, std::string_view text) {
  if (!line.empty()) line.push_back(',');
  line += std::to_string(record) + "," + std::to_string(param) + ",\"" + journalSafeText(text) + "\"";
}

void FileLine::cell(std::int32_t row, int slot, Cell& value, const TripleStyle& style) {
  const std::int32_t record = fileRecordOf(s_.base, row);
  const int param = fileParamOf(s_.base, slot);
  if (record < 1 || param < 0 || !s_.base.ParamTypes.inBounds(slot)) {
    leftOut_ = true;
    return;
  }
  appendCellTriple(line_, record, param, s_.base.ParamTypes(slot), value, style);
}

void FileLine::cleared(std::int32_t row, int slot) {
  const std::int32_t record = fileRecordOf(s_.base, row);
  const int param = fileParamOf(s_.base, slot);
  if (record < 1 || param < 0) {
    leftOut_ = true;
    return;
  }
  appendClearedTriple(line_, record, param);
}

bool FileLine::append() {
  // The full save writes what was left out; until then the base counts as changed.
  if (leftOut_) s_.storage.TableStructureEdited = 1;
  return line_.empty() || AppendChange(s_, line_);
}

LockedJournal::LockedJournal(Session& s, int lockFd) : s_(s), fd_(lockFd) {
  if (fd_ < 0) return;
  char text[64];
  const ssize_t n = ::pread(fd_, text, sizeof text, 0);
  if (n > 0) generation_.assign(text, static_cast<std::size_t>(n));
  while (!generation_.empty() && std::isspace(static_cast<unsigned char>(generation_.back()))) generation_.pop_back();
}

bool LockedJournal::current() {
  if (fd_ < 0 || generation_ == s_.journal.generation) return true;
  markStale(s_);
  return false;
}

void LockedJournal::adopt() {
  s_.journal.generation = generation_;
  s_.journal.staleBase = false;
}

bool LockedJournal::renewGeneration() {
  if (fd_ < 0) return true;
  const std::string next = newGeneration(generation_);
  if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, next.data(), next.size(), 0) != static_cast<ssize_t>(next.size()))
    return false;
  generation_ = next;
  s_.journal.generation = next;
  return true;
}

ReplayResult LockedJournal::replay(const std::string& path) {
  std::int64_t& offset = readOffsetOf(s_.journal, path);
  const bool live = isLiveJournal(s_.journal, path);
  return replayWithRetries(s_, [&] {
    if (live && !current()) return Attempt::Shortened;
    return replayOnce(s_, path, offset);
  });
}

bool withJournalLock(Session& s, const std::function<bool(LockedJournal&)>& work, LockPurpose purpose) {
  if (s.journal.lockPath.empty()) {
    LockedJournal unlocked(s, -1);
    return work(unlocked);
  }
  auto lock = JournalLock::take(s, purpose);
  if (!lock) return false;
  LockedJournal locked(s, lock->fd());
  return work(locked);
}

bool AppendChange(Session& s, const std::string& line) {
  auto& j = s.journal;
  std::string bytes = utf8ToCp1251(line);
  bytes += "\r\n";
  {
    auto lock = JournalLock::take(s, LockPurpose::Change);
    if (!lock) return false;
    LockedJournal locked(s, lock->fd());
    // A line for a base that was emptied meanwhile could land on another record.
    if (!locked.current()) return false;
    // With the fast local journal the base folder's journal is the one other workstations
    // read: the change is made only once its line is there, under the same lock.
    const bool fast = !j.baseFolderJournalPath.empty() && j.baseFolderJournalPath != j.journalPath;
    if (fast) {
      std::int64_t folderBefore = 0;
      std::int64_t folderAfter = 0;
      if (!fileIsThere(j.baseFolderJournalPath) ||
          !appendBytes(j.baseFolderJournalPath, bytes, &folderBefore, &folderAfter))
        return false;
      if (j.BaseFolderReadOffset == folderBefore + 1) j.BaseFolderReadOffset = folderAfter + 1;  // read already
    }
    std::int64_t before = 0;
    std::int64_t after = 0;
    if (appendBytes(j.journalPath, bytes, &before, &after)) {
      j.JournalLengthBefore = before;
      if (j.JournalLength == before) j.JournalLength = after;
    } else if (!fast) {
      return false;
    }
  }
  // This computer's own copy of every line; the change itself is already shared.
  if (!j.localCopyPath.empty() && !appendBytes(j.localCopyPath, bytes))
    s.dialogs().message("Не удалось записать копию журнала на этом компьютере: " + j.localCopyPath);
  return true;
}

ReplayResult ApplyChanges(Session& s, const std::string& path) {
  auto& j = s.journal;
  std::int64_t& offset = readOffsetOf(j, path);
  if (!isLiveJournal(j, path) || j.lockPath.empty())
    return replayWithRetries(s, [&] { return replayOnce(s, path, offset); });
  // Under the lock no full save can empty the journal between the check and the reading.
  return replayWithRetries(s, [&] {
    Attempt result = Attempt::NoLock;
    withJournalLock(
        s,
        [&](LockedJournal& locked) {
          result = locked.current() ? replayOnce(s, path, offset) : Attempt::Shortened;
          return true;
        },
        LockPurpose::Replay);
    return result;
  });
}

bool AllocateRecordNumber(Session& s) {
  std::int64_t length = 0;
  {
    auto lock = JournalLock::take(s, LockPurpose::NewRecord);
    if (!lock) return false;
    LockedJournal locked(s, lock->fd());
    // After another workstation's full save the allocator counts from its record count:
    // this workstation's numbers would be handed out twice.
    if (!locked.current()) return false;
    if (!appendBytes(s.journal.allocatorPath, ",", nullptr, &length)) return false;
  }
  // The allocator counts the file's records; the row is where that record lies here.
  const std::int64_t number = length + s.storage.RecordsAtLoad;
  if (number > std::numeric_limits<std::int32_t>::max()) return false;
  const std::int32_t rec = FileNumberLookup(s.base).rowOf(number);
  if (rec < 1) return false;
  try {
    growRecordCapacity(s.base, rec);
  } catch (const AllocationError&) { return false; }
  s.work.CurrentRecord = rec;
  s.base.RecordCount = rec;
  return true;
}

bool JournalCellChange(Session& s, int& param, std::int32_t& record) {
  param = s.work.TableEditColumn;
  record = s.work.TableEditRecord;
  auto& b = s.base;
  if (!b.ValueTable.inBounds(param, record)) return false;
  FileLine line(s);
  line.cell(record, param, b.ValueTable(param, record), {.displayNumbers = true});
  return line.append();
}

bool AllocateRecordForCell(Session& s) {
  if (!AllocateRecordNumber(s)) return false;
  int param = 0;
  std::int32_t record = 0;
  return JournalCellChange(s, param, record);
}

bool JournalNewRecord(Session& s) {
  if (!AllocateRecordNumber(s)) return false;
  auto& b = s.base;
  auto& w = s.work;
  const std::int32_t rec = w.CurrentRecord;
  const int n = std::min<int>(b.ParamCount, b.StoreBuffer.upper());
  if (w.DayCounterColumn > 0 && b.StoreBuffer.inBounds(w.DayCounterColumn))
    b.StoreBuffer(w.DayCounterColumn) = Cell::number(rec - s.ids.DayFirstRecord);
  if (s.header.AutoIdOn == 1 && b.StoreBuffer.inBounds(b.IdColumn)) {
    const Cell& id = b.StoreBuffer(b.IdColumn);
    const std::string text = cellText(id);
    if (id.length() == 0 || (!text.empty() && text.back() == '.')) b.StoreBuffer(b.IdColumn) = NewRecordId(s);
  }
  if (w.CarryOverSource > 0) {
    const auto source = static_cast<std::int32_t>(std::nearbyint(w.CarryOverSource));
    for (int p = 0; p <= n; ++p)
      if (b.CarryOverFlags(p) == 1 && b.ValueTable.inBounds(p, source)) b.StoreBuffer(p) = b.ValueTable(p, source);
  } else if (w.DefaultStatesActive == 1) {
    for (int p = 1; p <= n; ++p)
      if (b.DefaultStates(p) > 0) b.StoreBuffer(p) = Cell::number(b.DefaultStates(p));
  }
  FileLine line(s);
  for (int p = 0; p <= n; ++p) {
    Cell& value = b.StoreBuffer(p);
    if (unchanged(value, b.ValueTable(p, rec))) continue;
    line.cell(rec, p, value);
  }
  if (!line.append()) return false;
  for (int p = 0; p <= n; ++p)
    if (!unchanged(b.StoreBuffer(p), b.ValueTable(p, rec))) b.ValueTable(p, rec) = b.StoreBuffer(p);
  noteNameChange(s, rec);
  return true;
}

}  // namespace model
