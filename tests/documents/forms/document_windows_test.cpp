// The document window and the record summary as windows, offscreen: the document window opened
// by name in both modes and on its pages, the summary by its form code with a section, all data
// and the layout panel. With VORTELA_SCREENSHOTS naming a folder, each is saved as a picture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QFontMetrics>
#include <QStyle>
#include <cstdlib>
#include <filesystem>

#include "documents/forms/A_PRINT.h"
#include "documents/forms/BLANK.h"
#include "model/clock.h"
#include "model/session.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/units.h"
#include "shell/forms/window_catalogue.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace document_windows_test {

namespace fs = std::filesystem;
using testing_support::num;
using testing_support::txt;

void shot(QWidget& w, const std::string& name) {
  QApplication::processEvents();
  const QPixmap p = w.grab();
  ASSERT_FALSE(p.isNull());
  if (const char* folder = std::getenv("VORTELA_SCREENSHOTS"))
    p.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

class DocumentWindows : public ::testing::Test {
 protected:
  DocumentWindows() : s(model::Paths(dir.path().string())) {
    s.setDialogs(&dialogs);
    fs::create_directories(s.paths().programFolder());
    testing_support::BaseBuilder()
        .counts(3, 5, 2, 1)
        .param(0, "ФИО", model::ParamType::Text)
        .param(1, "ID", model::ParamType::Text)
        .param(2, "Дата", model::ParamType::Date)
        .param(3, "Вес", model::ParamType::Number)
        .param(4, "=Осмотр", model::ParamType::Text)
        .param(5, "Диагноз", model::ParamType::Text)
        .page(0, "Общее", {3, 4, 5})
        .page(1, "Итог", {5})
        .build(s);
    model::Base& b = s.base;
    for (int k = 0; k <= 1; ++k)
      for (int i = 0; i < 3; ++i) b.PageColumns(i, k) = static_cast<std::int16_t>(i);
    b.DocumentTable(0, 1, 0) = txt("Справка");
    b.DocumentTable(7, 1, 0) = num(1);
    b.DocumentTable(0, 2, 0) = txt("Выписка");
    b.DocumentTable(8, 2, 0) = num(1);
    b.DocumentTable(2, 2, 3) = num(7);
    b.ValueTable(0, 1) = txt("Иванов");
    b.ValueTable(1, 1) = txt("А-7");
    b.ValueTable(2, 1) = num(model::dayNumber(2024, 3, 5));
    b.ValueTable(3, 1) = num(70);
    b.ValueTable(5, 1) = txt("здоров");
    b.ValueTable(0, 3) = txt("Петрова");
    b.ValueTable(1, 3) = txt("Б-9");
    b.ValueTable(3, 3) = num(58);
    s.work.CurrentRecord = 1;
    s.storage.paths.BaseFolder = dir.file("BASE");
    s.storage.paths.ExcelTemplateFolder = dir.file("BASE") + "/XLS";
    fs::create_directories(s.storage.paths.ExcelTemplateFolder);
    shell::registerWindows(platform::windowsOf(s));
  }
  ~DocumentWindows() override {
    platform::windowsOf(s).unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  documents::A_PRINT& documentWindow() {
    auto* w = dynamic_cast<documents::A_PRINT*>(platform::windowsOf(s).load("A_PRINT"));
    EXPECT_NE(w, nullptr);
    w->Show();
    QApplication::processEvents();
    return *w;
  }

  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  model::Session s;
};

TEST_F(DocumentWindows, TheDocumentWindowInMenuModeAndOnItsPages) {
  documents::A_PRINT& w = documentWindow();
  EXPECT_NEAR(w.Width(), 4000, 15);
  EXPECT_EQ(w.Gkompl().textMatrix(2, 1), "Выписка");
  shot(w, "A_PRINT-menu");
  // Reached by name, as the card's settings menu and the settings window reach it.
  ASSERT_TRUE(QMetaObject::invokeMethod(&w, "ImNASTR_Click", Qt::DirectConnection));
  EXPECT_EQ(w.logic().mode(), 1);
  EXPECT_NEAR(w.Width(), 14800, 15);
  for (int page = 0; page < 3; ++page) {
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "Ldoc_Click", Qt::DirectConnection, Q_ARG(int, page)));
    EXPECT_EQ(w.GR_VIB_K().isVisible(), page < 2) << page;
    EXPECT_TRUE(w.control("PicVortela(" + std::to_string(page) + ")")->isVisible());
    shot(w, "A_PRINT-page" + std::to_string(page));
  }
  w.Ldoc_Click(0);
  w.label("Label5").onClick();
  EXPECT_TRUE(w.control("PicVortela0")->isVisible());
  shot(w, "A_PRINT-archive");
  // The Excel document without its template shows the template panel.
  w.Gkompl().setRow(2);
  w.Gkompl().setCol(1);
  w.logic().Gkompl_Click();
  EXPECT_TRUE(w.control("PicShablXLS")->isVisible());
  EXPECT_FALSE(w.GR_VIB_K().isVisible());
  shot(w, "A_PRINT-template");
  // A typed name in the box reaches the menu and the document table.
  w.textBox("Tt3").setFocus();
  w.logic().Tt3_KeyUp("Выписка 2");
  EXPECT_EQ(w.Gkompl().textMatrix(2, 1), "Выписка 2");
  EXPECT_EQ(s.storage.DocSettingsChanged, 1);
  // Closing after such an edit offers the save.
  platform::windowsOf(s).unload(w);
  EXPECT_EQ(s.storage.DocSettingsChanged, 0);
  platform::Form* save = platform::windowsOf(s).find("TEXsave");
  ASSERT_NE(save, nullptr);
  platform::windowsOf(s).unload(*save);
}

