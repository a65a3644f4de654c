#include "table/forms/TEXBASE.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "../fake_surface.h"
#include "model/allocation.h"
#include "model/base_loading.h"
#include "platform/input.h"
#include "shell/forms/window_catalogue.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using table::TEXBASE;

// With VORTELA_SCREENSHOTS set to a folder, the window is saved there as a picture.
void screenshot(QWidget& w, const std::string& name) {
  const char* folder = std::getenv("VORTELA_SCREENSHOTS");
  if (folder == nullptr) return;
  QApplication::processEvents();
  w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

struct TexbaseTest : ::testing::Test {
  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  model::Session s{model::Paths(dir.path().string()), &dialogs};
  table_test::RecordingNeighbours neighbours;
  std::vector<std::string> lines;
  table_test::FakeLine nameLine{"name", lines};
  table_test::FakeLine cellLine{"cell", lines};

  TexbaseTest() {
    fs::create_directories(s.paths().programFolder());
    s.programSettings.BaseExtension = "kvr";
    s.programSettings.BaseExtensionDot = ".kvr";
    platform::WindowRegistry& windows = platform::windowsOf(s);
    shell::registerWindows(windows);
    EXPECT_TRUE(windows.isRegistered(TEXBASE::ClassName));
    // The same window, with recording neighbours and pending lines.
    windows.registerForm(TEXBASE::ClassName, [this](model::Session& session) {
      auto w = std::make_unique<TEXBASE>(session);
      w->setNeighbours(&neighbours);
      w->setPendingLines(&nameLine, &cellLine);
      return w;
    });
  }
  ~TexbaseTest() override { platform::windowsOf(s).unloadAll(); }

  void openFixtureBase() {
    const std::string folder = dir.file("Data");
    fs::create_directories(folder);
    const std::string path = folder + "/clinic.kvr";
    fs::copy_file(std::string(VORTELA_TEST_DATA) + "/base_v171.kvr", path);
    s.storage.paths.BasePath = path;
    model::OpenDatabase(s);
    ASSERT_EQ(s.storage.ReadFailed, 0);
  }

  // A base of n records and 40 parameters, generated: names, numbers, states, dates.
  void makeLargeBase(int records) {
    model::Base& b = s.base;
    b.RecordCount = records;
    b.RecordReserve = model::Cell::number(100);
    b.ParamCount = 40;
    b.ParamReserve = model::Cell::number(10);
    b.MenuRowCount = 4;
    b.MenuRowReserve = 4;
    model::AllocateAll(b);
    for (int p = 1; p <= 40; ++p) {
      b.ParamTypes(p) = static_cast<std::int16_t>(p % 3 == 0 ? 0 : p % 3 == 1 ? 1 : 7);
      b.ParamNames(p) = model::Cell::text("Параметр " + std::to_string(p));
      for (int k = 1; k <= 4; ++k) b.StateNames(p, k) = model::Cell::text("сост " + std::to_string(k));
    }
    for (int r = 1; r <= records; ++r) {
      b.ValueTable(0, r) = model::Cell::text("Запись " + std::to_string(r));
      for (int p = 1; p <= 40; p += 4) b.ValueTable(p, r) = model::Cell::number(r % 97 + p / 10.0);
      b.ValueTable(3, r) = model::Cell::number(r % 4 + 1);
      b.ValueTable(2, r) = model::Cell::number(44000 + r % 900);
    }
    s.storage.paths.BasePath = dir.file("large.kvr");
    s.storage.paths.BaseName = "large";
    s.storage.BaseOpenForSave = model::Cell::number(1);
  }

  TEXBASE* show() {
    platform::ShowFormByCode(s, 45);
    QApplication::processEvents();
    return static_cast<TEXBASE*>(platform::windowsOf(s).find(TEXBASE::ClassName));
  }
};

TEST_F(TexbaseTest, OpensByItsFormCodeOnAFixtureBase) {
  openFixtureBase();
  TEXBASE* w = show();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_GE(w->Left(), 0);  // back from out of sight
  EXPECT_EQ(w->caption(), "     " + s.storage.paths.BasePath);
  EXPECT_EQ(w->Grid8().textMatrix(1, 0), "Иванов Иван");
  EXPECT_EQ(w->Grid8().textMatrix(3, 0), "Сидоров, Пётр");
  EXPECT_EQ(w->Grid5().textMatrix(4, 0), "4");
  EXPECT_EQ(w->Grid1().textMatrix(0, 1), "Код");
  EXPECT_EQ(w->Grid1().textMatrix(1, 1), "А-001");
  EXPECT_EQ(w->Grid1().textMatrix(1, 2), "15.03.23");
  EXPECT_EQ(w->Grid1().textMatrix(1, 3), "Первая");
  EXPECT_EQ(w->Grid1().textMatrix(1, 4), "72,5");
  EXPECT_EQ(w->Grid1().textMatrix(3, 3), "XXXX");  // state 7 of a menu of three
  EXPECT_EQ(w->La01(2).caption(), " 2  дата");
  EXPECT_TRUE(w->La01(3).isVisible());
  EXPECT_EQ(neighbours.log, std::vector<std::string>{"GALLERY load"});
  screenshot(*w, "texbase_fixture");

  // The quick count "3" lays out three columns.
  testing_support::click(w->Label5(3), w->Label5(3).rect().center());
  EXPECT_EQ(w->editor().shownColumns(), 3);
  EXPECT_EQ(w->Grid1().cols(), 4);
  EXPECT_FALSE(w->La01(4).isVisible());
  EXPECT_EQ(s.windowOptions.TableColumnCountSetting, 3);
  screenshot(*w, "texbase_fixture_3_columns");
}

TEST_F(TexbaseTest, TheColumnLabelsStandOverTheirColumns) {
  openFixtureBase();
  TEXBASE* w = show();
  ASSERT_NE(w, nullptr);
  platform::FlexGrid& g = w->Grid1();
  for (int c = 1; c <= 4; ++c) {
    const QPoint columnLeft = g.viewport()->mapTo(w, QPoint(g.columnViewportPosition(c - 1), 0));
    const QPoint labelLeft = w->La01(c).mapTo(w, QPoint(0, 0));
    EXPECT_NEAR(labelLeft.x(), columnLeft.x(), 2) << "label " << c;
  }
}

TEST_F(TexbaseTest, WithoutABaseItSaysSoAndDoesNotStay) {
  platform::ShowFormByCode(s, 45);
  QApplication::processEvents();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"База не загружена"});
  EXPECT_EQ(platform::windowsOf(s).find(TEXBASE::ClassName), nullptr);
}

