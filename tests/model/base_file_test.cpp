/*
 * Saves bases with SaveDatabase, reads them with ReadDatabase, and checks the contents, the
 * counters and the companion files that result. In the usual path one session is filled and saved
 * into a temporary folder, and a second session reads the file and is compared with the first.
 * Damaged, older or newer files are made by editing saved bytes or by writing a header by hand.
 * The session carries the state between the calls: its storage holds the paths, counters and save
 * and read options, and the recorded dialogs show what the user would have been told. The
 * companion files take their names from the session's paths, so setPaths comes before the saves
 * whose companions are checked. The last test compares reads on several threads with a read on
 * one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "base_fixture.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/base_sections.h"
#include "model/clock.h"
#include "model/cp1251.h"
#include "model/item_text.h"
#include "model/password_hash.h"

using namespace model;
using namespace base_fixture;

namespace {

// The paths the opening of a base derives, for a base in the given folder.
void setPaths(Session& s, const TempDir& dir, const std::string& name = "clinic") {
  // The name is the base's file name without extension, so the default gives clinic.kvr, with
  // clinic.izm, clinic.ind and the other companions beside it.
  testing_support::setBasePaths(s, dir.path().string(), name);
}

// Records what a save tells the shell, in the order of the calls, so that a test can compare whole
// sequences, such as the busy pointer going on and then off. The session is given only its
// address, through setShellHooks.
class ShellRecorder : public ShellHooks {
 public:
  void setMainCaption(const std::string& caption) override { captions.push_back(caption); }
  void setBusyPointer(bool busy) override { busyCalls.push_back(busy); }
  void showAnalysisMenuPicture() override { ++pictureShown; }
  std::vector<std::string> captions;
  std::vector<bool> busyCalls;
  int pictureShown = 0;
};

// A base with every item of the header and of the parameter, record and table sections set.
void fillBase(Session& s) {
  // The sizes are 4 records, 5 parameters, 3 menu rows and 1 page. They come first because the
  // items below are stored into arrays that this call dimensions.
  allocate(s, 4, 5, 3, 1);
  Base& b = s.base;
  BaseHeader& h = s.header;
  // One type for each parameter, in parameter order: parameter 3 is the Quality one, which is why
  // the state names and extras below go to it.
  const std::int16_t types[] = {ParamType::Text, ParamType::Date, ParamType::Quality, ParamType::Number,
                                ParamType::DynamicText};
  for (int p = 1; p <= 5; ++p) {
    b.ParamTypes(p) = types[p - 1];
    b.ParamNames(p) = txt("Параметр " + std::to_string(p));
    b.ChartMinSetting(p) = static_cast<float>(p);
    // The half is exact in a float (parameter 2 gets 20.5), so the comparison after a round trip
    // can ask for equality instead of a tolerance.
    b.ChartMaxSetting(p) = static_cast<float>(p * 10) + 0.5f;
  }
  for (int k = 1; k <= 3; ++k) {
    b.StateNames(3, k) = txt("состояние " + std::to_string(k));
    b.StateExtras(3, k) = num(k * 1.5);
  }
  // Row 0 exists in the extras although the menu rows start at 1, so expectSameBase compares the
  // extras from row 0 and the state names from row 1.
  b.StateExtras(1, 0) = txt("нулевая строка");
  b.UserPasswords(2) = txt(PasswordHashText("врач"));
  b.ParamMarks(3, 2, 1) = txt("метка");
  b.ParamMarks(5, 0, 3) = num(4);
  // The second name holds a comma, which must stay inside its quoted text and not split the record
  // into one item more.
  const char* names[] = {"Иванов", "Петров, Пётр", "Сидорова", "Ким"};
  for (int i = 1; i <= 4; ++i) {
    b.ValueTable(0, i) = txt(names[i - 1]);
    b.ValueTable(1, i) = txt("2026-" + std::to_string(i));
    b.ValueTable(2, i) = num(46000 + i);
    // Records 1 to 4 get 2, 3, 1, 2, which are rows of the three-row menu.
    b.ValueTable(3, i) = num(i % 3 + 1);
    b.ValueTable(4, i) = num(i * 0.25);
    // Tabs inside a text have to come through the file unchanged.
    b.ValueTable(5, i) = txt("1\t" + std::to_string(i) + "\t");
  }
  // One empty cell amid the numbers, so that the round trip covers a value that is absent.
  b.ValueTable(4, 3) = Cell();
  // After a read this flag shows up as ExclusionStatus 5 for record 2, while record 1, which has
  // none, gets 0.
  b.SavedExclusions(2) = num(1);
  // The bounds are inclusive and start at zero: the last dimension is given as 1 and index 1 is
  // used below, as is element (0, 0, 0).
  b.ForecastStore.redim(2, 3, 1);
  b.ForecastStore(1, 2, 1) = txt("функция");
  b.ForecastStore(0, 0, 0) = num(2);

  // Reading adds the reserve to the record count to get the capacity, here 4 + 150 = 154.
  b.RecordReserve = num(150);
  b.ParamReserve = num(7);
  b.MenuRowReserve = 20;
  h.AutoIdOn = 1;
  h.HeaderItem10 = txt("десять");
  // The forecast section depends on this count: SectionsByVersionAndHeader finds it present with 1
  // and absent with 0. ParamMarksPresent below does the same for the parameter marks.
  h.ForecastCount = num(1);
  h.CardFormEnabled = 1;
  h.ParamMarksPresent = 1;
  h.HeaderItem16 = 16;
  h.AutoDateOn = 1;
  // This day must not be later than the test clock's, or reading would show a date warning and the
  // tests that expect no dialog would fail.
  h.LastChangeDate = 46000;
  h.IdByDate = 1;
  h.JsonFolder = "/data/json";
  h.HistoryFolder = "/data/история";
  h.HideLockedData = 1;
  h.ListDayMode = 1;
  h.NameUpperCase = 1;
  // Given as a hash because a plain mode password does not come through reading and saving as the
  // same text. The empty settings password beside it covers the other case and is written as an
  // empty quoted item.
  h.ModePassword = PasswordHashText("режим");
  h.SettingsPassword = "";
  // The value is beyond the 16-bit range, so a narrower item would not bring it back.
  h.HeaderItem30 = 300000;
  h.CardBorderless = 1;
  h.SimpleMainMenu = 1;
  h.ExcelArchiveFolder = "/data/xls";
  h.ParamSectionKept = 3;
  h.JournalCopyOn = 1;
}

// Compares what the file carries, not the whole session. The first session's counts bound the
// loops, so it should be the one that was saved; the text added to a message names the parameter
// or record that differs.
void expectSameBase(Session& a, Session& b) {
  const Base& x = a.base;
  const Base& y = b.base;
  EXPECT_EQ(x.RecordCount, y.RecordCount);
  EXPECT_EQ(x.ParamCount, y.ParamCount);
  EXPECT_EQ(x.MenuRowCount, y.MenuRowCount);
  EXPECT_EQ(x.PageCount, y.PageCount);
  expectSameCell(x.RecordReserve, y.RecordReserve, "RecordReserve");
  expectSameCell(x.ParamReserve, y.ParamReserve, "ParamReserve");
  EXPECT_EQ(x.MenuRowReserve, y.MenuRowReserve);
  // Parameter 0 is included because its row of the value table holds the records' names.
  for (int p = 0; p <= x.ParamCount; ++p) {
    const std::string at = " p=" + std::to_string(p);
    EXPECT_EQ(x.ParamTypes(p), y.ParamTypes(p)) << at;
    expectSameCell(x.ParamNames(p), y.ParamNames(p), "name" + at);
    EXPECT_EQ(x.ChartMinSetting(p), y.ChartMinSetting(p)) << at;
    EXPECT_EQ(x.ChartMaxSetting(p), y.ChartMaxSetting(p)) << at;
    for (int i = 1; i <= x.RecordCount; ++i)
      expectSameCell(x.ValueTable(p, i), y.ValueTable(p, i), "value" + at + " r=" + std::to_string(i));
    for (int k = 0; k <= x.MenuRowCount; ++k) {
      // The first index of the states, extras and marks starts at parameter 1, and only the state
      // names also skip row 0.
      if (k > 0 && p > 0) expectSameCell(x.StateNames(p, k), y.StateNames(p, k), "state" + at);
      if (p > 0) expectSameCell(x.StateExtras(p, k), y.StateExtras(p, k), "extra" + at);
      for (int m = 0; m <= 3 && p > 0; ++m) expectSameCell(x.ParamMarks(p, m, k), y.ParamMarks(p, m, k), "mark" + at);
    }
  }
  for (int k = 1; k <= x.MenuRowCount; ++k) EXPECT_TRUE(looselyEqual(x.UserPasswords(k), y.UserPasswords(k))) << k;
  for (int i = 1; i <= x.RecordCount; ++i) EXPECT_TRUE(looselyEqual(x.SavedExclusions(i), y.SavedExclusions(i))) << i;
  // The loop below indexes both stores in parallel, so the sizes must agree first. A failed ASSERT
  // returns from this function, and the header is then not compared.
  ASSERT_EQ(y.ForecastStore.items().size(), x.ForecastStore.items().size());
  for (std::size_t i = 0; i < x.ForecastStore.items().size(); ++i)
    expectSameCell(x.ForecastStore.items()[i], y.ForecastStore.items()[i], "forecast");

  const BaseHeader& g = a.header;
  const BaseHeader& h = b.header;
  EXPECT_EQ(g.AutoIdOn, h.AutoIdOn);
  expectSameCell(g.HeaderItem10, h.HeaderItem10, "item 10");
  expectSameCell(g.ForecastCount, h.ForecastCount, "item 12");
  EXPECT_EQ(g.CardFormEnabled, h.CardFormEnabled);
  expectSameCell(g.StoredListCount, h.StoredListCount, "item 14");
  EXPECT_EQ(g.ParamMarksPresent, h.ParamMarksPresent);
  EXPECT_EQ(g.HeaderItem16, h.HeaderItem16);
  EXPECT_EQ(g.AutoDateOn, h.AutoDateOn);
  EXPECT_EQ(g.LastChangeDate, h.LastChangeDate);
  EXPECT_EQ(g.IdByDate, h.IdByDate);
  EXPECT_EQ(g.BaseScrambleOn, h.BaseScrambleOn);
  EXPECT_EQ(g.JsonFolder, h.JsonFolder);
  EXPECT_EQ(g.HistoryFolder, h.HistoryFolder);
  EXPECT_EQ(g.HideLockedData, h.HideLockedData);
  EXPECT_EQ(g.ListDayMode, h.ListDayMode);
  EXPECT_EQ(g.NameUpperCase, h.NameUpperCase);
  EXPECT_EQ(g.ModePassword, h.ModePassword);
  EXPECT_EQ(g.SettingsPassword, h.SettingsPassword);
  EXPECT_EQ(g.HeaderItem30, h.HeaderItem30);
  EXPECT_EQ(g.CardBorderless, h.CardBorderless);
  EXPECT_EQ(g.SimpleMainMenu, h.SimpleMainMenu);
  EXPECT_EQ(g.ExcelArchiveFolder, h.ExcelArchiveFolder);
  EXPECT_EQ(g.ParamSectionKept, h.ParamSectionKept);
  EXPECT_EQ(g.JournalCopyOn, h.JournalCopyOn);
}

// Splits at every comma without regard to quotes, so it suits only a header whose texts hold no
// comma. An empty item is kept, also at the end: "a,,b," gives four items. After the last comma
// the count passed to substr is huge and is clipped to the rest of the line.
std::vector<std::string> firstLineItems(const std::string& bytes) {
  std::vector<std::string> items;
  const std::string line = bytes.substr(0, bytes.find("\r\n"));
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    items.push_back(line.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

// The bytes must end with CR LF and hold another CR LF before the last line. For "5,x\r\n4\r\n"
// the final two bytes go first, and what follows the remaining CR LF is "4".
std::string lastLine(const std::string& bytes) {
  const std::string body = bytes.substr(0, bytes.size() - 2);
  return body.substr(body.rfind("\r\n") + 2);
}

// A filled base with its paths in a folder of its own; b reads what a saved.
class SavedBase : public ::testing::Test {
 protected:
  // Only a gets paths, since ReadDatabase takes the file as an argument. A test that also saves
  // from b calls setPaths for it first.
  void SetUp() override {
    fillBase(a.session);
    setPaths(a.session, dir);
  }
  const std::string& path() const { return a.session.storage.paths.BasePath; }

  TempDir dir;
  TestSession a, b;
};

}  // namespace

// Runs once plain and once scrambled, with a new folder and new sessions each time, so nothing
// read in the first pass can hide a loss in the second.
TEST(BaseFile, WholeBaseRoundTrip) {
  for (const bool scrambled : {false, true}) {
    SCOPED_TRACE(scrambled ? "scrambled" : "plain");
    TempDir dir;
    TestSession a, b;
    fillBase(a.session);
    a.session.header.BaseScrambleOn = scrambled ? 1 : 0;
    setPaths(a.session, dir);
    const std::string path = a.session.storage.paths.BasePath;
    ASSERT_TRUE(SaveDatabase(a.session, path, 0));

    setPaths(b.session, dir);
    ReadDatabase(b.session, path);
    EXPECT_EQ(b.session.storage.ReadFailed, 0);
    EXPECT_TRUE(b.dialogs.shown.empty());
    expectSameBase(a.session, b.session);
    // The version comes from the first item of the header. The two record counters below are both
    // set by the read, and a later save in mode 0 relies on them.
    EXPECT_EQ(b.session.storage.FileVersion, 171);
    EXPECT_EQ(b.session.storage.RecordsAtLoad, 4);
    EXPECT_EQ(b.session.storage.SavedRecordCount, 4);
    EXPECT_EQ(b.base().ExclusionStatus(2), 5);
    EXPECT_EQ(b.base().ExclusionStatus(1), 0);
    EXPECT_EQ(b.base().RecordCapacity, 4 + 150);

    // Saved again and read, the base is the same (the settings sections bring some
    // defaults into range as they are read, so the bytes may differ there).
    TempDir again;
    // The second generation is compared with b, not with a: it shows that what a read produced can
    // itself be written and read without change.
    TestSession c;
    setPaths(b.session, again);
    ASSERT_TRUE(SaveDatabase(b.session, again.file("clinic.kvr"), 0));
    ReadDatabase(c.session, again.file("clinic.kvr"));
    EXPECT_EQ(c.session.storage.ReadFailed, 0);
    expectSameBase(b.session, c.session);
  }
}

TEST(BaseFile, ReadingABaseForgetsThePreviousSelectionRun) {
  TempDir dir;
  TestSession a, b;
  fillBase(a.session);
  setPaths(a.session, dir);
  ASSERT_TRUE(SaveDatabase(a.session, a.session.storage.paths.BasePath, 0));
  // Traces of an earlier selection, including an array with a dimension of its own, which the read
  // has to clear and not merely reset by flag.
  b.session.selection.SelectionRunFlag = 1;
  b.session.selection.ConditionsChanged = 1;
  b.session.selection.ConditionPresent.redim(3);
  b.session.selection.ConditionPresent(2) = 1;
  ReadDatabase(b.session, a.session.storage.paths.BasePath);
  ASSERT_EQ(b.session.storage.ReadFailed, 0);
  // Comparing with a newly made state covers the array as well as the flags set above.
  EXPECT_EQ(b.session.selection, SelectionState{});
}

TEST_F(SavedBase, HeaderReadsBackItemForItem) {
  ASSERT_TRUE(SaveDatabase(a.session, a.session.storage.paths.BasePath, 0));
  const std::string bytes = readBytes(a.session.storage.paths.BasePath);
  const auto items = firstLineItems(bytes);
  // The count is checked before the items are indexed, because the accesses below reach index 28.
  ASSERT_EQ(items.size(), 33u);
  EXPECT_EQ(items[0], "171");
  EXPECT_EQ(items[1], "4");
  // The numbers are item numbers counted from 1, so item 3 is items[2]. These items are written
  // with nothing between their commas.
  for (const int reserved : {3, 17, 27}) EXPECT_EQ(items[static_cast<std::size_t>(reserved - 1)], "") << reserved;
  EXPECT_EQ(items[10], "5");
  // The file holds Windows-1251 bytes, so the item is converted before it is compared with the
  // UTF-8 literal. The quotes belong to the item as split.
  EXPECT_EQ(cp1251ToUtf8(items[22]), "\"/data/история\"");
  // Fifteen characters are the opening quote and the fourteen of the scheme's prefix; the rest of
  // the hash is not compared.
  EXPECT_EQ(items[27].substr(0, 15), "\"pbkdf2-sha256$");
  EXPECT_EQ(items[28], "\"\"");

  // The header is read here without the sections after it, which makes the reader's position
  // meaningful: the next section starts right behind the first CR LF, so an item too many or too
  // few would shift everything that follows.
  ItemReader r(bytes);
  readBaseHeader(b.session, r);
  EXPECT_EQ(b.session.storage.FileVersion, 171);
  EXPECT_EQ(b.base().RecordCount, 4);
  EXPECT_EQ(b.base().MenuRowCount, 3);
  EXPECT_EQ(b.base().PageCount, 1);
  EXPECT_EQ(b.base().ParamCount, 5);
  // The text of the first line is consumed exactly.
  EXPECT_EQ(r.position(), bytes.find("\r\n") + 2);
}

TEST(BaseFile, SectionsByVersionAndHeader) {
  struct Case {
    std::int16_t version;
    std::uint8_t marks;
    double forecasts, lists;
    std::vector<std::string> absent;
  };
  // Each row gives a file version, the header's switches and the sections then expected to be
  // absent, in the order of the section table. The rows stand on both sides of each limit: record
  // flags are read from 158, documents from 146 and base options from 141. Version 139 has the
  // switches off as well, so the sections missing for either reason appear together.
  const Case cases[] = {
      {171, 1, 1, 1, {}},
      {171, 0, 0, 0, {"parameter marks", "forecasts", "lists"}},
      {158, 1, 1, 1, {}},
      {157, 1, 1, 1, {"record flags"}},
      {146, 1, 1, 1, {"record flags"}},
      {145, 1, 1, 1, {"documents", "record flags"}},
      {141, 1, 1, 1, {"documents", "record flags"}},
      {140, 1, 1, 1, {"base options", "documents", "record flags"}},
      {139, 0, -1, 0, {"base options", "parameter marks", "forecasts", "lists", "documents", "record flags"}},
  };
  for (const Case& c : cases) {
    TestSession s;
    s.session.header.ParamMarksPresent = c.marks;
    s.session.header.ForecastCount = num(c.forecasts);
    // The count is given as a text here, and an empty cell stands for no lists, so the check has
    // to accept a count that is not a number cell.
    s.session.header.StoredListCount = c.lists > 0 ? txt("2") : Cell();
    std::vector<std::string> absent;
    // A section is left out when the file is older than its first version or when its own
    // condition says no. A section without a condition depends on the version alone.
    for (const SectionCodec& section : baseFileSections())
      if (c.version < section.firstVersionRead || (section.present && !section.present(s.session)))
        absent.push_back(section.name);
    EXPECT_EQ(absent, c.absent) << c.version;
  }
  // The size is pinned so that a section added to the table fails here until the cases above have
  // been considered.
  EXPECT_EQ(baseFileSections().size(), 13u);
}

TEST(BaseFile, NewerVersionIsRefusedAndEndsTheProgram) {
  TempDir dir;
  TestSession s;
  writeBytes(dir.file("new.kvr"),
             "172,0,,0,100,0,1,0,0,,0,0,0,0,0,0,,0,0,0,0,\"\",\"\",0,0,0,,\"\",\"\",0,0,0,\"\"\r\n");
  // A header of version 172 is enough, one above the 171 this program writes. The refusal shows
  // one message and asks the program to quit, but does not count as a failed read, so ReadFailed
  // stays 0.
  ReadDatabase(s.session, dir.file("new.kvr"));
  ASSERT_EQ(s.dialogs.texts().size(), 1u);
  EXPECT_EQ(s.dialogs.texts()[0], "База данных записана в НОВОЙ версии - ОБНОВИТЕ ПРОГРАММУ ДО ВЕРСИИ - 172");
  EXPECT_TRUE(s.session.quitRequested());
  EXPECT_EQ(s.session.storage.ReadFailed, 0);
}

TEST(BaseFile, MissingFileAndEmptyPath) {
  TempDir dir;
  TestSession s;
  // A count that no file supplied: it must still be 9 afterwards, which shows that a missing file
  // leaves the base in memory alone.
  s.base().RecordCount = 9;
  ReadDatabase(s.session, dir.file("absent.kvr"));
  EXPECT_EQ(s.dialogs.texts(), std::vector<std::string>{"Вы не сохранили базу данных"});
  EXPECT_EQ(s.base().RecordCount, 9);
  EXPECT_EQ(s.session.storage.ReadFailed, 0);
  EXPECT_FALSE(s.session.quitRequested());

  // An empty path is treated more severely than a missing file: it also asks the program to quit.
  // The first message is still in the list, hence the look at the last one.
  ReadDatabase(s.session, "");
  EXPECT_EQ(s.dialogs.texts().back(), "НЕ УКАЗАН ПУТЬ к базе данных)");
  EXPECT_TRUE(s.session.quitRequested());
}

TEST_F(SavedBase, DamagedFilesFailTheReadKeepingWhatWasRead) {
  const std::string path = a.session.storage.paths.BasePath;
  ASSERT_TRUE(SaveDatabase(a.session, path, 0));
  const std::string good = readBytes(path);
  // The trailer repeats the record count. Its exact form matters for the next step, which cuts
  // three bytes: the digit 4, CR and LF.
  ASSERT_EQ(lastLine(good), "4");
  const std::string withoutTrailer = good.substr(0, good.size() - 3);

  struct Case {
    const char* what;
    std::string bytes;
  };
  // The first case ends where the trailer should be, the second has a trailer of 3 against 4 in
  // the header, and the third stops just before the name of record 3.
  const Case cases[] = {
      {"trailer cut off", withoutTrailer},
      {"trailer differs from item 2", withoutTrailer + "3\r\n"},
      {"cut in the records", good.substr(0, good.find(utf8ToCp1251("Сидорова")))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new session for each case, hiding the fixture's b, so that the values found below come
    // from this read and not from the case before.
    TestSession b;
    writeBytes(dir.file("damaged.kvr"), c.bytes);
    ReadDatabase(b.session, dir.file("damaged.kvr"));
    EXPECT_EQ(b.session.storage.ReadFailed, 1);
    EXPECT_TRUE(b.dialogs.shown.empty());
    EXPECT_EQ(cellText(b.base().ValueTable(0, 1)), "Иванов");  // kept
    EXPECT_EQ(cellText(b.base().ParamNames(3)), "Параметр 3");
  }
}

TEST(BaseFile, DamagedCountsAreAFailedReadNotACrash) {
  // Headers without any sections, each damaged in one way: a negative record count, a huge one,
  // oversized fifth and sixth items, a negative fourth item, an end after item 28 of 33, and a
  // letter in item 11. The damage has to end up in ReadFailed, not in an exception that leaves the
  // read.
  const char* headers[] = {
      "171,-3,,0,100,0,1,0,0,,0,0,0,0,0,0,,0,0,0,0,\"\",\"\",0,0,0,,\"\",\"\",0,0,0,\"\"\r\n",
      "171,2000000000,,0,100,0,1,0,0,,0,0,0,0,0,0,,0,0,0,0,\"\",\"\",0,0,0,,\"\",\"\",0,0,0,\"\"\r\n",
      "171,0,,0,2000000000,30000,1,0,0,,0,0,0,0,0,0,,0,0,0,0,\"\",\"\",0,0,0,,\"\",\"\",0,0,0,\"\"\r\n",
      "171,0,,-1,100,0,1,0,0,,0,0,0,0,0,0,,0,0,0,0,\"\",\"\",0,0,0,,\"\",\"\",0,0,0,\"\"\r\n",
      "171,0,,0,100,0,1,0,0,,0,0,0,0,0,0,,0,0,0,0,\"\",\"\",0,0,0,,\"\"\r\n",  // cut header
      "171,0,,0,100,0,1,0,0,,x,0,0,0,0,0,,0,0,0,0,\"\",\"\",0,0,0,,\"\",\"\",0,0,0,\"\"\r\n",
  };
  TempDir dir;
  for (const char* header : headers) {
    TestSession s;
    writeBytes(dir.file("bad.kvr"), header);
    ReadDatabase(s.session, dir.file("bad.kvr"));
    EXPECT_EQ(s.session.storage.ReadFailed, 1) << header;
  }
}

// Damaged files written by hand in Windows-1251 bytes (tests/data): each is a failed read
// that keeps what was read before the damage.
TEST(BaseFile, DamagedFixturesAreAFailedReadNotACrash) {
  // The damage text only labels the trace; the outcome checked below is the same for every fixture
  // listed.
  struct Case {
    const char* file;
    const char* damage;
  };
  const Case cases[] = {
      {"scrambled_ids_without_params.kvr", "IDs in a scrambled base without parameters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    TestSession s;
    ReadDatabase(s.session, std::string(VORTELA_TEST_DATA) + "/" + c.file);
    EXPECT_EQ(s.session.storage.ReadFailed, 1);
    EXPECT_TRUE(s.dialogs.shown.empty());
    // With this cell empty a later save is refused unless it is forced, as
    // NothingIsSavedWithoutABase shows, so a partly read base does not replace its file.
    EXPECT_TRUE(s.session.storage.BaseOpenForSave.isEmpty());
    EXPECT_EQ(cellText(s.base().ValueTable(0, 2)), "Петрова Анна");  // kept
  }
}

TEST(BaseFile, SystemDateBeforeTheLastChangeIsWarnedAndReadingGoesOn) {
  TempDir dir;
  TestSession a, b;
  fillBase(a.session);
  // One day ahead of the clock is the smallest difference that must be noticed.
  a.session.header.LastChangeDate = dayNumber(2026, 12, 16);  // the test clock says the 15th
  setPaths(a.session, dir);
  ASSERT_TRUE(SaveDatabase(a.session, a.session.storage.paths.BasePath, 0));
  ReadDatabase(b.session, a.session.storage.paths.BasePath);
  // The whole list is compared, so the warning has to appear once and with no other message.
  EXPECT_EQ(b.dialogs.texts(),
            std::vector<std::string>{"Сбой системной даты OC Windows - ПРОВЕРЬТЕ и установите системную "
                                     "дату в настройках OC Windows до ведения новых записей"});
  EXPECT_EQ(b.session.storage.ReadFailed, 0);
  EXPECT_EQ(b.base().RecordCount, 4);
}

TEST_F(SavedBase, ModeZeroKeepsTheRecordsLastSaved) {
  // Two records came through the journal since the base was read.
  a.base().RecordCount = 6;
  a.base().ValueTable(0, 5) = txt("Новый");
  a.base().ValueTable(0, 6) = txt("Новейший");
  const std::string path = a.session.storage.paths.BasePath;
  // Mode 0 writes as many records as were last saved, 4, and not the 6 in memory. The header's
  // count and the trailer must both say 4, or the file would fail its own read.
  ASSERT_TRUE(SaveDatabase(a.session, path, 0));
  const std::string bytes = readBytes(path);
  EXPECT_EQ(firstLineItems(bytes)[1], "4");
  EXPECT_EQ(lastLine(bytes), "4");
  EXPECT_EQ(bytes.find(utf8ToCp1251("Новый")), std::string::npos);
  EXPECT_EQ(a.session.storage.SavedRecordCount, 4);
  EXPECT_EQ(a.session.storage.RecordsAtLoad, 4);
  EXPECT_EQ(a.session.storage.LastRecordToSave, 4);
  // Only the file is limited to four records; the two newer ones remain in memory.
  EXPECT_EQ(a.base().RecordCount, 6);

  ReadDatabase(b.session, path);
  EXPECT_EQ(b.session.storage.ReadFailed, 0);
  EXPECT_EQ(b.base().RecordCount, 4);
}

// Mode 1 counts records and parameters afresh, writes what it finds and then empties the journal,
// whose changes the file now contains.
TEST_F(SavedBase, ModeOneRecountsAndEmptiesTheJournal) {
  const BasePaths& p = a.session.storage.paths;
  writeBytes(p.BasePathNoExt + ".izm", "5,0,\"Новый\"\r\n");
  writeBytes(p.BasePathNoExt + ".ind", "1\r\n");
  // Six is claimed but only record 5 gets a name, so the recount has to come down to 5.
  a.base().RecordCount = 6;
  a.base().ValueTable(0, 5) = txt("Новый");
  // Its values in records 1 to 4 are still there, yet it is dropped. A parameter added since the
  // read is treated differently, as
  // ModeOneWritesAParameterAddedSinceTheReadThatHoldsValuesNamedOrNot shows.
  a.base().ParamNames(5) = Cell();  // the last parameter lost its name
  // As if the journal had been read to its end. After it is emptied, an offset left at 40 would
  // point beyond the file.
  a.session.journal.JournalReadOffset = 40;
  a.session.journal.JournalLength = 40;
  ASSERT_TRUE(SaveDatabase(a.session, p.BasePath, 1));

  EXPECT_EQ(a.base().RecordCount, 5);
  EXPECT_EQ(a.base().ParamCount, 4);
  for (const std::int32_t counter :
       {a.session.storage.SavedRecordCount, a.session.storage.RecordsAtLoad, a.session.storage.LastRecordToSave})
    EXPECT_EQ(counter, 5);
  // The companions are emptied, not removed: they must still exist, with a size of 0.
  for (const char* companion : {".izm", ".ind"}) {
    ASSERT_TRUE(std::filesystem::exists(p.BasePathNoExt + companion)) << companion;
    EXPECT_EQ(std::filesystem::file_size(p.BasePathNoExt + companion), 0u) << companion;
  }
  // The start of an empty journal is offset 1 with length 0, so the offset counts from 1.
  EXPECT_EQ(a.session.journal.JournalReadOffset, 1);
  EXPECT_EQ(a.session.journal.JournalLength, 0);

  ReadDatabase(b.session, p.BasePath);
  EXPECT_EQ(b.session.storage.ReadFailed, 0);
  EXPECT_EQ(b.base().RecordCount, 5);
  EXPECT_EQ(b.base().ParamCount, 4);
  EXPECT_EQ(cellText(b.base().ValueTable(0, 5)), "Новый");
}

// Mode 2 writes the records in memory, 5 here, where mode 0 would write the last saved number, and
// unlike mode 1 it leaves the journal as it is.
TEST_F(SavedBase, ModeTwoKeepsTheJournal) {
  const BasePaths& p = a.session.storage.paths;
  writeBytes(p.BasePathNoExt + ".izm", "5,0,\"Новый\"\r\n");
  a.base().RecordCount = 5;
  a.base().ValueTable(0, 5) = txt("Новый");
  // The target is another file than the base itself, so the journal still belongs to the base it
  // stands beside.
  ASSERT_TRUE(SaveDatabase(a.session, dir.file("15.12.2026-clinic_exit.kvr"), 2));
  EXPECT_EQ(readBytes(p.BasePathNoExt + ".izm"), "5,0,\"Новый\"\r\n");
  EXPECT_FALSE(std::filesystem::exists(p.BasePathNoExt + ".ind"));
  const std::string bytes = readBytes(dir.file("15.12.2026-clinic_exit.kvr"));
  EXPECT_EQ(firstLineItems(bytes)[1], "5");
  EXPECT_EQ(lastLine(bytes), "5");
  EXPECT_EQ(a.session.storage.SavedRecordCount, 5);
}

TEST_F(SavedBase, ABaseIsNeverWrittenOverACompanionFile) {
  const BasePaths& p = a.session.storage.paths;
  // One extension is in capitals, so the check must ignore case. Each file has to be refused even
  // though the path is otherwise writable, and its content must be unchanged.
  for (const char* ext : {".izm", ".IND", ".lck", ".abc", ".fdc", ".tmp"}) {
    const std::string companion = p.BasePathNoExt + ext;
    writeBytes(companion, "1,3,5\r\n");
    EXPECT_FALSE(SaveDatabase(a.session, companion, 1)) << ext;
    EXPECT_EQ(readBytes(companion), "1,3,5\r\n") << ext;
  }
  // The lines after the trailer of a file are no part of the base.
  ASSERT_TRUE(SaveDatabase(a.session, p.BasePath, 0));
  // The added line has the form of a journal entry for record 1, parameter 1. If the read went on
  // past the trailer and applied it, the comparison below would find the new text.
  writeBytes(p.BasePath, readBytes(p.BasePath) + "1,1,\"новое\"\r\n");
  ReadDatabase(b.session, p.BasePath);
  EXPECT_EQ(b.session.storage.ReadFailed, 0);
  expectSameCell(b.base().ValueTable(1, 1), a.base().ValueTable(1, 1), "record 1");
}

TEST_F(SavedBase, AFailedSaveLeavesThePreviousBase) {
  const std::string path = a.session.storage.paths.BasePath;
  writeBytes(path, "previous base");
  // Without this a save would first copy the old file, and the test is about the write alone.
  a.session.baseSettings.NoSaveBackup = 1;
  // The three counters differ from the 4 records that a successful mode 1 save would store in
  // them, so an early update would be seen.
  a.session.storage.SavedRecordCount = 3;
  a.session.storage.RecordsAtLoad = 3;
  a.session.storage.LastRecordToSave = 2;

  // The disk refuses the write part-way.
  long written = 0;
  // Stands in for write with the same contract: the number of bytes written, or -1 with errno set.
  // The first call takes at most 10 bytes, a short write the save must continue from, and the next
  // one reports a full disk. The counter is a local captured by reference, so the hook is removed
  // once this part is done.
  a.session.storage.saveOptions.writeChunk = [&written](int fd, const char* data, std::size_t size) -> long {
    if (written > 0) {
      errno = ENOSPC;
      return -1;
    }
    const long n = static_cast<long>(::write(fd, data, std::min<std::size_t>(size, 10)));
    written += n;
    return n;
  };
  // Mode 1 is the demanding one here, since it would also recount and empty the journal. Neither
  // may happen before the base is in place, so no .izm file may appear.
  EXPECT_FALSE(SaveDatabase(a.session, path, 1));
  EXPECT_EQ(readBytes(path), "previous base");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_EQ(a.session.storage.SavedRecordCount, 3);
  EXPECT_EQ(a.session.storage.RecordsAtLoad, 3);
  EXPECT_EQ(a.session.storage.LastRecordToSave, 2);
  EXPECT_FALSE(std::filesystem::exists(a.session.storage.paths.BasePathNoExt + ".izm"));

  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().extension(), ".kvr") << e.path();  // no temporary file left
  a.session.storage.saveOptions.writeChunk = nullptr;

  // The temporary file cannot be made: its name, longer than the base's, is too long.
  std::string longName(250, 'b');
  // 250 letters and ".kvr" make 254 bytes, within the usual limit of 255 for a file name. The
  // temporary name adds a dash, six characters and ".tmp", which gives 265 and cannot be created.
  longName = dir.file(longName + ".kvr");
  writeBytes(longName, "previous base");
  EXPECT_FALSE(SaveDatabase(a.session, longName, 0));
  EXPECT_EQ(readBytes(longName), "previous base");

  // No such folder.
  EXPECT_FALSE(SaveDatabase(a.session, dir.file("no/such/base.kvr"), 0));

  // The same session can save once the obstacle is gone, so the failures left nothing behind that
  // blocks it.
  EXPECT_TRUE(SaveDatabase(a.session, path, 0));
  EXPECT_NE(readBytes(path), "previous base");
}

TEST_F(SavedBase, BackupCopiesBeforeASave) {
  const std::string copies = dir.file("COPY_BASE");
  std::filesystem::create_directory(copies);
  // The folder has to exist already and be set before the save; p below refers to the same paths
  // and sees the change.
  a.session.storage.paths.BackupFolder = copies;
  const BasePaths& p = a.session.storage.paths;
  writeBytes(p.BasePath, "old base");
  writeBytes(p.BasePathNoExt + ".izm", "old journal");
  // The clock is fixed so that the copy's name is known: the hour is written without a leading
  // zero and the minute with one, giving 9_05_30.
  a.session.setClock([] { return LocalDateTime{2026, 12, 14, 9, 5, 30}; });
  ASSERT_TRUE(SaveDatabase(a.session, p.BasePath, 1));
  const std::string stem = copies + "/clinic-14-12-2026 9_05_30_save.";
  EXPECT_EQ(readBytes(stem + "kvr"), "old base");
  EXPECT_EQ(readBytes(stem + "izm"), "old journal");
  EXPECT_FALSE(std::filesystem::exists(stem + "ind"));  // there was no allocator
  EXPECT_EQ(a.session.storage.TimeStamp, "-14-12-2026 9_05_30");

  // No copies with the base's setting, in the run that folded the base, or while exiting.
  for (int flag = 0; flag < 3; ++flag) {
    // A new session for each of the three flags, so that one flag alone has to suppress the copy.
    // The save itself must still succeed.
    TestSession s;
    fillBase(s.session);
    setPaths(s.session, dir);
    s.session.storage.paths.BackupFolder = copies;
    s.session.setClock([] { return LocalDateTime{2026, 12, 14, 10, 0, 0}; });
    if (flag == 0) s.session.baseSettings.NoSaveBackup = 1;
    if (flag == 1) s.session.loadFlags.FirstLoadToday = 1;
    if (flag == 2) s.session.loadFlags.ExitInProgress = 1;
    ASSERT_TRUE(SaveDatabase(s.session, p.BasePath, 0));
    EXPECT_FALSE(std::filesystem::exists(copies + "/clinic-14-12-2026 10_00_00_save.kvr")) << flag;
  }

  // A copy that fails stops the save.
  TestSession s;
  fillBase(s.session);
  setPaths(s.session, dir);
  s.session.storage.paths.BackupFolder = copies;
  s.session.setClock([] { return LocalDateTime{2026, 12, 14, 11, 0, 0}; });
  // A directory under the very name the copy would take makes the copying fail. The save must then
  // return false and leave the base's bytes as they were, since no copy of them exists.
  std::filesystem::create_directory(copies + "/clinic-14-12-2026 11_00_00_save.kvr");
  const std::string before = readBytes(p.BasePath);
  EXPECT_FALSE(SaveDatabase(s.session, p.BasePath, 0));
  EXPECT_EQ(readBytes(p.BasePath), before);
}

TEST(BaseFile, CaptionAndSaveRangeAfterASave) {
  TempDir dir;
  TestSession a;
  ShellRecorder shell;
  a.session.windowOptions.MainCaptionCopy = "Главное окно";
  a.session.setShellHooks(&shell);
  fillBase(a.session);
  setPaths(a.session, dir);
  // With this set the save also writes the .abc index, whose presence or absence shows below which
  // way the save went.
  a.session.loadFlags.AutoSearchByName = 1;
  const std::string index = a.session.storage.paths.BasePathNoExt + ".abc";

  ASSERT_TRUE(SaveDatabase(a.session, a.session.storage.paths.BasePath, 0));
  EXPECT_EQ(shell.captions, std::vector<std::string>{"Главное окно      " + a.session.storage.paths.BasePath});
  EXPECT_TRUE(std::filesystem::exists(index));
  // Removed so that an index found after the second save could only have been written by it.
  std::filesystem::remove(index);
  EXPECT_EQ(shell.busyCalls, (std::vector<bool>{true, false}));

  a.base().RecordCount = 5;  // the range no longer matches: it is reset, the caption left
  ASSERT_TRUE(SaveDatabase(a.session, a.session.storage.paths.BasePath, 0));
  EXPECT_EQ(shell.captions.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(index));
  // The range holds the first and last record, so the reset makes it cover all five in memory,
  // although mode 0 again writes the last saved number.
  EXPECT_EQ(a.session.storage.SaveRange, (std::array<std::int32_t, 2>{1, 5}));
}

TEST(BaseFile, NothingIsSavedWithoutABase) {
  TempDir dir;
  TestSession a;
  fillBase(a.session);
  // An empty cell means that no base was opened, so even filled arrays are not written.
  a.session.storage.BaseOpenForSave = Cell();
  EXPECT_FALSE(SaveDatabase(a.session, dir.file("x.kvr"), 1));  // refused, not reported as saved
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.kvr")));

  // The flag replaces the missing open base for one save and is set back to 0 by it, so the next
  // save needs a reason of its own.
  a.session.storage.ForceSave = 1;  // a new base, never read
  EXPECT_TRUE(SaveDatabase(a.session, dir.file("x.kvr"), 1));
  EXPECT_TRUE(std::filesystem::exists(dir.file("x.kvr")));
  EXPECT_EQ(a.session.storage.ForceSave, 0);
}

TEST_F(SavedBase, LegacyPlainPasswordsAreHashedOnReadingAndSaving) {
  const std::string path = a.session.storage.paths.BasePath;
  ASSERT_TRUE(SaveDatabase(a.session, path, 0));
  // An older version kept the mode and settings passwords in the clear.
  std::string bytes = readBytes(path);
  // Items 28 and 29 of the header are the two passwords, at indexes 27 and 28. They are replaced
  // with their quotes and in the file's encoding, then the line is joined again and the rest of
  // the file is appended from its first CR LF.
  auto items = firstLineItems(bytes);
  items[27] = "\"" + utf8ToCp1251("Режим1") + "\"";
  items[28] = "\"admin\"";
  std::string header;
  for (std::size_t i = 0; i < items.size(); ++i) header += (i ? "," : "") + items[i];
  writeBytes(path, header + bytes.substr(bytes.find("\r\n")));

  setPaths(b.session, dir);
  ReadDatabase(b.session, path);
  ASSERT_EQ(b.session.storage.ReadFailed, 0);
  EXPECT_TRUE(passwordMatches(b.session.header.ModePassword, "Режим1"));
  EXPECT_TRUE(passwordMatches(b.session.header.SettingsPassword, "admin"));
  // Matching must still tell capitals apart after the conversion.
  EXPECT_FALSE(passwordMatches(b.session.header.SettingsPassword, "Admin"));
  ASSERT_TRUE(SaveDatabase(b.session, path, 0));
  const std::string saved = readBytes(path);
  // The whole file is searched, not just the two header items, so the plain text may not survive
  // in another section either.
  EXPECT_EQ(saved.find("admin"), std::string::npos);
  EXPECT_EQ(saved.find(utf8ToCp1251("Режим1")), std::string::npos);

  TestSession c;
  ReadDatabase(c.session, path);
  EXPECT_TRUE(passwordMatches(c.session.header.ModePassword, "Режим1"));
  EXPECT_TRUE(passwordMatches(c.session.header.SettingsPassword, "admin"));
}

// With no name left the recount takes the parameters from 5 to 0, but the record names belong to
// parameter 0 and the menu rows are counted separately, so both must survive in the file.
TEST_F(SavedBase, ABaseWithoutNamedParametersRoundTrips) {
  for (int p = 1; p <= 5; ++p) a.base().ParamNames(p) = Cell();
  ASSERT_TRUE(SaveDatabase(a.session, a.session.storage.paths.BasePath, 1));
  EXPECT_EQ(a.base().ParamCount, 0);
  ReadDatabase(b.session, a.session.storage.paths.BasePath);
  EXPECT_EQ(b.session.storage.ReadFailed, 0);
  EXPECT_EQ(b.base().ParamCount, 0);
  EXPECT_EQ(b.base().RecordCount, 4);
  EXPECT_EQ(cellText(b.base().ValueTable(0, 4)), "Ким");
  EXPECT_EQ(b.base().MenuRowCount, 3);
}

TEST_F(SavedBase, ModeOneWritesAParameterAddedSinceTheReadThatHoldsValuesNamedOrNot) {
  struct Case {
    const char* what;
    bool holdsValues;
    int count;
  };
  // The base is filled again in each pass, because the save before it may have changed the
  // parameter count and cells were emptied.
  for (const Case& c : {Case{"holding values", true, 5}, Case{"empty", false, 4}}) {
    SCOPED_TRACE(c.what);
    fillBase(a.session);
    setPaths(a.session, dir);
    // The file as read had parameters 1 to 4: the unnamed parameter 5 is new in memory.
    a.base().fileNumbering.fileParamCount = 4;
    a.base().ParamNames(5) = Cell();
    if (!c.holdsValues)
      for (int r = 1; r <= 4; ++r) a.base().ValueTable(5, r) = Cell();
    // Parameter 5 is beyond the four that the file had. With values it is written in spite of its
    // missing name and the count stays 5; once its cells are empty the recount drops it to 4.
    ASSERT_TRUE(SaveDatabase(a.session, path(), 1));
    EXPECT_EQ(a.base().ParamCount, c.count);
    ReadDatabase(b.session, path());
    EXPECT_EQ(b.session.storage.ReadFailed, 0);
    EXPECT_EQ(b.base().ParamCount, c.count);
    if (c.holdsValues) { EXPECT_EQ(cellText(b.base().ValueTable(5, 2)), cellText(a.base().ValueTable(5, 2))); }
  }
}

// All counts are zero, and mode 1 must cope with a recount that finds neither records nor
// parameters.
TEST(BaseFile, AnEmptyBaseRoundTrips) {
  TempDir dir;
  TestSession a, b;
  allocate(a.session, 0, 0, 0);
  setPaths(a.session, dir);
  ASSERT_TRUE(SaveDatabase(a.session, a.session.storage.paths.BasePath, 1));
  ReadDatabase(b.session, a.session.storage.paths.BasePath);
  EXPECT_EQ(b.session.storage.ReadFailed, 0);
  EXPECT_EQ(b.base().RecordCount, 0);
}

TEST_F(SavedBase, TwoSavesAtOnceNeverWriteIntoOneTemporaryFile) {
  const std::string path = a.session.storage.paths.BasePath;
  fillBase(b.session);
  setPaths(b.session, dir);
  // Different lengths matter: if both saves used one temporary file, the end of the longer would
  // remain behind the shorter and the result would be neither base.
  b.base().ValueTable(0, 1) = txt("Другая запись, длиннее первой, чтобы файлы различались");
  a.session.baseSettings.NoSaveBackup = b.session.baseSettings.NoSaveBackup = 1;
  // While a writes its file, b saves the same base from another workstation.
  bool started = false;
  // The second save runs from start to finish inside the first chunk of the outer one, which makes
  // the overlap certain without threads. The hook belongs to a's session, so b writes with its own
  // options, and the flag limits the nested save to the first call.
  a.session.storage.saveOptions.writeChunk = [&](int fd, const char* data, std::size_t size) -> long {
    if (!started) {
      started = true;
      const long n = static_cast<long>(::write(fd, data, std::min<std::size_t>(size, 100)));
      EXPECT_TRUE(SaveDatabase(b.session, path, 0));
      return n;
    }
    return static_cast<long>(::write(fd, data, size));
  };
  ASSERT_TRUE(SaveDatabase(a.session, path, 0));
  ASSERT_TRUE(started);
  a.session.storage.saveOptions.writeChunk = nullptr;
  // The last rename wins, whole.
  TestSession c;
  ReadDatabase(c.session, path);
  EXPECT_EQ(c.session.storage.ReadFailed, 0);
  // The outer save finishes later, so its rename comes last and record 1 must have a's name, not
  // b's longer one.
  EXPECT_EQ(cellText(c.base().ValueTable(0, 1)), cellText(a.base().ValueTable(0, 1)));
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().extension(), ".kvr") << e.path();
}

TEST_F(SavedBase, ASaveRemovesTheTemporaryFilesThatKilledSavesLeft) {
  const std::string path = a.session.storage.paths.BasePath;
  // Taken once, so that the ages given below are all measured from the same moment.
  const auto now = std::filesystem::file_time_type::clock::now();
  auto leave = [&](const std::string& name, std::chrono::minutes age) {
    writeBytes(dir.file(name), "part of a base");
    std::filesystem::last_write_time(dir.file(name), now - age);
  };
  // The removed name is the base's file name, a dash, six letters or digits and ".tmp". The age
  // limit lies between 10 and 90 minutes, and "notours" has seven characters, so it does not fit
  // the pattern.
  leave("clinic.kvr-a1B2c3.tmp", std::chrono::minutes(90));   // a save killed long ago
  leave("clinic.kvr-Zz9Yy8.tmp", std::chrono::minutes(10));   // maybe a save in progress
  leave("other.kvr-a1B2c3.tmp", std::chrono::minutes(90));    // another base's
  leave("clinic.kvr-notours.tmp", std::chrono::minutes(90));  // not a name the save makes
  ASSERT_TRUE(SaveDatabase(a.session, path, 0));
  EXPECT_FALSE(std::filesystem::exists(dir.file("clinic.kvr-a1B2c3.tmp")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("clinic.kvr-Zz9Yy8.tmp")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("other.kvr-a1B2c3.tmp")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("clinic.kvr-notours.tmp")));
}

TEST_F(SavedBase, ReadingABaseOfManyPlainPasswordsHashesNoneOfThem) {
  // Many menu rows, each with a password an older version kept in plain text (some 30 ms
  // each to hash): the read hashes none of them, however many rows are users' (its time, by
  // the file's size alone: bench/base_file_bench.cpp).
  constexpr int kRows = 5000;
  // The two runs differ only in how many rows are named. At some 30 ms each, hashing 5000
  // passwords would take about 150 seconds, so a read that did it would be plain to see.
  for (const int users : {2, kRows}) {
    SCOPED_TRACE(std::to_string(users) + " users");
    TestSession big;
    allocate(big.session, 1, 1, kRows);
    big.base().ParamNames(1) = txt("Врач");
    for (int k = 1; k <= users; ++k) big.base().StateNames(1, k) = txt("Врач " + std::to_string(k));
    big.base().ValueTable(0, 1) = txt("Запись");
    // This makes parameter 1 the column of users: the rows with a state name belong to someone,
    // and a password in an unnamed row does not.
    big.session.baseSettings.ResponsibleColumn = 1;
    big.session.baseSettings.NoSaveBackup = 1;
    // Changed today: opening it folds nothing (the fold's save converts every plain password).
    big.session.header.LastChangeDate = dayNumber(2026, 12, 15);
    const std::string path = dir.file("rows.kvr");
    ASSERT_TRUE(SaveDatabase(big.session, path, 0));
    const std::string bytes = readBytes(path);
    std::string crafted;
    // Everything before this position has been copied. Moving it forward keeps the search going
    // from row to row instead of starting over for each of the 5000.
    std::size_t from = 0;
    for (int k = 1; k <= kRows; ++k) {
      // An empty password line as the save writes it. The leading CR LF keeps row 2 from matching
      // inside row 12; row 2 becomes 2,"p2". The line's own ending is left in place, since it
      // opens the match for the next row.
      const std::string row = "\r\n" + std::to_string(k) + ",\"\"";
      const std::size_t at = bytes.find(row, from);
      ASSERT_NE(at, std::string::npos) << k;
      const std::string number = std::to_string(k);
      crafted.append(bytes, from, at - from).append("\r\n" + number + ",\"p" + number + "\"");
      from = at + row.size();
    }
    crafted.append(bytes, from);
    writeBytes(path, crafted);

    TestSession c;
    ReadDatabase(c.session, path);
    ASSERT_EQ(c.session.storage.ReadFailed, 0);
    // The users' passwords are accepted as they were kept, and kept so, none hashed; the
    // other rows' are no one's.
    EXPECT_EQ(c.base().UserPasswords(2).textView(), "p2");
    EXPECT_TRUE(passwordMatches(c.base().UserPasswords(2).textView(), "p2"));
    EXPECT_FALSE(passwordMatches(c.base().UserPasswords(2).textView(), "p3"));
    // Row 5000 has a name only in the second run. In the first it is nobody's, and the read
    // empties its password.
    const Cell& last = c.base().UserPasswords(kRows);
    if (users < kRows) EXPECT_TRUE(last.isEmpty());
    else EXPECT_TRUE(passwordMatches(last.textView(), "p" + std::to_string(kRows)));

    // Nor does opening it, which also notes the settings as read.
    {
      // A session of its own, as LoadDatabase does more than ReadDatabase. The clock shows the day
      // of the last change, so no fold is due.
      testing_support::RecordingDialogs dialogs;
      Session opened(Paths(dir.path().string()), &dialogs, [] { return LocalDateTime{2026, 12, 15, 10, 0, 0}; });
      opened.programSettings.BaseExtension = "kvr";
      opened.programSettings.BaseExtensionDot = ".kvr";
      opened.storage.paths.BasePath = path;
      // The other paths are derived from BasePath and the extensions, so those are set before this
      // call and the base is loaded after it.
      SetBasePaths(opened);
      LoadDatabase(opened);
      EXPECT_EQ(opened.base.ValueTable(0, 1).textView(), "Запись");
      EXPECT_EQ(opened.base.UserPasswords(2).textView(), "p2");
    }

    // A damaged copy of it fails.
    writeBytes(path, crafted.substr(0, crafted.size() - 3) + "9\r\n");
    // The file holds one record, so replacing its trailer by 9 contradicts the header. The fault
    // stands at the very end and must still be found.
    TestSession d;
    ReadDatabase(d.session, path);
    EXPECT_EQ(d.session.storage.ReadFailed, 1);
  }
}

namespace {

// A base of many records, so that its record section parts into many pieces: texts long and
// short, repeated and distinct, Cyrillic and plain, numbers, dates, empty cells.
void fillManyRecords(Session& s, int records) {
  // The values vary by remainders of the record number, so neighbouring records differ in length
  // and kind and the cuts between pieces fall at many different places.
  allocate(s, records, 5, 3);
  Base& b = s.base;
  const std::int16_t types[] = {ParamType::Text, ParamType::Date, ParamType::Quality, ParamType::Number,
                                ParamType::DynamicText};
  for (int p = 1; p <= 5; ++p) b.ParamTypes(p) = types[p - 1];
  b.StateCounts(3) = 3;
  const char* names[] = {"Иванов", "Петров, Пётр", "Ким", "Сидорова Анна Сергеевна", "Lee"};
  for (int i = 1; i <= records; ++i) {
    // Every third name gets its number and is distinct, the others repeat: record 3 is the long
    // name followed by 3, record 4 is plain "Lee".
    b.ValueTable(0, i) = txt(names[i % 5] + (i % 3 ? std::string() : " " + std::to_string(i)));
    b.ValueTable(1, i) = txt("2026-" + std::to_string(i));
    if (i % 4) b.ValueTable(2, i) = num(46000 + i);
    b.ValueTable(3, i) = num(i % 4);
    // Every fifth record has a text in the number parameter, so the reader cannot rely on the
    // parameter's type to tell the kind of an item.
    b.ValueTable(4, i) = i % 5 ? num(i * 0.25) : txt("не измерено");
    b.ValueTable(5, i) = txt(std::to_string(i % 7) + "\t" + std::to_string(i) + "\t");
  }
}

// The session that read path, on the given threads, with pieces of pieceBytes.
std::unique_ptr<TestSession> readOn(const std::string& path, int threads, std::size_t pieceBytes) {
  // The session is returned by pointer because the caller keeps two reads side by side. The
  // options must be set before ReadDatabase, which uses them.
  auto s = std::make_unique<TestSession>();
  s->session.storage.readOptions.threads = threads;
  s->session.storage.readOptions.pieceBytes = pieceBytes;
  // The odd 7 keeps the window from being a multiple of the piece: pieces of 40 bytes give a
  // window of 647, so the two kinds of boundary do not coincide.
  s->session.storage.readOptions.windowBytes = 16 * pieceBytes + 7;
  ReadDatabase(s->session, path);
  return s;
}

}  // namespace

TEST(BaseFile, ReadingOnSeveralThreadsGivesWhatOneThreadReads) {
  TempDir dir;
  TestSession a;
  fillManyRecords(a.session, 600);
  a.session.baseSettings.NoSaveBackup = 1;
  const std::string path = dir.file("many.kvr");
  ASSERT_TRUE(SaveDatabase(a.session, path, 0));
  const std::string good = readBytes(path);
  // Skips the line end to reach the first byte of record 300. If nothing were found the addition
  // would wrap around, which is why the assertion compares with npos + 2.
  const std::size_t record300 = good.find("\r\n300,") + 2;
  ASSERT_NE(record300, std::string::npos + 2);
  const std::string cyrillic = utf8ToCp1251("Ким");
  // The first such name from record 300 on is that of record 302, whose remainder by 5 is 2. The
  // position is the first letter, so the opening quote stands one byte before it, and the next
  // quote found is the closing one.
  const std::size_t laterName = good.find(cyrillic, record300);
  const std::size_t closing = good.find('"', laterName);
  // No quote after the text's opening one: it runs to the end of the file.
  std::string unclosedTail = good.substr(laterName);
  // All later quotes have to go, since the next one would otherwise close the text.
  std::erase(unclosedTail, '"');
  std::string lf = good;
  // There is no step expression: each pass removes one CR LF and searches again from the start, so
  // the loop ends when none is left.
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.replace(at, 2, "\n");

  struct Case {
    const char* what;
    std::string bytes;
    int fails;  // -1: whatever one thread makes of it
  };
  // The damage lies in the middle of the records, so with small pieces it falls to a different
  // thread than the start. For a missing quote the outcome is left open, because the text may then
  // run into the following items; what counts is that all reads agree.
  const Case cases[] = {
      {"as saved", good, 0},
      {"line ends without CR", lf, 0},
      {"a text holding a line end", good.substr(0, laterName + 1) + "\n" + good.substr(laterName + 1), 0},
      {"a record with an item too many", good.substr(0, record300) + "7," + good.substr(record300), 1},
      {"a record with an item too few", good.substr(0, record300) + good.substr(good.find(',', record300) + 1), 1},
      {"an opening quote missing", good.substr(0, laterName - 1) + good.substr(laterName), -1},
      {"a closing quote missing", good.substr(0, closing) + good.substr(closing + 1), -1},
      {"an unclosed text to the end", good.substr(0, laterName) + unclosedTail, 1},
      {"cut in the records", good.substr(0, record300 + 11), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(dir.file("variant.kvr"), c.bytes);
    // One thread with pieces of 1 MiB gives the result that the others are measured against, also
    // where the read fails.
    const auto serial = readOn(dir.file("variant.kvr"), 1, std::size_t{1} << 20);
    if (c.fails >= 0) { EXPECT_EQ(serial->session.storage.ReadFailed, c.fails); }
    if (c.fails == 0) expectSameCell(serial->base().ValueTable(0, 600), a.base().ValueTable(0, 600), "last");
    for (const int threads : {2, 5}) {
      // Some records are longer than 40 bytes, so pieces of that size have to part inside a record
      // and even inside a text, while 3000 bytes hold many whole records.
      for (const std::size_t piece : {std::size_t{40}, std::size_t{500}, std::size_t{3000}}) {
        SCOPED_TRACE(std::to_string(threads) + " threads, pieces of " + std::to_string(piece));
        const auto parallel = readOn(dir.file("variant.kvr"), threads, piece);
        // A failed read is compared in full too: the threads must keep the same records before the
        // damage as one thread does, and not those that a later piece had already read.
        EXPECT_EQ(parallel->session.storage.ReadFailed, serial->session.storage.ReadFailed);
        EXPECT_EQ(parallel->dialogs.shown.size(), serial->dialogs.shown.size());
        EXPECT_EQ(parallel->base().RecordCount, serial->base().RecordCount);
        for (int p = 0; p <= 5; ++p)
          for (int i = 0; i <= serial->base().RecordCount; ++i)
            expectSameCell(parallel->base().ValueTable(p, i), serial->base().ValueTable(p, i),
                           std::to_string(p) + "," + std::to_string(i));
        // Row numbers and exclusion flags are stored apart from the value table, so they are
        // checked separately for the same order and extent.
        for (int i = 0; i <= serial->base().RecordCount; ++i) {
          expectSameCell(parallel->base().RecordRowNumbers(i), serial->base().RecordRowNumbers(i),
                         "row " + std::to_string(i));
          expectSameCell(parallel->base().SavedExclusions(i), serial->base().SavedExclusions(i),
                         "flag " + std::to_string(i));
        }
      }
    }
  }
}
