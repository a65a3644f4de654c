/*
 * Checks the gallery's item card on session state, a picture store that the tests fill, and text
 * cards written to disk, with a fake host in place of the windows. PICPOK loads the item named by
 * the gallery's record, parameter and item number. The command handlers then change the model, the
 * session and the files, and the tests compare these. Opened from the value editor for another
 * record, the card serves the edited value instead of its item, which decides where a clicked
 * paragraph goes.
 */
#include "pictures/item_card.h"

#include "pictures/picture_names.h"
#include "pictures/text_card.h"
#include "pictures_fixture.h"
#include "services/picture_state.h"

namespace pictures_testing {
namespace {

using pictures::ItemCard;
using testing_support::txt;

// Records what the card asks of its surroundings, so that tests can count saves and read the
// paragraphs handed over. The fixed window size keeps the layouts repeatable.
struct CardHostFake : pictures::ItemCardHost {
  std::pair<int, int> windowSize() const override { return {12000, 9000}; }
  pictures::Gallery* gallery() override { return galleryWindow; }
  void appendToValueEditor(const std::string& text) override { appended.push_back(text); }
  void saveSettings() override { ++saves; }
  // Not owned, and null unless a test sets it; only the test of the panel's commands does.
  pictures::Gallery* galleryWindow = nullptr;
  std::vector<std::string> appended;
  int saves = 0;
};

struct ItemCardTest : PictureBase {
  ItemCardTest() {
    // Several tests write text cards straight into this folder before the card itself has saved
    // anything.
    std::filesystem::create_directories(s.storage.paths.GalleryFolder);
    s.gallery.GalleryRecord = 1;
    s.gallery.GalleryParameter = kPictureParam;
    s.gallery.GalleryItem = 2;
    s.base.PagePositionColumns(3) = testing_support::num(kPictureParam);
  }
  // Record 1 with ID 2023/15, parameter 7 and item 2 give the text card "2023-15-7-2"; the picture
  // has the same name with "pic" added.
  std::string gal(const std::string& name) const { return s.storage.paths.GalleryFolder + name; }
  void rows(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i)
      s.base.StateNames(kPictureParam, static_cast<long>(i + 1)) = txt(texts[i]);
    // The count limits what is shown: after three rows, a call with one leaves the old rows 2 and
    // 3 in the array but outside the count.
    s.base.StateCounts(kPictureParam) = static_cast<std::int16_t>(texts.size());
  }
  // Declared before the card, which is built with it and must be destroyed first.
  CardHostFake host;
  ItemCard card{s, store, host};
  const pictures::ItemCardModel& m() const { return card.model(); }
};

TEST_F(ItemCardTest, AnItemWithoutStoredHeightTakesTheDefaultInItsOwnProportions) {
  store.files[gal("2023-15-7-2pic")] = {"pic", 300, 200};
  card.PICPOK();
  EXPECT_EQ(s.windowOptions.DefaultPictureHeight, 4000);
  EXPECT_FLOAT_EQ(s.gallery.GalleryPictureHeight, 4000);
  // The picture is 300 x 200, a ratio of 1.5, so the default height of 4000 gives a width of 6000.
  EXPECT_FLOAT_EQ(s.gallery.GalleryPictureWidth, 6000);
  EXPECT_FLOAT_EQ(s.pictures.PictureAspectWH, 1.5f);
  EXPECT_EQ(tagOf(m().picture), "pic");
  EXPECT_EQ(m().LNOM, "2");
  EXPECT_EQ(m().LaNist, "2023/15");
  EXPECT_EQ(m().caption, "Г А Л Е Р Е Я    2023/15  Иванов" + std::string(12, ' ') + "1 - 7");
  // A picture without a size is shown as none, and nothing divides by it.
  store.files[gal("2023-15-7-2pic")] = {"pic", 0, 0};
  card.PICPOK();
  EXPECT_EQ(m().picture, nullptr);
}

TEST_F(ItemCardTest, ASizeArrowWritesTheOldSizeAndLeavesTheNewOnePending) {
  testing_support::writeBytes(gal("2023-15-7-2"), pictures::textCardBytes({0, 2000, 1000, "текст"}));
  store.files[gal("2023-15-7-2pic")] = {"pic", 200, 100};
  card.PICPOK();
  EXPECT_EQ(m().text, "текст");
  EXPECT_EQ(m().layout.fok.height, 1000);
  EXPECT_EQ(m().layout.fok.width, 2000);
  // The height grows from 1000 to 1100 in the layout, while the file gets the size from before the
  // step, 2000 x 1000. The new size waits for a save.
  card.LUMEN_Click(1);
  pictures::TextCard stored;
  ASSERT_EQ(pictures::readTextCard(gal("2023-15-7-2"), stored), pictures::CardRead::Read);
  EXPECT_EQ(stored, (pictures::TextCard{1, 2000, 1000, "текст"}));
  EXPECT_EQ(m().layout.fok.height, 1100);
  EXPECT_EQ(s.gallery.GalleryCardChanged, 1);
  EXPECT_TRUE(m().savePending);
  EXPECT_EQ(host.saves, 1);
  // The opposite arrow leads from 1100 back to 1000, and the width follows in the ratio of 2 to 1.
  card.LUMEN_Click(0);
  EXPECT_EQ(m().layout.fok.height, 1000);
  EXPECT_EQ(m().layout.fok.width, 2000);
  // Auto-MIN then SAVE keeps the default frame's size.
  card.Lab0_Click();
  card.Lsave_Click();
  ASSERT_EQ(pictures::readTextCard(gal("2023-15-7-2"), stored), pictures::CardRead::Read);
  EXPECT_FLOAT_EQ(stored.width, 2200);
  // The frame's own size is stored, not one fitted to the picture: at 2 to 1 a width of 2200 would
  // mean a height of 1100.
  EXPECT_FLOAT_EQ(stored.height, 1870);
  EXPECT_FALSE(m().savePending);
  // Defaults: the picture's present size, and the message.
  card.Label1_Click();
  EXPECT_EQ(s.windowOptions.DefaultPictureWidth, 2200);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{pictures::kDefaultsStored});
  for (int i = 0; i < 9; ++i) card.izmAnk_Click();
  // The schemes wrap around, so nine steps end at the first one again.
  EXPECT_EQ(s.windowOptions.GalleryCardColourScheme, 0);
}

