// The record as printable text: the card page text, the own-format document, their copy texts,
// the record text file of the network folder and the editor file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "documents/document_table.h"
#include "documents/record_text.h"
#include "documents/state.h"
#include "documents_fixture.h"
#include "model/cp1251.h"

namespace documents_tests {

namespace record_text_tests {

// Checks the text forms of one record: the card page text, the document with its own print order,
// the texts for copying, the network file and the file for the editor. The fixture fills a small
// base, and its helpers set values, place parameters on card page 0 and fix the print order.
// Expected texts are spelled out to the last space and line break, since layout is what these
// functions produce. The later tests turn to file names, the conditions for export, the start of
// the editor, window sizes and the storing of headers.
const std::string kCrLf = "\r\n";

// Gives values of an exact length; the tests use 59 and 60 characters to stand on both sides of
// the limit for long values.
std::string chars(int n) { return std::string(static_cast<std::size_t>(n), 'x'); }

// Parameters 1..6 of one record: 0 name, 1 ID, 2 date, 3..6 plain text values.
class RecordTextTest : public DocumentsTest {
 protected:
  RecordTextTest() {
    testing_support::BaseBuilder()
        .counts(1, 6, 2, 1)
        .types(0, std::vector<std::int16_t>(7, model::ParamType::Text))
        .build(session);
    model::Base& b = session.base;
    const char* shortNames[] = {"ФИО", "ИД", "Дата", "Диаг", "Вес", "Рост", "Прим"};
    const char* fullNames[] = {"Пациент", "Номер", "Дата поступления", "Диагноз", "Вес тела", "Рост", "Примечание"};
    for (int p = 0; p <= 6; ++p) {
      b.ParamNames(p) = txt(shortNames[p]);
      b.ParamFullNames(p) = txt(fullNames[p]);
    }
    set(0, "Иванов");
    set(1, "12/345");
    set(3, "гастрит");
    set(4, "70");
    set(5, "180");
    session.work.CurrentRecord = 1;
    // Layout 1 labels values with the full names, 0 with the short names, and 2 leaves the names
    // of short values out.
    session.windowOptions.RecordTextLayout = 1;
    leadingPositions();
  }
  // An empty string stores an empty cell, not a cell with an empty text, so a test can take a
  // value away.
  void set(int p, const std::string& v) { session.base.ValueTable(p, 1) = v.empty() ? model::Cell() : txt(v); }
  // Card page 0 with these parameters at positions 3.., each with a form place.
  void page(const std::vector<int>& params, bool placed = true) {
    model::Base& b = session.base;
    for (std::size_t k = 0; k < params.size(); ++k) {
      // The first two positions of a card page are not part of the text, so the parameters begin
      // at 3. For {3, 4, 6} they take positions 3, 4 and 5.
      const int i = 3 + static_cast<int>(k);
      b.PageColumns(i, 0) = static_cast<std::int16_t>(params[k]);
      // Row 0 stands for a position without a form place.
      b.PageExcelRow(i, 0) = placed ? static_cast<std::int16_t>(i) : 0;
      b.PageExcelColumn(i, 0) = 2;
    }
    // The count includes the two leading positions: three parameters give 5. Entries left by an
    // earlier, longer page lie beyond it.
    session.serviceState.PagePositionCount = static_cast<std::int16_t>(2 + params.size());
  }
  void order(const std::vector<int>& params) {
    auto& d = session.documents;
    // Entry 0 of the order is not used, so the list is one longer than the parameters: {3, 4}
    // becomes -1, 3, 4 with a count of 2.
    d.PrintOrder.assign(params.size() + 1, -1);
    for (std::size_t k = 0; k < params.size(); ++k) d.PrintOrder[k + 1] = params[k];
    d.PrintOrderCount = static_cast<int>(params.size());
  }
};

TEST_F(RecordTextTest, TheCardPageTextTakesPlacedPositionsFromThreeOn) {
  session.baseSettings.PrintOrganisation = "Больница";
  session.base.PagePrintHeader(0) = "Осмотр";
  page({3, 4, 6});  // 6 has no value
  auto l = documents::FillCardPreview(session);
  EXPECT_EQ(l.headers[0], "Больница");
  EXPECT_EQ(l.headers[1], "");  // no placeholder texts on the card page
  EXPECT_EQ(l.headers[2], "Осмотр");
  EXPECT_EQ(l.name, "  Иванов");
  EXPECT_EQ(l.id, "12/345");
  EXPECT_TRUE(l.dateShown);
  // Parameter 6 is placed but empty and adds no line, not even its name.
  EXPECT_EQ(l.body, "Диагноз  :    гастрит" + kCrLf + "Вес тела  :    70" + kCrLf);

  session.windowOptions.RecordTextLayout = 0;
  EXPECT_EQ(documents::FillCardPreview(session).body, "Диаг  :    гастрит" + kCrLf + "Вес  :    70" + kCrLf);
  session.windowOptions.RecordTextLayout = 2;
  // Without a name the separator still stands in front of the value.
  EXPECT_EQ(documents::FillCardPreview(session).body, "  :    гастрит" + kCrLf + "  :    70" + kCrLf);

  page({3, 4}, false);  // no form places: nothing, however many values
  EXPECT_EQ(documents::FillCardPreview(session).body, "");
  session.baseSettings.NoDateOnPrint = 1;
  EXPECT_FALSE(documents::FillCardPreview(session).dateShown);
}

TEST_F(RecordTextTest, TheCardPageTextLaysOutLongValuesAndMarkedValues) {
  set(3, chars(59));
  set(4, chars(60));
  page({3, 4});
  session.windowOptions.RecordTextLayout = 2;  // the long form names the full name whatever the layout
  // At 59 characters the value stays on the line of its separator. At 60 it goes to lines of its
  // own under the full name, which is set in by 30 spaces.
  EXPECT_EQ(documents::FillCardPreview(session).body, "  :    " + chars(59) + kCrLf + kCrLf + std::string(30, ' ') +
                                                          "Вес тела" + kCrLf + kCrLf + chars(60) + kCrLf + kCrLf);
  session.base.ParamFullNames(3) = txt("=");
  session.base.ParamFullNames(4) = txt("-");
  set(3, "X");
  set(4, "Y");
  // A full name of "=" or "-" is a layout mark and is not printed. The value then stands without
  // name and separator, set off by blank lines.
  EXPECT_EQ(documents::FillCardPreview(session).body, kCrLf + "X" + kCrLf + kCrLf + kCrLf + "Y" + kCrLf);
  session.base.ParamFullNames(3) = model::Cell();
  // With no full name at all the value also stands alone, but without the line break before it.
  EXPECT_EQ(documents::FillCardPreview(session).body, "X" + kCrLf + kCrLf + "Y" + kCrLf);
}

TEST_F(RecordTextTest, SignaturesStayOutOfTheBody) {
  page({3, 4, 5});
  auto& c = session.baseSettings;
  c.Signature1On = 1;
  c.Signature1Param = 4;
  c.Signature1Text = " врач ";
  c.Signature2On = 0;
  c.Signature2Param = 5;
  auto l = documents::FillCardPreview(session);
  // Parameter 5 has the value 180 and is missing here too: a signature's parameter stays out of
  // the body even while that signature is switched off.
  EXPECT_EQ(l.body, "Диагноз  :    гастрит" + kCrLf);
  // The parts are the full name, the signature text with its own spaces, and the value.
  EXPECT_EQ(l.signature1, "Вес тела врач 70");
  EXPECT_EQ(l.signature2, "");
  c.Signature1Param = 0;  // list item 0: the name column
  EXPECT_EQ(documents::FillCardPreview(session).signature1, "Пациент врач Иванов");
  EXPECT_EQ(documents::CET_ZRT2(session).signature1, "Пациент врач Иванов");
  // The base has 6 parameters, so 40 names none; the signature becomes empty and the rest of the
  // document is still made.
  c.Signature1Param = 40;  // a parameter the base no longer has
  EXPECT_EQ(documents::CET_ZRT2(session).signature1, "");
}

TEST_F(RecordTextTest, TheDocumentTakesThePrintOrder) {
  auto l = documents::CET_ZRT2(session);  // no document requested yet
  EXPECT_EQ(l.body, "");
  // Unlike the card page, the document shows placeholder texts when no organisation or department
  // is set.
  EXPECT_EQ(l.headers[0], "Название организации");
  EXPECT_EQ(l.headers[1], "Название отделения, тел.");
  EXPECT_EQ(l.name, "  Иванов");

  session.documents.DocumentName = "Выписка";
  session.baseSettings.RecordTextSeparator = ": ";
  order({5, -1, 0, 99, 6, 3});  // empty, 0, above ParamCount and an empty value add nothing
  l = documents::CET_ZRT2(session);
  EXPECT_EQ(l.headers[2], "Выписка");
  // The order of the list decides, so 5 comes before 3. A line is the name, two spaces, the
  // separator and the value.
  EXPECT_EQ(l.body, "Рост  : 180" + kCrLf + "Диагноз  : гастрит" + kCrLf);

  session.baseSettings.RecordTextSeparator.clear();  // the separator box's text
  EXPECT_EQ(documents::CET_ZRT2(session).body, "Рост     -   180" + kCrLf + "Диагноз     -   гастрит" + kCrLf);
  // A separator passed to the call takes the place of the default for that call.
  EXPECT_EQ(documents::CET_ZRT2(session, "|").body, "Рост  |180" + kCrLf + "Диагноз  |гастрит" + kCrLf);
}

TEST_F(RecordTextTest, TheDocumentLaysOutLongValuesByLayout) {
  set(3, chars(59));
  set(4, chars(60));
  order({3, 4});
  // The expected line for layout 0. The cases below cut off "Диаг  " and put the label of their
  // own layout in front.
  const std::string shortLine = "Диаг  " + std::string(documents::kDefaultRecordTextSeparator) + chars(59) + kCrLf;
  struct Case {
    int layout;
    std::string body;
  };
  const std::string longValue = kCrLf + chars(60) + kCrLf + kCrLf;
  // In layout 2 a long value loses its name altogether, where the card page would still print the
  // full name above it.
  const Case cases[] = {
      {0, shortLine + kCrLf + std::string(30, ' ') + "Вес  " + kCrLf + longValue},
      {1, "Диагноз  " + shortLine.substr(std::string("Диаг  ").size()) + kCrLf + std::string(30, ' ') + "Вес тела  " +
              kCrLf + longValue},
      {2, "  " + shortLine.substr(std::string("Диаг  ").size()) + longValue},
  };
  for (const Case& c : cases) {
    session.windowOptions.RecordTextLayout = static_cast<std::int16_t>(c.layout);
    EXPECT_EQ(documents::CET_ZRT2(session).body, c.body) << c.layout;
  }
}

TEST_F(RecordTextTest, CopyTextsLeaveTheDateOut) {
  documents::RecordTextLabels l;
  // The headers carry outer spaces that the copied text must not have.
  l.headers = {" Больница ", "Отделение", " Выписка"};
  l.id = "12/345";
  l.name = "  Иванов";
  l.date = "01.02.2024";
  l.signature1 = "Врач";
  // The second signature is empty, yet its 20 spaces of indent still end the text.
  const std::string tail =
      "тело" + kCrLf + kCrLf + std::string(20, ' ') + "Врач" + kCrLf + kCrLf + std::string(20, ' ');
  const std::string head = "Больница" + kCrLf + kCrLf + "Отделение" + kCrLf + "Выписка" + kCrLf + kCrLf;
  EXPECT_EQ(documents::copyTextWithRecordLine(l, "тело"), head + "12/345       Иванов" + kCrLf + kCrLf + tail);
  // Both texts agree except for the line with ID and name and the blank line after it.
  EXPECT_EQ(documents::copyTextWithoutRecordLine(l, "тело"), head + tail);
}

TEST_F(RecordTextTest, TheRecordTextFileIsNamedByIdAndDocument) {
  const std::string folder = dir.file("Обмен");
  fs::create_directories(folder);
  session.documents.DocumentName = "Выписка";
  EXPECT_EQ(documents::recordTextFilePath(session), std::nullopt);  // no folder
  EXPECT_FALSE(documents::writeRecordTextFile(session, "текст"));
  // After the failed write the request flag is 1, one of the conditions under which activating the
  // window exports the text.
  EXPECT_EQ(session.documents.OwnDocRequested, 1);

  session.baseSettings.NetworkExportFolder = folder;
  ASSERT_TRUE(documents::writeRecordTextFile(session, "текст"));
  // The slash of the ID "12/345" would name a subfolder, so it becomes a hyphen. The contents are
  // Windows-1251 with a line end added.
  EXPECT_EQ(testing_support::readBytes(folder + "/12-345-Выписка.txt"), model::utf8ToCp1251("текст\r\n"));

  set(1, "..\\..\\x");  // stays inside the folder
  // Each backslash and the first dot are replaced, as for the other file names made from values.
  EXPECT_EQ(documents::recordTextFilePath(session), folder + "/-.-..-x-Выписка.txt");
  set(1, "");  // no ID: no file
  EXPECT_EQ(documents::recordTextFilePath(session), std::nullopt);
  EXPECT_FALSE(documents::writeRecordTextFile(session, "текст"));
  set(1, "7");
  session.baseSettings.NetworkExportFolder = dir.file("missing");
  // A missing folder is not created; the write fails.
  EXPECT_FALSE(documents::writeRecordTextFile(session, "текст"));
}

TEST_F(RecordTextTest, TwoWorkstationsWriteOneFileTheLaterWins) {
  const std::string folder = dir.file("NET");
  fs::create_directories(folder);
  // A second session on the same directory stands for the other workstation. It needs the same ID
  // and document name to arrive at the same file.
  model::Session other(model::Paths(dir.path().string()));
  testing_support::BaseBuilder()
      .counts(1, 6, 2, 1)
      .types(0, std::vector<std::int16_t>(7, model::ParamType::Text))
      .build(other);
  other.work.CurrentRecord = 1;
  other.base.ValueTable(1, 1) = txt("12/345");
  for (model::Session* s : {&session, &other}) {
    s->baseSettings.NetworkExportFolder = folder;
    s->documents.DocumentName = "Выписка";
  }
  ASSERT_TRUE(documents::writeRecordTextFile(session, "первый"));
  ASSERT_TRUE(documents::writeRecordTextFile(other, "второй"));
  // The second text replaces the first completely; nothing is appended.
  EXPECT_EQ(testing_support::readBytes(folder + "/12-345-Выписка.txt"), model::utf8ToCp1251("второй\r\n"));
  EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), "12-345-Выписка.txt");
}

