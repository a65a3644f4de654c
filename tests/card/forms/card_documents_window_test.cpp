// The documents the card offers: at its load the pages with a Word form of their own are
// marked; the documents panel slides out and rests, its list makes the chosen document, and
// the card's pictures make the record text views. With VORTELA_SCREENSHOTS naming a folder the
// card is saved there with its panel out and at rest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <cstdlib>

#include "card/card_fixture.h"
#include "card/forms/A_A.h"
#include "documents/forms/ANKE_ZRT2.h"
#include "documents/forms/A_PRINT.h"
#include "documents/forms/CardDocuments.h"
#include "documents/state.h"
#include "model/password_hash.h"
#include "platform/window_printer.h"
#include "services/card_state.h"
#include "shell/forms/window_catalogue.h"

namespace card_documents_test {

using namespace card_test;

struct CardDocumentsWindowTest : CardBaseTest {
  std::unique_ptr<Workstation> ws;
  card::A_A* card = nullptr;
  platform::ImageWindowPrinter printer;

  void SetUp() override {
    CardBaseTest::SetUp();
    platform::setWindowPrinter(&printer);
  }
  void TearDown() override {
    if (ws) platform::windowsOf(ws->s()).unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::setWindowPrinter(nullptr);
  }
  documents::CardDocuments& open() {
    writeBase([](model::Session& s) {
      s.baseSettings.ShowDocList = 1;
      s.baseSettings.OwnFormatPrintMode = 1;
      s.base.DocumentTable(0, 1, 0) = testing_support::txt("Выписка");
      s.base.DocumentTable(6, 1, 3) = testing_support::num(1);
      // The first page's values have places in its form, which the card page text prints.
      for (int i = 3; i <= 5; ++i) {
        s.base.PageExcelRow(i, 0) = static_cast<std::int16_t>(i);
        s.base.PageExcelColumn(i, 0) = 1;
      }
    });
    ws = workstation();
    shell::registerWindows(platform::windowsOf(ws->s()));
    card = static_cast<card::A_A*>(platform::windowsOf(ws->s()).load(card::A_A::ClassName));
    card->Show();
    QApplication::processEvents();
    return card->documents();
  }
  void screenshot(const std::string& name) {
    QApplication::processEvents();
    const QPixmap shot = card->grab();
    ASSERT_FALSE(shot.isNull());
    if (const char* folder = std::getenv("VORTELA_SCREENSHOTS"))
      shot.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
  }
  static void enter(QWidget& w) {
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&w, &e);
  }
};

