// A column's name edited from its names row, a value typed into a spare column, and the
// full save's count of parameters: names go into names, values wait for the save that
// closing offers, and no parameter that holds values is dropped by the count.

#include <gtest/gtest.h>

#include "fake_surface.h"
#include "model/cp1251.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/journal.h"
#include "services/structure_editing.h"
#include "support/temp_dir.h"
#include "table/state.h"
#include "table/table_editor.h"
#include "table_base.h"

namespace table_names_row {

using table::Control;
using table_test::num;
using table_test::txt;

// The table over a base of 12 parameters with 18 spare ones, its journal in a folder; the
// column window moved so that grid column 10 shows parameter 13, the first spare one.
struct NamesRowStation : ::testing::Test {
  testing_support::TempDir dir;
  table_test::TableBase t{30, 12};
  table_test::FakeSurface ui;
  table_test::RecordingNeighbours neighbours;
  std::unique_ptr<table::TableEditor> editor;
  static constexpr int kSpare = 13, kSpareCol = 10;

  void SetUp() override {
    model::Session& s = t.session;
    const std::string folder = dir.path().string();
    s.journal.journalPath = s.journal.baseFolderJournalPath = folder + "/baza.izm";
    s.journal.lockPath = folder + "/baza.lck";
    s.journal.allocatorPath = folder + "/baza.ind";
    s.storage.RecordsAtLoad = t.base().RecordCount;
    // The file holds the 12 parameters: a spare one has no place in it.
    t.base().fileNumbering.fileParamCount = 12;
    editor = std::make_unique<table::TableEditor>(s, ui, neighbours);
    editor->Form_Load();
    editor->Form_Resize();
    editor->Form_Activate();
    editor->CN0_Click();
    editor->HScroll1_Change(kSpare - kSpareCol);
    ASSERT_EQ(s.table.TableFirstParam + kSpareCol, kSpare);
  }
  model::Session& s() { return t.session; }
  model::Base& b() { return t.base(); }
  testing_support::FakeGrid& grid(Control g) { return ui.grids[g]; }
  std::string journal() {
    const std::string path = s().journal.journalPath;
    return std::filesystem::exists(path) ? model::cp1251ToUtf8(testing_support::readBytes(path)) : std::string();
  }
  // The name box's text replaced as typed, then a key of it.
  void typeIntoNameBox(const std::string& text, int key) {
    ui.texts[Control::Text3] = text;
    editor->Text3_KeyPress(key);
  }
  void typeIntoCell(int row, int col, const std::string& keys) {
    grid(Control::Grid1).setRow(row);
    grid(Control::Grid1).setCol(col);
    editor->cellChange();
    editor->Grid1_Click();
    for (std::size_t pos = 0; pos < keys.size();) {
      int k = model::cp1251CodeOf(model::decodeUtf8(keys, pos));
      editor->Grid1_KeyDown(k >= '0' && k <= '9' ? k : 0, 0);
      editor->Grid1_KeyPress(k);
    }
  }
};

TEST_F(NamesRowStation, AClickOnANamesRowEditsTheColumnsNameAndNoRecordsCell) {
  for (Control g : {Control::Grid2, Control::Grid1}) {
    SCOPED_TRACE(g == Control::Grid2 ? "state grid" : "data grid");
    const int col = 2, p = s().table.TableFirstParam + col;
    // The data grid's current cell is a record's: the name must not reach it.
    grid(Control::Grid1).setRow(1);
    grid(Control::Grid1).setCol(col);
    const model::Cell cell = b().ValueTable(p, s().table.TableFirstRecord + 1);
    const std::string before(b().ParamNames(p).textView());
    s().storage.TableStructureEdited = 0;

    editor->namesRowClick(g, col);
    ASSERT_TRUE(ui.shown[Control::SSPanel3]);
    EXPECT_EQ(ui.focus, Control::Text3);
    EXPECT_EQ(ui.texts[Control::Text3], before);
    // Escape: the name as it was.
    typeIntoNameBox("Что-то", 27);
    EXPECT_EQ(b().ParamNames(p).textView(), before);
    EXPECT_FALSE(ui.shown[Control::SSPanel3]);

    // Enter: the name as the box's rules make it, in the name and in both grids' names row.
    editor->namesRowClick(g, col);
    typeIntoNameBox("Стаж, \"лет\"", 13);
    EXPECT_EQ(b().ParamNames(p).textView(), "Стаж  'лет'");
    EXPECT_EQ(grid(Control::Grid1).textMatrix(0, col), "Стаж  'лет'");
    EXPECT_EQ(grid(Control::Grid2).textMatrix(0, col), "Стаж  'лет'");
    EXPECT_TRUE(b().ValueTable(p, s().table.TableFirstRecord + 1).identical(cell));
    EXPECT_FALSE(ui.shown[Control::SSPanel3]);
    EXPECT_EQ(ui.focus, Control::Grid1);
    // Names reach the file only by the full save.
    EXPECT_EQ(s().storage.TableStructureEdited, 1);
    EXPECT_EQ(journal(), "");
  }
}

TEST_F(NamesRowStation, ASpareColumnNamedInItsNamesRowBecomesTheLastParameter) {
  editor->namesRowClick(Control::Grid2, kSpareCol);
  typeIntoNameBox("Стаж", 13);
  EXPECT_EQ(b().ParamCount, kSpare);
  EXPECT_EQ(b().ParamTypes(kSpare), model::ParamType::Number);
  EXPECT_EQ(b().ParamNames(kSpare).textView(), "Стаж");
}

TEST_F(NamesRowStation, AValueTypedIntoASpareColumnWaitsForTheFullSaveThatClosingOffersOnce) {
  b().ParamTypes(kSpare) = model::ParamType::Number;
  typeIntoCell(4, kSpareCol, "17");
  typeIntoCell(5, kSpareCol, "");  // the cell left
  EXPECT_EQ(b().ValueTable(kSpare, 4).asNumber(), 17);
  EXPECT_EQ(b().ParamCount, kSpare);
  EXPECT_EQ(s().table.TableCellPending, 0);
  EXPECT_EQ(s().storage.TableStructureEdited, 1);
  EXPECT_EQ(journal(), "");
  // A cell of the file's own parameters is journalled as ever.
  const int numberCol = 8 - s().table.TableFirstParam;
  ASSERT_EQ(b().ParamTypes(8), model::ParamType::Number);
  typeIntoCell(4, numberCol, "5");
  editor->Form_Unload();
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{});
  EXPECT_EQ(std::count(neighbours.log.begin(), neighbours.log.end(), "TEXsave"), 1);
  EXPECT_EQ(journal(), "4,8,5\r\n");
}

