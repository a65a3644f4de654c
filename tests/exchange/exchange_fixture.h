#pragma once
// The import and export tests' shared pieces: a clipboard of text, the import window's view
// over an in-memory grid, and a workstation with a base folder and an open base.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "exchange/table_import.h"
#include "model/loading_fixture.h"
#include "services/clipboard_tables.h"
#include "support/fake_grid.h"

namespace exchange_fixture {

struct TextOnClipboard : services::TextClipboard {
  std::string held;
  mutable int reads = 0;  // how often the text was read, each read a transfer on X
  void clear() override { held.clear(); }
  void setText(const std::string& t) override { held = t; }
  std::string text() const override {
    ++reads;
    return held;
  }
};

struct FakeImportView : exchange::ImportView {
  testing_support::FakeGrid g{1, 1};
  std::string hint, nextStep;
  bool gridShown = false, panelShown = false, checkBoxesShown = false, progressShown = false;
  bool workbookPanelShown = false;
  int closed = 0, newBaseClosed = 0, lastProgress = -1;
  services::Grid& grid() override { return g; }
  void setHint(const std::string& t) override { hint = t; }
  void setNextStep(const std::string& t) override { nextStep = t; }
  void showGrid(bool on) override { gridShown = on; }
  void showStepPanel(bool on) override { panelShown = on; }
  void showCheckBoxes(bool on) override { checkBoxesShown = on; }
  void showProgress(bool on) override { progressShown = on; }
  void setProgress(int twips) override { lastProgress = twips; }
  void setBusy(bool) override {}
  void showWorkbookPanel(bool on) override { workbookPanelShown = on; }
  void closeWindow() override { ++closed; }
  void closeNewBaseWindow() override { ++newBaseClosed; }
};

// A workstation over a base folder whose base clinic.kvr (three records) is open.
struct OpenBaseTest : loading_fixture::LoadingTest {
  std::unique_ptr<loading_fixture::Workstation> w;
  TextOnClipboard clipboard;
  void SetUp() override {
    LoadingTest::SetUp();
    w = std::make_unique<loading_fixture::Workstation>(dir);
    std::filesystem::create_directories(w->s->paths().programFolder());
    writeBase(basePath, loading_fixture::kToday);
    w->open(basePath);
    dialogs().shown.clear();
  }
  model::Session& s() { return *w->s; }
  testing_support::RecordingDialogs& dialogs() { return w->dialogs; }
  void choose(const std::string& path) { dialogs().files.push_back({path, 1}); }
};

// The same with a table import over the fake view.
struct ImportTest : OpenBaseTest {
  FakeImportView view;
  std::unique_ptr<exchange::TableImport> import;
  void SetUp() override {
    OpenBaseTest::SetUp();
    import = std::make_unique<exchange::TableImport>(s(), view, clipboard);
    import->Form_Load();
  }
};

}  // namespace exchange_fixture
