// The record text views as windows, offscreen: the document view reached by its form code
// composes the record at its activation and writes the network file once per request, prints
// its area in the print view, shows its error panel; the card page view prints unseen and
// unloads. With VORTELA_SCREENSHOTS naming a folder, each is saved there as a picture.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>

#include "documents/dispatch.h"
#include "documents/forms/ANKE_ZRT2.h"
#include "documents/forms/WindowDocumentHosts.h"
#include "documents/record_text_view.h"
#include "documents/state.h"
#include "model/cp1251.h"
#include "platform/colours.h"
#include "model/session.h"
#include "platform/form.h"
#include "platform/window_printer.h"
#include "shell/forms/window_catalogue.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace record_text_windows_test {

namespace fs = std::filesystem;
using testing_support::txt;

// Drives the two record text windows offscreen over a base with one filled record and checks their
// texts, panels, printed picture and network file. The fixture fills the session, registers the
// windows and puts an image printer in place of a real one. The tests open a window by form code,
// 51 for the document view and 50 for the card page view, or through the print functions, then
// click its controls or send them mouse events. Results are read from the controls, the session's
// settings, the printer's image and a temporary folder. Pictures are saved only when the
// environment variable is set.
void saveShot(QWidget& w, const std::string& name) {
  QApplication::processEvents();
  const QPixmap shot = w.grab();
  ASSERT_FALSE(shot.isNull());
  if (const char* folder = std::getenv("VORTELA_SCREENSHOTS"))
    shot.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// Reads the colour set in the palette and not a painted pixel, so the control need not have been
// drawn.
std::uint32_t back(const QWidget& w) { return platform::fromQColor(w.palette().color(QPalette::Window)); }

class RecordTextWindows : public ::testing::Test {
 protected:
  RecordTextWindows() : s(model::Paths(dir.path().string())) {
    s.setDialogs(&dialogs);
    fs::create_directories(s.paths().programFolder());
    testing_support::BaseBuilder()
        .counts(1, 4, 2, 1)
        .types(0, std::vector<std::int16_t>(5, model::ParamType::Text))
        .build(s);
    model::Base& b = s.base;
    // The short and the full name differ, so the expected texts, which begin with Диагноз, show
    // that the views use the full one.
    b.ParamNames(3) = txt("Диаг");
    b.ParamFullNames(3) = txt("Диагноз");
    b.ValueTable(0, 1) = txt("Иванов");
    // A slash cannot stand in a file name, so the network file is expected under 12-345.
    b.ValueTable(1, 1) = txt("12/345");
    b.ValueTable(3, 1) = txt("гастрит");
    // Positions 0 to 2 of the page are the leading ones; position 3 holds parameter 3, whose value
    // is the text that both views show.
    for (int i = 0; i < 3; ++i) b.PageColumns(i, 0) = static_cast<std::int16_t>(i);
    b.PageColumns(3, 0) = 3;
    b.PageExcelRow(3, 0) = 4;
    b.PageExcelColumn(3, 0) = 2;
    s.serviceState.PagePositionCount = 3;
    s.work.CurrentRecord = 1;
    s.windowOptions.RecordTextLayout = 1;
    s.documents.DocumentName = "Выписка";
    // The count is 1 although the list has two entries: index 0 is a filler, and the parameter to
    // print stands at index 1.
    s.documents.PrintOrder = {-1, 3};
    s.documents.PrintOrderCount = 1;
    folder = dir.file("NET");
    fs::create_directories(folder);
    // The network file goes to this folder; one test empties the name to make the write fail.
    s.baseSettings.NetworkExportFolder = folder;
    s.baseSettings.GisExport = 1;
    // The windows are opened and found through what is registered here, so this comes before a
    // test opens one.
    shell::registerWindows(platform::windowsOf(s));
    // The printer is set for the whole process and not for the session, so the destructor has to
    // take it back before this fixture's printer is gone.
    platform::setWindowPrinter(&printer);
  }
  ~RecordTextWindows() override {
    platform::windowsOf(s).unloadAll();
    // A widget handed to deleteLater dies only when its deferred delete is delivered, which
    // processEvents does not do here. Delivering it by hand destroys such windows while the
    // session still lives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::setWindowPrinter(nullptr);
  }
  // Pending events run before the window is handed over, so a test sees it after its opening has
  // settled.
  documents::ANKE_ZRT2& openDocument() {
    EXPECT_TRUE(platform::ShowFormByCode(s, 51));
    auto* w = static_cast<documents::ANKE_ZRT2*>(platform::windowsOf(s).find("ANKE_ZRT2"));
    EXPECT_NE(w, nullptr);
    QApplication::processEvents();
    return *w;
  }
  std::string file() const { return folder + "/12-345-Выписка.txt"; }

  // The order of the members matters: dir comes before s, which is constructed from its path, and
  // dialogs, whose address s is given, is destroyed after s.
  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  model::Session s;
  platform::ImageWindowPrinter printer;
  std::string folder;
};

TEST_F(RecordTextWindows, TheDocumentViewShowsTheRecordAndWritesOncePerRequest) {
  s.documents.OwnDocRequested = 1;
  // The request comes before the window opens, because the activation uses it up; the Hide and
  // Show at the end then find none left.
  documents::RequestRecordTextExport(s);
  auto& w = openDocument();
  EXPECT_EQ(w.Zgl(0).caption(), "Название организации");
  EXPECT_EQ(w.Zgl(2).caption(), "Выписка");
  EXPECT_EQ(w.Mist().caption(), "12/345");
  EXPECT_EQ(w.editText(), "Диагноз     -   гастрит\r\n");
  EXPECT_TRUE(w.AANK2().isVisible());
  EXPECT_FALSE(w.AANK().isVisible());
  ASSERT_TRUE(fs::exists(file()));
  // The file is in code page 1251, so its bytes become UTF-8 before the search. Only a stretch of
  // it is compared: the line of ID and name, an empty line and the record's text.
  EXPECT_NE(model::cp1251ToUtf8(testing_support::readBytes(file()))
                .find("12/345       Иванов\r\n\r\nДиагноз     -   гастрит\r\n"),
            std::string::npos);
  saveShot(w, "ANKE_ZRT2");
  fs::remove(file());
  w.Hide();
  w.Show();  // a later activation writes nothing
  EXPECT_FALSE(fs::exists(file()));
}

// Opened with no stored place, the document view's buttons and pictures below its text cover
// none of one another: the close "X" and the settings picture stand clear of the copy buttons.
TEST_F(RecordTextWindows, TheDocumentViewsBottomRowStandsApartAtItsOpeningSize) {
  auto& w = openDocument();
  // The bottom row is taken by position: every visible direct child of the window that begins
  // below the text.
  const int textBottom = w.AANK2().geometry().bottom();
  std::vector<const QWidget*> row;
  for (const QObject* o : w.children()) {
    const auto* c = qobject_cast<const QWidget*>(o);
    if (c == nullptr || c->isWindow() || !c->isVisible() || c->geometry().top() <= textBottom) continue;
    const auto* label = qobject_cast<const QLabel*>(c);
    // A label with neither text nor picture shows nothing, so overlapping it would not matter.
    if (label != nullptr && label->text().isEmpty() && label->pixmap().isNull()) continue;
    row.push_back(c);
  }
  // Keeps the test from passing on nothing: with few controls gathered, the loops below would
  // check little or not run at all.
  ASSERT_GE(row.size(), 8u);
  // Used only to name the controls in a failure message.
  const auto name = [](const QWidget* c) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(c)) return b->text().toStdString();
    if (const auto* l = qobject_cast<const QLabel*>(c)) return l->text().toStdString();
    return std::string(c->metaObject()->className());
  };
  for (std::size_t i = 0; i < row.size(); ++i) {
    EXPECT_LE(row[i]->geometry().right(), w.width()) << name(row[i]);
    // Starting at i + 1 takes each pair once and never a control with itself. The rectangles can
    // be compared because all these controls have the window as their parent.
    for (std::size_t j = i + 1; j < row.size(); ++j)
      EXPECT_FALSE(row[i]->geometry().intersects(row[j]->geometry())) << name(row[i]) << " / " << name(row[j]);
  }
}