TEST_F(TexbaseTest, ScrollsALargeBaseToTheEndAndBackAndCloses) {
  makeLargeBase(100000);
  const auto started = std::chrono::steady_clock::now();
  TEXBASE* w = show();
  ASSERT_NE(w, nullptr);
  // Capacity 100100: scale 4; the last records from 100000 / 4 - 12 + 4 = 24992 on.
  EXPECT_EQ(w->VScroll1().maximum(), 32700);
  EXPECT_EQ(w->VScroll1().value(), 24992);
  EXPECT_EQ(w->Grid8().textMatrix(1, 0), "Запись 99969");
  screenshot(*w, "texbase_large_last_records");

  w->VScroll1().setValue(w->VScroll1().maximum());  // as the user's move
  EXPECT_EQ(s.table.TableFirstRecord, 130800);
  EXPECT_EQ(w->Grid5().textMatrix(1, 0), "130801");
  EXPECT_EQ(w->Grid8().textMatrix(1, 0), "");
  w->VScroll1().setValue(0);
  EXPECT_EQ(w->Grid8().textMatrix(1, 0), "Запись 1");
  EXPECT_EQ(w->Grid1().textMatrix(1, 1), "1,1");

  testing_support::click(w->control(table::Control::ComCol), QPoint(3, 3));  // the count controls
  EXPECT_TRUE(w->HScroll2().isVisible());
  EXPECT_TRUE(w->Label5(10).isVisible());
  w->HScroll2().setValue(25);  // more columns
  EXPECT_EQ(w->editor().shownColumns(), 25);
  EXPECT_EQ(w->La01(3).caption(), "3 к");
  w->HScroll1().setValue(15);
  EXPECT_EQ(w->Grid1().textMatrix(0, 1), "Параметр 16");
  screenshot(*w, "texbase_large_25_columns");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_LT(seconds, 5.0);

  lines.clear();
  nameLine.isPending = true;
  cellLine.isPending = true;
  ASSERT_TRUE(w->Unload());
  EXPECT_EQ(lines, (std::vector<std::string>{"name", "cell"}));
  EXPECT_TRUE(fs::exists(s.paths().programFolderSlash() + "largeTEXBASE.ini"));
  EXPECT_EQ(platform::windowsOf(s).find(TEXBASE::ClassName), nullptr);
}

TEST_F(TexbaseTest, TheCloseIconAndTheExitItemUnloadTheWindow) {
  openFixtureBase();
  TEXBASE* w = show();
  ASSERT_NE(w, nullptr);
  testing_support::click(w->control(table::Control::Image7), QPoint(3, 3));
  QApplication::processEvents();
  EXPECT_EQ(platform::windowsOf(s).find(TEXBASE::ClassName), nullptr);
  w = show();
  ASSERT_NE(w, nullptr);
  s.table.TableStructureEdited = 1;
  neighbours.log.clear();
  w->menuItem("eexxiit").trigger();
  QApplication::processEvents();
  EXPECT_EQ(platform::windowsOf(s).find(TEXBASE::ClassName), nullptr);
  EXPECT_EQ(neighbours.log, std::vector<std::string>{"TEXsave"});
}

}  // namespace
