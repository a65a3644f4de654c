// The documents table: its fields as numbers, the ".fdc" file of older bases, which bases read
// it, the template lookup, and the table following a parameter that moves.
#include <gtest/gtest.h>

#include "documents/document_table.h"
#include "documents_fixture.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/cp1251.h"
#include "services/structure_editing.h"

namespace documents_tests {

namespace {

// The bytes of an ".fdc" file of parameters 0..last: field f of (d, p) holds value(f, d, p)
// (an empty item when it returns ""), cut after `items` items when given.
std::string fdcBytes(int last, const std::function<std::string(int, int, int)>& value, int items = -1) {
  std::string out = "7,\"x\"," + std::to_string(last) + "\r\n";
  int written = 0;
  for (int p = 0; p <= last; ++p)
    for (int d = 0; d <= documents::kLastDocument; ++d) {
      for (int f = 0; f < documents::kDocumentFields; ++f) {
        if (items >= 0 && written == items) return out;
        out += value(f, d, p);
        ++written;
        out += f + 1 < documents::kDocumentFields ? "," : "\r\n";
      }
    }
  return out;
}

class DocumentTableTest : public DocumentsTest {
 protected:
  DocumentTableTest() { testing_support::BaseBuilder().counts(2, 5, 3).build(session); }
  const model::Cell& at(int f, int d, int p) { return session.base.DocumentTable(f, d, p); }
};

TEST(DocumentFieldNumber, NumbersAndNumericTextsAreOneAndTheSame) {
  struct Case {
    model::Cell cell;
    double number;
  };
  const Case cases[] = {{num(3), 3},        {txt("3"), 3},      {txt("12abc"), 12}, {txt("x"), 0},
                        {model::Cell(), 0}, {txt(" 2.5"), 2.5}, {num(-1), -1}};
  for (const auto& c : cases) EXPECT_EQ(documents::fieldNumber(c.cell), c.number) << model::cellText(c.cell);
}

TEST_F(DocumentTableTest, WithoutAFileTheTableIsEmptyAndUnnamed) {
  session.base.DocumentTable(0, 1, 0) = txt("старое");
  EXPECT_TRUE(documents::LoadDocumentTable(session));
  EXPECT_TRUE(at(0, 1, 0).isEmpty());
  EXPECT_EQ(session.base.DocumentTable.upper3(), session.base.ParamCapacity);
}

TEST_F(DocumentTableTest, TheFileFillsItsParametersOnlyParameterOutermost) {
  testing_support::writeBytes(session.storage.paths.BasePathNoExt + ".fdc",
                              fdcBytes(2, [](int f, int d, int p) -> std::string {
                                if (f == 2 && d == 3) return p == 1 ? "\"3\"" : p == 2 ? "x" : "3";
                                if (f == 0 && d == 2 && p == 0) return model::utf8ToCp1251("\"Справка\"");
                                return "";
                              }));
  ASSERT_TRUE(documents::LoadDocumentTable(session));
  EXPECT_EQ(documents::documentName(session, 2), "Справка");
  // Document 1 had no name.
  EXPECT_EQ(documents::documentName(session, 1), "Document - DEMO");
  EXPECT_EQ(documents::documentNumber(session, 2, 3, 0), 3);
  EXPECT_EQ(documents::documentNumber(session, 2, 3, 1), 3);
  EXPECT_EQ(documents::documentNumber(session, 2, 3, 2), 0);
  for (int p = 3; p <= session.base.ParamCapacity; ++p)
    for (int d = 0; d <= 20; ++d)
      for (int f = 0; f < 11; ++f) ASSERT_TRUE(at(f, d, p).isEmpty()) << f << " " << d << " " << p;
}

TEST_F(DocumentTableTest, AShortFileFailsAndKeepsTheCellsReadSoFar) {
  const auto all = [](int f, int d, int p) { return std::to_string(100 * p + 10 * d + f); };
  // Parameter 0 whole and two fields of parameter 1, document 0.
  testing_support::writeBytes(session.storage.paths.BasePathNoExt + ".fdc", fdcBytes(2, all, 21 * 11 + 2));
  EXPECT_FALSE(documents::LoadDocumentTable(session));
  EXPECT_EQ(documents::documentNumber(session, 4, 20, 0), 204);
  EXPECT_EQ(documents::documentNumber(session, 1, 0, 1), 101);
  EXPECT_TRUE(at(2, 0, 1).isEmpty());
  // A file that names more parameters than the base holds is refused before any cell.
  testing_support::writeBytes(session.storage.paths.BasePathNoExt + ".fdc",
                              fdcBytes(session.base.ParamCapacity + 1, all));
  EXPECT_FALSE(documents::LoadDocumentTable(session));
  EXPECT_TRUE(at(0, 0, 0).isEmpty());
}

// Bases up to version 145 take their table from the ".fdc" file, later ones from their section.
// The main window's hook: a table that cannot be read is a base that cannot be read.
class DocumentFileHooks : public model::LoadHooks {
 public:
  int recoveries = 0;
  void LoadDocumentTable(model::Session& s) override {
    if (!documents::LoadDocumentTable(s)) s.storage.ReadFailed = 1;
  }
  void recoveryNeeded() override { ++recoveries; }
};

TEST_F(DocumentTableTest, Versions145AndBelowReadTheFileAndLaterOnesTheirSection) {
  DocumentFileHooks hooks;
  for (const int version : {145, 150}) {
    SCOPED_TRACE(version);
    model::Session s(model::Paths(dir.path().string()), &dialogs);
    s.setLoadHooks(&hooks);
    const std::string base = dir.file("v" + std::to_string(version) + ".kvr");
    fs::copy_file(fs::path(VORTELA_TEST_DATA) / ("base_v" + std::to_string(version) + ".kvr"), base,
                  fs::copy_options::overwrite_existing);
    testing_support::writeBytes(
        dir.file("v" + std::to_string(version) + ".fdc"),
        fdcBytes(0, [](int f, int d, int) -> std::string { return f == 0 && d == 1 ? "\"FDC\"" : ""; }));
    s.storage.paths.BasePath = base;
    model::SetBasePaths(s);
    model::LoadDatabase(s);
    ASSERT_EQ(s.storage.ReadFailed, 0);
    if (version == 145) EXPECT_EQ(documents::documentName(s, 1), "FDC");
    else EXPECT_NE(documents::documentName(s, 1), "FDC");
  }
}

// A documents table file cut short (500 items of its 3 x 21 x 11) is a base that could
// not be read: the recovery, with its message, and the base file is not written over, with or
// without an automatic copy (which carries no table of its own).
TEST_F(DocumentTableTest, AShortTableFileOfAnOlderBaseIsAFailedReadOfTheBase) {
  DocumentFileHooks hooks;
  for (const bool withCopy : {false, true}) {
    SCOPED_TRACE(withCopy ? "with an automatic copy" : "without one");
    model::Session s(model::Paths(dir.path().string()), &dialogs);
    s.setLoadHooks(&hooks);
    hooks.recoveries = 0;
    dialogs.shown.clear();
    const std::string base = dir.file("old.kvr");
    fs::copy_file(fs::path(VORTELA_TEST_DATA) / "base_v145.kvr", base, fs::copy_options::overwrite_existing);
    if (withCopy) fs::copy_file(base, dir.file("old_av.kvr"), fs::copy_options::overwrite_existing);
    const auto all = [](int f, int d, int p) { return std::to_string(100 * p + 10 * d + f); };
    testing_support::writeBytes(dir.file("old.fdc"), fdcBytes(2, all, 500));
    const std::string before = testing_support::readBytes(base);
    s.storage.paths.BasePath = base;
    model::SetBasePaths(s);
    model::LoadDatabase(s);
    EXPECT_EQ(s.storage.ReadFailed, 1);
    EXPECT_EQ(hooks.recoveries, 1);
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_EQ(dialogs.texts()[0], withCopy ? "!!! Файл автоматического восстановления повреждён !!! Воспользуйтесь "
                                             "восстановлением c резервных копий"
                                           : "!!! Отсутствует файл автоматического восстановления !!! Воспользуйтесь "
                                             "восстановлением c резервных копий");
    EXPECT_TRUE(s.storage.BaseOpenForSave.isEmpty());
    EXPECT_FALSE(model::SaveDatabase(s, base, 1));
    EXPECT_EQ(testing_support::readBytes(base), before);
    fs::remove(dir.file("old_av.kvr"));
  }
}

TEST_F(DocumentTableTest, EntriesFollowTheirParameterWhenItMoves) {
  session.base.DocumentTable(2, 1, 4) = num(9);
  services::SwapParameters(session, 4, 5);
  EXPECT_EQ(documents::documentNumber(session, 2, 1, 5), 9);
  EXPECT_TRUE(at(2, 1, 4).isEmpty());
}

TEST_F(DocumentTableTest, TemplatesAreFoundByTheirNameExactCaseFirst) {
  const std::string f = templates();
  testing_support::writeBytes(f + "/Справка.DOC", "doc");
  EXPECT_EQ(documents::findNamedFile(f, "Справка", {".docx", ".doc"}), f + "/Справка.DOC");
  testing_support::writeBytes(f + "/справка.docx", "docx");
  // A .docx of that name goes first, whatever its letter case.
  EXPECT_EQ(documents::findNamedFile(f, "Справка", {".docx", ".doc"}), f + "/справка.docx");
  testing_support::writeBytes(f + "/Справка.docx", "docx");
  EXPECT_EQ(documents::findNamedFile(f, "Справка", {".docx", ".doc"}), f + "/Справка.docx");
  testing_support::writeBytes(baseFolder() + "/secret.doc", "x");
  for (const char* bad : {"../secret", "", ".", "a/b"}) EXPECT_FALSE(documents::findNamedFile(f, bad, {".doc"})) << bad;
}

}  // namespace

}  // namespace documents_tests
