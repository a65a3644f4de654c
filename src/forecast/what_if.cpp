/*
 * Holds a trial value for each parameter in record 0 of the value table, next to its shown text in
 * cells_, and computes the function under study from them. keyPress, pickState and chooseRecord
 * change both, but ComputeWhatIf reads only the values. Picking a state or a record computes at
 * once, while typing waits for Enter. load empties the row and forgets F and the reference;
 * FillWhatIfGrid works from the experiments and the function and leaves the trial values alone.
 */
#include "forecast/what_if.h"

#include <algorithm>
#include <cmath>

#include "forecast/forecast_store.h"
#include "forecast/function_under_study.h"
#include "forecast/state.h"
#include "model/number_text.h"
#include "model/session.h"
#include "rfa/state.h"
#include "stats/number_forms.h"

namespace forecast {

namespace {

// cellText returns a reference, so a parameter outside cells_ needs an empty text that outlives
// the call.
const std::string kNoText;

// The number a what-if value denotes: a number, or a text read with a comma or a point.
std::optional<double> valueOf(const model::Cell& c) {
  if (c.isEmpty()) return std::nullopt;
  if (c.isNumber()) return c.asNumber();
  std::string text(c.textView());
  // A number still being typed may end in its separator: "12," is read as "12,0", so the value
  // stays 12 until the next digit.
  if (!text.empty() && (text.back() == ',' || text.back() == '.')) text += '0';
  return model::parseNumberPointOrComma(text);
}

std::optional<double> textNumber(const std::string& text) { return valueOf(model::Cell::text(text)); }

model::Cell& whatIfValue(model::Session& s, int p) { return s.base.ValueTable(p, 0); }

bool numberParam(const model::Base& b, int p) {
  return b.ParamTypes.inBounds(p) && b.ParamTypes(p) == model::ParamType::Number;
}

std::string rounded3(double v, char sep) { return stats::displayText(stats::roundHalfEven(v, 3), sep); }

}  // namespace

std::string whatIfNumberText(double v) {
  return stats::cutAmongDecimals(stats::pointText(std::floor(v * 100000) / 100000), 8);
}

std::string whatIfRangeText(double v) { return stats::pointText(std::floor(v * 10000) / 10000); }

std::string whatIfRowCaption(int p, const std::string& name) {
  return (p < 10 ? "  " : " ") + std::to_string(p) + ". " + name;
}

std::vector<std::string> WhatIf::load(model::Session& s) {
  model::Base& b = s.base;
  cells_.assign(static_cast<std::size_t>(std::max<int>(b.ParamCount, 0)) + 1, std::string());
  // Record 0 belongs to the base and may hold values from earlier use. The loop stops at the
  // table's own bound as well as at ParamCount.
  for (int p = 0; p <= b.ParamCount && p <= b.ValueTable.paramUpper(); ++p) whatIfValue(s, p).clear();
  f_.reset();
  reference_.reset();
  fText_.clear();
  referenceText_.clear();
  changeText_.clear();
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(std::max(b.RecordCount, 0)));
  // Index 0 of the result is record 1, whereas chooseRecord takes the record number itself.
  for (int r = 1; r <= b.RecordCount; ++r) names.push_back(model::cellText(b.ValueTable(0, r)));
  return names;
}

std::string WhatIf::criterionName(const model::Session& s) const {
  const int c = functionUnderStudy(s).criterion;
  return s.base.ParamNames.inBounds(c) ? model::cellText(s.base.ParamNames(c)) : std::string();
}

std::vector<std::string> WhatIf::factorNames(const model::Session& s) const {
  const FunctionUnderStudy f = functionUnderStudy(s);
  std::vector<std::string> names;
  for (int g = 1; g <= f.factorCount(); ++g) {
    const int p = f.params[static_cast<std::size_t>(g)];
    names.push_back(s.base.ParamNames.inBounds(p) ? model::cellText(s.base.ParamNames(p)) : std::string());
  }
  return names;
}

