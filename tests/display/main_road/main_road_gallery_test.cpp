// A record's gallery on a real X display with a window manager, as a user fills it: the card
// opened, a value clicked and F5 pressed, the Load command of the first (empty) thumbnail
// clicked with the real pointer, a picture chosen in Qt's own file dialog; then the gallery's
// file of that record and item, the thumbnail on the screen, and the same gallery after the
// program ended and started again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <string>

#include "card/forms/A_A.h"
#include "card/forms/KACH.h"
#include "display_fixture.h"
#include "model/base.h"
#include "model/atomic_file.h"
#include "pictures/forms/GALLERY.h"
#include "real_file_dialogs.h"
#include "services/picture_state.h"
#include "support/base_builder.h"
#include "support/screenshots.h"

namespace main_road_gallery {

namespace fs = std::filesystem;
using display_test::waitFor;
using display_test::xdo;

// The parameters of the card base; Город stands at the card's position 3.
enum Param { Id = 1, Registered = 2, Town = 3 };
constexpr int kTownPosition = 3;
// The card opens on the last record, whose ID holds a "/", which a file name cannot.
constexpr const char* kLastId = "14/2026";
constexpr const char* kGalleryFileOfTown = "14-2026-3-1pic";
// The picture: a size and a colour of its own, which the thumbnail on the screen shows.
constexpr int kPictureWidth = 64, kPictureHeight = 48;
const QColor kPictureColour(0x20, 0xA0, 0x60);

struct MainRoadGallery : display_test::ProgramOnDisplay {
  display_test::RealFileDialogs chooser;
  std::string picturePath = dir.file("дача.png");

  void SetUp() override {
    programDialogs = &chooser;
    ProgramOnDisplay::SetUp();
    if (HasFatalFailure()) return;
    testing_support::BaseBuilder()
        .counts(3, 3, 1, 0)
        .reserves(20, 4, 5)
        .param(Id, "ID_№", model::ParamType::Text)
        .param(Registered, "дата", model::ParamType::Date)
        .param(Town, "Город", model::ParamType::Text)
        .names({"Иванов", "Петрова", "Сидоров"})
        .texts(Id, {"12/2026", "13/2026", kLastId})
        .texts(Town, {"Москва", "Псков", "Самара"})
        .page(0, "Анкета", {Town})
        .saved()
        .write(
            basePath, model::Paths(root), [] { return display_test::kDisplayNow; },
            [](model::Session& s) {
              s.header.LastChangeDate = model::dayNumber(2026, 12, 15);
              s.baseSettings.NoSaveBackup = 1;
              s.baseSettings.HideCardStartHint = 1;
            });
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    picture.fill(kPictureColour);
    ASSERT_TRUE(picture.save(QString::fromStdString(picturePath), "PNG"));
  }
  void TearDown() override {
    // A walk that failed halfway leaves nothing that asks at the program's end.
    if (program) program->storage.TableStructureEdited = 0;
    ProgramOnDisplay::TearDown();
  }

  card::A_A* card() { return static_cast<card::A_A*>(windows().find(card::A_A::ClassName)); }
  card::KACH* editor() { return static_cast<card::KACH*>(windows().find(card::KACH::ClassName)); }
  pictures::GALLERY* gallery() { return static_cast<pictures::GALLERY*>(windows().find(pictures::GALLERY::ClassName)); }

  // The real pointer goes to a widget's point, and clicks when asked.
  void pointAt(QWidget& w, QPoint at, bool click) {
    const QPoint p = w.mapToGlobal(at);
    QStringList args{"mousemove", QString::number(p.x()), QString::number(p.y())};
    if (click)
      args << "click"
           << "1";
    xdo(args);
  }

