// The table editor's structure and row commands: columns inserted, deleted, copied and
// pasted; rows deleted and the base saved in full for every workstation; the reserve of
// parameters; cells moved between rows; the sorts, repeated names, decomposition and the
// dated import run from the window.

#include <gtest/gtest.h>

#include <filesystem>

#include "fake_surface.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/journal.h"
#include "services/stat_state.h"
#include "support/temp_dir.h"
#include "table/state.h"
#include "table/structure_commands.h"
#include "table/table_editor.h"
#include "table_base.h"

namespace {

using table::Control;
using table_test::num;
using table_test::txt;

// A test reads the outcome in three places: the base, what the fake surface was told, and the
// dialogs recorded in the base's session. The editor is built with the session, surface and
// neighbours and is declared last, so it is destroyed before them. The base sits behind a pointer
// because one test swaps it for another size.
struct StructureCommands : ::testing::Test {
  std::unique_ptr<table_test::TableBase> t;
  table_test::FakeSurface ui;
  table_test::RecordingNeighbours neighbours;
  std::unique_ptr<table::TableEditor> editor;

  // The two spare parameter slots come on top of the parameters, so the default is 10 in use and a
  // capacity of 12. Load, resize and activate run in the order the window goes through when it
  // opens.
  explicit StructureCommands(int records = 10, int params = 10, int paramReserve = 2) {
    t = std::make_unique<table_test::TableBase>(records, params, 100, paramReserve);
    // A value names its own origin: 407 is parameter 4 of record 7. After a move, a copy or a sort
    // the number therefore still tells which cell it came from, as long as there are fewer than
    // 100 records.
    for (int p = 1; p <= params; ++p)
      for (int r = 1; r <= records; ++r) b().ValueTable(p, r) = num(p * 100 + r);
    editor = std::make_unique<table::TableEditor>(s(), ui, neighbours);
    editor->Form_Load();
    editor->Form_Resize();
    editor->Form_Activate();
  }
  model::Session& s() { return t->session; }
  model::Base& b() { return t->base(); }
  std::vector<std::string> shown() { return t->dialogs.texts(); }
  // Marks a column as a click on its label does, then forgets the dialogs so far, so that shown()
  // afterwards holds just what the next command says.
  void mark(int column) {
    editor->La01_Click(column);
    t->dialogs.shown.clear();
  }
  std::string name(int p) { return model::cellText(b().ParamNames(p)); }
};

TEST_F(StructureCommands, DeletingParametersThreeToFiveOfTenWithTwoSpareSlots) {
  ASSERT_EQ(b().ParamCapacity, 12);
  // Three deleted parameters bring slot 11 within reach of slot 8, which must read as empty
  // afterwards, so the spare slot starts without a name.
  b().ParamNames(11) = model::Cell();
  mark(4);
  // The panel opens with the marked column as the start of the range. The test types its own range
  // over it, so the mark is a suggestion and the two boxes decide.
  editor->OpSt_Click();
  EXPECT_TRUE(ui.visible(Control::SSPanel2));
  EXPECT_EQ(ui.texts[Control::Text5], "4");
  ui.texts[Control::Text5] = "3";
  ui.texts[Control::Text6] = "5";
  editor->Command4_Click();
  EXPECT_EQ(b().ParamCount, 7);
  // Each remaining parameter comes from three slots further on, name and values together: slot 3
  // holds Пар6 with 602 in record 2, slot 7 holds Пар10 with 1002.
  for (int p = 3; p <= 7; ++p) {
    EXPECT_EQ(name(p), "Пар" + std::to_string(p + 3));
    EXPECT_EQ(b().ValueTable(p, 2).asNumber(), (p + 3) * 100 + 2);
  }
  // The slots freed by the move and the old reserve must both be blank up to the capacity,
  // otherwise a later insertion could bring old contents back into view.
  for (int p = 8; p <= 12; ++p) {
    EXPECT_EQ(name(p), "") << p;
    EXPECT_TRUE(b().ValueTable(p, 2).isEmpty()) << p;
    EXPECT_EQ(b().StateCounts(p), 0);
  }
  EXPECT_EQ(ui.captions[Control::LabKA7], "7");
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
  EXPECT_FALSE(ui.visible(Control::SSPanel2));
  EXPECT_EQ(editor->markedColumn(), 0);
  EXPECT_TRUE(shown().empty());
}

// The five ranges are below 1, reversed, past the last parameter, blank and fractional. The range
// 9 to 11 is refused although slot 11 exists, because the limit is the count of 10 and not the
// capacity of 12. Each refusal shows one text that ends in that count.
TEST_F(StructureCommands, AParameterRangeOutsideTheParametersIsRefused) {
  for (const auto& [first, last] :
       std::vector<std::pair<const char*, const char*>>{{"0", "2"}, {"5", "3"}, {"9", "11"}, {"", "3"}, {"2,5", "3"}}) {
    ui.texts[Control::Text5] = first;
    ui.texts[Control::Text6] = last;
    editor->Command4_Click();
  }
  EXPECT_EQ(b().ParamCount, 10);
  EXPECT_EQ(name(1), "Пар1");
  EXPECT_EQ(shown(), std::vector<std::string>(5, std::string(table::kParameterRangeText) + "10"));
  EXPECT_EQ(s().storage.TableStructureEdited, 0);
}

TEST_F(StructureCommands, InsertingBeforeTheFirstShownColumnMovesEveryLaterParameter) {
  // Nothing is marked yet, so the command only asks for a mark; the count of 11 further down shows
  // that this click inserted nothing.
  editor->VsSt_Click();
  EXPECT_EQ(shown(), std::vector<std::string>{"Обозначте место вставки нового столбца кнопкой выделения столбца"});
  mark(1);
  editor->LMenuCT_Click(5);
  EXPECT_EQ(b().ParamCount, 11);
  EXPECT_EQ(name(1), "");
  EXPECT_EQ(b().ParamTypes(1), model::ParamType::Quality);
  EXPECT_TRUE(b().ValueTable(1, 3).isEmpty());
  // Parameters move up by one with their values: slot 2 now holds 103 in record 3, and slot 11
  // holds 1003.
  for (int p = 2; p <= 11; ++p) EXPECT_EQ(b().ValueTable(p, 3).asNumber(), (p - 1) * 100 + 3);
  EXPECT_EQ(name(2), "Пар1");
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
  EXPECT_EQ(editor->markedColumn(), 0);
  // The last spare slot is taken next; then there is none and nothing happens, silently.
  mark(3);
  // An insertion clears the mark, so the column is marked again before each attempt. Without that
  // the prompt for a mark would appear, and the last attempt would not show what a full base does.
  editor->VsSt_Click();
  EXPECT_EQ(b().ParamCount, 12);
  mark(3);
  editor->VsSt_Click();
  EXPECT_EQ(b().ParamCount, 12);
  EXPECT_TRUE(shown().empty());
}

// The settings that name a parameter by its number follow it; one that named a deleted
// parameter names none.
TEST_F(StructureCommands, SettingsNamingAParameterFollowItThroughInsertionAndDeletion) {
  auto& bs = s().baseSettings;
  bs.ResponsibleColumn = 6;
  bs.ViewLockColumn = 3;
  bs.DayCounterColumn = 4;
  bs.PaymentParam = 0;
  // The new slot is number 4, so settings of 4 and above go up by one: 6 becomes 7 and 4 becomes
  // 5. The 3 lies before it and stays, and 0 means no parameter and must not be shifted.
  ASSERT_TRUE(table::insertEmptyParameter(s(), 4));
  EXPECT_EQ(bs.ResponsibleColumn, 7);
  EXPECT_EQ(bs.ViewLockColumn, 3);
  EXPECT_EQ(bs.DayCounterColumn, 5);
  EXPECT_EQ(bs.PaymentParam, 0);
  EXPECT_EQ(name(bs.ResponsibleColumn), "Пар6");
  // Three slots go. The 7 lies behind them and drops by three to 4, still Пар6; the 3 and the 5
  // lie inside the range and become 0.
  ASSERT_TRUE(table::deleteParameterRange(s(), 3, 5));
  EXPECT_EQ(bs.ResponsibleColumn, 4);
  EXPECT_EQ(name(bs.ResponsibleColumn), "Пар6");
  EXPECT_EQ(bs.ViewLockColumn, 0);
  EXPECT_EQ(bs.DayCounterColumn, 0);
  EXPECT_EQ(bs.PaymentParam, 0);
}

TEST_F(StructureCommands, CopyAndPasteAColumnByItsParts) {
  // Neither a mark nor a copy exists here, and the prompt for the mark is the one shown, so the
  // mark is checked before the copy.
  editor->VpCop_Click();
  EXPECT_EQ(shown(), std::vector<std::string>{"Обозначте место вставки копии столбца кнопкой выделения столбца"});
  mark(2);
  editor->VpCop_Click();
  EXPECT_EQ(shown(), std::vector<std::string>{"Сначала сделайте копию"});
  t->dialogs.shown.clear();
  editor->K_T_Click();
  EXPECT_TRUE(ui.visible(Control::CopPan));
  EXPECT_EQ(ui.captions[Control::Label37], "Пар2");
  // Two of the parts are ticked. Name, type and values then arrive in column 5, which was a
  // picture column holding 507 in record 7 and now is a number column holding 207.
  ui.checks[Control::Vibch1] = true;
  ui.checks[Control::Vibch3] = true;
  editor->CopKar_Click();
  EXPECT_FALSE(ui.visible(Control::CopPan));
  mark(5);
  editor->LMenuCT_Click(8);
  EXPECT_EQ(name(5), "Пар2");
  EXPECT_EQ(b().ParamTypes(5), model::ParamType::Number);
  EXPECT_EQ(b().ValueTable(5, 7).asNumber(), 207);
  EXPECT_EQ(b().StateNames(5, 1).textView(), "П5С1");  // the states were not copied
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
}

TEST_F(StructureCommands, CellsOfARowAreWrittenIntoAnotherRecord) {
  // The editor was built with the session of the old base, so it has to go before that base is
  // replaced.
  editor.reset();
  t = std::make_unique<table_test::TableBase>(10, 30, 100, 2);
  editor = std::make_unique<table::TableEditor>(s(), ui, neighbours);
  editor->Form_Load();
  for (int p = 5; p <= 7; ++p) b().ValueTable(p, 2) = num(p);
  editor->PerD_Click();
  EXPECT_TRUE(ui.visible(Control::Panel3D4));
  ui.texts[Control::Text8] = "2";
  ui.texts[Control::Text9] = "5";
  ui.texts[Control::Text10] = "7";
  editor->Command6_Click();
  // The same row box serves both steps: it was the source record for the first button and is the
  // target record for the second. The three cells land from parameter 20 on, so 5, 6 and 7 go to
  // parameters 20, 21 and 22 of record 9.
  ui.texts[Control::Text8] = "9";
  ui.texts[Control::Text11] = "20";
  editor->Command9_Click();
  EXPECT_EQ(b().ValueTable(20, 9).asNumber(), 5);
  EXPECT_EQ(b().ValueTable(22, 9).asNumber(), 7);
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
  // Refused without a change: positions beyond 100, a target beyond the parameters, a row
  // that is no record.
  const model::Cell before = b().ValueTable(20, 9);
  // Parameter 31 and record 11 both exist as reserve, yet they are refused, since the limits are
  // the 30 parameters and 10 records in use. An empty cell at parameter 20 of record 11 confirms
  // that nothing was written there.
  for (const auto& [row, first, last, target] :
       std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
           {"9", "99", "101", "1"}, {"9", "5", "7", "31"}, {"11", "5", "7", "20"}, {"0", "5", "7", "20"}}) {
    ui.texts[Control::Text8] = row;
    ui.texts[Control::Text9] = first;
    ui.texts[Control::Text10] = last;
    ui.texts[Control::Text11] = target;
    editor->Command9_Click();
  }
  EXPECT_EQ(shown(), std::vector<std::string>(4, table::kRowCellsText));
  EXPECT_TRUE(b().ValueTable(20, 11).isEmpty());
  EXPECT_EQ(model::cellText(b().ValueTable(20, 9)), model::cellText(before));
}

