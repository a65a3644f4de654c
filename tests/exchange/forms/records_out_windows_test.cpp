// The windows of records leaving the base and coming back, offscreen: the export target
// window with its marks and send, the transfer window with its calendar, this computer's
// journal window after a compare and an import.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <cstdlib>
#include <filesystem>

#include "exchange/forms/DIAP.h"
#include "exchange/forms/FIX_TABL2.h"
#include "exchange/forms/GIS.h"
#include "exchange/forms/Vosst.h"
#include "exchange/transfer_file.h"
#include "model/base_companions.h"
#include "model/cp1251.h"
#include "exchange/records_out_fixture.h"
#include "platform/colours.h"
#include "platform/input.h"
#include "shell/forms/window_catalogue.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// Without VORTELA_SCREENSHOTS nothing is written. Events are processed before the grab, so that
// repaints still waiting are in the picture.
void screenshotOf(QWidget& w, const std::string& name) {
  const char* folder = std::getenv("VORTELA_SCREENSHOTS");
  if (folder == nullptr) return;
  QApplication::processEvents();
  w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// Works on the base of RecordsBase. The window classes are registered before a test runs, since
// load() finds a window by its class name, and they are unloaded while the session they use is
// still there.
struct RecordsOutWindows : records_out_fixture::RecordsBase {
  void SetUp() override {
    RecordsBase::SetUp();
    shell::registerWindows(platform::windowsOf(s()));
  }
  void TearDown() override { platform::windowsOf(s()).unloadAll(); }
  // Null when the window is not loaded; the tests use this to see that a window has closed itself.
  template <class F>
  F* window() {
    return static_cast<F*>(platform::windowsOf(s()).find(F::ClassName));
  }
  QPoint cellCentre(platform::FlexGrid& grid, int row, int col) {
    // Grid rows count the fixed heading rows, model rows do not: with one fixed row, grid row 1 is
    // model row 0.
    const QModelIndex index = grid.model()->index(row - grid.fixedRows(), col);
    // Scrolled to first, because visualRect depends on the scroll position and a cell out of view
    // could not be hit.
    grid.scrollTo(index);
    return grid.visualRect(index).center();
  }
  void clickCell(platform::FlexGrid& grid, int row, int col = 1) {
    // Sent to the viewport and not to the grid: the cell rectangles are in the viewport's
    // coordinates.
    testing_support::click(*grid.viewport(), cellCentre(grid, row, col));
  }
  // Press, release, double click, release: what a double click sends.
  void doubleClickCell(platform::FlexGrid& grid, int row, int col = 1) {
    QWidget& v = *grid.viewport();
    const QPoint at = cellCentre(grid, row, col);
    testing_support::click(v, at);
    const QPointF local(at), global(v.mapToGlobal(at));
    QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&v, &dbl);
    // On a release the button is named as the cause but no longer counted among those held down,
    // hence NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&v, &release);
  }
};

