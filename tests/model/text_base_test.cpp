/*
 * Checks how a base is written as CP1251 text, read back, and opened in place of another base.
 * ExportTextBase writes a body of types, names, numbered menu rows, an empty line and records;
 * ReadTextBase needs a line of six counts before that body, so the tests put one there by hand.
 * The first tests work on a small base in memory and compare lines, cells and recorded messages.
 * The later ones open files through Workstation and check which paths the session holds and what
 * stays on disk after success or refusal.
 */
#include "model/text_base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "loading_fixture.h"
#include "model/base_file.h"
#include "model/cp1251.h"
#include "model/base_loading.h"
#include "model/journal.h"
#include "model/form_settings.h"
#include "model/program_settings.h"
#include "support/temp_dir.h"

namespace {

using namespace model;
using base_fixture::num;
using base_fixture::txt;
using testing::HasSubstr;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;
namespace fs = std::filesystem;

// Splits at CR LF and drops it. An empty line gives an empty string, and a last line lacking CR LF
// fails the test and is left out, so the size counts only properly ended lines.
std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

struct TextBaseTest : ::testing::Test {
  // The session below takes its paths from this folder and a pointer to the dialogs, so both are
  // declared first and are destroyed after it.
  TempDir dir;
  testing_support::RecordingDialogs dialogs;
  // The program folder lies inside the test folder.
  Session s{Paths(dir.path().string()), &dialogs, [] { return LocalDateTime{2026, 12, 15, 10, 0, 0}; }};
  std::string file(const std::string& name) { return dir.file(name); }

  // Two parameters (a number and a quality with a price link), one menu row, three records.
  void smallBase() {
    base_fixture::allocate(s, 3, 2, 1);
    Base& b = s.base;
    b.ParamNames(1) = txt("Сумма");
    b.ParamTypes(1) = ParamType::Number;
    b.ParamNames(2) = txt("Приём");
    b.ParamTypes(2) = ParamType::Quality;
    b.StateNames(2, 1) = txt("Приём врача [1500]");
    b.StateNames(2, 0) = txt("нуль");
    const char* names[] = {"Иванов", "Петров, Пётр", "Сидоров"};
    for (int r = 1; r <= 3; ++r) {
      b.ValueTable(0, r) = txt(names[r - 1]);
      b.ValueTable(1, r) = num(12.5 * r);
    }
    // Only record 1 gets a state number. Records 2 and 3 keep an empty cell there, exported as
    // nothing after the last comma.
    b.ValueTable(2, 1) = num(1);
  }
};

TEST_F(TextBaseTest, ExportIsTheBodyAloneAndReadsBackBehindAHeadLine) {
  smallBase();
  const std::string exported = file("base.txt");
  ASSERT_TRUE(ExportTextBase(s, kTextBaseStored, exported));
  const std::string body = readBytes(exported);
  const auto lines = linesOf(body);
  ASSERT_EQ(lines.size(), 8u) << "types, names, rows 0 and 1, the empty line, three records";
  EXPECT_EQ(lines[0], "5,1,0");
  // A menu row starts with its own number and then has an item for each parameter from 1 on:
  // nothing for parameter 1, the text of row 0 for parameter 2.
  EXPECT_EQ(lines[2], "0,,\"" + utf8ToCp1251("нуль") + "\"");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], utf8ToCp1251("\"Иванов\",12.5,1"));
  EXPECT_EQ(lines[6], utf8ToCp1251("\"Петров, Пётр\",25,"));

  const std::string withHead = file("with_head.txt");
  // The six numbers are the records, parameters and menu rows, then the reserve for each in the
  // same order.
  writeBytes(withHead, "3,2,1,100,10,100\r\n" + body);
  base_fixture::TestSession back;
  ASSERT_TRUE(ReadTextBase(back.session, withHead));
  const Base& a = s.base;
  const Base& b = back.base();
  EXPECT_TRUE(back.dialogs.texts().empty());
  ASSERT_EQ(b.RecordCount, 3);
  ASSERT_EQ(b.ParamCount, 2);
  ASSERT_EQ(b.MenuRowCount, 1);
  // A capacity is the count plus its reserve from the head line: 3 + 100, 2 + 10 and 1 + 100.
  EXPECT_EQ(b.RecordCapacity, 103);
  EXPECT_EQ(b.ParamCapacity, 12);
  EXPECT_EQ(b.MenuRowCapacity, 101);
  for (int p = 0; p <= 2; ++p) {
    EXPECT_EQ(b.ParamTypes(p), a.ParamTypes(p)) << p;
    base_fixture::expectSameCell(b.ParamNames(p), a.ParamNames(p), "name " + std::to_string(p));
    for (int k = 0; k <= 1; ++k)
      base_fixture::expectSameCell(b.StateNames(p, k), a.StateNames(p, k), "state " + std::to_string(k));
    for (int r = 1; r <= 3; ++r)
      base_fixture::expectSameCell(b.ValueTable(p, r), a.ValueTable(p, r), "value " + std::to_string(r));
  }
  EXPECT_EQ(b.StateCounts(2), 1) << "a quality value shows its state";
  EXPECT_EQ(back.session.storage.RecordsAtLoad, 3);
}

