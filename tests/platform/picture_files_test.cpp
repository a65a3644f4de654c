/*
 * These tests drive the picture store through real files in a temporary folder and through the
 * clipboard. A small JPEG is built in memory and put on disk, and what the store reads, scales,
 * copies or writes as BMP is then checked by size or by bytes. Each file test makes its own
 * folder, so no file passes between them. The clipboard test uses no files, and its steps depend
 * on their order, as each one replaces what the clipboard held.
 */
#include "platform/picture_files.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "platform/clipboard.h"
#include "support/temp_dir.h"

namespace {

// JPEG is lossy, so decoded pictures are compared by width and height only; the encoded bytes are
// compared where a file is copied.
std::string jpegBytes(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return bytes.toStdString();
}

TEST(QtPictureStore, FilesWithoutExtensionAreReadByTheirContent) {
  testing_support::TempDir dir;
  platform::QtPictureStore store;
  const std::string jpeg = jpegBytes(64, 48);
  // The name carries no extension, so the format has to be found from the bytes.
  testing_support::writeBytes(dir.file("12-7-7-0"), jpeg);
  testing_support::writeBytes(dir.file("notes"), "not a picture");
  testing_support::writeBytes(dir.file("empty"), "");
  std::filesystem::copy_file(std::filesystem::path(VORTELA_TEST_DATA) / "two_by_one.gif", dir.path() / "gif");

  const auto p = store.read(dir.file("12-7-7-0"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width(), 64);
  EXPECT_EQ(p->height(), 48);
  const auto gif = store.read(dir.file("gif"));
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->width(), 2);
  EXPECT_EQ(gif->height(), 1);
  EXPECT_EQ(store.read(dir.file("notes")), nullptr);
  EXPECT_EQ(store.read(dir.file("empty")), nullptr);
  EXPECT_EQ(store.read(dir.file("missing")), nullptr);
  // probe asks less than read: text that is no picture passes it, while an empty or absent file
  // does not.
  EXPECT_TRUE(store.probe(dir.file("notes")));
  EXPECT_FALSE(store.probe(dir.file("empty")));
  EXPECT_FALSE(store.probe(dir.file("missing")));
  // A thumbnail is decoded at its own size.
  const auto thumb = store.readScaled(dir.file("12-7-7-0"), 16, 16);
  ASSERT_TRUE(thumb);
  // The 64 by 48 picture is fitted into the 16 by 16 box with its proportions kept: 48 * 16 / 64 =
  // 12.
  EXPECT_EQ(thumb->width(), 16);
  EXPECT_EQ(thumb->height(), 12);
}

TEST(QtPictureStore, ALoadedFileIsCopiedByteForByteAndAPictureWrittenAsBmp) {
  testing_support::TempDir dir;
  platform::QtPictureStore store;
  const std::string jpeg = jpegBytes(20, 10);
  testing_support::writeBytes(dir.file("photo.jpg"), jpeg);
  // The target already exists, so the copy has to replace it.
  testing_support::writeBytes(dir.file("target"), "old");
  ASSERT_TRUE(store.copy(dir.file("photo.jpg"), dir.file("target")));
  EXPECT_EQ(testing_support::readBytes(dir.file("target")), jpeg);

  ASSERT_TRUE(store.writeBmp(dir.file("pasted"), store.read(dir.file("photo.jpg"))));
  const std::string bmp = testing_support::readBytes(dir.file("pasted"));
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  const auto back = store.read(dir.file("pasted"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 20);

  // Nothing to write, or nowhere to write it: false, and the old file stays.
  EXPECT_FALSE(store.writeBmp(dir.file("target"), nullptr));
  EXPECT_FALSE(store.copy(dir.file("gone"), dir.file("target")));
  EXPECT_EQ(testing_support::readBytes(dir.file("target")), jpeg);
  // The folder was not created beforehand, and the picture itself is valid, so only the path can
  // cause the failure.
  EXPECT_FALSE(store.writeBmp(dir.file("no-folder/x"), back));

  EXPECT_TRUE(store.remove(dir.file("target")));
  EXPECT_TRUE(store.remove(dir.file("target")));  // already gone: no failure
  EXPECT_FALSE(std::filesystem::exists(dir.file("target")));
}

TEST(QtPictureStore, TheClipboardsPicture) {
  platform::QtPictureStore store;
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(Qt::green);
  store.copyToClipboard(platform::pictureOf(image));
  const auto p = store.clipboardPicture();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width(), 8);
  // Setting text replaces the picture put there above.
  platform::Clipboard().setText("text only");
  EXPECT_EQ(store.clipboardPicture(), nullptr);
}

}  // namespace