// A click switches a row's send mark and a double click sets the never mark. The send then acts on
// these marks and lists again what it could not send.
TEST_F(RecordsOutWindows, TheExportTargetWindowMarksAndSends) {
  auto* gis = static_cast<exchange::GIS*>(platform::windowsOf(s()).load(exchange::GIS::ClassName));
  ASSERT_NE(gis, nullptr);
  gis->Show();
  QApplication::processEvents();
  EXPECT_EQ(gis->caption(), "Отправить в " + out);
  EXPECT_EQ(gis->Mneot().caption(), "неотправленные в " + out);
  platform::FlexGrid& g = gis->AVTO_FIO2();
  // The heading and three records.
  EXPECT_EQ(g.rows(), 4);
  EXPECT_EQ(g.cellBackColorAt(1, 0), exchange::kSendMarkColour);

  doubleClickCell(g, 2, 2);  // whichever column: the row's mark
  EXPECT_EQ(gis->target().mark(2), exchange::RowMark::Never);
  EXPECT_EQ(g.cellBackColorAt(2, 0), exchange::kNeverMarkColour);
  // The mark of the row clicked last shows on the screen, not the selection's colour.
  clickCell(g, 1, 0);
  // Two clicks, so that row 1 ends with the mark it had; a single click leaves a row unmarked, as
  // row 3 shows below.
  clickCell(g, 1, 0);
  QApplication::processEvents();
  const QRect mark = g.visualRect(g.model()->index(0, 0));
  // Read from the painted picture, since cellBackColorAt would not show a selection drawn over the
  // cell. The point lies a third of the width right of the centre, about five sixths of the way
  // across.
  const QColor seen = g.viewport()->grab().toImage().pixelColor(mark.center() + QPoint(mark.width() / 3, 0));
  // The distance is the sum of the three channel differences, out of a possible 765.
  const QColor teal = platform::toQColor(exchange::kSendMarkColour);
  // The focused grid's frame of the current cell may tint it a little.
  EXPECT_LT(
      std::abs(seen.red() - teal.red()) + std::abs(seen.green() - teal.green()) + std::abs(seen.blue() - teal.blue()),
      40)
      << seen.name().toStdString();
  clickCell(g, 3);
  EXPECT_EQ(gis->target().mark(3), exchange::RowMark::None);
  screenshotOf(*gis, "GIS");

  // The caption names what the next click will do: after this click the marks are cleared and the
  // button offers to mark, after the second it is the other way round.
  gis->VidVse().click();
  EXPECT_EQ(gis->VidVse().text().toStdString(), exchange::kMarkAllCaption);
  gis->VidVse().click();
  EXPECT_EQ(gis->VidVse().text().toStdString(), exchange::kClearAllCaption);
  // Marking everything has changed row 2 as well, so its never mark is set again before the send.
  doubleClickCell(g, 2);

  gis->Otpr().click();
  // One record could not be sent. Record 1, with the ID 12/345, went out as a file in the target
  // folder, and record 2 carries its never mark in the base as -1 in parameter 3.
  EXPECT_THAT(a->dialogs.texts(), ElementsAre(exchange::notSentText(1)));
  EXPECT_TRUE(fs::exists(out + "/12/45/12-345-1.txx"));
  EXPECT_EQ(s().base.ValueTable(3, 2).asNumber(), -1);
  EXPECT_EQ(g.rows(), 2);  // the short ID, listed again
  QApplication::processEvents();
  EXPECT_NE(window<exchange::GIS>(), nullptr);

  // Once nothing is pending the send closes the window.
  s().base.ValueTable(1, 3) = testing_support::txt("77/123");
  // Record 3 now has an ID that can be sent, so this send leaves nothing over. The window is
  // looked for after the events have run.
  gis->Otpr().click();
  QApplication::processEvents();
  EXPECT_EQ(window<exchange::GIS>(), nullptr);
}

// A width beyond the limit is cut to at most 32000, and the settings file of the window exists
// while it is still open, not first on closing.
TEST_F(RecordsOutWindows, TheExportTargetWindowKeepsItsPlaceOnceActivated) {
  auto* gis = static_cast<exchange::GIS*>(platform::windowsOf(s()).load(exchange::GIS::ClassName));
  gis->Show();
  QApplication::processEvents();
  gis->setWidth(40000);
  QApplication::processEvents();
  EXPECT_LE(gis->Width(), 32000);
  EXPECT_TRUE(fs::exists(model::formSettingsPath(s(), "GIS")));
}

TEST_F(RecordsOutWindows, TheTransferWindowPicksARangeAndWritesIt) {
  ASSERT_TRUE(platform::windowsOf(s()).load(exchange::DIAP::ClassName));
  auto* diap = window<exchange::DIAP>();
  diap->Show();
  QApplication::processEvents();
  EXPECT_EQ(diap->caption(), exchange::kTransferCaption);
  EXPECT_NEAR(diap->Left(), 2000, 15);   // a whole number of pixels
  // Index 0 is the start of the range and index 1 its end; iTKR holds the record number and dTKR
  // that record's date.
  EXPECT_EQ(diap->iTKR(1).text(), "3");  // the last record registered by today
  EXPECT_EQ(diap->dTKR(1).text(), "31.12.2022");
  // The calendar opens at either date box wholly inside the window; the buttons show their
  // captions whole.
  diap->dTKR(1).onClick();
  EXPECT_TRUE(diap->rect().contains(diap->MV().geometry())) << diap->MV().geometry().right() << " " << diap->width();
  for (int i = 0; i < 2; ++i) EXPECT_LE(diap->SOXP(i).sizeHint().width(), diap->SOXP(i).width()) << i;
  diap->dTKR(0).onClick();
  EXPECT_TRUE(diap->MV().isVisible());
  EXPECT_TRUE(diap->rect().contains(diap->MV().geometry()));
  screenshotOf(*diap, "DIAP_calendar");
  // Emitted directly, in place of a click on a day. The choice goes to the box that opened the
  // calendar last, the start date. No record has the date 01.01.2021, so the range begins at the
  // next one: record 2 of 02.01.2021, and the box shows the record's date, not the day picked.
  emit diap->MV().clicked(QDate(2021, 1, 1));
  EXPECT_FALSE(diap->MV().isVisible());
  EXPECT_EQ(diap->iTKR(0).text(), "2");
  EXPECT_EQ(diap->dTKR(0).text(), "02.01.2021");

  const std::string path = dir.file("range.txt");
  a->dialogs.files.push_back({path, 1});
  diap->SOXP(0).click();
  std::string error;
  const auto t = exchange::readTransferFile(path, 3, error);
  ASSERT_TRUE(t) << error;
  // Records 2 and 3, both ends included.
  EXPECT_EQ(t->records.size(), 2u);

  // The import opens this computer's journal window and lists the file there.
  a->dialogs.files.push_back({path, 1});
  diap->SOXP(1).click();
  QApplication::processEvents();
  auto* journal = window<exchange::FIX_TABL2>();
  ASSERT_NE(journal, nullptr);
  EXPECT_EQ(journal->caption(), exchange::kImportListCaption + path);
  // The heading and the two records of the file.
  EXPECT_EQ(journal->FIXGr1().rows(), 3);
}

