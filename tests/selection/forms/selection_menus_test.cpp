// The menus, buttons and panels of both selection windows offscreen: the exports from the
// EXPORT menu and the buttons, the export menu opened by its form code, the payment table's
// item, the 10 000 limit of the list report, the decomposition panel and VIB2's analysis menu.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include "selection_forms_fixture.h"

namespace selection_window_test {
namespace selection_menus {

// Tests the menus, buttons and panels of VIB2_COM and VIB2 without writing a workbook. An export
// run from the form goes through two hooks: one supplies this writer, which only counts text
// cells, the other receives the path of the finished sheet. Unlike the count, which the writer
// adds to, the other results are read from the clipboard, the shown messages, the base and the
// visibility of menu items and panels.
class NullSheet : public services::SheetWriter {
 public:
  // Keeps a reference, so the caller's counter must outlive the writer and can still be read once
  // the writer is gone.
  explicit NullSheet(int& texts) : texts_(texts) {}
  void setColumnWidth(int, double) override {}
  void writeText(int, int, const std::string&, const services::SheetCellFormat&) override { ++texts_; }
  void writeNumber(int, int, double, const services::SheetCellFormat&) override {}
  void writeBlank(int, int, const services::SheetCellFormat&) override {}
  void mergeCells(int, int, int, int, const std::string&, const services::SheetCellFormat&) override {}
  // Reports success, so the export can go on to hand over the path.
  bool close() override { return true; }

 private:
  int& texts_;
};

// Each of the three states of kGroup occurs in the six records. No selection is run here, so a
// test that needs one presses VIBO itself.
struct SelectionMenus : SelectionForms {
  void SetUp() override {
    SelectionForms::SetUp();
    for (int r = 1; r <= 6; ++r) base().ValueTable(0, r) = txt("Имя" + std::to_string(r));
    column(kGroup, {num(1), num(2), num(3), num(1), num(2), num(1)});
  }
};

TEST_F(SelectionMenus, TheExportMenuCopiesAndWritesTheSelection) {
  auto& f = show<selection::forms::VIB2_COM>();
  f.VIBO_Click();
  QAction* copy = action(f, "Копия таблицы выборки (EXCEL - специальная вставка - текст)");
  ASSERT_NE(copy, nullptr);
  QApplication::clipboard()->clear();
  copy->trigger();
  const QString text = QApplication::clipboard()->text();
  // One line for the headings and one for each of the six selected records.
  EXPECT_EQ(text.count('\n'), 7);
  EXPECT_TRUE(text.startsWith("ФИО\tВес"));

  int texts = 0;
  std::string shown;
  // Both hooks capture locals of this test by reference, so exports may run only while its body
  // does.
  f.setExportHooks([&](const std::string&) { return std::make_unique<NullSheet>(texts); },
                   [&](const std::string& p) {
                     shown = p;
                     return true;
                   });
  QAction* sheet = action(f, "экспорт выборки в EXCEL");
  ASSERT_NE(sheet, nullptr);
  sheet->trigger();
  EXPECT_GT(texts, 13);
  EXPECT_NE(shown.find("/EXCEL/выборка_15-12-2026_10-00-00.xlsx"), std::string::npos);
  // Back to zero, so the second count comes from the button's export alone.
  texts = 0;
  f.VEXL().click();
  EXPECT_GT(texts, 13);
  EXPECT_TRUE(dialogs.texts().empty());
}

TEST_F(SelectionMenus, TheFormCodeShowsTheExportMenuClosedAndThePaymentItemFollowsTheSetting) {
  session.windowOptions.ShowPayments = 0;
  auto& f = show<selection::forms::VIB2_COM>();
  EXPECT_FALSE(f.paymentsItem()->visible());
  f.prepareForCode(services::BeforeShow::ShowThenExportMenu);
  QApplication::processEvents();
  // The menu stands in the bar; nothing drops it down over the window's cells.
  EXPECT_TRUE(f.subEXP()->visible());
  ASSERT_NE(f.subEXP()->menu(), nullptr);
  EXPECT_FALSE(f.subEXP()->menu()->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  // The setting is changed between two openings: the form is unloaded and deleted, and the item is
  // looked at again in a new one.
  f.Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  session.windowOptions.ShowPayments = 1;
  auto& again = show<selection::forms::VIB2_COM>();
  EXPECT_TRUE(again.paymentsItem()->visible());
}

TEST_F(SelectionMenus, TheListReportOfMoreThan10000RecordsIsRefused) {
  auto& f = show<selection::forms::VIB2_COM>();
  // The limit is tested through the count cell alone, without building a base of that size.
  base().SelectionList(0) = 10001;
  QAction* table = action(f, "Таблица выборки");
  ASSERT_NE(table, nullptr);
  table->trigger();
  EXPECT_EQ(dialogs.texts().back(), selection::kTooManyForList);
}

TEST_F(SelectionMenus, TheDecompositionPanelShowsTheFreeColumnsAndAppendsTheFactors) {
  auto& f = show<selection::forms::VIB2_COM>();
  QAction* item = action(f, "Разложить качественные параметры как факторы в конец анкеты");
  ASSERT_NE(item, nullptr);
  item->trigger();
  EXPECT_TRUE(f.INFORMi().isVisible());
  // Free columns are the capacity less the parameters in use, so each appended factor lowers the
  // label by one.
  const int free = base().ParamCapacity - base().ParamCount;
  EXPECT_EQ(f.Label18().caption(), std::to_string(free));
  shot(f, "VIB2_COM_INFORMi");
  f.decompositionButton("Vib22").click();
  // The mark chooses kGroup for the decomposition and has to be set before RAZLO is pressed.
  base().ConditionMatrix(selection::MarkColumn, kGroup) = num(selection::MarkedValue);
  // Read just before the press, so the difference of 4 is what RAZLO alone appended.
  const int m = base().ParamCount;
  f.decompositionButton("RAZLO").click();
  EXPECT_EQ(base().ParamCount, m + 4);  // the heading and three states
  EXPECT_EQ(f.Label18().caption(), std::to_string(free - 4));
  EXPECT_EQ(dialogs.texts().back(), selection::kDecompositionDone);
}

TEST_F(SelectionMenus, VIB2sAnalysisMenuIsShown) {
  auto& f = show<selection::forms::VIB2>();
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(f.Mnu7(i), nullptr);
    EXPECT_TRUE(f.Mnu7(i)->isVisible()) << i;
  }
  EXPECT_EQ(f.Mnu7(4)->caption(), "достоверность разности м-ду выборками");
  shot(f, "VIB2_analysis");
  ASSERT_NE(action(f, "Безусловное исключение"), nullptr);
  ASSERT_NE(action(f, "(разложить качество как факторы в конец анкеты)"), nullptr);
}

}  // namespace selection_menus
}  // namespace selection_window_test