  // The program started on the base, the card opened, the town of the record shown clicked
  // and F5 pressed in the value editor: the gallery of that record and parameter.
  void openTownGallery() {
    startOnBase();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(showWindow(card::A_A::ClassName));
    ASSERT_TRUE(card()->Lab2(kTownPosition).isVisible());
    pointAt(card()->Lab2(kTownPosition), card()->Lab2(kTownPosition).rect().center(), true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitFor([&] { return editor() && editor()->isVisible() && display_test::keysGoTo(editor()->Text2()); }))
        << "the value editor did not take the keyboard; " << display_test::whereTheKeysGo();
    xdo({"key", "F5"});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitFor([&] { return gallery() && gallery()->isVisible(); })) << "F5 opened no gallery";
    settle(*gallery());
    ASSERT_TRUE(waitFor([&] { return gallery()->isActiveWindow(); }));
    EXPECT_EQ(gallery()->control("LaNist").caption(), kLastId);
    EXPECT_TRUE(chooser.shown.empty()) << testing::PrintToString(chooser.texts());
  }

  // The colour the screen shows at the middle of the first thumbnail's picture, once the
  // thumbnail holds one.
  QColor shownOnScreen() {
    platform::ImageBox& thumb = gallery()->ImGAL(1);
    if (thumb.picture().isNull()) return {};
    const QPoint at = thumb.mapToGlobal(thumb.pictureRect().center());
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
  }
  void expectPictureShown() {
    platform::ImageBox& thumb = gallery()->ImGAL(1);
    ASSERT_TRUE(waitFor([&] { return !thumb.picture().isNull(); })) << "the first thumbnail shows no picture";
    EXPECT_TRUE(thumb.isVisible());
    EXPECT_EQ(thumb.picture().size(), QSize(kPictureWidth, kPictureHeight));
    EXPECT_TRUE(waitFor([&] { return shownOnScreen() == kPictureColour; }))
        << "on the screen: " << shownOnScreen().name().toStdString();
    EXPECT_EQ(gallery()->LN(1).caption(), "1");
  }
  void shot(const std::string& name) {
    display_test::runPendingEvents();
    if (const auto path = testing_support::screenshotPath("main_road_gallery_" + name))
      QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(*path));
  }
};

TEST_F(MainRoadGallery, APictureLoadedIntoARecordsGalleryLiesWhereTheGalleryLooksAndShows) {
  openTownGallery();
  ASSERT_FALSE(HasFatalFailure());
  shot("opened");
  const fs::path file = fs::path(dir.file("Data")) / "GAL" / kGalleryFileOfTown;
  ASSERT_FALSE(fs::exists(file));
  EXPECT_TRUE(gallery()->ImGAL(1).picture().isNull());

  // The pointer over the first thumbnail, which is empty: its Load command comes up.
  platform::ImageBox& thumb = gallery()->ImGAL(1);
  pointAt(thumb, thumb.rect().center(), false);
  ASSERT_FALSE(HasFatalFailure());
  platform::Label& load = gallery()->control("LLoad");
  ASSERT_TRUE(waitFor([&] { return load.isVisible(); })) << "no Load over the empty thumbnail";
  shot("load-command");
  chooser.onFileDialog = [this](QFileDialog& d) {
    display_test::chooseInDialog(d, QString::fromStdString(picturePath));
    // A dialog that did not take the path cannot keep the walk waiting.
    QTimer::singleShot(display_test::kHangLimit, &d, [dialog = QPointer<QFileDialog>(&d)] {
      if (dialog) dialog->reject();
    });
  };
  pointAt(load, load.rect().center(), true);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(chooser.fileRequests.size(), 1u) << "Load opened no file dialog";
  ASSERT_TRUE(waitFor([&] { return fs::exists(file); })) << "no picture file " << file;
  EXPECT_EQ(model::readFileContents(file.string()), model::readFileContents(picturePath))
      << "the file is copied byte for byte";
  EXPECT_EQ(session().pictures.ChosenPictureFile, picturePath);
  expectPictureShown();
  ASSERT_FALSE(HasFatalFailure());
  shot("loaded");
  EXPECT_TRUE(chooser.shown.empty()) << testing::PrintToString(chooser.texts());

  endProgram();
  openTownGallery();
  ASSERT_FALSE(HasFatalFailure());
  expectPictureShown();
  shot("after-restart");
}

}  // namespace main_road_gallery
