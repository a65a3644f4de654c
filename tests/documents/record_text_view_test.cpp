// The record text views' controller: the once-per-request network write, the copies, the
// failure panel and the save of the base for all workstations.
#include <gtest/gtest.h>

#include "documents/record_text_view.h"
#include "documents_fixture.h"
#include "model/base_file.h"
#include "model/cp1251.h"
#include "support/fake_clipboard.h"

namespace documents_tests {

namespace record_text_view_tests {

struct FakeView : documents::RecordTextView {
  void showLabels(const documents::RecordTextLabels& l) override {
    shown = l;
    edit = l.body;
    ++fills;
  }
  std::string editText() const override { return edit; }
  void showHeader(int index, const std::string& text) override { shown.headers.at(static_cast<std::size_t>(index)) = text; }
  void showNetworkErrorPanel() override { ++errorPanels; }
  documents::RecordTextLabels shown;
  std::string edit;
  int fills = 0;
  int errorPanels = 0;
};

class RecordTextViewTest : public DocumentsTest {
 protected:
  RecordTextViewTest() {
    testing_support::BaseBuilder().counts(1, 4, 2, 1).types(0, std::vector<std::int16_t>(5, model::ParamType::Text)).build(session);
    session.base.ParamNames(3) = txt("Диаг");
    session.base.ParamFullNames(3) = txt("Диагноз");
    session.base.ValueTable(0, 1) = txt("Иванов");
    session.base.ValueTable(1, 1) = txt("12/345");
    session.base.ValueTable(3, 1) = txt("гастрит");
    session.work.CurrentRecord = 1;
    session.documents.DocumentName = "Выписка";
    session.documents.PrintOrder = {-1, 3};
    session.documents.PrintOrderCount = 1;
    folder = dir.file("NET");
    fs::create_directories(folder);
    session.baseSettings.NetworkExportFolder = folder;
    session.baseSettings.GisExport = 1;
  }
  std::string file() const { return folder + "/12-345-Выписка.txt"; }
  void request() {
    session.documents.OwnDocRequested = 1;
    documents::RequestRecordTextExport(session);
  }
  FakeView view;
  testing_support::StringClipboard clipboard;
  documents::RecordTextController document{session, view, clipboard, true};
  documents::RecordTextController cardPage{session, view, clipboard, false};
  std::string folder;
};

TEST_F(RecordTextViewTest, ARequestWritesTheFileAtTheNextActivationOnly) {
  document.activate();  // nothing requested yet
  EXPECT_FALSE(fs::exists(file()));
  request();
  document.activate();
  ASSERT_TRUE(fs::exists(file()));
  EXPECT_EQ(model::cp1251ToUtf8(testing_support::readBytes(file())), clipboard.content + "\r\n");
  fs::remove(file());
  document.activate();  // a later activation composes again and writes nothing
  EXPECT_EQ(view.fills, 3);
  EXPECT_FALSE(fs::exists(file()));
  request();
  document.activate();
  EXPECT_TRUE(fs::exists(file()));
}

TEST_F(RecordTextViewTest, TheOptionsCanKeepTheActivationFromWriting) {
  struct Case {
    std::int16_t autoOff, gis;
  };
  for (const Case c : {Case{1, 1}, Case{0, 0}}) {
    session.baseSettings.OwnDocAutoExportOff = c.autoOff;
    session.baseSettings.GisExport = c.gis;
    request();
    document.activate();
    EXPECT_FALSE(fs::exists(file())) << c.autoOff << c.gis;
    EXPECT_EQ(session.documents.RecordTextExportPending, 0);
  }
}

TEST_F(RecordTextViewTest, AFailedWriteShowsThePanelUnlessItWasTurnedOff) {
  session.baseSettings.NetworkExportFolder.clear();
  document.activate();
  EXPECT_FALSE(document.writeNetworkFile());
  EXPECT_EQ(view.errorPanels, 1);
  EXPECT_EQ(clipboard.content, document.copyText());  // the copy happened before the failure
  EXPECT_EQ(session.documents.OwnDocRequested, 1);
  session.documents.NetExportHintOff = 1;
  EXPECT_FALSE(document.writeNetworkFile());
  EXPECT_EQ(view.errorPanels, 1);
}

TEST_F(RecordTextViewTest, CopiesTakeTheEditedText) {
  document.activate();
  view.edit = "правка";
  document.copyWithRecordLine();
  EXPECT_EQ(clipboard.clears, 1);
  EXPECT_NE(clipboard.content.find("12/345       Иванов\r\n\r\nправка\r\n"), std::string::npos);
  document.copyWithoutRecordLine();
  EXPECT_EQ(clipboard.clears, 1);
  EXPECT_EQ(clipboard.content.find("Иванов"), std::string::npos);

  cardPage.activate();  // the card page view's copy also rewrites the editor file
  cardPage.copyWithRecordLine();
  EXPECT_EQ(clipboard.clears, 1);
  EXPECT_EQ(model::cp1251ToUtf8(testing_support::readBytes(documents::editorFilePath(session))),
            cardPage.copyText() + "\r\n");
}

TEST_F(RecordTextViewTest, FontSizesStayInTheirRanges) {
  for (int k = 0; k < 30; ++k) document.fontStep(0);
  EXPECT_EQ(document.fontSize(), 24.0F);
  cardPage.fontStep(0);
  EXPECT_EQ(cardPage.fontStep(0), 12.0F);
  EXPECT_EQ(cardPage.fontStep(0), 12.0F);
}

TEST_F(RecordTextViewTest, TheSaveForAllComputersTellsItsOutcome) {
  session.storage.BaseOpenForSave = num(1);
  session.storage.paths.BasePath = dir.file("missing/base.kvr");
  EXPECT_FALSE(document.saveForAllComputers());
  EXPECT_EQ(texts().back(), "ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ");

  session.storage.paths.BasePath = baseFolder() + "/base.kvr";
  session.programSettings.BaseExtensionDot = ".kvr";
  session.storage.BaseOpenForSave = num(1);
  document.headerTyped(0, "Больница");
  EXPECT_EQ(view.shown.headers[0], "Больница");
  ASSERT_TRUE(document.saveForAllComputers());
  EXPECT_EQ(texts().back(), "OK - сохранено в базе данных УСПЕШНО ! ");
  // Another workstation reads the header with the base.
  model::Session other(model::Paths(dir.path().string()));
  testing_support::RecordingDialogs otherDialogs;
  other.setDialogs(&otherDialogs);
  model::ReadDatabase(other, session.storage.paths.BasePath);
  ASSERT_EQ(other.storage.ReadFailed, 0);
  EXPECT_EQ(other.baseSettings.PrintOrganisation, "Больница");
}

}  // namespace record_text_view_tests

}  // namespace documents_tests
