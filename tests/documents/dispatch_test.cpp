// A document request: the own-format document's print order, the Excel step and the JSON
// export before each.
#include <gtest/gtest.h>

#include "documents/dispatch.h"
#include "documents/document_hosts.h"
#include "documents/state.h"
#include "documents_fixture.h"
#include "services/card_state.h"
#include "support/fake_grid.h"

namespace documents_tests {

namespace {

// Records what the dispatch asks of its surroundings: the captions of own-format documents shown,
// and how often the print settings panel was called up.
class RecordingHosts : public documents::DocumentHosts {
 public:
  void showOwnFormatDocument(const std::string& caption) override { shown.push_back(caption); }
  void showPrintSettingsPanel() override { ++panels; }
  std::vector<std::string> shown;
  int panels = 0;
};

// Makes document 2, "Справка", the requested one for record 3, with a caption different from its
// name so that a test can see which of the two is passed on. The JSON folder exists from the
// start, so a missing 3.txt means that the export did not run.
class DispatchTest : public DocumentsTest {
 protected:
  DispatchTest() {
    testing_support::BaseBuilder().counts(3, 10, 3).build(session);
    auto& d = session.documents;
    d.DocumentIndex = 2;
    d.DocumentName = "Справка";
    d.DocumentCaption = "Справка о приёме";
    session.work.CurrentRecord = 3;
    session.header.JsonFolder = dir.file("JSON");
    fs::create_directories(session.header.JsonFolder);
  }
  // Field 6 of the documents table holds the line on which parameter p is printed. PrintOrder
  // turns this round: it is indexed by line and holds the parameter, or -1 for a gap.
  void line(int p, model::Cell v) { session.base.DocumentTable(6, 2, p) = std::move(v); }
  const std::vector<int>& order() { return session.documents.PrintOrder; }
  bool jsonWritten() { return fs::exists(session.header.JsonFolder + "/3.txt"); }
  RecordingHosts hosts;
};

TEST_F(DispatchTest, BothKindsOffDoNothing) {
  // All the export options are on, yet nothing is written: without a print kind switched on the
  // request ends before the export.
  session.baseSettings.GisExport = 1;
  session.baseSettings.JsonAutoOwnFormat = 1;
  session.baseSettings.JsonAutoExcel = 1;
  documents::PrintDispatch(session, hosts);
  EXPECT_TRUE(hosts.shown.empty());
  EXPECT_FALSE(jsonWritten());
  EXPECT_TRUE(texts().empty());
  EXPECT_EQ(session.documents.OwnDocRequested, 0);
}

TEST_F(DispatchTest, TheLastParameterOfALineTakesItAndGapsStayEmpty) {
  line(4, num(2));
  line(7, txt("2"));
  line(9, txt("5abc"));
  // None of these gives a line: 0, -2, a text without a number, and 11, which is past the last
  // index of the eleven entries.
  for (int p : {3, 5, 6, 8}) line(p, p == 3 ? num(0) : p == 5 ? num(-2) : p == 6 ? txt("x") : num(11));
  session.baseSettings.OwnFormatPrintMode = 1;
  documents::PrintDispatch(session, hosts);
  // The count is the highest line in use, not the number of parameters placed, so gaps below it
  // are included.
  EXPECT_EQ(session.documents.PrintOrderCount, 5);
  EXPECT_EQ(order(), (std::vector<int>{-1, -1, 7, -1, -1, 9, -1, -1, -1, -1, -1}));
  EXPECT_EQ(hosts.shown, std::vector<std::string>{"Справка о приёме"});
  EXPECT_EQ(session.documents.OwnDocRequested, 1);
  EXPECT_TRUE(texts().empty());
}

TEST_F(DispatchTest, LineNumbersRoundHalvesToEven) {
  line(3, num(2.5));
  line(4, num(3.5));
  line(5, num(1.4999));
  documents::ShowOwnFormatDocument(session, hosts);
  EXPECT_EQ(order()[2], 3);
  EXPECT_EQ(order()[4], 4);
  EXPECT_EQ(order()[1], 5);
}

TEST_F(DispatchTest, WithoutLineNumbersTheDefaultOrderIsStoredOnce) {
  documents::ShowOwnFormatDocument(session, hosts);
  EXPECT_EQ(texts(),
            std::vector<std::string>{"Не заданы параметры и порядок следования - уст все подряд по умолчанию"});
  EXPECT_EQ(session.documents.PrintOrderCount, 8);
  for (int k = 3; k <= 10; ++k) {
    EXPECT_EQ(session.base.DocumentTable(6, 2, k).asNumber(), k - 2);
    EXPECT_EQ(order()[static_cast<std::size_t>(k - 2)], k);
  }
  EXPECT_TRUE(session.base.DocumentTable(6, 2, 2).isEmpty());
  EXPECT_EQ(hosts.shown.size(), 1u);
}

TEST_F(DispatchTest, ABaseOfFewerThanThreeParametersShowsOneEmptyDocument) {
  model::Session small(model::Paths(dir.path().string()), &dialogs);
  // The default order begins at parameter 3, which this base lacks, so the order stays empty. The
  // message still comes once and the document is still shown.
  testing_support::BaseBuilder().counts(1, 2, 1).build(small);
  small.documents.DocumentIndex = 1;
  documents::ShowOwnFormatDocument(small, hosts);
  EXPECT_EQ(texts().size(), 1u);
  EXPECT_EQ(small.documents.PrintOrderCount, 0);
  EXPECT_EQ(hosts.shown.size(), 1u);
}

TEST_F(DispatchTest, TheJsonExportRunsForEachKindItIsAllowedFor) {
  session.baseSettings.OwnFormatPrintMode = 1;
  session.baseSettings.GisExport = 1;
  session.baseSettings.JsonAutoOwnFormat = 0;
  line(3, num(1));
  documents::PrintDispatch(session, hosts);
  EXPECT_FALSE(jsonWritten());
  // Own first, then the Excel document: the JSON file is written for each.
  session.baseSettings.JsonAutoOwnFormat = 1;
  session.baseSettings.JsonAutoExcel = 1;
  session.baseSettings.ExcelPrintMode = 1;
  // The template lies in the templates folder, while the filled workbook expected below is opened
  // from the program folder.
  writeTemplate(templates() + "/Справка.xlsx", {});
  runner.installed = {"soffice"};
  documents::PrintDispatch(session, hosts);
  EXPECT_TRUE(jsonWritten());
  // The count runs over both dispatches: one own-format document from each.
  EXPECT_EQ(hosts.shown.size(), 2u);
  EXPECT_EQ(opener.opened, std::vector<std::string>{programFolder() + "/Справка-2.xlsx"});
}

TEST_F(DispatchTest, TheExcelKindNeedsItsTemplate) {
  session.baseSettings.ExcelPrintMode = 1;
  const std::string f = templates();
  const std::string text =
      "ВКЛЮЧЕН РЕЖИМ печати в EXCEL - НЕТ EXCEL-ШАБЛОНА для вставки данных\r\r\n\r\nЗАЙДИТЕ В НАСТРОЙКИ ПЕЧАТИ "
      "\r\r- СОЗДАЙТЕ ШАБЛОН и УКАЖИТЕ в таблице номера строк и столбцов ЯЧЕЕК ШАБЛОНА для вставки данных: \n\n" +
      f + "/Справка.xlsx\n\n или \n\n" + f + "/Справка.xls";
  documents::PrintDispatch(session, hosts);
  EXPECT_EQ(texts(), std::vector<std::string>{text});
  EXPECT_EQ(hosts.panels, 1);
  // Without a document name the message is still told, with only the extensions in its paths, but
  // the settings panel is not called up again: the count stays at 1.
  session.documents.DocumentName.clear();
  documents::PrintDispatch(session, hosts);
  EXPECT_NE(texts().back().find(f + "/.xlsx\n\n или \n\n" + f + "/.xls"), std::string::npos);
  EXPECT_EQ(hosts.panels, 1);
}

TEST_F(DispatchTest, AnXlsxTemplateGoesBeforeAnXlsOne) {
  session.baseSettings.ExcelPrintMode = 1;
  writeTemplate(templates() + "/Справка.xlsx", {});
  // Both formats are present. The .xls holds no real workbook and must not be touched, so the
  // runner stays unused.
  testing_support::writeBytes(templates() + "/Справка.xls", "old");
  documents::PrintDispatch(session, hosts);
  EXPECT_EQ(session.cardState.DocumentTemplateExtension, ".xlsx");
  EXPECT_TRUE(runner.calls.empty());  // no conversion of the .xls
  EXPECT_EQ(opener.opened.size(), 1u);
}

TEST(StretchGridColumnTest, TheColumnTakesTheFreeWidth) {
  testing_support::FakeGrid grid;
  grid.setCols(3);
  grid.setColWidth(0, 1000);
  grid.setColWidth(1, 500);
  grid.setColWidth(2, 2000);
  documents::StretchGridColumn(grid, 5000, 1);
  // Free for column 1 are 5000 - 1000 - 2000 = 2000, and 300 of them are kept back.
  EXPECT_EQ(grid.colWidth(1), 1700);
  documents::StretchGridColumn(grid, 3500, 1);  // 500 free: unchanged
  EXPECT_EQ(grid.colWidth(1), 1700);
}

}  // namespace

}  // namespace documents_tests
