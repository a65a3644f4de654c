// A gallery page of 48 thumbnails read from 2000 x 1500 JPEG files, and one number of the
// card's picture editor shown (its strip probed, one such JPEG decoded and sized).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "bench_folder.h"
#include "model/session.h"
#include "pictures/gallery.h"
#include "pictures/picture_editor.h"
#include "pictures/picture_names.h"
#include "platform/picture_files.h"
#include "services/picture_state.h"
#include "support/base_builder.h"

namespace {

// Times loading a gallery page and showing one picture in the editor, both against real JPEG files
// in a temporary folder. The fixture prepares a one-record session and its picture files, a stub
// host supplies fixed window geometry, and each benchmark builds the application, then the
// fixture, then the gallery or editor on top. All of that setup stays outside the timed loops.
struct Fixture {
  bench::Folder dir{"pictures"};
  model::Session s{model::Paths(dir.path().string())};
  platform::QtPictureStore store;

  Fixture() {
    testing_support::BaseBuilder().counts(1, 3, 1, 0).texts(1, {"24-101"}).build(s);
    s.storage.paths.PictureFolder = dir.path().string() + "/PIC/";
    s.storage.paths.GalleryFolder = dir.path().string() + "/GAL/";
    std::filesystem::create_directories(s.storage.paths.PictureFolder);
    std::filesystem::create_directories(s.storage.paths.GalleryFolder);
    s.work.CurrentRecord = 1;
    s.work.CurrentColumn = 3;
    s.gallery.GalleryRecord = 1;
    s.gallery.GalleryParameter = 3;
    QImage photo(2000, 1500, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
      for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    const QString first = QString::fromStdString(*pictures::GalleryPictureFile(s, 1, 3, 1));
    photo.save(first, "JPEG", 85);
    // Only the first photo is encoded; the other 47 are byte copies, which keeps setup short while
    // each thumbnail still has a file of its own.
    for (int item = 2; item <= 48; ++item)
      std::filesystem::copy_file(first.toStdString(), *pictures::GalleryPictureFile(s, 1, 3, item));
    std::filesystem::copy_file(first.toStdString(), *pictures::PictureFile(s, 1, 3, 0));
  }
};

struct Host : pictures::GalleryHost, pictures::PictureEditorHost {
  // Room for 8 by 6 thumbnails of 1500, the size the gallery benchmark sets, plus margins: 13300
  // by 11700, which matches the 48 files.
  std::pair<int, int> windowSize() const override { return {8 * 1500 + 1300, 6 * 1500 + 2700 + 200}; }
  services::TwipsRect cardRect() const override { return {0, 0, 15000, 11000}; }
  services::TwipsRect valueLabelRect(int) const override { return {2000, 1000, 3000, 300}; }
  void render() override {}
};

// Sets the platform while the application's arguments are being evaluated, so the variable is in
// place before its constructor reads it.
int& offscreen(int& argc) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return argc;
}

// The picture codecs need an application object.
struct Run {
  // Members are built in this order and destroyed in reverse: the application keeps referring to
  // argc and argv, so they must outlive it, and the fixture needs the application for its JPEG
  // work.
  int argc = 1;
  char name[15] = "pictures_bench";
  char* argv[2] = {name, nullptr};
  QGuiApplication app{offscreen(argc), argv};
  Fixture f;
};

void BM_GalleryPage(benchmark::State& state) {
  Run run;
  Fixture& f = run.f;
  Host host;
  f.s.base.GalleryThumbWidth(3) = 1500;
  f.s.base.GalleryThumbHeight(3) = 1500;
  pictures::Gallery gallery(f.s, f.store, host);
  for (auto _ : state) {
    // Back to the start before each pass, so that every iteration loads the same page.
    f.s.gallery.GalleryLoadFrom = 0;
    gallery.GALERI3();
    benchmark::DoNotOptimize(gallery.model().thumbs.size());
  }
  state.counters["thumbnails"] = f.s.gallery.GalleryPageSize;
}
BENCHMARK(BM_GalleryPage)->Unit(benchmark::kMillisecond);

void BM_PictureEditorNumber(benchmark::State& state) {
  Run run;
  Fixture& f = run.f;
  Host host;
  pictures::PictureEditor editor(f.s, f.store, host);
  for (auto _ : state) {
    editor.M_Scroll(0);
    editor.Npic_Click(0);
    benchmark::DoNotOptimize(editor.model().picture);
  }
}
BENCHMARK(BM_PictureEditorNumber)->Unit(benchmark::kMillisecond);

}  // namespace
