/*
 * Checks the enlarged picture view: the captions it builds, how it keeps a picture's proportions
 * when its window is resized, and where a pasted or loaded picture is stored. Two views share one
 * session, picture store and host; the fill call made last decides which opener a view works for,
 * and so the file it writes and the opener it refreshes. Form_Load and Form_Activate come before
 * the resizes.
 */
#include "pictures/enlarged_view.h"

#include "pictures/picture_names.h"
#include "pictures_fixture.h"
#include "services/picture_state.h"

namespace pictures_testing {
namespace {

using pictures::EnlargedView;
using pictures::ViewOpener;

// Records what the views ask of their host: how often settings are saved and which openers are
// refreshed, in order.
struct ViewHost : pictures::EnlargedViewHost {
  void saveSettings() override { ++saves; }
  void refreshOpener(ViewOpener opener) override { refreshed.push_back(opener); }
  int saves = 0;
  std::vector<ViewOpener> refreshed;
};

struct ViewTest : PictureBase {
  ViewHost host;
  // The last argument is false for the card and table view and true for the gallery's. Both report
  // to the same host, so their saves add up.
  EnlargedView view{s, store, host, false};
  EnlargedView galleryView{s, store, host, true};
};

TEST_F(ViewTest, FromTheCardEditorTheViewShowsRecordAndNumber) {
  s.work.CurrentRecord = 2;
  s.pictures.PictureNumber = 12;
  s.pictures.PictureAspect = 0.5f;
  view.fillFromCardEditor(picture(200, 100, "p"));
  EXPECT_EQ(view.model().LIREG, "2 - 12");
  EXPECT_EQ(view.model().LNOM, "12");
  EXPECT_EQ(view.model().caption, "    12/7    Петров");
  // The frame is 300 narrower than the window, 8700; times the aspect 0.5 that is 4350 high, and
  // the window adds 1320.
  EXPECT_EQ(view.model().fok.width, 9000 - 300);
  EXPECT_EQ(view.model().fok.height, 4350);
  EXPECT_EQ(view.model().window.height, 4350 + 1320);
  // The busy mark must be released once the view is filled.
  EXPECT_EQ(s.pictures.PictureViewBusy, 0);
}

TEST_F(ViewTest, WiderMakesTallerAndTallerMakesWiderAndMaximisedNothing) {
  s.pictures.PictureAspect = 0.5f;
  view.Form_Load();
  view.Form_Activate();
  // 10300 - 300 = 10000 wide, half of it is 5000 high, and with 1320 the window is 6320, whatever
  // height was passed.
  view.Form_Resize(10300, 5000, false);
  EXPECT_EQ(view.model().fok.height, 5000);
  EXPECT_EQ(view.model().window.height, 6320);
  EXPECT_EQ(host.saves, 1);
  // The gallery's aspect is width over height, the reverse of the card's.
  s.pictures.PictureAspectWH = 2.0f;
  galleryView.Form_Load();
  galleryView.Form_Activate();
  galleryView.Form_Resize(3000, 4350, false);
  EXPECT_EQ(galleryView.model().fok.width, 6000);
  EXPECT_EQ(galleryView.model().window.width, 6400);
  const auto before = view.model();
  view.Form_Resize(20000, 12000, true);
  EXPECT_EQ(view.model().window, before.window);
  // One save for each of the two resizes before; a maximised window adds none.
  EXPECT_EQ(host.saves, 2);
}

TEST_F(ViewTest, APastedPictureGoesIntoTheOpenersOwnFile) {
  store.clipboard = picture(10, 10, "clip");
  // Showing the card's picture 3: the card's picture 3 is written, never the table's.
  s.pictures.PictureNumber = 3;
  view.fillFromCardEditor(nullptr);
  view.Paste();
  EXPECT_EQ(store.files.at(pic("2023-15-7-3")).bytes, "BMP:clip");
  EXPECT_EQ(store.files.count(pic("2023-15-7")), 0u);
  // The same view changes its opener, so the next paste goes to the file without a picture number.
  view.fillFromTable(nullptr);
  view.Paste();
  EXPECT_EQ(store.files.at(pic("2023-15-7")).bytes, "BMP:clip");
  EXPECT_EQ(host.refreshed, (std::vector<ViewOpener>{ViewOpener::CardEditor, ViewOpener::TableWindow}));
  // The gallery's view writes its item's picture, and no card picture of the card's record.
  s.gallery.GalleryRecord = 2;
  s.gallery.GalleryParameter = kPictureParam;
  s.gallery.GalleryItem = 5;
  s.gallery.GalleryPictureWidth = 300;
  store.files[dir.file("x.jpg")] = {"JPEG", 10, 20};
  // The answer of the file dialog is queued before Load asks for it.
  dialogs.files.push_back({dir.file("x.jpg"), 1});
  galleryView.fillFromItemCard(nullptr);
  galleryView.Load();
  EXPECT_EQ(store.files.at(s.storage.paths.GalleryFolder + "12-7-7-5pic").bytes, "JPEG");
  EXPECT_FLOAT_EQ(s.gallery.GalleryPictureWidth, 0);
  // Two pasted pictures, the gallery item's and the chosen file; a fifth would mean a picture
  // written for the wrong opener.
  EXPECT_EQ(store.files.size(), 4u);  // with the chosen file
}

}  // namespace
}  // namespace pictures_testing