TEST_F(CardDocumentsWindowTest, ThePagesWithAFormAreMarkedWhenTheCardLoads) {
  writeBase();
  ws = workstation();
  model::Session& s = ws->s();
  shell::registerWindows(platform::windowsOf(s));
  testing_support::writeBytes(s.paths().programFolder() + "/анамнез.DOCX", "form");
  auto* loaded = platform::windowsOf(s).load(card::A_A::ClassName);
  ASSERT_NE(loaded, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(s.base.PageHasBlank(0), 0);
  EXPECT_EQ(s.base.PageHasBlank(1), 1);
  EXPECT_EQ(s.base.PageHasBlank(2), 0);
}

TEST_F(CardDocumentsWindowTest, ThePanelSlidesOutAndRestsUnlessTheDocumentWindowHoldsIt) {
  documents::CardDocuments& d = open();
  model::Session& s = ws->s();
  ASSERT_TRUE(d.PicNiz().isVisible());
  EXPECT_EQ(d.Gkompl().textMatrix(1, 0), " 1.");
  EXPECT_EQ(d.Gkompl().textMatrix(1, 1), "Выписка");
  EXPECT_EQ(d.panelLeft(), -3630);
  EXPECT_EQ(platform::twipsLeft(d.PicNiz()), -3630);
  screenshot("A_A-documents-rest");
  d.icon("DDo").mouse.onMouseMove(0, 0, 10, 10);
  EXPECT_EQ(platform::twipsLeft(d.PicNiz()), 0);
  EXPECT_NEAR(platform::twipsHeight(d.PicNiz()), 6800, 15);  // whole pixels
  screenshot("A_A-documents-out");
  // Every box of the panel shows its whole caption.
  for (const QCheckBox* b : d.PicNiz().findChildren<QCheckBox*>())
    EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
  // The document window loaded meanwhile: the move over the card leaves the panel out.
  s.cardState.PrintWindowLoaded = 1;
  s.cardState.IconsAtRest = 0;
  card->controller().oochiss();
  EXPECT_EQ(d.panelLeft(), 0);
  // Slid out once more, it rests again at the next move over the card.
  d.icon("DDo").mouse.onMouseMove(0, 0, 10, 10);
  EXPECT_EQ(s.cardState.PrintWindowLoaded, 0);
  s.cardState.IconsAtRest = 0;
  card->controller().oochiss();
  EXPECT_EQ(d.panelLeft(), -3630);
  // The box hides the panel, the settings menu's list box shows it again.
  d.box(documents::DocumentBox::ChScri).setValue(1);
  d.panel().boxMouseUp(documents::DocumentBox::ChScri, 1);
  EXPECT_FALSE(d.PicNiz().isVisible());
  card->settingsPanels().menu().UbrDoc1_MouseUp(1);
  EXPECT_TRUE(d.PicNiz().isVisible());
}

TEST_F(CardDocumentsWindowTest, TheFirstDocumentIsMadeByADoubleClickOfItsPicture) {
  documents::CardDocuments& d = open();
  d.icon("BLnk1").onClick();
  d.icon("BLnk1").onDblClick();
  QApplication::processEvents();
  auto* view = platform::windowsOf(ws->s()).find(documents::ANKE_ZRT2::ClassName);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->windowTitle().toStdString(), "Выписка");
  EXPECT_EQ(ws->s().documents.DocumentName, "Выписка");
  // A rename through the view's header reaches the card's list at once.
  auto& text = *static_cast<documents::ANKE_ZRT2*>(view);
  text.NNastr_Click();
  text.ZAG(2).setText("Выписка из карты");
  EXPECT_EQ(d.Gkompl().textMatrix(1, 1), "Выписка из карты");
  text.ISOb1_Click();
}

TEST_F(CardDocumentsWindowTest, TheQuickPrintPrintsTheCardPageUnseenAndTheCloseUnloadsItsView) {
  documents::CardDocuments& d = open();
  d.icon("GIS_SHABL_P").onClick();
  EXPECT_EQ(printer.prints, 1);
  EXPECT_EQ(platform::windowsOf(ws->s()).find(documents::ANKE_ZRT::ClassName), nullptr);
  if (const char* folder = std::getenv("VORTELA_SCREENSHOTS"))
    printer.image.save(QString::fromStdString(std::string(folder) + "/GIS_SHABL_P.png"));
  ASSERT_TRUE(platform::ShowFormByCode(ws->s(), 50));
  ASSERT_NE(platform::windowsOf(ws->s()).find(documents::ANKE_ZRT::ClassName), nullptr);
  platform::windowsOf(ws->s()).unload(*card);
  card = nullptr;
  EXPECT_EQ(platform::windowsOf(ws->s()).find(documents::ANKE_ZRT::ClassName), nullptr);
}

TEST_F(CardDocumentsWindowTest, TheHoverLooksGoAtTheNextMoveOverTheCard) {
  documents::CardDocuments& d = open();
  model::Session& s = ws->s();
  platform::Label& icon = d.icon("GIS_SHABL");
  enter(icon);
  icon.mouse.onMouseMove(0, 0, 10, 10);
  EXPECT_TRUE(icon.framed());
  EXPECT_EQ(s.cardState.IconsAtRest, 0);
  card->controller().oochiss();
  EXPECT_FALSE(icon.framed());
  EXPECT_EQ(s.cardState.IconsAtRest, 1);
  // The quick-print picture's move leaves the card's rest mark as it is.
  platform::Label& print = d.icon("GIS_SHABL_P");
  enter(print);
  print.mouse.onMouseMove(0, 0, 10, 10);
  EXPECT_EQ(s.cardState.IconsAtRest, 1);
}

