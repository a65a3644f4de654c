// Appending a table from the clipboard: reading and laying out the table, the proposed and
// manual mapping, the states added to menus, and the new records, each numbered by the
// allocator and journalled once, also with another workstation on the same base folder.

#include "table/clipboard_append.h"

#include <gtest/gtest.h>

#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/cp1251.h"
#include "model/journal.h"
#include "model/password_hash.h"
#include "services/clipboard_tables.h"
#include "support/fake_grid.h"
#include "support/temp_dir.h"
#include "table_base.h"

namespace {

using model::Cell;
using table_test::num;
using table_test::txt;

using table_test::kDate, table_test::kNumber, table_test::kPicture, table_test::kQuality, table_test::kText;
constexpr int kQuality2 = 7;

struct FakeClipboard : services::TextClipboard {
  std::string content;
  void clear() override { content.clear(); }
  void setText(const std::string& t) override { content = t; }
  std::string text() const override { return content; }
};

struct FakeView : table::AppendView {
  testing_support::FakeGrid grid4{2, 2};
  std::string hint = "Считать данные из буфера";
  bool gridShown = false, panelShown = false, busy = false, closed = false;
  std::vector<std::string> list;
  services::Grid& grid() override { return grid4; }
  void setGridHighlight(bool) override {}
  void setHint(const std::string& t) override { hint = t; }
  void showGrid(bool on) override { gridShown = on; }
  void showPanel(bool on) override { panelShown = on; }
  void setBusy(bool on) override { busy = on; }
  void setParameterList(const std::vector<std::string>& lines) override { list = lines; }
  void closeWindow() override { closed = true; }
};

// One workstation with the append window open over a base whose journal lies in folder.
struct Station {
  table_test::TableBase t;
  FakeClipboard clipboard;
  FakeView view;
  table::ClipboardAppend append{t.session, view, clipboard};

  Station(const std::string& folder, int records) : t(records, 12) {
    model::Session& s = t.session;
    s.storage.paths.BasePath = folder + "/baza.kvr";
    s.baseSettings.NoSaveBackup = 1;
    model::SetBasePaths(s);
    s.storage.RecordsAtLoad = records;
    s.loadFlags.BaseOpened = 1;
    model::Base& b = t.base();
    for (int k = 2; k <= b.MenuRowCount; ++k) b.StateNames(kQuality, k).clear();
    b.StateNames(kQuality, 1) = txt("да");
    b.StateCounts(kQuality) = 1;
  }
  model::Session& s() { return t.session; }
  model::Base& b() { return t.base(); }
  testing_support::FakeGrid& g() { return view.grid4; }
  // Opens the window over this clipboard text, and goes on with "далее".
  void open(const std::string& text, bool next = true) {
    clipboard.content = text;
    append.Form_Load();
    if (next) append.Command8_Click();
  }
  std::string journal() { return model::cp1251ToUtf8(testing_support::readBytes(s().journal.journalPath)); }
  std::vector<std::string> row(int r) {
    std::vector<std::string> out;
    for (int c = 0; c < g().cols(); ++c) out.push_back(g().textMatrix(r, c));
    return out;
  }
};

// The table of the main cases: names, a quality, a number, a text and a date column, under titles.
const std::string kTable =
    "Имя\tОтвет\tВес\tЗаметка\tДата\r\n"
    "Анна\tда\t1,5\t  текст  \t05/01/2025\r\n"
    "Борис\tнет\t2\tб\t15/03/2024\r\n"
    "Вера\tда\tмного\t\t31/02/2024\r\n";

struct AppendTest : ::testing::Test {
  testing_support::TempDir dir;
  Station a{dir.path().string(), 120};

