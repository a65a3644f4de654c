// The new-base, table import and export windows, offscreen: the panels of the new-base
// window, a table imported step by step through the import window's button, the workbook
// panel, and the export window's boxes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <cstdlib>

#include "exchange/exchange_fixture.h"
#include "exchange/forms/KOPII.h"
#include "exchange/forms/NEW_BASE.h"
#include "exchange/forms/frmIMPORT1.h"
#include "exchange/workbook_source.h"
#include "shell/forms/window_catalogue.h"
#include "model/clock.h"
#include "model/recent_bases.h"
#include "platform/input.h"
#include "services/sheet_writer.h"
#include "support/fake_programs.h"

namespace {

using testing::ElementsAre;

// With VORTELA_SCREENSHOTS set to a folder, the window is saved there as a picture.
void shot(QWidget& w, const std::string& name) {
  const char* folder = std::getenv("VORTELA_SCREENSHOTS");
  if (folder == nullptr) return;
  // Pending layout and paint events run first, so the picture shows the state the test has
  // reached. The result of save is not looked at: a folder that does not exist costs the picture,
  // not the test.
  QApplication::processEvents();
  w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// A mouse click sent at the widget's centre, for the buttons. Labels and menu entries are driven
// by calling their onClick() directly.
void clickOn(QWidget& w) { testing_support::click(w, w.rect().center()); }

// Builds on the base opened by OpenBaseTest. The recording opener stands in for the program that
// would open an exported document, so the export test can read in opener.opened which files were
// handed over.
struct ExchangeWindows : exchange_fixture::OpenBaseTest {
  testing_support::RecordingOpener opener;
  void SetUp() override {
    OpenBaseTest::SetUp();
    w->s->setDocumentOpener(&opener);
    platform::WindowRegistry& windows = platform::windowsOf(*w->s);
    shell::registerWindows(windows);
    // Registered after the catalogue, so that this factory is the one that makes the new-base
    // window. It hands the window the fixture's clipboard, and a test sets the table to import
    // through clipboard.held without touching the system clipboard.
    windows.registerForm(exchange::NEW_BASE::ClassName, [this](model::Session& s) {
      auto f = std::make_unique<exchange::NEW_BASE>(s);
      f->setClipboard(&clipboard);
      return f;
    });
  }
  // The windows hold a reference to the session, so they are unloaded while it still exists.
  void TearDown() override { platform::windowsOf(*w->s).unloadAll(); }
  // Gives null when no window of that class is loaded, which is how the tests see that a window
  // has gone. The cast is unchecked: it relies on F::ClassName being registered with a factory
  // that makes an F.
  template <class F>
  F* find() {
    return static_cast<F*>(platform::windowsOf(s()).find(F::ClassName));
  }
};

// Follows one import from the new-base window to the opened base. Command8 is the button that
// moves it on: the first click reads the table (step 1), the second goes to the column types (step
// 2), the third asks for a file name and makes the base.
TEST_F(ExchangeWindows, TheNewBaseWindowShowsItsPanelsAndStartsTheImportByStep) {
  ASSERT_TRUE(platform::ShowFormByCode(s(), 37));
  exchange::NEW_BASE* nb = find<exchange::NEW_BASE>();
  ASSERT_NE(nb, nullptr);
  EXPECT_EQ(nb->caption(), "    Создать новую базу (импорт данных)");
  EXPECT_FALSE(nb->PicANK().isVisible());
  shot(*nb, "NEW_BASE");
  nb->Label2().onClick();
  EXPECT_TRUE(nb->PicANK().isVisible());
  shot(*nb, "NEW_BASE_PicANK");
  clickOn(nb->Command1());
  EXPECT_FALSE(nb->PicANK().isVisible());
  nb->Voiti().onClick();
  EXPECT_TRUE(nb->PicTAB().isVisible());
  shot(*nb, "NEW_BASE_PicTAB");
  clickOn(nb->ComOO());
  EXPECT_FALSE(nb->PicTAB().isVisible());

  // Step by step: the import window waits for its first "далее".
  clipboard.held = "ФИО\tпол\tвес\r\nАнна\tжен\t61,5\r\nБорис\tмуж\t80\r\n";
  // The click replaces one window by the other: once the queued events have run, the import window
  // is up and the new-base window can no longer be found.
  clickOn(nb->B_Exl());
  QApplication::processEvents();
  exchange::frmIMPORT1* im = find<exchange::frmIMPORT1>();
  ASSERT_NE(im, nullptr);
  EXPECT_TRUE(im->isVisible());
  EXPECT_EQ(find<exchange::NEW_BASE>(), nullptr);
  EXPECT_EQ(im->M44().caption(), exchange::kStepRead);
  EXPECT_TRUE(im->M19().isVisible());
  shot(*im, "frmIMPORT1_start");
  im->M19().onClick();
  EXPECT_TRUE(im->IIMPP().isVisible());
  shot(*im, "frmIMPORT1_IIMPP");
  clickOn(im->imppt());  // no file named
  EXPECT_THAT(w->dialogs.texts(), ElementsAre(exchange::unreadableFileText("")));
  // Cleared so that the check after the last step sees the import's own message and not this one.
  w->dialogs.shown.clear();

  clickOn(im->Command8());
  EXPECT_EQ(im->import().ImportStep(), 1);
  EXPECT_TRUE(im->Grid4().isVisible());
  EXPECT_TRUE(im->Check3D1().isVisible());
  EXPECT_FALSE(im->M19().isVisible());
  // Grid row 1 holds the column names while the header row is in use, and "вес" is the third
  // column.
  EXPECT_EQ(im->Grid4().textMatrix(1, 3), "вес");
  shot(*im, "frmIMPORT1_step1");
  // With the box ticked the first row counts as data, so the columns get made-up names. The third
  // column becomes "фактор-2", as parameters are numbered from 0.
  testing_support::tick(im->Check3D1());
  EXPECT_EQ(im->import().NoHeaderRow(), 1);
  EXPECT_EQ(im->Grid4().textMatrix(1, 3), "фактор-2");
  // Ticked back before going on: the first row must be the header again, or record 1 would be the
  // heading line and not Анна.
  testing_support::tick(im->Check3D1());
  clickOn(im->Command8());
  EXPECT_EQ(im->import().ImportStep(), 2);
  EXPECT_FALSE(im->Check3D1().isVisible());
  // Parameter 2, the third column, is recognised as a number although its first value is written
  // with a decimal comma, "61,5".
  EXPECT_EQ(im->Grid4().textMatrix(0, 3), " 2 число");
  shot(*im, "frmIMPORT1_step2");

  // The answer of the file dialog has to be queued before the click that asks for it.
  w->dialogs.files.push_back({folder + "/made.kvr", 1});
  clickOn(im->Command8());
  QApplication::processEvents();
  EXPECT_THAT(w->dialogs.texts(), ElementsAre(exchange::kImportDoneText));
  EXPECT_EQ(s().storage.paths.BasePath, folder + "/made.kvr");
  EXPECT_EQ(find<exchange::frmIMPORT1>(), nullptr);
  // Parameter 2 of record 1, read from the base just made and opened: "61,5" has become 61.5.
  EXPECT_EQ(w->base().ValueTable(2, 1).asNumber(), 61.5);
}

// UstTab goes through the steps in one click. The import window is still loaded to do the work, so
// it can be found, but it stays hidden.
TEST_F(ExchangeWindows, TheOneRunImportShowsNoImportWindow) {
  ASSERT_TRUE(platform::ShowFormByCode(s(), 37));
  exchange::NEW_BASE* nb = find<exchange::NEW_BASE>();
  clipboard.held = "ФИО\tвес\r\nАнна\t61\r\n";
  w->dialogs.files.push_back({folder + "/once.kvr", 1});
  clickOn(nb->UstTab());
  QApplication::processEvents();
  exchange::frmIMPORT1* im = find<exchange::frmIMPORT1>();
  ASSERT_NE(im, nullptr);
  EXPECT_FALSE(im->isVisible());
  EXPECT_EQ(s().storage.paths.BasePath, folder + "/once.kvr");
  EXPECT_EQ(model::RecentBase(s().programSettings, 0), folder + "/once.kvr");
  // The new base heads the recent list and is entered once: the next place must not repeat it.
  EXPECT_NE(model::RecentBase(s().programSettings, 1), folder + "/once.kvr");
}

// Ticking an export box exports at once, with no further button. The window opens short, and
// Label1 unfolds it to the full height where Ch77 is reached.
TEST_F(ExchangeWindows, TheExportWindowExportsWhenABoxIsTicked) {
  ASSERT_TRUE(platform::ShowFormByCode(s(), 34));
  exchange::KOPII* k = find<exchange::KOPII>();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->caption(), "Экспорт данных");
  EXPECT_EQ(k->Height(), exchange::kShortHeight);
  EXPECT_FALSE(k->TExlMax().isEnabled());
  EXPECT_EQ(k->ChParNul().count(), 2);
  shot(*k, "KOPII");
  k->Label1().onClick();
  EXPECT_EQ(k->Height(), exchange::kFullHeight);
  EXPECT_TRUE(k->Ch77().isVisible());
  testing_support::tick(k->Ch77());
  // TExlMax can be edited once Ch77 is ticked; it was disabled at the start.
  EXPECT_TRUE(k->TExlMax().isEnabled());
  shot(*k, "KOPII_full");
  testing_support::tick(k->Export(3));
  // An assertion that stops the test, because the next line indexes the list.
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(opener.opened[0]));
  testing_support::tick(k->Export(3));  // unticked: nothing
  EXPECT_EQ(opener.opened.size(), 1u);
  testing_support::tick(k->Export(2));
  ASSERT_EQ(opener.opened.size(), 2u);
  EXPECT_TRUE(opener.opened[1].ends_with(".docx"));
}

