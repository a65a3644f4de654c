#pragma once
// The table window's tests: a session with the program's windows registered, the table
// window built with recording neighbours, the fixture base, and screenshots on request.

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "../fake_surface.h"
#include "model/base_loading.h"
#include "shell/forms/window_catalogue.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"
#include "table/forms/TEXBASE.h"

namespace table_test {

// With VORTELA_SCREENSHOTS set to a folder, the window is saved there as a picture.
inline void screenshot(QWidget& w, const std::string& name) {
  const char* folder = std::getenv("VORTELA_SCREENSHOTS");
  if (folder == nullptr) return;
  QApplication::processEvents();
  w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

struct TexbaseFixture {
  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  model::Session s{model::Paths(dir.path().string()), &dialogs};
  RecordingNeighbours neighbours;
  // What a test sets on each new table window besides its neighbours.
  std::function<void(table::TEXBASE&)> prepare;

  TexbaseFixture() {
    std::filesystem::create_directories(s.paths().programFolder());
    s.programSettings.BaseExtension = "kvr";
    s.programSettings.BaseExtensionDot = ".kvr";
    platform::WindowRegistry& windows = platform::windowsOf(s);
    shell::registerWindows(windows);
    // The same window, with recording neighbours.
    windows.registerForm(table::TEXBASE::ClassName, [this](model::Session& session) {
      auto w = std::make_unique<table::TEXBASE>(session);
      w->setNeighbours(&neighbours);
      if (prepare) prepare(*w);
      return w;
    });
  }
  ~TexbaseFixture() { platform::windowsOf(s).unloadAll(); }

  // The small fixture base, opened as the user opens a base.
  void openFixtureBase() {
    const std::string folder = dir.file("Data");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/clinic.kvr";
    std::filesystem::copy_file(std::string(VORTELA_TEST_DATA) + "/base_v171.kvr", path);
    s.storage.paths.BasePath = path;
    model::OpenDatabase(s);
  }
  table::TEXBASE* window() {
    return static_cast<table::TEXBASE*>(platform::windowsOf(s).find(table::TEXBASE::ClassName));
  }
};

}  // namespace table_test
