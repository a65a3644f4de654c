#pragma once
// The what-if calculator: a value for every factor of the function under study, typed,
// picked from a state list or taken from a record, and the function's value F for them,
// compared with a fixed reference. The values live in record 0 of the value table, which no
// record occupies; an empty value there is a missing one.

#include <optional>
#include <string>
#include <vector>

namespace model {
class Session;
}

namespace forecast {

inline constexpr const char* kIncompleteDataMessage = " Нет полного набора данных ";

// Int(v × 100000) / 100000 in the point form, cut to 8 characters among its decimals only
// (the whole part and an exponent form stay whole): −1.234567 gives "-1.23457".
std::string whatIfNumberText(double v);
// Int(v × 10000) / 10000 in the point form, uncut.
std::string whatIfRangeText(double v);

// Column 0 of the grid: "  5. name", " 12. name".
std::string whatIfRowCaption(int p, const std::string& name);

inline constexpr const char* kWhatIfHeaders[8] = {" ВЕС(F)",    "изм(F)",     "K(вес)", "порядок",
                                                  "Xопт(Fmin)", "Xопт(Fmax)", "Pmin",   "Pmax"};

// The grid's columns 2..10 after an activation, per row 1..ParamCount (index 0 unused).
struct WhatIfFigures {
  std::vector<std::string> range;                // column 2
  std::vector<std::vector<std::string>> factor;  // columns 3..10, empty where no factor stands
};

class WhatIf {
 public:
  // Load: the what-if row emptied; the record names for the record list, records 1..N.
  std::vector<std::string> load(model::Session& s);
  // Activation: the ranges over the experiments and the factors' figures.
  WhatIfFigures FillWhatIfGrid(model::Session& s);
  std::string criterionName(const model::Session& s) const;
  std::vector<std::string> factorNames(const model::Session& s) const;

  // ComputeWhatIf: F over the what-if row; a missing factor value says kIncompleteDataMessage
  // and empties F, the reference and the change.
  void ComputeWhatIf(model::Session& s);
  // The values of record r (1..N) and its criterion value as the reference; then F.
  void chooseRecord(model::Session& s, int r);
  // A character key in cell (row, col); Enter (13) computes. True when the key did something.
  bool keyPress(model::Session& s, int row, int col, int code);
  // The states of a quality parameter's row when the current cell is in column 1, with the
  // list's height in twips; nothing hides the list.
  struct StateList {
    std::vector<std::string> states;
    int height = 0;
  };
  std::optional<StateList> stateList(const model::Session& s, int row, int col) const;
  // A state picked for the row's parameter (index from 0); then F.
  void pickState(model::Session& s, int row, int index);
  // The reference takes F: Command1 shows the change "0", a drop keeps the change.
  void fixReference(bool fromButton);

  // What the value column and the three value labels show.
  const std::string& cellText(int p) const;
  const std::string& fText() const { return fText_; }
  const std::string& referenceText() const { return referenceText_; }
  const std::string& changeText() const { return changeText_; }
  std::optional<double> F() const { return f_; }

 private:
  void setCell(int p, std::string text);
  void showChange();

  std::vector<std::string> cells_;
  std::optional<double> f_;
  std::optional<double> reference_;
  std::string fText_, referenceText_, changeText_;
};

}  // namespace forecast
