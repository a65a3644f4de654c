// The Word document of a row's record, made from the picture beside the table's grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "platform/input.h"
#include "support/fake_programs.h"
#include "support/temp_dir.h"
#include "table/forms/TEXBASE.h"
#include "table/state.h"
#include "texbase_fixture.h"

namespace {

// Uses a recording opener, so the document is made on disk but no program is started to show it.
struct RecordDocumentWindowTest : ::testing::Test, table_test::TexbaseFixture {
  testing_support::RecordingOpener opener;
  RecordDocumentWindowTest() { s.setDocumentOpener(&opener); }
  // Unloads the windows while the opener and the session they work with still exist.
  ~RecordDocumentWindowTest() override { platform::windowsOf(s).unloadAll(); }
};

TEST_F(RecordDocumentWindowTest, ThePictureBesideTheGridMakesTheRowsDocumentOnce) {
  openFixtureBase();
  ASSERT_EQ(s.storage.ReadFailed, 0);
  const std::string folder = dir.file("DOCS");
  // The target folder is created beforehand inside the temporary directory.
  std::filesystem::create_directories(folder);
  platform::ShowFormByCode(s, 45);
  QApplication::processEvents();
  ASSERT_TRUE(s.base.StateNames.inBounds(0, 1));
  // State 1 of parameter 0 holds the folder for record documents; the bounds check above makes
  // sure that this cell exists.
  s.base.StateNames(0, 1) = model::Cell::text(folder);
  s.base.RecordDocumentParam(0) = 0;  // the record's name (the fixture names its ID)
  auto* w = window();
  ASSERT_NE(w, nullptr);
  QWidget& image9 = w->Image9();
  EXPECT_TRUE(image9.isVisible());
  EXPECT_EQ(w->Image9().caption(), "W");
  table_test::screenshot(*w, "texbase_image9");
  // Chooses the row whose record the picture will use; the click itself names no record.
  w->Grid1().setRow(1);
  testing_support::click(image9, image9.rect().center());
  const std::string path = folder + "/Иванов Иван.DOC";
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(opener.opened, std::vector<std::string>{path});
  // Grid row 1 stands for the record after TableFirstRecord, and making the document also makes
  // that record the current one.
  EXPECT_EQ(s.work.CurrentRecord, s.table.TableFirstRecord + 1);
  // The file now exists, so the second click gives a message and the opener's list stays at one
  // entry.
  testing_support::click(image9, image9.rect().center());
  EXPECT_EQ(dialogs.texts().back(), " Такой файл (текст) УЖЕ СУЩЕСТВУЕТ. ");
  EXPECT_EQ(opener.opened.size(), 1u);
}

}  // namespace