// The set picture opens the record summary of the record on the card.
TEST_F(CardDocumentsWindowTest, TheSetPictureOpensTheRecordSummary) {
  documents::CardDocuments& d = open();
  d.icon("kompl1").onClick();
  QApplication::processEvents();
  platform::Form* summary = platform::windowsOf(ws->s()).find("BLANK");
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->isVisible());
}

TEST_F(CardDocumentsWindowTest, TheDocumentButtonsOpenTheDocumentWindowsSettingsAtTheirPage) {
  documents::CardDocuments& d = open();
  model::Session& s = ws->s();
  const auto window = [&] { return dynamic_cast<documents::A_PRINT*>(platform::windowsOf(s).find("A_PRINT")); };
  const auto shownPage = [&]() -> int {
    for (int k = 0; k < 3; ++k)
      if (window()->control("PicVortela(" + std::to_string(k) + ")")->isVisible()) return k;
    return -1;
  };
  // Each button enters the settings at its page, also while the window shows them already.
  const struct {
    const char* button;
    int page;
  } buttons[] = {{"ImDocPl", 0}, {"PrExp55", 2}, {"ImDocXLS", 1}, {"ImDocPl", 0}};
  for (const auto& b : buttons) {
    d.icon(b.button).onClick();
    ASSERT_NE(window(), nullptr) << b.button;
    EXPECT_TRUE(window()->isVisible()) << b.button;
    EXPECT_EQ(window()->logic().mode(), 1) << b.button;
    EXPECT_EQ(shownPage(), b.page) << b.button;
    EXPECT_NEAR(window()->Width(), 14800, 15) << b.button;
  }
  // The settings button keeps them without the name box; so does the settings panel's label.
  d.icon("Nastr2").onClick();
  EXPECT_EQ(window()->logic().mode(), 1);
  EXPECT_FALSE(window()->control("Tt3")->isVisible());
  card->settingsPanels().menu().Label7_Click();
  EXPECT_EQ(window()->logic().mode(), 1);
  EXPECT_EQ(shownPage(), 1);
  // The document picture brings the narrow menu back at its first row, the kind boxes clear.
  d.icon("BLnk1").onClick();  // hides the shown window
  EXPECT_FALSE(window()->isVisible());
  d.icon("BLnk1").onClick();
  EXPECT_TRUE(window()->isVisible());
  EXPECT_EQ(window()->logic().mode(), 0);
  EXPECT_NEAR(window()->Width(), 4000, 15);
  EXPECT_NEAR(window()->Height(), 7320, 15);
  EXPECT_EQ(window()->Gkompl().row(), 0);
  EXPECT_EQ(window()->box("EEXX").value(), 0);
  EXPECT_EQ(s.baseSettings.OwnFormatPrintMode, 1);
  EXPECT_FALSE(window()->control("Tt3")->isVisible());
  // With a settings password, a refused one keeps the menu.
  s.header.SettingsPassword = model::PasswordHashText("ключ");
  ws->dialogs.inputs.push_back(std::string("чужой"));
  d.icon("ImDocXLS").onClick();
  EXPECT_EQ(window()->logic().mode(), 0);
  EXPECT_NEAR(window()->Width(), 4000, 15);
  ws->dialogs.inputs.push_back(std::string("ключ"));
  d.icon("ImDocXLS").onClick();
  EXPECT_EQ(window()->logic().mode(), 1);
  EXPECT_EQ(shownPage(), 1);
}

}  // namespace card_documents_test