// Goes through the three windows twice in one session, so that state left behind by an unloaded
// window would show in the second round. The import takes its table from a workbook whose path is
// typed key by key.
TEST_F(ExchangeWindows, EachWindowOpensAgainAndTheWorkbookNameIsTypedInRussian) {
  // A workbook in a folder with a Russian name.
  const std::string books = folder + "/Таблицы отдела";
  // The string holds UTF-8, and u8path reads it as such.
  std::filesystem::create_directories(std::filesystem::u8path(books));
  const std::string book = books + "/приём.xlsx";
  {
    std::unique_ptr<services::SheetWriter> sheet = services::openXlsxSheet(book);
    ASSERT_NE(sheet, nullptr);
    const services::SheetCellFormat plain;
    sheet->writeText(1, 1, "ФИО", plain);
    sheet->writeText(1, 2, "рост", plain);
    sheet->writeText(2, 1, "Вера", plain);
    sheet->writeNumber(2, 2, 170, plain);
    // The workbook must be complete on disk before the import window reads it, hence the checked
    // close and the block that ends the writer's life.
    ASSERT_TRUE(sheet->close());
  }

  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    ASSERT_TRUE(platform::ShowFormByCode(s(), 37));
    exchange::NEW_BASE* nb = find<exchange::NEW_BASE>();
    ASSERT_NE(nb, nullptr);
    // In the second round this shows that the panel opened in the first one does not come back
    // with the new window; the short height below does the same for the export window.
    EXPECT_FALSE(nb->PicANK().isVisible());
    nb->Label2().onClick();
    EXPECT_TRUE(nb->PicANK().isVisible());
    nb->Unload();
    QApplication::processEvents();
    EXPECT_EQ(find<exchange::NEW_BASE>(), nullptr);

    ASSERT_TRUE(platform::ShowFormByCode(s(), 34));
    exchange::KOPII* k = find<exchange::KOPII>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Height(), exchange::kShortHeight);
    k->Label1().onClick();
    EXPECT_EQ(k->Height(), exchange::kFullHeight);
    k->Unload();
    QApplication::processEvents();
    EXPECT_EQ(find<exchange::KOPII>(), nullptr);

    ASSERT_TRUE(platform::ShowFormByCode(s(), 37));
    clipboard.held = "ФИО\tвес\r\nАнна\t61\r\n";
    clickOn(find<exchange::NEW_BASE>()->B_Exl());
    QApplication::processEvents();
    exchange::frmIMPORT1* im = find<exchange::frmIMPORT1>();
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(im->import().ImportStep(), 0);
    im->M19().onClick();
    // The box takes the focus before the keys are sent to it.
    im->Text9().setFocus();
    testing_support::typeOnX11(im->Text9(), QString::fromStdString(book));
    // Compares the whole path, so a Cyrillic letter lost or changed in typing fails here and not
    // later as an unreadable file.
    EXPECT_EQ(im->Text9().text(), book);
    clickOn(im->imppt());
    // The message after << is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(w->dialogs.shown.empty()) << w->dialogs.texts().front();
    EXPECT_EQ(im->import().ImportStep(), 1);
    // "рост" is the workbook's second heading; the clipboard's is "вес". The table therefore came
    // from the file, and reading it moved the import to step 1 without Command8.
    EXPECT_EQ(im->Grid4().textMatrix(1, 2), "рост");
    im->Unload();
    QApplication::processEvents();
    EXPECT_EQ(find<exchange::frmIMPORT1>(), nullptr);
  }
}

}  // namespace

