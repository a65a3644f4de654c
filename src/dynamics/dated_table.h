#pragma once
// The table of dated values T_D on the card's charts page: one row per page position (row 0
// the date parameter's name, row 1 "время"), column 0 the names, column 1 the summary and from
// column 2 on one column per dated slot (slot = column - 1), the last column the empty one for
// a new slot. It knows its place inside the charts area (the table pane Pic4GRAF of
// FONPic4GRAF), its current cell and every cell's rectangle, which the value editor and the
// state list are placed over; a click on a value cell opens the editor on that slot. The
// chart beside the table is drawn by the charts window when it is there.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dynamics/charts_page.h"
#include "services/placement.h"

namespace model {
class Session;
}

namespace dynamics {

using services::TwipsRect;

// What the window draws of the table.
struct DatedTableModel {
  bool shown = false;
  TwipsRect area;   // FONPic4GRAF in the card window
  TwipsRect pane;   // Pic4GRAF in FONPic4GRAF
  TwipsRect table;  // T_D in Pic4GRAF
  TwipsRect chart;  // DI in FONPic4GRAF
  // The splitter PicC (no height: it holds the image Ukr2 as wide as DI), the shape Ukr1 under
  // the labels' strip, and the decorations vDI and nDI at DI's top and bottom (in DI).
  TwipsRect splitter, ukr1, vDI, nDI;
  int rows = 0, cols = 0, fixedRows = 2, fixedCols = 1;
  int row = 0, col = 0;
  int leftCol = 1;  // the first scrolled column in view
  double fontSize = 10;
  int rowHeight = 0;
  std::vector<int> colWidths;
  std::vector<std::vector<std::string>> cells;  // [row][col]
  // The cell panel RT_D with its label MT_D over the current cell (in Pic4GRAF).
  std::optional<TwipsRect> cellPanel;
  std::string cellPanelText;
  double cellPanelFontSize = 10;
  // The colour scheme (ChartColourShift 9: black on white, otherwise white on black).
  std::uint32_t back = 0x000000u, fore = 0xFFFFFFu;
  // The page panel: the summary mode BIBOR1 and the chart kind gr_ris of the parameter
  // clicked last, and the bound boxes KpMAX and KpMIN.
  int summaryMode = 0;
  int chartKind = 0;
  bool chartKindShown = false;
  std::string boundMax = "MAX", boundMin = "MIN";
  bool boundsEnabled = false;
};

class DatedTableView {
 public:
  virtual ~DatedTableView() = default;
  virtual void renderTable(const DatedTableModel& m) = 0;
};

// The chart beside the table, as the table's procedures draw it (the card's DI).
class DatedChart {
 public:
  virtual ~DatedChart() = default;
  // The page laid out: the default scale and the fixed lines.
  virtual void pageLaidOut() {}
  // DI cleared; its font the page's chart font.
  virtual void clear(double fontSize) = 0;
  // The date axis, the curve of one parameter, and the column markers placed.
  virtual void dateAxis() = 0;
  virtual void GRAFIC(int param) = 0;
  virtual void vertical() = 0;
  // The marker of one slot shown (-1: none), the others hidden.
  virtual void showMarker(int element) = 0;
};

// The summary modes of BIBOR1 and the chart kinds of gr_ris, in their order.
inline constexpr const char* kSummaryModes[] = {"пусто", "последнее", "первое",  "сумма",     "min",
                                                "max",   "среднее",   "медиана", "количество"};
inline constexpr const char* kChartKinds[] = {"график", "без графика"};
inline constexpr const char* kRefusedPageText = "Первый параметр в меню ГРАФИКИ- должен быть - ДИНАМИЧЕСКАЯ ДАТА";

class DatedTable : public dynamics::ChartsPage {
 public:
  // area gives the charts area's place in the card window (the layout pass's FONPic4GRAF).
  DatedTable(model::Session& s, std::function<TwipsRect()> area, DatedTableView* view = nullptr);

  const DatedTableModel& model() const { return m_; }
  // The value editor opens on the current cell (T_D_Click's editor step).
  void setCellOpener(std::function<void()> open) { open_ = std::move(open); }
  void setChart(DatedChart* chart) { chart_ = chart; }
  // The summary mode and the chart kind chosen for the parameter clicked last.
  void BIBOR1_Click(int index);
  void gr_ris_Click(int index);
  // The chart's font size on the current page: PageChartFontSize, a stored value below 1
  // made 12 first.
  double chartFontSize();

  // A click on a cell: the current cell moves there and the editor opens on a value cell.
  void cellClicked(int row, int col);
  void T_D_Click();
  // The card's colours (цветГраф): a back and a text colour, each when given, in place of the
  // scheme's until the colour scheme is switched.
  void useCardColours(std::optional<std::uint32_t> back, std::optional<std::uint32_t> fore);

  // ---- ChartsPage ----
  void PicC_Click() override;
  void showArea(bool shown) override;
  void clear() override;
  void prepareTable(int rows, const std::vector<std::string>& rowNames, int fontSize) override;
  bool TABLICA_GRAF() override;
  void pageSelected() override { refused_ = false; }
  bool refused() const override { return refused_; }
  void editFirstValue() override;
  void IX1717(int slot) override;
  void AVTO_DAT(int dateParam, int slot, std::int32_t record) override;
  int tableColumns() const override { return m_.cols; }
  void setCell(int row, int col, const std::string& text) override;
  void showEditedValue(const std::string& text) override;
  int tableRow() const override { return m_.row; }
  void setTableRow(int row) override;
  int tableCol() const override { return m_.col; }
  void setTableCol(int col) override;
  void setTableColumns(int cols) override;
  std::optional<TwipsRect> cellRect(int row, int col) const override;
  double cellFontSize() const override { return m_.fontSize; }
  std::string cellText(int row, int col) const override;
  void showCellPanel(const std::optional<TwipsRect>& cell, const std::string& text, double fontSize) override;

  // The default widths of the name column and of the other columns.
  static constexpr int kNameColumnWidth = 2200;
  static constexpr int kValueColumnWidth = 1100;

 private:
  void setRows(int rows);
  // The scrolled columns keep the last four in view once there are more than seven.
  void scrollToEnd();
  void applyColours();
  int dateParam() const;
  int slotCount() const;
  void render();

  model::Session& s_;
  std::function<TwipsRect()> area_;
  DatedTableView* view_;
  std::function<void()> open_;
  DatedChart* chart_ = nullptr;
  DatedTableModel m_;
  struct CardColours {
    std::optional<std::uint32_t> back, fore;
    int scheme = 0;  // the ChartColourShift they were taken under
  };
  std::optional<CardColours> cardColours_;
  // The refusal is told once per page selection: redisplays of the refused page (another
  // record, the card activated again as the message closes) refuse it silently.
  bool refused_ = false;
};

}  // namespace dynamics
