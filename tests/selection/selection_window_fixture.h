/*
 * Builds a small base in a temporary program folder and puts a selection window over it, with no
 * real controls. WindowBase owns the folder, the recorded dialogs, the session with its fixed
 * clock and the frame; WindowOf adds the window, which works on that same session and frame. A
 * test changes the base, the options or the frame directly, opens the window, calls its handlers,
 * and then reads the view, the session or the settings file. Whatever the window should find while
 * loading has to be in place before open().
 */
#pragma once
// The selection windows without their controls, over a small base in a temporary program
// folder: a frame that stands for the window's geometry, and helpers to read the settings
// file back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/allocation.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "selection/selection_window.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace selection_window_test {

using testing_support::num;
using testing_support::txt;

// The geometry is in plain fields that a test may change at any time. What the window sets through
// place() and setWidth() lands in the same fields, so it reads back its own changes.
struct FakeFrame : selection::SelectionFrame {
  double left = 1000, top = 500, height = 9000, width = 15000;
  bool isMinimized = false, isMaximized = false, picture = false;
  int placed = 0;
  double Left() const override { return left; }
  double Top() const override { return top; }
  double Height() const override { return height; }
  double Width() const override { return width; }
  void place(std::optional<double> l, double t, double h, double w) override {
    ++placed;
    // Without a left position the frame stays where it is horizontally; the other three values are
    // always taken.
    if (l) left = *l;
    top = t;
    height = h;
    width = w;
  }
  bool minimized() const override { return isMinimized; }
  bool maximized() const override { return isMaximized; }
  void setWidth(double w) override { width = w; }
  // The size from which font steps start while no size is stored: one step up gives 9.
  int listDesignFontSize() const override { return 8; }
  bool backgroundExists() const override { return picture; }
};

// Parameters: 1 number "Вес", 2 date "Приём", 3 quality "Группа" (Первая, Вторая,
// Третья-длинное-имя), 4 text "Диагноз", 5 quality of two states "Курит", 6 text of the second
// kind, 7 picture; the rest numbers "П<n>".
constexpr int kWeight = 1, kVisit = 2, kGroup = 3, kDiagnosis = 4, kSmokes = 5;

// The order of the members matters: the session is built from the folder's path and the address of
// the dialogs, so both come before it and outlive it.
struct WindowBase {
  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  // The clock stands still, so today's bounds and the time in file names have known values.
  model::Session session{model::Paths(dir.path().string()), &dialogs,
                         [] { return model::LocalDateTime{2026, 12, 15, 10, 0, 0}; }};
  FakeFrame frame;

  explicit WindowBase(int records = 6, int params = 12, int menuRows = 5) {
    std::filesystem::create_directories(session.paths().programFolder());
    testing_support::BaseBuilder b;
    b.counts(records, params, menuRows, 0).reserves(100, 5, 10);
    b.param(0, "ФИО", model::ParamType::Text).saved();
    b.build(session);
    session.storage.paths.BaseName = "proba";
    session.storage.paths.BasePath = "/bases/proba.vrt";
    model::Base& base = session.base;
    const std::int16_t types[] = {model::ParamType::Number, model::ParamType::Date,    model::ParamType::Quality,
                                  model::ParamType::Text,   model::ParamType::Quality, model::ParamType::Text2,
                                  model::ParamType::Picture};
    const char* names[] = {"Вес", "Приём", "Группа", "Диагноз", "Курит", "Заметки", "Фото"};
    // Starts at 1 because parameter 0 is the name given to the builder. With no parameters the
    // loop does nothing, and from the eighth on they are numbers, for example "П8".
    for (int p = 1; p <= params; ++p) {
      base.ParamTypes(p) = p <= 7 ? types[p - 1] : model::ParamType::Number;
      base.ParamNames(p) = txt(p <= 7 ? std::string(names[p - 1]) : "П" + std::to_string(p));
    }
    // State names are written only when the base has the parameter, so a base of no or few
    // parameters can be built too.
    if (params >= kGroup) {
      const char* states[] = {"Первая", "Вторая", "Третья-длинное-имя"};
      for (int k = 1; k <= 3; ++k) base.StateNames(kGroup, k) = txt(states[k - 1]);
      base.StateCounts(kGroup) = 3;
    }
    if (params >= kSmokes) {
      base.StateNames(kSmokes, 1) = txt("нет");
      base.StateNames(kSmokes, 2) = txt("да");
      base.StateCounts(kSmokes) = 2;
    }
    // Separators are set here so that the expected texts hold: 72.5 is written "72,5" on the
    // clipboard.
    session.formats.decimalSeparator = ',';
    session.formats.dateSeparator = '.';
  }
  model::Base& base() { return session.base; }
  // Fills a parameter from record 1 on; records beyond the list keep what they had.
  void column(int p, std::initializer_list<model::Cell> values) {
    int r = 1;
    for (const model::Cell& v : values) base().ValueTable(p, r++) = v;
  }
  std::string settingsPath(std::string_view key = selection::kMainKey) const {
    return model::formSettingsPath(session, key);
  }
  bool settingsExist(std::string_view key = selection::kMainKey) const {
    return std::filesystem::exists(settingsPath(key));
  }
  // Splits at CR LF; bytes after the last line end are not returned, so an unfinished last line
  // makes the count short.
  std::vector<std::string> settingsLines(std::string_view key = selection::kMainKey) const {
    const std::string bytes = testing_support::readBytes(settingsPath(key));
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
      out.push_back(bytes.substr(start, end - start));
    return out;
  }
};

// A selection window of either kind over the base.
template <selection::WindowKind Kind>
struct WindowOf : WindowBase {
  // Built after the base class, so the session and the frame exist before the window and are
  // destroyed after it.
  selection::SelectionWindow w{session, Kind, frame};
  explicit WindowOf(int records = 6, int params = 12) : WindowBase(records, params) {}
  // Loaded, resized and activated, as showing it does.
  void open() {
    w.load();
    w.resize();
    w.activate();
  }
  // Cells are counted from 1 as in the handlers; a number beyond the page throws instead of
  // reading past the end.
  const selection::CellModel& cell(int i) const { return w.view().page.cells.at(static_cast<std::size_t>(i - 1)); }
};
using MainWindow = WindowOf<selection::WindowKind::Main>;
using OldWindow = WindowOf<selection::WindowKind::Old>;

}  // namespace selection_window_test
