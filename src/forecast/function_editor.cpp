/*
 * Turns the questionnaire and a stored function into grids of text, and writes edits straight into
 * ForecastStore. POKAZ_UST lays out the chosen function; its layout of rows and columns is the one
 * FunctionEntry::target maps back to store cells, so the two must change together. Header edits,
 * typed keys and Delete all finish in changed, which marks the base and refreshes the function
 * under study where it applies. FunctionEntry keeps one entry at a time and needs shown to be
 * called with the displayed function's number, factor count and degree before it takes keys.
 */
#include "forecast/function_editor.h"

#include <cstdlib>

#include "forecast/forecast_store.h"
#include "forecast/function_under_study.h"
#include "forecast/state.h"
#include "model/cp1251.h"
#include "model/number_text.h"
#include "model/session.h"
#include "model/type_names.h"
#include "rfa/state.h"
#include "services/structure_save.h"
#include "stats/number_forms.h"

namespace forecast {

namespace {

// The high bit makes this an index into the system colours rather than a colour value.
constexpr std::uint32_t kButtonFace = 0x8000000Fu;
constexpr std::uint32_t kCoefficientBack = 0x404040u;
constexpr std::uint32_t kCoefficientFore = 0xE0E0E0u;

EditorGrid emptyGrid(int rows, int cols) {
  EditorGrid g;
  g.rows = rows;
  g.cols = cols;
  g.cells.assign(static_cast<std::size_t>(rows), std::vector<EditorCell>(static_cast<std::size_t>(cols)));
  return g;
}

// Gives 0 when CurrentForecast lies outside 1..ForecastCount; callers take 0 as nothing chosen.
int chosenFunction(const model::Session& s) {
  const int k = s.forecast.CurrentForecast;
  return k >= 1 && k <= ForecastCount(s) ? k : 0;
}

// A store change: the base is changed in a way no journal line carries, and a shown function
// under study follows its cells.
void changed(model::Session& s, int k) {
  services::markStructureChanged(s);
  const auto& studied = s.forecast.studied;
  // Equal serials mean no newer fit has replaced the stored function. Without that test an edit in
  // the store would take the study back from the newer fit.
  if (studied && studied->fitSerial == s.rfa.FitSerial && k == s.forecast.CurrentForecast) studyStoredFunction(s, k);
}

// Zero is tested before rounding: an exact 0 gives a blank, while 0.000001 at 5 decimals gives the
// text of a rounded zero.
std::string roundedOrEmpty(const model::Cell& c, int decimals, char sep) {
  const auto v = c.readNumber();
  if (!v || *v == 0) return {};
  return stats::displayText(stats::roundHalfEven(*v, decimals), sep);
}

// Numeric bounds are shown in single precision. Anything else, an empty cell included, goes
// through cellText, so a bound may also be words.
std::string boundText(const model::Cell& c, char sep) {
  if (c.isNumber() && !c.isEmpty()) return stats::displaySingleText(static_cast<float>(c.asNumber()), sep);
  return model::cellText(c, sep);
}

}  // namespace

// The grid has rows for the full capacity, but only those up to ParamCount are filled; the rest
// stay blank and uncoloured.
EditorGrid questionnaireView(const model::Session& s) {
  const model::Base& b = s.base;
  EditorGrid g = emptyGrid(b.ParamCapacity + 1, 7);
  g.at(0, 4).text = "K вес";
  g.at(0, 5).text = "Pmin";
  g.at(0, 6).text = "Pmax";
  for (int p = 1; p <= b.ParamCount && p <= b.ParamCapacity; ++p) {
    const int type = b.ParamTypes(p);
    g.at(p, 0).text = std::to_string(p);
    g.at(p, 1).text = model::cellText(b.ParamNames(p));
    g.at(p, 2).text = std::string(model::typeWord(model::TypeNames, type));
    // Type 10 is coloured like 0 and type 11 like 1; any other type, such as 2, gets the darker
    // grey.
    const std::uint32_t colour = type == 0 || type == 10   ? kButtonFace
                                 : type == 1 || type == 11 ? 0xE0E0E0u
                                                           : 0xC0C0C0u;
    for (int c = 3; c <= 6; ++c) g.at(p, c).back = colour;
  }
  return g;
}

std::vector<std::string> functionNames(const model::Session& s) {
  std::vector<std::string> names;
  for (int k = 1; k <= ForecastCount(s); ++k) names.push_back(functionName(s, k));
  return names;
}

// Not a plain view: it also makes the chosen function the one under study, which affects later
// calculations.
std::optional<FunctionDisplay> POKAZ_UST(model::Session& s) {
  const int k = chosenFunction(s);
  if (k == 0) return std::nullopt;
  studyStoredFunction(s, k);
  const model::Base& b = s.base;
  const char sep = s.formats.decimalSeparator;
  const auto cell = [&s, k](int column, int row) -> const model::Cell& { return storeCell(s, column, row, k); };
  // Damaged or empty counts are brought into range: m cannot pass the store's columns, and neither
  // number goes below 0. Even 0 and 0 give a grid of 2 rows and 5 columns, which still has the
  // constant's cell.
  const int m = std::max(0, std::min(storeWhole(cell(0, Row::FactorCount)), b.ForecastStore.upper1()));
  const int D = std::max(0, storeWhole(cell(0, Row::Degree)));
  FunctionDisplay out;
  EditorGrid& g = out.grid;
  // With m = 3 and D = 2 the grid is 5 by 7: coefficients in columns 3 and 4, bounds in 5 and 6,
  // the constant in row 4. Grid rows are the store's columns, where rows 1..D hold the powers, D +
  // 1 the name, D + 2 and D + 3 the bounds.
  g = emptyGrid(m + 2, D + 5);
  for (int r = 1; r <= m; ++r) {
    const model::Cell& param = cell(r, 0);
    const int p = storeWhole(param);
    const std::string index(model::trimSpaces(model::cellText(param)));
    g.at(r, 0).text = " " + std::to_string(r) + ". (" + index + ")";
    g.at(r, 1).text = model::cellText(cell(r, D + 1));
    for (int d = 1; d <= D; ++d) {
      EditorCell& c = g.at(r, d + 2);
      c.back = kCoefficientBack;
      c.fore = kCoefficientFore;
      c.text = roundedOrEmpty(cell(r, d), 5, sep);
    }
    // A parameter number outside the base counts as numeric here. Only type 0 is marked as having
    // no range.
    const bool quality = b.ParamTypes.inBounds(p) && p <= b.ParamCount && b.ParamTypes(p) == 0;
    if (quality) {
      g.at(r, 2).text = "кач";
    } else {
      g.at(r, 2).text = "чис";
      for (int i = 0; i < 2; ++i) {
        const auto v = cell(r, D + 2 + i).readNumber();
        if (v) g.at(r, D + 3 + i).text = stats::displayText(stats::roundHalfEven(*v, 2), sep);
      }
    }
  }
  const double constant = cell(0, Row::Constant).readNumber().value_or(0);
  const std::string constantText = stats::displayText(stats::roundHalfEven(constant, 3), sep);
  g.at(m + 1, 1).text = "CONST";
  g.at(m + 1, 3).text = constantText;
  FunctionBoxes& x = out.boxes;
  x.Txt1 = model::cellText(cell(0, Row::Name), sep);
  x.Tconst = constantText;
  x.ADEKBA = model::cellText(cell(0, Row::Adequacy), sep);
  x.HiGr = model::cellText(cell(0, Row::UpperName), sep);
  x.LowGr = model::cellText(cell(0, Row::LowerName), sep);
  x.HiGr2 = boundText(cell(0, Row::UpperBound), sep);
  x.LowGr2 = boundText(cell(0, Row::LowerBound), sep);
  return out;
}

void setHeaderText(model::Session& s, int row, const std::string& text) {
  const int k = chosenFunction(s);
  if (k == 0 || !s.base.ForecastStore.inBounds(0, row, k)) return;
  s.base.ForecastStore(0, row, k) = model::Cell::text(text);
  changed(s, k);
}

void setHeaderNumber(model::Session& s, int row, const std::string& text) {
  const int k = chosenFunction(s);
  if (k == 0 || !s.base.ForecastStore.inBounds(0, row, k)) return;
  model::Cell& c = s.base.ForecastStore(0, row, k);
  if (text.empty()) {
    c.clear();
  } else {
    const auto v = model::parseNumber(text, s.formats.decimalSeparator);
    // Leaves before changed, so a half-typed number neither alters the cell nor marks the base.
    if (!v) return;
    c = model::Cell::number(*v);
  }
  changed(s, k);
}

// Has to follow each layout, since target works from these sizes. It also ends a running entry, so
// the next key starts afresh.
void FunctionEntry::shown(int k, int m, int degree) {
  k_ = k;
  m_ = m;
  degree_ = degree;
  active_ = false;
}

// Maps a grid cell to the store with the axes swapped. With m = 3 and degree 2, cell (2, 4) is
// column 2, power 2, and cell (4, 3) is the constant.
std::optional<FunctionEntry::Target> FunctionEntry::target(int row, int col) const {
  if (k_ == 0) return std::nullopt;
  if (row >= 1 && row <= m_ && col >= 3 && col <= degree_ + 2) return Target{row, col - 2, 5};
  if (row == m_ + 1 && col == 3) return Target{0, Row::Constant, 3};
  return std::nullopt;
}

// Does nothing while typing goes on in the same cell, which keeps before_ at the value Esc must
// restore. A new entry begins empty, so typing replaces the old value instead of extending it;
// this must run before store overwrites the cell.
void FunctionEntry::start(model::Session& s, int row, int col, const Target& t) {
  if (active_ && row == row_ && col == col_) return;
  active_ = true;
  row_ = row;
  col_ = col;
  negative_ = point_ = false;
  whole_.clear();
  decimals_.clear();
  before_ = storeCell(s, t.column, t.row, k_);
}

std::string FunctionEntry::entryText(char separator) const {
  std::string text = negative_ ? "-" : "";
  text += whole_;
  if (point_) text += separator + decimals_;
  return text;
}

// An entry without digits empties the cell, even if it holds a sign or a decimal mark.
void FunctionEntry::store(model::Session& s, const Target& t) {
  if (!s.base.ForecastStore.inBounds(t.column, t.row, k_)) return;
  model::Cell& c = s.base.ForecastStore(t.column, t.row, k_);
  if (whole_.empty() && decimals_.empty()) {
    c.clear();
  } else {
    // A point is used whatever separator is displayed, and missing parts are filled with 0: "-"
    // and decimals "5" give "-0.50", while "12" alone gives "12.0".
    const std::string digits = (negative_ ? "-" : "") + (whole_.empty() ? "0" : whole_) + "." + decimals_ + "0";
    c = model::Cell::number(std::strtod(digits.c_str(), nullptr));
  }
  changed(s, k_);
}

std::string FunctionEntry::withMark(const model::Session& s) const {
  return entryText(s.formats.decimalSeparator) + kTypingMark;
}

std::optional<std::string> FunctionEntry::key(model::Session& s, int row, int col, int code) {
  // Esc is exempt so that an entry can still be undone in function k_ after another one was
  // chosen.
  if (code != 27 && k_ != chosenFunction(s)) return std::nullopt;
  const auto t = target(row, col);
  if (!t) return std::nullopt;
  // Both flags describe the entry before this key, so they must be taken before start clears it.
  const bool digits = !whole_.empty() || !decimals_.empty();
  const bool here = active_ && row == row_ && col == col_;
  if (code == 27) {
    if (!here) return std::nullopt;
    active_ = false;
    if (s.base.ForecastStore.inBounds(t->column, t->row, k_)) {
      s.base.ForecastStore(t->column, t->row, k_) = before_;
      changed(s, k_);
    }
    const char sep = s.formats.decimalSeparator;
    // A zero constant is shown as a number, a zero coefficient as a blank, the same as in
    // POKAZ_UST.
    if (t->column == 0) return stats::displayText(stats::roundHalfEven(before_.readNumber().value_or(0), 3), sep);
    return roundedOrEmpty(before_, t->decimals, sep);
  }
  if (code >= '0' && code <= '9') {
    start(s, row, col, *t);
    (point_ ? decimals_ : whole_) += static_cast<char>(code);
    store(s, *t);
    return withMark(s);
  }
  // Comma, point, slash, space and the characters <, > and ? all act as the decimal mark. A second
  // mark is refused. Nothing is stored, since "12" and "12," have the same value.
  if (code == 44 || code == 60 || code == 46 || code == 62 || code == 47 || code == 63 || code == 32) {
    start(s, row, col, *t);
    if (point_) return std::nullopt;
    point_ = true;
    return withMark(s);
  }
  if (code == '-') {
    start(s, row, col, *t);
    negative_ = !negative_;
    // A leading "-" leaves the old value in the store until the first digit arrives; only a number
    // already being typed changes sign at once.
    if (here && digits) store(s, *t);
    return withMark(s);
  }
  if (code == 8) {
    if (!here) return std::nullopt;
    // Takes the entry apart from its end: "-1,5" becomes "-1,", then "-1", then "-", then nothing.
    if (!decimals_.empty()) decimals_.pop_back();
    else if (point_) point_ = false;
    else if (!whole_.empty()) whole_.pop_back();
    else if (negative_) negative_ = false;
    else return std::nullopt;
    // Uses the state before the key, so removing the last digit still reaches store and empties
    // the cell.
    if (digits) store(s, *t);
    return withMark(s);
  }
  return std::nullopt;
}

// Ends the entry as well, so a following Esc finds nothing to restore and a following digit begins
// a new number.
std::optional<std::string> FunctionEntry::deleteKey(model::Session& s, int row, int col) {
  if (k_ != chosenFunction(s)) return std::nullopt;
  const auto t = target(row, col);
  if (!t || !s.base.ForecastStore.inBounds(t->column, t->row, k_)) return std::nullopt;
  active_ = false;
  s.base.ForecastStore(t->column, t->row, k_).clear();
  changed(s, k_);
  return std::string(kTypingMark);
}

}  // namespace forecast
