#pragma once
// A base in a folder of its own for the document tests: a session over a program root, its
// dialogs, process runner and desktop opener recorded; templates written with libxlsxwriter and
// .docx forms assembled from XML; outputs read back through the office engine.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "office/docx_document.h"
#include "office/xlsx_workbook.h"
#include "office/zip_package.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "services/placement.h"
#include "support/base_builder.h"
#include "support/fake_programs.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace documents_tests {

namespace fs = std::filesystem;
using testing_support::num;
using testing_support::txt;

// A window's place and size as the settings files and the size commands see it.
struct FakePlace : model::PlacedWindow {
  double Left() const override { return left; }
  double Top() const override { return top; }
  double Height() const override { return height; }
  double Width() const override { return width; }
  void place(std::optional<double> l, double t, double h, double w) override {
    if (l) left = *l;
    top = t;
    height = h;
    width = w;
  }
  double left = 100, top = 200, height = 9000, width = 11000.4;
};

// The controls of a fake window by their names: places (a -1 leaves a value), shown, captions,
// boxes and colours as the window's logic last set them.
struct FakeControls {
  void placeControl(std::string_view c, const services::TwipsRect& r) {
    services::TwipsRect& at = rects[std::string(c)];
    if (r.left != -1) at.left = r.left;
    if (r.top != -1) at.top = r.top;
    if (r.width != -1) at.width = r.width;
    if (r.height != -1) at.height = r.height;
  }
  services::TwipsRect rectOfControl(std::string_view c) const {
    const auto it = rects.find(std::string(c));
    return it == rects.end() ? services::TwipsRect{} : it->second;
  }
  bool shown(std::string_view c) const {
    const auto it = visibleSet.find(std::string(c));
    return it != visibleSet.end() && it->second;
  }
  std::map<std::string, services::TwipsRect> rects;
  std::map<std::string, bool> visibleSet;
  std::map<std::string, std::string> captions;
  std::map<std::string, int> boxes;
  std::map<std::string, std::uint32_t> colours;
};

class DocumentsTest : public ::testing::Test {
 protected:
  DocumentsTest() : session(model::Paths(dir.path().string())) {
    session.setDialogs(&dialogs);
    session.setProcessRunner(&runner);
    session.setDocumentOpener(&opener);
    fs::create_directories(programFolder());
    fs::create_directories(baseFolder() + "/XLS");
    auto& p = session.storage.paths;
    p.BaseFolder = baseFolder();
    p.BasePath = baseFolder() + "/base.kvr";
    p.BasePathNoExt = baseFolder() + "/base";
    p.ExcelTemplateFolder = baseFolder() + "/XLS";
  }

  std::string programFolder() const { return session.paths().programFolder(); }
  std::string baseFolder() const { return dir.file("BASE"); }
  std::string templates() const { return baseFolder() + "/XLS"; }
  std::vector<std::string> texts() const { return dialogs.texts(); }

  // The positions 0, 1 and 2 of every page hold the name, the ID and the date, as in a card base.
  void leadingPositions() {
    for (int k = 0; k <= session.base.PageColumns.upper2(); ++k)
      for (int i = 0; i < 3; ++i) session.base.PageColumns(i, k) = static_cast<std::int16_t>(i);
  }

  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  testing_support::RecordingRunner runner;
  testing_support::RecordingOpener opener;
  model::Session session;
};

struct TemplateCell {
  TemplateCell(int r, int c, std::string t, std::string f = {})
      : row(r), column(c), text(std::move(t)), formula(std::move(f)) {}
  int row = 0;
  int column = 0;
  std::string text;     // a shared string
  std::string formula;  // or a formula
};

// A workbook of sheets ("Лист1", ...) with the cells given on the sheet `active` (0-based), that
// sheet saved as the active one.
void writeTemplate(const std::string& path, const std::vector<TemplateCell>& cells, int sheets = 1, int active = 0);

// A .docx whose body is the XML given (inside w:body).
void writeDocx(const std::string& path, const std::string& bodyXml);
// Body XML: a paragraph with a bookmark around a run of the text, its run formatted by rPr.
std::string bookmarkParagraph(const std::string& name, const std::string& text, const std::string& rPr = {});
// Body XML: a table of rows × columns cells, each holding "r.c".
std::string tableXml(int rows, int columns);

std::string cellOf(const std::string& path, int row, int column);
std::string partOf(const std::string& path, const std::string& part);

}  // namespace documents_tests