TEST_F(ItemCardTest, ParagraphsOfTheCardsPositionAppendTheirBody) {
  // The second row has 45 characters before its #, too many for a heading, so the whole row counts
  // as body.
  rows({"Заголовок#тело абзаца", std::string(45, 'x') + "#хвост", "третий"});
  card.PICPOK();
  // Resizing rebuilds the list of paragraphs from the rows, so it has to run after rows() and
  // before a paragraph is clicked.
  card.Form_Resize();
  ASSERT_EQ(m().paragraphs.size(), 3u);
  card.paragraphClick(1);
  EXPECT_EQ(m().text, "тело абзаца");
  card.paragraphClick(2);
  EXPECT_EQ(m().text, "тело абзаца" + std::string(45, 'x') + "#хвост");
  EXPECT_EQ(s.gallery.GalleryCardChanged, 1);
  // A parameter with fewer rows shows exactly those.
  rows({"один"});
  card.Form_Resize();
  EXPECT_EQ(m().paragraphs, std::vector<std::string>{"один"});
  // The typed quote alternates.
  EXPECT_EQ(card.Text2_KeyPress('"'), 171);
  // 171 and 187 are the codes of the opening and closing angle quotes; other characters pass
  // unchanged.
  EXPECT_EQ(card.Text2_KeyPress('"'), 187);
  EXPECT_EQ(card.Text2_KeyPress('a'), 'a');
}