TEST_F(StructureCommands, SortsRepeatedNamesAndLineBreaksFromTheMenus) {
  const char* names[] = {"Бром", "Азот", "Бор"};
  for (int r = 1; r <= 3; ++r) b().ValueTable(0, r) = txt(names[r - 1]);
  for (int r = 4; r <= 10; ++r) b().ValueTable(0, r) = txt("Я");
  // The mark belongs to Азот, which is record 2 before the sort. It has to travel with its record
  // to position 1.
  b().ExclusionStatus(2) = 5;
  editor->CN0_Click();
  editor->UpStr_Click();
  EXPECT_EQ(b().ValueTable(0, 1).textView(), "Азот");
  // Бром, which stood before Бор, is still ahead of it, although о precedes р. The expected order
  // is therefore not a full alphabetical one.
  EXPECT_EQ(b().ValueTable(0, 2).textView(), "Бром");
  EXPECT_EQ(b().ExclusionStatus(1), 5);
  EXPECT_EQ(ui.grids[Control::Grid8].textMatrix(1, 0), "Азот");
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
  // Cleared so that the later check proves the second sort sets the flag by itself.
  s().storage.TableStructureEdited = 0;
  // By the parameter of the current column: parameter 2, whose values are 202, 201, 203...
  ui.grids[Control::Grid1].setCol(2);
  b().ValueTable(2, 1) = num(5);
  b().ValueTable(2, 2) = num(2);
  b().ValueTable(2, 3) = num(2);
  b().ValueTable(2, 4) = num(1);
  // Records 5 to 10 get 15 to 20, above the first four, so the sort has to reorder only 5, 2, 2, 1
  // into 1, 2, 2, 5.
  for (int r = 5; r <= 10; ++r) b().ValueTable(2, r) = num(10 + r);
  editor->UpStPar_Click();
  std::vector<double> values;
  for (int r = 1; r <= 4; ++r) values.push_back(b().ValueTable(2, r).asNumber());
  EXPECT_EQ(values, (std::vector<double>{1, 2, 2, 5}));
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
  editor->PomPovt_Click();
  // The sort by parameter 2 brought a record named Я to the top, so record 5, also Я, repeats an
  // earlier name and gets the plus signs in front.
  EXPECT_EQ(model::cellText(b().ValueTable(0, 5)), "+++++Я");
  editor->Uti1_Click();
  EXPECT_TRUE(shown().empty());
}

