// The column operations window and the clipboard append window beside the table editor,
// offscreen: menus, fields, execute and the table refilled; the table laid out, mapped and
// appended.

#include "table/forms/OPERATE.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "../fake_surface.h"
#include "../table_base.h"
#include "model/cp1251.h"
#include "platform/input.h"
#include "shell/forms/window_catalogue.h"
#include "table/forms/DobDDD.h"
#include "table/forms/TEXBASE.h"

namespace {

using table::OperationItem;
using table::OpField;
using table_test::num;
using table_test::txt;

// With VORTELA_SCREENSHOTS set to a folder, the window is saved there as a picture.
void saveShot(QWidget& w, const std::string& name) {
  // Without the variable nothing is saved, and an ordinary run leaves no pictures behind.
  const char* folder = std::getenv("VORTELA_SCREENSHOTS");
  if (folder == nullptr) return;
  // Lets waiting layout and paint events run first, so the picture shows the window's present
  // state.
  QApplication::processEvents();
  w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// Feeds the append window from content, so the tests neither depend on nor disturb the system
// clipboard. Clearing is ignored and keeps the prepared text.
struct FakeClipboard : services::TextClipboard {
  std::string content;
  void clear() override {}
  void setText(const std::string& t) override { content = t; }
  std::string text() const override { return content; }
};

// Member order matters: the two FakeLines keep references to lines, which is therefore declared
// before them and destroyed after them.
struct OperateWindowTest : ::testing::Test {
  table_test::TableBase t{30, 12};
  model::Session& s = t.session;
  table_test::RecordingNeighbours neighbours;
  std::vector<std::string> lines;
  table_test::FakeLine nameLine{"name", lines};
  table_test::FakeLine cellLine{"cell", lines};
  FakeClipboard clipboard;

  OperateWindowTest() {
    s.programSettings.BaseExtension = "kvr";
    s.programSettings.BaseExtensionDot = ".kvr";
    s.loadFlags.BaseOpened = 1;
    const std::string folder = t.dir.path().string();
    // Both journal paths name one file in the temporary folder, so a test finds the written
    // entries there whichever path was used.
    s.journal.journalPath = s.journal.baseFolderJournalPath = folder + "/baza.izm";
    s.journal.lockPath = folder + "/baza.lck";
    s.journal.allocatorPath = folder + "/baza.ind";
    s.storage.RecordsAtLoad = 30;
    for (int r = 1; r <= 30; ++r) {
      // Column 2 holds r and column 8 holds 10r, which makes results easy to foresee: record 3 has
      // 3 and 30.
      t.base().ValueTable(2, r) = num(r);       // a number column
      t.base().ValueTable(8, r) = num(r * 10);  // another
    }
    platform::WindowRegistry& windows = platform::windowsOf(s);
    // The catalogue goes first and the two factories after it, so that the table and append
    // windows are built with this fixture's neighbours, pending lines and clipboard.
    shell::registerWindows(windows);
    windows.registerForm(table::TEXBASE::ClassName, [this](model::Session& session) {
      auto w = std::make_unique<table::TEXBASE>(session);
      w->setNeighbours(&neighbours);
      w->setPendingLines(&nameLine, &cellLine);
      return w;
    });
    windows.registerForm(table::DobDDD::ClassName, [this](model::Session& session) {
      auto w = std::make_unique<table::DobDDD>(session);
      w->setClipboard(&clipboard);
      return w;
    });
  }
  // Windows hold pointers to neighbours, the lines and the clipboard. The destructor's body runs
  // before members are destroyed, so unloading here ends the windows while those objects still
  // exist.
  ~OperateWindowTest() override { platform::windowsOf(s).unloadAll(); }

  // Opens the table window by its form code and then looks it up by class name. The registry keeps
  // the window; the reference holds until it is unloaded.
  table::TEXBASE& table() {
    platform::ShowFormByCode(s, 45);
    QApplication::processEvents();
    auto* w = static_cast<table::TEXBASE*>(platform::windowsOf(s).find(table::TEXBASE::ClassName));
    EXPECT_NE(w, nullptr);
    return *w;
  }
};

TEST_F(OperateWindowTest, AnOperationRewritesAColumnAndTheTableShowsIt) {
  table::TEXBASE& tex = table();
  tex.editor().CN0_Click();
  // Column 9 is empty at the start, so the "33" seen later in this cell can come from nothing but
  // the operation.
  ASSERT_EQ(tex.Grid1().textMatrix(3, 9), "");
  tex.menuItem("ArOp").trigger();  // "арифметические операции со столбцами"
  QApplication::processEvents();
  auto* shown = static_cast<table::OPERATE*>(platform::windowsOf(s).find(table::OPERATE::ClassName));
  ASSERT_NE(shown, nullptr);
  table::OPERATE& w = *shown;
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.caption(), "Операции со столбцами");
  EXPECT_EQ(w.Command1().text().toStdString(), "ВЫПОЛНИТЬ");
  EXPECT_FALSE(w.field(OpField::Combo1).isVisible());
  // One entry more than the parameter capacity, because entry 0 is not one of the numbered
  // parameters. List index and parameter number are thus equal, and setListIndex(2) picks
  // parameter 2.
  ASSERT_EQ(w.Combo1().ListCount(), s.base.ParamCapacity + 1);
  EXPECT_EQ(w.Combo1().List(2), " 2 Пар2");
  saveShot(w, "operate_loaded");

  w.menuItem(OperationItem::SUMM).trigger();
  EXPECT_EQ(w.Command1().text().toStdString(), "выполнить суммирование");
  EXPECT_EQ(w.Label1().caption(), "+");
  for (OpField f : {OpField::Combo1, OpField::Combo2, OpField::Combo3, OpField::Check3D2, OpField::Check3D8,
                    OpField::Check3D4, OpField::Label1, OpField::Label7})
    EXPECT_TRUE(w.field(f).isVisible()) << static_cast<int>(f);
  EXPECT_FALSE(w.field(OpField::Text8).isVisible());
  EXPECT_FALSE(w.field(OpField::Text6).isVisible());

  // No result column chosen: refused, nothing written.
  w.Combo1().setListIndex(2);
  // Both operands are chosen and the result column is still missing, so the refusal has a single
  // cause.
  w.Combo2().setListIndex(8);
  testing_support::click(w.Command1(), w.Command1().rect().center());
  EXPECT_EQ(t.dialogs.texts().back(), "Задайте столбец записи");
  // The refusal comes before any cell is written; an empty cell has length 0.
  EXPECT_EQ(s.base.ValueTable(9, 3).length(), 0);

  w.Combo3().setListIndex(9);
  EXPECT_EQ(w.operations().pickedResult(), 9);
  saveShot(w, "operate_sum");
  testing_support::click(w.Command1(), w.Command1().rect().center());
  // Record 3: 3 from column 2 plus 30 from column 8 gives 33.
  EXPECT_EQ(s.base.ValueTable(9, 3).asNumber(), 33);
  // The result column is turned into a number column, and the structure flag below is raised along
  // with it.
  EXPECT_EQ(s.base.ParamTypes(9), model::ParamType::Number);
  EXPECT_EQ(s.storage.TableStructureEdited, 1);
  EXPECT_EQ(tex.Grid1().textMatrix(3, 9), "33");  // the table refilled, its head too
  EXPECT_EQ(tex.Grid1().textMatrix(0, 9), "Пар9");

  // The number operand swaps the second list for the number box.
  testing_support::click(w.check(OpField::Check3D8), QPoint(5, 5));
  EXPECT_TRUE(w.field(OpField::Text8).isVisible());
  EXPECT_FALSE(w.field(OpField::Combo2).isVisible());
  // The number takes the place of the second column as operand. Column 2 is still picked in the
  // first list and column 9 as the result.
  w.box(OpField::Text8).setText("2");
  w.menuItem(OperationItem::UM).trigger();
  EXPECT_TRUE(w.field(OpField::Text8).isVisible());  // the box stays checked across items
  testing_support::click(w.Command1(), w.Command1().rect().center());
  // 3 * 2 = 6. The earlier 33 is overwritten and plays no part in the product.
  EXPECT_EQ(s.base.ValueTable(9, 3).asNumber(), 6);
  EXPECT_EQ(tex.Grid1().textMatrix(3, 9), "6");
  saveShot(w, "operate_multiply_number");

  // Renaming the picked result parameter by typing in its box.
  w.Combo3().setText("  Итог");
  // The leading spaces typed in the box are not stored in the name.
  EXPECT_EQ(model::cellText(s.base.ParamNames(9)), "Итог");
  // Redraws the table before its head is read, so the new name can be seen there.
  tex.RefreshVisible();
  EXPECT_EQ(tex.Grid1().textMatrix(0, 9), "Итог");
}

TEST_F(OperateWindowTest, EveryOperationShowsItsOwnFields) {
  table();
  table::OPERATE& w = table::openColumnOperations(s);
  // One operation with the fields it must show and a choice of those it must hide. The shot name
  // also labels a failed check, since the loop itself does not say which case failed.
  struct Case {
    OperationItem item;
    const char* shot;
    std::vector<OpField> shownFields;
    std::vector<OpField> hiddenFields;
  };
  const Case cases[] = {
      {OperationItem::OKR,
       "operate_round",
       {OpField::Combo1, OpField::Text6, OpField::Label2},
       {OpField::Combo2, OpField::Combo3, OpField::Text2}},
      {OperationItem::ZZMM,
       "operate_replace",
       {OpField::Combo1, OpField::Combo3, OpField::Text2, OpField::Text3, OpField::Label8, OpField::Check3D1,
        OpField::Check3D2, OpField::Te10, OpField::Te11, OpField::M10_11},
       {OpField::Combo2, OpField::Text1, OpField::Text6}},
      {OperationItem::NOM, "operate_selection", {OpField::Combo3, OpField::Text6}, {OpField::Combo1}},
      {OperationItem::dlina,
       "operate_length",
       {OpField::Combo1, OpField::Chk11posle, OpField::Chk11, OpField::TxtDLI},
       {OpField::Combo3, OpField::Text6}},
      {OperationItem::DOPIS,
       "operate_fill",
       {OpField::Combo1, OpField::Combo2, OpField::Combo3, OpField::ToPust},
       {OpField::Check3D8, OpField::Text8}},
      {OperationItem::PorNumeracia, "operate_numbering", {OpField::Combo3}, {OpField::Combo1, OpField::Combo2}},
  };
  // All cases run in one window, so fields left over from the previous operation are tested too:
  // rounding shows Text6, and the replacement that follows must hide it again.
  for (const Case& c : cases) {
    w.menuItem(c.item).trigger();
    for (OpField f : c.shownFields) EXPECT_TRUE(w.field(f).isVisible()) << c.shot << " " << static_cast<int>(f);
    for (OpField f : c.hiddenFields) EXPECT_FALSE(w.field(f).isVisible()) << c.shot << " " << static_cast<int>(f);
    EXPECT_TRUE(w.Command2().isVisible());
    saveShot(w, c.shot);
  }
  w.menuItem(OperationItem::OKR).trigger();
  // Choosing rounding fills in a default step, written with a decimal comma.
  EXPECT_EQ(w.box(OpField::Text6).text(), "0,01");
  w.menuItem(OperationItem::ZZMM).trigger();
  testing_support::click(w.check(OpField::Check3D1), QPoint(5, 5));
  // Ticking Check3D1 swaps the column list for the Text1 box, the reverse of what the replace case
  // above expects.
  EXPECT_TRUE(w.field(OpField::Text1).isVisible());
  EXPECT_FALSE(w.field(OpField::Combo1).isVisible());
  saveShot(w, "operate_replace_range");

  // The close picture unloads the window.
  testing_support::click(w.Image6(), w.Image6().rect().center());
  // Events run before the registry is asked, so an unload put off until after the click has been
  // carried out.
  QApplication::processEvents();
  EXPECT_EQ(platform::windowsOf(s).find(table::OPERATE::ClassName), nullptr);
}

TEST_F(OperateWindowTest, TheClipboardTableIsMappedAndAppendedAsNewRecords) {
  table::TEXBASE& tex = table();
  // Frees the name of state 2, so that the unknown answer "другой" has a place to go as a new
  // state.
  s.base.StateNames(1, 2).clear();
  // Cells are parted by tabs and rows by line ends, with the headings in the first row. "П1С1" is
  // meant to match an existing state and "1,5" brings a decimal comma.
  clipboard.content = "Имя\tОтвет\tВес\tЗаметка\r\nНовый 1\tП1С1\t1,5\tпервая\r\nНовый 2\tдругой\t2\tвторая\r\n";
  tex.menuItem("DobDDD").trigger();  // the rows menu's "добавить данные"
  QApplication::processEvents();
  auto* shown = static_cast<table::DobDDD*>(platform::windowsOf(s).find(table::DobDDD::ClassName));
  ASSERT_NE(shown, nullptr);
  table::DobDDD& w = *shown;
  EXPECT_EQ(w.caption(), " добавить данные");
  EXPECT_TRUE(w.Grid4().isVisible());
  EXPECT_TRUE(w.Panel3D10().isVisible());
  EXPECT_EQ(w.Check3D1().value(), 1);
  // The pasted headings land in grid row 3 and the data in rows 4 and 5, so cell (5, 3) is the "2"
  // of the second record.
  EXPECT_EQ(w.Grid4().textMatrix(3, 1), "Имя");
  EXPECT_EQ(w.Grid4().textMatrix(5, 3), "2");
  saveShot(w, "dobddd_read");

  testing_support::click(w.Command8(), w.Command8().rect().center());
  EXPECT_FALSE(w.Panel3D10().isVisible());
  // Twelve parameters and one further entry, 13 in all.
  EXPECT_EQ(w.ANKDOP().ListCount(), 13);
  EXPECT_EQ(w.Grid4().textMatrix(0, 2), " 1 качество");
  // The first new row already shows its future record number, the one after the present 30.
  EXPECT_EQ(w.Grid4().textMatrix(4, 0), "31");
  saveShot(w, "dobddd_mapped");

  testing_support::click(w.DOBA(), w.DOBA().rect().center());
  EXPECT_EQ(s.base.RecordCount, 32);
  EXPECT_EQ(model::cellText(s.base.ValueTable(0, 32)), "Новый 2");
  // The unknown answer became the name of the freed state 2, and record 32 stores that state's
  // number instead of the text.
  EXPECT_EQ(model::cellText(s.base.StateNames(1, 2)), "другой");
  EXPECT_EQ(s.base.ValueTable(1, 32).asNumber(), 2);
  // The comma in "1,5" was read as a decimal sign.
  EXPECT_EQ(s.base.ValueTable(2, 31).asNumber(), 1.5);
  // The journal is kept in code page 1251, so it is converted before being compared with the UTF-8
  // text of this source.
  const std::string journal = model::cp1251ToUtf8(testing_support::readBytes(s.journal.journalPath));
  // Entries are triples of record, parameter and value, with parameter 0 as the record's name.
  // Texts are quoted, numbers use a point, and a quality value is written as its state number:
  // 32,1,2 is state 2 in parameter 1. Each record ends its own line.
  EXPECT_EQ(journal,
            "31,0,\"Новый 1\",31,1,1,31,2,1.5,31,3,\"первая\"\r\n"
            "32,0,\"Новый 2\",32,1,2,32,2,2,32,3,\"вторая\"\r\n");
  tex.editor().CKon_Click();
  tex.RefreshVisible();
  saveShot(tex, "dobddd_table_after");
}

TEST_F(OperateWindowTest, AClipboardWithoutATableClosesTheAppendWindow) {
  table();
  // A single line with no tab gives neither columns nor data rows, so it does not count as a
  // table.
  clipboard.content = "одна строка\r\n";
  table::openClipboardAppend(s);
  // The window is closed while events are handled, so they are run, twice, before the registry is
  // asked for it.
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(t.dialogs.texts().back(), "Нет копии импортируемой таблицы");
  EXPECT_EQ(platform::windowsOf(s).find(table::DobDDD::ClassName), nullptr);
}

}  // namespace
