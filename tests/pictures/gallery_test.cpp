#include "pictures/gallery.h"

#include "model/form_settings.h"
#include "pictures/picture_names.h"
#include "pictures_fixture.h"
#include "services/picture_state.h"

namespace pictures_testing {
namespace {

using pictures::galleryLayout;
using pictures::ThumbSize;

TEST(GalleryLayout, ColumnsRowsAndPlaces) {
  // 10000 x 8000 with 2000 x 2000: a grid 9100 x 6800, 4 columns (8700 / 2000), 3 rows
  // (5300 / 2000 = 2.65), a page of 12; the scroll bar steps by 4 and 12.
  const auto l = galleryLayout(10000, 8000, 2000, 2000);
  EXPECT_EQ(l.grid, (TwipsRect{0, 0, 9100, 6800}));
  EXPECT_EQ(l.columns, 4);
  EXPECT_EQ(l.rows, 3);
  EXPECT_EQ(l.pageSize, 12);
  EXPECT_EQ(l.smallChange, 4);
  EXPECT_EQ(l.largeChange, 12);
  EXPECT_EQ(l.thumbs[1], (TwipsRect{50, 750, 2000, 2000}));
  EXPECT_EQ(l.thumbs[5], (TwipsRect{50, 2800, 2000, 2000}));
  // Halves go to the even neighbour: 5000 / 2000 gives 2 rows, 7000 / 2000 gives 4.
  EXPECT_EQ(galleryLayout(10000, 5000 + 2700, 2000, 2000).rows, 2);
  EXPECT_EQ(galleryLayout(10000, 7000 + 2700, 2000, 2000).rows, 4);
  // Five columns: the sixth thumbnail starts the second row at 50, h + 800.
  const auto five = galleryLayout(5 * 1000 + 400 + 900, 8000, 1000, 1500);
  ASSERT_EQ(five.columns, 5);
  EXPECT_EQ(five.thumbs[6].left, 50);
  EXPECT_EQ(five.thumbs[6].top, 1500 + 800);
  // Sizes below 1 are 2000; a window too small still has one thumbnail; sides below 300
  // are laid out as 300.
  EXPECT_EQ(galleryLayout(10000, 8000, 0, 0).pageSize, 12);
  EXPECT_EQ(galleryLayout(1000, 1000, 2000, 2000).pageSize, 1);
  EXPECT_EQ(galleryLayout(10000, 8000, 10, 10).thumbWidth, 300);
}

struct GalleryMenuTest : PictureBase {
  float& w() { return s.base.GalleryThumbWidth(kPictureParam); }
  float& h() { return s.base.GalleryThumbHeight(kPictureParam); }
};

TEST_F(GalleryMenuTest, SizeCommandsAndSchemes) {
  w() = h() = 2000;
  pictures::stepThumbSize(s, kPictureParam, ThumbSize::Larger);
  EXPECT_FLOAT_EQ(w(), 2200);
  pictures::stepThumbSize(s, kPictureParam, ThumbSize::Smaller);
  EXPECT_NEAR(w(), 2000, 0.01);
  EXPECT_NEAR(h(), 2000, 0.01);
  h() = 100;
  pictures::stepThumbSize(s, kPictureParam, ThumbSize::HeightStep, 1);
  EXPECT_FLOAT_EQ(h(), 0);
  h() = 60;
  pictures::stepThumbSize(s, kPictureParam, ThumbSize::HeightStep, 1);
  EXPECT_FLOAT_EQ(h(), 40);
  h() = 50;
  pictures::stepThumbSize(s, kPictureParam, ThumbSize::HeightStep, 1);
  EXPECT_FLOAT_EQ(h(), 50);
  pictures::stepThumbSize(s, kPictureParam, ThumbSize::WidthStep, 0);
  EXPECT_NEAR(w(), 2100, 0.01);
  std::int16_t scheme = 0;
  for (int i = 0; i < 12; ++i) scheme = pictures::nextScheme(scheme);
  EXPECT_EQ(scheme, 3);
  EXPECT_EQ(pictures::galleryBackColour(0), 0x202020u);
  EXPECT_EQ(pictures::galleryBackColour(7), 0xC0u);
  EXPECT_EQ(pictures::itemCardBackColour(8), std::nullopt);
}

struct GalleryHostFake : pictures::GalleryHost {
  std::pair<int, int> windowSize() const override { return size; }
  bool maximised() const override { return max; }
  bool itemCardVisible() const override { return card; }
  void showItemCard(const services::Picture& p) override {
    card = true;
    cardPicture = p;
  }
  void setItemCardPicture(const services::Picture& p) override { cardPicture = p; }
  void hideItemCardCommands() override { ++commandsHidden; }
  std::pair<int, int> size{10000, 8000};
  bool max = false, card = false;
  services::Picture cardPicture;
  int commandsHidden = 0;
};

struct GalleryTest : PictureBase {
  GalleryTest() {
    s.gallery.GalleryRecord = 1;
    s.gallery.GalleryParameter = kPictureParam;
  }
  std::string item(int n) const { return s.storage.paths.GalleryFolder + "2023-15-7-" + std::to_string(n) + "pic"; }
  GalleryHostFake host;
  pictures::Gallery gallery{s, store, host};
  const pictures::GalleryModel& m() const { return gallery.model(); }
};

TEST_F(GalleryTest, OpeningShowsTheFirstPageOfTheRecordsItems) {
  store.files[item(2)] = {"two", 10, 10};
  store.files[item(9)] = {"nine", 10, 10};
  s.base.ParamNames(kPictureParam) = testing_support::txt("Снимок");
  s.work.CurrentRecord = 15;
  ASSERT_TRUE(gallery.GALERI3());
  EXPECT_TRUE(m().visible);
  EXPECT_EQ(m().LaANK, "7. Снимок");
  EXPECT_EQ(m().LNOM, "1");
  EXPECT_EQ(m().LIREG, "1 - 7-0");
  EXPECT_EQ(m().LaNist, "2023/15");
  EXPECT_EQ(s.gallery.GalleryPageSize, 12);
  EXPECT_EQ(s.gallery.GalleryLoadFrom, 12);
  EXPECT_EQ(tagOf(m().thumbs[2].picture), "two");
  EXPECT_EQ(m().thumbs[1].picture, nullptr);
  // Scrolling to 7 shows items 8 to 19; opening again returns to the first page.
  gallery.VScrolG_Change(7);
  EXPECT_EQ(m().thumbs[1].number, 8);
  EXPECT_EQ(tagOf(m().thumbs[2].picture), "nine");
  gallery.GALERI3();
  EXPECT_EQ(m().thumbs[1].number, 1);
  EXPECT_EQ(s.gallery.GalleryPageOffset, 0);
  EXPECT_EQ(tagOf(m().thumbs[2].picture), "two");
  // Maximising from another page shows page 1 again.
  gallery.VScrolG_Change(24);
  host.max = true;
  gallery.layOut();
  EXPECT_EQ(m().thumbs[1].number, 1);
}

TEST_F(GalleryTest, ARecordWithoutAnIdHasNoGallery) {
  s.gallery.GalleryRecord = 3;
  EXPECT_FALSE(gallery.GALERI3());
  EXPECT_FALSE(m().visible);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{pictures::kNoIdGallery});
}

TEST_F(GalleryTest, ThumbnailClicksAndItemCommands) {
  store.files[item(1)] = {"one", 10, 10};
  gallery.GALERI3();
  // An empty thumbnail opens the file dialog for its item; cancelling changes nothing.
  dialogs.files.push_back({"", 1});
  gallery.thumbClick(3);
  EXPECT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(store.files.count(item(3)), 0u);
  // With Text on a filled thumbnail only takes the selection.
  s.gallery.GalleryTextOn = 1;
  gallery.thumbClick(1);
  EXPECT_EQ(m().selection, 1);
  EXPECT_FALSE(host.card);
  s.gallery.GalleryTextOn = 0;
  gallery.thumbClick(1);
  EXPECT_TRUE(host.card);
  EXPECT_EQ(s.gallery.GalleryItem, 1);
  // Paste onto the hovered item, into the card's picture too; sizes then start afresh.
  s.gallery.GalleryPictureWidth = 500;
  gallery.thumbHover(2);
  gallery.LPaste_Click();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{pictures::kNoPicture});
  store.clipboard = picture(4, 4, "clip");
  gallery.LPaste_Click();
  EXPECT_EQ(store.files.at(item(2)).bytes, "BMP:clip");
  EXPECT_EQ(tagOf(host.cardPicture), "clip");
  EXPECT_FLOAT_EQ(s.gallery.GalleryPictureWidth, 0);
  // Delete takes the picture only, the text card stays.
  store.files[s.storage.paths.GalleryFolder + "2023-15-7-2"] = {"card", 0, 0};
  gallery.LabDel_Click();
  EXPECT_EQ(store.files.count(item(2)), 0u);
  EXPECT_EQ(store.files.count(s.storage.paths.GalleryFolder + "2023-15-7-2"), 1u);
  EXPECT_EQ(m().thumbs[2].picture, nullptr);
  EXPECT_EQ(host.cardPicture, nullptr);
  gallery.LabDel_Click();  // nothing there: no message
  EXPECT_EQ(dialogs.texts().size(), 1u);
  // Paging with the card open hides its item commands.
  gallery.VScrolG_Change(4);
  EXPECT_EQ(host.commandsHidden, 1);
}

