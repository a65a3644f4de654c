// The table window's structure and row commands from its menus and panels: the sorts, the
// column-deletion panel, the decomposition panel with its list, and the dated import.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "../../platform/input.h"
#include "platform/clipboard.h"
#include "support/base_builder.h"
#include "texbase_fixture.h"

namespace {

using table::Control;
using table::TEXBASE;
using table_test::screenshot;

struct StructureWindowTest : ::testing::Test, table_test::TexbaseFixture {
  StructureWindowTest() {
    s.formats.decimalSeparator = ',';
    testing_support::BaseBuilder built;
    built.counts(6, 6, 3).reserves(100, 4, 3);
    for (int p = 1; p <= 6; ++p) {
      built.param(p, "Пар" + std::to_string(p), p == 1 ? model::ParamType::Quality : model::ParamType::Number);
      built.states(p, {"нет", "да", "не знаю"});
    }
    built.names({"Бром", "Азот", "Бор", "02.02.23", "Цинк", "01.02.23"});
    built.numbers(2, {5, 2, 2, 1, 9, 8});
    built.numbers(1, {1, 2, 2, 3, 1, 2});
    built.build(s);
    s.storage.paths.BasePath = dir.file("base.kvr");
    s.storage.paths.BaseName = "base";
    s.storage.BaseOpenForSave = model::Cell::number(1);
  }
  TEXBASE& show() {
    platform::ShowFormByCode(s, 45);
    QApplication::processEvents();
    return *window();
  }
  QPushButton& button(TEXBASE& w, Control panel, const char* caption) {
    for (QPushButton* b : w.control(panel).findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(caption)) return *b;
    throw std::runtime_error(caption);
  }
  std::string name(int r) { return model::cellText(s.base.ValueTable(0, r)); }
};

TEST_F(StructureWindowTest, TheRowsMenuSortsByNameAndByTheCurrentColumn) {
  TEXBASE& w = show();
  w.menuItem("UpStr").trigger();
  EXPECT_EQ(name(1), "02.02.23");  // the exchange scan is not stable
  EXPECT_EQ(name(2), "01.02.23");
  EXPECT_EQ(name(3), "Азот");
  EXPECT_EQ(w.Grid8().textMatrix(3, 0), "Азот");
  EXPECT_EQ(s.storage.TableStructureEdited, 1);
  w.Grid1().setCol(2);
  w.menuItem("UpStPar").trigger();
  std::vector<double> values;
  for (int r = 1; r <= 6; ++r) values.push_back(s.base.ValueTable(2, r).asNumber());
  EXPECT_EQ(values, (std::vector<double>{1, 2, 2, 5, 8, 9}));
  screenshot(w, "texbase_sorted");
}

TEST_F(StructureWindowTest, TheDeletionPanelDeletesTheMarkedRangeOfColumns) {
  TEXBASE& w = show();
  testing_support::click(w.La01(2), w.La01(2).rect().center());
  w.menuItem("OpSt").trigger();
  ASSERT_TRUE(w.control(Control::SSPanel2).isVisible());
  EXPECT_EQ(w.box(Control::Text5).text(), "2");
  w.box(Control::Text6).setText("3");
  screenshot(w, "texbase_column_deletion");
  button(w, Control::SSPanel2, "ВЫПОЛНИТЬ").click();
  EXPECT_EQ(s.base.ParamCount, 4);
  EXPECT_EQ(model::cellText(s.base.ParamNames(2)), "Пар4");
  EXPECT_FALSE(w.control(Control::SSPanel2).isVisible());
  EXPECT_EQ(w.Grid1().textMatrix(0, 2), "Пар4");
}

TEST_F(StructureWindowTest, TheDecompositionPanelListsTheStatesAndTheirChoice) {
  for (int k = 1; k <= 3; ++k) s.base.ConditionMatrix(k, 1) = model::Cell::number(k == 2 ? 2 : 1);
  TEXBASE& w = show();
  testing_support::click(w.La01(1), w.La01(1).rect().center());
  w.menuItem("RppF").trigger();
  ASSERT_TRUE(w.control(Control::Panel4).isVisible());
  ASSERT_EQ(w.List2().count(), 3);
  EXPECT_EQ(w.List2().List(0), " нет ");
  EXPECT_TRUE(w.List2().item(1)->isSelected());
  w.List2().item(2)->setSelected(true);
  EXPECT_EQ(s.base.ConditionMatrix(3, 1).asNumber(), 2);
  screenshot(w, "texbase_decomposition");
  button(w, Control::Panel4, "ДОБАВИТЬ НОВЫХ ПУСТЫХ СТОЛБЦОВ В БАЗУ если недостаточно").click();
  EXPECT_EQ(neighbours.log.back(), "KR_KA");
  button(w, Control::Panel4, "Д А Л Е Е - разложить как факторы в конец базы данных").click();
  EXPECT_EQ(s.base.ParamCount, 9);
  EXPECT_EQ(model::cellText(s.base.ParamNames(7)), "=== Пар1 ===");
  EXPECT_EQ(model::cellText(s.base.ParamNames(9)), "не знаю");
  EXPECT_FALSE(w.control(Control::Panel4).isVisible());
}

TEST_F(StructureWindowTest, TheDatedImportPanelShowsTheClipboardTableAndAppendsIt) {
  TEXBASE& w = show();
  platform::Clipboard().setText("Дата\tЦена\tОбъём\r\n01-02-23\t1,5\t\r\n02-02-23\t2\t7\r\n");
  w.menuItem("Dob_Forex").trigger();
  ASSERT_TRUE(w.control(Control::Pic_Forex).isVisible());
  w.box(Control::ColSt).setText("3");
  w.box(Control::Tnazv).setText("Курсы");
  for (platform::Label* l : w.control(Control::Pic_Forex).findChildren<platform::Label*>())
    if (l->text() == QString::fromUtf8("1. Показать")) testing_support::click(*l, l->rect().center());
  EXPECT_EQ(w.Grid4().rows(), 3);
  EXPECT_EQ(w.Grid4().textMatrix(1, 1), "1,5");
  button(w, Control::Pic_Forex, "3. дата к 00.00.00").click();
  EXPECT_EQ(w.Grid4().textMatrix(2, 0), "02.02.23");
  screenshot(w, "texbase_dated_import");
  for (platform::Label* l : w.control(Control::Pic_Forex).findChildren<platform::Label*>())
    if (l->text() == QString::fromUtf8("4. Установить")) testing_support::click(*l, l->rect().center());
  EXPECT_EQ(s.base.ParamCount, 9);
  EXPECT_EQ(model::cellText(s.base.ParamNames(7)), "Курсы");
  EXPECT_EQ(s.base.ValueTable(8, 6).asNumber(), 1.5);
  EXPECT_EQ(s.base.ValueTable(9, 4).asNumber(), 7);
}

}  // namespace
