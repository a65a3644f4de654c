/*
 * Checks the small text files that keep a gallery item's auto size, picture width and height, and
 * text. The first test turns cards into bytes and back in memory. The others read and write real
 * files through the session: s.gallery names the item, reading fills its fields, and writing takes
 * the sizes from there and the text as an argument. GalleryCardChanged governs writing: without it
 * nothing is written, a successful write clears it and a failed one leaves it set.
 */
#include "pictures/text_card.h"

#include "model/cp1251.h"
#include "pictures/picture_names.h"
#include "pictures_fixture.h"
#include "services/picture_state.h"

namespace pictures_testing {
namespace {

using pictures::TextCard;

TEST(TextCard, BytesAndTheirReading) {
  const TextCard card{1, 2370, 1890, "Снимок, вид сбоку\r\nвторая строка"};
  const std::string bytes = pictures::textCardBytes(card);
  // "1,2370,1890" and the line end make 13 characters, and 27 commas follow the numbers. Together
  // that is 29 commas, thus 30 fields, and the text on the next line is the 31st.
  EXPECT_EQ(bytes.substr(0, 13 + 27), "1,2370,1890" + std::string(27, ',') + "\r\n");
  // The text's own comma and line break must come back as text, not as the end of a field.
  EXPECT_EQ(pictures::parseTextCard(bytes), card);
  // An empty text is two double quotes; empty numbers read as 0.
  EXPECT_EQ(pictures::textCardBytes({0, 0, 0, ""}), "0,0,0" + std::string(27, ',') + "\r\n\"\"\r\n");
  // The file holds the text in code page 1251, while the card in memory holds UTF-8.
  const auto blank =
      pictures::parseTextCard(",,," + std::string(26, ',') + "\r\n\"" + model::utf8ToCp1251("текст") + "\"\r\n");
  ASSERT_TRUE(blank);
  EXPECT_EQ(*blank, (TextCard{0, 0, 0, "текст"}));
  // A quote cannot be carried inside the one field: it is written as an apostrophe.
  EXPECT_EQ(pictures::parseTextCard(pictures::textCardBytes({0, 1, 1, "a \"b\""}))->text, "a 'b'");
  // Fewer than 31 fields hold no card.
  EXPECT_EQ(pictures::parseTextCard("1,2,3\r\n"), std::nullopt);
  EXPECT_EQ(pictures::parseTextCard(""), std::nullopt);
}

struct CardFilesTest : PictureBase {
  // Text cards go to the disk and not through FakeStore, so the gallery folder has to exist before
  // a write can succeed.
  CardFilesTest() {
    std::filesystem::create_directories(s.storage.paths.GalleryFolder);
    s.gallery.GalleryRecord = 1;
    s.gallery.GalleryParameter = kPictureParam;
    s.gallery.GalleryItem = 3;
  }
  // The name for the item set above: ID "2023/15" of record 1, parameter 7, item 3.
  std::string card() const { return s.storage.paths.GalleryFolder + "2023-15-7-3"; }
};

TEST_F(CardFilesTest, WritingTwiceGivesTheSameBytesAndReadingGivesThemBack) {
  // A missing file reads as an empty text, but the card's name is set all the same.
  EXPECT_EQ(pictures::readGalleryTextCard(s), "");
  EXPECT_EQ(s.gallery.GalleryTextCardName, card());
  EXPECT_EQ(s.gallery.GalleryStoredSize, 0);
  // Nothing is written while nothing changed.
  EXPECT_TRUE(pictures::writeGalleryTextCard(s, "x"));
  EXPECT_FALSE(std::filesystem::exists(card()));
  s.gallery.GalleryCardChanged = 1;
  s.gallery.GalleryAutoSize = 1;
  s.gallery.GalleryPictureWidth = 2370;
  s.gallery.GalleryPictureHeight = 1890;
  ASSERT_TRUE(pictures::writeGalleryTextCard(s, "текст, с запятой"));
  EXPECT_EQ(s.gallery.GalleryCardChanged, 0);
  const std::string first = testing_support::readBytes(card());
  // The first write cleared the flag; without setting it again the second call would write nothing
  // and the comparison would prove nothing.
  s.gallery.GalleryCardChanged = 1;
  ASSERT_TRUE(pictures::writeGalleryTextCard(s, "текст, с запятой"));
  EXPECT_EQ(testing_support::readBytes(card()), first);
  // Set to 0 so that the 1 expected below can only come from the file.
  s.gallery.GalleryAutoSize = 0;
  EXPECT_EQ(pictures::readGalleryTextCard(s), "текст, с запятой");
  EXPECT_EQ(s.gallery.GalleryStoredSize, 1);
  EXPECT_EQ(s.gallery.GalleryAutoSize, 1);
  EXPECT_FLOAT_EQ(s.gallery.GalleryPictureHeight, 1890);
}

TEST_F(CardFilesTest, AutoSizeCarriesOverToAnItemWithoutCard) {
  testing_support::writeBytes(card(), pictures::textCardBytes({1, 100, 200, "a"}));
  // Takes auto size 1 from the card of item 3. Item 4 has no card, and reading it leaves that 1 in
  // place, so the new card is written with it.
  pictures::readGalleryTextCard(s);
  s.gallery.GalleryItem = 4;
  s.gallery.GalleryStoredSize = 0;
  EXPECT_EQ(pictures::readGalleryTextCard(s), "");
  EXPECT_EQ(s.gallery.GalleryStoredSize, 0);
  s.gallery.GalleryCardChanged = 1;
  ASSERT_TRUE(pictures::writeGalleryTextCard(s, "b"));
  EXPECT_EQ(
      pictures::parseTextCard(testing_support::readBytes(s.storage.paths.GalleryFolder + "2023-15-7-4"))->autoSize, 1);
}

TEST_F(CardFilesTest, AShortCardReadsAsEmptyAndAFailedWriteKeepsTheOldCard) {
  testing_support::writeBytes(card(), "1,2");
  // Left over from an earlier card: reading a card of two fields has to clear it, or the old text
  // would appear under this item.
  s.gallery.GalleryCardText = "old";
  EXPECT_EQ(pictures::readGalleryTextCard(s), "");
  EXPECT_FLOAT_EQ(s.gallery.GalleryPictureWidth, 0);
  EXPECT_EQ(s.gallery.GalleryCardText, "");
  // The gallery folder gone: the write fails, says so and stays pending.
  std::filesystem::remove_all(s.storage.paths.GalleryFolder);
  s.gallery.GalleryCardChanged = 1;
  EXPECT_FALSE(pictures::writeGalleryTextCard(s, "new"));
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{pictures::kWriteFailed + card()});
  // Still set, so a later call tries the write again instead of dropping the text.
  EXPECT_EQ(s.gallery.GalleryCardChanged, 1);
}

}  // namespace
}  // namespace pictures_testing
