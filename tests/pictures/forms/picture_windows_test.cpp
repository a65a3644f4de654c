#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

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
#include "shell/forms/window_catalogue.h"
#include "table/forms/TEXBASE.h"

using namespace card_test;

namespace {

QImage sample(int w, int h, Qt::GlobalColor colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

struct PictureWindowTest : CardBaseTest {
  std::unique_ptr<Workstation> ws;
  card::A_A* card = nullptr;

  void SetUp() override {
    CardBaseTest::SetUp();
    writeBase([](model::Session& s) {
      s.base.ParamTypes(P::Weight) = model::ParamType::Picture;
      for (int r = 1; r <= s.base.RecordCount; ++r) s.base.ValueTable(P::Weight, r) = txt("снимок");
      s.baseSettings.PopupColumnWidth = 5700;
    });
    ws = open();
    card = static_cast<card::A_A*>(platform::windowsOf(ws->s()).load(card::A_A::ClassName));
    card->Show();
    QApplication::processEvents();
  }
  void TearDown() override { platform::windowsOf(ws->s()).unloadAll(); }
  std::unique_ptr<Workstation> open() {
    auto w = workstation();
    shell::registerWindows(platform::windowsOf(w->s()));
    return w;
  }
  template <class F>
  F* window(Workstation& w) {
    return static_cast<F*>(platform::windowsOf(w.s()).find(F::ClassName));
  }
  void shoot(QWidget& w, const std::string& name) {
    QApplication::processEvents();
    ASSERT_TRUE(w.grab().save(QString::fromStdString("/tmp/vortela_pictures_" + name + ".png")));
  }
};

TEST_F(PictureWindowTest, TheCardsPictureEditorPastesAPictureThatASecondWorkstationShows) {
  testing_support::click(card->Lab2(4), {5, 5});
  QApplication::processEvents();
  auto* editor = window<pictures::KACH_Pic>(*ws);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(editor->ZAGfok().isVisible());
  const std::int32_t record = ws->s().work.CurrentRecord;
  EXPECT_EQ(editor->ZagolFok().caption(), "24-" + std::to_string(100 + record));
  platform::Clipboard().setImage(sample(120, 60, Qt::red));
  testing_support::click(editor->command("LPaste"), {5, 5});
  const auto file = pictures::PictureFile(ws->s(), record, P::Weight, 0);
  ASSERT_TRUE(file);
  EXPECT_EQ(testing_support::readBytes(*file).substr(0, 2), "BM");
  EXPECT_TRUE(editor->Fok().isVisible());
  EXPECT_TRUE(editor->ShN(0).isVisibleTo(editor));
  shoot(*editor, "KACH_Pic");

  // A second workstation on the same base folder shows it.
  auto other = open();
  other->s().work.CurrentRecord = record;
  other->s().work.CurrentColumn = P::Weight;
  other->s().work.CardPosition = 4;
  auto* second = static_cast<pictures::KACH_Pic*>(platform::windowsOf(other->s()).load(pictures::KACH_Pic::ClassName));
  second->editor().open();
  ASSERT_NE(second->editor().model().picture, nullptr);
  EXPECT_EQ(second->editor().model().picture->width(), 120);
  platform::windowsOf(other->s()).unloadAll();

  // The size settings and the enlarged view.
  testing_support::click(editor->command("NNNa"), {5, 5});
  auto* nst = window<pictures::NstPic>(*ws);
  ASSERT_NE(nst, nullptr);
  EXPECT_EQ(nst->Left() + nst->Width(), editor->Left());
  shoot(*nst, "NstPic");
  // A step places the editor anew at once; saving goes through the save-changes window.
  const int width = editor->editor().model().window.width;
  testing_support::click(nst->control("ширкаS(3)"), {5, 5});
  EXPECT_EQ(ws->b().PositionBoxHeight(4, 0), 5900);
  EXPECT_EQ(editor->editor().model().window.width, 5900 + 250);
  EXPECT_NE(width, 0);
  nst->savee_Click();
  EXPECT_EQ(window<pictures::NstPic>(*ws), nullptr);
  if (platform::Form* save = platform::windowsOf(ws->s()).find("TEXsave")) {
    EXPECT_TRUE(save->isVisible());
    save->Unload();
  }
  // The value editor's closing hides the picture editor.
  card->editor().azap_UX();
  EXPECT_FALSE(editor->isVisible());
  card->editor().Lab2_Click(4);
  EXPECT_TRUE(editor->isVisible());
  testing_support::click(editor->command("Label2"), {5, 5});
  auto* view = window<pictures::KACH_Pic_2>(*ws);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->LIREG().caption(), std::to_string(record) + " - 0");
  shoot(*view, "KACH_Pic_2");
}

TEST_F(PictureWindowTest, TheTablesPictureWindowShowsTheCellsPicture) {
  const std::int32_t record = 3;
  ws->s().work.CurrentRecord = record;
  ws->s().work.CurrentColumn = P::Weight;
  std::filesystem::create_directories(ws->s().storage.paths.PictureFolder);
  ASSERT_TRUE(sample(80, 40, Qt::blue).save(QString::fromStdString(*pictures::TablePictureFile(ws->s(), record, P::Weight)), "JPEG"));
  auto* t = static_cast<pictures::KACH_PicT*>(platform::windowsOf(ws->s()).load(pictures::KACH_PicT::ClassName));
  t->openForCell(record, P::Weight);
  EXPECT_TRUE(t->Fok().isVisible());
  EXPECT_FALSE(t->ZAGfok().isVisible());
  shoot(*t, "KACH_PicT");
  t->openForCell(4, P::Weight);
  EXPECT_FALSE(t->Fok().isVisible());
}

TEST_F(PictureWindowTest, TheTableEditorOpensThePictureWindowAndTheGalleryOfItsCell) {
  const std::int32_t record = 3;
  std::filesystem::create_directories(ws->s().storage.paths.PictureFolder);
  ASSERT_TRUE(sample(80, 40, Qt::blue).save(QString::fromStdString(*pictures::TablePictureFile(ws->s(), record, P::Weight)), "JPEG"));
  ASSERT_TRUE(platform::ShowFormByCode(ws->s(), 45));
  QApplication::processEvents();
  auto* table = window<table::TEXBASE>(*ws);
  ASSERT_NE(table, nullptr);
  platform::FlexGrid& grid = table->Grid1();
  grid.setRow(record - ws->s().table.TableFirstRecord);
  grid.setCol(P::Weight - ws->s().table.TableFirstParam);
  table->editor().cellChange();
  table->editor().Grid1_Click();
  table->editor().Grid1_KeyDown(13, 0);
  table->editor().Grid1_KeyUp(13);
  auto* t = window<pictures::KACH_PicT>(*ws);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isVisible());
  EXPECT_TRUE(t->Fok().isVisible());
  EXPECT_EQ(t->picture().model().id, "24-103");
  table->editor().F2_12_Click();
  table->editor().jiRET();
  auto* gallery = window<pictures::GALLERY>(*ws);
  ASSERT_NE(gallery, nullptr);
  EXPECT_TRUE(gallery->isVisible());
  EXPECT_EQ(ws->s().gallery.GalleryRecord, record);
  EXPECT_EQ(ws->s().gallery.GalleryParameter, P::Weight);
}