// A table copied from a spreadsheet under the user's locale (the tests run it under
// en_US.UTF-8, de_DE.UTF-8 and ru_RU.UTF-8 as well as C.UTF-8): its dates as that locale's
// spreadsheets copy them are read as the dates they are, and a column of mixed forms keeps its
// texts. Before, under en_US, M/D/YYYY dates were read day first: swapped, or empty.
TEST_F(ExchangeWindows, PastedDatesReadInTheLocalesShortDateForm) {
  const std::string locale = QLocale::system().name().toStdString();
  SCOPED_TRACE(locale);
  // The locale the test runs under is the one the window reads.
  if (const char* all = std::getenv("LC_ALL"); all != nullptr) {
    const std::string name(all);
    for (const char* named : {"en_US", "de_DE", "ru_RU"}) {
      // LC_ALL may carry an encoding, as in "de_DE.UTF-8", so its beginning is compared with Qt's
      // locale name. A value outside the list, such as C.UTF-8, is not checked.
      if (name.starts_with(named)) { ASSERT_EQ(locale, named); }
    }
  }
  struct Dates {
    const char* four[3];  // 18 July 2025, 5 December 2025, 2 January 2026, four-digit years
    const char* two[3];   // the same with two-digit years
    const char* other;    // 18 July 2025 in a form this locale does not write
  };
  const Dates monthFirst{{"7/18/2025", "12/5/2025", "1/2/2026"}, {"07/18/25", "12/05/25", "01/02/26"}, "18.07.2025"};
  const Dates dayFirst{{"18.07.2025", "05.12.2025", "02.01.2026"}, {"18.07.25", "05.12.25", "02.01.26"}, "7/18/2025"};
  // Locales other than en_US, C included, take the day-first forms.
  const Dates& d = locale == "en_US" ? monthFirst : dayFirst;
  std::string table = "ФИО\tдата\tкоротко\tсмесь\r\n";
  // The second row puts the foreign form into the last column, which makes that column mixed.
  // Under de_DE the row is "пациент 2", 05.12.2025, 05.12.25, 7/18/2025.
  for (int r = 0; r < 3; ++r)
    table += std::string("пациент ") + std::to_string(r + 1) + "\t" + d.four[r] + "\t" + d.two[r] + "\t" +
             (r == 1 ? d.other : d.four[r]) + "\r\n";
  clipboard.held = table;
  ASSERT_TRUE(platform::ShowFormByCode(s(), 37));
  w->dialogs.files.push_back({folder + "/dates.kvr", 1});
  clickOn(find<exchange::NEW_BASE>()->UstTab());
  QApplication::processEvents();
  ASSERT_EQ(s().storage.paths.BasePath, folder + "/dates.kvr") << testing::PrintToString(w->dialogs.texts());
  EXPECT_THAT(w->dialogs.texts(), ElementsAre(exchange::kImportDoneText));
  const model::Base& b = w->base();
  // The second and third dates are the ones that could be swapped unnoticed: 12/5/2025 read day
  // first is 12 May, still a valid date. 7/18/2025 has no such second reading, as there is no
  // month 18.
  const std::int32_t days[] = {model::dayNumber(2025, 7, 18), model::dayNumber(2025, 12, 5),
                               model::dayNumber(2026, 1, 2)};
  // Parameters 1 and 2 are the columns with four-digit and two-digit years. Both must give the
  // same day numbers, so "25" has to be read as 2025.
  for (int p : {1, 2}) {
    EXPECT_EQ(b.ParamTypes(p), model::ParamType::Date) << p;
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(b.ValueTable(p, r).asNumber(), days[r - 1]) << p << "," << r;
  }
  // One value that is no date in this locale makes the whole column text, and the values that
  // would have been dates keep their spelling too.
  EXPECT_EQ(b.ParamTypes(3), model::ParamType::Text);
  EXPECT_EQ(model::cellText(b.ValueTable(3, 2)), d.other);
  EXPECT_EQ(model::cellText(b.ValueTable(3, 3)), d.four[2]);
}