// Works in two steps, both giving rows indexed by parameter: first the range of each number
// parameter over the experiments, then the figures of each factor, placed in the row of the
// factor's parameter.
WhatIfFigures WhatIf::FillWhatIfGrid(model::Session& s) {
  const model::Base& b = s.base;
  const int np = b.ParamCount;
  const char sep = s.formats.decimalSeparator;
  auto& lo = s.forecast.ParamExperimentMin;
  auto& hi = s.forecast.ParamExperimentMax;
  lo.assign(static_cast<std::size_t>(std::max(np, 0)) + 1, std::nullopt);
  hi.assign(lo.size(), std::nullopt);
  WhatIfFigures out;
  out.range.assign(lo.size(), std::string());
  out.factor.assign(lo.size(), std::vector<std::string>());
  const int n = std::min<int>(s.rfa.ExperimentCount, b.ExperimentList.upper());
  for (int p = 1; p <= np; ++p) {
    if (!numberParam(b, p)) continue;
    const auto& column = b.ValueTable.column(p);
    std::optional<double> a, z;
    for (int e = 1; e <= n; ++e) {
      const auto r = static_cast<std::size_t>(b.ExperimentList(e));
      // A column may hold fewer elements than there are records. A negative record number turns
      // into a huge unsigned one and is skipped here too.
      if (r >= column.size()) continue;
      const model::Cell& c = column[r];
      // Texts and empty cells are left out rather than counted as 0, which would pull the range
      // towards 0. With no number at all, both bounds and the range text stay empty.
      if (!c.isNumber() || c.isEmpty()) continue;
      const double v = c.asNumber();
      if (!a || v < *a) a = v;
      if (!z || v > *z) z = v;
    }
    lo[static_cast<std::size_t>(p)] = a;
    hi[static_cast<std::size_t>(p)] = z;
    // Only the text is cut to four decimals: 0.12345 is cut to 0.1234, while lo and hi keep the
    // full number.
    if (a && z) out.range[static_cast<std::size_t>(p)] = whatIfRangeText(*a) + " ..." + whatIfRangeText(*z);
  }
  const FunctionUnderStudy f = functionUnderStudy(s);
  for (int g = 1; g <= f.factorCount(); ++g) {
    const int p = f.params[static_cast<std::size_t>(g)];
    if (p < 1 || p > np) continue;
    std::vector<std::string> row(8);
    // These four figures come from the fit's own arrays, not from f, so they stay blank for a
    // stored function.
    if (!f.stored) {
      if (const auto w = numberAt(s.rfa.FactorWeight, g)) row[0] = rounded3(*w, sep);
      const auto fmax = numberAt(b.FactorFmax, g), fmin = numberAt(b.FactorFmin, g);
      if (fmax && fmin) row[1] = stats::displayText(std::floor(1000 * (*fmax - *fmin)) / 1000, sep);
      if (const auto x = numberAt(b.FactorXatFmin, g)) row[4] = rounded3(*x, sep);
      if (const auto x = numberAt(b.FactorXatFmax, g)) row[5] = rounded3(*x, sep);
    }
    const auto& c = f.coefficients[static_cast<std::size_t>(g)];
    if (numberParam(b, p) && c.size() > 1) row[2] = rounded3(c[1], sep);
    if (const auto& v = f.pmin[static_cast<std::size_t>(g)]) row[6] = rounded3(*v, sep);
    if (const auto& v = f.pmax[static_cast<std::size_t>(g)]) row[7] = rounded3(*v, sep);
    // Rows go by parameter, so when factors 2 and 5 share parameter 7, row 7 shows factor 5, the
    // later one.
    out.factor[static_cast<std::size_t>(p)] = std::move(row);
  }
  return out;
}

void WhatIf::ComputeWhatIf(model::Session& s) {
  const FunctionUnderStudy f = functionUnderStudy(s);
  double F = f.constant;
  for (int g = 1; g <= f.factorCount(); ++g) {
    const int p = f.params[static_cast<std::size_t>(g)];
    std::optional<double> x;
    // A parameter outside 1..ParamCount counts as missing. A quality parameter enters the sum as
    // its state number.
    if (p >= 1 && p <= s.base.ParamCount) x = valueOf(whatIfValue(s, p));
    // The first missing value ends the sum, so one message appears however many are missing. The
    // trial values stay, and the user can fill the gap and compute again.
    if (!x) {
      f_.reset();
      reference_.reset();
      fText_.clear();
      referenceText_.clear();
      changeText_.clear();
      s.dialogs().message(kIncompleteDataMessage);
      return;
    }
    F += f.partial(g, *x);
  }
  f_ = F;
  fText_ = whatIfNumberText(F);
  showChange();
}

void WhatIf::showChange() {
  if (!f_) return;
  // Without a reference the change is F itself. The difference is taken from the full numbers and
  // cut afterwards, so its last digit may differ from that of the two shown texts subtracted.
  changeText_ = whatIfNumberText(*f_ - reference_.value_or(0));
}