TEST_F(TextBaseTest, DisplayedValuesAndModesWithoutRecords) {
  smallBase();
  const std::string shown = file("shown.txt");
  int calls = 0;
  ASSERT_TRUE(ExportTextBase(s, kTextBaseDisplayed, shown, [&](const Session&, const Cell& v, int p) {
    ++calls;
    return p == 2 && !v.isEmpty() ? txt("state") : v;
  }));
  // The callback gets the cells of 3 records by parameters 0 to 2, empty ones included, which
  // makes 9 calls.
  EXPECT_EQ(calls, 9);
  EXPECT_EQ(linesOf(readBytes(shown))[5], utf8ToCp1251("\"Иванов\",12.5,\"state\""));

  const std::string none = file("none.txt");
  // Mode 2 leaves the records out, but the empty line after the menu rows is still written, hence
  // 5 lines.
  ASSERT_TRUE(ExportTextBase(s, 2, none));
  EXPECT_EQ(linesOf(readBytes(none)).size(), 5u) << "rows 1 to 4 only";
}

TEST_F(TextBaseTest, MenuRowsFollowTheirOwnNumbersAndNoRecordsEndAfterTheEmptyLine) {
  const std::string path = file("rows.txt");
  // The head line gives 0 records, 1 parameter and 2 menu rows, with reserves 0, 5 and 3. Menu row
  // 1 is left out of the file, so its state stays empty, yet the state count becomes 2: it is not
  // a count of filled rows.
  writeBytes(path, utf8ToCp1251("0,1,2,0,5,3\r\n5,0\r\n\"ФИО\",\"Пол\"\r\n0,\r\n2,\"жен\"\r\n\r\n"));
  ASSERT_TRUE(ReadTextBase(s, path)) << testing::PrintToString(dialogs.texts());
  const Base& b = s.base;
  EXPECT_EQ(b.RecordCount, 0);
  EXPECT_EQ(b.MenuRowCount, 2);
  EXPECT_EQ(b.MenuRowCapacity, 5);
  EXPECT_EQ(cellText(b.ParamNames(1)), "Пол");
  EXPECT_TRUE(b.StateNames(1, 1).isEmpty());
  EXPECT_EQ(cellText(b.StateNames(1, 2)), "жен");
  EXPECT_EQ(b.StateCounts(1), 2);
}