TEST_F(RecordTextTest, ActivationExportsOnlyWhenTheOptionsAllow) {
  struct Case {
    std::int16_t requested, autoOff, gis;
    bool exports;
  };
  // The columns are requested, autoOff and gis. The first row exports; the others change one value
  // at a time. An autoOff of 1 stops the export, while -1 does not.
  const Case cases[] = {{1, 0, 1, true}, {0, 0, 1, false}, {1, 1, 1, false}, {1, -1, 1, true}, {1, 0, 0, false}};
  for (const Case& c : cases) {
    session.documents.OwnDocRequested = c.requested;
    session.baseSettings.OwnDocAutoExportOff = c.autoOff;
    session.baseSettings.GisExport = c.gis;
    EXPECT_EQ(documents::exportOnActivation(session), c.exports) << c.requested << c.autoOff << c.gis;
  }
}

TEST_F(RecordTextTest, TheEditorGetsTheFileAsItsOneArgument) {
  const std::string file = documents::editorFilePath(session);
  EXPECT_EQ(file, session.paths().fastFolder() + "/FWordPad.txt");

  // A Windows path names no program on this system, so the file goes to the desktop's opener and
  // the runner is not used.
  session.windowOptions.TextEditorPath = "C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe";
  ASSERT_TRUE(documents::openInTextEditor(session, "текст"));
  EXPECT_EQ(opener.opened, std::vector<std::string>{file});  // the desktop's program
  EXPECT_TRUE(runner.calls.empty());
  EXPECT_EQ(testing_support::readBytes(file), model::utf8ToCp1251("текст\r\n"));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The file holds a patient's text, so its owner alone may read and write it.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const std::string editor = dir.file("editor.sh");
  testing_support::writeBytes(editor, "#!/bin/sh\n");
  // The editor file must be executable to be taken as a program; its path then replaces the
  // desktop's opener.
  fs::permissions(editor, fs::perms::owner_all);
  session.windowOptions.TextEditorPath = editor;
  ASSERT_TRUE(documents::openInTextEditor(session, "текст"));
  ASSERT_EQ(runner.calls.size(), 1u);
  EXPECT_EQ(runner.calls[0].program, editor);
  EXPECT_EQ(runner.calls[0].arguments, std::vector<std::string>{file});
  // Both ways of opening have succeeded so far without a message, so the one expected below comes
  // from the refused start.
  EXPECT_TRUE(dialogs.shown.empty());

  runner.startAnswer = false;
  EXPECT_FALSE(documents::openInTextEditor(session, "текст"));
  EXPECT_EQ(texts(), std::vector<std::string>{documents::kEditorFailed});
}

