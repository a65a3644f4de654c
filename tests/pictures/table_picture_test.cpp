/*
 * Checks the window that shows the one picture a table cell can have, named by ID and parameter
 * without a number. openForCell loads the cell's picture into the model and tells the host whether
 * there is one to show; Load and Paste then write to the file of the record opened last. The
 * central rule is that a picture shown for one record never ends up under another. A last test
 * covers the comparison that tells whether a window was moved since it was loaded.
 */
#include "pictures/table_picture.h"

#include "model/form_settings.h"
#include "pictures/picture_names.h"
#include "pictures_fixture.h"
#include "services/picture_state.h"

namespace pictures_testing {
namespace {

struct TableHost : pictures::TablePictureHost {
  void showViewPicture(bool shown) override { viewPicture = shown; }
  void fillView() override { ++fills; }
  bool viewPicture = false;
  int fills = 0;
};

struct TableWindowTest : PictureBase {
  TableHost host;
  pictures::TablePicture window{s, store, host};
  // Sets the session's current record along with the cell, so that the two agree as they do for a
  // selected cell.
  void openOn(std::int32_t record) {
    s.work.CurrentRecord = record;
    window.openForCell(record, kPictureParam);
  }
};

TEST_F(TableWindowTest, TheTablesPictureIsNoneOfTheCardsPictures) {
  // Number 0 belongs to the card, so the table's window must stay empty although ID and parameter
  // match.
  store.files[pic("2023-15-7-0")] = {"card 0", 10, 10};
  openOn(1);
  EXPECT_EQ(window.model().picture, nullptr);
  EXPECT_FALSE(host.viewPicture);
  store.files[pic("2023-15-7")] = {"table", 20, 10};
  openOn(1);
  EXPECT_EQ(tagOf(window.model().picture), "table");
  EXPECT_TRUE(host.viewPicture);
  EXPECT_EQ(window.model().id, "2023/15");
  EXPECT_EQ(s.pictures.CurrentPictureFile, pic("2023-15-7"));
  // An ID of one character shows its picture.
  s.base.ValueTable(1, 2) = testing_support::txt("7");
  store.files[pic("7-7")] = {"seven", 10, 10};
  openOn(2);
  EXPECT_EQ(tagOf(window.model().picture), "seven");
}

TEST_F(TableWindowTest, APreviousRecordsPictureIsNeverSavedUnderTheNextRecord) {
  store.files[pic("2023-15-7")] = {"first", 20, 10};
  openOn(1);
  // Opening record 2 has to clear the picture of record 1; if it stayed, SAVEkart() would write it
  // as 12-7-7.
  openOn(2);  // 12/7 has no picture: the window shows none
  EXPECT_EQ(window.model().picture, nullptr);
  // A chosen name that no longer exists saves nothing.
  dialogs.files.push_back({dir.file("gone.jpg"), 1});
  window.Load();
  EXPECT_EQ(store.files.count(pic("12-7-7")), 0u);
  EXPECT_FALSE(window.SAVEkart());
  // Load with the missing file and SAVEkart together leave exactly one message.
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{pictures::kNoPicture});
  EXPECT_EQ(store.files.count(pic("12-7-7")), 0u);
}

TEST_F(TableWindowTest, LoadAndPasteSaveTheTablePictureAsBmp) {
  openOn(2);
  store.files[dir.file("a.jpg")] = {"JPEG", 30, 20};
  dialogs.files.push_back({dir.file("a.jpg"), 1});
  window.Load();
  // The table's picture is written anew as BMP, while the card's editor copies the chosen file
  // byte for byte.
  EXPECT_EQ(store.files.at(pic("12-7-7")).bytes, "BMP:JPEG");
  // The clipboard is still empty, so this gives the message and writes nothing.
  window.Paste();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{pictures::kEmptyClipboard});
  store.clipboard = picture(5, 5, "clip");
  window.Paste();
  EXPECT_EQ(store.files.at(pic("12-7-7")).bytes, "BMP:clip");
  // Without an ID nothing is taken.
  openOn(3);
  window.Paste();
  EXPECT_EQ(dialogs.texts().back(), pictures::kNoIdPicture);
}

// A window with plain numbers for its place, so that a test can move it by setting a field.
struct Placed : model::PlacedWindow {
  double Left() const override { return l; }
  double Top() const override { return t; }
  double Height() const override { return h; }
  double Width() const override { return w; }
  // Without a left value the window keeps its present one; the other three are always set.
  void place(std::optional<double> left, double top, double height, double width) override {
    if (left) l = *left;
    t = top, h = height, w = width;
  }
  double l = 1000, t = 2000, h = 3000, w = 4000;
};

TEST_F(TableWindowTest, AWindowClosedWhereItWasLoadedKeepsItsSettingsFile) {
  Placed window;
  // The order is left, top, height, width, the same as l, t, h, w in Placed. The numbers match its
  // defaults, so nothing counts as changed until the top moves by 15.
  s.windowOptions.lastGeometry = {1000, 2000, 3000, 4000};
  EXPECT_FALSE(pictures::geometryChanged(s, window));
  window.t = 2015;
  EXPECT_TRUE(pictures::geometryChanged(s, window));
}

}  // namespace
}  // namespace pictures_testing
