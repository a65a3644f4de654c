/*
 * Drives the picture editor through its buttons, with pictures kept in memory, a counting fake
 * card and recorded dialogs. The tests read the outcome from the editor's model, the session and
 * the stored files. Most follow one path: put files or a clipboard picture in the store, call
 * open() for the current record, click a number, then load, paste, copy or delete. The clicked
 * number stays in s.pictures.PictureNumber, so the later action works on that picture even if the
 * strip has moved. Placement is checked apart from this, through NEW_ZNACH and the cells of
 * position 3 on page 0.
 */
#include "pictures/picture_editor.h"

#include "pictures/picture_names.h"
#include "pictures_fixture.h"
#include "services/picture_state.h"

namespace pictures_testing {
namespace {

using pictures::PictureEditor;
using testing_support::txt;

// The editor is built from s, store and host, so host has to be declared before it; s and store
// come ready from the base class.
struct PictureEditorTest : PictureBase {
  FakeCard host;
  PictureEditor editor{s, store, host};
  const pictures::PictureEditorModel& m() const { return editor.model(); }
  // The bytes repeat the name because FakeStore::read hands them on as the image's tag: after
  // addFile("2023-15-7-3"), tagOf(m().picture) tells which file was read.
  void addFile(const std::string& name, int w = 400, int h = 300) { store.files[pic(name)] = {"JPEG:" + name, w, h}; }
  // Queues the answer to the next file dialog, so it has to run before Load(). An empty path
  // stands for a cancelled dialog.
  void choose(const std::string& path) { dialogs.files.push_back({path, 1}); }
};

TEST_F(PictureEditorTest, TheStripMovesByTenWithinZeroTo32767) {
  editor.Levo_Click();
  EXPECT_EQ(m().strip.front(), 0);
  editor.Pravo_Click();
  EXPECT_EQ(m().strip.front(), 10);
  EXPECT_EQ(m().strip.back(), 20);
  editor.Levo_Click();
  EXPECT_EQ(m().strip.front(), 0);
  // From 0, 3275 clicks bring the front to 32750 and the back to 32760. The other 25 must change
  // nothing, since a back of 32770 would not fit in 16 bits.
  for (int i = 0; i < 3300; ++i) editor.Pravo_Click();
  EXPECT_EQ(m().strip.front(), 32750);
  EXPECT_EQ(m().strip.back(), 32760);
  editor.Pravo_Click();  // 32770 would pass the largest number
  EXPECT_EQ(m().strip.back(), 32760);
}

TEST_F(PictureEditorTest, MarkersShowTheNumbersThatHaveFilesOfTheRecordAndParameter) {
  addFile("2023-15-7-0");
  addFile("2023-15-7-3");
  addFile("2023-15-7");  // the table's picture is none of the card's
  addFile("2023-15-6-4");
  editor.open();
  // The strip stands at 0..10, eleven numbers, so here marker index and picture number are the
  // same. Parameter 6 and the name without a number must light nothing.
  std::array<bool, 11> expected{};
  expected[0] = expected[3] = true;
  EXPECT_EQ(m().markers, expected);
  EXPECT_EQ(tagOf(m().picture), "JPEG:2023-15-7-0");
  EXPECT_EQ(m().id, "2023/15");
  EXPECT_EQ(m().name, "Иванов");
  // Another record: its own markers, at every opening.
  s.work.CurrentRecord = 2;
  editor.open();
  EXPECT_EQ(m().markers, (std::array<bool, 11>{}));
  EXPECT_EQ(m().picture, nullptr);
}

TEST_F(PictureEditorTest, PlacementFollowsThePositionsSettings) {
  struct Case {
    int width, height;
    float vertical;
    int horizontal, popupWidth;
    TwipsRect expected;
  };
  // Card 1000, 500, 12000 x 9000; the value label 2000..5000 inside it; the editor 5000 high.
  const int left = 1000 + 2000 + 3000 + 200;
  // The default top is 500 + 9000 - 5000 = 4500, and the default width is 5700 + 250 = 5950. The
  // vertical offset counts from that default top even when the height is set: 4500 - 600 = 3900
  // with a height of 3000. An offset of -6000 would give -1500, and the top becomes 100. With
  // PopupColumnWidth 0 the width is 12000 - 6200 + 250 = 6050.
  const Case cases[] = {
      {0, 0, 0, 0, 5700, {left, 500 + 9000 - 5000, 5950, 5000}},      // no setting of its own
      {1, 1000, 0, 0, 5700, {left, 4500, 5950, 5000}},                // 1 and 1000 are none
      {4000, 3000, -600, 300, 5700, {left + 300, 3900, 4250, 3000}},  // own size and offsets
      {0, 0, -6000, 0, 5700, {left, 100, 5950, 5000}},                // a top below 0
      {0, 0, 0, 0, 0, {left, 4500, 12000 - left + 250, 5000}},        // PopupColumnWidth 0
  };
  for (const Case& c : cases) {
    // A new editor for each case keeps the window of the case before out of the result; the
    // session is shared, so the loop sets all five inputs again.
    PictureEditor fresh{s, store, host};
    // The cells' names don't match their use here: PositionBoxHeight holds the width,
    // PositionListRowHeight the height, PositionListFontSize the vertical offset and
    // PositionBoxShift the horizontal one, for position 3 of page 0.
    s.base.PositionBoxHeight(3, 0) = static_cast<std::int16_t>(c.width);
    s.base.PositionListRowHeight(3, 0) = static_cast<std::int16_t>(c.height);
    s.base.PositionListFontSize(3, 0) = c.vertical;
    s.base.PositionBoxShift(3, 0) = static_cast<std::int16_t>(c.horizontal);
    s.baseSettings.PopupColumnWidth = static_cast<std::int16_t>(c.popupWidth);
    fresh.NEW_ZNACH();
    EXPECT_EQ(fresh.model().window, c.expected) << c.width << " " << c.vertical << " " << c.popupWidth;
    // Placing the window doesn't show it.
    EXPECT_FALSE(fresh.model().visible);
  }
}

TEST_F(PictureEditorTest, AMissingNumberShowsThePromptsInASquareFrozenWindow) {
  addFile("2023-15-7-0", 400, 200);
  editor.open();
  // A picture 2:1 in a window 5950 wide: 5650 wide, 2825 high, the window 1450 more.
  EXPECT_EQ(m().fok.width, 5650);
  EXPECT_EQ(m().fok.height, 2825);
  EXPECT_EQ(m().window.height, 2825 + 1450);
  // The aspect is height over width, 200 / 400.
  EXPECT_FLOAT_EQ(s.pictures.PictureAspect, 0.5f);
  EXPECT_FALSE(editor.resizeLocked());
  editor.Npic_Click(5);
  EXPECT_EQ(s.pictures.PictureNumber, 5);
  EXPECT_EQ(m().picture, nullptr);
  EXPECT_EQ(m().window.height, m().window.width);
  EXPECT_TRUE(editor.resizeLocked());
  // With the window frozen, a resize to another shape must leave the picture's rectangle as it
  // was.
  const TwipsRect before = m().fok;
  editor.Form_Resize(8000, 3000, false);
  EXPECT_EQ(m().fok, before);
  // A file that is no picture, or an empty one, is missing too.
  store.files[pic("2023-15-7-6")] = {"text", 0, 0};
  store.files[pic("2023-15-7-7")] = {"", 10, 10};
  // The two fail in different ways: the store reads no picture from number 6, while it would read
  // one from number 7, which has a size, and only probe() turns down its empty bytes.
  for (int slot : {6, 7}) {
    editor.Npic_Click(slot);
    EXPECT_EQ(m().picture, nullptr);
  }
}

TEST_F(PictureEditorTest, TheFocusGoesBackToTheValueEditorUnlessTheViewIsOpen) {
  addFile("2023-15-7-1");
  editor.open();  // the value editor takes the focus itself
  EXPECT_EQ(host.focusReturns, 0);
  editor.Npic_Click(1);
  EXPECT_EQ(host.focusReturns, 1);
  EXPECT_EQ(host.viewFills, 0);
  editor.View();
  EXPECT_TRUE(host.view);
  EXPECT_EQ(host.viewFills, 1);
  // Number 2 has no file, yet the open view is filled again, so that it doesn't go on showing
  // picture 1. The focus count stays at 1.
  editor.Npic_Click(2);
  EXPECT_EQ(host.focusReturns, 1);
  EXPECT_EQ(host.viewFills, 2);
}

TEST_F(PictureEditorTest, LoadCopiesTheChosenFileOntoTheNumberShown) {
  const std::string photo = dir.file("photo.jpg");
  store.files[photo] = {"JPEG bytes", 640, 480};
  s.pictures.PictureDialogFolder = "/archive";
  editor.open();
  editor.Npic_Click(4);
  choose("");  // cancelled
  editor.Load();
  choose(dir.file("gone.jpg"));
  editor.Load();
  // Neither the cancelled dialog nor the missing file may leave a file under number 4.
  EXPECT_EQ(store.files.count(pic("2023-15-7-4")), 0u);
  choose(photo);
  editor.Load();
  // Load copies the bytes as they are; a picture written anew would read "BMP:JPEG bytes" in the
  // fake store.
  EXPECT_EQ(store.files.at(pic("2023-15-7-4")).bytes, "JPEG bytes");
  EXPECT_TRUE(m().markers[4]);
  EXPECT_EQ(tagOf(m().picture), "JPEG bytes");
  EXPECT_EQ(s.pictures.ChosenPictureFile, photo);
  // Each of the three calls asked for a file, and the first two ended without a message.
  ASSERT_EQ(dialogs.fileRequests.size(), 3u);
  EXPECT_EQ(dialogs.fileRequests.back().initialFolder, "/archive");
  EXPECT_EQ(dialogs.fileRequests.back().filter, pictures::kPictureFilter);
  EXPECT_TRUE(dialogs.texts().empty());
  // A file that is no picture is not taken; the picture there stays.
  store.files[dir.file("notes.txt")] = {"text", 0, 0};
  choose(dir.file("notes.txt"));
  editor.Load();
  EXPECT_EQ(store.files.at(pic("2023-15-7-4")).bytes, "JPEG bytes");
  EXPECT_EQ(dialogs.texts().size(), 1u);
}

TEST_F(PictureEditorTest, PasteWritesTheClipboardsPictureAsBmpOrSaysThereIsNone) {
  addFile("2023-15-7-2");
  editor.open();
  editor.Npic_Click(2);
  editor.Paste();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{pictures::kEmptyClipboard});
  EXPECT_EQ(store.files.at(pic("2023-15-7-2")).bytes, "JPEG:2023-15-7-2");
  store.clipboard = picture(100, 100, "clip");
  // Makes writeBmp return false before it touches the files, so the old picture has to survive and
  // the message has to end with the path.
  store.failWrites = true;
  editor.Paste();
  EXPECT_EQ(dialogs.texts().back(), pictures::kWriteFailed + pic("2023-15-7-2"));
  EXPECT_EQ(store.files.at(pic("2023-15-7-2")).bytes, "JPEG:2023-15-7-2");
  store.failWrites = false;
  editor.Paste();
  EXPECT_EQ(store.files.at(pic("2023-15-7-2")).bytes, "BMP:clip");
  EXPECT_EQ(tagOf(m().picture), "BMP:clip");
  // Copy puts the picture shown on the clipboard.
  store.clipboard = nullptr;
  editor.Copy();
  EXPECT_EQ(tagOf(store.clipboard), "BMP:clip");
}

TEST_F(PictureEditorTest, AStripMovedOnAfterAClickKeepsTheNumberThatWasWritten) {
  store.clipboard = picture(10, 10, "clip");
  editor.open();
  editor.Npic_Click(3);
  editor.Pravo_Click();  // 10..20: number 3 is off the strip
  editor.Paste();
  EXPECT_TRUE(store.files.count(pic("2023-15-7-3")));
  // Pasting goes by the stored number, not by the slot clicked: slot 3 of the moved strip is now
  // number 13.
  EXPECT_EQ(s.pictures.PictureNumber, 3);
  EXPECT_EQ(tagOf(m().picture), "BMP:clip");
  EXPECT_FALSE(m().markers[3]);  // 13 has no file
  EXPECT_EQ(m().strip.front(), 10);
}

TEST_F(PictureEditorTest, DeleteRemovesTheShownPictureOnly) {
  addFile("2023-15-7-3");
  // The table's picture has the same ID and parameter but no number at the end, so deleting number
  // 3 must not reach it.
  addFile("2023-15-7");
  editor.open();
  editor.Npic_Click(3);
  ASSERT_TRUE(m().markers[3]);
  editor.Del();
  EXPECT_EQ(store.files.count(pic("2023-15-7-3")), 0u);
  EXPECT_EQ(store.files.count(pic("2023-15-7")), 1u);
  EXPECT_FALSE(m().markers[3]);
  EXPECT_EQ(m().picture, nullptr);
  editor.Del();  // no file: nothing, no message
  EXPECT_TRUE(dialogs.texts().empty());
}

TEST_F(PictureEditorTest, ARecordWithoutAnIdTakesNoPicture) {
  s.work.CurrentRecord = 3;
  // With a picture ready on the clipboard, the missing ID is the one reason left for Paste to
  // refuse.
  store.clipboard = picture(10, 10, "clip");
  editor.open();
  editor.Paste();
  editor.Load();
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{pictures::kNoIdPicture, pictures::kNoIdPicture}));
  // Load checks the ID before it asks for a file, so no dialog opens.
  EXPECT_TRUE(dialogs.fileRequests.empty());
  EXPECT_TRUE(store.files.empty());
}

}  // namespace
}  // namespace pictures_testing