TEST_F(RecordTextWindows, AnOwnFormatDocumentRequestOpensTheViewUnderItsCaption) {
  s.baseSettings.OwnFormatPrintMode = 1;
  s.documents.DocumentCaption = "Выписка из карты";
  documents::WindowDocumentHosts hosts(s);
  // In this mode the dispatch opens the view and has the network file written without a request
  // made by the test. The title comes from DocumentCaption, while the file name still comes from
  // DocumentName.
  documents::PrintDispatch(s, hosts);
  QApplication::processEvents();
  auto* w = platform::windowsOf(s).find("ANKE_ZRT2");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle().toStdString(), "Выписка из карты");
  EXPECT_TRUE(fs::exists(file()));
}

TEST_F(RecordTextWindows, ThePrintPictureRendersThePrintViewAndReturnsToWork) {
  auto& w = openDocument();
  w.PPRR().onClick();
  EXPECT_EQ(printer.prints, 1);
  ASSERT_FALSE(printer.image.isNull());
  // The image is as large as the window, so a point of the window can be looked up in it at the
  // same coordinates.
  EXPECT_EQ(printer.image.size(), w.size());
  EXPECT_EQ(printer.image.pixelColor(5, 5), QColor(Qt::white));
  // Only the document is printed: no command button shows on the page.
  const QPoint command = w.Command1().geometry().center();
  EXPECT_EQ(printer.image.pixelColor(command.x(), command.y()), QColor(Qt::white));
  if (const char* folder = std::getenv("VORTELA_SCREENSHOTS"))
    printer.image.save(QString::fromStdString(std::string(folder) + "/PPRR.png"));
  // The working controls must be back once the print is done.
  EXPECT_TRUE(w.PPRR().isVisible());
  EXPECT_TRUE(w.Czrt().isVisible());
  EXPECT_TRUE(w.AANK2().isVisible());
  // Far more clicks than needed: the number in Cif has to stop at 24 instead of growing with each
  // one.
  for (int k = 0; k < 30; ++k) w.Mw0(0).onClick();
  EXPECT_EQ(w.Cif().caption(), "24");
}

