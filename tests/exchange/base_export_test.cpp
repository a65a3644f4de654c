/*
 * Exports a small base to an Excel sheet and a Word questionnaire, then opens the written files
 * again and compares what they hold. The fixture builds a session in a temporary folder with a
 * fixed clock, so that file names can be foretold, and drives the export commands through a fake
 * view, recorded dialogs and a fake opener. The sheets are read back into a map of cell
 * references, in which a missing key means an empty cell. The tests cover value types, the column
 * limit, locked records, anonymised IDs and the messages shown when no program opens the file.
 */
#include "exchange/base_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "office/docx_document.h"
#include "office/xlsx_cells.h"
#include "exchange/export_commands.h"
#include "model/base_file.h"
#include "model/number_text.h"
#include "model/password_hash.h"
#include "support/base_builder.h"
#include "support/fake_programs.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"
#include "support/xlsx_cell_format.h"

namespace {

namespace ParamType = model::ParamType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::num;
using testing_support::txt;

// What a written sheet holds, cell by cell ("B3" -> text form; dates as "date:<day>").
std::map<std::string, std::string> readBack(const std::string& path, int rows, int cols) {
  // The reader passes no position, so r and c count the calls. This needs one call for every cell
  // of the block, blank ones too; a skipped blank would shift all references after it.
  std::map<std::string, std::string> cells;
  int r = 1, c = 1;
  const auto extent = office::readSheetBlock(path, 1, rows, 1, cols, [&](const office::SheetCell& cell, bool rowEnd) {
    std::string ref;
    // Column letters count in 26s without a zero, hence the k - 1. For column 256: 255 % 26 = 21
    // gives V, then k = 9 gives I, so the reference is "IV".
    for (int k = c; k > 0; k = (k - 1) / 26) ref.insert(ref.begin(), static_cast<char>('A' + (k - 1) % 26));
    ref += std::to_string(r);
    switch (cell.kind) {
      case office::SheetCellKind::Text: cells[ref] = std::string(cell.text); break;
      case office::SheetCellKind::Number: cells[ref] = model::formatFileNumber(cell.number); break;
      case office::SheetCellKind::Date: cells[ref] = "date:" + model::formatFileNumber(cell.number); break;
      default: break;
    }
    ++c;
    // rowEnd comes together with the last cell of a row, so the counters move on only after that
    // cell is stored.
    if (rowEnd) {
      ++r;
      c = 1;
    }
  });
  EXPECT_TRUE(extent.has_value()) << path;
  return cells;
}

// Keeps the last state the commands set, for the tests to look at; the progress steps are ignored.
struct FakeExportView : exchange::ExportView {
  std::vector<std::string> list;
  bool full = false, limit = false, progress = false;
  void setParamList(const std::vector<std::string>& lines) override { list = lines; }
  void setFullHeight(bool on) override { full = on; }
  void enableLimit(bool on) override { limit = on; }
  void showProgress(bool on) override { progress = on; }
  void setProgress(int, int) override {}
};

// The order of the members matters: the session takes the folder and the dialogs, and the commands
// take the session and the view, so each must be declared after what it uses.
struct BaseExport : ::testing::Test {
  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  testing_support::RecordingOpener opener;
  model::Session s{model::Paths(dir.path().string()), &dialogs,
                   [] { return model::LocalDateTime{2026, 12, 15, 10, 5, 9}; }};
  FakeExportView view;
  exchange::ExportCommands commands{s, view};

