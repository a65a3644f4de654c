#pragma once
// The function editor's logic: the questionnaire view and the view of a stored function in
// its grid, the boxes of the function's header, and the number entry of its coefficient and
// constant cells. Every change goes straight into the store.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/cell.h"

namespace model {
class Session;
}

namespace forecast {

// The mark of a cell being typed in.
inline constexpr const char* kTypingMark = "…";

struct EditorCell {
  std::string text;
  std::optional<std::uint32_t> back;  // &HBBGGRR or a system colour
  std::optional<std::uint32_t> fore;
};

// The texts and colours of the editor's grid, cell [row][column].
struct EditorGrid {
  int rows = 0;
  int cols = 0;
  std::vector<std::vector<EditorCell>> cells;
  EditorCell& at(int r, int c) { return cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }
  const EditorCell& at(int r, int c) const { return cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }
};

// ParamCapacity + 1 rows of 7 columns: each parameter's number, name and type, its cells in
// columns 3 to 6 coloured by its type, and the headers of columns 4 to 6.
EditorGrid questionnaireView(const model::Session& s);

// The names of the stored functions, in order.
std::vector<std::string> functionNames(const model::Session& s);

// The boxes of the function's header.
struct FunctionBoxes {
  std::string Txt1, Tconst, ADEKBA, HiGr, LowGr, HiGr2, LowGr2;
};

struct FunctionDisplay {
  EditorGrid grid;  // m + 2 rows, D + 5 columns
  FunctionBoxes boxes;
};

// POKAZ_UST: function CurrentForecast becomes the function under study and is laid out;
// nothing when no stored function is chosen.
std::optional<FunctionDisplay> POKAZ_UST(model::Session& s);

// The boxes that write the header: the name (row 3), the adequacy text (5) and the state
// names (6, 7) take their whole text; the constant (1) and the bounds (9, 10) take the number
// their text reads as with the system separator, an empty box empties the row, and a text that
// is not yet a number ("-") leaves it. Nothing without a chosen function.
void setHeaderText(model::Session& s, int row, const std::string& text);
void setHeaderNumber(model::Session& s, int row, const std::string& text);

// The number entry of the function view's cells: rows 1..m of columns 3..D + 2 edit the
// coefficients, the constant's cell (row m + 1, column 3) edits the constant; no other cell
// takes keys. Each cell starts its own entry; "-" turns the sign; Backspace takes back the
// last character; Esc gives the cell back its value from before the entry.
class FunctionEntry {
 public:
  // The function laid out by the last display (0: none).
  void shown(int k, int m, int degree);
  // A character key (an ANSI code) in cell (row, col): the text the cell shows now, or
  // nothing when the key changed nothing.
  std::optional<std::string> key(model::Session& s, int row, int col, int code);
  // Delete: the cell's value emptied; the cell shows the mark alone.
  std::optional<std::string> deleteKey(model::Session& s, int row, int col);

 private:
  struct Target {
    int column = 0;
    int row = 0;
    int decimals = 0;  // how its value is shown
  };
  std::optional<Target> target(int row, int col) const;
  void start(model::Session& s, int row, int col, const Target& t);
  std::string entryText(char separator) const;
  void store(model::Session& s, const Target& t);
  std::string withMark(const model::Session& s) const;

  int k_ = 0, m_ = 0, degree_ = 0;
  bool active_ = false;
  int row_ = -1, col_ = -1;
  bool negative_ = false;
  bool point_ = false;
  std::string whole_, decimals_;
  model::Cell before_;  // the cell's value when the entry began
};

}  // namespace forecast
