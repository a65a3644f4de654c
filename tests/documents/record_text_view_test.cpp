// The record text views' controller: the once-per-request network write, the copies, the
// failure panel and the save of the base for all workstations.
#include <gtest/gtest.h>

#include "documents/record_text_view.h"
#include "documents/state.h"
#include "documents_fixture.h"
#include "model/base_file.h"
#include "model/cp1251.h"
#include "model/form_settings.h"
#include "support/fake_clipboard.h"

namespace documents_tests {

namespace record_text_view_tests {

// Drives a controller that composes a record's text, shows it in a view, copies it and writes it
// to a folder. The fixture builds a small base with one current record and gives two controllers
// the same session, fake view and clipboard, so what one does is visible to the other. The fake
// keeps what it was shown and counts the calls, and a fill resets its edit text to the body, so a
// test has to type its edit after activate(). Results are read from the view, the clipboard, the
// files and the session.
struct FakeView : documents::RecordTextView {
  void showLabels(const documents::RecordTextLabels& l) override {
    shown = l;
    edit = l.body;
    ++fills;
  }
  std::string editText() const override { return edit; }
  void showHeader(int index, const std::string& text) override {
    // at() throws on an index outside the headers, so a wrong header number fails the test instead
    // of writing past the array.
    shown.headers.at(static_cast<std::size_t>(index)) = text;
  }
  void showNetworkErrorPanel() override { ++errorPanels; }
  model::PlacedWindow* placedWindow() override { return &place; }
  std::string headerText(int index) const override { return shown.headers.at(static_cast<std::size_t>(index)); }
  FakePlace place;
  documents::RecordTextLabels shown;
  std::string edit;
  int fills = 0;
  int errorPanels = 0;
};

class RecordTextViewTest : public DocumentsTest {
 protected:
  RecordTextViewTest() {
    testing_support::BaseBuilder()
        .counts(1, 4, 2, 1)
        .types(0, std::vector<std::int16_t>(5, model::ParamType::Text))
        .build(session);
    // Parameter 3 has a short and a full name that differ, so a test can tell which one was used:
    // the body takes "Диаг", a signature "Диагноз".
    session.base.ParamNames(3) = txt("Диаг");
    session.base.ParamFullNames(3) = txt("Диагноз");
    session.base.ValueTable(0, 1) = txt("Иванов");
    session.base.ValueTable(1, 1) = txt("12/345");
    session.base.ValueTable(3, 1) = txt("гастрит");
    session.work.CurrentRecord = 1;
    session.documents.DocumentName = "Выписка";
    // Position 0 holds -1 and the count is 1, so the one printed parameter is 3 at position 1, and
    // the body is the single line for "Диаг".
    session.documents.PrintOrder = {-1, 3};
    session.documents.PrintOrderCount = 1;
    folder = dir.file("NET");
    fs::create_directories(folder);
    session.baseSettings.NetworkExportFolder = folder;
    // An activation writes the file while this is 1; with 0 the request is used up without a file.
    session.baseSettings.GisExport = 1;
  }
  // The value "12/345" has a slash, which cannot stand in a file name, so a hyphen is expected in
  // its place.
  std::string file() const { return folder + "/12-345-Выписка.txt"; }
  // Arms one write for the next activate(). Without it an activation just composes the text again.
  void request() {
    session.documents.OwnDocRequested = 1;
    documents::RequestRecordTextExport(session);
  }
  FakeView view;
  testing_support::StringClipboard clipboard;
  // The controllers refer to the view and the clipboard, so those members have to be declared, and
  // thus constructed, before them. The last argument separates the two: with true the font may
  // grow to 24 points and a local save reports itself, with false the ceiling is 12 points and
  // that save is silent.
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
  // The file is in code page 1251 and ends with one more line break than the copied text, which
  // shows that the activation filled the clipboard too.
  EXPECT_EQ(model::cp1251ToUtf8(testing_support::readBytes(file())), clipboard.content + "\r\n");
  // A leftover file would hide whether the next activation wrote again, so it is removed first.
  fs::remove(file());
  document.activate();  // a later activation composes again and writes nothing
  EXPECT_EQ(view.fills, 3);
  EXPECT_FALSE(fs::exists(file()));
  request();
  document.activate();
  EXPECT_TRUE(fs::exists(file()));
}

TEST_F(RecordTextViewTest, TheOptionsCanKeepTheActivationFromWriting) {
  // Each pair has one option that blocks and one that allows: {1, 1} turns the automatic write
  // off, {0, 0} leaves it on but has no export. Either is enough to stop the file.
  struct Case {
    std::int16_t autoOff, gis;
  };
  for (const Case c : {Case{1, 1}, Case{0, 0}}) {
    session.baseSettings.OwnDocAutoExportOff = c.autoOff;
    session.baseSettings.GisExport = c.gis;
    request();
    document.activate();
    EXPECT_FALSE(fs::exists(file())) << c.autoOff << c.gis;
    // The request is dropped even though nothing was written, so it cannot fire later when the
    // options change.
    EXPECT_EQ(session.documents.RecordTextExportPending, 0);
  }
}

TEST_F(RecordTextViewTest, AFailedWriteShowsThePanelUnlessItWasTurnedOff) {
  // An empty folder gives the write no place to go, which makes it fail.
  session.baseSettings.NetworkExportFolder.clear();
  document.activate();
  EXPECT_FALSE(document.writeNetworkFile());
  EXPECT_EQ(view.errorPanels, 1);
  EXPECT_EQ(clipboard.content, document.copyText());  // the copy happened before the failure
  EXPECT_EQ(session.documents.OwnDocRequested, 1);
  session.documents.NetExportHintOff = 1;
  EXPECT_FALSE(document.writeNetworkFile());
  // The second failure still returns false, but the count stays at 1 because the hint is off.
  EXPECT_EQ(view.errorPanels, 1);
}

TEST_F(RecordTextViewTest, CopiesTakeTheEditedText) {
  document.activate();
  view.edit = "правка";
  document.copyWithRecordLine();
  // The copy with the record line clears the clipboard once; the copy without it sets the text and
  // leaves the count at 1.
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
  // fontStep(0) enlarges, fontStep(1) shrinks, and both return the resulting size. The loops take
  // more steps than needed to reach a limit, so they also prove that further steps change nothing.
  for (int k = 0; k < 30; ++k) document.fontStep(0);
  EXPECT_EQ(document.fontSize(), 24.0F);
  cardPage.fontStep(0);
  EXPECT_EQ(cardPage.fontStep(0), 12.0F);
  EXPECT_EQ(cardPage.fontStep(0), 12.0F);
  // Both views go down to 4 points and no further.
  for (int k = 0; k < 30; ++k) cardPage.fontStep(1);
  EXPECT_EQ(cardPage.fontSize(), 4.0F);
  for (int k = 0; k < 50; ++k) document.fontStep(1);
  EXPECT_EQ(document.fontSize(), 4.0F);
}

TEST_F(RecordTextViewTest, TheSaveForAllComputersTellsItsOutcome) {
  session.storage.BaseOpenForSave = num(1);
  // The folder "missing" is never created, so the base cannot be written there.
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
  // The second session shares no memory with the first, so the header it ends up with must have
  // come from the base file.
  testing_support::RecordingDialogs otherDialogs;
  other.setDialogs(&otherDialogs);
  model::ReadDatabase(other, session.storage.paths.BasePath);
  ASSERT_EQ(other.storage.ReadFailed, 0);
  EXPECT_EQ(other.baseSettings.PrintOrganisation, "Больница");
}

TEST_F(RecordTextViewTest, TheSettingsPanelListsTheParametersByNumber) {
  session.baseSettings.Signature1On = 1;
  session.baseSettings.Signature1Param = 3;
  session.baseSettings.Signature1Text = ": ";
  session.baseSettings.Signature2Param = 9;  // the base no longer has it
  session.baseSettings.RecordTextFilePath = "D:/Обмен";
  document.activate();
  const documents::RecordTextSettingsPanel p = document.openSettings();
  EXPECT_TRUE(document.settingsOpen());
  // Entry 0 stands for no choice and parameters 1 to 4 follow, so an entry's index is its
  // parameter number. That is why the stored 9 has no entry and is shown as 0.
  ASSERT_EQ(p.signatureItems.size(), 5U);
  EXPECT_EQ(p.signatureItems[0], "0не задано");
  EXPECT_EQ(p.signatureItems[3], "3. Диаг");
  EXPECT_EQ(p.signatureParam[0], 3);
  EXPECT_EQ(p.signatureParam[1], 0);
  EXPECT_TRUE(p.signatureOn[0]);
  EXPECT_FALSE(p.signatureOn[1]);
  EXPECT_EQ(p.signatureText[0], ": ");
  EXPECT_EQ(p.filePath, "D:/Обмен");
  EXPECT_EQ(p.headers[0], "Название организации");
  EXPECT_EQ(p.headers[2], "Выписка");
  // What the panel sets composes the next activation.
  document.setSignatureParam(1, 3);
  document.setSignatureOn(1, true);
  document.signatureTextTyped(1, " - ");
  document.separatorTyped(" = ");
  document.setLayout(0);
  document.activate();
  // Layout 0 puts name, separator and value on one line; the signature below uses the full name
  // and its own typed text in place of the separator.
  EXPECT_EQ(view.shown.body, "Диаг   = гастрит\r\n");
  EXPECT_EQ(view.shown.signature2, "Диагноз - гастрит");
  EXPECT_EQ(session.windowOptions.RecordTextSeparator, " = ");
  document.closeSettings();
  EXPECT_FALSE(document.settingsOpen());
}

TEST_F(RecordTextViewTest, ThisComputersSaveSaysSavedOnlyWhenTheFileWasWritten) {
  session.storage.paths.BasePathNoExt = baseFolder() + "/base";
  // While the form settings are frozen the save is refused and reports that, so the flag has to be
  // cleared before the real save.
  session.windowOptions.FormSettingsFrozen = 1;
  EXPECT_FALSE(document.saveForThisComputer());
  EXPECT_EQ(texts().back(), documents::kNotSavedForThisComputer);
  session.windowOptions.FormSettingsFrozen = 0;
  document.separatorTyped("  :  ");
  document.setLayout(2);
  view.place.top = 777;
  ASSERT_TRUE(document.saveForThisComputer());
  EXPECT_EQ(texts().back(), "OK - сохранено НА ЭТОМ КОМПЬЮТЕРЕ успешно ! ");
  // The number of messages is remembered because the text of the last one would look the same if
  // the second save repeated it.
  const std::size_t told = texts().size();
  ASSERT_TRUE(cardPage.saveForThisComputer());  // the card page view says nothing
  EXPECT_EQ(texts().size(), told);
  // The window's next load on this computer reads the layout, the separator and the place.
  model::Session other(model::Paths(dir.path().string()));
  // The fresh session needs the same paths to find the settings file just written.
  other.storage.paths = session.storage.paths;
  FakePlace placed;
  model::LoadFormSettings(other, "FA", &placed, 1);
  EXPECT_EQ(other.windowOptions.RecordTextLayout, 2);
  EXPECT_EQ(other.windowOptions.RecordTextSeparator, "  :  ");
  EXPECT_EQ(placed.top, 777);
}

TEST_F(RecordTextViewTest, TheSizeCommandsMoveTheWindowAndKeepIt) {
  cardPage.keepSizeForAllComputers();  // the card page view's "сохр для всех компьютеров"
  EXPECT_EQ(session.baseSettings.RecordTextDefaultWidth, 11000);
  EXPECT_EQ(session.baseSettings.RecordTextDefaultHeight, 9000);
  view.place.width = 5000;
  session.windowOptions.RecordTextLayout = 0;
  session.baseSettings.RecordTextSeparator = "::";
  cardPage.defaults();  // layout and separator unchanged in the card page view
  // The width of 5000 goes back to the 11000 kept above, so the kept size is what defaults()
  // restores.
  EXPECT_EQ(view.place.width, 11000);
  EXPECT_EQ(session.windowOptions.RecordTextLayout, 0);
  EXPECT_EQ(session.baseSettings.RecordTextSeparator, "::");
  document.defaults();
  EXPECT_EQ(session.windowOptions.RecordTextLayout, 1);
  EXPECT_EQ(session.baseSettings.RecordTextSeparator, "   -   ");
  document.taller(300);
  document.taller(100);
  // The steps add up from the restored height: 9000 + 300 + 100 = 9400.
  EXPECT_EQ(view.place.height, 9400);
  document.narrowScreenTop();
  // The command is a toggle: the first call moves the window up to -1440, the second brings it
  // back to 0.
  EXPECT_EQ(view.place.top, -1440);
  document.narrowScreenTop();
  EXPECT_EQ(view.place.top, 0);
}

}  // namespace record_text_view_tests

}  // namespace documents_tests
