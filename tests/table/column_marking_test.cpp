// Marking a column with its label, the menu "столбцы" and the column panel, the conversions
// run from them, and saving the base from the table window.

#include <gtest/gtest.h>

#include <filesystem>

#include "fake_surface.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/journal.h"
#include "support/temp_dir.h"
#include "table/state.h"
#include "table/table_editor.h"
#include "table_base.h"

namespace {

using table::Control;
using table_test::num;
using table_test::txt;

constexpr const char* kMarkText = "Выделите столбец кнопкой над столбцом";

struct MarkingTest : ::testing::Test {
  table_test::TableBase t{30, 30};
  table_test::FakeSurface ui;
  table_test::RecordingNeighbours neighbours;
  std::unique_ptr<table::TableEditor> editor;

  MarkingTest() {
    editor = std::make_unique<table::TableEditor>(s(), ui, neighbours);
    editor->Form_Load();
    editor->Form_Resize();
    editor->Form_Activate();
  }
  model::Session& s() { return t.session; }
  model::Base& b() { return t.base(); }
  testing_support::FakeGrid& grid(Control g) { return ui.grids[g]; }
};

TEST_F(MarkingTest, MarkingAColumnChoosesItsParameter) {
  editor->Label5_Click(8);  // 30 columns (the base has 30 parameters)
  editor->HScroll2_Change(25);
  editor->HScroll1_Change(10);  // shown from parameter 11 on
  ASSERT_EQ(s().table.TableFirstParam, 10);
  ui.setVisible(Control::F2_12, true);
  editor->La01_Click(3);
  EXPECT_EQ(editor->markedColumn(), 3);
  EXPECT_EQ(editor->chosenColumn(), 3);
  EXPECT_EQ(editor->commandParam(), 13);
  EXPECT_TRUE(ui.visible(Control::Pic_ctolb));
  EXPECT_FALSE(ui.visible(Control::F2_12));
  EXPECT_TRUE(ui.highlighted(Control::Grid1));
  EXPECT_TRUE(ui.highlighted(Control::Grid2));
  EXPECT_EQ(grid(Control::Grid1).col(), 3);
  EXPECT_EQ(grid(Control::Grid1).colSel(), 3);
  EXPECT_EQ(grid(Control::Grid1).row(), 1);
  EXPECT_EQ(grid(Control::Grid1).rowSel(), editor->shownRows());
  EXPECT_EQ(grid(Control::Grid2).col(), 3);
  EXPECT_EQ(grid(Control::Grid2).rowSel(), b().MenuRowCount);
  EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST_F(MarkingTest, TheColumnMenuNeedsAChosenColumnAndTicksItsType) {
  editor->OPER_Click();
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{kMarkText});
  // Parameters cycle quality, number, text, date, picture, dynamic number.
  b().ParamTypes(7) = model::ParamType::Text2;
  const std::pair<int, const char*> ticks[] = {{1, "KVO"}, {2, "HI"}, {3, "Stro"}, {4, "DDTT"},
                                               {5, ""},    {6, ""},   {7, "Li"}};
  for (const auto& [col, tick] : ticks) {
    editor->La01_Click(col);
    EXPECT_EQ(editor->typeTick(), tick) << col;
  }
  EXPECT_EQ(t.dialogs.shown.size(), 1u);
}

TEST_F(MarkingTest, ColumnCommandsRefuseWithoutAMarkedColumn) {
  std::vector<std::string> expected;
  // Before any mark; after a plain click on a cell; after the column window moved.
  editor->LMenuCT_Click(5);  // insertion
  expected.push_back(kMarkText);
  editor->La01_Click(2);
  grid(Control::Grid1).setRow(4);
  editor->Grid1_Click();
  editor->LMenuCT_Click(5);
  editor->LMenuCT_Click(8);  // paste
  expected.insert(expected.end(), 2, kMarkText);
  editor->La01_Click(2);
  editor->HScroll1_Change(1);
  editor->LMenuCT_Click(0);
  expected.push_back(kMarkText);
  EXPECT_EQ(t.dialogs.texts(), expected);
  EXPECT_EQ(b().ParamTypes(3), model::ParamType::Text);  // nothing converted
  // A conversion from the menu without a mark does nothing, never to the record names.
  t.dialogs.shown.clear();
  editor->HI_Click();
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{kMarkText});
  EXPECT_EQ(b().ParamTypes(0), model::ParamType::Text);
  EXPECT_EQ(b().ValueTable(0, 1).textView(), "Запись 1");
}

TEST_F(MarkingTest, APanelLabelConvertsTheMarkedColumn) {
  editor->CN0_Click();
  b().ValueTable(3, 2) = txt("12,5");
  editor->La01_Click(3);
  s().storage.TableStructureEdited = 0;
  editor->LMenuCT_Click(0);
  EXPECT_EQ(b().ParamTypes(3), model::ParamType::Number);
  EXPECT_EQ(b().ValueTable(3, 2).asNumber(), 12.5);
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
  EXPECT_EQ(grid(Control::Grid1).textMatrix(2, 3), "12,5");  // the cells refilled
  EXPECT_EQ(ui.labels[3].caption.find("число") != std::string::npos, true);
  EXPECT_EQ(editor->markedColumn(), 0);  // the mark is cleared
  EXPECT_FALSE(ui.highlighted(Control::Grid1));
}