TEST_F(DocumentWindows, TheSummaryOpensByItsFormCodeWithTheCardsSection) {
  ASSERT_TRUE(platform::ShowFormByCode(s, 5));
  QApplication::processEvents();
  auto* w = dynamic_cast<documents::BLANK*>(platform::windowsOf(s).find("BLANK"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "СВОДНАЯ ИНФОРМАЦИЯ");
  EXPECT_EQ(w->ListGix().ListCount(), 2);
  EXPECT_EQ(w->ListGix().ListIndex(), 0);
  EXPECT_EQ(w->FGrCB(0).textMatrix(2, 2), "Вес");
  EXPECT_EQ(w->FGrCB(0).textMatrix(2, 3), "70");
  EXPECT_EQ(w->label("L2").caption(), "  А-7     Иванов");
  EXPECT_TRUE(fs::exists(s.paths().programFolder() + "/blank.ust"));
  shot(*w, "BLANK-section");
  w->label("BCE").onClick();
  EXPECT_EQ(w->ListGix().ListIndex(), -1);
  EXPECT_EQ(w->FGrCB(0).textMatrix(5, 2), "-Итог ");
  shot(*w, "BLANK-all");
  w->label("izmAnk").onClick();
  EXPECT_TRUE(w->control("PicTex")->isVisible());
  shot(*w, "BLANK-layout");
  w->button("Command1").click();
  EXPECT_FALSE(w->control("PicTex")->isVisible());
  // Closing hides the window; its note, typed, is kept on the way (the all-data note here).
  w->Comment().setPlainText("заметка");
  w->logic().Comment_KeyUp();
  w->label("unld").onClick();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(fs::exists(dir.file("BASE") + "/2024/3/ 1"));
}

// The card, closed on record 3, left that record's values in its buffers; the current record is
// 1 again. The summary's header and rows, in both grids and in all data, are record 1's, and
// the grids show their names' column from its start.
TEST_F(DocumentWindows, TheSummaryShowsTheCurrentRecordInItsHeaderAndRowsAlike) {
  s.base.DisplayBuffer(0, 0) = txt("Петрова");
  s.base.DisplayBuffer(1, 0) = txt("Б-9");
  s.base.DisplayBuffer(3, 0) = num(58);
  ASSERT_TRUE(platform::ShowFormByCode(s, 5));
  QApplication::processEvents();
  auto* w = dynamic_cast<documents::BLANK*>(platform::windowsOf(s).find("BLANK"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->label("L2").caption(), "  А-7     Иванов");
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    platform::FlexGrid& g = w->FGrCB(i);
    EXPECT_EQ(g.textMatrix(2, 2), "Вес");
    EXPECT_EQ(g.textMatrix(2, 3), "70");
    EXPECT_EQ(g.textMatrix(4, 3), "здоров");
    // The grid's columns fit it: nothing of them is scrolled away to the left.
    int widths = 0;
    for (int c = 0; c < g.cols(); ++c) widths += g.columnWidth(c);
    EXPECT_LE(widths, g.viewport()->width());
    EXPECT_EQ(g.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(g.columnViewportPosition(2), g.columnWidth(0) + g.columnWidth(1));
  }
  w->label("BCE").onClick();
  EXPECT_EQ(w->FGrCB(0).textMatrix(2, 3), "70");
  EXPECT_EQ(w->FGrCB(0).horizontalScrollBar()->value(), 0);
}

TEST_F(DocumentWindows, EveryCheckBoxShowsItsWholeCaptionInsideItsBox) {
  documents::A_PRINT& w = documentWindow();
  w.ImNASTR_Click();
  QApplication::processEvents();
  const auto boxes = w.findChildren<platform::CheckBox*>();
  ASSERT_FALSE(boxes.empty());
  for (platform::CheckBox* b : boxes) {
    SCOPED_TRACE(b->text().toStdString());
    const QFontMetrics m(b->font());
    const int room = b->width() - b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) -
                     b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    const QStringList lines = b->text().split('\n');
    for (const QString& line : lines) EXPECT_LE(m.horizontalAdvance(line), room);
    EXPECT_LE(lines.size() * m.height(), b->height());
    // The left column's boxes end before the pages begin.
    if (b->parentWidget() == &w && b->y() > platform::twipsToPixels(6000)) {
      EXPECT_LE(b->x() + b->width(), platform::twipsToPixels(4000));
    }
  }
  // The two-line caption keeps every character.
  EXPECT_EQ(w.box("ChScri").text().replace('\n', ' ').toStdString(), "скрыть панель списка документов (только ярлык)");
}

}  // namespace document_windows_test
