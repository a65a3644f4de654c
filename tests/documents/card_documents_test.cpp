// The card's documents panel: its sliding place, the list that makes the chosen document, the
// option boxes stored in the card's settings file, and the card's document pictures.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "documents/card_documents.h"
#include "documents/record_text_view.h"
#include "documents/state.h"
#include "documents_fixture.h"
#include "model/form_settings.h"
#include "services/card_state.h"

namespace documents_tests {

namespace card_documents_tests {

using documents::DocumentBox;

// Stands in for the card's panel window. Each setter only stores what CardDocumentsPanel passed,
// so a test drives the panel and then reads the fields. The two maps keep an entry just for the
// boxes and rows the panel touched, which lets a test tell "never set" from "set to 0". The
// constructor gives the card a fixed place that the expected coordinates below are worked out
// from.
struct PanelView : documents::DocumentsPanelView {
  int cardHeight() const override { return 11000; }
  model::PlacedWindow& cardWindow() override { return card; }
  void placePanel(const services::TwipsRect& r) override { rect = r; }
  void setPanelVisible(bool shown) override { panelShown = shown; }
  void setRefreshVisible(bool shown) override { refreshShown = shown; }
  void setBox(DocumentBox b, int value) override { boxes[b] = value; }
  void setListRow(int row, const std::string& number, const std::string& name) override { rows[row] = {number, name}; }
  void setPageFormVisible(bool shown) override { pageForm = shown; }
  PanelView() {
    card.left = 0;
    card.top = 300;
    card.height = 11000;
    card.width = 15000;
  }
  FakePlace card;
  services::TwipsRect rect;
  bool panelShown = false, refreshShown = false, pageForm = false;
  std::map<DocumentBox, int> boxes;
  std::map<int, std::pair<std::string, std::string>> rows;
};

// Gives the panel a base with documents 1 and 3 named and document 2 left without a name, and
// record 1 as the current one. The panel's three callbacks are replaced by counters, so a test
// sees which action was started without anything being printed.
class CardDocumentsTest : public DocumentsTest {
 protected:
  CardDocumentsTest() {
    testing_support::BaseBuilder().counts(2, 3, 2, 1).build(session);
    session.base.DocumentTable(0, 1, 0) = txt("Выписка");
    session.base.DocumentTable(0, 3, 0) = txt("Справка");
    session.work.CurrentRecord = 1;
  }
  // Item `item` of line `line` of the card's settings file on this computer.
  std::string item(int line, int item) const {
    // Reads the file anew on each call, so it sees what the last click really wrote. Lines and
    // items both count from 1: item(6, 15) takes the sixth line and the fifteenth piece between
    // commas. Quotes are not honoured, so a comma inside an earlier value of the line would shift
    // the count.
    std::istringstream in(testing_support::readBytes(model::formSettingsPath(session, "A_A")));
    std::string text;
    for (int k = 0; k < line && std::getline(in, text);) ++k;
    // getline cuts at the line feed only; without this the carriage return would stay on the last
    // item of the line and spoil the comparison.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::istringstream items(text);
    std::string value;
    for (int k = 0; k < item && std::getline(items, value, ',');) ++k;
    return value;
  }
  // Must stay declared before the panel: members are constructed in declaration order, and the
  // panel receives the view in its initialiser.
  PanelView view;
  int dispatches = 0, textViews = 0, quickPrints = 0;
  documents::CardDocumentsPanel panel{session,
                                      view,
                                      {.printDispatch = [this] { ++dispatches; },
                                       .showRecordText = [this] { ++textViews; },
                                       .quickPrint = [this] { ++quickPrints; }}};
};

TEST_F(CardDocumentsTest, TheCardsLoadSetsTheBoxesTheListAndWhatIsShown) {
  session.baseSettings.ExcelPrintMode = 1;
  session.baseSettings.DocumentViewOff = 1;
  session.baseSettings.ShowDocList = 1;
  session.baseSettings.TemplatesInProgramFolder = 0;
  panel.cardLoaded();
  EXPECT_EQ(view.boxes[DocumentBox::EXCL], 1);
  // Uses count() because operator[] would insert the key and hide that the panel never set this
  // box.
  EXPECT_EQ(view.boxes.count(DocumentBox::ChVis), 0U);  // the view-off box keeps its own state
  EXPECT_TRUE(view.panelShown);
  EXPECT_FALSE(view.refreshShown);
  // Rows 0 to 20 are set, row 0 included. The size is checked before the lookups below, since each
  // lookup of a missing row would add one.
  ASSERT_EQ(view.rows.size(), 21U);
  EXPECT_EQ(view.rows[1], (std::pair<std::string, std::string>{" 1.", "Выписка"}));
  EXPECT_EQ(view.rows[2], (std::pair<std::string, std::string>{" 2.", ""}));
  EXPECT_EQ(view.rows[20].first, " 20.");
}

TEST_F(CardDocumentsTest, ThePanelRestsSlidesOutAndMovesByItsArrows) {
  panel.PrLeft(0);
  // At rest 3630 of the 3900 twips lie left of the card's edge, so a strip of 270 stays in view.
  // The top is 11000 - 2350 - 2200 = 6450.
  EXPECT_EQ(view.rect, (services::TwipsRect{-3630, 11000 - 2350 - 2200, 3900, 2350}));
  // Set to 1 here so that the check after PrLeft(1) shows that sliding out clears it.
  session.cardState.PrintWindowLoaded = 1;
  panel.PrLeft(1);
  EXPECT_EQ(view.rect, (services::TwipsRect{0, 11000 - 6800 - 2200, 3900, 6800}));
  EXPECT_EQ(session.cardState.PrintWindowLoaded, 0);
  EXPECT_EQ(panel.panelLeft(), 0);
  // The picture toggles the height by 1000, from 6800 to 7800 and back on the second click.
  panel.Image1_Click();
  EXPECT_EQ(view.rect.height, 7800);
  panel.Image1_Click();
  EXPECT_EQ(view.rect.height, 6800);

  panel.PrLeft(0);
  // One arrow click moves the panel by 96 twips, so three give the 288 expected below, and one
  // click the other way leaves 192.
  for (int k = 0; k < 3; ++k) panel.Mw2_Click(1);
  EXPECT_EQ(session.baseSettings.DocPanelTopOffset, 288);
  // An arrow click places the panel 1200 above the card's bottom, not 2200 as at rest: 11000 -
  // 2350 - 1200 + 288 = 7738. The next PrLeft(0) brings it back to 6738 with the offset kept.
  EXPECT_EQ(view.rect.top, 11000 - 2350 - 1200 + 288);
  EXPECT_EQ(item(6, 15), "288");
  panel.PrLeft(0);  // the rest place keeps the offset
  EXPECT_EQ(view.rect.top, 11000 - 2350 - 2200 + 288);
  panel.Mw2_Click(0);
  EXPECT_EQ(session.baseSettings.DocPanelTopOffset, 192);
}

TEST_F(CardDocumentsTest, EachBoxIsStoredAtItsPlaceWithOrWithoutTheCardsPlace) {
  struct Case {
    DocumentBox box;
    int line, item;
    bool withPlace;
  };
  const Case cases[] = {
      {DocumentBox::Принт, 6, 1, true},    {DocumentBox::EEXX, 6, 8, true},   {DocumentBox::EXCL, 6, 9, true},
      {DocumentBox::ChScri, 6, 10, false}, {DocumentBox::EXCL3, 6, 11, true}, {DocumentBox::EXCL4, 6, 12, true},
      {DocumentBox::ChSSH, 6, 17, true},   {DocumentBox::ChVis, 7, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(documents::kDocumentBoxes[static_cast<std::size_t>(c.box)].name);
    // The file and the remembered places are dropped for each case, so that a place found
    // afterwards can only come from this case's own click.
    fs::remove(model::formSettingsPath(session, "A_A"));
    session.windowOptions.geometry.clear();
    view.card.top = 4321;
    panel.boxMouseUp(c.box, 1);
    EXPECT_EQ(item(c.line, c.item), "1");
    // Compares two truths: the place must be in the file exactly when withPlace says so. Of the
    // boxes in the table, ChScri alone is stored without it.
    EXPECT_EQ(item(1, 2) == "4321", c.withPlace);
    panel.boxMouseUp(c.box, 0);
    EXPECT_EQ(item(c.line, c.item), "0");
  }
  // The export box is written only with the card's next save.
  fs::remove(model::formSettingsPath(session, "A_A"));
  panel.boxMouseUp(DocumentBox::CVKL_Gis, 1);
  EXPECT_EQ(session.baseSettings.GisExport, 1);
  EXPECT_FALSE(fs::exists(model::formSettingsPath(session, "A_A")));
}

TEST_F(CardDocumentsTest, BoxesWithEffectsShowAndHideTheirControls) {
  panel.boxMouseUp(DocumentBox::ChScri, 1);
  // ChScri works in reverse: ticked hides the panel, cleared shows it.
  EXPECT_FALSE(view.panelShown);
  panel.boxMouseUp(DocumentBox::ChScri, 0);
  EXPECT_TRUE(view.panelShown);
  panel.boxMouseUp(DocumentBox::EXCL4, 1);
  EXPECT_EQ(session.cardState.DocumentTemplateExtension, ".xls");
  panel.boxMouseUp(DocumentBox::EXCL4, 0);
  EXPECT_EQ(session.cardState.DocumentTemplateExtension, ".xlsx");
  panel.boxMouseUp(DocumentBox::ChSSH, 1);
  EXPECT_TRUE(view.refreshShown);
}

TEST_F(CardDocumentsTest, TheListMakesTheChosenDocumentAndRefusesAnEmptyCell) {
  panel.Gkompl_Click(2, "");
  EXPECT_EQ(texts().back(), documents::kNoDocumentPosition);
  EXPECT_EQ(dispatches, 0);
  // A refused cell still becomes the current document; only the dispatch is held back.
  EXPECT_EQ(session.documents.DocumentIndex, 2);
  panel.Gkompl_Click(1, "Выписка");
  EXPECT_EQ(dispatches, 1);
  EXPECT_EQ(session.documents.DocumentName, "Выписка");
  EXPECT_EQ(session.documents.DocumentCaption, "Выписка");
  EXPECT_EQ(session.documents.DocumentIndex, 1);
}

TEST_F(CardDocumentsTest, TheDocumentPicturesExportTheRecordFirstWhenTheExportIsOn) {
  session.header.JsonFolder = dir.file("JSON");
  fs::create_directories(session.header.JsonFolder);
  // The export file is named after the current record, here record 1.
  const std::string json = session.header.JsonFolder + "/1.txt";
  session.baseSettings.GisExport = 0;
  panel.GIS_SHABL_Click();
  EXPECT_EQ(textViews, 1);
  EXPECT_FALSE(fs::exists(json));
  EXPECT_EQ(session.documents.RecordTextExportPending, 1);  // a document request of its own
  session.baseSettings.GisExport = 1;
  panel.GIS_SHABL_P_Click();
  EXPECT_EQ(quickPrints, 1);
  EXPECT_TRUE(fs::exists(json));
  // Removed so that the next check proves a fresh write by Mneot_Click and not the file left by
  // the click before.
  fs::remove(json);
  panel.Mneot_Click();
  EXPECT_TRUE(fs::exists(json));
}

TEST_F(CardDocumentsTest, ThePageFormPictureShowsOnPagesAboveTheFirstWithTheirForm) {
  session.base.PageHasBlank(0) = 1;
  session.base.PageHasBlank(1) = 1;
  // Page 0 has its form too, yet the picture stays hidden, because the first page is left out
  // whatever PageHasBlank holds. Page 2 is hidden for want of a form.
  panel.pageSelected(0);
  EXPECT_FALSE(view.pageForm);
  panel.pageSelected(1);
  EXPECT_TRUE(view.pageForm);
  panel.pageSelected(2);
  EXPECT_FALSE(view.pageForm);
}

}  // namespace card_documents_tests

}  // namespace documents_tests
