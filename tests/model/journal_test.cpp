/*
 * Exercises the shared change journal against real files: records and cells are appended as lines
 * of record, parameter, value triples, and a replay reads those lines back into a base. Each test
 * gets a fresh folder with a session on a small base, drives the session's state and then compares
 * the file bytes with the tables. The journal file, the lock file and the allocator file are the
 * state that workstations share, so some tests open a second session or fork processes on the same
 * folder. Read offsets, the remembered length and the journal's generation tie a session to what
 * it has already seen. A replay relies on them to apply a line once and to notice that the journal
 * was emptied.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>

#include "model/cp1251.h"
#include "model/journal.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

using namespace model;
using testing_support::readBytes;
using testing_support::RecordingDialogs;
using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

// The member order matters: the session is built from the folder's path and keeps a pointer to the
// dialogs, so both must be constructed before it and destroyed after it.
struct JournalFixture : ::testing::Test {
  TempDir dir;
  RecordingDialogs dialogs;
  Session s{Paths(dir.path().string()), &dialogs};

  void SetUp() override { open(s, 100); }

  // Also opens the extra sessions that play other workstations, since they must share the folder's
  // three files. With 100 records and a reserve of 100 the arrays hold 200. The types are given
  // from parameter 1 on, so 3 is a number, 5 a text and 6 a time; the tests depend on these
  // positions.
  void open(Session& x, int records) {
    testing_support::BaseBuilder()
        .counts(records, 6, 3)
        .recordReserve(100)
        .menuRowReserve(10)
        .types(1, {ParamType::Text, ParamType::Date, ParamType::Number, ParamType::Quality, ParamType::Text,
                   ParamType::Time})
        .build(x);
    // New record numbers are counted from this value: the next one is RecordsAtLoad plus the
    // allocator file's length plus 1.
    x.storage.RecordsAtLoad = records;
    auto& j = x.journal;
    // One file serves as both journals here. The tests of the fast folder move journalPath alone,
    // which leaves the base folder's journal as a second file.
    j.journalPath = j.baseFolderJournalPath = dir.file("base.izm");
    j.lockPath = dir.file("base.lck");
    j.allocatorPath = dir.file("base.ind");
  }
  // The file holds CP1251 bytes; converting them lets the expected lines be written as UTF-8
  // literals.
  std::string journal() { return cp1251ToUtf8(readBytes(dir.file("base.izm"))); }
};

}  // namespace

TEST_F(JournalFixture, CellLinesOfTheTableEditor) {
  auto& b = s.base;
  // The edited cell is passed through the work state, not as arguments; p and r only bring back
  // which cell was journaled.
  s.work.TableEditColumn = 3;
  s.work.TableEditRecord = 12;
  b.ValueTable(3, 12) = Cell::number(2.5);
  int p = 0;
  std::int32_t r = 0;
  ASSERT_TRUE(JournalCellChange(s, p, r));
  EXPECT_EQ(p, 3);
  EXPECT_EQ(r, 12);
  // An emptied cell must be journaled too, or other workstations would keep the old value. Its
  // line has spaces before the numbers and nothing after the last comma: " 12, 3,".
  b.ValueTable(3, 12).clear();
  ASSERT_TRUE(JournalCellChange(s, p, r));
  s.work.TableEditColumn = 5;
  b.ValueTable(5, 12) = Cell::text("он сказал \"да\"");
  ASSERT_TRUE(JournalCellChange(s, p, r));
  // A text typed into a number column must not break the line with its comma.
  s.work.TableEditColumn = 3;
  b.ValueTable(3, 12) = Cell::text("1,5 кг");
  ASSERT_TRUE(JournalCellChange(s, p, r));
  EXPECT_EQ(journal(), "12,3,2.5\r\n 12, 3,\r\n12,5,\"он сказал 'да'\"\r\n12,3,\"1,5 кг\"\r\n");
  // The quotes are replaced in the table as well, so this workstation shows the same text as those
  // that replay the line.
  EXPECT_EQ(b.ValueTable(5, 12).textView(), "он сказал 'да'");
  // The remembered length counts bytes of the file, hence the comparison with the raw bytes and
  // not with the converted text, where a Cyrillic letter takes two.
  EXPECT_EQ(s.journal.JournalLength, static_cast<std::int64_t>(readBytes(dir.file("base.izm")).size()));
}

TEST_F(JournalFixture, NewRecordLineAndAllocator) {
  auto& b = s.base;
  writeBytes(dir.file("base.ind"), std::string(56 - 100 + 100 - 44, ','));  // 12 numbers taken
  // The allocator's length is its counter, one byte for each number taken: 44 + 12 + 1 gives
  // record 57.
  s.storage.RecordsAtLoad = 44;
  b.StoreBuffer(0) = Cell::text("Иванов");
  b.StoreBuffer(1) = Cell::text("24-0315003");
  b.StoreBuffer(4) = Cell::number(2);
  ASSERT_TRUE(JournalNewRecord(s));
  EXPECT_EQ(s.work.CurrentRecord, 57);
  EXPECT_EQ(b.RecordCount, 57);
  // A new record is one line with a triple for each filled field, so a replay never sees half of
  // it. Empty fields are left out, and the number 2 stands without quotes.
  EXPECT_EQ(journal(), "57,0,\"Иванов\",57,1,\"24-0315003\",57,4,2\r\n");
  EXPECT_EQ(b.ValueTable(0, 57).textView(), "Иванов");
  EXPECT_EQ(b.ValueTable(4, 57).asNumber(), 2);

  // Nothing to store: no line, but the allocator still grows.
  for (int p = 0; p <= b.ParamCount; ++p) b.StoreBuffer(p).clear();
  ASSERT_TRUE(JournalNewRecord(s));
  EXPECT_EQ(s.work.CurrentRecord, 58);
  // Two allocations have added two bytes to the 12, so the next record below is 44 + 14 + 1 = 59.
  EXPECT_EQ(readBytes(dir.file("base.ind")).size(), 14u);
  EXPECT_EQ(journal(), "57,0,\"Иванов\",57,1,\"24-0315003\",57,4,2\r\n");

  // A 0 typed into an empty field is kept.
  b.StoreBuffer(3) = Cell::number(0);
  ASSERT_TRUE(JournalNewRecord(s));
  EXPECT_NE(journal().find("59,3,0\r\n"), std::string::npos);
}

TEST_F(JournalFixture, NewRecordTakesItsIdAndCarriedFields) {
  auto& b = s.base;
  // With automatic ids on and dates off, the id is the record's number. No allocator file exists
  // yet, so that is 100 + 0 + 1 = 101, and it replaces the "A." typed into the id field.
  s.header.AutoIdOn = 1;
  s.header.IdByDate = 0;
  b.ValueTable(5, 10) = Cell::text("адрес");
  // Parameter 5 is left empty in the store buffer, so its flag makes the new record take the value
  // from the source record 10.
  b.CarryOverFlags(5) = 1;
  s.work.CarryOverSource = 10;
  b.StoreBuffer(1) = Cell::text("A.");
  ASSERT_TRUE(JournalNewRecord(s));
  EXPECT_EQ(b.ValueTable(1, 101).asNumber(), 101);
  EXPECT_EQ(b.ValueTable(5, 101).textView(), "адрес");
}

TEST_F(JournalFixture, ReplayAppliesCompleteLines) {
  auto& b = s.base;
  // Two of the lines below concern record 7, so the replay has to report that the record on screen
  // was touched.
  s.work.CurrentRecord = 7;
  writeBytes(dir.file("base.izm"), utf8ToCp1251("7,5,\"текст\"\r\n\r\n160,1,\"ID-160\",160,0,\"Имя\"\r\n"
                                                "3,6,\"4\",3,5,\"4\"\r\n 7, 5,\r\n8,3,9"));
  EXPECT_EQ(ApplyChanges(s, dir.file("base.izm")), ReplayResult::Applied);
  EXPECT_EQ(s.journal.JournalTouchedCurrent, 1);
  EXPECT_TRUE(b.ValueTable(5, 7).isEmpty());  // written, then cleared
  EXPECT_EQ(b.RecordCount, 160);              // beyond the capacity: the arrays grew
  EXPECT_GE(b.RecordCapacity, 160);
  EXPECT_GE(b.SelectionList.upper(), 160);
  EXPECT_EQ(b.ValueTable(0, 160).textView(), "Имя");
  // The replay must keep the id search up to date, not just the table.
  EXPECT_EQ(FindRecordsById(s, "ID-160"), (std::vector<std::int32_t>{160}));
  EXPECT_TRUE(b.ValueTable(6, 3).isNumber());  // a quoted number of a time parameter
  EXPECT_TRUE(b.ValueTable(5, 3).isText());    // the same text of a text parameter
  EXPECT_TRUE(b.ValueTable(3, 8).isEmpty());   // the last line is not complete yet

  // The line is completed: the next replay applies it and only it.
  std::string bytes = readBytes(dir.file("base.izm"));
  writeBytes(dir.file("base.izm"), bytes + "\r\n");
  // A local value that differs from the journal's acts as a probe: were the earlier lines applied
  // again, it would turn back into the replayed name.
  b.ValueTable(0, 160) = Cell::text("changed here");
  EXPECT_EQ(ApplyChanges(s, dir.file("base.izm")), ReplayResult::Applied);
  EXPECT_EQ(b.ValueTable(3, 8).asNumber(), 9);
  EXPECT_EQ(b.ValueTable(0, 160).textView(), "changed here");
  EXPECT_EQ(s.journal.JournalLength, static_cast<std::int64_t>(bytes.size() + 2));
}

TEST_F(JournalFixture, ReplayOfBadLinesAndMissingOrShortenedJournals) {
  auto& b = s.base;
  // A journal that does not exist yet is a normal state, so it is answered without a dialog.
  EXPECT_EQ(ApplyChanges(s, dir.file("none.izm")), ReplayResult::NoFile);
  EXPECT_TRUE(dialogs.shown.empty());
  // In order: a record that is not a number, a parameter beyond the 6 defined, record 0, a good
  // line, and a record far beyond what the arrays may grow to. A bad line is passed over without
  // stopping the replay.
  writeBytes(dir.file("base.izm"), "x,1,2\r\n5,99,\"p\"\r\n0,1,\"r\"\r\n4,3,7\r\n999999999,3,1\r\n");
  EXPECT_EQ(ApplyChanges(s, dir.file("base.izm")), ReplayResult::Applied);
  EXPECT_EQ(b.ValueTable(3, 4).asNumber(), 7);  // the good line among bad ones
  EXPECT_EQ(b.RecordCount, 100);
  // Another workstation's full save emptied the journal.
  writeBytes(dir.file("base.izm"), "1,3,1\r\n");
  // The file now has 7 bytes while 48 were already read, so the offset lies past its end. Its line
  // cannot be taken as new; the base has to be loaded again.
  EXPECT_EQ(ApplyChanges(s, dir.file("base.izm")), ReplayResult::Truncated);
  EXPECT_EQ(dialogs.texts().back(), "ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ");
}

TEST_F(JournalFixture, FailedAppendWritesNothingAndReportsIt) {
  s.journal.journalPath = dir.file("no/such/folder/base.izm");
  EXPECT_FALSE(AppendChange(s, "1,3,2"));
  s.work.TableEditColumn = 3;
  s.work.TableEditRecord = 1;
  int p = 0;
  std::int32_t r = 0;
  EXPECT_FALSE(JournalCellChange(s, p, r));
  s.base.StoreBuffer(0) = Cell::text("Имя");
  EXPECT_FALSE(JournalNewRecord(s));
  // The table must not hold a record that the journal refused, since no other workstation would
  // ever learn of it.
  EXPECT_TRUE(s.base.ValueTable(0, s.work.CurrentRecord).isEmpty());
}

TEST_F(JournalFixture, FastFolderAppendsToBothJournalsAndCopies) {
  std::filesystem::create_directory(dir.file("fast"));
  s.journal.journalPath = dir.file("fast/base.izm");
  s.journal.localCopyPath = dir.file("fix.izm");
  // The base folder's journal has to exist beforehand: with a fast folder it is not created by an
  // append, as the refusal after its removal below shows. The other two files are created on
  // demand.
  writeBytes(dir.file("base.izm"), "");
  ASSERT_TRUE(AppendChange(s, "1,3,2"));
  EXPECT_EQ(readBytes(dir.file("fast/base.izm")), "1,3,2\r\n");
  EXPECT_EQ(readBytes(dir.file("base.izm")), "1,3,2\r\n");
  EXPECT_EQ(readBytes(dir.file("fix.izm")), "1,3,2\r\n");
  // The change is shared only through the base folder's journal: where that journal cannot
  // take the line, the change is refused (the caller tells it), not kept here alone.
  std::filesystem::remove(dir.file("base.izm"));
  EXPECT_FALSE(AppendChange(s, "1,3,3"));
  // The refused line is in neither of the other files, so a failure at the base folder leaves no
  // trace that a later replay could pick up.
  EXPECT_EQ(readBytes(dir.file("fast/base.izm")), "1,3,2\r\n");
  EXPECT_EQ(readBytes(dir.file("fix.izm")), "1,3,2\r\n");
}

TEST_F(JournalFixture, ReplayIsNotReentrant) {
  // Stands for a replay that is under way, as when one is started again from events handled during
  // its pauses. The second call must leave the tables alone.
  s.journal.replayRunning = true;
  writeBytes(dir.file("base.izm"), "1,3,5\r\n");
  EXPECT_EQ(ApplyChanges(s, dir.file("base.izm")), ReplayResult::Busy);
  EXPECT_TRUE(s.base.ValueTable(3, 1).isEmpty());
}

// Several workstations (processes) append and allocate at once.
TEST_F(JournalFixture, ConcurrentWorkstationsLoseNothing) {
  constexpr int kWorkers = 4;
  constexpr int kLinesEach = 300;
  // The workers start appending together, once every one has opened the base: when the
  // parent closes the gate (also when the test stops early).
  struct Gate {
    // Closing the write end gives every waiting reader an end of file at once, so one close
    // releases all workers. The -1 makes a second call harmless, since the destructor calls it
    // again after an explicit open.
    int ends[2] = {-1, -1};
    void open() {
      for (int& e : ends) {
        if (e >= 0) ::close(e);
        e = -1;
      }
    }
    ~Gate() { open(); }
  } gate;
  ASSERT_EQ(::pipe(gate.ends), 0);
  std::vector<pid_t> pids;
  for (int k = 0; k < kWorkers; ++k) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child closes its inherited write end first, as its own read would otherwise never meet
    // the end of file. It works with a session of its own, not with the fixture's copy.
    if (pid == 0) {
      ::close(gate.ends[1]);
      RecordingDialogs quiet;
      SleepingPump pump;
      Session w{Paths(dir.path().string()), &quiet};
      w.setEventPump(&pump);
      // No records at load, so the numbers handed out run from 1 to 1200 without a gap.
      open(w, 0);
      w.journal.lockRetry = std::chrono::milliseconds(1);
      char none = 0;
      // Blocks until the gate opens. The expected result is 0, the end of file; anything else ends
      // the worker with 4. Codes 2 and 3 below tell a failed allocation from a failed append.
      if (::read(gate.ends[0], &none, 1) != 0) _exit(4);
      for (int written = 0; written < kLinesEach; ++written) {
        if (!AllocateRecordNumber(w)) _exit(2);
        std::string line;
        // The text grows by 0 to 299 letters, so the lines differ in length and a write at a stale
        // offset would leave a visibly broken line.
        appendQuotedTriple(line, w.work.CurrentRecord, 5,
                           "работник " + std::to_string(k) + " строка " + std::to_string(written) +
                               std::string(static_cast<std::size_t>(written % 300), 'x'));
        if (!AppendChange(w, line)) _exit(3);
      }
      // _exit skips the destructors and the test framework's own exit work, so the fixture's
      // objects and its folder remain the parent's to clean up.
      _exit(0);
    }
    pids.push_back(pid);
  }
  gate.open();
  for (const pid_t pid : pids) {
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
  }
  const int expected = kWorkers * kLinesEach;

  std::istringstream lines(journal());
  std::string line;
  std::set<int> records;
  int count = 0;
  while (std::getline(lines, line)) {
    ASSERT_FALSE(line.empty());
    // getline takes off the LF, so a whole line still ends with a quote and a CR. Lines written
    // into each other would fail here or in the counts below.
    ASSERT_EQ(line.back(), '\r');
    ASSERT_EQ(line[line.size() - 2], '"') << line;
    records.insert(std::stoi(line));
    ++count;
  }
  EXPECT_EQ(count, expected);
  EXPECT_EQ(static_cast<int>(records.size()), expected);  // no number handed out twice
  EXPECT_EQ(readBytes(dir.file("base.ind")).size(), static_cast<std::size_t>(expected));
  // Every line replays.
  Session reader{Paths(dir.path().string()), &dialogs};
  open(reader, 0);
  EXPECT_EQ(ApplyChanges(reader, dir.file("base.izm")), ReplayResult::Applied);
  // The highest number is 4 * 300 = 1200. The reader started with no records, so its count comes
  // from the journal alone.
  EXPECT_EQ(reader.base.RecordCount, expected);
}

TEST_F(JournalFixture, AWorkstationKilledHoldingTheLockBlocksNobody) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int fd = ::open(dir.file("base.lck").c_str(), O_RDWR | O_CREAT, 0666);
    // Zeroed fields make the lock cover the whole file, and an OFD lock requires l_pid to be 0.
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // An OFD lock belongs to the open file description; the kernel drops it when the last
    // descriptor closes, also when the process is killed.
    if (fd < 0 || fcntl(fd, F_OFD_SETLK, &fl) != 0) _exit(1);
    // The byte is sent after the lock is held, so the parent cannot attempt its append too early.
    if (write(ready[1], "x", 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  // While the other holds the lock, an append gives up after the limit with a message.
  SleepingPump pump;
  s.setEventPump(&pump);
  s.journal.lockTimeout = std::chrono::milliseconds(200);
  s.journal.lockRetry = std::chrono::milliseconds(10);
  EXPECT_FALSE(AppendChange(s, "1,3,1"));
  EXPECT_EQ(dialogs.shown.size(), 1u);
  kill(pid, SIGKILL);
  // Waiting for the child ensures that its descriptors are closed, and the lock with them, before
  // the next append.
  waitpid(pid, nullptr, 0);
  EXPECT_TRUE(AppendChange(s, "1,3,2"));
  EXPECT_EQ(readBytes(dir.file("base.izm")), "1,3,2\r\n");
  close(ready[0]);
  close(ready[1]);
}

// Counts the pauses between the attempts of a replay.
struct CountingPump : EventPump {
  std::vector<std::chrono::milliseconds> pauses;
  // Records the pause without sleeping, so the number and the length of the waits can be checked
  // and the test stays quick.
  void pause(std::chrono::milliseconds d) override { pauses.push_back(d); }
};

TEST_F(JournalFixture, AReplayThatKeepsFailingIsToldAfterItsAttempts) {
  CountingPump pump;
  s.setEventPump(&pump);
  s.journal.replayAttempts = 3;
  // Growing the arrays to record 201 cannot succeed with such a reserve.
  s.base.RecordReserve = Cell::number(3e9);
  // Record 1 fits, but 201 is one past the capacity of 200, so each attempt fails at the second
  // line.
  writeBytes(dir.file("base.izm"), "1,3,5\r\n201,3,1\r\n");
  EXPECT_EQ(ApplyChanges(s, dir.file("base.izm")), ReplayResult::Failed);
  // Pauses lie between attempts: three attempts make two pauses, with none after the last.
  EXPECT_EQ(pump.pauses, (std::vector<std::chrono::milliseconds>(2, s.journal.replayRetry)));
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"НЕ МОГУ СЧИТАТЬ ФАЙЛ ОБНОВЛЕНИЙ ОСН БАЗЫ"});
  EXPECT_EQ(s.journal.JournalReadOffset, 1);  // the next replay starts at the same place
  // A flag left set would make every later replay return Busy.
  EXPECT_FALSE(s.journal.replayRunning);
}

TEST_F(JournalFixture, ReplayGrowsTheArraysOnlyAsFarAsASoundJournalReaches) {
  auto& b = s.base;
  ASSERT_EQ(b.RecordCapacity, 200);
  writeBytes(dir.file("base.ind"), ",,,,,");  // numbers up to 105 handed out
  // Twice the capacity and the allocator's last number: 400 + 105.
  writeBytes(dir.file("base.izm"), "505,3,1\r\n506,3,2\r\n900000,3,3,7,3,4\r\n");
  EXPECT_EQ(ApplyChanges(s, dir.file("base.izm")), ReplayResult::Applied);
  EXPECT_EQ(b.ValueTable(3, 505).asNumber(), 1);
  // The limit comes from the capacity before the growth. Reckoned again from the new 505, it would
  // have let record 506 in.
  EXPECT_EQ(b.RecordCount, 505);
  EXPECT_EQ(b.RecordCapacity, 505);  // the damaged triples are skipped, their lines' others kept
  EXPECT_EQ(b.ValueTable(3, 7).asNumber(), 4);
}

TEST_F(JournalFixture, AnEmptiedJournalOfANewGenerationIsNeitherAppendedToNorReplayed) {
  Session other{Paths(dir.path().string()), &dialogs};
  open(other, 100);
  ASSERT_TRUE(AppendChange(s, "1,3,1"));
  // The other workstation empties the journal and the allocator (a full save, the fold).
  ASSERT_TRUE(withJournalLock(other, [](LockedJournal& locked) { return locked.renewGeneration(); }));
  writeBytes(dir.file("base.izm"), "");
  // The new journal has the same 7 bytes as the one the first session knows, so its length gives
  // nothing away; the changed generation alone tells them apart.
  ASSERT_TRUE(AppendChange(other, "2,3,2"));

  EXPECT_FALSE(AppendChange(s, "1,3,9"));
  EXPECT_TRUE(s.journal.staleBase);
  EXPECT_FALSE(AllocateRecordNumber(s));
  EXPECT_EQ(ApplyChanges(s, dir.file("base.izm")), ReplayResult::Truncated);
  EXPECT_EQ(journal(), "2,3,2\r\n");
  // A refused allocation must not create the file, as its length would count as a number taken in
  // the new generation.
  EXPECT_FALSE(std::filesystem::exists(dir.file("base.ind")));
  EXPECT_TRUE(s.base.ValueTable(3, 2).isEmpty());
  // Told once, however often it is met.
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ"});

  // Read with the base again, the journal is this workstation's once more.
  ASSERT_TRUE(withJournalLock(s, [](LockedJournal& locked) {
    // Takes over the present generation. It is done under the lock so that no other workstation
    // can renew it in between.
    locked.adopt();
    return true;
  }));
  EXPECT_FALSE(s.journal.staleBase);
  // Offsets count from 1. The old one stood behind the first 7 bytes, so without this reset the
  // other workstation's line would be skipped.
  s.journal.JournalReadOffset = 1;
  EXPECT_EQ(ApplyChanges(s, dir.file("base.izm")), ReplayResult::Applied);
  EXPECT_EQ(s.base.ValueTable(3, 2).asNumber(), 2);
  EXPECT_TRUE(AppendChange(s, "1,3,9"));
}

TEST_F(JournalFixture, WithTheFastFolderEachJournalIsReadFromItsOwnOffset) {
  std::filesystem::create_directory(dir.file("fast"));
  auto& j = s.journal;
  j.journalPath = dir.file("fast/base.izm");
  writeBytes(dir.file("base.izm"), "1,3,1\r\n");
  ASSERT_EQ(ApplyChanges(s, dir.file("base.izm")), ReplayResult::Applied);
  // An offset names the next byte to read, counted from 1: after a line of 7 bytes it is 8, then
  // 15 and 22.
  EXPECT_EQ(j.BaseFolderReadOffset, 8);
  EXPECT_EQ(j.JournalReadOffset, 1);
  ASSERT_TRUE(AppendChange(s, "2,3,2"));  // its own line, read already in both
  EXPECT_EQ(j.BaseFolderReadOffset, 15);
  Session other{Paths(dir.path().string()), &dialogs};
  open(other, 100);
  // This session has no fast folder, so its line reaches the base folder's journal and not the
  // fast one.
  ASSERT_TRUE(AppendChange(other, "3,3,3"));
  // Clearing the cell shows a second reading: the first line would put the 1 back.
  s.base.ValueTable(3, 1).clear();
  ASSERT_EQ(ApplyChanges(s, dir.file("base.izm")), ReplayResult::Applied);
  EXPECT_EQ(s.base.ValueTable(3, 3).asNumber(), 3);
  EXPECT_TRUE(s.base.ValueTable(3, 1).isEmpty());  // not read twice
  EXPECT_EQ(j.BaseFolderReadOffset, 22);
  ASSERT_EQ(ApplyChanges(s, j.journalPath), ReplayResult::Applied);
  // The fast journal holds just this session's own line, so its offset is 1 + 7 = 8 while the
  // other stands at 22.
  EXPECT_EQ(j.JournalReadOffset, 8);
}
