#include "table/forms/TEXBASE.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextCursor>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>

#include "../fake_surface.h"
#include "model/base_loading.h"
#include "model/cp1251.h"
#include "platform/input.h"
#include "shell/forms/window_catalogue.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"
#include "table/state.h"
#include "texbase_fixture.h"

namespace {

namespace fs = std::filesystem;
using table::TEXBASE;

using table_test::screenshot;

struct TexbaseTest : ::testing::Test, table_test::TexbaseFixture {
  std::vector<std::string> lines;
  table_test::FakeLine nameLine{"name", lines};
  table_test::FakeLine cellLine{"cell", lines};
  bool fakeLines = true;  // false: the window's own journal lines

  TexbaseTest() {
    prepare = [this](TEXBASE& w) {
      if (fakeLines) w.setPendingLines(&nameLine, &cellLine);
    };
  }
  // Unloaded while the lines they may write are still there.
  ~TexbaseTest() override { platform::windowsOf(s).unloadAll(); }

  void openFixtureBase() {
    TexbaseFixture::openFixtureBase();
    ASSERT_EQ(s.storage.ReadFailed, 0);
  }

  // A base of n records and 40 parameters, generated: names, numbers, states, dates.
  void makeLargeBase(int records) {
    testing_support::BaseBuilder built;
    built.counts(records, 40, 4).reserves(100, 10, 4);
    for (int p = 1; p <= 40; ++p) {
      built.param(p, "Параметр " + std::to_string(p), static_cast<std::int16_t>(p % 3 == 0 ? 0 : p % 3 == 1 ? 1 : 7));
      built.stateNames(p, {"сост 1", "сост 2", "сост 3", "сост 4"});
    }
    built.build(s);
    model::Base& b = s.base;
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
  EXPECT_EQ(w->Grid1().textMatrix(1, 2), "15.03.2023");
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

// A cell of a grid clicked as the user does.
void clickCell(platform::FlexGrid& g, int row, int col) {
  const QRect cell = g.visualRect(g.model()->index(row - g.fixedRows(), col - g.fixedCols()));
  testing_support::click(*g.viewport(), cell.center());
  QApplication::processEvents();
}

TEST_F(TexbaseTest, ScrollsALargeBaseToTheEndAndBackAndCloses) {
  makeLargeBase(100000);
  TEXBASE* w = show();
  ASSERT_NE(w, nullptr);
  // Capacity 100100, a record a scroll step: the last record on the eleventh row.
  const int rows = w->editor().shownRows();
  ASSERT_GE(rows, 11);
  EXPECT_EQ(w->VScroll1().maximum(), 100100 - rows);
  EXPECT_EQ(w->VScroll1().value(), 99989);
  EXPECT_EQ(w->Grid8().textMatrix(1, 0), "Запись 99990");
  EXPECT_EQ(w->Grid8().textMatrix(11, 0), "Запись 100000");
  screenshot(*w, "texbase_large_last_records");

  // The wheel over the grid moves the rows, as many a notch as the desktop scrolls lines.
  const int wheelLines = QApplication::wheelScrollLines();
  const auto wheel = [&](QWidget& over, int delta) {
    const QPoint at = over.rect().center();
    QWheelEvent e(at, over.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(&over, &e);
  };
  wheel(*w->Grid1().viewport(), 120);
  EXPECT_EQ(w->VScroll1().value(), 99989 - wheelLines);
  EXPECT_EQ(w->Grid8().textMatrix(1, 0), "Запись " + std::to_string(99990 - wheelLines));
  wheel(*w->Grid8().viewport(), -120);
  EXPECT_EQ(w->VScroll1().value(), 99989);
  // Down on the last row moves one record.
  w->VScroll1().setValue(50000);
  clickCell(w->Grid1(), rows, 1);
  testing_support::type(w->Grid1(), Qt::Key_Down);
  EXPECT_EQ(s.table.TableFirstRecord, 50001);
  EXPECT_EQ(w->Grid8().textMatrix(rows, 0), "Запись " + std::to_string(50001 + rows));

  w->VScroll1().setValue(w->VScroll1().maximum());  // as the user's move
  EXPECT_EQ(s.table.TableFirstRecord, 100100 - rows);
  EXPECT_EQ(w->Grid5().textMatrix(1, 0), std::to_string(100101 - rows));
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
  s.storage.TableStructureEdited = 1;
  neighbours.log.clear();
  w->menuItem("eexxiit").trigger();
  QApplication::processEvents();
  EXPECT_EQ(platform::windowsOf(s).find(TEXBASE::ClassName), nullptr);
  EXPECT_EQ(neighbours.log, std::vector<std::string>{"TEXsave"});
}

// Characters typed into the focused control, as an X11 display with the US and Russian
// layouts sends their keys.
void typeText(QWidget& w, const QString& text) { testing_support::typeOnX11(w, text); }

TEST_F(TexbaseTest, TypingAValueOfEachTypeReachesTheJournalAndTheValueTable) {
  fakeLines = false;
  openFixtureBase();
  TEXBASE* w = show();
  ASSERT_NE(w, nullptr);
  QApplication::setActiveWindow(w);
  model::Base& b = s.base;
  platform::FlexGrid& g = w->Grid1();
  struct Case {
    int col;
    QString keys;
    std::string line;
  };
  // Code (text), visit date, state, weight: record 2 of the fixture.
  ASSERT_EQ(b.ParamTypes(2), model::ParamType::Date);
  ASSERT_EQ(b.ParamTypes(3), model::ParamType::Quality);
  ASSERT_EQ(b.ParamTypes(4), model::ParamType::Number);
  const Case cases[] = {
      {4, "81,5", "2,4,81.5"},
      {3, "2", "2,3,2"},
      {2, "1.2.03", "2,2,37653"},
  };
  // Typing goes on from what a cell shows: the cells are emptied first, which Delete journals.
  fs::create_directories(dir.file("Fix"));  // the fixture keeps a copy of the journal here
  std::string expected;
  for (const Case& c : cases) {
    clickCell(g, 2, c.col);
    g.setFocus();
    testing_support::type(g, Qt::Key_Delete);
    expected += " 2, " + std::to_string(c.col) + ",\r\n";
    typeText(g, c.keys);
    screenshot(*w, "texbase_typing_" + std::to_string(c.col));
    testing_support::type(g, Qt::Key_Down);  // leaving by an arrow writes the line
    QApplication::processEvents();
    expected += c.line + "\r\n";
    EXPECT_EQ(model::cp1251ToUtf8(testing_support::readBytes(s.journal.journalPath)), expected) << c.line;
  }
  EXPECT_EQ(b.ValueTable(4, 2).asNumber(), 81.5);
  EXPECT_EQ(b.ValueTable(3, 2).asNumber(), 2);
  EXPECT_EQ(b.ValueTable(2, 2).asNumber(), 37653);
  EXPECT_EQ(g.textMatrix(2, 2), "01.02.2003");
  EXPECT_EQ(g.textMatrix(2, 4), "81,5");

  // A text in the cell's text box: Enter opens it, Escape ends it with one line.
  ASSERT_EQ(b.ParamTypes(1), model::ParamType::Text);
  for (int i = 0; i < 2; ++i)  // ten rows leave the box its room below the grid
    testing_support::click(w->control(table::Control::CoHH0), QPoint(3, 3));
  ASSERT_EQ(w->editor().shownRows(), 10);
  clickCell(g, 3, 1);
  g.setFocus();
  testing_support::type(g, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_TRUE(w->Text1().hasFocus());
  w->Text1().moveCursor(QTextCursor::End);
  typeText(w->Text1(), QStringLiteral("-Ж ё Latin 7"));
  EXPECT_EQ(b.ValueTable(1, 3).textView(), "В-003-Ж ё Latin 7");
  screenshot(*w, "texbase_typing_text_box");
  testing_support::type(w->Text1(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(g.hasFocus());
  EXPECT_FALSE(w->control(table::Control::PicT1).isVisible() && w->Text1().hasFocus());
  expected += "3,1,\"В-003-Ж ё Latin 7\"\r\n";
  EXPECT_EQ(model::cp1251ToUtf8(testing_support::readBytes(s.journal.journalPath)), expected);

  // A new record by its name on the first free row.
  const std::int32_t count = b.RecordCount;
  platform::FlexGrid& names = w->Grid8();
  clickCell(names, count + 1 - s.table.TableFirstRecord, 0);
  names.setFocus();
  typeText(names, QStringLiteral("Смирнова Ольга"));
  EXPECT_EQ(b.ValueTable(0, count + 1).textView(), "Смирнова Ольга");
  screenshot(*w, "texbase_typing_name");
  testing_support::type(names, Qt::Key_Down);
  QApplication::processEvents();
  EXPECT_EQ(b.RecordCount, count + 1);
  expected += std::to_string(count + 1) + ",0,\"Смирнова Ольга\"\r\n";
  EXPECT_EQ(model::cp1251ToUtf8(testing_support::readBytes(s.journal.journalPath)), expected);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
}

}  // namespace