TEST_F(ItemCardTest, FromTheValueEditorItServesTheEditedValueAndWritesNoOtherCard) {
  rows({"Т#абзац"});
  // The last item shown was of record 1; the value editor now edits record 2.
  testing_support::writeBytes(gal("2023-15-7-2"), pictures::textCardBytes({0, 0, 0, "старый"}));
  card.PICPOK();
  // The gallery stays on record 1 while the editor moves to record 2, and this difference is what
  // makes the card read-only.
  s.work.CurrentRecord = 2;
  card.openFromValueEditor();
  card.Form_Resize();
  EXPECT_TRUE(card.readOnly());
  card.Text2_Change("набрано");
  card.paragraphClick(1);
  // Leaving the text field must not write the typed text into the card of record 1, whose file is
  // read back below.
  card.Text2_LostFocus();
  EXPECT_EQ(host.appended, std::vector<std::string>{"абзац"});
  pictures::TextCard stored;
  ASSERT_EQ(pictures::readTextCard(gal("2023-15-7-2"), stored), pictures::CardRead::Read);
  EXPECT_EQ(stored.text, "старый");
  // The record and parameter the editor edits: the card is its item's again.
  s.work.CurrentRecord = 1;
  // The answer is worked out anew from the session, so the card need not be reopened after the
  // record changes.
  EXPECT_FALSE(card.readOnly());
  card.paragraphClick(1);
  // The paragraph now goes into the item's own text, so the editor still has just the one from
  // before.
  EXPECT_EQ(host.appended.size(), 1u);
}

// Overrides the window size alone; the base class supplies the rest.
struct CardGalleryHost : pictures::GalleryHost {
  std::pair<int, int> windowSize() const override { return {10000, 8000}; }
};

TEST_F(ItemCardTest, ThePanelsCommandsShowTheItemAgainFromItsFiles) {
  CardGalleryHost galleryHost;
  pictures::Gallery gallery{s, store, galleryHost};
  // Points at a local of this test and is valid only within its body.
  host.galleryWindow = &gallery;
  // The gallery is opened first so that thumbnail 2 exists and can be refreshed by the card's
  // commands.
  gallery.GALERI3();
  testing_support::writeBytes(gal("2023-15-7-2"), pictures::textCardBytes({0, 0, 0, "текст"}));
  store.files[gal("2023-15-7-2pic")] = {"old", 100, 100};
  card.PICPOK();
  // Re Load: the chosen file under the item's name, shown at once, the thumbnail too.
  store.files[dir.file("new.jpg")] = {"new", 200, 100};
  // The answer is queued before the click, because the command asks for the file at once.
  dialogs.files.push_back({dir.file("new.jpg"), 1});
  card.LLLoad_Click();
  EXPECT_EQ(store.files.at(gal("2023-15-7-2pic")).bytes, "new");
  EXPECT_EQ(tagOf(m().picture), "new");
  EXPECT_EQ(tagOf(gallery.model().thumbs[2].picture), "new");
  // Paste with an empty clipboard says so and writes nothing.
  card.LLPaste_Click();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{pictures::kNoPicture});
  EXPECT_EQ(store.files.at(gal("2023-15-7-2pic")).bytes, "new");
  // Del: picture and text card gone, the card shows none.
  card.LabDel_Click();
  EXPECT_EQ(store.files.count(gal("2023-15-7-2pic")), 0u);
  // The card's delete removes the text as well, whereas the gallery's own delete command leaves it
  // in place.
  EXPECT_FALSE(std::filesystem::exists(gal("2023-15-7-2")));
  EXPECT_EQ(m().text, "");
  EXPECT_EQ(m().picture, nullptr);
  EXPECT_EQ(gallery.model().thumbs[2].picture, nullptr);
  // The menu's Paste goes through the gallery onto this item.
  store.clipboard = picture(10, 10, "clip");
  card.LaPst_Click();
  // A pasted picture is written as BMP, while Re Load above kept the chosen file's bytes.
  EXPECT_EQ(store.files.at(gal("2023-15-7-2pic")).bytes, "BMP:clip");
  EXPECT_EQ(s.gallery.GalleryFromCard, 0);
}

}  // namespace
}  // namespace pictures_testing