  // The base saved in full as a shared file and read again, the table then opened.
  void shareTheBase() {
    model::Session& s = a.s();
    s.storage.paths.BasePath = dir.file("shared.kvr");
    s.baseSettings.NoSaveBackup = 1;
    model::SetBasePaths(s);
    ASSERT_TRUE(model::SaveDatabase(s, s.storage.paths.BasePath, 1));
    model::LoadDatabase(s);
    a.open(kTable);
  }
};

TEST_F(AppendTest, ATableOfOneLineOrOfOneColumnIsRefused) {
  for (const char* text : {"a\tb\r\n", "a\r\nb\r\n", ""}) {
    Station st{dir.path().string(), 5};
    st.open(text, false);
    EXPECT_EQ(st.t.dialogs.texts().back(), "Нет копии импортируемой таблицы") << text;
    EXPECT_TRUE(st.view.closed);
    EXPECT_FALSE(st.append.tableRead());
  }
  // Cancel at the question: nothing is read and the append button appends nothing.
  a.t.dialogs.answers = {model::Answer::Cancel};
  a.open(kTable, false);
  EXPECT_EQ(a.t.dialogs.shown.front().title, " Импорт");
  EXPECT_FALSE(a.view.gridShown);
  EXPECT_FALSE(a.view.busy);
  EXPECT_EQ(a.view.hint, "Считать данные из буфера");
  a.append.DOBA_Click();
  EXPECT_EQ(a.b().RecordCount, 120);
}

TEST_F(AppendTest, TheLayoutFollowsTheTitleAndNameFlags) {
  a.open("x\ty\r\n1\t2\r\n", false);
  EXPECT_TRUE(a.view.gridShown);
  EXPECT_TRUE(a.view.panelShown);
  EXPECT_EQ(a.view.hint, " Скорректировать по необходимости назначение 1-й строки и 1-го столбца");
  // Titles in the first line, names in the first column.
  ASSERT_EQ(a.g().rows(), 5);
  ASSERT_EQ(a.g().cols(), 3);
  EXPECT_EQ(a.row(2), (std::vector<std::string>{"", "0", "1"}));
  EXPECT_EQ(a.row(3), (std::vector<std::string>{"", "x", "y"}));
  EXPECT_EQ(a.row(4), (std::vector<std::string>{"1", "1", "2"}));
  EXPECT_EQ(a.g().fixedRows(), 2);
  EXPECT_EQ(a.g().colWidth(0), 400);
  EXPECT_EQ(a.g().colWidth(1), 2000);
  EXPECT_EQ(a.g().colWidth(2), 1300);
  EXPECT_EQ(a.g().back.at({4, 1}), table::kShadeColour);
  EXPECT_EQ(a.g().back.at({3, 2}), table::kShadeColour);

  // Every line data, and every column: titles and names generated, no character lost.
  a.append.Check3D1_Click(false);
  a.append.Check3D4_Click(false);
  ASSERT_EQ(a.g().rows(), 6);
  ASSERT_EQ(a.g().cols(), 4);
  EXPECT_EQ(a.row(3), (std::vector<std::string>{"", "фактор-1", "фактор-2", "фактор-3"}));
  EXPECT_EQ(a.row(4), (std::vector<std::string>{"1", "опыт-1", "x", "y"}));
  EXPECT_EQ(a.row(5), (std::vector<std::string>{"2", "опыт-2", "1", "2"}));
}

TEST_F(AppendTest, TheProposalMapsColumnJToParameterJMinusOne) {
  a.open("Имя\tА\tБ\tВ\tГ\tД\r\nx\tда\t1,5\tt\t01.02.2003\tp\r\n", false);
  a.s().loadFlags.BaseOpened = 0;
  a.append.Command8_Click();
  EXPECT_EQ(a.t.dialogs.texts().back(), "Нет исходной базы");
  a.s().loadFlags.BaseOpened = 1;
  a.append.Command8_Click();
  EXPECT_FALSE(a.view.panelShown);
  ASSERT_EQ(a.view.list.size(), 13u);
  EXPECT_EQ(a.view.list[1], "1 кач Пар1");
  EXPECT_EQ(a.view.list[4], "4 дата Пар4");
  EXPECT_EQ(a.view.list[5], "5  Пар5");
  EXPECT_EQ(a.row(0),
            (std::vector<std::string>{"", " 0 строка", " 1 качество", " 2 число", " 3 строка", " 4 дата", ""}));
  EXPECT_EQ(a.row(1)[2], "Пар1");
  EXPECT_EQ(a.row(2), (std::vector<std::string>{"", " 0 кач-строка", " 1 кач-строка", " 2 число", " 3 кач-строка",
                                                " 4 дата", " 5 кач-строка"}));
  EXPECT_EQ(a.g().textMatrix(4, 0), "121");
  EXPECT_EQ(a.append.mappedParam(6), -1);  // a picture parameter is not written

  // More table columns than the base has parameters: the last are proposed for none.
  Station small{dir.path().string(), 3};
  small.t.base().ParamCount = 2;
  small.open("a\tb\tc\td\te\r\n1\t2\t3\t4\t5\r\n");
  EXPECT_EQ(small.row(0)[4], "");
  EXPECT_EQ(small.row(1)[4], "пропустить");
}

TEST_F(AppendTest, ThreeRowsOnto120RecordsBecomeRecords121To123WithOneLineEach) {
  // Both answers are states of the menu already: the records are all that changes.
  a.b().StateNames(kQuality, 2) = txt("нет");
  a.b().StateCounts(kQuality) = 2;
  a.open(kTable);
  a.t.dialogs.shown.clear();
  a.append.DOBA_Click();
  EXPECT_EQ(a.b().RecordCount, 123);
  EXPECT_EQ(a.s().work.CurrentRecord, 123);
  EXPECT_EQ(a.s().work.CurrentColumn, kDate);
  EXPECT_EQ(a.journal(),
            "121,0,\"Анна\",121,1,1,121,2,1.5,121,3,\"текст\",121,4,45662\r\n"
            "122,0,\"Борис\",122,1,2,122,2,2,122,3,\"б\",122,4,45366\r\n"
            "123,0,\"Вера\",123,1,1\r\n");
  EXPECT_TRUE(a.t.dialogs.texts().empty());
  EXPECT_EQ(a.s().storage.TableStructureEdited, 0);
  EXPECT_EQ(a.b().ValueTable(kNumber, 123).length(), 0);  // "много" is no number
  EXPECT_EQ(a.b().ValueTable(kDate, 123).length(), 0);    // 31 February is no date
  EXPECT_EQ(a.b().ValueTable(kText, 123).length(), 0);
  EXPECT_EQ(a.g().textMatrix(4, 0), "121");
  // Another press appends the same rows again as further records.
  a.append.DOBA_Click();
  EXPECT_EQ(a.b().RecordCount, 126);
  EXPECT_EQ(model::cellText(a.b().ValueTable(0, 126)), "Вера");
  EXPECT_EQ(a.g().textMatrix(6, 0), "126");
}

// Records that take new states reach the other workstations with their states: the append
// ends with the full save, or, refused, appends nothing.
TEST_F(AppendTest, NewStatesReachTheFileWithTheRecordsThatTakeThem) {
  model::Session& s = a.s();
  shareTheBase();
  a.t.dialogs.shown.clear();
  a.t.dialogs.answers = {model::Answer::Cancel};
  a.append.DOBA_Click();
  EXPECT_EQ(a.t.dialogs.texts(), std::vector<std::string>{table::kNewStatesText});
  EXPECT_EQ(a.b().RecordCount, 120);
  EXPECT_EQ(a.b().StateCounts(kQuality), 1);

  // Accepted: нет becomes the new state in the first empty menu row, the base is saved in
  // full with it, and then the records are journalled.
  a.t.dialogs.shown.clear();
  a.append.DOBA_Click();
  EXPECT_EQ(a.t.dialogs.texts(), (std::vector<std::string>{table::kNewStatesText, "СОХРАНЕНО УСПЕШНО !"}));
  EXPECT_EQ(a.s().storage.TableStructureEdited, 0);
  EXPECT_NE(a.journal().find("\"Борис\""), std::string::npos);
  Station other{dir.path().string(), 1};
  other.s().storage.paths.BasePath = s.storage.paths.BasePath;
  model::SetBasePaths(other.s());
  model::LoadDatabase(other.s());
  EXPECT_EQ(other.b().RecordCount, 123);
  EXPECT_EQ(model::cellText(other.b().ValueTable(0, 122)), "Борис");
  EXPECT_EQ(other.b().ValueTable(kQuality, 122).asNumber(), 2);
  EXPECT_EQ(model::cellText(other.b().StateNames(kQuality, 2)), "нет");
  EXPECT_EQ(other.b().StateCounts(kQuality), 2);
}

TEST_F(AppendTest, NewStatesWhoseSaveFailsAppendNothing) {
  model::Session& s = a.s();
  shareTheBase();
  // The base file cannot be replaced (a folder stands in its place): the states' save fails.
  std::filesystem::remove(s.storage.paths.BasePath);
  std::filesystem::create_directories(s.storage.paths.BasePath + "/in-the-way");
  a.t.dialogs.shown.clear();
  a.append.DOBA_Click();
  EXPECT_EQ(a.t.dialogs.texts(), (std::vector<std::string>{table::kNewStatesText, model::kBaseWriteErrorText}));
  EXPECT_EQ(a.b().RecordCount, 120);
  EXPECT_EQ(a.journal().find("\"Борис\""), std::string::npos);
}

TEST_F(AppendTest, AFullMenuGrowsByTenAndKeepsEveryMenuRowArray) {
  model::Base& b = a.b();
  const int rows = b.MenuRowCount;  // every row of parameter 7 is taken
  const int capacity = b.MenuRowCapacity;
  const std::string hash = model::PasswordHashText("пароль");
  b.UserPasswords(2) = txt(hash);
  b.ConditionMatrix(3, kQuality2) = num(1);
  b.StateFullNames(kQuality2, 4) = txt("полное");
  b.SelectionCounts(rows, kQuality2) = num(7);
  a.open("Имя\tП1\tП2\tП3\tП4\tП5\tП6\tП7\r\nx\t\t\t\t\t\t\tновое\r\n");
  a.append.DOBA_Click();
  EXPECT_EQ(b.MenuRowCount, rows + 10);
  EXPECT_EQ(b.MenuRowCapacity, std::max(capacity, rows + 10));
  EXPECT_EQ(model::cellText(b.StateNames(kQuality2, rows + 1)), "новое");
  EXPECT_EQ(b.StateCounts(kQuality2), rows + 1);
  EXPECT_EQ(b.ValueTable(kQuality2, 121).asNumber(), rows + 1);
  EXPECT_EQ(model::cellText(b.UserPasswords(2)), hash);
  EXPECT_EQ(b.ConditionMatrix(3, kQuality2).asNumber(), 1);
  EXPECT_EQ(model::cellText(b.StateFullNames(kQuality2, 4)), "полное");
  EXPECT_EQ(b.SelectionCounts(rows, kQuality2).asNumber(), 7);
  EXPECT_EQ(model::cellText(b.StateNames(kQuality2, 1)), "П7С1");
  EXPECT_GE(b.ConditionMatrix.upper1(), b.MenuRowCapacity + 10);
  EXPECT_GE(b.UserPasswords.upper(), b.MenuRowCapacity);
}

TEST_F(AppendTest, SkippedUnmappedAndLongRowsNeverShiftAValue) {
  a.open("Имя\tВес\tЗаметка\r\nx\t1\tt\textra\r\ny\r\n\r\nz\t3\tu\r\n");
  // Skip the number column with Delete; map the text column by hand onto parameter 9.
  a.g().setCol(2);
  a.append.Grid4_KeyDown(46);
  EXPECT_EQ(a.row(1)[2], "пропустить");
  EXPECT_EQ(a.g().back.at({0, 2}), table::kSkippedColour);
  a.append.ANKDOP_Click(9);
  EXPECT_EQ(a.t.dialogs.texts().back(), "Обозначте столбец по любой ячейке");
  a.g().setCol(3);
  a.append.Grid4_Click();
  EXPECT_EQ(a.append.markedColumn(), 3);
  EXPECT_EQ(a.g().back.at({1, 3}), table::kMarkedColour);
  a.append.ANKDOP_Click(9);
  EXPECT_EQ(a.row(0)[3], "9 текст");
  EXPECT_EQ(a.row(1)[3], "Пар9");
  EXPECT_EQ(a.g().back.at({0, 3}), table::kMappedColour);
  EXPECT_EQ(a.append.markedColumn(), 0);

  a.append.DOBA_Click();
  // The extra cell of the long row is not taken; the short and the empty row still make their
  // records, the empty one journalled with its empty name so that every workstation counts it.
  EXPECT_EQ(a.journal(),
            "121,0,\"x\",121,9,\"t\"\r\n"
            "122,0,\"y\"\r\n"
            " 123, 0,\r\n"
            "124,0,\"z\",124,9,\"u\"\r\n");
  EXPECT_EQ(a.b().ValueTable(kNumber, 121).length(), 0);
  EXPECT_EQ(a.b().RecordCount, 124);
}

TEST_F(AppendTest, WithNoColumnMappedNothingChanges) {
  a.open("Имя\tВес\r\nx\t1\r\n");
  for (int c = 1; c <= 2; ++c) {
    a.g().setCol(c);
    a.append.Grid4_KeyDown(46);
  }
  a.append.DOBA_Click();
  EXPECT_EQ(a.b().RecordCount, 120);
  EXPECT_FALSE(std::filesystem::exists(a.s().journal.allocatorPath));
  // Read-only rights: told once, nothing made.
  a.open("Имя\tВес\r\nx\t1\r\ny\t2\r\n");
  a.s().work.EditRightsMode = 2;
  a.append.DOBA_Click();
  EXPECT_EQ(a.t.dialogs.texts().back(), "Измененять данные запрещено");
  EXPECT_EQ(a.b().RecordCount, 120);
}

TEST_F(AppendTest, RowsBeyondTheFreeSlotsGrowTheRecordArrays) {
  Station st{dir.path().string(), 5};
  st.t.base().RecordReserve = num(0);
  const int capacity = st.t.base().RecordCapacity;
  std::string text = "Имя\tОтвет\tВес\r\n";
  const int rows = capacity + 3;
  for (int i = 1; i <= rows; ++i) text += "n" + std::to_string(i) + "\t\t" + std::to_string(i) + "\r\n";
  st.open(text);
  st.t.base().ExclusionStatus(3) = 4;
  st.append.DOBA_Click();
  EXPECT_EQ(st.t.base().RecordCount, 5 + rows);
  EXPECT_GE(st.t.base().RecordCapacity, 5 + rows);
  EXPECT_EQ(st.t.base().ExclusionStatus(3), 4);
  EXPECT_EQ(st.t.base().ValueTable(kNumber, 5 + rows).asNumber(), rows);
}

TEST_F(AppendTest, TwoWorkstationsAppendingAtOnceTakeDistinctNumbers) {
  Station b{dir.path().string(), 120};
  a.open("Имя\tОтвет\tВес\r\nA1\t\t1\r\nA2\t\t2\r\n");
  b.open("Имя\tОтвет\tВес\r\nB1\t\t10\r\n");
  // b appends first; a's rows get the numbers after b's record, and a's grid says so.
  b.append.DOBA_Click();
  a.append.DOBA_Click();
  EXPECT_EQ(model::cellText(b.b().ValueTable(0, 121)), "B1");
  EXPECT_EQ(model::cellText(a.b().ValueTable(0, 122)), "A1");
  EXPECT_EQ(model::cellText(a.b().ValueTable(0, 123)), "A2");
  EXPECT_EQ(a.row(4)[0], "122");
  EXPECT_EQ(a.row(5)[0], "123");
  EXPECT_EQ(a.b().ValueTable(0, 121).length(), 0);  // not yet replayed here
  // After both replay the journal, both hold the same three records.
  ASSERT_NE(model::ApplyChanges(a.s(), a.s().journal.journalPath), model::ReplayResult::Failed);
  ASSERT_NE(model::ApplyChanges(b.s(), b.s().journal.journalPath), model::ReplayResult::Failed);
  for (int r = 121; r <= 123; ++r)
    for (int p : {0, kNumber})
      EXPECT_TRUE(model::unchanged(a.b().ValueTable(p, r), b.b().ValueTable(p, r))) << r << "," << p;
  EXPECT_EQ(a.b().RecordCount, 123);
  EXPECT_EQ(b.b().RecordCount, 123);
  EXPECT_EQ(model::cellText(b.b().ValueTable(0, 123)), "A2");
  EXPECT_EQ(b.b().ValueTable(kNumber, 122).asNumber(), 1);
}

}  // namespace
