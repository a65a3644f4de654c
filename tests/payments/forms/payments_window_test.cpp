// The price window and the payment statistics windows offscreen: the three steps of a price
// list with their grids, the statistics panel, the payment table after an evaluation with
// payments, its font arrows and settings, and the twin window. With VORTELA_SCREENSHOTS
// naming a folder, the windows are saved there as pictures after each step.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <cstdlib>
#include <filesystem>

#include "design/design_base.h"
#include "model/base_file.h"
#include "model/form_settings.h"
#include "payments/comparison_rows.h"
#include "payments/forms/STA_OPL_ZAGR.h"
#include "payments/forms/STA_STAT.h"
#include "platform/form.h"
#include "selection/evaluation.h"
#include "services/stat_state.h"
#include "services/structure_save.h"
#include "shell/forms/window_catalogue.h"
#include "stats/stat_tables.h"

namespace payments_window_test {

using design_test::num;
using design_test::txt;
using payments::forms::STA_OPL_ZAGR;
using payments::forms::STA_OTCHET;
using payments::forms::STA_STAT;

std::string priceTable(int lines) {
  std::string text;
  for (int r = 1; r <= lines; ++r)
    text += "K" + std::to_string(r) + "\tУслуга номер " + std::to_string(r) + "\t" + std::to_string(100 * r) + "\t\t" +
            std::to_string(150 * r) + "\t\t\t\t\r\n";
  return text;
}

struct PaymentWindows : ::testing::Test {
  design_test::SharedBase shared;
  std::unique_ptr<design_test::Workstation> w;

  void SetUp() override {
    shared.write(design_test::questionnaire(6, 5, 40, 20, 3, 40));
    w = shared.open();
    b().ParamNames(0) = txt("ФИО");
    stats::BuildStatisticalTables(w->s().statTables);
    shell::registerWindows(platform::windowsOf(w->s()));
  }
  void TearDown() override {
    if (w) platform::windowsOf(w->s()).unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  template <class F>
  F& open() {
    auto* f = static_cast<F*>(platform::windowsOf(w->s()).load(F::ClassName));
    f->Show();
    QApplication::processEvents();
    return *f;
  }
  void screenshot(QWidget& widget, const std::string& name) {
    QApplication::processEvents();
    const QPixmap shot = widget.grab();
    ASSERT_FALSE(shot.isNull());
    if (const char* folder = std::getenv("VORTELA_SCREENSHOTS"))
      shot.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
  }
  model::Base& b() { return w->b(); }
};

TEST_F(PaymentWindows, ThePriceListIsShownGivenRoomAndInstalled) {
  STA_OPL_ZAGR& f = open<STA_OPL_ZAGR>();
  EXPECT_EQ(f.windowTitle().toStdString(), "СТАТИСТИКА");
  EXPECT_FALSE(f.Grid4().isVisible());
  EXPECT_FALSE(f.Copy4().isVisible());
  // Of the bottom panel only "COPY" is offered; the statistics panel's commands stay hidden.
  EXPECT_TRUE(f.CGr3().isVisible());
  EXPECT_FALSE(f.C_OPL().isVisible());
  EXPECT_FALSE(f.Command5().isVisible());
  EXPECT_FALSE(f.Command1().isVisible());
  screenshot(f, "sta_opl_zagr_opened");

  QApplication::clipboard()->setText(QString::fromStdString(priceTable(12)));
  f.ComPOK().click();
  ASSERT_TRUE(f.Grid4().isVisible());
  EXPECT_TRUE(f.Copy4().isVisible());
  EXPECT_EQ(f.Grid4().cols(), 12);
  EXPECT_EQ(f.Grid4().rows(), 13);
  EXPECT_EQ(f.Grid4().textMatrix(0, 3), "ОМС");
  EXPECT_EQ(f.Grid4().textMatrix(3, 2), "Услуга номер 3");
  screenshot(f, "sta_opl_zagr_step1");

  // "обратная копия" puts the grid back on the clipboard.
  QApplication::clipboard()->clear();
  f.Copy4().click();
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("№\tID \tname position\tОМС"));

  const int capacity = b().ParamCapacity;
  f.ComDOB().click();
  EXPECT_EQ(b().ParamCapacity, capacity + 13);
  EXPECT_EQ(model::numericValue(b().ParamReserve), 40);
  screenshot(f, "sta_opl_zagr_step2");

  f.TPust().setText("2");
  f.Tvib().setText("2");
  f.ChDOB().setValue(1);
  f.ComUST().click();
  EXPECT_EQ(b().ParamCount, 5 + 2 + 2 + 12);
  EXPECT_EQ(model::cellText(b().ParamNames(6)), "Выбор -1");
  EXPECT_EQ(model::cellText(b().StateNames(9 + 1, 1)), "100  K1  ОМС");
  EXPECT_EQ(model::cellText(b().StateNames(9 + 1, 2)), "ВМП(ОМС)");
  EXPECT_TRUE(services::structureChanged(w->s()));
  screenshot(f, "sta_opl_zagr_step3");

