/*
 * Checks how the paths of card pictures, table pictures, gallery pictures and gallery text cards
 * are built from a record's ID, the parameter and a number. Each helper writes an ID into the
 * base, asks for the path and returns the part after the folder, so the tests compare bare names.
 * The last test looks at whole paths instead, with IDs that contain path characters.
 */
#include "pictures/picture_names.h"

#include "pictures_fixture.h"

namespace pictures_testing {
namespace {

using testing_support::txt;

struct NamesTest : PictureBase {
  std::string name(const std::optional<std::string>& path, const std::string& folder) {
    if (!path) return "<none>";
    EXPECT_EQ(path->rfind(folder, 0), 0u) << *path;
    return path->substr(folder.size());
  }
  // The ID goes into parameter 1 of record 1, where the name functions look it up; the p in the
  // file's name is a separate number.
  std::string card(const std::string& id, int p, int n) {
    s.base.ValueTable(1, 1) = txt(id);
    return name(pictures::PictureFile(s, 1, p, n), s.storage.paths.PictureFolder);
  }
  std::string table(const std::string& id, int p) {
    s.base.ValueTable(1, 1) = txt(id);
    return name(pictures::TablePictureFile(s, 1, p), s.storage.paths.PictureFolder);
  }
  std::string gallery(const std::string& id, int p, int n) {
    s.base.ValueTable(1, 1) = txt(id);
    return name(pictures::GalleryPictureFile(s, 1, p, n), s.storage.paths.GalleryFolder);
  }
  std::string galleryCard(const std::string& id, int p, int n) {
    s.base.ValueTable(1, 1) = txt(id);
    return name(pictures::GalleryTextCard(s, 1, p, n), s.storage.paths.GalleryFolder);
  }
};

TEST_F(NamesTest, CardAndTablePicturesAreNamedByIdParameterAndNumber) {
  EXPECT_EQ(card("2023/15", 7, 3), "2023-15-7-3");
  EXPECT_EQ(card("12/7", 7, 3), "12-7-7-3");
  // Picture 0 and the table's picture are two files.
  EXPECT_EQ(card("12/7", 7, 0), "12-7-7-0");
  EXPECT_EQ(table("12/7", 7), "12-7-7");
  // An ID of one character names its files; an empty ID none.
  EXPECT_EQ(table("7", 2), "7-2");
  EXPECT_EQ(card("", 7, 0), "<none>");
  EXPECT_EQ(table("", 7), "<none>");
}

TEST_F(NamesTest, GalleryNamesKeepRecordParameterAndItemApart) {
  // The ending "pic" keeps a gallery picture apart from the text card of the same item, as both
  // lie in one folder.
  EXPECT_EQ(gallery("A/B/7", 12, 30), "A-B-7-12-30pic");
  EXPECT_EQ(galleryCard("A/B/7", 12, 30), "A-B-7-12-30");
  EXPECT_EQ(gallery("X", 1, 1), "X-1-1pic");
  // The dashes between the numbers matter: without them parameter 1 with item 11 and parameter 11
  // with item 1 would both end in 111.
  EXPECT_EQ(gallery("X", 1, 11), "X-1-11pic");
  EXPECT_EQ(gallery("X", 11, 1), "X-11-1pic");
  // A/1 and A-1 share their gallery; a blank is an ID, nothing is none.
  EXPECT_EQ(gallery("A/1", 2, 3), gallery("A-1", 2, 3));
  EXPECT_EQ(gallery(" ", 1, 1), " -1-1pic");
  EXPECT_EQ(gallery("", 1, 1), "<none>");
}

TEST_F(NamesTest, NoIdLeadsOutOfItsFolder) {
  for (const std::string id : {"..", "../..", "a\\..\\..\\b", "/etc/passwd", "..\\x", "a:b*c?"}) {
    s.base.ValueTable(1, 1) = txt(id);
    const std::string folders[] = {s.storage.paths.PictureFolder, s.storage.paths.PictureFolder,
                                   s.storage.paths.GalleryFolder, s.storage.paths.GalleryFolder};
    // Same order as folders, so index k pairs each path with the folder it must stay in.
    const std::optional<std::string> paths[] = {pictures::PictureFile(s, 1, 7, 0), pictures::TablePictureFile(s, 1, 7),
                                                pictures::GalleryPictureFile(s, 1, 7, 1),
                                                pictures::GalleryTextCard(s, 1, 7, 1)};
    for (int k = 0; k < 4; ++k) {
      // Stops the test here if there is no path, because the next lines read its contents.
      ASSERT_TRUE(paths[k]) << id;
      const std::string rest = paths[k]->substr(folders[k].size());
      EXPECT_EQ(paths[k]->rfind(folders[k], 0), 0u) << id;
      // With no slash left and no dot in front, the rest is a single name directly in the folder,
      // even for "../..".
      EXPECT_EQ(rest.find('/'), std::string::npos) << id;
      EXPECT_NE(rest.front(), '.') << id;
    }
  }
}

}  // namespace
}  // namespace pictures_testing