TEST_F(RecordTextTest, TheEditorFileThatCannotBeWrittenIsTold) {
  // A folder that is not empty cannot be overwritten by a file, which makes the write fail
  // whatever rights the user has.
  fs::create_directories(documents::editorFilePath(session) + "/blocked");  // a folder in its place
  EXPECT_FALSE(documents::openInTextEditor(session, "текст"));
  EXPECT_TRUE(opener.opened.empty());
  EXPECT_EQ(texts(), std::vector<std::string>{documents::kEditorFailed});
}

TEST(RecordTextSizesTest, FontStepsAndWindowSize) {
  float size = 11;
  // A step is half a point: from 11 to 24 takes 13 / 0.5 = 26 steps, and one more stays at 24.
  for (int k = 0; k < 26; ++k) size = documents::fontStep(size, 0, 24);
  EXPECT_EQ(size, 24.0F);
  EXPECT_EQ(documents::fontStep(size, 0, 24), 24.0F);
  EXPECT_EQ(documents::fontStep(11, 0, 12), 11.5F);
  EXPECT_EQ(documents::fontStep(documents::fontStep(11, 0, 12), 0, 12), 12.0F);
  EXPECT_EQ(documents::fontStep(documents::fontStep(12, 0, 12), 0, 12), 12.0F);
  // With 1 as the second argument the size goes down. 4.2 less 0.5 would be 3.7, so it stops at
  // the lower bound 4.
  EXPECT_EQ(documents::fontStep(4.2F, 1, 24), 4.0F);
  const auto e = documents::recordTextWindowExtent({999, 999});
  // A small size is raised to the least width and height; the width of 40000 below is cut to
  // 32000.
  EXPECT_EQ(e.width, 10800);
  EXPECT_EQ(e.height, 12000);
  EXPECT_EQ(documents::recordTextWindowExtent({40000, 5000}).width, 32000);
}