TEST_F(PictureWindowTest, OpenedFromTheValueEditorTheItemCardHandsAParagraphToTheEditedValue) {
  auto& b = ws->b();
  b.StateNames(P::Diagnosis, 1) = txt("Жалобы#на боль в груди");
  b.StateCounts(P::Diagnosis) = 1;
  testing_support::click(card->Lab2(5), {5, 5});
  QApplication::processEvents();
  const std::int32_t record = ws->s().work.CurrentRecord;
  const std::string before = model::cellText(b.EditBuffer(P::Diagnosis));
  card->designHooks().showPictureTextCard();
  auto* itemCard = window<pictures::KACH_F2>(*ws);
  ASSERT_NE(itemCard, nullptr);
  EXPECT_TRUE(itemCard->Text2().isReadOnly());
  testing_support::click(itemCard->Label88(1), {5, 5});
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
  for (int item : {1, 2, 4}) {
    const auto name = pictures::GalleryPictureFile(ws->s(), record, P::Weight, item);
    ASSERT_TRUE(name);
    ASSERT_TRUE(sample(300, 200, item == 2 ? Qt::green : Qt::yellow).save(QString::fromStdString(*name), "JPEG"));
  }
  card->designHooks().ShowRecordGallery(record, P::Weight);
  auto* gallery = window<pictures::GALLERY>(*ws);
  ASSERT_NE(gallery, nullptr);
  EXPECT_TRUE(gallery->isVisible());
  EXPECT_GT(g.GalleryPageSize, 0);
  EXPECT_FALSE(gallery->ImGAL(2).picture().isNull());
  EXPECT_TRUE(gallery->ImGAL(3).picture().isNull());
  EXPECT_EQ(gallery->LN(1).caption(), "1");
  shoot(*gallery, "GALLERY");
  // Toggles write the settings file.
  gallery->toggle("LaDel");
  EXPECT_EQ(g.GalleryDeleteOn, 1);
  EXPECT_TRUE(std::filesystem::exists(model::formSettingsPath(ws->s(), "GALLERY")));

  gallery->gallery().thumbClick(2);
  auto* itemCard = window<pictures::KACH_F2>(*ws);
  ASSERT_NE(itemCard, nullptr);
  EXPECT_TRUE(itemCard->isVisible());
  EXPECT_EQ(g.GalleryItem, 2);
  EXPECT_FALSE(itemCard->Fok().picture().isNull());
  itemCard->Text2().setText("описание");
  itemCard->itemCard().Lsave_Click();
  EXPECT_TRUE(std::filesystem::exists(*pictures::GalleryTextCard(ws->s(), record, P::Weight, 2)));
  shoot(*itemCard, "KACH_F2");
  itemCard->View();
  auto* view = window<pictures::KACH_Pic_2GAL>(*ws);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->LIREG().caption(), std::to_string(record) + " - 2");
  shoot(*view, "KACH_Pic_2GAL");
  // A record without an ID opens nothing.
  ws->s().base.ValueTable(P::Id, 6) = Cell();
  gallery->Hide();
  card->designHooks().ShowRecordGallery(6, P::Weight);
  EXPECT_FALSE(gallery->isVisible());
  EXPECT_EQ(ws->dialogs.texts().back(), pictures::kNoIdGallery);
}

}  // namespace