TEST_F(GalleryTest, HoverCommandsFollowTheTogglesAndTheThumbnail) {
  store.files[item(1)] = {"one", 10, 10};
  gallery.GALERI3();
  gallery.thumbHover(2);  // empty: Load and Paste
  auto c = pictures::hoverCommands(s, m());
  EXPECT_EQ(c.frame, (TwipsRect{2090, 740, 2020, 2020}));
  EXPECT_TRUE(c.load && c.paste);
  EXPECT_FALSE(c.del || c.copy);
  gallery.thumbHover(1);  // filled: only what the toggles switch on
  c = pictures::hoverCommands(s, m());
  EXPECT_FALSE(c.load || c.paste || c.del || c.copy);
  s.gallery.GalleryDeleteOn = s.gallery.GalleryCopyOn = 1;
  c = pictures::hoverCommands(s, m());
  ASSERT_TRUE(c.del && c.copy);
  EXPECT_EQ(c.del->top, 850);
  EXPECT_EQ(c.del->left + c.del->width, 1950);
}

TEST_F(GalleryTest, SizesAreReadForTheBaseNowOpen) {
  std::filesystem::create_directories(s.paths().programFolder());
  s.storage.paths.BaseName = "A";
  s.base.GalleryThumbWidth(kPictureParam) = 2500;
  s.base.GalleryThumbHeight(kPictureParam) = 1500;
  model::SaveFormSettings(s, "GALLERY", nullptr, 0);
  // Base B, opened with its arrays made anew: its own sizes (none), whatever base A's were.
  s.storage.paths.BaseName = "B";
  s.base.GalleryThumbWidth(kPictureParam) = 0;
  s.base.GalleryThumbHeight(kPictureParam) = 0;
  gallery.GALERI3();
  EXPECT_EQ(m().layout.thumbWidth, 2000);
  // Back on base A, freshly opened: its sizes again.
  s.storage.paths.BaseName = "A";
  s.base.GalleryThumbWidth(kPictureParam) = 0;
  s.base.GalleryThumbHeight(kPictureParam) = 0;
  gallery.GALERI3();
  EXPECT_EQ(m().layout.thumbWidth, 2500);
  EXPECT_EQ(m().layout.thumbHeight, 1500);
}

}  // namespace
}  // namespace pictures_testing