  // The panel, reached by its commands though they are not shown: LOAD lists, ВЫПОЛНИТЬ writes
  // the statistics beside the rows.
  selection::RunSelection(w->s());
  f.C_OPL().click();
  ASSERT_TRUE(f.Grid1().isVisible());
  EXPECT_FALSE(f.Grid4().isVisible());
  EXPECT_EQ(f.Grid1().textMatrix(1, 0), " 1. (кач) Пар1");
  EXPECT_EQ(f.Grid1().textMatrix(2, 0), "           >С1.1");
  screenshot(f, "sta_opl_zagr_panel_load");
  f.Command5().click();
  EXPECT_EQ(f.Grid1().cols(), 14);
  const int numberRow = 5;  // Пар1 with its 3 states, then Пар2
  ASSERT_EQ(f.Grid1().textMatrix(numberRow, 0), " 2. (чис) Пар2");
  EXPECT_EQ(f.Grid1().textMatrix(numberRow, 4), "203,5");
  screenshot(f, "sta_opl_zagr_panel_run");
  // A click on a quality row: the message; on a number row of one selection's statistics
  // nothing opens: there are no two selections to chart.
  f.Grid1().setRow(1);
  f.GGRR11();
  EXPECT_EQ(w->dialogs.texts().back(), "Это не числовой параметр");
  f.Grid1().setRow(numberRow);
  f.GGRR11();
  EXPECT_EQ(platform::windowsOf(w->s()).find("GST_VIB"), nullptr);

  // Closing after the installation offers to save the base.
  ASSERT_TRUE(platform::windowsOf(w->s()).unload(f));
  platform::Form* offer = platform::windowsOf(w->s()).find("TEXsave");
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->isVisible());
  platform::windowsOf(w->s()).unload(*offer);
}

TEST_F(PaymentWindows, ThePaymentTableAfterAnEvaluationWithPayments) {
  w->s().baseSettings.PaymentParam = 4;
  for (int r = 1; r <= 6; ++r) b().ValueTable(4, r) = txt(std::to_string(1000 * r) + " руб");
  b().ParamTypes(4) = model::ParamType::Text;
  w->s().formats.groupSeparator = " ";
  w->s().windowOptions.ShowPayments = 1;
  w->s().selection.SelectionRunFlag = 1;
  selection::RunSelection(w->s());
  services::StatState& st = w->s().stats;
  st.ComparisonTable.redim(12, 4);
  st.ComparisonTable(4, 1) = num(9);

  STA_STAT& f = open<STA_STAT>();
  EXPECT_EQ(f.windowTitle().toStdString(), "СТАТИСТИКА  ОПЛАТЫ по параметрам");
  EXPECT_FALSE(f.RASHET().isVisible());
  EXPECT_FALSE(f.ComALL().isVisible());
  platform::FlexGrid& g = f.Grid1();
  ASSERT_EQ(g.cols(), 6);
  EXPECT_EQ(g.textMatrix(2, 0), " 1.  Пар1");
  EXPECT_EQ(g.textMatrix(2, 3), "6");
  EXPECT_EQ(g.textMatrix(3, 1), "2");  // records 1 and 4 in state 1
  EXPECT_EQ(g.textMatrix(3, 2), "5 000");
  EXPECT_EQ(g.textMatrix(0, 0), "");
  EXPECT_EQ(f.Ldiap().text().toStdString(), "");
  EXPECT_EQ(st.ComparisonTable(4, 1).asNumber(), 9) << "a comparison under way is kept";
  EXPECT_EQ(f.Width(), 12000);
  screenshot(f, "sta_stat");

  // A state row does nothing; a number parameter's row charts nothing on this table.
  w->dialogs.shown.clear();
  g.setRow(3);
  f.Grid1_Click();
  g.setRow(6);
  f.Grid1_Click();
  EXPECT_TRUE(w->dialogs.shown.empty());

  // The arrows change the size by a point and keep it in the settings of STA_STAT.
  w->s().windowOptions.PaymentGridFontSize = 0;
  const int before = static_cast<int>(g.font().pointSizeF());
  f.Mw12(0).onClick();
  EXPECT_EQ(w->s().windowOptions.PaymentGridFontSize, before + 1);
  EXPECT_EQ(static_cast<int>(g.font().pointSizeF()), before + 1);
  for (int k = 0; k < 20; ++k) f.Mw12(1).onClick();
  EXPECT_EQ(w->s().windowOptions.PaymentGridFontSize, 6);
  const std::string settings = model::formSettingsPath(w->s(), "STA_STAT");
  ASSERT_TRUE(std::filesystem::exists(settings));
  w->s().windowOptions.PaymentGridFontSize = 0;
  model::LoadFormSettings(w->s(), "STA_STAT", nullptr, 0);
  EXPECT_EQ(w->s().windowOptions.PaymentGridFontSize, 6);

  // Dragged wider, the width returns to 12000.
  f.setWidth(15000);
  QApplication::processEvents();
  EXPECT_EQ(f.Width(), 12000);

  // A parameter added while the window stays is laid out at the next activation.
  b().ParamCount = 6;
  b().ParamNames(6) = txt("Новый");
  b().ParamTypes(6) = model::ParamType::Number;
  f.RASHET77();
  EXPECT_EQ(g.textMatrix(g.rows() - 1, 0), " 6.  Новый");
}

TEST_F(PaymentWindows, TheTwinHasItsCaptionItsSettingsAndAFreeWidth) {
  selection::RunSelection(w->s());
  STA_OTCHET& f = open<STA_OTCHET>();
  EXPECT_EQ(f.windowTitle().toStdString(), "СТАТИСТИКА  ОПЛАТЫ по параметрам анкеты");
  EXPECT_TRUE(f.RASHET().isVisible());
  b().ValueTable(2, 1) = model::Cell();
  selection::RunSelection(w->s());
  f.RASHET().onClick();
  EXPECT_EQ(f.Grid1().textMatrix(6, 5), "1");
  f.setWidth(13500);
  QApplication::processEvents();
  EXPECT_EQ(f.Width(), 13500);
  EXPECT_TRUE(std::filesystem::exists(model::formSettingsPath(w->s(), "STA_OTCHET")));
  // Its arrows keep the size with STA_STAT.
  f.Mw12(0).onClick();
  EXPECT_TRUE(std::filesystem::exists(model::formSettingsPath(w->s(), "STA_STAT")));
  screenshot(f, "sta_otchet");
}

}  // namespace payments_window_test
