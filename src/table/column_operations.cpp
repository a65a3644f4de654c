/*
 * Rewrites whole columns of the base's value table: arithmetic, rounding, replacing, cutting,
 * filling, numbering and a summary over parameters 70 to 92. The free functions do the work on the
 * session; each makes its checks before its first write, so a false return leaves the base as it
 * was, and a run that goes through ends with the base marked as edited. ColumnOperations holds the
 * state of the window that drives them. A menu item sets the operation code and the shown fields,
 * the check boxes adjust those fields, and Command1_Click hands the boxes to the function for the
 * code and then refreshes the table.
 */
#include "table/column_operations.h"

#include <algorithm>
#include <cmath>

#include "model/cp1251.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "services/typed_values.h"

namespace table {
namespace {

using model::Cell;

constexpr const char* kNoSelectionText = "Сначала задайте выборку данных";
constexpr const char* kStepText = "Шаг округления задайте числом, не равным 0";
constexpr const char* kNoSummaryColumnsText = "В базе нет пунктов 70 - 94";
constexpr const char* kSummaryQuestion = "Записать в пункты 93 и 94 всех записей итог пунктов 70 - 92?";

// Parameter 0, the record names, passes here; a caller that must not touch the names has to test
// for it itself, as NUMERACIA and Combo3_KeyUp do. A list without a choice holds -1 and fails.
bool validParam(const model::Session& s, int p) {
  return p >= 0 && p <= s.base.ParamCapacity && s.base.ValueTable.inBounds(p, 0) && s.base.ParamTypes.inBounds(p);
}

// The last record of 1..RecordCount, or of every position of the value table, that exists.
std::int32_t lastRecord(const model::Session& s) {
  return std::min<std::int32_t>(s.base.RecordCount, s.base.ValueTable.recordUpper());
}
// Reaches past RecordCount to the free positions too; the text and date rows of arifm and DDOPI
// run this far.
std::int32_t lastPosition(const model::Session& s) {
  return std::min<std::int32_t>(s.base.RecordCapacity, s.base.ValueTable.recordUpper());
}

// Cell writes made here go into no journal line. A value above 0 makes the save in
// TableEditor::Label13_Click write the base in full and empty the journal, so an operation that
// skips this call could leave old journal lines to be applied over its result.
void markEdited(model::Session& s) { s.storage.TableStructureEdited = 1; }

// A cell's number as the program's numeric reading takes it: empty and texts without a
// leading number read as 0.
double readNumber(const Cell& c) {
  if (c.isNumber()) return c.asNumber();
  return model::leadingNumber(c.textView());
}

// Whether a text begins (after blanks) with a number the numeric reading takes.
bool hasLeadingNumber(std::string_view t) {
  // A sign and then a point may come before the first digit: "-.5" passes, while "-", "." and
  // "abc" do not.
  t = model::trimLeft(t);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  if (i < t.size() && t[i] == '.') ++i;
  return i < t.size() && t[i] >= '0' && t[i] <= '9';
}

// Numbers are written with the locale's decimal separator, so a search or a cut works on the text
// in that form: with a comma as the separator, 1.5 is compared as "1,5".
std::string textOf(const model::Session& s, const Cell& c) { return model::cellText(c, s.formats.decimalSeparator); }

// No value comes back for a division by zero, an unknown sign or a result that is not finite;
// setResult turns that into an empty cell, so no infinity or NaN reaches the table.
std::optional<double> apply(double a, double b, const std::string& sign) {
  double r = 0;
  if (sign == kSignSubtract) r = a - b;
  else if (sign == kSignAdd) r = a + b;
  else if (sign == kSignMultiply) r = a * b;
  else if (sign == kSignDivide) {
    if (b == 0) return std::nullopt;
    r = a / b;
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(r)) return std::nullopt;
  return r;
}

// No value empties the target rather than leaving what was there, so a result column keeps no
// stale number from an earlier run.
void setResult(Cell& target, std::optional<double> v) {
  if (v) target = Cell::number(*v);
  else target.clear();
}

// Which records an operation visits: all, or with " для выборки" those of the selection.
struct Visit {
  const model::Session& s;
  bool selectionOnly;
  bool operator()(std::int32_t r) const {
    // A flag of 0 means the record is in the selection. A record beyond the bounds of the flags
    // counts as not selected.
    return !selectionOnly || (s.base.SelectionFlags.inBounds(r) && s.base.SelectionFlags(r) == 0);
  }
};

// The selection exists only once it has been evaluated for the conditions it shows: before
// that, every record's flag reads as selected.
bool selectionReady(model::Session& s) {
  if (s.selection.SelectionRunFlag == 1) return true;
  s.dialogs().message(kNoSelectionText);
  return false;
}

// The list position serves directly as the parameter number, because columnListItems puts
// parameter i at position i.
std::optional<int> firstColumn(model::Session& s, const OperationBoxes& b) {
  if (validParam(s, b.Combo1)) return b.Combo1;
  s.dialogs().message(kNoColumnText);
  return std::nullopt;
}

std::optional<int> secondColumn(model::Session& s, const OperationBoxes& b) {
  if (validParam(s, b.Combo2)) return b.Combo2;
  s.dialogs().message(kNoColumnText);
  return std::nullopt;
}

std::optional<int> resultColumn(model::Session& s, const OperationBoxes& b) {
  // With Check3D2 the result goes back into the first column and Combo3 is not looked at, so the
  // message must name the list that was really read.
  const int r = b.Check3D2 ? b.Combo1 : b.Combo3;
  if (validParam(s, r)) return r;
  s.dialogs().message(b.Check3D2 ? kNoColumnText : kNoResultColumnText);
  return std::nullopt;
}

// Every occurrence of what, from left to right and without overlapping, replaced by with.
std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
  std::string out;
  std::size_t from = 0;
  // The search goes on behind the match in the source text, so a replacement that contains the
  // searched text is not replaced again: "aa" to "b" turns "aaa" into "ba". The searched text must
  // not be empty: find would match at the same place forever. zamen calls this only with a filled
  // Te10.
  for (std::size_t at; (at = text.find(what, from)) != std::string_view::npos; from = at + what.size()) {
    out.append(text.substr(from, at - from));
    out.append(with);
  }
  out.append(text.substr(from));
  return out;
}

// q steps of size step. For a step of 10^-k the result is q / 10^k, the number the step's
// decimal digits name (0.01 × 314 would give 3.1400000000000001).
double multipleOf(double q, double step) {
  // The step must not be 0; okrugl refuses that. The division serves every step whose reciprocal
  // is whole within the tolerance: 0.01 gives 100 and 314 / 100 = 3.14, 0.25 gives 4. A step of 5
  // has the reciprocal 0.2, which rounds to 0, so it takes the plain product.
  const double inverse = 1 / step;
  const double whole = std::nearbyint(inverse);
  if (whole != 0 && std::fabs(inverse - whole) <= 1e-9 * std::fabs(inverse)) return q / whole;
  return q * step;
}

int rounded(double v) {
  // Converting a double outside the range of int is undefined, so large values are clamped first.
  // The negated test also catches NaN, which ends at the lower limit.
  if (!(v > -2e9 && v < 2e9)) return v > 0 ? 2000000000 : -2000000000;
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

// The position of an item must stay equal to its parameter number: the record names come first as
// 0, and a parameter without a name still gets an item with its number. Skipping one would shift
// the choice of every later column.
std::vector<std::string> columnListItems(const model::Session& s) {
  std::vector<std::string> items{"наименование"};
  for (int i = 1; i <= s.base.ParamCapacity; ++i) {
    std::string item = " " + std::to_string(i);
    if (s.base.ParamNames.inBounds(i)) {
      const std::string name = model::cellText(s.base.ParamNames(i));
      if (!name.empty()) item += " " + name;
    }
    items.push_back(std::move(item));
  }
  return items;
}

// Works either with a constant (Check3D8) or with a second column. In both, the operands are
// turned into values before the result cell is written, so the result may be one of the source
// columns.
bool arifm(model::Session& s, const OperationBoxes& boxes, const std::string& sign) {
  model::Base& b = s.base;
  const auto a = firstColumn(s, boxes);
  if (!a) return false;
  const int typeA = b.ParamTypes(*a);
  if (typeA == model::ParamType::Text2) return false;
  if (boxes.Check3D8) {
    if (typeA != model::ParamType::Quality && typeA != model::ParamType::Number) return false;
    const double c = model::leadingNumber(boxes.Text8);
    // A text without a leading number also reads as 0, so this one test refuses both a missing
    // constant and a zero, whatever the sign.
    if (c == 0) return false;
    const auto r = resultColumn(s, boxes);
    if (!r) return false;
    if (boxes.Check3D4 && !selectionReady(s)) return false;
    const Visit visit{s, boxes.Check3D4};
    for (std::int32_t rec = 1; rec <= lastRecord(s); ++rec) {
      if (!visit(rec)) continue;
      const Cell& x = b.ValueTable(*a, rec);
      std::optional<double> v;
      if (x.length() > 0)
        if (const auto n = x.readNumber()) v = apply(*n, c, sign);
      // An empty cell or one that is no number gives an empty result. The type code of the result
      // column is left alone here, unlike in the two-column case.
      setResult(b.ValueTable(*r, rec), v);
    }
    markEdited(s);
    return true;
  }
  const auto second = secondColumn(s, boxes);
  if (!second) return false;
  const auto r = resultColumn(s, boxes);
  if (!r) return false;
  const int typeB = b.ParamTypes(*second);
  auto numeric = [](int t) { return t == model::ParamType::Quality || t == model::ParamType::Number; };
  // The pair of types picks the row: two dates, two texts, or any mix of Quality and Number. Any
  // other pair is refused before anything is changed.
  enum class Row { Dates, Texts, Numbers } row;
  if (typeA == model::ParamType::Date && typeB == model::ParamType::Date) row = Row::Dates;
  else if (typeA == model::ParamType::Text && typeB == model::ParamType::Text) row = Row::Texts;
  else if (numeric(typeA) && numeric(typeB)) row = Row::Numbers;
  else return false;
  if (boxes.Check3D4 && !selectionReady(s)) return false;
  const Visit visit{s, boxes.Check3D4};

  // The type codes of both sources were read above, because the result may be one of them and this
  // line then overwrites its code. The difference of two dates is a count of days, hence Number.
  // The code changes for the whole column even when only the selection is visited.
  b.ParamTypes(*r) = row == Row::Texts ? model::ParamType::Text : model::ParamType::Number;
  markEdited(s);
  const std::int32_t last = row == Row::Numbers ? lastRecord(s) : lastPosition(s);
  for (std::int32_t rec = 1; rec <= last; ++rec) {
    if (!visit(rec)) continue;
    const Cell& x = b.ValueTable(*a, rec);
    const Cell& y = b.ValueTable(*second, rec);
    Cell& out = b.ValueTable(*r, rec);
    switch (row) {
      case Row::Dates: {
        std::optional<double> days;
        const auto from = x.readNumber(), to = y.readNumber();
        // Second date minus first in whole days, whatever the sign chosen: 45000.75 and 45003.25
        // give 45003 - 45000 = 3, since the time of day is dropped from each before subtracting.
        if (x.length() > 0 && y.length() > 0 && from && to) days = std::floor(*to) - std::floor(*from);
        setResult(out, days);
        break;
      }
      case Row::Texts: {
        // These are copies, so writing out cannot disturb them when it is the same cell as x or y.
        const std::string tx = textOf(s, x), ty = textOf(s, y);
        // Two empty texts empty the result for any sign. Otherwise only addition joins them, with
        // a blank between; under another sign the result cell keeps its value.
        if (tx.empty() && ty.empty()) out.clear();
        else if (sign == kSignAdd) out = Cell::text(tx + " " + ty);
        break;
      }
      case Row::Numbers: {
        std::optional<double> v;
        if (x.length() > 0 && y.length() > 0) {
          const auto n = x.readNumber(), m = y.readNumber();
          if (n && m) v = apply(*n, *m, sign);
        }
        setResult(out, v);
        break;
      }
    }
  }
  return true;
}

// Rounds the first column in place to multiples of the step. With 0.01, 3.14159 gives q = 314 and
// then 3.14.
bool okrugl(model::Session& s, const OperationBoxes& boxes) {
  const auto a = firstColumn(s, boxes);
  if (!a) return false;
  // The step is read by the locale, so it needs the locale's separator; menuClick fills the box in
  // that form.
  const auto step = services::parseSystemNumber(boxes.Text6, s.formats);
  if (!step || *step == 0 || !std::isfinite(*step)) {
    s.dialogs().message(kStepText);
    return false;
  }
  model::Base& b = s.base;
  for (std::int32_t rec = 1; rec <= lastRecord(s); ++rec) {
    Cell& c = b.ValueTable(*a, rec);
    if (c.length() == 0) continue;
    const auto x = c.readNumber();
    if (!x) continue;  // a text that is no number stays as it is
    // nearbyint rounds an exact half to the even neighbour (the default rounding mode).
    const double q = std::nearbyint(*x / *step);
    const double v = multipleOf(q, *step);
    // If the quotient or product overflows, the cell keeps its old value.
    if (std::isfinite(v)) c = Cell::number(v);
  }
  markEdited(s);
  return true;
}

// Runs in one of two modes: Check3D1 takes the columns from number Text1 to number Text4,
// otherwise the lists name the column. An empty Text3 is a valid replacement and empties the
// matching cells in the "#" and equality cases.
bool zamen(model::Session& s, const OperationBoxes& boxes) {
  if (boxes.Text2.empty() && boxes.Text3.empty() && boxes.Te10.empty()) return false;
  model::Base& b = s.base;
  std::vector<int> targets;
  int kindParam = 0;
  if (boxes.Check3D1) {
    // The range is cut to 0..ParamCapacity, so a huge typed number cannot make the loop run long.
    // An empty Text1 reads as 0 and starts the range at the record names.
    const int from = std::max(0, rounded(model::leadingNumber(boxes.Text1)));
    const int to = std::min<int>(b.ParamCapacity, rounded(model::leadingNumber(boxes.Text4)));
    for (int p = from; p <= to; ++p)
      if (validParam(s, p)) targets.push_back(p);
    if (targets.empty()) return false;
    // The type of the first column of the range decides between numeric and text comparison for
    // all of them.
    kindParam = from;
  } else {
    const auto a = firstColumn(s, boxes);
    if (!a) return false;
    const auto r = resultColumn(s, boxes);
    if (!r) return false;
    targets.push_back(*r);
    // The first list supplies the type that selects the comparison; the cells tested and rewritten
    // are those of the result column.
    kindParam = *a;
  }
  const std::string& find = boxes.Text2;
  const std::string& with = boxes.Text3;
  // Quality is not included here, so its cells are compared and replaced as text.
  const bool numberKind = b.ParamTypes(kindParam) == model::ParamType::Number;
  // A find text with no number in it would read as 0 and match every zero and empty cell.
  if (numberKind && find != "#" && !find.empty() && !hasLeadingNumber(find)) return false;
  const Cell numberWith = with.empty() ? Cell() : Cell::number(model::leadingNumber(with));
  const Cell textWith = with.empty() ? Cell() : Cell::text(with);
  const double findNumber = model::leadingNumber(find);

  for (const int p : targets) {
    for (std::int32_t rec = 1; rec <= lastRecord(s); ++rec) {
      Cell& c = b.ValueTable(p, rec);
      if (numberKind) {
        // "#" stands for any content, empty cells included, and an empty search text stands for
        // empty cells. The order matters: the equality test below would read an empty search text
        // as 0.
        if (find == "#") c = numberWith;
        else if (find.empty()) {
          // This reads the replacement as a number even when it is empty, so an empty one writes 0
          // here.
          if (c.length() == 0) c = Cell::number(model::leadingNumber(with));
        } else if (readNumber(c) == findNumber) {
          // Equality is by value, and a cell without a number reads as 0: searching for 0 also
          // takes empty cells, and searching for 2 takes the text "2 kg".
          c = numberWith;
        }
      } else if (!boxes.Te10.empty()) {
        // A filled Te10 replaces parts inside the text and takes precedence over Text2 and Text3.
        // Every cell that is not empty is stored again as text, even where nothing matched, so a
        // number held in such a column becomes a text.
        if (c.length() > 0) c = Cell::text(replaceAll(textOf(s, c), boxes.Te10, boxes.Te11));
      } else if (find == "#") {
        c = textWith;
      } else if (find.empty()) {
        if (c.length() == 0) c = textWith;
      } else if (textOf(s, c) == find) {
        c = textWith;
      }
    }
  }
  markEdited(s);
  return true;
}

// Writes one number into the result column for the records of the selection; the others keep their
// values. A Text6 without a leading number writes 0.
bool zapvib(model::Session& s, const OperationBoxes& boxes) {
  if (!validParam(s, boxes.Combo3)) {
    s.dialogs().message(kNoResultColumnText);
    return false;
  }
  if (!selectionReady(s)) return false;
  const double n = model::leadingNumber(boxes.Text6);
  const Visit inSelection{s, true};
  for (std::int32_t rec = 1; rec <= lastRecord(s); ++rec)
    if (inSelection(rec)) s.base.ValueTable(boxes.Combo3, rec) = Cell::number(n);
  markEdited(s);
  return true;
}

bool DLIN(model::Session& s, const OperationBoxes& boxes) {
  const auto a = firstColumn(s, boxes);
  if (!a) return false;
  if (!boxes.Chk11posle && !boxes.Chk11) return false;
  // A negative length counts as 0, so the cuts below never get a negative count.
  const int n = std::max(0, rounded(model::leadingNumber(boxes.TxtDLI)));
  model::Base& b = s.base;
  for (std::int32_t rec = 1; rec <= lastRecord(s); ++rec) {
    Cell& c = b.ValueTable(*a, rec);
    // Keeps the first n characters. A cell no longer than n is not rewritten, so a short number
    // stays a number while a cut one becomes text.
    if (boxes.Chk11posle && c.length() > n) c = Cell::text(model::leftChars(model::trimSpaces(textOf(s, c)), n));
    if (boxes.Chk11 && c.length() > 0) {
      // Drops the first n characters: with n = 2, "abcdef" leaves "cdef". A cell of n characters
      // or fewer has nothing left and is emptied. With both boxes checked this step sees the cell
      // already shortened above: with n = 3, "abcdef" becomes "abc" and is then emptied.
      const std::string t = c.length() > n ? std::string(model::midChars(model::trimSpaces(textOf(s, c)), n + 1)) : "";
      if (t.empty()) c.clear();
      else c = Cell::text(t);
    }
  }
  markEdited(s);
  return true;
}

// Merges two columns by record: the second column's value wins where it has one, and ToPust
// reverses that so it only fills gaps. For "a" and "b" the result is "b" without ToPust and "a"
// with it; an empty second value leaves "a" either way.
bool DDOPI(model::Session& s, const OperationBoxes& boxes) {
  const auto a = firstColumn(s, boxes);
  if (!a) return false;
  const auto second = secondColumn(s, boxes);
  if (!second) return false;
  const auto r = resultColumn(s, boxes);
  if (!r) return false;
  if (boxes.Check3D4 && !selectionReady(s)) return false;
  const Visit visit{s, boxes.Check3D4};
  model::Base& b = s.base;
  for (std::int32_t rec = 1; rec <= lastPosition(s); ++rec) {
    if (!visit(rec)) continue;
    // Both read before the result is written: the result may be the second column.
    const Cell x = b.ValueTable(*a, rec);
    const Cell y = b.ValueTable(*second, rec);
    Cell& out = b.ValueTable(*r, rec);
    // When the result is the first column, the cell already holds x.
    if (*r != *a) out = x;
    if (y.length() >= 1 && !(boxes.ToPust && x.length() >= 1)) out = y;
  }
  markEdited(s);
  return true;
}

bool NUMERACIA(model::Session& s, int pickedResult) {
  // Also refuses 0, so the numbering cannot overwrite the record names.
  if (pickedResult < 1) {
    s.dialogs().message(kNoColumnText);
    return false;
  }
  if (!validParam(s, pickedResult)) return false;
  // Numbers every record from 1 to the last without regard to the selection, replacing what the
  // column held.
  for (std::int32_t rec = 1; rec <= lastRecord(s); ++rec) s.base.ValueTable(pickedResult, rec) = Cell::number(rec);
  markEdited(s);
  return true;
}

bool summary7092(model::Session& s) {
  if (!validParam(s, 94)) {
    s.dialogs().message(kNoSummaryColumnsText);
    return false;
  }
  // It rewrites two columns of every record by a rule made for one kind of base: asked first.
  if (s.dialogs().message(kSummaryQuestion, model::Buttons::YesNo) != model::Answer::Yes) return false;
  model::Base& b = s.base;
  // Only cells that hold a number count; a text "2" is passed over.
  auto is = [](const Cell& c, double v) { return c.isNumber() && c.asNumber() == v; };
  for (std::int32_t rec = 1; rec <= lastRecord(s); ++rec) {
    // A 2 outranks a 1: it sets 93 and 94 and ends the search. A 1 sets only 94 and the search
    // goes on, because a later 2 must still replace it. For 0, 1, 2 parameter 94 becomes 1 and
    // then both become 2. A record with neither value keeps its old 93 and 94.
    for (int p = 70; p <= 92; ++p) {
      const Cell& c = b.ValueTable(p, rec);
      if (is(c, 2)) {
        b.ValueTable(93, rec) = Cell::number(2);
        b.ValueTable(94, rec) = Cell::number(2);
        break;
      }
      if (is(c, 1)) b.ValueTable(94, rec) = Cell::number(1);
    }
  }
  markEdited(s);
  s.dialogs().message("OK");
  return true;
}

// ---- the window's logic ----

ColumnOperations::ColumnOperations(model::Session& s, std::function<void()> refreshTable)
    : s_(s), refresh_(std::move(refreshTable)) {}

void ColumnOperations::show(std::initializer_list<OpField> fields) { shown_.insert(fields); }
void ColumnOperations::hide(std::initializer_list<OpField> fields) {
  for (const OpField f : fields) shown_.erase(f);
}

// Leaves only the execute button, so callers must show the fields of an operation after this, not
// before.
void ColumnOperations::obnul() { shown_ = {OpField::Command1}; }

// With Check3D2 the result goes to the first column, so the list for another one is hidden. This
// also lets Command1_Click run without a choice in it.
void ColumnOperations::showResultList() {
  if (boxes_.Check3D2) hide({OpField::Combo3});
  else show({OpField::Combo3});
}

void ColumnOperations::arif() {
  show({OpField::Command1, OpField::Combo1, OpField::Combo2, OpField::Check3D2, OpField::Check3D4, OpField::Check3D8,
        OpField::Label1, OpField::Label7});
  hide({OpField::Text1, OpField::Text2, OpField::Text3, OpField::Text4, OpField::Text8});
  // The fields follow the check boxes the user left checked.
  showResultList();
  // Must come last: it settles whether Combo2 or Text8 is seen, overriding what the two calls
  // above did with them.
  Check3D8_Click();
}

void ColumnOperations::Form_Load() {
  obnul();
  // The list is built once at loading; a later rename through Combo3_KeyUp does not change the
  // items kept here.
  items_ = columnListItems(s_);
  boxes_ = OperationBoxes{};
  code_ = OperationCode::None;
  command1Caption_ = "ВЫПОЛНИТЬ";
  sign_ = kSignSubtract;
  picked_ = 0;
}

// Choosing an item only prepares the window; nothing in the base changes until Command1_Click. The
// boxes are not reset, so check marks carry over from one operation to the next.
void ColumnOperations::menuClick(OperationItem item) {
  struct Arm {
    OperationCode code;
    const char* caption;
    const char* sign;  // nullptr: Label1 keeps its text
  };
  auto arm = [&](const Arm& a) {
    code_ = a.code;
    command1Caption_ = a.caption;
    if (a.sign) sign_ = a.sign;
    // Clears the shown fields, which is why each case calls arm first and shows its own fields
    // afterwards.
    obnul();
  };
  switch (item) {
    case OperationItem::UM:
      arm({OperationCode::Arithmetic, "выполнить умножение", kSignMultiply});
      arif();
      break;
    case OperationItem::RAZD:
      arm({OperationCode::Arithmetic, "выполнить деление", kSignDivide});
      arif();
      break;
    case OperationItem::RZN:
      arm({OperationCode::Arithmetic, "выполнить вычитание", kSignSubtract});
      arif();
      break;
    case OperationItem::SUMM:
      arm({OperationCode::Arithmetic, "выполнить суммирование", kSignAdd});
      arif();
      break;
    case OperationItem::OKR:
      arm({OperationCode::Rounding, "выполнить округление", nullptr});
      show({OpField::Combo1, OpField::Text6, OpField::Label2});
      // Text6 is shared with the selection item, where it holds the value to write, so each of the
      // two sets its own default. This one uses the locale's separator because okrugl parses it by
      // the locale.
      boxes_.Text6 = std::string("0") + s_.formats.decimalSeparator + "01";
      break;
    case OperationItem::ZZMM:
      arm({OperationCode::Replace, "выполнить замену", nullptr});
      show({OpField::Combo1, OpField::Text2, OpField::Text3, OpField::Label8, OpField::Check3D1, OpField::Check3D2,
            OpField::Te10, OpField::Te11, OpField::M10_11});
      showResultList();
      // A range mark left from before must take effect again, hiding the lists that were just
      // shown.
      if (boxes_.Check3D1) Check3D1_Click();
      break;
    case OperationItem::NOM:
      arm({OperationCode::WriteForSelection, "записать выборку", nullptr});
      show({OpField::Combo3, OpField::Text6});
      boxes_.Text6 = "2";
      break;
    case OperationItem::dlina:
      arm({OperationCode::CutLength, "изменить длину", nullptr});
      show({OpField::Combo1, OpField::Chk11posle, OpField::Chk11, OpField::TxtDLI});
      break;
    case OperationItem::DOPIS:
      arm({OperationCode::Fill, "дописать", kSignFill});
      arif();
      hide({OpField::Check3D8, OpField::Text8});
      // Combo2 is shown again because arif hides it when Check3D8 was left checked, and filling
      // needs the second column regardless.
      show({OpField::Combo2, OpField::ToPust});
      break;
    case OperationItem::PorNumeracia:
      arm({OperationCode::Numbering, "Пронумеровать", nullptr});
      show({OpField::Combo3});
      break;
  }
}

void ColumnOperations::Check3D2_Click() { showResultList(); }

void ColumnOperations::Check3D8_Click() {
  if (boxes_.Check3D8) {
    show({OpField::Text8});
    hide({OpField::Combo2});
  } else {
    show({OpField::Combo2});
    hide({OpField::Text8});
  }
}

void ColumnOperations::Check3D1_Click() {
  if (boxes_.Check3D1) {
    // The range replaces the lists. Combo3 has to go too, since Command1_Click refuses to run
    // while it is shown without a choice.
    hide({OpField::Combo1, OpField::Combo3, OpField::Check3D2});
    show({OpField::Text1, OpField::Text4});
  } else {
    show({OpField::Combo1, OpField::Check3D2});
    showResultList();
    hide({OpField::Text1, OpField::Text4});
  }
}

// Only informs the user; the column stays chosen. The validity test comes first because the type
// code may be read only for a parameter that exists.
void ColumnOperations::warnIfQuality(int param) {
  if (validParam(s_, param) && s_.base.ParamTypes(param) == model::ParamType::Quality)
    s_.dialogs().message(kQualityColumnText);
}

void ColumnOperations::Combo1_Click() { warnIfQuality(boxes_.Combo1); }
void ColumnOperations::Combo2_Click() { warnIfQuality(boxes_.Combo2); }

void ColumnOperations::Combo3_Click() {
  // picked_ outlives the choice itself: typing in the box sets Combo3 to -1, and picked_ still
  // tells which parameter the typed name belongs to.
  if (boxes_.Combo3 >= 0) picked_ = boxes_.Combo3;
}

void ColumnOperations::Combo3_KeyUp(const std::string& text) {
  // The box holds an item's own text while keys only move the choice in the list.
  const auto item = std::find(items_.begin(), items_.end(), text);
  if (item != items_.end()) {
    boxes_.Combo3 = static_cast<int>(item - items_.begin());
    return;
  }
  boxes_.Combo3 = -1;  // an edited text chooses no item
  // The record names are no parameter to rename, and nothing is renamed before a pick.
  if (picked_ < 1 || !validParam(s_, picked_) || !s_.base.ParamNames.inBounds(picked_)) return;
  const Cell name = Cell::text(model::trimLeft(text));
  // Keys that leave the name as it was must not mark the base as edited, which would force a full
  // save.
  if (model::unchanged(name, s_.base.ParamNames(picked_))) return;
  s_.base.ParamNames(picked_) = name;
  markEdited(s_);
}

void ColumnOperations::Command1_Click() {
  // Applies only while the list is shown, so operations that do not use it are not held up by an
  // empty choice.
  if (shown(OpField::Combo3) && boxes_.Combo3 < 0) {
    s_.dialogs().message(kNoResultColumnText);
    return;
  }
  switch (code_) {
    case OperationCode::None: break;
    case OperationCode::Arithmetic: arifm(s_, boxes_, sign_); break;
    case OperationCode::Rounding: okrugl(s_, boxes_); break;
    case OperationCode::Replace: zamen(s_, boxes_); break;
    case OperationCode::WriteForSelection: zapvib(s_, boxes_); break;
    case OperationCode::CutLength: DLIN(s_, boxes_); break;
    case OperationCode::Fill: DDOPI(s_, boxes_); break;
    // Numbering takes the last picked column rather than the current Combo3.
    case OperationCode::Numbering: NUMERACIA(s_, picked_); break;
  }
  // Runs even when the operation was refused, since the results above are not looked at. The test
  // is needed because calling an empty std::function throws.
  if (refresh_) refresh_();
}

void ColumnOperations::Command2_Click() {
  // The table shows the two rewritten columns at once, as after every other operation.
  if (summary7092(s_) && refresh_) refresh_();
}

}  // namespace table