TEST_F(RecordsOutWindows, TheJournalWindowListsComparesAndAppends) {
  fs::create_directories(s().paths().fixFolder());
  // The journal is a run of record, parameter, value triples in cp1251. Record 1 is in the base
  // with another ID, and record 8 is not in it.
  testing_support::writeBytes(model::localJournalPath(s()),
                              model::utf8ToCp1251("1,0,\"Иванов\",1,1,\"12/999\"\r\n8,0,\"Лосев\",8,1,\"88/888\"\r\n"));
  ASSERT_TRUE(platform::windowsOf(s()).load(exchange::FIX_TABL2::ClassName));
  auto* fix = window<exchange::FIX_TABL2>();
  fix->Show();
  QApplication::processEvents();
  EXPECT_EQ(fix->Meet3().caption(), exchange::kJournalCaption);
  EXPECT_TRUE(fix->FIXGr1().isVisible());
  EXPECT_TRUE(fix->Naastr().isHidden());
  EXPECT_EQ(fix->FIXGr1().rows(), 3);
  fix->LKnop(0).onClick();
  // Column 3 is the ID: 12/999 here against 12/345 in the base. In row 2 the first cell is
  // coloured because the base has no record 8.
  EXPECT_EQ(fix->FIXGr1().cellBackColorAt(1, 3), exchange::kDifferColour);
  EXPECT_EQ(fix->FIXGr1().cellBackColorAt(2, 0), exchange::kDifferColour);
  screenshotOf(*fix, "FIX_TABL2_compare");

  fix->NNastr().onClick();
  EXPECT_FALSE(fix->Naastr().isHidden());
  // The click makes row 2 the current row, which is the one LKnop(3) appends. The new record takes
  // the next free number, 4, and not the 8 of the journal.
  clickCell(fix->FIXGr1(), 2, 2);
  fix->LKnop(3).onClick();
  EXPECT_EQ(s().base.RecordCount, 4);
  EXPECT_EQ(model::cellText(s().base.ValueTable(1, 4)), "88/888");
  fix->EEsc().onClick();
  QApplication::processEvents();
  EXPECT_EQ(window<exchange::FIX_TABL2>(), nullptr);
}

TEST_F(RecordsOutWindows, TheRecoveryWindowRestoresTheBaseAndOpensIt) {
  const std::string copies = dir.file("Copies");
  fs::create_directories(copies);
  // The copy is taken from the base file before the name is changed in memory.
  fs::copy_file(basePath, copies + "/clinic_exit.kvr");
  s().programSettings.BackupFolder = copies;
  // Changed in memory and not saved, so "Иванов" can be read further down only if the restored
  // file was really loaded.
  s().base.ValueTable(0, 1) = testing_support::txt("в памяти");
  ASSERT_TRUE(platform::windowsOf(s()).load(exchange::Vosst::ClassName));
  auto* vosst = window<exchange::Vosst>();
  vosst->Show();
  QApplication::processEvents();
  EXPECT_EQ(vosst->caption(), exchange::kRecoveryCaption);
  EXPECT_EQ(vosst->Tarx().text(), copies);
  EXPECT_TRUE(vosst->Ck1().isEnabled());
  screenshotOf(*vosst, "Vosst");
  vosst->CVVOST(1).click();
  EXPECT_THAT(a->dialogs.texts(), ElementsAre(exchange::kErrorCopiesText));
  EXPECT_EQ(model::cellText(s().base.ValueTable(0, 1)), "Иванов");  // the restored base, read
  vosst->Tdni().setText("7");
  // The number typed goes into the option at once, with no button to confirm it.
  EXPECT_EQ(s().windowOptions.BackupKeepDays, 7);
}

}  // namespace