TEST_F(TextBaseTest, AFileThatIsNoTextBaseIsToldAndTheOpenBaseStays) {
  smallBase();
  const std::string exported = file("export.txt");
  ASSERT_TRUE(ExportTextBase(s, kTextBaseStored, exported));
  const std::string body = readBytes(exported);

  // The expected part of the message tells which check stopped the reading. The last record ends
  // in 37.5, an empty item and CR LF, so cutting 6 bytes leaves 3 as its second item and no third.
  // 40000 parameters are refused at the head line, while 30000 pass it and fail on memory.
  const struct {
    const char* name;
    std::string bytes;
    const char* told;
  } cases[] = {
      {"an export without head line", body, "шесть чисел"},
      {"five numbers", "3,2,1,100,10\r\n" + body, "шесть чисел"},
      {"seven numbers", "3,2,1,100,10,100,1\r\n" + body, "шесть чисел"},
      {"a quoted count", "\"3\",2,1,100,10,100\r\n" + body, "шесть чисел"},
      {"a negative count", "-3,2,1,100,10,100\r\n" + body, "шесть чисел"},
      {"a count beyond its width", "3,40000,1,100,10,100\r\n" + body, "шесть чисел"},
      {"an empty file", "", "шесть чисел"},
      {"a missing item", "3,2,1,100,10,100\r\n" + body.substr(0, body.size() - 6), "кончился"},
      {"a row beyond the capacity", "0,1,0,0,0,0\r\n5,0\r\n\"ФИО\",\"Пол\"\r\n3,\"x\"\r\n\r\n", "номер строки меню 3"},
      {"a name where a type is", "0,1,0,0,0,0\r\n\"ФИО\",\"Пол\"\r\n5,0\r\n0,\r\n\r\n", "не число"},
      {"counts beyond memory", "2000000000,30000,30000,0,0,0\r\n5\r\n", "не помещается"},
      {"a reserve out of proportion to the base", "3,2,1,100000000,10,100\r\n" + body, "не помещается"},
  };
  // The open base is not rebuilt between the cases, so the checks on it show that a refused file
  // changes none of these cells, even when the error comes in the last record.
  for (const auto& c : cases) {
    const std::string path = file("bad.txt");
    writeBytes(path, c.bytes);
    dialogs.shown.clear();
    EXPECT_FALSE(ReadTextBase(s, path)) << c.name;
    ASSERT_EQ(dialogs.texts().size(), 1u) << c.name;
    EXPECT_THAT(dialogs.texts()[0], HasSubstr(path)) << c.name;
    EXPECT_THAT(dialogs.texts()[0], HasSubstr(c.told)) << c.name;
    EXPECT_EQ(s.base.RecordCount, 3) << c.name;
    EXPECT_EQ(cellText(s.base.ValueTable(0, 2)), "Петров, Пётр") << c.name;
  }
  dialogs.shown.clear();
  EXPECT_FALSE(ReadTextBase(s, file("missing.txt")));
  EXPECT_THAT(dialogs.texts(), testing::ElementsAre("Не могу прочитать файл " + file("missing.txt")));
}

TEST_F(TextBaseTest, NoExportWritesOverTheBaseItsCompanionsOrTheSettings) {
  smallBase();
  // With this extension set, other.KVR is refused although it is not the open base: the extension
  // is enough, in either case of letters.
  s.programSettings.BaseExtension = "kvr";
  const std::string base = file("clinic.kvr");
  s.storage.paths.BasePath = base;
  s.storage.paths.BasePathNoExt = file("clinic");
  fs::create_directories(s.paths().programFolder());
  // The second entry is the open base again with a needless dot in its path, so comparing the
  // paths as plain strings would not protect it.
  const std::string protectedFiles[] = {
      base,
      dir.path().string() + "/./clinic.kvr",
      file("clinic.izm"),
      file("clinic.IND"),
      file("clinic.lck"),
      file("clinic.abc"),
      file("clinic.fdc"),
      file("clinic_av.kvr"),
      file("other.KVR"),
      programSettingsPath(s),
      programIniPath(s),
      formSettingsPath(s, "A_A"),
  };
  for (const std::string& target : protectedFiles) {
    // The target has known bytes beforehand, so a refusal that came after opening it for writing
    // would show as lost content.
    writeBytes(target, "keep");
    dialogs.shown.clear();
    EXPECT_FALSE(ExportTextBase(s, kTextBaseStored, target)) << target;
    EXPECT_EQ(readBytes(target), "keep") << target;
    ASSERT_EQ(dialogs.texts().size(), 1u) << target;
    EXPECT_THAT(dialogs.texts()[0], HasSubstr("текстовую базу в него записать нельзя"));
  }
  EXPECT_TRUE(ExportTextBase(s, kTextBaseStored, file("clinic.txt")));
  EXPECT_TRUE(ExportTextBase(s, kTextBaseStored, s.paths().programFolderSlash() + "report.txt"));
}