TEST_F(StructureCommands, TheDecompositionPanelFromTheColumnPanel) {
  editor->LMenuCT_Click(9);
  EXPECT_EQ(shown(), std::vector<std::string>{"Выделите столбец кнопкой над столбцом"});
  t->dialogs.shown.clear();
  mark(2);  // a number column
  editor->RppF_Click();
  EXPECT_EQ(shown(), std::vector<std::string>{table::kNotQualityColumnText});
  EXPECT_FALSE(ui.visible(Control::Panel4));
  t->dialogs.shown.clear();
  // The first index is the state and the second the parameter; 2 stands for an allowed state and 1
  // for one that is not. Only state 2 is allowed, so only the second list entry opens as chosen.
  for (int k = 1; k <= 5; ++k) b().ConditionMatrix(k, 1) = num(k == 2 ? 2 : 1);
  for (int r = 1; r <= 10; ++r) b().ValueTable(1, r) = num(r % 5 + 1);
  mark(1);
  editor->LMenuCT_Click(9);
  EXPECT_TRUE(ui.visible(Control::Panel4));
  EXPECT_EQ(s().stats.ParamX, 1);
  ASSERT_EQ(ui.lists[Control::List2].size(), 5u);
  EXPECT_EQ(ui.listChosen[Control::List2], (std::vector<bool>{false, true, false, false, false}));
  // Choosing states 2 and 4 in the list allows them.
  ui.listChosen[Control::List2][3] = true;
  editor->List2_Click();
  EXPECT_EQ(b().ConditionMatrix(4, 1).asNumber(), 2);
  editor->Command7_Click();
  EXPECT_EQ(neighbours.log.back(), "KR_KA");
  // A heading and the two allowed states need three columns, but only slots 11 and 12 are free, so
  // the column of state 4 finds no room.
  editor->RAZLO_Click();
  // Two spare columns: the heading and the first state; the shortage is told once.
  EXPECT_EQ(b().ParamCount, 12);
  EXPECT_EQ(shown(), std::vector<std::string>{table::kMoreEmptyItemsText});
  EXPECT_EQ(b().ValueTable(12, 1).asNumber(), 2);  // record 1 holds state 2
  EXPECT_EQ(ui.listChosen[Control::List2], std::vector<bool>(5, false));
  EXPECT_FALSE(ui.visible(Control::Panel4));
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
  EXPECT_EQ(s().table.TableFirstParam, editor->scroll(Control::HScroll1).value);
}

