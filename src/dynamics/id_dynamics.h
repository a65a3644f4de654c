#pragma once
// The dynamics of one ID (GRAF_DIN, "Динамика"): the records that share the current record's
// ID as the columns of a table, each dated by its registration date, the static values of the
// current card page's own positions as its rows, and a chart of those values over the
// records in a fixed scale of x -4..108 and y 120..-20. The font sizes, the list's width and
// the table band's height are steps kept in the window's settings file ("GRAF_DIN").

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/placement.h"

namespace model {
class Session;
}
namespace services {
class Canvas;
}

namespace dynamics {

inline constexpr const char* kIdDynamicsKey = "GRAF_DIN";
inline constexpr const char* kIdDynamicsCaption = "Динамика";
inline constexpr const char* kIdDynamicsSavedText = "ОК - СОХРАНЕНО для этого компьютера УСПЕШНО!";
inline constexpr int kCollapsedListWidth = 110;

struct IdDynamicsRow {
  int position = 0;  // the card page's position
  int param = 0;
  std::string name;
  std::uint32_t colour = 0;  // the series colour of the position
  bool dynamic = false;
};

// The table T_D (and the list T_D0 of its names): column 0 the names, column k the record
// records[k - 1]; row 0 day.month, row 1 the time, row r >= 2 the position of rows[r - 2].
struct IdDynamicsTable {
  std::vector<std::int32_t> records;
  std::vector<IdDynamicsRow> rows;
  std::vector<std::vector<std::string>> cells;  // [row][col]
  int cols() const { return static_cast<int>(records.size()) + 1; }
  const std::string& cell(int row, int col) const {
    return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  }
};

// Where the window's parts go (twips) for its size and the settings.
struct IdDynamicsLayout {
  services::TwipsRect strip;  // Pic4GRAF
  services::TwipsRect table;  // T_D
  services::TwipsRect chart;  // DI
  services::TwipsRect list;   // T_D0
  bool listShown = true, tableShown = true, chartShown = true;
  int stripHeightStored = 0;  // PageChartHeight after the layout
};

class IdDynamics {
 public:
  explicit IdDynamics(model::Session& s) : s_(s) {}

  void setCanvas(services::Canvas* canvas) { canvas_ = canvas; }
  const IdDynamicsTable& table() const { return t_; }
  double step() const { return 100.0 / std::max(t_.cols(), 1); }
  bool axisDrawn() const { return axisDrawn_; }

  // The load: the settings file read, font sizes below 1 given their defaults.
  void load();
  // RebuildDynamicsWindow's contents: the table for the records listed with the current ID,
  // the date axis, every static curve.
  void rebuild(const std::vector<std::int32_t>& records);
  void TABLICA_GRAF();
  void vertical();
  void DINAMICA();
  void GRAF_GRAF();
  // The curve of row position j (parameter p), read from the table's texts.
  void GRAFIC(int p, int j);
  // A click on a row of the table (or of the list): the first click after a rebuild starts an
  // empty chart, later ones add their curves. Returns whether a curve was drawn.
  bool rowClicked(int row);
  // "CLS".
  void Ochi_Click();
  bool clsShown() const { return clsShown_; }
  void cveet_Click();

  // The steps. Font sizes: element 0 adds one, element 1 takes one away; which: 0 the list,
  // 1 the table, 2 values, 3 names, 4 dates, 5 times. Returns whether the chart is to be
  // drawn anew.
  bool fontStep(int which, int element);
  void listWidthStep(int element);
  void listWidthDoubleClick();
  void tableHeightStep(int element);
  void tableHeightDoubleClick();
  void MeV_Click();
  void Mvve_Click();

  // The parts' places for a window of this inner size.
  IdDynamicsLayout layout(int width, int height, int rightPanelWidth);
  // The unload: whether the save-changes dialog is to be offered (a card page's setting was
  // changed here); the mark is cleared.
  bool unload();

 private:
  double valueY(int p, const std::string& text) const;
  void text(double x, double y, const std::string& t, std::uint32_t colour, double size);
  std::uint32_t textColour() const;

  model::Session& s_;
  services::Canvas* canvas_ = nullptr;
  IdDynamicsTable t_;
  bool axisDrawn_ = false;
  bool clsShown_ = false;
};

}  // namespace dynamics