TEST_F(TextBaseTest, AFailedWriteKeepsTheOldFile) {
  smallBase();
  const std::string target = file("missing-folder/base.txt");
  EXPECT_FALSE(ExportTextBase(s, kTextBaseStored, target));
  EXPECT_THAT(dialogs.texts(), testing::ElementsAre("ОШИБКА ЗАПИСИ ФАЙЛА  " + target));
  EXPECT_FALSE(fs::exists(target));
}

using loading_fixture::kToday;
using loading_fixture::Workstation;
struct TextBaseOpening : loading_fixture::LoadingTest {};

TEST_F(TextBaseOpening, ATextBaseReplacesTheOpenBaseAndTouchesNoneOfItsFiles) {
  writeBase(basePath, kToday);
  Workstation w(dir);
  w.open(basePath);
  ASSERT_EQ(w.base().RecordCount, 3);
  const std::string journal = stem(".izm");
  const std::string journalBefore = readBytes(journal);

  const std::string textBase = folder + "/import.txt";
  writeBytes(textBase,
             utf8ToCp1251("2,1,0,10,5,10\r\n5,1\r\n\"ФИО\",\"Вес\"\r\n0,\r\n\r\n\"Анна\",61\r\n\"Борис\",80.5\r\n"));
  w.open(textBase);
  EXPECT_TRUE(w.dialogs.texts().empty()) << testing::PrintToString(w.dialogs.texts());
  EXPECT_EQ(w.base().RecordCount, 2);
  EXPECT_EQ(cellText(w.base().ValueTable(0, 2)), "Борис");
  EXPECT_EQ(w.s->loadFlags.BaseLoaded, 1);
  EXPECT_EQ(w.s->loadFlags.BaseOpened, 1);
  EXPECT_EQ(w.s->storage.paths.BasePath, textBase);
  EXPECT_EQ(w.s->storage.paths.BaseName, "import");
  // If the journal path of the first base stayed set, the change appended below would go to that
  // base's file.
  EXPECT_TRUE(w.s->journal.journalPath.empty());
  EXPECT_TRUE(w.s->journal.lockPath.empty());
  EXPECT_TRUE((w.hooks.called("baseOpened") || w.hooks.called("baseOpened simple")));

  // An edit of the text base does not reach the journal of the base read before, and no full
  // save writes the base format over the text file.
  EXPECT_FALSE(AppendChange(*w.s, "1,1,62"));
  EXPECT_EQ(readBytes(journal), journalBefore);
  const std::string text = readBytes(textBase);
  EXPECT_FALSE(SaveDatabase(*w.s, textBase, 1));
  // The same name in capitals is refused too, so letter case does not get round the check; the
  // last check shows that no second file was made.
  EXPECT_FALSE(SaveDatabase(*w.s, folder + "/IMPORT.TXT", 1));
  EXPECT_EQ(readBytes(textBase), text);
  EXPECT_FALSE(fs::exists(folder + "/IMPORT.TXT"));

  // A file that is no text base leaves the text base open under its path.
  const std::string bad = folder + "/bad.txt";
  writeBytes(bad, "5,1\r\n");
  w.open(bad);
  EXPECT_EQ(w.s->storage.paths.BasePath, textBase);
  EXPECT_EQ(w.base().RecordCount, 2);
}

TEST_F(TextBaseOpening, AnExportWithoutHeadLineIsRefusedAndTheOpenBaseKept) {
  writeBase(basePath, kToday);
  Workstation w(dir);
  w.open(basePath);
  const std::string exported = folder + "/export.txt";
  ASSERT_TRUE(ExportTextBase(*w.s, kTextBaseStored, exported));
  // The first opening has already recorded its hooks. They are dropped so that the check at the
  // end sees only the refused opening.
  w.hooks.calls.clear();
  w.open(exported);
  ASSERT_EQ(w.dialogs.texts().size(), 1u);
  EXPECT_THAT(w.dialogs.texts()[0], HasSubstr("Файл " + exported + " - не текстовая база данных"));
  EXPECT_EQ(w.s->storage.paths.BasePath, basePath);
  EXPECT_EQ(w.base().RecordCount, 3);
  EXPECT_EQ(w.s->journal.lockPath, stem(".lck"));
  EXPECT_FALSE((w.hooks.called("baseOpened") || w.hooks.called("baseOpened simple")))
      << "nothing of an opening follows";
}

}  // namespace