void WhatIf::chooseRecord(model::Session& s, int r) {
  model::Base& b = s.base;
  if (r < 1 || r > b.RecordCount) return;
  const char sep = s.formats.decimalSeparator;
  for (int p = 1; p <= b.ParamCount; ++p) {
    model::Cell& value = whatIfValue(s, p);
    // Cleared first, so a cell that is empty in the record becomes a missing value instead of
    // keeping the previous one.
    value.clear();
    std::string text;
    const model::Cell& v = b.ValueTable(p, r);
    if (!v.isEmpty()) {
      const int type = b.ParamTypes(p);
      if (type == model::ParamType::Number) {
        text = model::cellText(v, sep);
      } else if (type == model::ParamType::Quality && v.isNumber()) {
        const double k = v.asNumber();
        // The text needs a whole state number with a name: 2 can show one, 2.5 leaves the text
        // blank. The value is copied below in both cases.
        if (k >= 1 && k <= b.MenuRowCount && k == std::floor(k) && b.StateNames.inBounds(p, static_cast<int>(k)))
          text = model::cellText(b.StateNames(p, static_cast<int>(k)));
      }
      value = v;
    }
    setCell(p, std::move(text));
  }
  const int c = functionUnderStudy(s).criterion;
  reference_.reset();
  referenceText_.clear();
  if (c >= 1 && c <= b.ParamCount) {
    if (const auto v = valueOf(b.ValueTable(c, r))) {
      reference_ = *v;
      referenceText_ = whatIfNumberText(*v);
    }
  }
  // Has to follow the reference, because ComputeWhatIf ends by showing the change against it. If
  // the record lacks a factor's value, this call clears the reference again.
  ComputeWhatIf(s);
}

bool WhatIf::keyPress(model::Session& s, int row, int col, int code) {
  if (col != 1) return false;
  // Handled before the row check, so Enter also computes from a quality row, where the other keys
  // do nothing.
  if (code == 13) {
    ComputeWhatIf(s);
    return true;
  }
  const model::Base& b = s.base;
  if (row < 1 || row > b.ParamCount || !numberParam(b, row)) return false;
  std::string text = cellText(row);
  model::Cell& value = whatIfValue(s, row);
  // Reads the whole text anew after each edit. Unreadable text empties the value, so F reports it
  // missing rather than using the number from before the edit.
  const auto denote = [&value](const std::string& t) {
    const auto v = textNumber(t);
    if (v) value = model::Cell::number(*v);
    else value.clear();
  };
  if (code == 8) {
    if (text.empty()) return false;
    text.pop_back();
    if (text.empty() || text == "-") value.clear();
    else denote(text);
  } else if (code >= '0' && code <= '9') {
    text += static_cast<char>(code);
    denote(text);
  } else if (code == ',' || code == '.') {
    // A point is entered as a comma, and a second separator is refused before the text or the
    // value changes.
    if (text.find(',') != std::string::npos) return false;
    text += ',';
    if (text != "," && text != "-,") denote(text);
  } else if (code == '-') {
    // The minus switches the sign wherever it is typed: "12" becomes "-12", and a second press
    // gives "12" again.
    if (!text.empty() && text.front() == '-') text.erase(0, 1);
    else text.insert(0, "-");
    if (text != "-" && !text.empty()) denote(text);
  } else {
    return false;
  }
  setCell(row, std::move(text));
  return true;
}

std::optional<WhatIf::StateList> WhatIf::stateList(const model::Session& s, int row, int col) const {
  const model::Base& b = s.base;
  if (col != 1 || row < 1 || row > b.ParamCount || b.ParamTypes(row) != model::ParamType::Quality) return std::nullopt;
  StateList list;
  for (int k = 1; k <= b.MenuRowCount && b.StateNames.inBounds(row, k); ++k) {
    const model::Cell& name = b.StateNames(row, k);
    // Stopping at the first empty name leaves no gaps, so list index k - 1 is always state k,
    // which pickState relies on.
    if (name.isEmpty()) break;
    list.states.push_back(model::cellText(name));
  }
  // Four states give a height of 1260; seven would need 2205 and are held at 1950.
  list.height = std::min(315 * static_cast<int>(list.states.size()), 1950);
  return list;
}

void WhatIf::pickState(model::Session& s, int row, int index) {
  const auto list = stateList(s, row, 1);
  if (!list || index < 0 || index >= static_cast<int>(list->states.size())) return;
  // States count from 1, so index 0 is stored as 1, the same form in which chooseRecord reads a
  // state from a record.
  whatIfValue(s, row) = model::Cell::number(index + 1);
  setCell(row, list->states[static_cast<std::size_t>(index)]);
  ComputeWhatIf(s);
}

void WhatIf::fixReference(bool fromButton) {
  if (!f_) {
    reference_.reset();
    referenceText_.clear();
    if (fromButton) changeText_ = "0";
    return;
  }
  // Later changes are measured from here: with 12.5 fixed, an F of 13 shows 0.5.
  reference_ = f_;
  referenceText_ = fText_;
  if (fromButton) changeText_ = "0";
}

// The reference returned points into cells_, so it must not be kept across load or setCell, which
// may move or replace the texts.
const std::string& WhatIf::cellText(int p) const {
  return p >= 0 && p < static_cast<int>(cells_.size()) ? cells_[static_cast<std::size_t>(p)] : kNoText;
}

void WhatIf::setCell(int p, std::string text) {
  if (p < 0) return;
  if (p >= static_cast<int>(cells_.size())) cells_.resize(static_cast<std::size_t>(p) + 1);
  cells_[static_cast<std::size_t>(p)] = std::move(text);
}

}  // namespace forecast
