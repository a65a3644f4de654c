/*
 * Drives the picture windows as real Qt widgets: the card's and the table's picture windows, their
 * settings and enlarged views, the gallery and its item card. The fixture prepares a base whose
 * weight parameter holds pictures, opens a workstation on it and shows a card. The tests then send
 * mouse events or call the handlers directly, look up the window that opened by its class name and
 * compare widgets, files and session state. That session state, above all the current record and
 * column and the gallery's fields, is what the windows share.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <cstdlib>

#include "card/editor_fixture.h"
#include "card/forms/A_A.h"
#include "card/forms/KACH.h"
#include "design/forms/CardDesignHooks.h"
#include "pictures/forms/GALLERY.h"
#include "pictures/forms/KACH_F2.h"
#include "pictures/forms/KACH_Pic.h"
#include "pictures/forms/KACH_PicT.h"
#include "pictures/forms/KACH_Pic_2.h"
#include "pictures/forms/NstPic.h"
#include "pictures/picture_names.h"
#include "platform/clipboard.h"
#include "platform/input.h"
#include "services/picture_state.h"
#include "shell/forms/window_catalogue.h"
#include "table/forms/TEXBASE.h"
#include "table/state.h"

using namespace card_test;

namespace {

// The mouse as the user moves it: onto a control, over it with no button held, and a button
// pressed and let go on it.
void enter(QWidget& w) {
  // Sent straight to the widget, so the real cursor stays put and the widget entered before gets
  // no leave event. A look can therefore only go away through a later move over some background.
  QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(&w, &e);
}
void moveOver(QWidget& w) {
  // Both button arguments are empty: the first because a move is caused by no button, the second
  // because none is held, which tells a hover from a drag.
  QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), w.mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}
void press(QWidget& w, QEvent::Type type) {
  // Qt's second button argument is the state after the event: the left button is down after a
  // press and up after a release, though it caused both.
  QMouseEvent e(type, QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}
bool bold(const QWidget& w) { return w.font().bold(); }

QImage sample(int w, int h, Qt::GlobalColor colour) {
  // A new QImage holds uninitialised pixels, so the fill is what gives the picture a defined
  // content.
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Holds one workstation and its shown card for each test; a test that needs a second workstation
// makes it with open() and unloads that one's windows itself.
struct PictureWindowTest : CardBaseTest {
  std::unique_ptr<Workstation> ws;
  // Borrowed from the workstation's windows and not to be used after unloadAll.
  card::A_A* card = nullptr;

  void SetUp() override {
    CardBaseTest::SetUp();
    // The base is written before a workstation opens it, so both the first one and a later second
    // one start from the same weight parameter of picture type. Records count from 1, hence the
    // inclusive loop.
    writeBase([](model::Session& s) {
      s.base.ParamTypes(P::Weight) = model::ParamType::Picture;
      for (int r = 1; r <= s.base.RecordCount; ++r) s.base.ValueTable(P::Weight, r) = txt("снимок");
      s.baseSettings.PopupColumnWidth = 5700;
    });
    ws = open();
    card = static_cast<card::A_A*>(platform::windowsOf(ws->s()).load(card::A_A::ClassName));
    card->Show();
    // Lets the pending show and layout events run before a test clicks on the card's labels.
    QApplication::processEvents();
  }
  // Runs while the workstation still exists: googletest destroys the fixture, and with it ws, only
  // after TearDown.
  void TearDown() override { platform::windowsOf(ws->s()).unloadAll(); }
  std::unique_ptr<Workstation> open() {
    auto w = workstation();
    // The window classes are registered per workstation, so each new one needs this before its
    // windows can be loaded by class name.
    shell::registerWindows(platform::windowsOf(w->s()));
    return w;
  }
  template <class F>
  F* window(Workstation& w) {
    // Gives null when the window is not loaded, which tests use to prove that a window has gone.
    // The cast is unchecked, so F must be the very class registered under F::ClassName.
    return static_cast<F*>(platform::windowsOf(w.s()).find(F::ClassName));
  }
  // With VORTELA_SCREENSHOTS naming a folder, the window is saved there as a picture.
  void shoot(QWidget& w, const std::string& name) {
    const char* folder = std::getenv("VORTELA_SCREENSHOTS");
    if (folder == nullptr) return;
    // Pending layout and paint events are run first, so that the saved picture shows the window in
    // its present state.
    QApplication::processEvents();
    // A failed ASSERT leaves only this helper: the test is marked as failed but goes on after the
    // call.
    ASSERT_TRUE(w.grab().save(QString::fromStdString(std::string(folder) + "/pictures_" + name + ".png")));
  }
};

// Follows one picture from the clipboard into a file, from there into another workstation, and
// then through the size settings, closing and reopening, and the enlarged view. The steps build on
// each other, so their order matters.
TEST_F(PictureWindowTest, TheCardsPictureEditorPastesAPictureThatASecondWorkstationShows) {
  // Label 4 of the card belongs to the weight value, and since that parameter is of picture type
  // the click opens the picture editor.
  testing_support::click(card->Lab2(4), {5, 5});
  QApplication::processEvents();
  auto* editor = window<pictures::KACH_Pic>(*ws);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(editor->ZAGfok().isVisible());
  const std::int32_t record = ws->s().work.CurrentRecord;
  // The ID is built from the record number: record 3, for example, gives "24-103".
  EXPECT_EQ(editor->ZagolFok().caption(), "24-" + std::to_string(100 + record));
  // The width of 120 is checked again further down, where the second workstation reads the picture
  // from its file.
  platform::Clipboard().setImage(sample(120, 60, Qt::red));
  testing_support::click(editor->command("LPaste"), {5, 5});
  const auto file = pictures::PictureFile(ws->s(), record, P::Weight, 0);
  // The file name is optional, so it is checked before it is dereferenced below.
  ASSERT_TRUE(file);
  // "BM" is the signature at the start of a BMP file: the pasted picture is stored in that format.
  EXPECT_EQ(testing_support::readBytes(*file).substr(0, 2), "BM");
  EXPECT_TRUE(editor->Fok().isVisible());
  // isVisibleTo asks only about the widgets between this one and the editor, so the answer does
  // not depend on what lies above the editor.
  EXPECT_TRUE(editor->ShN(0).isVisibleTo(editor));
  // The settings images stay inside the command bar of an editor as wide as the column.
  for (const char* name : {"NNNa", "ImDocPl"}) {
    const QWidget& image = editor->command(name);
    // geometry() is given in the parent's coordinates, which is why the right edge is compared
    // with the parent's width and not with the editor's.
    EXPECT_LE(image.geometry().right(), image.parentWidget()->width()) << name;
  }
  shoot(*editor, "KACH_Pic");

  // A second workstation on the same base folder shows it.
  auto other = open();
  // Nobody clicked on this workstation's card, so the record, column and position that a click
  // would leave in the session are set by hand before the window is loaded.
  other->s().work.CurrentRecord = record;
  other->s().work.CurrentColumn = P::Weight;
  other->s().work.CardPosition = 4;
  auto* second = static_cast<pictures::KACH_Pic*>(platform::windowsOf(other->s()).load(pictures::KACH_Pic::ClassName));
  // The window is loaded but not shown, so the check reads the editor's model and not the widgets'
  // visibility.
  second->editor().open();
  ASSERT_NE(second->editor().model().picture, nullptr);
  EXPECT_EQ(second->editor().model().picture->width(), 120);
  // TearDown unloads the windows of ws only; those of this second workstation have to go before it
  // is destroyed at the end of the test.
  platform::windowsOf(other->s()).unloadAll();

  // The size settings and the enlarged view.
  testing_support::click(editor->command("NNNa"), {5, 5});
  auto* nst = window<pictures::NstPic>(*ws);
  ASSERT_NE(nst, nullptr);
  // The settings window stands directly to the left of the editor, its right edge on the editor's
  // left one.
  EXPECT_EQ(nst->Left() + nst->Width(), editor->Left());
  shoot(*nst, "NstPic");
  // A step places the editor anew at once; saving goes through the save-changes window.
  const int width = editor->editor().model().window.width;
  testing_support::click(nst->control("ширкаS(3)"), {5, 5});
  // The step is already in the base's arrays before anything is saved.
  EXPECT_EQ(ws->b().PositionBoxHeight(4, 0), 5900);
  // The stepped value reappears in the window's width with 250 added: 5900 + 250 = 6150.
  EXPECT_EQ(editor->editor().model().window.width, 5900 + 250);
  EXPECT_NE(width, 0);
  nst->savee_Click();
  // Saving unloads the settings window, so nst must not be used from here on.
  EXPECT_EQ(window<pictures::NstPic>(*ws), nullptr);
  // The window is taken down if it came up, so that it does not stay open during the steps that
  // follow.
  if (platform::Form* save = platform::windowsOf(ws->s()).find("TEXsave")) {
    EXPECT_TRUE(save->isVisible());
    save->Unload();
  }
  // The value editor's closing hides the picture editor.
  card->editor().azap_UX();
  // Hidden, not unloaded: the same pointer is used again below, where a click on label 4 shows the
  // window once more.
  EXPECT_FALSE(editor->isVisible());
  card->editor().Lab2_Click(4);
  EXPECT_TRUE(editor->isVisible());
  testing_support::click(editor->command("Label2"), {5, 5});
  auto* view = window<pictures::KACH_Pic_2>(*ws);
  ASSERT_NE(view, nullptr);
  // The caption is the record and a picture number; it is 0 here, while the gallery's view of item
  // 2 ends in 2.
  EXPECT_EQ(view->LIREG().caption(), std::to_string(record) + " - 0");
  shoot(*view, "KACH_Pic_2");
}

// Shows one cell with a picture file and then one without, in the same window, so the second call
// must also clear what the first one showed.
TEST_F(PictureWindowTest, TheTablesPictureWindowShowsTheCellsPicture) {
  const std::int32_t record = 3;
  ws->s().work.CurrentRecord = record;
  ws->s().work.CurrentColumn = P::Weight;
  // QImage::save does not create missing folders, so the picture folder has to exist first.
  std::filesystem::create_directories(ws->s().storage.paths.PictureFolder);
  ASSERT_TRUE(sample(80, 40, Qt::blue)
                  .save(QString::fromStdString(*pictures::TablePictureFile(ws->s(), record, P::Weight)), "JPEG"));
  auto* t = static_cast<pictures::KACH_PicT*>(platform::windowsOf(ws->s()).load(pictures::KACH_PicT::ClassName));
  t->openForCell(record, P::Weight);
  EXPECT_TRUE(t->Fok().isVisible());
  EXPECT_FALSE(t->ZAGfok().isVisible());
  shoot(*t, "KACH_PicT");
  t->openForCell(4, P::Weight);
  // Record 4 has no picture file, so the picture of record 3 must disappear instead of staying on
  // view.
  EXPECT_FALSE(t->Fok().isVisible());
}

// Takes the path through the table editor: the picture file of record 3 is there first, then the
// grid's cell is chosen and its handlers are called as a user's actions would.
TEST_F(PictureWindowTest, TheTableEditorOpensThePictureWindowAndTheGalleryOfItsCell) {
  const std::int32_t record = 3;
  std::filesystem::create_directories(ws->s().storage.paths.PictureFolder);
  ASSERT_TRUE(sample(80, 40, Qt::blue)
                  .save(QString::fromStdString(*pictures::TablePictureFile(ws->s(), record, P::Weight)), "JPEG"));
  ASSERT_TRUE(platform::ShowFormByCode(ws->s(), 45));
  QApplication::processEvents();
  auto* table = window<table::TEXBASE>(*ws);
  ASSERT_NE(table, nullptr);
  platform::FlexGrid& grid = table->Grid1();
  // Grid rows and columns are offsets from the first record and parameter on show: with record 1
  // first, record 3 lies in row 2.
  grid.setRow(record - ws->s().table.TableFirstRecord);
  grid.setCol(P::Weight - ws->s().table.TableFirstParam);
  // The handlers are called in the order of a real visit to the cell: the change of cell, the
  // click, then the key down and up. The new row and column must be set before the first of them.
  table->editor().cellChange();
  table->editor().Grid1_Click();
  table->editor().Grid1_KeyDown(13, 0);
  table->editor().Grid1_KeyUp(13);
  auto* t = window<pictures::KACH_PicT>(*ws);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isVisible());
  EXPECT_TRUE(t->Fok().isVisible());
  // Record 3 gives 24- and 100 + 3, which proves that the window took the grid's cell.
  EXPECT_EQ(t->picture().model().id, "24-103");
  table->editor().F2_12_Click();
  table->editor().jiRET();
  auto* gallery = window<pictures::GALLERY>(*ws);
  ASSERT_NE(gallery, nullptr);
  EXPECT_TRUE(gallery->isVisible());
  // The gallery gets the cell through the session's gallery fields, so these must match the cell
  // chosen in the grid.
  EXPECT_EQ(ws->s().gallery.GalleryRecord, record);
  EXPECT_EQ(ws->s().gallery.GalleryParameter, P::Weight);
}

// The card's value editor opens the gallery of the record and the parameter it edits by the
// keys F5 to F10 and by its label "F5-10  Gallery".
TEST_F(PictureWindowTest, TheValueEditorOpensTheGalleryOfItsValue) {
  // 0 is no key: that round clicks the label instead.
  for (const int key : {card::key::F5, card::key::F10, 0}) {
    SCOPED_TRACE(key);
    // A gallery left by the round before would make the checks below pass without a new opening.
    if (platform::Form* open = window<pictures::GALLERY>(*ws)) open->Unload();
    // processEvents need not carry out deferred deletions, so they are forced here and nothing of
    // the old window reaches the next round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testing_support::click(card->Lab2(5), {5, 5});
    QApplication::processEvents();
    const std::int32_t record = ws->s().work.CurrentRecord;
    const int param = ws->s().work.CurrentColumn;
    // Label 5 edits the diagnosis, a value other than the weight behind label 4, so the gallery
    // must follow the edited parameter.
    ASSERT_EQ(param, P::Diagnosis);
    if (key != 0) {
      card->editor().Text2_KeyDown(key);
    } else {
      platform::Label& hint = card->control("F2_12");
      EXPECT_EQ(hint.caption(), "F5-10  Gallery");
      hint.onClick();
    }
    QApplication::processEvents();
    auto* gallery = window<pictures::GALLERY>(*ws);
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(gallery->isVisible());
    EXPECT_EQ(ws->s().gallery.GalleryRecord, record);
    EXPECT_EQ(ws->s().gallery.GalleryParameter, param);
  }
}

// Here the item card works as a source of ready paragraphs for the value editor: a click must
// change the edited value and leave the gallery's files alone.
TEST_F(PictureWindowTest, OpenedFromTheValueEditorTheItemCardHandsAParagraphToTheEditedValue) {
  auto& b = ws->b();
  b.StateNames(P::Diagnosis, 1) = txt("Жалобы#на боль в груди");
  b.StateCounts(P::Diagnosis) = 1;
  testing_support::click(card->Lab2(5), {5, 5});
  QApplication::processEvents();
  const std::int32_t record = ws->s().work.CurrentRecord;
  // Read before the click, so that the check below proves an append and not a replacement.
  const std::string before = model::cellText(b.EditBuffer(P::Diagnosis));
  card->designHooks().showPictureTextCard();
  auto* itemCard = window<pictures::KACH_F2>(*ws);
  ASSERT_NE(itemCard, nullptr);
  EXPECT_TRUE(itemCard->Text2().isReadOnly());
  testing_support::click(itemCard->Label88(1), {5, 5});
  // Of the row "Жалобы#на боль в груди" only the part after the # is added, with no separator
  // before it.
  EXPECT_EQ(model::cellText(b.EditBuffer(P::Diagnosis)), before + "на боль в груди");
  EXPECT_EQ(ws->s().work.CardEditState, 2);
  EXPECT_EQ(ws->s().work.CurrentRecord, record);
  // No gallery card was written for any item.
  EXPECT_TRUE(!std::filesystem::exists(ws->s().storage.paths.GalleryFolder) ||
              std::filesystem::is_empty(ws->s().storage.paths.GalleryFolder));
}

TEST_F(PictureWindowTest, TheGalleryAndItsItemCard) {
  auto& g = ws->s().gallery;
  const std::int32_t record = 5;
  ws->s().work.CurrentRecord = record;
  ws->s().work.CurrentColumn = P::Weight;
  ws->s().work.CardPosition = 5;
  // Item 3 is left out on purpose: its thumbnail must stay empty between filled ones.
  for (int item : {1, 2, 4}) {
    const auto name = pictures::GalleryPictureFile(ws->s(), record, P::Weight, item);
    ASSERT_TRUE(name);
    ASSERT_TRUE(sample(300, 200, item == 2 ? Qt::green : Qt::yellow).save(QString::fromStdString(*name), "JPEG"));
  }
  card->designHooks().ShowRecordGallery(record, P::Weight);
  auto* gallery = window<pictures::GALLERY>(*ws);
  ASSERT_NE(gallery, nullptr);
  EXPECT_TRUE(gallery->isVisible());
  // The page size comes from the layout, so a value above 0 shows that the opening has laid the
  // window out.
  EXPECT_GT(g.GalleryPageSize, 0);
  EXPECT_FALSE(gallery->ImGAL(2).picture().isNull());
  EXPECT_TRUE(gallery->ImGAL(3).picture().isNull());
  EXPECT_EQ(gallery->LN(1).caption(), "1");
  shoot(*gallery, "GALLERY");
  // Toggles write the settings file.
  gallery->toggle("LaDel");
  EXPECT_EQ(g.GalleryDeleteOn, 1);
  EXPECT_TRUE(std::filesystem::exists(model::formSettingsPath(ws->s(), "GALLERY")));

  // Item 2 has a picture, so the click opens the item card; on an empty thumbnail it would ask for
  // a file.
  gallery->gallery().thumbClick(2);
  auto* itemCard = window<pictures::KACH_F2>(*ws);
  ASSERT_NE(itemCard, nullptr);
  EXPECT_TRUE(itemCard->isVisible());
  EXPECT_EQ(g.GalleryItem, 2);
  EXPECT_FALSE(itemCard->Fok().picture().isNull());
  itemCard->Text2().setText("описание");
  itemCard->itemCard().Lsave_Click();
  // The text is kept in a file of its own beside the item's picture, and saving creates it.
  EXPECT_TRUE(std::filesystem::exists(*pictures::GalleryTextCard(ws->s(), record, P::Weight, 2)));
  shoot(*itemCard, "KACH_F2");
  itemCard->View();
  auto* view = window<pictures::KACH_Pic_2GAL>(*ws);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->LIREG().caption(), std::to_string(record) + " - 2");
  shoot(*view, "KACH_Pic_2GAL");
  // A record without an ID opens nothing.
  ws->s().base.ValueTable(P::Id, 6) = Cell();
  // The gallery is hidden first, since a window still visible from before would hide the effect of
  // the refused call.
  gallery->Hide();
  card->designHooks().ShowRecordGallery(6, P::Weight);
  EXPECT_FALSE(gallery->isVisible());
  EXPECT_EQ(ws->dialogs.texts().back(), pictures::kNoIdGallery);
}

// Enter events put the look on and moves over a background take it off. Each label is checked
// against its own background and against another one.
TEST_F(PictureWindowTest, HoverLooksStayUntilTheMouseMovesOverTheirBackground) {
  testing_support::click(card->Lab2(4), {5, 5});
  QApplication::processEvents();
  auto* editor = window<pictures::KACH_Pic>(*ws);
  ASSERT_NE(editor, nullptr);
  // The editor's family: bold with a border over a member, sunken while held; the member's own
  // background takes the look off, another background does not.
  const struct {
    platform::Label* member;
    QWidget* background;
    QWidget* other;
  } family[] = {{&editor->Npic(3), &editor->PicNNN(), &editor->PicNiz()},
                {&editor->command("LDel"), &editor->PicNiz(), &editor->PicNNN()},
                {&editor->command("Label2"), &editor->PicNiz(), editor},
                {&editor->ZAGfok(), editor, &editor->PicNiz()}};
  for (const auto& f : family) {
    SCOPED_TRACE(f.member->caption());
    enter(*f.member);
    // A move over the label itself must not count as leaving it.
    moveOver(*f.member);
    EXPECT_TRUE(bold(*f.member));
    EXPECT_TRUE(f.member->framed());
    press(*f.member, QEvent::MouseButtonPress);
    EXPECT_EQ(f.member->frameStyle(), QFrame::Panel | QFrame::Sunken);
    press(*f.member, QEvent::MouseButtonRelease);
    // The release takes the border away altogether, not just its sunken look.
    EXPECT_EQ(f.member->frameStyle(), QFrame::NoFrame);
    // Entered again because the release removed the border; the look has to be complete before the
    // two backgrounds are tried.
    enter(*f.member);
    moveOver(*f.other);
    EXPECT_TRUE(bold(*f.member));
    moveOver(*f.background);
    EXPECT_FALSE(bold(*f.member));
    EXPECT_FALSE(f.member->framed());
  }
  // The strip's arrows and the plain caption take no look.
  enter(editor->Levo());
  EXPECT_FALSE(bold(editor->Levo()));
  enter(editor->command("L32"));
  EXPECT_FALSE(editor->command("L32").framed());

  // The table's window: only its view command, bold without a border, plain over its bar.
  auto* t = static_cast<pictures::KACH_PicT*>(platform::windowsOf(ws->s()).load(pictures::KACH_PicT::ClassName));
  // Record 3 has no picture in this test; the view command reacts to the mouse all the same.
  t->openForCell(3, P::Weight);
  platform::Label& view = t->command("Label2");
  enter(view);
  EXPECT_TRUE(bold(view));
  EXPECT_FALSE(view.framed());
  moveOver(t->PicNiz());
  EXPECT_FALSE(bold(view));
  enter(t->command("LCopy"));
  EXPECT_FALSE(bold(t->command("LCopy")));
  EXPECT_FALSE(t->command("LCopy").framed());
}

// Only item 1 gets a picture, so thumbnail 1 stands for the filled case and thumbnail 2 for the
// empty one.
TEST_F(PictureWindowTest, TheGalleryShowsItsCommandsAsTheMousePassesAndLightsItsMenuFrames) {
  const std::int32_t record = 5;
  ws->s().work.CurrentRecord = record;
  ws->s().work.CurrentColumn = P::Weight;
  const auto name = pictures::GalleryPictureFile(ws->s(), record, P::Weight, 1);
  ASSERT_TRUE(name);
  ASSERT_TRUE(sample(300, 200, Qt::yellow).save(QString::fromStdString(*name), "JPEG"));
  card->designHooks().ShowRecordGallery(record, P::Weight);
  auto* gallery = window<pictures::GALLERY>(*ws);
  ASSERT_NE(gallery, nullptr);
  // The test moves over thumbnails 1 and 2, so the page must hold both.
  ASSERT_GE(ws->s().gallery.GalleryPageSize, 2);
  QApplication::processEvents();
  // A move with no button held over an empty thumbnail offers its Load and Paste.
  moveOver(gallery->ImGAL(2));
  platform::Label& load = gallery->control("LLoad");
  EXPECT_TRUE(load.isVisible());
  EXPECT_TRUE(gallery->control("LPaste").isVisible());
  enter(load);
  EXPECT_TRUE(bold(load));
  EXPECT_TRUE(load.framed());
  // The next thumbnail's commands start plain; "del" was red after its click.
  gallery->toggle("LaDel");
  press(gallery->control("LabDel"), QEvent::MouseButtonRelease);
  moveOver(gallery->ImGAL(1));
  EXPECT_FALSE(bold(load));
  EXPECT_FALSE(load.framed());
  // Over a filled thumbnail the delete command is offered only because its toggle was switched on
  // above.
  EXPECT_TRUE(gallery->control("LabDel").isVisible());
  EXPECT_NE(gallery->control("LabDel").palette().color(QPalette::Window), QColor(Qt::red));
  // The window's background takes the commands away, the grid's also the frame.
  moveOver(*gallery);
  // The commands are hidden, but the gallery still remembers thumbnail 1 as hovered. That is why
  // the next move over it brings nothing back.
  EXPECT_FALSE(gallery->control("LabDel").isVisible());
  moveOver(gallery->ImGAL(1));  // the same thumbnail: nothing new
  EXPECT_FALSE(gallery->control("LabDel").isVisible());
  moveOver(gallery->PicGAL());
  // Only the grid's background clears the remembered thumbnail, so a later move onto the same one
  // would count as new.
  EXPECT_FALSE(gallery->gallery().model().hover.has_value());

  // The menu strip: a light frame and bold over a command, none over the strip's background;
  // the command itself draws no border.
  platform::Label& lod = gallery->control("LLod");
  enter(lod);
  EXPECT_TRUE(bold(lod));
  EXPECT_FALSE(lod.framed());
  EXPECT_EQ(gallery->frame("LLod").borderColor(), 0xC0C0C0u);
  enter(gallery->control("Mw12(0)"));
  EXPECT_EQ(gallery->frame("Mw12(0)").borderColor(), 0xC0C0C0u);
  // LLod and Mw12(0) are both lit by now, as entering the second did not darken the first; one
  // move over the strip clears both.
  moveOver(gallery->PicNIZ());
  EXPECT_FALSE(bold(lod));
  EXPECT_EQ(gallery->frame("LLod").borderColor(), 0u);
  EXPECT_EQ(gallery->frame("Mw12(0)").borderColor(), 0u);

  // The item card: the size panel at the picture while the mouse is over it, gone over the
  // window; the menu's frames light and go dark again over the strip.
  gallery->gallery().thumbClick(1);
  auto* itemCard = window<pictures::KACH_F2>(*ws);
  ASSERT_NE(itemCard, nullptr);
  QApplication::processEvents();
  moveOver(itemCard->Fok());
  EXPECT_TRUE(itemCard->PicSIZE().isVisible());
  moveOver(*itemCard);
  EXPECT_FALSE(itemCard->PicSIZE().isVisible());
  platform::Label& del = itemCard->control("LaDel");
  enter(del);
  EXPECT_TRUE(bold(del));
  // The border is drawn by a separate frame, here number 9, while the label only turns bold.
  EXPECT_EQ(itemCard->Shm(9).borderColor(), 0xC0C0C0u);
  platform::Label& view = itemCard->control("Lab1");
  enter(view);
  press(view, QEvent::MouseButtonPress);
  EXPECT_EQ(view.frameStyle(), QFrame::Panel | QFrame::Sunken);
  press(view, QEvent::MouseButtonRelease);
  EXPECT_EQ(view.frameStyle(), QFrame::NoFrame);
  moveOver(itemCard->Nizz());
  EXPECT_FALSE(bold(del));
  EXPECT_FALSE(bold(view));
  EXPECT_EQ(itemCard->Shm(9).borderColor(), 0u);
  EXPECT_EQ(itemCard->Shm(6).borderColor(), 0u);
}

}  // namespace
