// The table editor's Word document of a record: made once in its folder, never replaced.
#include <gtest/gtest.h>

#include "documents/record_document.h"
#include "documents_fixture.h"

namespace documents_tests {

namespace {

// Checks the creation of a Word document for a record, with the file name taken from a value of
// the record and the folder kept in the base. The fixture makes three records whose names are a
// plain one, an empty one and one that looks like a path. Each test calls MakeRecordDocument and
// compares the folder, the files handed to the opener and the messages shown.
class RecordDocumentTest : public DocumentsTest {
 protected:
  RecordDocumentTest() {
    testing_support::BaseBuilder().counts(3, 3, 2).names({"K-17", "", "..\\..\\x"}).build(session);
    folder = dir.file("DOCS");
    fs::create_directories(folder);
    // The folder is kept as the first state name of the parameter that gives the file name, here
    // parameter 0.
    session.base.StateNames(0, 1) = txt(folder);
  }
  std::string folder;
};

TEST_F(RecordDocumentTest, TheDocumentIsMadeOnceAndOpened) {
  ASSERT_TRUE(documents::MakeRecordDocument(session, 1));
  const std::string path = folder + "/K-17.DOC";
  EXPECT_EQ(session.work.CurrentRecord, 1);
  EXPECT_EQ(opener.opened, std::vector<std::string>{path});
  // The new file holds an empty RTF text although its extension is .DOC.
  EXPECT_EQ(testing_support::readBytes(path), documents::kEmptyDocumentRtf);
  testing_support::writeBytes(path, "written by the user");
  // With the file already there the call fails, leaves the user's text as it is and opens nothing:
  // the opener still has one entry.
  EXPECT_FALSE(documents::MakeRecordDocument(session, 1));
  EXPECT_EQ(dialogs.shown.back().text, " Такой файл (текст) УЖЕ СУЩЕСТВУЕТ. ");
  EXPECT_EQ(dialogs.shown.back().title, " ОШИБКА ЗАПИСИ ФАЙЛА ");
  EXPECT_EQ(testing_support::readBytes(path), "written by the user");
  EXPECT_EQ(opener.opened.size(), 1u);
}

TEST_F(RecordDocumentTest, ANameStaysInsideItsFolder) {
  ASSERT_TRUE(documents::MakeRecordDocument(session, 3));
  // For "..\..\x" the first dot and both backslashes become hyphens, so the name has no separator
  // left.
  EXPECT_EQ(opener.opened, std::vector<std::string>{folder + "/-.-..-x.DOC"});
  EXPECT_FALSE(fs::exists(dir.file("x.DOC")));
}

TEST_F(RecordDocumentTest, AnEmptyNameOrAMissingFolderMakesNothing) {
  EXPECT_FALSE(documents::MakeRecordDocument(session, 2));
  EXPECT_EQ(texts(), std::vector<std::string>{"Нет значения для имени документа записи"});
  session.base.StateNames(0, 1) = txt(dir.file("нет"));
  EXPECT_FALSE(documents::MakeRecordDocument(session, 1));
  EXPECT_EQ(texts().back(), "Нет папки для документов: " + dir.file("нет"));
  // Neither failure may leave a file behind, even though the first one had a good folder.
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(RecordDocumentTest, TheParameterOfTheNameIsTheBasesSetting) {
  // Setting 2 moves both sources to parameter 2: its first state name is the folder and its value
  // the file name. The number 125 becomes "125.DOC".
  session.base.RecordDocumentParam(0) = 2;
  session.base.StateNames(2, 1) = txt(folder);
  session.base.ValueTable(2, 1) = num(125);
  ASSERT_TRUE(documents::MakeRecordDocument(session, 1));
  EXPECT_TRUE(fs::exists(folder + "/125.DOC"));
  // Without a viewer the user is told where the document is.
  opener.answer = false;
  session.base.ValueTable(2, 2) = txt("b");
  // The call still succeeds when the opener refuses, because the document was made; the message
  // then gives its path.
  ASSERT_TRUE(documents::MakeRecordDocument(session, 2));
  EXPECT_EQ(texts().back(), "Документ сохранён: " + folder + "/b.DOC");
}

}  // namespace

}  // namespace documents_tests
