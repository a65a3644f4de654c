// Word forms of the card: the cell writers, the page form at its bookmarks, the history form in
// its first table, the pages marked as having a form.
#include <gtest/gtest.h>

#include "documents/state.h"
#include "documents/word_forms.h"
#include "documents_fixture.h"
#include "model/clock.h"

namespace documents_tests {

namespace {

// Every test starts from the same base: seven parameters, a page 0 and a page 1, and one filled
// card. The forms are looked up on disk, so each test first writes the templates it needs, or
// leaves them out to get the refusal.
class WordFormsTest : public DocumentsTest {
 protected:
  WordFormsTest() {
    testing_support::BaseBuilder()
        .counts(3, 6, 3, 2)
        .param(0, "ФИО", model::ParamType::Text)
        .param(1, "ID", model::ParamType::Text)
        .param(2, "Дата", model::ParamType::Date)
        .param(3, "Диагноз", model::ParamType::Text)
        .param(4, "Вес", model::ParamType::Number)
        .param(5, "Приём", model::ParamType::Date)
        .param(6, "Осмотр врача", model::ParamType::Text)
        .page(0, "История", {})
        .page(1, "Приём", {3, 4, 5, 6})
        .build(session);
    leadingPositions();
    // The values below go into column 2 of ValueTable, so the current record must be 2 for the
    // forms to pick them up.
    session.work.CurrentRecord = 2;
    auto& v = session.base.ValueTable;
    v(0, 2) = txt("Иванов");
    v(1, 2) = txt("12/7");
    v(2, 2) = num(model::dayNumber(2024, 3, 5));
    // Empty text, not an empty cell: the page form types one blank for it, while the history form
    // leaves the table cell as it was.
    v(3, 2) = txt("");
    v(4, 2) = num(70);
    // Text in a date parameter, so longDate gives "" and the page form leaves that bookmark's
    // "дата" in place.
    v(5, 2) = txt("вчера");
    v(6, 2) = txt("норма");
  }
  std::string pageForm() const { return programFolder() + "/Приём.docx"; }
  std::string pageCopy() const { return programFolder() + "/Приём-2.docx"; }
};

TEST_F(WordFormsTest, CellWritersSkipTheZeroPlaceAndFailOnAMissingCell) {
  writeDocx(dir.file("t.docx"), tableXml(2, 2));
  auto doc = office::DocxDocument::open(dir.file("t.docx"));
  ASSERT_TRUE(doc);
  // The arguments run table, row, column, text. A zero row or column means the value has no place,
  // which counts as success.
  EXPECT_TRUE(documents::WordWriteText(*doc, 1, 0, 2, "x"));
  EXPECT_TRUE(documents::WriteWordTableCell(*doc, 5, 2, 0, "x"));  // no table needed
  // The document holds a single table, so table 2 has no cell to take the text and the writer
  // reports failure.
  EXPECT_FALSE(documents::WordWriteText(*doc, 2, 1, 1, "x"));
  EXPECT_TRUE(documents::WriteWordCell(*doc, 1, 1, 2, "ж", 0, 1));
  EXPECT_EQ(doc->cellText(1, 1, 2), "ж");
  // The neighbour still has the row.column text it was built with, so the write touched column 2
  // alone.
  EXPECT_EQ(doc->cellText(1, 1, 1), "1.1");
}

TEST_F(WordFormsTest, DatesTakeTheMonthsName) {
  EXPECT_EQ(documents::longDate(num(model::dayNumber(2024, 3, 5))), "5.март.2024");
  EXPECT_EQ(documents::longDate(num(model::dayNumber(1999, 12, 31))), "31.декабрь.1999");
  EXPECT_EQ(documents::longDate(txt("вчера")), "");
  // Being a number is not enough: 5 yields an empty string just as text does.
  EXPECT_EQ(documents::longDate(num(5)), "");
}

TEST_F(WordFormsTest, ThePageFormFillsTheBookmarksOfItsParameters) {
  // ФИО is not among the positions the builder gives page 1, yet it is filled too. Прочее matches
  // no parameter and keeps its text.
  writeDocx(pageForm(), bookmarkParagraph("Диагноз", "___") + bookmarkParagraph("Вес", "__") +
                            bookmarkParagraph("ФИО", "__") + bookmarkParagraph("Приём", "дата") +
                            bookmarkParagraph("Прочее", "оставить"));
  ASSERT_TRUE(documents::FillPageForm(session, 1));
  auto doc = office::DocxDocument::open(pageCopy());
  ASSERT_TRUE(doc);
  // An empty value types one blank; a date that is no day number types nothing; a parameter
  // whose name is no bookmark name is never written.
  EXPECT_EQ(doc->bodyText(), "Диагноз:  \nВес: 70\nФИО: Иванов\nПриём: дата\nПрочее: оставить");
  EXPECT_EQ(opener.opened, std::vector<std::string>{pageCopy()});
  EXPECT_TRUE(texts().empty());
  session.base.ValueTable(5, 2) = num(model::dayNumber(2024, 3, 5));
  // The copy from the first fill already exists; filling again must replace its content with the
  // new date.
  ASSERT_TRUE(documents::FillPageForm(session, 1));
  EXPECT_NE(office::DocxDocument::open(pageCopy())->bodyText().find("Приём: 5.март.2024"), std::string::npos);
  // The template itself is never written.
  EXPECT_NE(office::DocxDocument::open(pageForm())->bodyText().find("Вес: __"), std::string::npos);
}

TEST_F(WordFormsTest, AMissingOrUnreadableFormIsTold) {
  EXPECT_FALSE(documents::FillPageForm(session, 1));
  EXPECT_EQ(texts(), std::vector<std::string>{"Не удалось открыть файл: " + programFolder() + "/Приём.doc"});
  // A .doc form needs the office suite.
  testing_support::writeBytes(programFolder() + "/ПРИЁМ.DOC", "doc");
  // The upper-case file name still matches the page name: the message changes from "cannot open"
  // to the one about LibreOffice.
  EXPECT_FALSE(documents::FillPageForm(session, 1));
  EXPECT_EQ(texts().back(), "Для шаблонов *.doc, *.xls и для печати нужен LibreOffice - документ не создан");
  EXPECT_FALSE(fs::exists(programFolder() + "/Приём-2.docx"));
  EXPECT_FALSE(fs::exists(programFolder() + "/Приём-2.doc"));
}

TEST_F(WordFormsTest, TheHistoryFormFillsTableOneAtPageZerosPlaces) {
  writeDocx(baseFolder() + "/история.DOCX", tableXml(3, 3));
  auto& b = session.base;
  // Places are indexed by parameter, then page. Parameter 4 gets row 2, column 3 on page 0, so its
  // 70 is expected in cellText(1, 2, 3).
  b.PageExcelRow(0, 0) = 1;
  b.PageExcelColumn(0, 0) = 1;
  b.PageExcelRow(4, 0) = 2;
  b.PageExcelColumn(4, 0) = 3;
  b.PageExcelRow(3, 0) = 3;  // an empty value: the cell keeps its text
  b.PageExcelColumn(3, 0) = 1;
  b.PageExcelRow(6, 0) = 3;  // column 0: nothing
  session.header.HistoryFolder = dir.file("HIST");
  ASSERT_TRUE(documents::FillHistoryForm(session));
  const std::string copy = baseFolder() + "/История2.docx";
  // The path is kept in the session, which is how ShowHistoryForm later opens the same copy.
  EXPECT_EQ(session.documents.HistoryDocumentPath, copy);
  auto doc = office::DocxDocument::open(copy);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->cellText(1, 1, 1), "Иванов");
  EXPECT_EQ(doc->cellText(1, 2, 3), "70");
  EXPECT_EQ(doc->cellText(1, 3, 1), "3.1");
  EXPECT_TRUE(fs::is_directory(dir.file("HIST")));
  // Forget what the fill itself opened, so the check below sees just the call made by
  // ShowHistoryForm.
  opener.opened.clear();
  documents::ShowHistoryForm(session);
  EXPECT_EQ(opener.opened, std::vector<std::string>{copy});
  // A place the form lacks: told, and nothing written.
  fs::remove(copy);
  // The table has three rows, so row 9 does not exist. The place of ФИО is still valid, yet one
  // bad place must keep the whole copy from being written.
  b.PageExcelRow(4, 0) = 9;
  EXPECT_FALSE(documents::FillHistoryForm(session));
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_NE(texts().back().find("строка 9, столбец 3"), std::string::npos);
}

TEST_F(WordFormsTest, TheHistoryFormNeedsAnIdAndItsTemplate) {
  // The template is absent here as well, but no message appears: the missing ID ends the call
  // silently before the template is reported.
  session.base.ValueTable(1, 2) = model::Cell();
  EXPECT_FALSE(documents::FillHistoryForm(session));
  EXPECT_TRUE(texts().empty());
  session.base.ValueTable(1, 2) = txt("7");
  EXPECT_FALSE(documents::FillHistoryForm(session));
  EXPECT_EQ(texts(), std::vector<std::string>{"Нет файла шаблона истории: " + baseFolder() + "/История.DOC"});
  documents::ShowHistoryForm(session);  // none made in this run
  EXPECT_EQ(texts().back(), "Отсутствует бланк выборки");
}

TEST_F(WordFormsTest, PagesAreMarkedByTheirForms) {
  // An empty body is enough, since the mark depends on the form file being there and not on its
  // bookmarks.
  writeDocx(pageForm(), "");
  documents::MarkPagesWithForms(session);
  EXPECT_EQ(session.base.PageHasBlank(0), 0);
  EXPECT_EQ(session.base.PageHasBlank(1), 1);
}

}  // namespace

}  // namespace documents_tests
