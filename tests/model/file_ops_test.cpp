/*
 * Tests the file operations used on a base and its companions, and the mapping of stored
 * Windows-style paths onto local folders. The file tests work in a temporary folder and check what
 * replaces what, which missing inputs are passed over in silence and which failures throw. The
 * path tests compare strings, with no need for the folders to exist.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/file_ops.h"
#include "model/paths.h"
#include "support/temp_dir.h"

using namespace model;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

TEST(FileOps, TimeStamp) {
  // Day, month, minutes and seconds have two digits; the hour is written as it is, so 9 stays "9".
  EXPECT_EQ(TimeStampString({2026, 12, 14, 9, 5, 30}), "-14-12-2026 9_05_30");
  EXPECT_EQ(TimeStampString({2027, 1, 2, 23, 59, 0}), "-02-01-2027 23_59_00");
}

TEST(FileOps, CopyFileReplace) {
  TempDir dir;
  const std::string copies = dir.file("COPY_BASE");
  std::filesystem::create_directory(copies);
  writeBytes(dir.file("a.kvr"), "new");
  writeBytes(copies + "/a_save.kvr", "old");
  // The third argument is the folder that must exist before anything is copied; the old target is
  // overwritten.
  CopyFileReplace(dir.file("a.kvr"), copies + "/a_save.kvr", copies);
  EXPECT_EQ(readBytes(copies + "/a_save.kvr"), "new");

  // A missing source copies nothing.
  CopyFileReplace(dir.file("a.ind"), copies + "/a_save.ind", copies);
  EXPECT_FALSE(fileExists(copies + "/a_save.ind"));

  // A copies folder removed since: an existing target stays untouched.
  writeBytes(dir.file("target.kvr"), "kept");
  CopyFileReplace(dir.file("a.kvr"), dir.file("target.kvr"), dir.file("gone"));
  EXPECT_EQ(readBytes(dir.file("target.kvr")), "kept");

  // A failing copy reaches the caller.
  EXPECT_THROW(CopyFileReplace(dir.file("a.kvr"), dir.file("no/such/x.kvr"), copies),
               std::filesystem::filesystem_error);
}

TEST(FileOps, RenamesReplaceAndSkipMissing) {
  TempDir dir;
  writeBytes(dir.file("b.kvr"), "base");
  writeBytes(dir.file("b.izm"), "journal");
  writeBytes(dir.file("c.kvr"), "other");
  // The names come without an extension. The base file goes from b to c over the existing c.kvr,
  // its journal follows, and the absent .ind is skipped.
  RenameBaseFiles(dir.file("b"), dir.file("c"), ".kvr");
  EXPECT_EQ(readBytes(dir.file("c.kvr")), "base");
  EXPECT_EQ(readBytes(dir.file("c.izm")), "journal");
  EXPECT_FALSE(fileExists(dir.file("c.ind")));
  EXPECT_FALSE(fileExists(dir.file("b.kvr")));
  // A missing source must not cost the target, so the target may not be removed before the source
  // is known to exist.
  RenameFileReplace(dir.file("missing"), dir.file("c.kvr"));
  EXPECT_EQ(readBytes(dir.file("c.kvr")), "base");
}

TEST(FileOps, CreateEmptyFile) {
  TempDir dir;
  writeBytes(dir.file("j.izm"), "1,2,3\r\n");
  // An existing file is cut to zero bytes, not left alone.
  CreateEmptyFile(dir.file("j.izm"));
  EXPECT_TRUE(fileExists(dir.file("j.izm")));
  EXPECT_EQ(std::filesystem::file_size(dir.file("j.izm")), 0u);
  EXPECT_THROW(CreateEmptyFile(dir.file("nofolder/j.izm")), std::filesystem::filesystem_error);
}

TEST(Paths, FoldersAndStoredPaths) {
  // The closing slash of the root is dropped, otherwise the folders below would hold a double one.
  const Paths p("/r/");
  EXPECT_EQ(p.programFolder(), "/r/VORTELA");
  EXPECT_EQ(p.copyBaseFolder(), "/r/VORTELA/COPY_BASE");
  EXPECT_EQ(p.fastFolder(), "/r/FAST");
  EXPECT_EQ(p.fixFolder(), "/r/Fix");
  // On drive C the program's own folders are found under the root, regardless of letter case, and
  // take their local spelling: "c:\fix" gives "/r/Fix". For other paths the drive letter goes and
  // the backslashes turn, keeping the case of the names.
  EXPECT_EQ(p.localPath("C:\\VORTELA\\kveron.ust"), "/r/VORTELA/kveron.ust");
  EXPECT_EQ(p.localPath("c:\\fix"), "/r/Fix");
  EXPECT_EQ(p.localPath("D:\\Bases\\Clinic.KVR"), "/Bases/Clinic.KVR");
  EXPECT_EQ(p.localPath("\\\\srv\\share\\b.kvr"), "//srv/share/b.kvr");
  EXPECT_EQ(p.localPath("/home/u/b.kvr"), "/home/u/b.kvr");
  EXPECT_EQ(FolderOf("C:\\a\\b\\c.kvr"), "C:\\a\\b");
  EXPECT_EQ(FolderOf("/a/b/c.kvr"), "/a/b");
  EXPECT_EQ(FolderOf("c.kvr"), "");
  // The point belongs to a folder name, so the file "c" has no extension.
  EXPECT_EQ(extensionOf("/a.b/c"), "");
  EXPECT_EQ(extensionOf("/a/c.KVR"), "KVR");
  EXPECT_TRUE(isNetworkPathText("//srv/x"));
  EXPECT_FALSE(isNetworkPathText("/srv/x"));
}

TEST(Paths, TheDataFolderIsGivenOrTheInstalledOne) {
  EXPECT_EQ(Paths("/r", "/opt/vortela/share/").dataFolder(), "/opt/vortela/share");
  // A test program runs from its build, which has no installed data folder.
  EXPECT_EQ(Paths("/r").dataFolder(), installedDataFolder());
  EXPECT_EQ(std::filesystem::path(installedDataFolder()).filename(), "data");
}
