// .doc forms and .xls templates through the installed office suite, run for real: these tests
// say so and skip when it is not installed.
#include <gtest/gtest.h>

#include "documents/excel_templates.h"
#include "documents/state.h"
#include "office/office_files.h"
#include "documents/word_forms.h"
#include "documents_fixture.h"

namespace documents_tests {

namespace {

// Fills old binary Office forms through the real suite and checks that the copies are truly in the
// old format. Each test writes a .docx or .xlsx, converts it into a .doc or .xls form, and the
// first two then fill it for record 1 and open the copy again to read its text. The extension
// proves nothing about the contents, so the copy's first four bytes are compared with the
// signature of an OLE compound file. The last test takes the suite away after the conversion and
// expects a message and no copy.
bool isOleFile(const std::string& path) {
  const std::string bytes = testing_support::readBytes(path);
  return bytes.size() > 8 && bytes.compare(0, 4, "\xD0\xCF\x11\xE0") == 0;
}

class LibreOfficeTest : public DocumentsTest {
 protected:
  void SetUp() override {
    // GTEST_SKIP leaves SetUp at once and keeps the test body from running, so nothing below it
    // may be needed for cleaning up.
    if (!testing_support::programOnPath("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    runner.installed = {"soffice"};
    // Lets the test runner start the program for real; other tests of these documents work with
    // planned answers.
    runner.realRuns = true;
    testing_support::BaseBuilder()
        .counts(2, 4, 2, 1)
        .param(3, "Вес", model::ParamType::Number)
        .param(4, "Жалобы", model::ParamType::Text)
        .page(1, "Приём", {3, 4})
        .build(session);
    leadingPositions();
    session.work.CurrentRecord = 1;
    session.base.ValueTable(3, 1) = num(70);
    session.base.ValueTable(4, 1) = txt("нет");
  }
  // The suite's profile of the program folder, as the documents use it.
  office::OfficeFiles files() { return office::OfficeFiles(runner, opener, programFolder() + "/OFFICE_PROFILE"); }
};

TEST_F(LibreOfficeTest, ADocFormGivesARealDocFile) {
  const std::string docx = dir.file("Приём.docx");
  // The bookmarks bear the names of parameters 3 and 4, which is how the values 70 and "нет" find
  // their places.
  writeDocx(docx, bookmarkParagraph("Вес", "__") + bookmarkParagraph("Жалобы", "__"));
  auto f = files();
  ASSERT_EQ(f.convertInto(docx, programFolder() + "/Приём.doc"), office::OfficeStatus::Done);
  ASSERT_TRUE(documents::FillPageForm(session, 1)) << ::testing::PrintToString(texts());
  const std::string copy = programFolder() + "/Приём-2.doc";
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_TRUE(isOleFile(copy));
  std::optional<office::DocxDocument> back;
  // Reading the copy back needs the suite again, since the engine itself works on .docx.
  ASSERT_EQ(f.openDocument(copy, back), office::OfficeStatus::Done);
  EXPECT_NE(back->bodyText().find("Вес: 70"), std::string::npos) << back->bodyText();
  EXPECT_NE(back->bodyText().find("Жалобы: нет"), std::string::npos);
}

TEST_F(LibreOfficeTest, AnXlsTemplateGivesARealXlsFile) {
  session.documents.DocumentIndex = 1;
  session.documents.DocumentName = "Справка";
  // These two cells give the row and the column for parameter 3 in document 1: row 3, column 2.
  // The value 70 is looked for there below.
  session.base.DocumentTable(2, 1, 3) = num(3);
  session.base.DocumentTable(3, 1, 3) = num(2);
  const std::string xlsx = dir.file("Справка.xlsx");
  writeTemplate(xlsx, {{1, 1, "Справка"}});
  auto f = files();
  ASSERT_EQ(f.convertInto(xlsx, templates() + "/Справка.xls"), office::OfficeStatus::Done);
  ASSERT_TRUE(documents::FillExcelTemplate(session)) << ::testing::PrintToString(texts());
  const std::string copy = programFolder() + "/Справка-2.xls";
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_TRUE(isOleFile(copy));
  std::optional<office::XlsxWorkbook> back;
  ASSERT_EQ(f.openWorkbook(copy, back), office::OfficeStatus::Done);
  EXPECT_EQ(back->cellText(3, 2), "70");
  // The template's own text in A1 must survive the filling and both conversions.
  EXPECT_EQ(back->cellText(1, 1), "Справка");
}

TEST_F(LibreOfficeTest, WithoutTheSuiteAnXlsTemplateMakesNoMisnamedFile) {
  session.documents.DocumentIndex = 1;
  session.documents.DocumentName = "Справка";
  writeTemplate(dir.file("Справка.xlsx"), {});
  // The conversion must come before the suite is taken away in the next step, or there would be no
  // .xls template to fail on.
  ASSERT_EQ(files().convertInto(dir.file("Справка.xlsx"), templates() + "/Справка.xls"), office::OfficeStatus::Done);
  runner.installed.clear();
  EXPECT_FALSE(documents::FillExcelTemplate(session));
  EXPECT_EQ(texts(),
            std::vector<std::string>{"Для шаблонов *.doc, *.xls и для печати нужен LibreOffice - документ не создан"});
  // The iterator does not go into subfolders, so the template kept in templates() is not met here.
  for (const auto& e : fs::directory_iterator(programFolder()))
    EXPECT_EQ(e.path().filename().string().find("Справка"), std::string::npos) << e.path();
}

}  // namespace

}  // namespace documents_tests
