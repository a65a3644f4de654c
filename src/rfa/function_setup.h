#pragma once
// Setting up the weight function in the analysis window: a click on the factor table (or
// the general list) adds a parameter as a factor or takes it out, a double click on the
// function list lowers or raises a factor's degree, the degree labels do the same for the
// current row, and the reset empties the lists. The factor table's column 2, the
// calculation table and the general list's selection mirror the function list; every edit
// reads the list into TermTable and a fresh CoefficientTable and waits for a new fit.

#include <string>
#include <string_view>
#include <vector>

#include "rfa/rfa_window.h"

namespace model {
class Session;
}

namespace services {
class Grid;
}

namespace rfa {

inline constexpr std::string_view kChooseFactorRowMessage = "УКАЖИТЕ ПАРАМЕТР";
inline constexpr int kFunctionListNameWidth = 2050;
inline constexpr int kDegreeColumnWidth = 200;

// The parts of the window the set-up works on.
class FunctionSetupView {
 public:
  virtual ~FunctionSetupView() = default;
  virtual services::Grid& FGr1() = 0;
  virtual services::Grid& FGr2() = 0;
  // Selects or clears an item of the general list without raising its click.
  virtual void setGeneralListSelected(int item, bool on) = 0;
  // The factor hint hidden, the function list and the degree panel shown.
  virtual void showFunctionList() {}
  virtual int windowHeight() const { return 0; }
  // The function list's height in twips; the degree panel follows its bottom.
  virtual int functionListHeight() const { return 0; }
  virtual void setFunctionListHeight(int) {}
  // The result commands after deact.
  virtual void commandsChanged() {}
  // The factor table's cell colours back to the grid's own (the reset).
  virtual void clearFactorTableColours() {}
};

// The function list's height for its row count: 285 twips a row and 200, kept while it
// would reach the window's height less 2500.
int functionListHeightFor(int rows, int windowHeight, int currentHeight);

// FGr1_Click for factor-table row p (the parameter index). A refused parameter shows its
// message, loses its general-list selection and changes nothing else.
void FGr1_Click(model::Session& s, FunctionSetupView& view, FanWindowState& w, int p);

// FGr2_DblClick at the function list's current cell: column 0 lowers the degree (not below
// 1), column 1 raises it and shows the degree column; every double click runs deact.
void FGr2_DblClick(model::Session& s, FunctionSetupView& view);

// The degree labels: raise (Ctep1) or lower (Ctep01) the current row's degree, or ask for a
// row.
void Ctep1_Click(model::Session& s, FunctionSetupView& view);
void Ctep01_Click(model::Session& s, FunctionSetupView& view);

// The function list's rows as AAKK reads them.
std::vector<struct FunctionListRow> functionListRows(const services::Grid& FGr2);

// The function list's heading row and widths, as the load leaves it: one row, degree column
// hidden.
void resetFunctionList(services::Grid& FGr2);

// CClear_Click's part of the shared state and the lists' texts: no criterion, no factors,
// the factor table with the plain names, the general list's items with the reset's marks
// (heading first) and the function list emptied.
std::vector<std::string> CClear(model::Session& s, FunctionSetupView& view);

// The function of the base's tables shown again in the lists after the window's load: the
// function list, the factor table's marks, the calculation table's names and the general
// list's selection. When a factor's parameter is gone the function is reset instead.
void restoreFunction(model::Session& s, FunctionSetupView& view);

}  // namespace rfa