  // Also called by hand in the middle of a test to get this base back, so it must bear being run
  // twice. Several values are unfit on purpose: dates out of range or kept as text, and a quality
  // of 0, of 4 where there are two states, or given as text.
  void SetUp() override {
    s.setDocumentOpener(&opener);
    s.storage.paths.BaseName = "clinic";
    testing_support::BaseBuilder()
        .counts(4, 6, 3)
        .reserves(10, 5, 2)
        .param(0, "ФИО", ParamType::Text)
        .param(1, "ID_№", ParamType::Text)
        .param(2, "Дата", ParamType::Date)
        .param(3, "Врач", ParamType::Quality)
        .states(3, {"Иванов [1500]", "Петров"})
        .param(4, "Вес", ParamType::Number)
        .param(5, "Заметка", ParamType::Text)
        .param(6, "Снимок", ParamType::Picture)
        .names({"Анна", "Борис", "Вера", "Глеб"})
        .texts(1, {"A", "B", "A", ""})
        .value(2, 1, num(43963))
        .value(2, 2, num(1000))
        .value(2, 3, num(100000))
        .value(2, 4, txt("12.05.20"))
        .value(3, 1, num(1))
        .value(3, 2, num(0))
        .value(3, 3, num(4))
        .value(3, 4, txt("Петров"))
        .numbers(4, {61.5, 80, 0, -2})
        .texts(5, {"=1+1", "текст", "", "x"})
        .value(6, 1, txt("pic.jpg"))
        .saved()
        .build(s);
  }
  // EXPECT is used since ASSERT cannot stand in a function that returns a value; after a failure
  // the test goes on with an empty path.
  std::string exportTable() {
    const std::string path = commands.ExportTable();
    EXPECT_FALSE(path.empty());
    return path;
  }
};

TEST_F(BaseExport, TheSheetHoldsEveryValueByItsType) {
  commands.Form_Load();
  EXPECT_EQ(view.list.front(), "1. ID_№");
  const std::string path = exportTable();
  EXPECT_EQ(path, s.paths().programFolder() + "/EXCEL/clinic_15-12-2026_10-05-09.xlsx");
  EXPECT_THAT(opener.opened, ElementsAre(path));
  // The user is told where the file lies, whatever the desktop showed of it.
  EXPECT_THAT(dialogs.texts(), ElementsAre("OK - " + path));
  // The block read is larger than the five rows and seven columns expected, so a stray cell beside
  // the table would fail the comparison.
  const auto cells = readBack(path, 10, 10);
  // What is left out counts as well: C3 to C5 and D3 to D5 stay empty for the unfit dates and
  // qualities, B5 and F4 for empty texts, and G2 although the base names a picture. A weight of 0
  // is a value and is written, and "=1+1" stays text.
  const std::map<std::string, std::string> expected{
      {"B1", "ID_№"},   {"C1", "Дата"}, {"D1", "Врач"},  {"E1", "Вес"},        {"F1", "Заметка"},
      {"G1", "Снимок"}, {"A2", "Анна"}, {"B2", "A"},     {"C2", "date:43963"}, {"D2", "Иванов [1500]"},
      {"E2", "61.5"},   {"F2", "=1+1"}, {"A3", "Борис"}, {"B3", "B"},          {"E3", "80"},
      {"F3", "текст"},  {"A4", "Вера"}, {"B4", "A"},     {"E4", "0"},          {"A5", "Глеб"},
      {"E5", "-2"},     {"F5", "x"},
  };
  EXPECT_EQ(cells, expected);
  // The date shows its whole year in a spreadsheet of any locale.
  EXPECT_EQ(testing_support::xlsxCellNumberFormat(path, "C2"), "dd.mm.yyyy");
  // A second export the same second takes the next free name.
  EXPECT_EQ(exportTable(), s.paths().programFolder() + "/EXCEL/clinic_15-12-2026_10-05-09_2.xlsx");
}

TEST_F(BaseExport, AColumnLimitAndAViewLockedRecord) {
  // 300 parameters, a limit of 256: columns A..IV for parameters 0..255.
  testing_support::BaseBuilder()
      .counts(2, 300, 2)
      .reserves(5, 5, 2)
      .then([](model::Session& t) {
        for (int p = 1; p <= 300; ++p) {
          t.base.ParamNames(p) = txt("п" + std::to_string(p));
          t.base.ParamTypes(p) = ParamType::Number;
          t.base.ValueTable(p, 1) = num(p);
        }
      })
      .build(s);
  // The limit counts the column of names too: parameter p stands in column p + 1, so 256 columns
  // end with parameter 255 in IV.
  commands.Ch77_Click(true);
  commands.TExlMax_Change("256");
  auto cells = readBack(exportTable(), 3, 400);
  EXPECT_EQ(cells["B1"], "п1");
  EXPECT_EQ(cells["IV1"], "п255");
  EXPECT_EQ(cells["IV2"], "255");
  EXPECT_FALSE(cells.contains("IW1"));
  EXPECT_FALSE(cells.contains("IW2"));

  // A closed record of a user with a password, nobody logged in: its row stays empty.
  SetUp();
  // Column 3 now names the user and column 4 the lock. Record 2 gets user 1 and lock 1. Record 1
  // has user 1 as well but 61.5 in the lock column, and is still written. The closed row is not
  // taken out: record 3 keeps its place in row 4.
  s.baseSettings.ResponsibleColumn = 3;
  s.baseSettings.ViewLockColumn = 4;
  s.base.UserPasswords(1) = txt(model::PasswordHashText("тайна"));
  s.base.ValueTable(4, 2) = num(1);
  s.base.ValueTable(3, 2) = num(1);
  cells = readBack(exportTable(), 10, 10);
  EXPECT_EQ(cells["A2"], "Анна");
  EXPECT_FALSE(cells.contains("A3"));
  EXPECT_FALSE(cells.contains("E3"));
  EXPECT_EQ(cells["A4"], "Вера");
}

TEST_F(BaseExport, AnonymisedSheetsLeaveTheBaseAsItIs) {
  // Nothing is chosen yet, so the click only asks for a parameter.
  commands.CClls_Click();
  EXPECT_THAT(dialogs.texts(), ElementsAre(exchange::kChooseParamText));
  // The index counts from 0 while the list begins with parameter 1, so 4 is parameter 5.
  commands.ChParNul_Click(4);  // line 5: Заметка
  commands.CClls_Click();
  EXPECT_EQ(dialogs.texts().back(), "OK -  Заметка -  обнулено");
  // From here each ID is written as "17-" and the first record that has it. Records 1 and 3 share
  // "A", so both become 17-1 and still belong together; the empty ID of record 4 becomes 17-4.
  commands.Koddi_Click();
  auto cells = readBack(exportTable(), 10, 10);
  EXPECT_EQ(cells["B2"], "17-1");
  EXPECT_EQ(cells["B3"], "17-2");
  EXPECT_EQ(cells["B4"], "17-1");
  EXPECT_EQ(cells["B5"], "17-4");
  EXPECT_EQ(cells["A4"], "Name-17-1");
  EXPECT_EQ(cells["A5"], "Name-17-4");
  EXPECT_FALSE(cells.contains("F2"));
  // Again: the same, and the base keeps its own IDs, names and values, also when saved.
  EXPECT_EQ(readBack(exportTable(), 10, 10), cells);
  EXPECT_EQ(model::cellText(s.base.ValueTable(1, 3)), "A");
  EXPECT_EQ(model::cellText(s.base.ValueTable(0, 1)), "Анна");
  EXPECT_EQ(model::cellText(s.base.ValueTable(5, 1)), "=1+1");
  const std::string basePath = dir.file("clinic.kvr");
  testing_support::saveBase(s, basePath);
  const std::string bytes = testing_support::readBytes(basePath);
  EXPECT_EQ(bytes.find("17-1"), std::string::npos);
  EXPECT_EQ(bytes.find("Name-"), std::string::npos);

  // An ID that already begins "17-" is anonymised too; scrambled IDs keep 0 and letters.
  s.base.ValueTable(1, 2) = txt("17-0503");
  s.base.ValueTable(1, 3) = txt("7");
  exchange::ExportOptions o;
  o.scramble = true;
  // The map starts with each digit standing for itself, and four are changed. In "17-0503" 1
  // becomes 9, 7 becomes 2, 5 becomes 4 and 3 becomes 6, while the dash and the zeros stay:
  // "92-0406".
  o.digits = exchange::identityDigits();
  o.digits[1] = '9';
  o.digits[7] = '2';
  o.digits[5] = '4';
  o.digits[3] = '6';
  auto ids = exchange::exportedIds(s, o);
  EXPECT_EQ(ids[2], "92-0406");
  EXPECT_EQ(ids[3], "7");
  EXPECT_EQ(ids[1], "A");
  o.anonymise = true;
  o.scramble = false;
  ids = exchange::exportedIds(s, o);
  EXPECT_EQ(ids[2], "17-2");
}

TEST(ExportDigits, EveryExportDrawsAPermutationOfOneToNine) {
  std::set<std::string> drawn;
  for (int k = 0; k < 20; ++k) {
    const exchange::DigitMap d = exchange::randomDigits();
    EXPECT_EQ(d[0], '0');
    std::string digits(d.begin() + 1, d.end());
    drawn.insert(digits);
    // Sorted, a permutation must read 1 to 9, which shows that no digit is lost or doubled and two
    // digits never merge into one.
    std::sort(digits.begin(), digits.end());
    EXPECT_EQ(digits, "123456789");
  }
  // With 362880 possible orders, twenty equal draws mean that the digits are not drawn anew.
  EXPECT_GT(drawn.size(), 1u);
}

TEST_F(BaseExport, TheQuestionnaireDocumentAndTheMessagesWithoutAProgram) {
  const auto paragraphs = exchange::questionnaireParagraphs(s, true);
  // Stops the test before the indexes below could run past the end. Paragraphs 0 to 2 are
  // parameters 1 to 3, and the states of parameter 3 follow it as paragraphs 3 and 4.
  ASSERT_GE(paragraphs.size(), 6u);
  EXPECT_EQ(paragraphs[0], " 1.ID_№");
  EXPECT_EQ(paragraphs[3], std::string(20, ' ') + "Иванов [1500]");
  EXPECT_EQ(exchange::questionnaireParagraphs(s, false)[0], "ID_№");

  const std::string path = commands.ANKET(true);
  EXPECT_EQ(path, s.paths().programFolder() + "/EXCEL/clinic_анкета_15-12-2026_10-05-09.docx");
  auto doc = office::DocxDocument::open(path);
  ASSERT_TRUE(doc);
  EXPECT_THAT(doc->bodyText(), HasSubstr(" 3.Врач\n" + std::string(20, ' ') + "Иванов [1500]\n" + std::string(20, ' ') +
                                         "Петров\n 4.Вес"));
  // Unlike the table, a questionnaire that was opened is not announced.
  EXPECT_TRUE(dialogs.texts().empty());

  // The opener now reports failure. The files are written all the same, and the message must name
  // the path, since nothing opens to show it.
  opener.answer = false;
  const std::string again = commands.ANKET(false);
  const std::string table = commands.ExportTable();
  EXPECT_THAT(dialogs.texts(), ElementsAre("Анкета записана в файл " + again +
                                               ", но на компьютере нет программы, которая открывает файлы Word",
                                           "Таблица записана в файл " + table +
                                               ", но на компьютере нет программы, которая открывает файлы Excel"));
}

}  // namespace
