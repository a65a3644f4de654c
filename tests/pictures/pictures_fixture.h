/*
 * Gives the picture tests their common ground. A test puts files or a clipboard picture into
 * FakeStore, runs the code under test and reads the result back from the same public fields. Each
 * image carries a text tag that starts as its file's bytes, and writing as BMP puts "BMP:" before
 * it, so the tag shows where a picture came from and whether it was copied or written anew.
 * FakeCard counts the calls made to it, and PictureBase supplies the session that the tests
 * change.
 */
#pragma once
// A small base with a picture parameter, a fake picture store over files in memory and a
// fake card around the picture editor.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/session.h"
#include "pictures/picture_editor.h"
#include "services/picture_store.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace pictures_testing {

using pictures::TwipsRect;
using services::Picture;

struct FakeImage : services::PictureImage {
  FakeImage(int w, int h, std::string t) : w_(w), h_(h), tag(std::move(t)) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  int w_, h_;
  std::string tag;
};

inline services::Picture picture(int w, int h, const std::string& tag) {
  return std::make_shared<FakeImage>(w, h, tag);
}
// Gives an empty string for a null picture as well, since dynamic_cast of a null pointer is null;
// tests can compare tags without checking first.
inline std::string tagOf(const services::Picture& p) {
  const auto* f = dynamic_cast<const FakeImage*>(p.get());
  return f ? f->tag : std::string();
}

// Files by path: their bytes and, when they hold a picture, its size.
struct FakeFile {
  std::string bytes;
  // A width of 0 marks a file that holds no picture: probe() accepts {"text", 0, 0}, but read()
  // returns null for it.
  int w = 0, h = 0;
};

class FakeStore : public services::PictureStore {
 public:
  // Looks at existence and bytes, not at the size, so the answer can differ from read(): {"", 10,
  // 10} fails here and still reads as a picture.
  bool probe(const std::string& path) const override {
    const auto it = files.find(path);
    return it != files.end() && !it->second.bytes.empty();
  }
  services::Picture read(const std::string& path) const override {
    const auto it = files.find(path);
    if (it == files.end() || it->second.w < 1) return nullptr;
    return picture(it->second.w, it->second.h, it->second.bytes);
  }
  // The bounds are ignored, so tests see the full size.
  services::Picture readScaled(const std::string& path, int, int) const override { return read(path); }
  // Needs a picture that isn't null, as its size is read. A refused write leaves the files
  // untouched.
  bool writeBmp(const std::string& path, const services::Picture& p) override {
    if (failWrites) return false;
    files[path] = {"BMP:" + tagOf(p), p->width(), p->height()};
    return true;
  }
  // The bytes pass unchanged, without the "BMP:" that writeBmp adds.
  bool copy(const std::string& from, const std::string& to) override {
    if (failWrites || !files.count(from)) return false;
    files[to] = files[from];
    return true;
  }
  // Succeeds for a missing file too.
  bool remove(const std::string& path) override {
    files.erase(path);
    return true;
  }
  services::Picture clipboardPicture() const override { return clipboard; }
  void copyToClipboard(const services::Picture& p) override { clipboard = p; }

  std::map<std::string, FakeFile> files;
  services::Picture clipboard;
  bool failWrites = false;
};

class FakeCard : public pictures::PictureEditorHost {
 public:
  TwipsRect cardRect() const override { return card; }
  TwipsRect valueLabelRect(int) const override { return label; }
  std::optional<TwipsRect> sameIdListRect() const override { return sameId; }
  void returnFocusToEditor() override { ++focusReturns; }
  bool viewVisible() const override { return view; }
  void showView() override { view = true; }
  void fillView() override { ++viewFills; }
  void showSizeSettings(int right, int top) override { settingsAt = {right, top}; }

  TwipsRect card{1000, 500, 12000, 9000};
  TwipsRect label{2000, 1000, 3000, 300};
  // Empty unless a test sets it: by default the card has no such list.
  std::optional<TwipsRect> sameId;
  bool view = false;
  int focusReturns = 0, viewFills = 0;
  std::optional<std::pair<int, int>> settingsAt;
};

constexpr int kPictureParam = 7;

// Three records with the IDs "2023/15", "12/7" and none; parameter 7 a picture at
// position 3 of page 0.
struct PictureBase : ::testing::Test {
  PictureBase() {
    testing_support::BaseBuilder()
        .counts(3, 8, 3, 1)
        .param(kPictureParam, "Снимок", model::ParamType::Picture)
        .names({"Иванов", "Петров", "Сидоров"})
        .texts(1, {"2023/15", "12/7", ""})
        .page(0, "Анкета", {kPictureParam})
        .build(s);
    // The folders end in a slash because names are simply appended to them. They aren't created
    // here; FakeStore uses the paths only as keys.
    s.storage.paths.PictureFolder = dir.path().string() + "/PIC/";
    s.storage.paths.GalleryFolder = dir.path().string() + "/GAL/";
    // Records count from 1, so this is "2023/15"; record 2 is "12/7", and record 3 has no ID.
    s.work.CurrentRecord = 1;
    s.work.CurrentColumn = kPictureParam;
    s.work.CardPosition = 3;
    s.work.CurrentCardPage = 0;
    s.baseSettings.PopupColumnWidth = 5700;
  }
  std::string pic(const std::string& name) const { return s.storage.paths.PictureFolder + name; }

  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  // Declared after dir and dialogs, which it is built from, and therefore destroyed before them.
  model::Session s{model::Paths(dir.path().string()), &dialogs};
  FakeStore store;
};

}  // namespace pictures_testing