TEST_F(RecordTextTest, TheThirdHeaderRenamesTheDocumentUntilItIsChosenAgain) {
  // The table is made large enough for document 2 before its name is stored.
  session.base.DocumentTable.redim(10, 20, 6);
  session.documents.DocumentIndex = 2;
  session.documents.DocumentName = "Выписка";
  // Headers are numbered from 0, so 2 is the third one: it goes into the document's name, while 0
  // goes into the organisation setting.
  documents::storeDocumentHeader(session, 2, "Справка");
  documents::storeDocumentHeader(session, 0, "Больница");
  EXPECT_EQ(documents::documentName(session, 2), "Справка");
  EXPECT_EQ(session.baseSettings.PrintOrganisation, "Больница");
  // The text reads the name held in the session since the document was chosen, and storing a
  // header does not touch that.
  EXPECT_EQ(documents::CET_ZRT2(session).headers[2], "Выписка");  // the old name until chosen again
  documents::storePanelThirdHeader(session, "Эпикриз");
  EXPECT_EQ(session.base.PagePrintHeader(0), "Эпикриз");
  // The panel's third header goes to two places: the header of card page 0 and the name of the
  // chosen document.
  EXPECT_EQ(documents::documentName(session, 2), "Эпикриз");

  session.work.CurrentCardPage = 1;  // the card page view stores into the page it shows
  documents::storeCardPageHeader(session, 2, "Страница 1");
  EXPECT_EQ(session.base.PagePrintHeader(1), "Страница 1");
  // Storing from card page 1 must leave the header of page 0 as it was.
  EXPECT_EQ(session.base.PagePrintHeader(0), "Эпикриз");
  documents::storeCardPageHeader(session, 1, "Отделение");
  // Header 1 is shared by all pages: it goes to the department setting and not to the page.
  EXPECT_EQ(session.baseSettings.PrintDepartment, "Отделение");
}

}  // namespace record_text_tests

}  // namespace documents_tests