TEST_F(StructureCommands, TheDatedImportFromThePanel) {
  for (int r = 1; r <= 2; ++r) b().ValueTable(0, r) = txt(r == 1 ? "01.02.23" : "02.02.23");
  editor->Dob_Forex_Click();
  EXPECT_TRUE(ui.visible(Control::Pic_Forex));
  // The first line holds the headings, and the first column holds dates that match the record
  // names set above. The blank third cell on the first date is part of the data.
  ui.clipboard = "Дата\tЦена\tОбъём\r\n01.02.23\t1,5\t\r\n02.02.23\t2\t7\r\n";
  ui.texts[Control::ColSt] = "3";
  ui.texts[Control::Tnazv] = "Курсы";
  editor->Vipo_Click();
  editor->Cnd5_Click();
  EXPECT_EQ(ui.texts[Control::Tsimv1], ",");
  EXPECT_EQ(ui.texts[Control::Tsimv2], ".");
  // Only two spare parameters: three columns are refused.
  editor->Lab77_Click();
  EXPECT_EQ(b().ParamCount, 10);
  EXPECT_EQ(shown(), std::vector<std::string>{table::kMoreEmptyItemsText});
  EXPECT_EQ(s().storage.TableStructureEdited, 0);
  // Lowering the count frees slot 10 as well. The title takes slot 10, the price 11 and the volume
  // 12, so the dates take no parameter of their own.
  b().ParamCount = 9;
  editor->Lab77_Click();
  EXPECT_EQ(b().ParamCount, 12);
  EXPECT_EQ(name(10), "Курсы");
  EXPECT_EQ(name(12), "Объём");
  EXPECT_EQ(b().ValueTable(11, 1).asNumber(), 1.5);
  EXPECT_EQ(b().ValueTable(12, 2).asNumber(), 7);
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
}

