/*
 * Keeps the chosen factors in step across three tables while the user edits them. The function
 * list FGr2 leads: a click changes its rows, then readFunction passes them to AAKK, while
 * restoreFunction goes the other way and rebuilds the rows from TermTable. Two cells link the
 * grids: column 2 of an FGr2 row holds the parameter index, and column 2 of that parameter's FGr1
 * row holds the FGr2 row number, empty when the parameter is no factor. The click handlers run
 * deact before they touch the lists.
 */
#include "rfa/function_setup.h"

#include <cmath>

#include "model/base.h"
#include "model/session.h"
#include "rfa/experiments.h"
#include "rfa/factor_types.h"
#include "rfa/result_tables.h"
#include "rfa/state.h"
#include "rfa/terms.h"
#include "services/grid.h"

namespace rfa {
namespace {

// The calculation table follows the function list's rows; it carries its headings from the
// first time it is used.
void sizeCalculationTable(model::Session& s, int rows) {
  model::TextGrid& t = s.rfa.FANGr1;
  if (t.cols() < 10) {
    t.resize(std::max(1, t.rows()), 10);
    for (int c = 1; c < 10; ++c) t(0, c) = std::string(kCalculationTableHeadings[static_cast<std::size_t>(c)]);
  }
  // At least one row stays, so the headings in row 0 outlive an empty function list.
  t.resize(std::max(1, rows), t.cols());
}

// Row q taken out of a grid: the rows below move up.
void removeRow(services::Grid& g, int q) {
  // Copying upwards from q reads each row before it is overwritten; the last row is then a
  // duplicate and is dropped.
  for (int r = q; r + 1 < g.rows(); ++r)
    for (int c = 0; c < g.cols(); ++c) g.setTextMatrix(r, c, g.textMatrix(r + 1, c));
  g.setRows(g.rows() - 1);
}

// Text that does not start with a number, an empty cell included, gives 0, which is the heading's
// row and so never a factor's.
int wholeNumber(const std::string& text) {
  try {
    std::size_t used = 0;
    const double v = std::stod(text, &used);
    return static_cast<int>(std::nearbyint(v));
  } catch (const std::exception&) { return 0; }
}

void readFunction(model::Session& s, FunctionSetupView& view) { AAKK(s, functionListRows(view.FGr2())); }

void showDegreeColumn(services::Grid& FGr2) {
  // A visible column means the width was already moved; without this test each call would narrow
  // the name column again. The first call turns 0 and 2050 into 200 and 1850, so the total stays.
  if (FGr2.colWidth(0) >= 1) return;
  FGr2.setColWidth(0, kDegreeColumnWidth);
  FGr2.setColWidth(1, std::max(0, FGr2.colWidth(1) - kDegreeColumnWidth));
}

// A factor's row added to the function list and its mirrors.
void addFactorRow(model::Session& s, FunctionSetupView& view, int p, int degree) {
  services::Grid& FGr1 = view.FGr1();
  services::Grid& FGr2 = view.FGr2();
  const std::string name = model::cellText(s.base.ParamNames(p));
  colourCell(FGr1, p, 1, kFactorTeal, kWhite);
  // The old row count is the new row's index: with only the heading present, r is 1.
  const int r = FGr2.rows();
  FGr2.setRows(r + 1);
  // Has to precede the write to FANGr1(r, 0), which needs row r to exist.
  sizeCalculationTable(s, r + 1);
  FGr2.setTextMatrix(r, 0, std::to_string(degree));
  FGr2.setTextMatrix(r, 1, name);
  FGr2.setTextMatrix(r, 2, std::to_string(p));
  FGr1.setTextMatrix(p, 2, std::to_string(r));
  colourCell(FGr1, p, 2, kFactorTeal, kWhite);
  s.rfa.FANGr1(r, 0) = name;
}

}  // namespace

int functionListHeightFor(int rows, int windowHeight, int currentHeight) {
  // With a window of 8000 the limit is 5500: 5 rows give 1625 and are taken, 20 rows give 5900 and
  // leave the current height.
  const int h = 285 * rows + 200;
  return h < windowHeight - 2500 ? h : currentHeight;
}

std::vector<FunctionListRow> functionListRows(const services::Grid& FGr2) {
  std::vector<FunctionListRow> rows;
  for (int i = 1; i < FGr2.rows(); ++i) rows.push_back({FGr2.textMatrix(i, 0), FGr2.textMatrix(i, 2)});
  return rows;
}

void FGr1_Click(model::Session& s, FunctionSetupView& view, FanWindowState& w, int p) {
  model::Base& b = s.base;
  services::Grid& FGr1 = view.FGr1();
  services::Grid& FGr2 = view.FGr2();
  view.showFunctionList();
  w.ClickedParam = p;
  if (p < 0 || p > b.ParamCount || p >= FGr1.rows()) return;

  // Tested before deact, so that a refused click leaves the present results alone.
  if (const std::optional<std::string> refusal = factorRefusal(b, p)) {
    s.dialogs().message(*refusal);
    w.GeneralListSyncing = 1;
    view.setGeneralListSelected(p, false);
    w.GeneralListSyncing = 0;
    return;
  }
  deact(s);
  view.commandsChanged();

  if (FGr1.textMatrix(p, 2).empty()) {
    addFactorRow(s, view, p, 1);
    w.GeneralListSyncing = 1;
    view.setGeneralListSelected(p, true);
    w.GeneralListSyncing = 0;
  } else {
    // The row number must be read before the cell is emptied below; it also serves to renumber the
    // others.
    const int q = wholeNumber(FGr1.textMatrix(p, 2));
    colourCell(FGr1, p, 1, kWhite, kBlack);
    colourCell(FGr1, p, 2, kInactiveTitle, kBlack);
    // A list of two rows holds the heading and one factor, so removing that factor cuts the list
    // back to its heading.
    if (q >= 1 && q < FGr2.rows() && FGr2.rows() > 2) removeRow(FGr2, q);
    else FGr2.setRows(1);
    // Keeps the row count; the call is there to give the table its columns and headings if it has
    // none yet.
    sizeCalculationTable(s, s.rfa.FANGr1.rows());
    model::TextGrid& calc = s.rfa.FANGr1;
    if (q >= 1 && q < calc.rows() && calc.rows() > 2) calc.removeRow(q);
    else calc.resize(1, calc.cols());
    FGr1.setTextMatrix(p, 2, {});
    // Factors below the removed row moved up by one: with q = 2, a cell reading "3" becomes "2"
    // and a "1" stays.
    for (int r = 1; r < FGr1.rows(); ++r) {
      const std::string cell = FGr1.textMatrix(r, 2);
      if (cell.empty()) continue;
      const int n = wholeNumber(cell);
      if (n > q) FGr1.setTextMatrix(r, 2, std::to_string(n - 1));
    }
    view.setGeneralListSelected(p, false);
  }

  readFunction(s, view);
  s.rfa.FactorCount = FGr2.rows() - 1;
  CollectExperiments(s);
  writeExperimentCounts(s, FGr1);
  view.setFunctionListHeight(functionListHeightFor(FGr2.rows(), view.windowHeight(), view.functionListHeight()));
  // Row 0 means no factor is current, so the degree labels ask for a row until one is chosen.
  FGr2.setRow(0);
}

void FGr2_DblClick(model::Session& s, FunctionSetupView& view) {
  services::Grid& FGr2 = view.FGr2();
  deact(s);
  view.commandsChanged();
  const int R = FGr2.row(), C = FGr2.col();
  if (R >= 1 && R < FGr2.rows()) {
    const int d = wholeNumber(FGr2.textMatrix(R, 0));
    if (C == 0) {
      if (d > 1) FGr2.setTextMatrix(R, 0, std::to_string(d - 1));
    } else if (C == 1) {
      showDegreeColumn(FGr2);
      FGr2.setTextMatrix(R, 0, std::to_string(d + 1));
    }
  }
  // Only a degree can have changed, so FactorCount, the row numbers in FGr1 and the calculation
  // table's names still hold.
  readFunction(s, view);
}

namespace {

// The degree labels act as a double click in column 1 (raise) or 0 (lower) of the current row.
void degreeLabel(model::Session& s, FunctionSetupView& view, int col) {
  services::Grid& FGr2 = view.FGr2();
  if (FGr2.row() == 0) {
    s.dialogs().message(std::string(kChooseFactorRowMessage));
    return;
  }
  // FGr2_DblClick takes its direction from the current column, so this must be set first.
  FGr2.setCol(col);
  FGr2_DblClick(s, view);
}

}  // namespace

void Ctep1_Click(model::Session& s, FunctionSetupView& view) { degreeLabel(s, view, 1); }

void Ctep01_Click(model::Session& s, FunctionSetupView& view) { degreeLabel(s, view, 0); }

void resetFunctionList(services::Grid& FGr2) {
  if (FGr2.cols() < 3) FGr2.setCols(3);
  FGr2.setRows(1);
  for (int c = 0; c < 3; ++c) FGr2.setTextMatrix(0, c, {});
  FGr2.setRowHeight(0, 300);
  FGr2.setTextMatrix(0, 1, std::string(kFunctionListHeading));
  FGr2.setFixedAlignment(1, 3);
  // Width 0 is also the state showDegreeColumn tests for before it makes room.
  FGr2.setColWidth(0, 0);
  FGr2.setColWidth(1, kFunctionListNameWidth);
  FGr2.setColWidth(2, 400);
}

std::vector<std::string> CClear(model::Session& s, FunctionSetupView& view) {
  const model::Base& b = s.base;
  services::Grid& FGr2 = view.FGr2();
  for (int r = 0; r < FGr2.rows(); ++r)
    for (int c = 0; c < FGr2.cols(); ++c) FGr2.setTextMatrix(r, c, {});
  FGr2.setRows(1);
  s.rfa.labels.Label6.clear();
  services::Grid& FGr1 = view.FGr1();
  for (int r = 0; r < FGr1.rows(); ++r)
    for (int c = 0; c < FGr1.cols(); ++c) FGr1.setTextMatrix(r, c, {});
  view.clearFactorTableColours();
  FGr1.setRows(2);
  fillFactorTableNames(b, FGr1);
  // The heading takes index 0, so parameter i stands at index i, the item number
  // setGeneralListSelected receives.
  std::vector<std::string> items{std::string(kGeneralListHeading)};
  for (int i = 1; i <= b.ParamCount; ++i) items.push_back(clearedGeneralListItem(b, i));
  s.rfa.CriterionParam = 0;
  s.rfa.FactorCount = 0;
  return items;
}

// Rows are appended to FGr2, so it should hold just its heading on entry; leftover rows would be
// counted as factors.
void restoreFunction(model::Session& s, FunctionSetupView& view) {
  if (!functionStillInBase(s)) {
    s.rfa.FactorCount = 0;
    return;
  }
  const model::Base& b = s.base;
  const int m = s.rfa.FactorCount;
  for (int g = 1; g <= m; ++g) {
    const int p = b.TermTable(g, 2);
    const int d = b.TermTable(g, 0);
    // A parameter listed twice is shown once; the function then loses the copy.
    if (!view.FGr1().textMatrix(p, 2).empty()) continue;
    addFactorRow(s, view, p, d);
    if (d > 1) showDegreeColumn(view.FGr2());
    view.setGeneralListSelected(p, true);
  }
  s.rfa.FactorCount = view.FGr2().rows() - 1;
  // Runs after the loop because it rewrites the TermTable the loop reads. With m = 3 and one
  // parameter listed twice, two rows remain and the shorter function is stored.
  if (s.rfa.FactorCount != m) readFunction(s, view);
  view.showFunctionList();
  view.setFunctionListHeight(functionListHeightFor(view.FGr2().rows(), view.windowHeight(), view.functionListHeight()));
  view.FGr2().setRow(0);
}

}  // namespace rfa
