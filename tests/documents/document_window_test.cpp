// The document window: its two modes and pages, name and place editing, the kind boxes, the
// options with their storage, the template commands, the record archive and the template lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "documents/card_documents.h"
#include "documents/document_hosts.h"
#include "documents/document_table.h"
#include "documents/document_window.h"
#include "documents/state.h"
#include "documents/template_lists.h"
#include "documents_fixture.h"
#include "model/base_file.h"
#include "model/cp1251.h"
#include "model/journal.h"
#include "model/password_hash.h"
#include "services/card_state.h"
#include "services/picture_state.h"
#include "support/fake_grid.h"

namespace documents_tests {

namespace document_window_tests {

// Plays the document window's form. Controls are known by their names; what DocumentWindow sets is
// stored under the name, and its questions about places, captions and visibility are answered from
// the same store, so later steps build on earlier ones as on a real form. Tests also write into it
// directly, to play text typed into a box or a changed window height.
struct WindowView : documents::DocumentWindowView, FakeControls {
  services::Grid& Gkompl() override { return menu; }
  services::Grid& GR_VIB_K() override { return grid; }
  void place(std::string_view c, const services::TwipsRect& r) override { placeControl(c, r); }
  services::TwipsRect rectOf(std::string_view c) const override { return rectOfControl(c); }
  void setVisible(std::string_view c, bool shown) override { visibleSet[std::string(c)] = shown; }
  bool visible(std::string_view c) const override { return shown(c); }
  void setCaption(std::string_view c, const std::string& t) override { captions[std::string(c)] = t; }
  std::string caption(std::string_view c) const override {
    const auto it = captions.find(std::string(c));
    // A caption that was never set reads as empty text, so the window can ask for a control the
    // test did not prepare.
    return it == captions.end() ? std::string() : it->second;
  }
  void setBox(std::string_view c, int v) override { boxes[std::string(c)] = v; }
  void setBackColour(std::string_view c, std::uint32_t colour) override { colours[std::string(c)] = colour; }
  void focus(std::string_view c) override { focused = std::string(c); }
  // Row 1 stands at 0 and each further row is 240 lower; the header row takes no height.
  int menuRowTop(int row) const override { return (row - 1) * 240; }
  model::PlacedWindow* cardWindow() override { return &card; }
  void cardLayout() override { ++layouts; }
  void openSettingsSection(int section) override { settingsSection = section; }
  // Called at each step of an archive run; keeping the bar's width each time shows how far it had
  // grown.
  void showProgress() override { progress.push_back(rectOf("Procc").width); }

  WindowView() {
    // These are the design places the window's layout starts from, as left, top, width and height.
    // The expected numbers below rest on them: the name box on the menu's 100, 700 and 3700, the
    // lower panels on the heights 3000 and 2000, and the full progress bar on the width 9700.
    rects["Gkompl"] = {100, 700, 3700, 5300};
    rects["PicVortela0"] = {0, 0, 10000, 3000};
    rects["Picniz0"] = {0, 0, 10000, 2000};
    rects["mProcc"] = {100, 800, 9700, 150};
    menu.setRows(2);
    grid.setRows(2);
  }
  testing_support::FakeGrid menu, grid;
  std::string focused;
  int layouts = 0;
  int settingsSection = -1;
  std::vector<int> progress;
  FakePlace card;
};

// Keeps the captions of the own-format documents the window asks for. An empty list after a click
// means that the document was refused or was of another kind.
struct Hosts : documents::DocumentHosts {
  void showOwnFormatDocument(const std::string& caption) override { shown.push_back(caption); }
  std::vector<std::string> shown;
};

// Loads the window over a base whose first three documents cover the cases: 1 is an own-format
// document, 2 an Excel document with a place set for parameter 3, and 3 has a name but no kind.
// The rows after them have no name. Form_Load runs in the constructor, so each test starts with
// the window in menu mode, beside a card at a known place.
class DocumentWindowTest : public DocumentsTest {
 protected:
  DocumentWindowTest() {
    testing_support::BaseBuilder()
        .counts(5, 4, 2, 1)
        .param(0, "ФИО", model::ParamType::Text)
        .param(1, "ID", model::ParamType::Text)
        .param(2, "Дата", model::ParamType::Date)
        .param(3, "Вес", model::ParamType::Number)
        .param(4, "Диагноз", model::ParamType::Text)
        .page(0, "Приём", {3, 4})
        .build(session);
    session.base.DocumentTable(0, 1, 0) = txt("Справка");
    // Field 7 marks the own-format kind and field 8 the Excel kind; the kind boxes write the same
    // two fields.
    session.base.DocumentTable(7, 1, 0) = num(1);
    session.base.DocumentTable(0, 2, 0) = txt("Выписка");
    session.base.DocumentTable(8, 2, 0) = num(1);
    // Field 2 of document 2 for parameter 3. The placement grid shows field f in column f and
    // parameter p in row p + 1, so this 12 is expected at row 4, column 2.
    session.base.DocumentTable(2, 2, 3) = num(12);
    session.base.DocumentTable(0, 3, 0) = txt("Без вида");
    session.work.CurrentRecord = 1;
    session.programSettings.BaseExtensionDot = ".kvr";
    session.storage.BaseOpenForSave = num(1);
    const std::string stem = session.storage.paths.BasePathNoExt;
    // The journal and its companion files lie beside the base under the same stem; the archive
    // test reads the marks back from this .izm file.
    session.journal.journalPath = session.journal.baseFolderJournalPath = stem + ".izm";
    session.journal.lockPath = stem + ".lck";
    session.journal.allocatorPath = stem + ".ind";
    const services::TwipsRect card{0, 1000, 15000, 11000};
    window.Form_Load(&card);
  }
  // Clicks row `row` of the menu in its name column.
  void click(int row) {
    // Gkompl_Click takes no arguments and works on the grid's current cell, so row and column must
    // be set first.
    view.menu.setRow(row);
    view.menu.setCol(1);
    window.Gkompl_Click();
  }
  // Sends each character as a key press followed by a key release. The press filters the key and
  // changes the cell, the release stores the result, so leaving one out would test only half of
  // the typing.
  void type(services::Grid& grid, const std::string& keys, bool placement) {
    for (char k : keys) {
      // Goes through unsigned char so that a byte above 127 does not become a negative key code.
      int key = static_cast<unsigned char>(k);
      if (placement) {
        window.GR_VIB_K_KeyPress(key);
        window.GR_VIB_K_KeyUp();
      } else {
        window.Gkompl_KeyPress(key);
        window.Gkompl_KeyUp();
      }
    }
    (void)grid;
  }

