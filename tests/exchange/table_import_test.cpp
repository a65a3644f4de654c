/*
 * Imports a table from the clipboard into a new base, one press of the same button at a time. The
 * first press reads the clipboard and lays the table out in a grid, the second finds the column
 * types and builds the new base beside the open one, and the third asks for a file and opens the
 * base saved there. ImportStep() tells how far that went: a refused text leaves it at 0, a
 * cancelled save at 2, and a finished import brings it back to 0. Dialog answers must be queued
 * before the press that asks for them.
 */
#include "exchange/table_import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "exchange/exchange_fixture.h"
#include "model/recent_bases.h"

namespace {

using exchange_fixture::ImportTest;
using testing::ElementsAre;
using testing::HasSubstr;
namespace fs = std::filesystem;

// A header row, a name column and three parameters: a word, a number with a decimal comma and a
// date that the last record lacks. Read as a table this is 4 rows by 4 columns, read as a base it
// is 3 records of 3 parameters.
constexpr const char* kTable =
    "ФИО\tпол\tвес\tдата\r\n"
    "Анна\tжен\t61,5\t12.05.2020\r\n"
    "Борис\tмуж\t80\t13.05.2020\r\n"
    "Вера\tжен\t55\t\r\n";

struct TableImportSteps : ImportTest {
  void readTable(const std::string& text = kTable) {
    clipboard.held = text;
    import->Command8_Click();
  }
  // The second press takes no new text, it goes on from step 1. Afterwards the new base is built
  // but not saved.
  void throughStep2() {
    readTable();
    import->Command8_Click();
  }
};

TEST_F(TableImportSteps, NoTableOnTheClipboardIsToldAtEveryPressAndNothingEnds) {
  clipboard.held = "123456789";  // nine characters
  import->Command8_Click();
  import->Command8_Click();
  EXPECT_THAT(dialogs().texts(), ElementsAre(exchange::kNoTableCopyText, exchange::kNoTableCopyText));
  EXPECT_FALSE(s().quitRequested());
  // A refused press leaves the step at 0, so the next press reads the clipboard again instead of
  // going on to step 2.
  EXPECT_EQ(import->ImportStep(), 0);
  // Nine characters twice make a table.
  readTable("ab\tcd\tef\r\ngh\tij\tkl");
  EXPECT_EQ(import->ImportStep(), 1);
  EXPECT_EQ(import->source().rows(), 2);
}

TEST_F(TableImportSteps, StepOneLaysTheTableOutAndTheFlagsRedoIt) {
  readTable();
  EXPECT_EQ(clipboard.reads, 1) << "a press reads the clipboard once";
  EXPECT_EQ(import->ImportStep(), 1);
  EXPECT_TRUE(view.gridShown);
  EXPECT_TRUE(view.checkBoxesShown);
  EXPECT_EQ(view.nextStep, exchange::kStepRecognise);
  EXPECT_EQ(view.hint, exchange::kLayoutHint);
  // The grid adds one row and one column of numbers to the table's 4 by 4, so the table cell (r,
  // c), counted from 0, shows at grid (r + 1, c + 1): "пол" is (0, 1) in the table and (1, 2) in
  // the grid.
  EXPECT_EQ(view.g.rows(), 5);
  EXPECT_EQ(view.g.cols(), 5);
  EXPECT_EQ(view.g.textMatrix(1, 2), "пол");
  // The numbers leave out the header row and the name column: grid column 2 is parameter 1, and
  // grid row 2 is record 1.
  EXPECT_EQ(view.g.textMatrix(0, 2), "1");
  EXPECT_EQ(view.g.textMatrix(2, 0), "1");
  EXPECT_EQ(view.g.textMatrix(4, 4), "");
  EXPECT_EQ(view.g.colWidth(1), 2000);

  import->Check3D1_Click(false);
  // With the first flag off the header row counts as data, so a row of made-up names goes in above
  // it: 5 rows become 6, and "ФИО" moves down to be the name of record 1.
  EXPECT_EQ(view.g.rows(), 6);
  EXPECT_EQ(view.g.textMatrix(1, 2), "фактор-1");
  EXPECT_EQ(view.g.textMatrix(2, 1), "ФИО");
  EXPECT_EQ(view.g.textMatrix(1, 1), "");
  import->Check3D4_Click(false);
  // The fourth flag does the same for the name column: made-up record names take grid column 1 and
  // the table's own columns move one to the right. It adds to the row already made by the first
  // flag.
  EXPECT_EQ(view.g.cols(), 6);
  EXPECT_EQ(view.g.textMatrix(2, 1), "опыт-1");
  EXPECT_EQ(view.g.textMatrix(2, 2), "ФИО");
  import->Check3D1_Click(true);
  import->Check3D4_Click(true);
  EXPECT_EQ(view.g.textMatrix(1, 2), "пол");
  EXPECT_TRUE(dialogs().texts().empty());
}

// A table copied by a Linux program ends its rows with LF, an old one with CR alone: each
// reads as the spreadsheet's CR LF does.
TEST_F(TableImportSteps, RowsEndedByCrLfOrCrLfAloneReadAlike) {
  std::string table = kTable;
  for (const std::string& end : {std::string("\n"), std::string("\r")}) {
    SCOPED_TRACE(end == "\n" ? "LF" : "CR");
    std::string text;
    for (std::size_t i = 0; i < table.size(); ++i) {
      // compare() takes two characters at most, so it is valid at the last one too. The extra step
      // of i passes over the LF of the pair just replaced.
      if (table.compare(i, 2, "\r\n") == 0) {
        text += end;
        ++i;
      } else {
        text += table[i];
      }
    }
    import = std::make_unique<exchange::TableImport>(s(), view, clipboard);
    import->Form_Load();
    // The import is made anew for each line end, because a press on one that already stands at
    // step 1 would go on to step 2 instead of reading this text.
    readTable(text);
    ASSERT_EQ(import->ImportStep(), 1);
    // The line end after the last record starts no fifth row.
    EXPECT_EQ(import->source().rows(), 4);
    EXPECT_EQ(import->source().columns(), 4);
    // source() counts from 0 with the header included, so row 2 is Борис and column 3 the date.
    EXPECT_EQ(import->source().cell(2, 3), "13.05.2020");
    EXPECT_EQ(import->source().cell(3, 0), "Вера");
  }
}

TEST_F(TableImportSteps, ARowFarWiderThanTheFirstIsALayoutFailureAndTheWindowStays) {
  readTable("a\tb\r\n1\t2\t3\t4\t5\t6\t7\t8\r\n");  // six cells beyond: kept
  EXPECT_EQ(import->ImportStep(), 1);
  import = std::make_unique<exchange::TableImport>(s(), view, clipboard);
  import->Form_Load();
  // The first row's 2 cells set the width: 2 + 6 cells still pass, 2 + 7 fail the layout of the
  // whole table. The step stays at 0.
  readTable("a\tb\r\n1\t2\t3\t4\t5\t6\t7\t8\t9\r\n");  // seven
  EXPECT_THAT(dialogs().texts(), ElementsAre(exchange::kLayoutFailedText));
  EXPECT_EQ(import->ImportStep(), 0);
  EXPECT_FALSE(s().quitRequested());
}

// 64 KB of random bytes (control characters, NUL, no TAB in the first row) are no table:
// refused, as a text whose first row has no TAB; nothing is laid out.
TEST_F(TableImportSteps, TextThatIsNoTableIsRefusedAndNothingIsMade) {
  std::string noise(64 * 1024, '\0');
  // A fixed start value gives the same bytes on each run. The 32-bit product wraps, and the top
  // byte is taken because the low bits of such a generator repeat after short periods.
  std::uint32_t x = 12345;
  for (char& c : noise) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  // This is the end of the first row, not a TAB. The TABs before it are taken out; later rows may
  // keep theirs, and the text must be refused all the same.
  const std::size_t tab = noise.find_first_of("\r\n");
  noise.erase(std::remove(noise.begin(), noise.begin() + static_cast<std::ptrdiff_t>(tab), '\t'),
              noise.begin() + static_cast<std::ptrdiff_t>(tab));
  for (const std::string& text : {noise, std::string("одна колонка\r\nбез\r\nразделителей\r\n")}) {
    // Cleared so that the message expected below belongs to this text alone. A refusal leaves the
    // step at 0, so the same import can take both texts.
    dialogs().shown.clear();
    readTable(text);
    EXPECT_THAT(dialogs().texts(), ElementsAre(exchange::kLayoutFailedText));
    EXPECT_EQ(import->ImportStep(), 0);
    EXPECT_TRUE(import->source().empty());
    EXPECT_FALSE(view.gridShown);
  }
}

TEST_F(TableImportSteps, MoreThanTenThousandLinesPreviewAThousandAndInstallEvery) {
  std::string text = "имя\tчисло\r\n";
  for (int i = 1; i <= 10000; ++i) text += "з" + std::to_string(i) + "\t" + std::to_string(i) + "\r\n";
  readTable(text);
  // The 10000 records and the header make 10001 lines, just over the limit.
  EXPECT_THAT(dialogs().texts(), ElementsAre("объем данных > 10 000  -  10001 строк для настройки покажу только 1000"));
  EXPECT_EQ(view.g.rows(), 1000);
  import->Command8_Click();
  EXPECT_EQ(import->imported().ParamTypes(1), model::ParamType::Number);
  // Step 2 writes the types it found into grid row 0: number and type over a parameter, the type
  // alone over the name column.
  EXPECT_EQ(view.g.textMatrix(0, 2), " 1 число");
  EXPECT_EQ(view.g.textMatrix(0, 1), " текст");
  // An empty file answer is a dialog that the user cancels.
  dialogs().files.push_back({});  // the save cancelled
  import->Command8_Click();
  // Every line is installed: the base in the making holds record 10000.
  EXPECT_EQ(import->imported().ValueTable(1, 10000).asNumber(), 10000);
}

TEST_F(TableImportSteps, AClickAfterStepTwoCyclesTheTypeAndQualityCollectsStates) {
  throughStep2();
  EXPECT_EQ(import->ImportStep(), 2);
  EXPECT_EQ(view.nextStep, exchange::kStepInstall);
  EXPECT_EQ(view.g.textMatrix(0, 3), " 2 число");
  EXPECT_EQ(view.g.textMatrix(0, 4), " 3 дата");
  import->Grid4_Click(4);  // date -> quality
  EXPECT_EQ(view.g.textMatrix(0, 4), " 3 качество");
  // Grid column 4 is parameter 3. Its different dates become its states in the order met, which
  // makes 13.05.2020 state 2.
  EXPECT_EQ(model::cellText(import->imported().StateNames(3, 2)), "13.05.2020");
  import->Grid4_Click(1);  // the record names stay text
  EXPECT_EQ(import->imported().ParamTypes(0), model::ParamType::Text);
}

TEST_F(TableImportSteps, TheOpenBaseIsUntouchedUntilTheNewBaseIsWritten) {
  const std::string before = testing_support::readBytes(basePath);
  throughStep2();
  // Step 2 builds beside the open base.
  EXPECT_EQ(w->base().RecordCount, 3);
  // Both bases hold 3 records, so the name of parameter 1 tells them apart: "Сумма" in the open
  // base, "пол" in the new one.
  EXPECT_EQ(model::cellText(w->base().ParamNames(1)), "Сумма");

  // The installation is told before the save it asks for, so even a cancelled save follows
  // it; nothing is written, opened or listed, and the next "далее" asks again.
  dialogs().files.push_back({});
  import->Command8_Click();
  EXPECT_THAT(dialogs().texts(), ElementsAre(exchange::kImportDoneText));
  EXPECT_EQ(dialogs().fileRequests.size(), 1u);
  EXPECT_EQ(model::cellText(w->base().ParamNames(1)), "Сумма");
  EXPECT_EQ(s().storage.paths.BasePath, basePath);
  EXPECT_NE(model::RecentBase(s().programSettings, 0), folder + "/clinic_таблица.kvr");
  EXPECT_EQ(import->ImportStep(), 2);
  dialogs().shown.clear();

  // A save that fails (the folder is gone): the open base comes back. Every save is told
  // as the first was.
  dialogs().files.push_back({folder + "/missing/new.kvr", 1});
  import->Command8_Click();
  EXPECT_EQ(model::cellText(w->base().ParamNames(1)), "Сумма");
  EXPECT_EQ(s().storage.paths.BasePath, basePath);
  EXPECT_THAT(dialogs().texts(), ElementsAre(exchange::kImportDoneText, HasSubstr("Нет доступа на запись")));
  dialogs().shown.clear();

  // The open base's own file is refused.
  dialogs().files.push_back({basePath, 1});
  import->Command8_Click();
  EXPECT_EQ(testing_support::readBytes(basePath), before);
  dialogs().shown.clear();

  const std::string made = folder + "/made.kvr";
  choose(made);
  import->Command8_Click();
  EXPECT_THAT(dialogs().texts(), ElementsAre(exchange::kImportDoneText));
  EXPECT_EQ(view.closed, 1);
  EXPECT_EQ(view.newBaseClosed, 1);
  EXPECT_EQ(import->ImportStep(), 0);
  EXPECT_EQ(s().storage.paths.BasePath, made);
  EXPECT_EQ(model::RecentBase(s().programSettings, 0), made);
  // The new base heads the recent list once and is not entered a second time below.
  EXPECT_NE(model::RecentBase(s().programSettings, 1), made);
  const model::Base& b = w->base();
  ASSERT_EQ(b.ParamCount, 3);
  EXPECT_EQ(b.RecordCount, 3);
  EXPECT_EQ(model::cellText(b.ParamNames(1)), "пол");
  EXPECT_EQ(model::cellText(b.ValueTable(0, 3)), "Вера");
  // ValueTable takes the parameter first and the record second. "61,5" was read with its decimal
  // comma, and 43964 is the day number of 13.05.2020.
  EXPECT_EQ(b.ValueTable(2, 1).asNumber(), 61.5);
  EXPECT_EQ(b.ValueTable(3, 2).asNumber(), 43964);
  EXPECT_EQ(b.PageNames(0), "позиция меню");
  EXPECT_EQ(b.PageColumns(3, 0), 3);
  EXPECT_EQ(testing_support::readBytes(basePath), before);
}

TEST_F(TableImportSteps, ClosingAtStepTwoLeavesTheOpenBase) {
  const std::string before = testing_support::readBytes(basePath);
  throughStep2();
  import.reset();
  // The import is destroyed while its base is unsaved. The record count would fit that base too,
  // so the parameter name and the 30 of record 3 are checked as well.
  EXPECT_EQ(w->base().RecordCount, 3);
  EXPECT_EQ(model::cellText(w->base().ParamNames(1)), "Сумма");
  EXPECT_EQ(w->base().ValueTable(1, 3).asNumber(), 30);
  EXPECT_EQ(testing_support::readBytes(basePath), before);
}

TEST_F(TableImportSteps, OneRunRunsTheThreeStepsAndStaysLoaded) {
  clipboard.held = kTable;
  import->OneStepImport = 1;
  choose(folder + "/once.kvr");
  EXPECT_TRUE(import->runAllSteps());
  EXPECT_EQ(clipboard.reads, 1) << "the three steps read the clipboard once";
  // A third press by hand closes the view; the run in one go leaves it open.
  EXPECT_EQ(view.closed, 0);
  EXPECT_EQ(s().storage.paths.BasePath, folder + "/once.kvr");
  EXPECT_EQ(model::RecentBase(s().programSettings, 0), folder + "/once.kvr");
  EXPECT_NE(model::RecentBase(s().programSettings, 1), folder + "/once.kvr");
  // A cancelled save ends the run without a base.
  import = std::make_unique<exchange::TableImport>(s(), view, clipboard);
  import->Form_Load();
  dialogs().files.push_back({});
  EXPECT_FALSE(import->runAllSteps());
}

}  // namespace