TEST_F(MarkingTest, TheColumnPanelToggleAndTheShowingEntry) {
  editor->Image15_Click();
  EXPECT_TRUE(ui.visible(Control::Pic_ctolb));
  editor->ShowColumnPanel();
  EXPECT_TRUE(ui.visible(Control::Pic_ctolb));
  editor->Image15_Click();
  EXPECT_FALSE(ui.visible(Control::Pic_ctolb));
  editor->OPERst_Click();
  EXPECT_TRUE(ui.visible(Control::Pic_ctolb));
}

// Saving, on a base with its file and journal.
struct SaveTest : MarkingTest {
  SaveTest() {
    model::SetBasePaths(s());
    EXPECT_TRUE(model::SaveDatabase(s(), s().storage.paths.BasePath, 1));
    t.dialogs.shown.clear();
  }
  std::string path() { return s().storage.paths.BasePath; }
  // The base as another workstation reads it.
  std::unique_ptr<table_test::TableBase> readBack() {
    auto other = std::make_unique<table_test::TableBase>();
    other->session.storage.paths.BasePath = path();
    model::SetBasePaths(other->session);
    model::ReadDatabase(other->session, path());
    return other;
  }
};

TEST_F(SaveTest, SaveAndExitAfterAConversionSavesEverythingAndEmptiesTheJournal) {
  editor->CN0_Click();
  b().ValueTable(3, 2) = txt("7,5");
  editor->Image24_Click();
  editor->La01_Click(3);
  editor->HI_Click();
  // A record appended since the base was read, whose line is in the journal.
  ASSERT_TRUE(model::AppendChange(s(), "31,0,\"Новая\""));
  b().ValueTable(0, 31) = txt("Новая");
  b().RecordCount = 31;
  editor->Label13_Click();
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"СОХРАНЕНО УСПЕШНО !"});
  EXPECT_EQ(editor->mode(), table::TableMode::Data);
  EXPECT_EQ(s().storage.TableStructureEdited, 0);
  EXPECT_EQ(ui.captions[Control::LabKA7], "30");
  EXPECT_EQ(std::filesystem::file_size(s().journal.journalPath), 0u);  // emptied: mode 1
  auto other = readBack();
  EXPECT_EQ(other->base().ParamTypes(3), model::ParamType::Number);
  EXPECT_EQ(other->base().ValueTable(3, 2).asNumber(), 7.5);
  EXPECT_EQ(other->base().RecordCount, 31);
  EXPECT_EQ(other->base().ValueTable(0, 31).textView(), "Новая");
}

TEST_F(SaveTest, WithoutAStructureChangeTheSaveKeepsTheJournalAndWritesThePendingLineFirst) {
  ASSERT_TRUE(model::AppendChange(s(), "2,2,5"));
  // A typed cell whose line is still owed.
  const model::Cell before = b().ValueTable(2, 3);
  b().ValueTable(2, 3) = num(8);
  editor->cellSlot().mark(2, 3, before);
  s().storage.TableStructureEdited = 0;
  editor->Label13_Click();
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"СОХРАНЕНО УСПЕШНО !"});
  EXPECT_EQ(testing_support::readBytes(s().journal.journalPath), "2,2,5\r\n3,2,8\r\n");
  EXPECT_EQ(s().table.TableCellPending, 0);
}

TEST_F(SaveTest, TheFullSaveTakesInWhatAnotherWorkstationJournaledMeanwhile) {
  // Both workstations read the base as the program does (today's first reading folds it).
  model::LoadDatabase(s());
  editor->Form_Activate();
  t.dialogs.shown.clear();
  // Another workstation on the same base appends a value after this one read the base.
  table_test::TableBase other;
  other.session.storage.paths.BasePath = path();
  model::SetBasePaths(other.session);
  model::LoadDatabase(other.session);
  ASSERT_EQ(other.base().ParamCount, 30);
  ASSERT_TRUE(model::AppendChange(other.session, "4,2,77"));
  editor->La01_Click(3);
  editor->HI_Click();
  editor->Label13_Click();
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"СОХРАНЕНО УСПЕШНО !"});
  auto third = readBack();
  EXPECT_EQ(third->base().ValueTable(2, 4).asNumber(), 77);
  EXPECT_EQ(third->base().ParamTypes(3), model::ParamType::Number);
  EXPECT_EQ(std::filesystem::file_size(s().journal.journalPath), 0u);
}

TEST_F(SaveTest, AFailedSaveSaysSoAndKeepsTheChangeOwed) {
  editor->La01_Click(3);
  editor->HI_Click();
  s().storage.BaseOpenForSave = num(0);  // the save writes nothing
  editor->Label13_Click();
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ"});
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
  EXPECT_EQ(ui.closeRequests, 0);
  EXPECT_EQ(readBack()->base().ParamTypes(3), model::ParamType::Text);
  // The closing still offers the save.
  editor->Form_Unload();
  EXPECT_EQ(neighbours.log.back(), "TEXsave");
}

TEST_F(SaveTest, SaveAsAndTheSaveItemThatDoesNothing) {
  editor->sohr_Click();
  EXPECT_TRUE(t.dialogs.shown.empty());
  t.dialogs.files.push_back({});  // cancelled
  editor->La01_Click(3);
  editor->HI_Click();
  editor->Image10_Click();
  ASSERT_EQ(t.dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
  EXPECT_EQ(readBack()->base().ParamTypes(3), model::ParamType::Text);
}

}  // namespace