TEST_F(RecordTextWindows, TheMouseOverThePrintPictureShowsThePrintViewAndTheWindowTheWorkingView) {
  auto& w = openDocument();
  // The event goes straight to the control, so no real pointer is needed and the handler has run
  // when the call returns. Only a press reports its button as held; in a release Qt no longer
  // counts the button among those held.
  const auto mouse = [](QWidget& target, QEvent::Type type, Qt::MouseButton button) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::MouseButtons();
    QMouseEvent e(type, QPointF(2, 2), target.mapToGlobal(QPointF(2, 2)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&target, &e);
  };
  ASSERT_TRUE(w.AANK2().isVisible());
  // Hovering alone switches to the print view: AANK takes the place of AANK2 and the working
  // buttons go.
  mouse(w.PPRR(), QEvent::MouseMove, Qt::NoButton);
  EXPECT_FALSE(w.AANK2().isVisible());
  EXPECT_TRUE(w.AANK().isVisible());
  EXPECT_FALSE(w.CWPad().isVisible());
  EXPECT_FALSE(w.Czrt().isVisible());
  mouse(w, QEvent::MouseMove, Qt::NoButton);
  EXPECT_TRUE(w.AANK2().isVisible());
  EXPECT_TRUE(w.CWPad().isVisible());
  EXPECT_TRUE(w.Czrt().isVisible());

  mouse(w.PPRR(), QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_EQ(w.PPRR().frameStyle(), QFrame::Panel | QFrame::Raised);
  mouse(w.PPRR(), QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_EQ(w.PPRR().frameStyle(), QFrame::NoFrame);
  // One print for the press and release together; the hover before them added none.
  EXPECT_EQ(printer.prints, 1);
  EXPECT_TRUE(w.AANK2().isVisible());

  platform::Label& up = w.Mw0(0);
  mouse(up, QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_EQ(up.frameStyle(), QFrame::Panel | QFrame::Sunken);
  // A move with no button held clears the pressed look, although no release was sent.
  mouse(up, QEvent::MouseMove, Qt::NoButton);
  EXPECT_EQ(up.frameStyle(), QFrame::NoFrame);

  w.showHint(w.CWPad());
  EXPECT_TRUE(w.Zastav().isVisible());
  // Moving over the window itself also takes the hint away.
  mouse(w, QEvent::MouseMove, Qt::NoButton);
  EXPECT_FALSE(w.Zastav().isVisible());
}

TEST_F(RecordTextWindows, AFailedNetworkWriteShowsTheErrorPanelUntilItIsTurnedOff) {
  // Without a folder name the write cannot succeed; the window opens as usual, and the click on
  // Czrt brings up the panel.
  s.baseSettings.NetworkExportFolder.clear();
  auto& w = openDocument();
  w.Czrt().click();
  EXPECT_TRUE(w.PicNET0().isVisible());
  saveShot(w, "ANKE_ZRT2-error");
  w.ChNOO().setChecked(true);
  EXPECT_EQ(s.documents.NetExportHintOff, 1);
  // Hidden first, so that the last check would catch the second failed write showing the panel
  // anew.
  w.PicNET0().hide();
  w.Czrt().click();
  EXPECT_FALSE(w.PicNET0().isVisible());
}

TEST_F(RecordTextWindows, TheCardPageQuickPrintPrintsUnseenAndUnloads) {
  // The static call makes its own window, prints it and unloads it, so none is found under its
  // name afterwards.
  ASSERT_TRUE(documents::ANKE_ZRT::quickPrint(s));
  EXPECT_EQ(printer.prints, 1);
  EXPECT_FALSE(printer.image.isNull());
  EXPECT_EQ(platform::windowsOf(s).find("ANKE_ZRT"), nullptr);

  ASSERT_TRUE(platform::ShowFormByCode(s, 50));
  auto* w = static_cast<documents::ANKE_ZRT*>(platform::windowsOf(s).find("ANKE_ZRT"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Zgl(0).caption(), "");  // no placeholder on the card page
  // The card page view parts name and value with a colon, where the document view has a dash.
  EXPECT_EQ(w->editText(), "Диагноз  :    гастрит\r\n");
  saveShot(*w, "ANKE_ZRT");
  w->Mw0(0).onClick();
  w->Mw0(0).onClick();
  w->Mw0(0).onClick();
  EXPECT_EQ(w->Cif().caption(), "12");
}

TEST_F(RecordTextWindows, TheSettingsPanelShowsAndStoresTheRecordTextSettings) {
  s.baseSettings.Signature1On = 1;
  s.baseSettings.Signature1Param = 3;
  auto& w = openDocument();
  w.setWidth(10800);
  w.setHeight(12000);
  EXPECT_FALSE(w.Nastro().isVisible());
  w.NNastr().onClick();
  ASSERT_TRUE(w.Nastro().isVisible());
  // There is one entry for each of the parameters 0 to 4, and the index is the parameter's number.
  // Entry 0 reads as not set, so the second signature at index 0 has none chosen, while the first
  // stands at 3 as stored above.
  EXPECT_EQ(w.Cpodp(0).ListCount(), 5);
  EXPECT_EQ(w.Cpodp(0).List(0), "0не задано");
  EXPECT_EQ(w.Cpodp(0).ListIndex(), 3);
  EXPECT_EQ(w.Cpodp(1).ListIndex(), 0);
  EXPECT_EQ(w.podp(0).value(), 1);
  EXPECT_EQ(w.Trrr().text(), "   -   ");
  EXPECT_EQ(w.ZAG(2).text(), "Выписка");
  // White marks the layout in use, here 1; after Rank_Click(2) it moves to 2.
  EXPECT_EQ(back(w.Rank(1)), 0xFFFFFFu);
  EXPECT_EQ(back(w.Rank(0)), 0xC0C000u);
  saveShot(w, "ANKE_ZRT2-settings");
  // Choosing an entry stores it in the settings at once, before any save button is clicked.
  w.Cpodp(1).setListIndex(3);
  EXPECT_EQ(s.baseSettings.Signature2Param, 3);
  w.Rank_Click(2);
  EXPECT_EQ(s.windowOptions.RecordTextLayout, 2);
  EXPECT_EQ(back(w.Rank(2)), 0xFFFFFFu);
  // The panel's third header renames the document and the page header of page 0.
  w.ZAG(2).setText("Выписка-2");
  EXPECT_EQ(w.Zgl(2).caption(), "Выписка-2");
  EXPECT_EQ(s.base.PagePrintHeader(0), "Выписка-2");
  EXPECT_TRUE(w.save3().isVisible());
  w.ccsave().click();
  EXPECT_EQ(dialogs.texts().back(), "OK - сохранено НА ЭТОМ КОМПЬЮТЕРЕ успешно ! ");
  w.ISOb1_Click();
  EXPECT_FALSE(w.Nastro().isVisible());
  EXPECT_EQ(w.Cpodp(0).ListCount(), 0);
  EXPECT_EQ(s.baseSettings.Signature2Param, 3);  // emptying the lists stores nothing
  // Never set, the default size is raised by the window's own rule.
  w.CUUST().click();
  EXPECT_EQ(w.Width(), 10800);
  EXPECT_EQ(w.Height(), 12000);
}

TEST_F(RecordTextWindows, TheCardPageViewStoresItsThirdHeaderIntoTheShownPage) {
  // Each page gets a header of its own, so a write to the wrong page would show. The document view
  // stores this header into page 0, the card page view into the current page, here 1.
  s.base.PagePrintHeader(0) = "нулевая";
  s.base.PagePrintHeader(1) = "первая";
  s.work.CurrentCardPage = 1;
  ASSERT_TRUE(platform::ShowFormByCode(s, 50));
  auto& w = *static_cast<documents::ANKE_ZRT*>(platform::windowsOf(s).find("ANKE_ZRT"));
  EXPECT_EQ(w.Zgl(2).caption(), "первая");
  // A click on the header opens ZAGol, an edit box whose text is stored as it changes.
  w.Zgl(2).onClick();
  ASSERT_TRUE(w.ZAGol().isVisible());
  w.ZAGol().setText("первая страница");
  EXPECT_EQ(s.base.PagePrintHeader(1), "первая страница");
  EXPECT_EQ(s.base.PagePrintHeader(0), "нулевая");
  w.NNastr().onClick();
  ASSERT_TRUE(w.Nastro().isVisible());
  // Layout 1 is in use, so Rank(0) has the colour of one not chosen, which differs from that in
  // the document view.
  EXPECT_EQ(back(w.Rank(0)), 0xE0E0E0u);
  saveShot(w, "ANKE_ZRT-settings");
  w.Ko().click();  // the window's size for all computers, nothing said
  EXPECT_EQ(s.baseSettings.RecordTextDefaultWidth, w.Width());
  EXPECT_TRUE(dialogs.texts().empty());
  w.ISOb1_Click();
  // The settings panel is closed before the print, and the count is 1 because each test has a
  // printer of its own.
  w.PPRR().onClick();
  EXPECT_EQ(printer.prints, 1);
  EXPECT_TRUE(w.NNastr().isVisible());  // the working view brings the settings picture back
}

}  // namespace record_text_windows_test