  WindowView view;
  Hosts hosts;
  documents::DocumentWindow window{session, view, hosts};
};

TEST_F(DocumentWindowTest, TheWindowLoadsBesideTheCardWithItsMenuAndPlacementGrid) {
  // The top follows from the card's bottom: 1000 + 11000 - 9000 = 3000. The left edge is 100 from
  // the card's.
  EXPECT_EQ(view.rects["A_PRINT"], (services::TwipsRect{100, 1000 + 11000 - 9000, 4000, 8200}));
  EXPECT_EQ(view.menu.rows(), 21);
  // Row 0 is a header kept at no height, so that row numbers and document numbers agree.
  EXPECT_EQ(view.menu.rowHeight(0), 0);
  EXPECT_EQ(view.menu.colWidth(0), 500);
  EXPECT_EQ(view.menu.colWidth(1), 3000);
  EXPECT_EQ(view.menu.textMatrix(1, 0), " 1.");
  EXPECT_EQ(view.menu.textMatrix(20, 0), " 20.");
  EXPECT_EQ(view.menu.textMatrix(2, 1), "Выписка");
  // One header row and one for each of the parameters 0 to 4; parameter p is in row p + 1.
  EXPECT_EQ(view.grid.rows(), 4 + 2);
  EXPECT_EQ(view.grid.cols(), 8);
  EXPECT_EQ(view.grid.textMatrix(0, 6), "Vortel");
  EXPECT_EQ(view.grid.textMatrix(4, 0), "3");
  EXPECT_EQ(view.grid.textMatrix(4, 1), "Вес");
  // Loading the window sets this flag, and the card's panel clears it when it slides out.
  EXPECT_EQ(session.cardState.PrintWindowLoaded, 1);
}

TEST_F(DocumentWindowTest, BothGeometriesAndTheHeightToggle) {
  click(1);  // makes the document in menu mode
  ASSERT_EQ(hosts.shown.size(), 1U);
  EXPECT_EQ(session.documents.DocumentIndex, 1);
  EXPECT_EQ(session.documents.DocumentName, "Справка");
  window.ImNASTR_Click();
  EXPECT_EQ(window.mode(), 1);
  // Settings mode uses a larger place of its own, and leaving it restores the menu place with the
  // smaller height 7320.
  EXPECT_EQ(view.rects["A_PRINT"], (services::TwipsRect{100, 500, 14800, 11500}));
  EXPECT_TRUE(view.visible("Tt3"));
  // The name box lies over the name cell of the chosen row: past the 500 of the number column, 100
  // + 500 = 600, and 80 above the menu's top for row 1.
  EXPECT_EQ(view.rects["Tt3"], (services::TwipsRect{600, 700 - 80, 3700 - 530, 0}));
  window.ImNASTR_Click();
  EXPECT_EQ(window.mode(), 0);
  EXPECT_EQ(view.rects["A_PRINT"], (services::TwipsRect{100, 3000, 4000, 7320}));
  EXPECT_FALSE(view.visible("Tt3"));

  window.VNIZ_Click();
  // VNIZ adds 1125 to the height on one click and takes it off on the next, its caption changing
  // between "5" and "6".
  EXPECT_EQ(view.rects["A_PRINT"].height, 8445);
  EXPECT_EQ(view.caption("VNIZ"), "5");
  window.VNIZ_Click();
  EXPECT_EQ(view.rects["A_PRINT"].height, 7320);
  EXPECT_EQ(view.caption("VNIZ"), "6");
}

TEST_F(DocumentWindowTest, AnEmptyRowOrADocumentWithoutKindOpensTheSettings) {
  // Row 5 has no name and row 3 has a name but no kind. Each gives its own message, makes nothing,
  // and leads to settings mode, where the lack can be put right.
  click(5);
  EXPECT_EQ(texts().at(0), documents::kNoDocumentPosition);
  EXPECT_EQ(window.mode(), 1);
  EXPECT_TRUE(hosts.shown.empty());

  // Back to menu mode first, since in settings mode a click on a row does not make the document.
  window.setMode(0);
  click(3);
  EXPECT_EQ(texts().back(), documents::kNoKindText);
  EXPECT_EQ(window.mode(), 1);
  EXPECT_TRUE(view.visible("Sh7"));
  EXPECT_EQ(view.caption("VNIZ"), "5");
  EXPECT_TRUE(hosts.shown.empty());
}

TEST_F(DocumentWindowTest, SettingsModeAsksForTheSettingsPasswordWhenTheBaseHasOne) {
  // The base keeps the hash text and not the password, so the typed word has to be compared
  // through the same hashing.
  session.header.SettingsPassword = model::PasswordHashText("ключ");
  // The dialogs hand out the queued inputs in order, one for each question: nullopt plays a
  // cancelled box, then comes a wrong word, then the right one.
  dialogs.inputs.push_back(std::nullopt);  // cancelled
  window.ImNASTR_Click();
  EXPECT_EQ(window.mode(), 0);
  // The empty row's way into the settings is refused the same way.
  dialogs.inputs.push_back(std::string("чужой"));
  click(5);
  EXPECT_EQ(window.mode(), 0);
  dialogs.inputs.push_back(std::string("ключ"));
  window.ImNASTR_Click();
  EXPECT_EQ(window.mode(), 1);
}

TEST_F(DocumentWindowTest, ThePagesPlaceTheGridAsTheirTableSays) {
  window.ImNASTR_Click();
  window.Ldoc_Click(0);
  EXPECT_EQ(view.rects["GR_VIB_K"], (services::TwipsRect{4200, 2000, 10000, 8500}));
  // Row 0 is the header and rows 1 and 2 are the parameters 0 and 1. Page 1 fixes the header
  // alone, so there the name and ID can be given places.
  EXPECT_EQ(view.grid.fixedRows(), 3);  // the name and ID rows cannot be chosen
  EXPECT_EQ(view.grid.colWidth(6), 1000);
  // Each page shows its own columns and hides the others by width 0, so column numbers keep
  // matching field numbers on all pages.
  EXPECT_EQ(view.grid.colWidth(2), 0);
  EXPECT_EQ(view.grid.colAlignment(6), 3);
  // The name column takes the free width: 10000 - 400 - 1000 - 300.
  EXPECT_EQ(view.grid.colWidth(1), 8300);
  EXPECT_TRUE(view.visible("GR_VIB_K"));
  EXPECT_EQ(view.rects["Ldoc(0)"].height, 650);
  EXPECT_EQ(view.rects["Ldoc(1)"].height, 530);
  EXPECT_EQ(view.rects["PicVortela(1)"], (services::TwipsRect{4000, 700, 10400, 10100}));
  EXPECT_TRUE(view.visible("PicVortela(0)"));
  // The lower panel is set from the window's bottom: 11500 - 1500 - 3000 = 7000.
  EXPECT_EQ(view.rects["PicVortela0"].top, 11500 - 1500 - 3000);

  window.Ldoc_Click(1);
  EXPECT_EQ(view.grid.fixedRows(), 1);
  EXPECT_EQ(view.rects["GR_VIB_K"].top, 2200);
  EXPECT_EQ(view.grid.colWidth(2), 1000);
  EXPECT_EQ(view.grid.colWidth(6), 0);
  // Page 1 shows columns worth 4000 in all, leaving the names 10000 - 400 - 4000 - 300 = 5300.
  EXPECT_EQ(view.grid.colWidth(1), 10000 - 400 - 4000 - 300);

  window.Ldoc_Click(2);
  EXPECT_FALSE(view.visible("GR_VIB_K"));
  // The grid is placed on page 2 although it is hidden there.
  EXPECT_EQ(view.rects["GR_VIB_K"], (services::TwipsRect{4200, 2500, 10000, 8000}));
  EXPECT_EQ(view.grid.colWidth(7), 1000);
  EXPECT_FALSE(view.visible("PicVortela(1)"));
}

TEST_F(DocumentWindowTest, AnExcelDocumentShowsItsTemplatePanelUntilItsTemplateExists) {
  window.ImNASTR_Click();
  click(2);
  EXPECT_EQ(window.page(), 1);
  // Without a template there are no cells to point at, so the panel for getting a template takes
  // the place of the grid.
  EXPECT_TRUE(view.visible("PicShablXLS"));
  EXPECT_FALSE(view.visible("GR_VIB_K"));
  EXPECT_EQ(view.grid.textMatrix(4, 2), "12");
  // A place that is not set is shown as an empty cell and not as 0.
  EXPECT_EQ(view.grid.textMatrix(4, 3), "");
  writeTemplate(templates() + "/Выписка.xls", {});
  // The lookup runs on each click, so the same row shows the grid once the file exists. It also
  // switches the session to the extension found, .xls.
  click(2);
  EXPECT_FALSE(view.visible("PicShablXLS"));
  EXPECT_TRUE(view.visible("GR_VIB_K"));
  EXPECT_EQ(session.cardState.DocumentTemplateExtension, ".xls");
  EXPECT_EQ(view.caption("M77"), templates() + "/Выписка.xls");
  EXPECT_EQ(view.caption("LabIMYA"), view.caption("M77"));
}

TEST_F(DocumentWindowTest, NamesAreTypedWithoutQuotesOrCommasAndTrimmed) {
  view.menu.setRow(6);
  view.menu.setCol(1);
  // The space is refused as well, so "a b" arrives as "ab".
  type(view.menu, "a b", false);
  EXPECT_EQ(view.menu.textMatrix(6, 1), "ab");
  type(view.menu, "\",c", false);
  EXPECT_EQ(view.menu.textMatrix(6, 1), "abc");
  EXPECT_EQ(documents::documentName(session, 6), "abc");
  // Four backspaces for three letters: the extra one must do nothing on an empty name.
  type(view.menu, "\b\b\b\b", false);
  EXPECT_EQ(view.menu.textMatrix(6, 1), "");
  // The number column takes no typing.
  view.menu.setCol(0);
  type(view.menu, "x", false);
  EXPECT_EQ(view.menu.textMatrix(6, 0), " 6.");
  EXPECT_EQ(session.storage.DocSettingsChanged, 1);

  // In settings mode the name box names the document and looks its template up as typed.
  window.ImNASTR_Click();
  click(7);
  writeTemplate(templates() + "/Акт.xlsx", {});
  int quote = '"';
  // A refused key comes back as 0 through the reference, which tells the form to drop it.
  window.Tt3_KeyPress(quote);
  EXPECT_EQ(quote, 0);
  // Page 1 is chosen so that the result of the template lookup can be seen as panel or grid.
  window.Ldoc_Click(1);
  // The lookup follows each key release. "Ак" has no file, so the panel shows; "Акт" matches
  // Акт.xlsx, so the grid shows.
  window.Tt3_KeyUp("Ак");
  EXPECT_TRUE(view.visible("PicShablXLS"));
  EXPECT_FALSE(view.visible("GR_VIB_K"));
  window.Tt3_KeyUp("Акт");
  EXPECT_FALSE(view.visible("PicShablXLS"));
  EXPECT_TRUE(view.visible("GR_VIB_K"));
  // One name must reach three places together: the documents table, the menu's row and the current
  // document of the session.
  EXPECT_EQ(documents::documentName(session, 7), "Акт");
  EXPECT_EQ(view.menu.textMatrix(7, 1), "Акт");
  EXPECT_EQ(session.documents.DocumentName, "Акт");
}

TEST_F(DocumentWindowTest, ThePlacementGridStoresNumbersInItsOwnColumnOnly) {
  window.ImNASTR_Click();
  click(2);
  // Row 5 stands for parameter 4, and column 2 for field 2 of the chosen document.
  view.grid.setRow(5);  // parameter 4
  view.grid.setCol(2);
  int one = '1';
  window.GR_VIB_K_KeyPress(one);
  window.GR_VIB_K_KeyUp();
  // Each key release stores the number as it stands, so the table holds 1 after the first digit
  // and 12 after the second.
  EXPECT_EQ(documents::documentNumber(session, 2, 2, 4), 1);
  int two = '2';
  window.GR_VIB_K_KeyPress(two);
  window.GR_VIB_K_KeyUp();
  EXPECT_EQ(documents::documentNumber(session, 2, 2, 4), 12);
  // Three backspaces for two digits. The field then counts as 0, and choosing the document again
  // shows the cell empty.
  for (int i = 0; i < 3; ++i) {
    int bs = 8;
    window.GR_VIB_K_KeyPress(bs);
    window.GR_VIB_K_KeyUp();
  }
  EXPECT_EQ(documents::documentField(session, 2, 2, 4).asNumber(), 0);
  click(2);
  EXPECT_EQ(view.grid.textMatrix(5, 2), "");

  // The name column takes no typing and its key release writes nothing, whatever the menu's
  // current column is.
  view.menu.setCol(1);
  view.grid.setCol(1);
  int x = 'x';
  window.GR_VIB_K_KeyPress(x);
  EXPECT_EQ(x, 0);
  window.GR_VIB_K_KeyUp();
  EXPECT_EQ(view.grid.textMatrix(5, 1), "Диагноз");
  EXPECT_TRUE(documents::documentField(session, 1, 2, 4).isEmpty());
}

TEST_F(DocumentWindowTest, TheKindBoxesStoreTheKindsAndTheOwnFormatBoxSavesTheBase) {
  window.ImNASTR_Click();
  click(3);
  window.EEXX_Click(1);
  EXPECT_EQ(documents::documentNumber(session, 7, 3, 0), 1);
  EXPECT_EQ(window.page(), 0);
  // No step before this writes the base file, so its presence shows that ticking the own-format
  // box saved the base at once.
  EXPECT_TRUE(std::filesystem::exists(session.storage.paths.BasePath));
  window.EXCL_Click(1);
  EXPECT_EQ(documents::documentNumber(session, 8, 3, 0), 1);
  EXPECT_EQ(window.page(), 1);
  // The change of kind is also noted as a pending settings change.
  EXPECT_EQ(session.storage.DocSettingsChanged, 1);
}

TEST_F(DocumentWindowTest, SaveAndExitTellsSuccessOnlyAfterTheSave) {
  // The folder does not exist, so the save fails and the error text must come in place of the
  // success text.
  session.storage.paths.BasePath = dir.file("missing/base.kvr");
  window.SvExit_Click();
  EXPECT_EQ(texts().back(), "ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ");
  session.storage.paths.BasePath = baseFolder() + "/base.kvr";
  window.SvExit_Click();
  EXPECT_EQ(texts().back(), documents::kSavedText);
}

TEST_F(DocumentWindowTest, PrintBoxesAndTheSaveOfferOnClosing) {
  window.Form_Activate();
  EXPECT_FALSE(view.visible("ChVis"));
  window.box_Click("Принт", 1);
  // ChVis is offered only while Принт is on.
  EXPECT_TRUE(view.visible("ChVis"));
  window.box_Click("ChVis", 1);
  EXPECT_EQ(session.baseSettings.DocumentViewOff, 1);
  // The box is written to the card's settings file by the click itself, so closing has nothing
  // left to offer.
  EXPECT_TRUE(std::filesystem::exists(model::formSettingsPath(session, "A_A")));
  // Those went to the card's settings file at once: nothing to offer.
  EXPECT_FALSE(window.Form_Unload());
  // Clearing Принт hides ChVis and also clears it, both the box and the stored option; a hidden
  // option must not stay on.
  window.box_Click("Принт", 0);
  EXPECT_FALSE(view.visible("ChVis"));
  EXPECT_EQ(view.boxes["ChVis"], 0);
  EXPECT_EQ(session.baseSettings.DocumentViewOff, 0);

  // An option typed into a text box is not saved by the key release, so it counts as pending until
  // the window closes.
  window.text_KeyUp("Text0", "7");
  EXPECT_EQ(session.baseSettings.ExportFirstParam, 7);
  // Leaving the window and coming back keeps the pending save.
  window.Form_Activate();
  // Form_Unload returns true when there is something to save and takes the pending mark with it,
  // so the second call returns false.
  EXPECT_TRUE(window.Form_Unload());
  EXPECT_FALSE(window.Form_Unload());
}

TEST_F(DocumentWindowTest, NumbersBeyondSixteenBitsLeaveTheOptionUnchanged) {
  // The rows depend on their order, since a refused number leaves what the row before stored:
  // Text0 keeps 12 when 40000 does not fit, and Tnomprot keeps -32768. Text that does not begin
  // with a number stores 0, 2.5 is cut to 2, and " 7x" gives 7.
  const struct {
    const char* box;
    const char* text;
    int expected;
  } cases[] = {
      {"Text0", "12", 12},    {"Text0", "40000", 12},         {"Text1", "2.5", 2},
      {"Text1", "abc", 0},    {"Tnomprot", "-32768", -32768}, {"Tnomprot", "99999999999", -32768},
      {"Tnomprot", " 7x", 7},
  };
  for (const auto& c : cases) {
    window.text_KeyUp(c.box, c.text);
    const std::string box = c.box;
    // Picks the option that belongs to the box of this case.
    const int v = box == "Text0"   ? session.baseSettings.ExportFirstParam
                  : box == "Text1" ? session.baseSettings.ExportLastParam
                                   : session.baseSettings.ArchiveNumberColumn;
    EXPECT_EQ(v, c.expected) << c.box << " " << c.text;
  }
}

TEST_F(DocumentWindowTest, EveryOptionIsReadBackByAnotherSessionAfterAFullSave) {
  // Works through the controls in one session, saves the base, and reads it in a second session.
  // Comparing there shows that each option has a place in the file and is not merely kept in
  // memory.
  window.box_Click("COtklD", 1);
  window.box_Click("CVKL_Gis", 1);
  window.box_Click("EXCL4", 1);
  EXPECT_EQ(session.cardState.DocumentTemplateExtension, ".xls");
  window.box_Click("VKL_EXL", 1);
  window.box_Click("ChScri", 1);
  window.box_Click("ChOTKL_VORTELA", 1);
  window.box_Click("ChAvto", 1);
  // One click moves two boxes: ChAvto ticks ChVKLjsonP along with itself, and ChVKLjsonE below
  // does the same to ChVKLjsonE2.
  EXPECT_EQ(view.boxes["ChVKLjsonP"], 1);
  window.box_Click("ChVKLjsonE", 1);
  EXPECT_EQ(view.boxes["ChVKLjsonE2"], 1);
  window.box_Click("ChVKL_XLS", 1);
  window.box_Click("ChSSH", 1);
  EXPECT_TRUE(view.visible("Ме5"));
  window.box_Click("EXCL3", 1);
  window.box_Click("Принт", 1);
  window.box_Click("ChVis", 1);
  // The prefix is typed with blanks on both sides and is expected back as "ОТД1".
  window.text_KeyUp("TPre_File", "  ОТД1 ");
  window.text_KeyUp("Txtbl2", "/mnt/zrt");
  window.text_KeyUp("Tnomprot", "3");
  window.text_KeyUp("TO1file4", "/mnt/xls");
  window.text_KeyUp("Text0", "3");
  window.text_KeyUp("Text1", "4");
  // The folder is given before ChExK is ticked, since ticking it without a folder brings up a
  // message.
  window.TO1file3_Change("/mnt/json");
  window.box_Click("ChExK", 1);
  // Of all these changes only three have the card laid out again.
  EXPECT_EQ(view.layouts, 3);
  ASSERT_TRUE(model::SaveDatabase(session, session.storage.paths.BasePath, 0));

  // A fresh session on the same folder, with its own dialogs, so no value can come over from the
  // first one.
  model::Session other(model::Paths(dir.path().string()));
  testing_support::RecordingDialogs otherDialogs;
  other.setDialogs(&otherDialogs);
  model::ReadDatabase(other, session.storage.paths.BasePath);
  ASSERT_EQ(other.storage.ReadFailed, 0);
  const model::BaseSettings& c = other.baseSettings;
  EXPECT_EQ(c.NoDateOnPrint, 1);
  EXPECT_EQ(c.GisExport, 1);
  EXPECT_EQ(c.NetworkExportShown, 1);
  EXPECT_EQ(c.XlsTemplates, 1);
  EXPECT_EQ(c.ExcelTemplatesOn, 1);
  EXPECT_EQ(c.DocPanelCollapsed, 1);
  EXPECT_EQ(c.OwnDocAutoExportOff, 1);
  EXPECT_EQ(c.JsonAutoOwnFormat, 1);
  EXPECT_EQ(c.JsonAutoExcel, 1);
  EXPECT_EQ(c.ExcelAutoExportOff, 1);
  EXPECT_EQ(c.TemplatesInProgramFolder, 1);
  EXPECT_EQ(c.FolderDropMode, 1);
  EXPECT_EQ(c.PrintImmediately, 1);
  EXPECT_EQ(c.DocumentViewOff, 1);
  EXPECT_EQ(c.DepartmentPrefix, "ОТД1");
  EXPECT_EQ(c.NetworkExportFolder, "/mnt/zrt");
  EXPECT_EQ(c.ArchiveNumberColumn, 3);
  EXPECT_EQ(c.ExportFirstParam, 3);
  EXPECT_EQ(c.ExportLastParam, 4);
  EXPECT_EQ(c.ShowJsonIcon, 1);
  EXPECT_EQ(other.header.ExcelArchiveFolder, "/mnt/xls");
  EXPECT_EQ(other.header.JsonFolder, "/mnt/json");
}

TEST_F(DocumentWindowTest, TheJsonIconBoxTicksAfterItsMessageAndTheFolderBoxFollowsTheText) {
  window.box_Click("ChExK", 1);
  // The missing folder is only pointed out: the box is ticked and the option stored all the same.
  EXPECT_EQ(texts().back(), documents::kNoJsonFolderText);
  EXPECT_EQ(session.baseSettings.ShowJsonIcon, 1);
  window.TO1file3_Change("");
  window.text_KeyUp("TO1file3", "");
  EXPECT_EQ(session.header.JsonFolder, "");
  // A double click on the folder box fills in the base's own folder, in the setting and in the
  // caption.
  window.TO1file3_DblClick();
  EXPECT_EQ(session.header.JsonFolder, baseFolder());
  EXPECT_EQ(view.caption("TO1file3"), baseFolder());
}

TEST_F(DocumentWindowTest, TheNetworkExportBoxShowsItsControlsAndPage) {
  window.ImNASTR_Click();
  // Ticking the box shows its controls and turns to page 2; clearing it takes the page's tab and
  // picture away again.
  window.box_Click("CEXP_CET", 1);
  for (const char* c : {"CVKL_Gis", "Ldoc(2)", "Label4", "Shape2", "Label5", "Shape3"})
    EXPECT_TRUE(view.visible(c)) << c;
  EXPECT_EQ(window.page(), 2);
  window.box_Click("CEXP_CET", 0);
  EXPECT_FALSE(view.visible("Ldoc(2)"));
  EXPECT_FALSE(view.visible("PicVortela(2)"));

  // The heights below are worked out from the window's height at the moment of the click, so it is
  // fixed here.
  view.rects["A_PRINT"].height = 11500;
  window.Label5_Click();
  EXPECT_TRUE(view.visible("PicVortela0"));
  // The open lower panel of 3000 shortens the grid to 11500 - 3000 - 3000 = 5500; the second click
  // closes the panel and gives the 3000 back.
  EXPECT_EQ(view.rects["GR_VIB_K"].height, 11500 - 3000 - 3000);
  window.Label5_Click();
  EXPECT_EQ(view.rects["GR_VIB_K"].height, 11500 - 3000);
  window.Label4_Click();
  // Label4 opens the other panel, 2000 high: 11500 - 3100 - 2000 = 6400.
  EXPECT_EQ(view.rects["GR_VIB_K"].height, 11500 - 3100 - 2000);
  window.menu_Click();
  EXPECT_EQ(view.settingsSection, 6);
}

// ---- the template commands ----

TEST_F(DocumentWindowTest, TheTemplateStateShowsTheLastLookup) {
  // The state shown rests on TemplatePath alone: any text counts as a template found, and the file
  // itself is not looked for here.
  session.documents.TemplatePath = "x.xlsx";
  window.rowcoll();
  EXPECT_EQ(view.caption("М8"), "шаблон");
  EXPECT_EQ(view.colours["М8"], 0xFFFFFFu);
  session.documents.TemplatePath.clear();
  window.rowcoll();
  EXPECT_EQ(view.caption("М8"), "шаблона нет");
  EXPECT_EQ(view.colours["М8"], documents::kTemplateMissingColour);
}

TEST_F(DocumentWindowTest, LoadingAWorkbookNamesAnUnnamedItemOrTakesTheItemsName) {
  window.ImNASTR_Click();
  const std::string outside = dir.file("elsewhere");
  std::filesystem::create_directories(outside);
  writeTemplate(outside + "/spravka.xlsx", {{1, 1, "образец"}});
  // An item without a name: named after the file, copied into the folder LabPap shows.
  click(9);
  // The target folder is taken from this caption, so the test fills it as the window would show
  // it.
  view.captions["LabPap"] = templates();
  // Queues the answer for the next file dialog; an empty name plays a cancelled one.
  dialogs.files.push_back({outside + "/spravka.xlsx", 1});
  window.Command2_Click();
  // Item 9 had no name, so it takes the file's name without the extension, and the table, the menu
  // and the name box all follow.
  EXPECT_EQ(documents::documentName(session, 9), "spravka");
  EXPECT_EQ(view.menu.textMatrix(9, 1), "spravka");
  EXPECT_EQ(view.caption("Tt3"), "spravka");
  EXPECT_TRUE(std::filesystem::exists(templates() + "/spravka.xlsx"));
  EXPECT_EQ(dialogs.fileRequests.back().title, " Открыть шаблон XLSX (XLS)");

  // A named item with ".xls" templates: the copy takes the item's name and extension.
  session.cardState.DocumentTemplateExtension = ".xls";
  click(9);
  dialogs.files.push_back({outside + "/spravka.xlsx", 1});
  window.Command2_Click();
  EXPECT_TRUE(std::filesystem::exists(templates() + "/spravka.xls"));
  // The very file at its target: nothing is copied, nothing told.
  const auto before = dialogs.shown.size();
  // Source and target are the same file. Copying it onto itself could fail or empty it, so the
  // step is passed over, and the content is checked afterwards.
  dialogs.files.push_back({templates() + "/spravka.xls", 1});
  window.Command2_Click();
  EXPECT_EQ(dialogs.shown.size(), before);
  EXPECT_EQ(cellOf(templates() + "/spravka.xls", 1, 1), "образец");
  // A cancelled dialog changes nothing.
  dialogs.files.push_back({"", 1});
  window.Command2_Click();
  EXPECT_EQ(documents::documentName(session, 9), "spravka");
}

TEST_F(DocumentWindowTest, AFailingCopyIsTold) {
  window.ImNASTR_Click();
  click(2);
  writeTemplate(dir.file("a.xlsx"), {});
  // With the target folder gone the copy cannot succeed.
  std::filesystem::remove_all(templates());
  dialogs.files.push_back({dir.file("a.xlsx"), 1});
  window.Command2_Click();
  // Only the start of the message is compared, because the rest depends on the path or the
  // system's error.
  EXPECT_EQ(texts().back().rfind("Не удалось записать файл: ", 0), 0U) << texts().back();
}

TEST_F(DocumentWindowTest, OpeningTheTemplatePrefersXlsxAndWithoutOneOffersToCreateIt) {
  window.ImNASTR_Click();
  click(2);
  // Without a template nothing is opened. The window goes to the template panel and puts the focus
  // into the name box, the first step of making one.
  window.ComPokSh_Click();
  EXPECT_EQ(texts().back(), "Ш А Б Л О Н А   EXCEL  НЕТ\n\nСоздайте ШАБЛОН EXCEL");
  EXPECT_TRUE(view.visible("PicShablXLS"));
  EXPECT_FALSE(view.visible("GR_VIB_K"));
  EXPECT_EQ(view.focused, "Tt3");
  EXPECT_TRUE(opener.opened.empty());
  // Both formats now exist; the .xlsx is opened and the session's extension follows it.
  writeTemplate(templates() + "/Выписка.xls", {});
  writeTemplate(templates() + "/Выписка.xlsx", {});
  window.ComPokSh_Click();
  ASSERT_EQ(opener.opened.size(), 1U);
  EXPECT_EQ(opener.opened[0], templates() + "/Выписка.xlsx");
  EXPECT_EQ(session.cardState.DocumentTemplateExtension, ".xlsx");
}

TEST_F(DocumentWindowTest, TheSimpleTemplateNeedsANameAndAsksBeforeReplacingPlaces) {
  window.ImNASTR_Click();
  click(9);
  // Item 9 has no name, and the template file is named after the item, so the command stops with a
  // message.
  window.Command1_Click();
  EXPECT_EQ(texts().back(), documents::kNoTemplateNameText);
  click(2);  // has a place set
  // Document 2 already has the place 12, so the command asks first. After No neither the place nor
  // the folder has changed; after Yes the template is made and the grid shown.
  dialogs.answers.push_back(model::Answer::No);
  window.Command1_Click();
  EXPECT_EQ(documents::documentNumber(session, 2, 2, 3), 12);
  EXPECT_FALSE(std::filesystem::exists(templates() + "/Выписка.xlsx"));
  dialogs.answers.push_back(model::Answer::Yes);
  window.Command1_Click();
  EXPECT_TRUE(std::filesystem::exists(templates() + "/Выписка.xlsx"));
  EXPECT_FALSE(view.visible("PicShablXLS"));
  EXPECT_TRUE(view.visible("GR_VIB_K"));
}

TEST_F(DocumentWindowTest, ShowingThePlacesNeverPrints) {
  // Immediate printing is switched on to show that this command sets it aside: no program started
  // may get the print switch.
  session.baseSettings.PrintImmediately = 1;
  window.ImNASTR_Click();
  click(2);
  writeTemplate(templates() + "/Выписка.xlsx", {});
  window.Cpokaz_Click();
  // The mark that asks for places in place of values holds for this one command and must be back
  // at 0, or the next document would show places too.
  EXPECT_EQ(session.documents.ShowTemplatePlaces, 0);
  for (const auto& call : runner.calls) EXPECT_EQ(std::count(call.arguments.begin(), call.arguments.end(), "-p"), 0);
}

TEST_F(DocumentWindowTest, TheRefreshColoursOnlyTheRowsCopied) {
  session.baseSettings.TemplatesInProgramFolder = 1;
  session.cardState.DocumentTemplateExtension = ".xlsx";
  writeTemplate(baseFolder() + "/Справка.xlsx", {});
  window.Me5_Click();
  EXPECT_TRUE(std::filesystem::exists(programFolder() + "/Справка.xlsx"));
  EXPECT_EQ(view.menu.back.count({1, 1}), 1U);
  // Document 2 has a name but no template file, so its row must not be coloured.
  EXPECT_EQ(view.menu.back.count({2, 1}), 0U);
}

// ---- the record archive ----

class ArchiveTest : public DocumentWindowTest {
 protected:
  ArchiveTest() {
    // Parameter 3 is the numeric one, so it can hold the export marks.
    session.baseSettings.ArchiveNumberColumn = 3;
    session.baseSettings.NetworkExportFolder = dir.file("zrt");
    session.base.RecordCount = 5;
    // The run takes its first record from this text box.
    view.captions["TT1"] = "3";
    window.setExporter([this](model::Session&, services::WriteAttempt&, const std::string& folder, std::int32_t r) {
      exported.push_back(r);
      EXPECT_EQ(folder, dir.file("zrt"));
      return failing.count(r) == 0 ? documents::ArchiveExport::Written : documents::ArchiveExport::NotWritten;
    });
  }
  std::vector<std::int32_t> exported;
  std::set<std::int32_t> failing;
};

TEST_F(ArchiveTest, TheRecordsBeforeTheStartAreMarkedThroughTheJournalAndTheRestWritten) {
  // The run asks before it starts, so an answer has to be queued.
  dialogs.answers.push_back(model::Answer::Ok);
  EXPECT_EQ(window.SOOZ_Click(), 0);
  EXPECT_EQ(exported, (std::vector<std::int32_t>{3, 4, 5}));
  // With 3 as the first record, records 1 and 2 get -1 and are not exported. Record 3 stays empty
  // since the replaced exporter writes no mark of its own.
  EXPECT_EQ(session.base.ValueTable(3, 1).asNumber(), -1);
  EXPECT_EQ(session.base.ValueTable(3, 2).asNumber(), -1);
  EXPECT_TRUE(session.base.ValueTable(3, 3).isEmpty());
  // The bar ends at the full width of its frame, mProcc.
  EXPECT_EQ(view.progress.back(), 9700);
  EXPECT_EQ(texts().back(), documents::kArchiveDoneText);
  // Both marks reached the journal, as every workstation reads it.
  const std::string journal =
      model::cp1251ToUtf8(testing_support::readBytes(session.storage.paths.BasePathNoExt + ".izm"));
  // A journal entry reads record, parameter, value: record 1, parameter 3, value -1.
  EXPECT_NE(journal.find("1,3,-1"), std::string::npos) << journal;
  EXPECT_NE(journal.find("2,3,-1"), std::string::npos) << journal;
}

TEST_F(ArchiveTest, FailuresAreCountedAndTold) {
  failing = {4};
  dialogs.answers.push_back(model::Answer::Ok);
  // The return value is the number of records not written. Record 4 fails, the run goes on, and
  // the closing message gives the count.
  EXPECT_EQ(window.SOOZ_Click(), 1);
  EXPECT_EQ(texts().back(), "Архив создан, не записано записей: 1");
}

TEST_F(ArchiveTest, TheRunRefusesABadColumnStartOrFolderAndAsksFirst) {
  const struct {
    int column;
    const char* first;
    const char* folder;
  } refused[] = {{2, "3", "zrt"}, {0, "3", "zrt"},   {4, "3", "zrt"}, {9, "3", "zrt"},
                 {3, "0", "zrt"}, {3, "1.5", "zrt"}, {3, "x", "zrt"}, {3, "3", ""}};
  for (const auto& c : refused) {
    session.baseSettings.ArchiveNumberColumn = static_cast<std::int16_t>(c.column);
    view.captions["TT1"] = c.first;
    session.baseSettings.NetworkExportFolder = *c.folder ? dir.file(c.folder) : "";
    const auto before = dialogs.shown.size();
    window.SOOZ_Click();
    // Exactly one more dialog for each case: the refusal. The question before the run is not
    // reached.
    EXPECT_EQ(dialogs.shown.size(), before + 1) << c.column << c.first;
  }
  EXPECT_TRUE(exported.empty());
  session.baseSettings.ArchiveNumberColumn = 3;
  view.captions["TT1"] = "3";
  session.baseSettings.NetworkExportFolder = dir.file("zrt");
  // Here the settings are all good and the user cancels. The marks belong to the run, so record 1
  // must still be empty.
  dialogs.answers.push_back(model::Answer::Cancel);
  window.SOOZ_Click();
  EXPECT_TRUE(exported.empty());
  EXPECT_TRUE(session.base.ValueTable(3, 1).isEmpty());
}

TEST_F(DocumentWindowTest, TheArchiveWritesTheRecordTextFilesOfTheRecordsFromTheStart) {
  session.baseSettings.ArchiveNumberColumn = 3;
  const std::string folder = dir.file("zrt");
  std::filesystem::create_directories(folder);
  session.baseSettings.NetworkExportFolder = folder;
  // The records get IDs because this test uses the real exporter.
  for (int r = 1; r <= 5; ++r) session.base.ValueTable(1, r) = txt("АБ-0" + std::to_string(r) + "-10");
  session.base.ValueTable(3, 5) = num(-1);  // never exported
  view.captions["TT1"] = "4";
  dialogs.answers.push_back(model::Answer::Ok);
  EXPECT_EQ(window.SOOZ_Click(), 0);
  EXPECT_EQ(texts().back(), documents::kArchiveDoneText);
  // Of five records one file is left: 1 to 3 lie before the start, and 5 carries -1.
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".txx") ++files;
  EXPECT_EQ(files, 1);
  // The real exporter marks a written record with 1, the run marks the skipped ones before the
  // start with -1, and an existing -1 stays as it was.
  EXPECT_EQ(session.base.ValueTable(3, 4).asNumber(), 1);
  EXPECT_EQ(session.base.ValueTable(3, 3).asNumber(), -1);
  EXPECT_EQ(session.base.ValueTable(3, 5).asNumber(), -1);
  EXPECT_EQ(session.pictures.PictureDialogFolder.rfind(folder, 0), 0U);
}

TEST_F(DocumentWindowTest, TheArchiveFlushesItsFilesAtTheEndAndCountsThemAllWhenThatFails) {
  session.baseSettings.ArchiveNumberColumn = 3;
  const std::string folder = dir.file("zrt");
  std::filesystem::create_directories(folder);
  for (int r = 1; r <= 5; ++r) session.base.ValueTable(1, r) = txt("АБ-0" + std::to_string(r) + "-10");
  session.base.ValueTable(3, 5) = num(-1);  // never exported
  for (const bool works : {true, false}) {
    std::vector<std::string> flushed;
    // Called without the window, so that the flush can be replaced. The flush comes once, for the
    // whole folder, after the records.
    const int failures =
        documents::runArchive(session, 3, 3, folder, documents::exportRecordFile, {}, [&](const std::string& f) {
          flushed.push_back(f);
          return works;
        });
    EXPECT_EQ(flushed, std::vector<std::string>{folder}) << works;
    // Records 3 and 4 were written (their files replaced on the second run), 5 is skipped.
    EXPECT_EQ(failures, works ? 0 : 2);
    // The marks stay at 1 in both runs; a failed flush does not take them back.
    EXPECT_EQ(session.base.ValueTable(3, 3).asNumber(), 1);
    EXPECT_EQ(session.base.ValueTable(3, 4).asNumber(), 1);
  }
}

// ---- the template lists ----

class TemplateListsTest : public DocumentWindowTest {
 protected:
  std::string list(const std::string& name) const {
    return model::cp1251ToUtf8(testing_support::readBytes(dir.file("zrt") + "/" + name));
  }
};

TEST_F(TemplateListsTest, APageListsItsPositionsCellsWidthsAndHeaders) {
  leadingPositions();
  // Position 3 of page 0 gets row 7 and column 2, which the list must show after the name; the
  // positions without a place show 0,0.
  session.base.PageExcelRow(3, 0) = 7;
  session.base.PageExcelColumn(3, 0) = 2;
  session.baseSettings.PrintOrganisation = "Клиника";
  session.base.PagePrintHeader(0) = "Приём врача";
  std::filesystem::create_directories(dir.file("zrt"));
  ASSERT_TRUE(documents::WriteTemplateLists(session, dir.file("zrt")));
  const std::string commas10(10, ',');
  // The first line is the number of the last position, 4 for the five positions 0 to 4. A position
  // line has 15 items: number, name, row, column, width and ten empty ones. The closing line has
  // 20, its three texts and 17 empty ones.
  EXPECT_EQ(list("Приём.sbl"),
            "4\r\n"
            "0,\"ФИО\",0,0,900" +
                commas10 +
                "\r\n"
                "1,\"ID\",0,0,1800" +
                commas10 +
                "\r\n"
                "2,\"Дата\",0,0,900" +
                commas10 +
                "\r\n"
                "3,\"Вес\",7,2,900" +
                commas10 +
                "\r\n"
                "4,\"Диагноз\",0,0,900" +
                commas10 +
                "\r\n"
                "\"Клиника\",\"\",\"Приём врача\"" +
                std::string(17, ',') + "\r\n");
}

TEST_F(TemplateListsTest, APageWithoutItsOwnPositionsListsThreeAndAnUnsafeNameStaysInTheFolder) {
  // Page names become file names, so one holds a path separator and the other is the parent
  // folder's name. They come out as "а-б.sbl" and "-..sbl".
  testing_support::BaseBuilder().counts(2, 3, 2, 1).page(0, "а/б", {}).page(1, "..", {}).build(session);
  leadingPositions();
  std::filesystem::create_directories(dir.file("zrt"));
  ASSERT_TRUE(documents::WriteTemplateLists(session, dir.file("zrt")));
  const std::string text = list("а-б.sbl");
  // The page has no positions of its own, so only the three leading ones, 0 to 2, are listed.
  EXPECT_EQ(text.substr(0, 3), "2\r\n");
  EXPECT_NE(text.find("\r\n1,\"\",0,0,1800,"), std::string::npos) << text;
  EXPECT_TRUE(std::filesystem::exists(dir.file("zrt") + "/-..sbl"));
  // Two entries for two pages: each list landed in the folder itself, with no subfolder made.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("zrt")), {}), 2);
}

TEST_F(TemplateListsTest, TheArchivePathCommandKeepsTheBaseFolderAndReplacesTheLists) {
  const std::string folder = dir.file("zrt");
  std::filesystem::create_directories(folder);
  // Only the folder of the chosen file counts. The lists are named after the pages, so the second
  // choice, другое.sbl, still rewrites Приём.sbl.
  dialogs.files.push_back({folder + "/Шаблон.sbl", 1});
  window.PutiGis_Click();
  EXPECT_EQ(session.baseSettings.NetworkExportFolder, folder);
  EXPECT_EQ(view.caption("Txtbl2"), folder);
  // The archive folder must not replace the folder of the base, on which other paths rest.
  EXPECT_EQ(session.storage.paths.BaseFolder, baseFolder());
  EXPECT_EQ(dialogs.fileRequests.back().title, "СОХРАНЕНИЕ  - " + session.storage.paths.BasePath);
  EXPECT_EQ(dialogs.fileRequests.back().fileName, "Шаблон.sbl");
  session.base.PageNames(0) = "Приём";
  // A renamed parameter shows whether the second run replaces the old list or keeps it.
  session.base.ParamNames(3) = txt("Масса");
  dialogs.files.push_back({folder + "/другое.sbl", 1});
  window.PutiGis_Click();
  EXPECT_NE(list("Приём.sbl").find("\"Масса\""), std::string::npos);
  // Cancelled: nothing changes but the pending save.
  session.storage.DocSettingsChanged = 0;
  dialogs.files.push_back({"", 1});
  window.PutiGis_Click();
  EXPECT_EQ(session.baseSettings.NetworkExportFolder, folder);
  EXPECT_EQ(session.storage.DocSettingsChanged, 1);
}

TEST_F(TemplateListsTest, AFolderThatCannotBeWrittenIsTold) {
  // The folder is not created on the way: the call returns false and tells the failure, of which
  // only the fixed beginning is compared.
  EXPECT_FALSE(documents::WriteTemplateLists(session, dir.file("missing")));
  EXPECT_EQ(texts().back().rfind("Не удалось записать файл: ", 0), 0U);
}

}  // namespace document_window_tests

}  // namespace documents_tests
