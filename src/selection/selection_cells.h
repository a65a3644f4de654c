#pragma once
// What the cells of the selection windows show: one cell per parameter with its name, the
// condition controls of its type filled from ConditionMatrix and ConditionTexts, and, after
// a run of the selection, the counts and sums of the current selection. The windows apply
// these models to their controls; nothing here touches a window.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace model {
class Session;
struct Base;
}  // namespace model

namespace selection {

// The two selection windows: the main one (VIB2_COM) and its older twin (VIB2).
enum class WindowKind { Main, Old };

// Colour numbers &HBBGGRR.
constexpr std::uint32_t colourNumber(int r, int g, int b) {
  return static_cast<std::uint32_t>(r & 0xFF) | static_cast<std::uint32_t>(g & 0xFF) << 8 |
         static_cast<std::uint32_t>(b & 0xFF) << 16;
}
inline constexpr std::uint32_t kDarkRed = colourNumber(192, 0, 0);
inline constexpr std::uint32_t kLightCyan = colourNumber(192, 255, 255);
inline constexpr std::uint32_t kLightGreen = colourNumber(0, 255, 0);
inline constexpr std::uint32_t kBrightWhite = colourNumber(255, 255, 255);
inline constexpr std::uint32_t kLightGrey = colourNumber(192, 192, 192);
inline constexpr std::uint32_t kBlack = colourNumber(0, 0, 0);

// The cells of the old window, and the first cell that holds no design template.
inline constexpr int kOldWindowCells = 20;
// The height of the old window's state lists that leaves their count captions clear below them.
inline constexpr int kOldListHeightAboveCaption = 1390;

// How the controls of a cell show its parameter's condition.
enum class CellKind {
  Empty,    // a parameter beyond ParamCount: nothing but (old window) the count caption
  Quality,  // the state list
  Bounds,   // number and date: two bound boxes, four operator labels, the count label
  Text,     // the fragment caption and box
  NameOnly  // every other type: only the name label and the count caption
};

// One row of a state list: its text and the state it stands for.
struct StateRow {
  std::string text;
  int state = 0;
  bool selected = false;
  bool operator==(const StateRow&) const = default;
};

struct BoundBox {
  std::string text;
  std::uint32_t back = kLightGrey;  // bright white while the bound is set
  bool operator==(const BoundBox&) const = default;
};

struct CellModel {
  CellKind kind = CellKind::Empty;
  int param = 0;
  // The name label: "12.Возраст"; hidden for an empty cell.
  std::string name;
  std::uint32_t nameBack = kLightCyan;
  std::optional<std::uint32_t> nameFore;  // unset: the label keeps its text colour
  // Quality: the rows of named states, and a height for a list taller than the standard.
  std::vector<StateRow> states;
  std::optional<int> listHeight;
  // Bounds: the boxes, which operator label of each pair is framed, the count label.
  BoundBox low, high;
  bool strictLow = false, strictHigh = false;
  std::string countLabel;
  // Text: the fragment.
  std::string fragment;
  // The count caption below the cell; moved to 10 below the list when the list is tall.
  bool captionVisible = false;
  std::string caption;
  bool operator==(const CellModel&) const = default;
};

// What the painter reads of its window besides the session.
struct CellDisplay {
  WindowKind kind = WindowKind::Main;
  bool markedOnly = false;      // MarkedOnlyMode, or the old window's own mode
  int columns = 7;              // GridColumns (main window)
  int windowHeight = 0;         // twips (main window's tall lists)
  bool oldShowMissing = false;  // the old window's box SSCheck1
};

struct CellPage {
  std::vector<CellModel> cells;  // cells 1..n as elements 0..n-1
  int markedCount = 0;
  bool vscrollVisible = true;  // main window only
  bool operator==(const CellPage&) const = default;
};

// The cells the painter fills: the main window's columns × rows, the old window's twenty,
// at most ParamCapacity.
int paintedCellCount(const model::Base& b, WindowKind kind, int gridCells);

// The parameter cell i (1-based) shows: CellParamList(i) in marked-only mode, else the
// offset CellParamList(0) + i.
int cellParam(const model::Session& s, bool markedOnly, int i);

// Pg: the models of cells 1..gridCells (the main window; the old window paints its twenty).
// markedCount is the window's marked count, kept when every cell shows a marked parameter.
CellPage paintCells(const model::Session& s, const CellDisplay& display, int gridCells, int markedCount);

// VIBOR: CellParamList(1..ParamCount) := the marked parameters in ascending order, then 0;
// element 0 (the offset) stays. Returns the marked parameters.
std::vector<int> rebuildMarkedList(model::Session& s);

// CellParamList sized 0..ParamCapacity (kept when it is already).
void ensureCellParamList(model::Session& s);

// The item of parameter p in the main window's parameter list FGr7.
std::string paramListItem(const model::Base& b, int p);

// The digits of a whole number in groups of three, joined by the system's group separator.
std::string groupedDigits(long long whole, const std::string& group);
// A number rounded to a whole (a half to the even neighbour) with the system's digit grouping.
std::string groupedWhole(double value, const std::string& group);

}  // namespace selection