// Rows deleted on a base shared by two workstations.
struct RowDeletionTest : StructureCommands {
  std::unique_ptr<table_test::TableBase> other;
  RowDeletionTest() {
    model::SetBasePaths(s());
    EXPECT_TRUE(model::SaveDatabase(s(), s().storage.paths.BasePath, 1));
    model::LoadDatabase(s());
    editor->Form_Activate();
    other = std::make_unique<table_test::TableBase>(10, 10, 100, 2);
    // The second session has its own temporary folder but takes over the first one's base path.
    // This must come before SetBasePaths and the load, so that both sessions read one file and one
    // journal.
    other->session.storage.paths.BasePath = s().storage.paths.BasePath;
    model::SetBasePaths(other->session);
    model::LoadDatabase(other->session);
    t->dialogs.shown.clear();
  }
  std::uintmax_t journalSize() { return std::filesystem::file_size(s().journal.journalPath); }
};

TEST_F(RowDeletionTest, RowsThreeToThreeMoveTheLaterRecordsAndTheirMarksAndEmptyTheJournal) {
  // The other workstation changes record 6 before this one deletes.
  ASSERT_TRUE(model::AppendChange(other->session, "6,2,77"));
  b().ExclusionStatus(5) = 5;
  // Two marks tell a move from a leftover: that of record 5 must arrive at 4, while that of the
  // deleted record 3 must not pass to the record that takes its number.
  b().ExclusionStatus(3) = 5;
  editor->UdStr_Click();
  EXPECT_TRUE(ui.visible(Control::SSPanel5));
  ui.texts[Control::Tekst1] = "3";
  ui.texts[Control::Tekst2] = "3";
  // The first answer confirms the deletion and the second accepts the full save. That save is what
  // puts the structure flag back to 0.
  t->dialogs.answers = {model::Answer::Yes, model::Answer::Ok};
  editor->Komanda1_Click();
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[1],
            "ПОСЛЕ УДАЛЕНИЯ ЗАПИСЕЙ ВСЕ БАЗЫ В СЕТИ ДОЛЖНЫ БЫТЬ ПЕРЕЗАГРУЖЕНЫ !!!\n\n\n Сохранить изменения?");
  EXPECT_EQ(b().RecordCount, 9);
  EXPECT_EQ(b().ValueTable(0, 3).textView(), "Запись 4");
  EXPECT_TRUE(b().ValueTable(0, 10).isEmpty());
  EXPECT_EQ(b().ExclusionStatus(4), 5);
  EXPECT_EQ(b().ExclusionStatus(3), 0);
  // The other workstation's change went to its record before the numbers changed.
  EXPECT_EQ(b().ValueTable(2, 5).asNumber(), 77);
  // Entries that name records by their old numbers would hit the wrong records after the
  // renumbering, so none may remain.
  EXPECT_EQ(journalSize(), 0u);
  EXPECT_EQ(s().storage.TableStructureEdited, 0);
  // The other workstation is told to read the base again and then has the same records.
  other->dialogs.shown.clear();
  model::replayJournal(other->session);
  EXPECT_EQ(other->dialogs.texts(), std::vector<std::string>{"ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ"});
  EXPECT_EQ(other->base().RecordCount, 9);
  EXPECT_EQ(other->base().ValueTable(2, 5).asNumber(), 77);
}