TEST_F(NamesRowStation, TheTablesFullSaveWritesAnUnnamedSpareColumnWithItsValues) {
  model::SetBasePaths(s());
  b().ParamTypes(kSpare) = model::ParamType::Number;
  typeIntoCell(4, kSpareCol, "17");
  typeIntoCell(5, kSpareCol, "");
  ASSERT_EQ(b().ParamCount, kSpare);
  editor->Label13_Click();
  EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{"СОХРАНЕНО УСПЕШНО !"});

  table_test::TableBase other;
  other.session.storage.paths.BasePath = s().storage.paths.BasePath;
  model::SetBasePaths(other.session);
  model::ReadDatabase(other.session, s().storage.paths.BasePath);
  const model::Base& file = other.base();
  ASSERT_EQ(file.ParamCount, kSpare);
  EXPECT_EQ(file.ParamTypes(kSpare), model::ParamType::Number);
  EXPECT_EQ(file.ValueTable(kSpare, 4).asNumber(), 17);
  EXPECT_TRUE(file.ParamNames(kSpare).isEmpty());
}

TEST(RecountKeepingValues, TrailingUnnamedParametersGoUnlessTheyHoldValues) {
  struct Case {
    const char* what;
    bool valueIn11, valueIn12;
    int count;
  };
  for (const Case& c : {Case{"none holds values", false, false, 10}, Case{"the last holds one", false, true, 12},
                        Case{"one between", true, false, 11}}) {
    SCOPED_TRACE(c.what);
    table_test::TableBase t{30, 12};
    model::Base& b = t.base();
    for (int p : {11, 12}) b.ParamNames(p).clear();
    if (c.valueIn11) b.ValueTable(11, 30) = num(3);
    if (c.valueIn12) b.ValueTable(12, 1) = txt("x");
    services::RecountParametersKeepingValues(b);
    EXPECT_EQ(b.ParamCount, c.count);
    EXPECT_EQ(b.ParamCountV.asNumber(), c.count);
  }
}

}  // namespace table_names_row