TEST_F(RowDeletionTest, ARangeOutsideTheRecordsOrANoChangesNothing) {
  // The ranges run past the last record, start at 0 or are reversed. Unlike a wrong parameter
  // range, they are turned down without any text.
  for (const auto& [first, last] :
       std::vector<std::pair<const char*, const char*>>{{"3", "11"}, {"0", "2"}, {"5", "4"}}) {
    ui.texts[Control::Tekst1] = first;
    ui.texts[Control::Tekst2] = last;
    editor->Komanda1_Click();
  }
  EXPECT_TRUE(shown().empty());
  ui.texts[Control::Tekst1] = "2";
  ui.texts[Control::Tekst2] = "4";
  t->dialogs.answers = {model::Answer::No};
  editor->Komanda1_Click();
  EXPECT_EQ(b().RecordCount, 10);
  EXPECT_EQ(b().ValueTable(0, 2).textView(), "Запись 2");
  // Deleted without the save: the base stays marked as changed, to be saved in full.
  t->dialogs.answers = {model::Answer::Yes, model::Answer::Cancel};
  editor->Komanda1_Click();
  EXPECT_EQ(b().RecordCount, 7);
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
}

TEST_F(RowDeletionTest, TheReserveOfParametersIsReadBeforeAnythingIsSaved) {
  editor->DobSt_Click();
  EXPECT_TRUE(ui.visible(Control::SSPanel6));
  for (const char* bad : {"-1", "2,5", "много", "40000"}) {
    ui.texts[Control::Tekst14] = bad;
    editor->Komanda2_Click();
  }
  EXPECT_EQ(shown(), std::vector<std::string>(4, table::kReserveText));
  // A cancelled save dialog reads nothing again: the change in memory stays.
  t->dialogs.shown.clear();
  // This value exists only in memory, as the file still holds 202 there. Reading the base again
  // would bring 202 back, so -1 proves that it was not read.
  b().ValueTable(2, 2) = num(-1);
  ui.texts[Control::Tekst14] = "50";
  editor->Komanda2_Click();
  EXPECT_EQ(b().ValueTable(2, 2).asNumber(), -1);
  EXPECT_EQ(b().ParamCapacity, 12);
  EXPECT_TRUE(ui.visible(Control::SSPanel6));
}

}  // namespace
