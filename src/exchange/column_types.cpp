/*
 * Turns the texts of a WorkTable into a typed base in two stages. RecognizeColumns resets the
 * base, decides each column's type and collects the states of the quality columns; InstallTable
 * reads the same table again and stores each cell by the type its column has by then, so a type
 * changed in between takes effect. Both stages build their date forms with pastedDateForms and
 * need the same locale to agree on what a date is. unreadIn serves both, as a plain count and as
 * the pass that stores the days.
 */
#include "exchange/column_types.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "model/allocation.h"
#include "model/clock.h"
#include "model/cp1251.h"
#include "model/dialogs.h"
#include "model/locale_formats.h"
#include "model/number_text.h"
#include "services/typed_values.h"
#include "services/value_format.h"

namespace exchange {

using model::Cell;
namespace ParamType = model::ParamType;

namespace {

// A whole number of digits only; nullopt for an empty or too long group.
std::optional<int> digitGroup(std::string_view g) {
  // Four digits at most, so the sum below stays under 10000 and cannot overflow.
  if (g.empty() || g.size() > 4) return std::nullopt;
  int v = 0;
  for (const char c : g) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

Cell textCell(std::string_view text) { return text.empty() ? Cell() : Cell::text(text); }

}  // namespace

std::optional<double> importNumber(std::string_view text) { return model::parseNumberPointOrComma(text); }

DateForm shortDateForm(std::string_view pattern) {
  const model::DatePattern read = model::datePatternOf(pattern);
  // A pattern without a separator gives the default form: day first, with any of the three
  // separators.
  if (read.separator == '\0') return DateForm{};
  return DateForm{read.order, std::string(1, read.separator)};
}

std::vector<DateForm> pastedDateForms(const DateForm& locale) {
  const DateForm own{DateOrder::DayMonthYear, "."};
  // The list is never empty, which InstallTable relies on when it takes the front. With a
  // month-first "/" locale, 03/04/2024 is read as 4 March by the first form and 03.04.2024 as 3
  // April by the second.
  if (locale.order == DateOrder::DayMonthYear) return {DateForm{}};
  return {locale, own};
}

std::optional<std::int32_t> importDate(std::string_view text, const DateForm& form) {
  const std::string_view t = model::trimSpaces(text);
  const std::size_t first = t.find_first_of(".-/");
  if (first == std::string_view::npos) return std::nullopt;
  const char sep = t[first];
  const std::size_t second = t.find(sep, first + 1);
  // Exactly two separators, both the same: 1.2-2024 has no second point, and 1.2-3.2024 has
  // another separator between its points, so both are refused.
  if (second == std::string_view::npos || t.find_first_of(".-/", second + 1) != std::string_view::npos ||
      t.find_first_of(".-/", first + 1) != second)
    return std::nullopt;
  const std::string_view a = t.substr(0, first), b = t.substr(first + 1, second - first - 1), c = t.substr(second + 1);
  const auto ga = digitGroup(a), gb = digitGroup(b), gc = digitGroup(c);
  if (!ga || !gb || !gc) return std::nullopt;
  // Decided before the form's separators and order are looked at, which is why 2024-03-05 reads
  // even in a form that allows only points.
  if (a.size() == 4) return b.size() <= 2 && c.size() <= 2 ? services::calendarDate(*ga, *gb, *gc) : std::nullopt;
  if (form.separators.find(sep) == std::string::npos) return std::nullopt;
  if (form.order == DateOrder::YearMonthDay) {
    if (a.size() > 2 || b.size() > 2 || c.size() > 2) return std::nullopt;
    return services::calendarDate(services::fullYear(*ga), *gb, *gc);
  }
  // The year stands last here and may have one, two or four digits; three are refused.
  if (a.size() > 2 || b.size() > 2 || c.size() == 3) return std::nullopt;
  const int year = c.size() <= 2 ? services::fullYear(*gc) : *gc;
  return form.order == DateOrder::MonthDayYear ? services::calendarDate(year, *ga, *gb)
                                               : services::calendarDate(year, *gb, *ga);
}

bool blankCell(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

namespace {

const char* typeWord(int type, bool clicked) {
  switch (type) {
    case ParamType::Quality: return " качество";
    case ParamType::Number: return clicked ? " число   " : " число";
    case ParamType::Text: return clicked ? " текст " : " текст";
    case ParamType::Date: return clicked ? " дата    " : " дата";
    default: return "";
  }
}

}  // namespace

std::string recognisedCaption(int p, int type) { return " " + std::to_string(p) + typeWord(type, false); }
std::string clickedCaption(int p, int type) { return " " + std::to_string(p) + typeWord(type, true); }

std::int16_t nextImportType(std::int16_t type) {
  switch (type) {
    case ParamType::Text: return ParamType::Number;
    case ParamType::Number: return ParamType::Date;
    case ParamType::Date: return ParamType::Quality;
    case ParamType::Quality: return ParamType::Text;
    default: return type;
  }
}

namespace {

bool readsInAnyForm(std::string_view v, const std::vector<DateForm>& forms) {
  return std::any_of(forms.begin(), forms.end(), [v](const DateForm& f) { return importDate(v, f).has_value(); });
}

// The cells of parameter p that a form leaves unread (texts that are no date in it), with
// the cell's text as the import reads it (sep, a separator no date has, made ".").
template <class F>
int unreadIn(const WorkTable& table, int p, const DateForm& form, char sep, F&& onUnread) {
  int unread = 0;
  std::string cell;
  const int records = table.recordCount();
  for (int r = 1; r <= records; ++r) {
    cell = model::trimSpaces(table.value(p, r));
    if (cell.empty()) continue;
    // The cell is already trimmed, so with a blank as separator "20 01 1979" becomes 20.01.1979
    // with no stray points at its ends.
    if (model::readableDateSeparator(sep) != sep) std::replace(cell.begin(), cell.end(), sep, '.');
    if (const auto d = importDate(cell, form)) {
      onUnread(r, *d, false);
    } else {
      ++unread;
      onUnread(r, 0, true);
    }
  }
  return unread;
}

}  // namespace

std::int16_t recogniseColumn(const WorkTable& table, int p, const DateForm& locale) {
  const std::vector<DateForm> forms = pastedDateForms(locale);
  std::int16_t type = ParamType::Quality;
  const int records = table.recordCount();
  for (int r = 1; r <= records; ++r) {
    const std::string_view v = table.value(p, r);
    if (blankCell(v)) continue;
    if (importNumber(v)) {
      type = ParamType::Number;
    } else if (type == ParamType::Number) {
      // A text after a number settles the column at once: 12 followed by abc gives text.
      return ParamType::Text;
    }
    if (readsInAnyForm(v, forms)) {
      // A number with a decimal comma is no date.
      if (v.find(',') != std::string_view::npos) continue;
      // A short date such as 1.2.3 has only five characters and makes the column text.
      if (model::charCount(v) <= 5 || services::CountDateSeparators(v) != 2) return ParamType::Text;
      // Dates when one form reads every text of the column; a column of mixed forms, or of
      // dates among other texts, keeps its texts.
      for (const DateForm& f : forms)
        if (unreadIn(table, p, f, '.', [](int, std::int32_t, bool) {}) == 0) return ParamType::Date;
      return ParamType::Text;
    }
  }
  // A column of blanks also arrives here as quality; it yields no states, and InstallTable then
  // makes it text.
  return type;
}

FullMenuAnswer fullMenuQuestion(model::Dialogs& dialogs) {
  // The dialogs are captured by reference, so the returned function must not outlive them. An
  // answer other than OK counts as a refusal.
  return [&dialogs](int p, const std::string& name, int menuRows) {
    const std::string gap = "\n\r\n\r";
    const std::string text = " В параметре: < " + (" " + std::to_string(p)) + ". " + name + gap + " - " +
                             (" " + std::to_string(p + 1)) + " столбец Excel > " + gap +
                             "число качественных состояний превысило MAX-" + (" " + std::to_string(menuRows)) + gap +
                             " увеличить число качественных состояний-подпунктов (OK) " + gap +
                             " или установить этот параметр как строку-текст (CANCEL) ";
    return dialogs.message(text, model::Buttons::OkCancel, "КОНТРОЛЬ СЧИТЫВАНИЯ") == model::Answer::Ok;
  };
}

namespace {

void clearStates(model::Base& b, int p) {
  for (int k = 1; k <= b.StateNames.lastHeld(p); ++k) b.StateNames.set(p, k, Cell());
}

}  // namespace

bool collectStates(model::Base& b, const WorkTable& table, int p, const FullMenuAnswer& answer) {
  clearStates(b, p);
  // The keys are views of the table's own text, so the table must not change while this runs.
  // Texts are compared untrimmed: "yes" and "yes " are two states.
  std::unordered_map<std::string_view, int> seen;
  int n = 0;
  const int records = table.recordCount();
  for (int r = 1; r <= records; ++r) {
    const std::string_view v = table.value(p, r);
    if (blankCell(v) || seen.contains(v)) continue;
    // Asked only when a new text finds no free row: with 10 rows the eleventh distinct text asks,
    // OK makes 20 rows, and the twenty-first asks again. A refusal also drops the states collected
    // so far.
    if (n >= b.MenuRowCount) {
      if (!answer(p, model::cellText(b.ParamNames(p)), b.MenuRowCount)) {
        b.ParamTypes(p) = ParamType::Text;
        clearStates(b, p);
        return false;
      }
      const int rows = b.MenuRowCount + 10;
      model::GrowMenuRows(b, rows);
      b.MenuRowCount = static_cast<std::int16_t>(rows);
    }
    b.StateNames(p, ++n) = Cell::text(v);
    seen.emplace(v, n);
  }
  return true;
}

void RecognizeColumns(model::Base& b, const model::Base& like, int menuRows, const WorkTable& table,
                      const FullMenuAnswer& answer, const std::function<void(int, int)>& progress,
                      const DateForm& locale) {
  const int params = table.paramCount();
  // The base is emptied before like is read, so the two must be different objects, or the reserves
  // and column settings would be lost.
  b = model::Base{};
  b.RecordReserve = like.RecordReserve;
  b.ParamReserve = like.ParamReserve;
  b.MenuRowReserve = like.MenuRowReserve;
  b.IdColumn = like.IdColumn;
  b.RegDateColumn = like.RegDateColumn;
  b.ParamCount = static_cast<std::int16_t>(params);
  b.RecordCount = table.recordCount();
  b.MenuRowCount = static_cast<std::int16_t>(menuRows);
  b.PageCount = 0;
  // Must follow the counts and reserves above and precede the first write to the types and names.
  model::AllocateAll(b);
  b.ParamTypes(0) = ParamType::Text;
  for (int p = 1; p <= params; ++p) {
    b.ParamTypes(p) = recogniseColumn(table, p, locale);
    // The two passes share one scale of 2 * params: with 5 columns, the third column of the second
    // pass reports 8 of 10.
    if (progress) progress(p, 2 * params);
  }
  for (int p = 1; p <= params; ++p) {
    // The name is stored before the states are collected because the full-menu question shows it.
    b.ParamNames(p) = textCell(table.paramName(p));
    if (b.ParamTypes(p) == ParamType::Quality) collectStates(b, table, p, answer);
    if (progress) progress(params + p, 2 * params);
  }
}

namespace {

// The separator of a date column: the first character that is no digit in its first
// non-blank cell ("." when it has none). A column clicked to dates written with another
// separator than the import reads ("20 01 1979") is read with "." in its place.
char columnDateSeparator(const WorkTable& table, int p) {
  const int records = table.recordCount();
  for (int r = 1; r <= records; ++r) {
    const std::string_view v = model::trimSpaces(table.value(p, r));
    if (v.empty()) continue;
    for (const char c : v)
      if (c < '0' || c > '9') return c;
    return '.';
  }
  return '.';
}

}  // namespace

std::vector<UnreadDate> InstallTable(model::Base& b, const WorkTable& table,
                                     const std::function<void(int, int)>& progress, const DateForm& locale) {
  // Expects the base that RecognizeColumns made for this same table: the parameter count and types
  // come from the base, the record count from the table, and values are stored without a bounds
  // check here.
  const std::vector<DateForm> forms = pastedDateForms(locale);
  std::vector<UnreadDate> unreadDates;
  const int params = b.ParamCount;
  const int records = table.recordCount();
  for (int p = 1; p <= params; ++p) b.ParamNames(p) = textCell(table.paramName(p));
  for (int r = 1; r <= records; ++r) {
    const std::string name = table.recordName(r);
    if (!name.empty()) b.ValueTable(0, r) = Cell::text(name);
  }
  for (int p = 1; p <= params; ++p) {
    // A reference, so changing it to text below alters the base itself and also steers the switch
    // further down.
    std::int16_t& type = b.ParamTypes(p);
    if (type == ParamType::Quality) {
      std::unordered_map<std::string, int> states;
      for (int k = 1; k <= b.MenuRowCount; ++k)
        if (const Cell& st = std::as_const(b.StateNames)(p, k); st.isNonEmpty()) states.emplace(model::cellText(st), k);
      if (states.empty()) type = ParamType::Text;
      for (int r = 1; !states.empty() && r <= records; ++r) {
        const std::string_view v = table.value(p, r);
        if (blankCell(v)) continue;
        if (const auto it = states.find(std::string(v)); it != states.end())
          b.ValueTable(p, r) = Cell::number(it->second);
      }
      // A quality column leaves here and reports its own progress; going on would clear the state
      // names that its stored numbers refer to.
      if (!states.empty()) {
        if (progress) progress(p, params);
        continue;
      }
    }
    // States belong to quality parameters only: a column clicked from quality to a number or
    // a date keeps none of the texts collected for it.
    clearStates(b, p);
    switch (type) {
      case ParamType::Number:
        // A cell that does not read as a number stays empty and is not listed among the unread
        // ones, which are for dates only.
        for (int r = 1; r <= records; ++r)
          if (const auto n = importNumber(table.value(p, r))) b.ValueTable(p, r) = Cell::number(*n);
        break;
      case ParamType::Date: {
        const char sep = columnDateSeparator(table, p);
        const DateForm* best = &forms.front();
        int fewest = -1;
        for (const DateForm& f : forms) {
          const int unread = unreadIn(table, p, f, sep, [](int, std::int32_t, bool) {});
          // The strict comparison keeps the earlier form on a tie, so the locale's wins. With a
          // month-first "/" locale and the cells 03/04/2024, 05/06/2024 and 07.08.2024, the
          // locale's form leaves one unread and the day-first form two; the locale's is taken and
          // record 3 is reported.
          if (fewest < 0 || unread < fewest) best = &f, fewest = unread;
        }
        // The counting passes stored nothing; only this second reading, in the chosen form, writes
        // days and notes unread cells.
        unreadIn(table, p, *best, sep, [&](int r, std::int32_t day, bool unread) {
          if (unread) unreadDates.push_back({p, r});
          else b.ValueTable(p, r) = Cell::number(day);
        });
        break;
      }
      case ParamType::Text:
        for (int r = 1; r <= records; ++r)
          if (const std::string_view v = table.value(p, r); !blankCell(v)) b.ValueTable(p, r) = Cell::text(v);
        break;
      default: break;
    }
    if (progress) progress(p, params);
  }
  // Comes after the column loop, when the values and the final types are in place.
  model::recountStateCounts(b);
  return unreadDates;
}

std::string unreadDatesText(const model::Base& b, const std::vector<UnreadDate>& unread) {
  if (unread.empty()) return {};
  constexpr std::size_t kNamed = 20;
  std::string text = "Не прочитаны как даты - оставлены пустыми ячейки (всего " + std::to_string(unread.size()) + "):";
  // No parameter from InstallTable has number 0, so the first cell opens a line. The list arrives
  // ordered by parameter, then record: cells (2, 5), (2, 9), (4, 1) give "5, 9" under parameter 2
  // and "1" under parameter 4.
  int param = 0;
  for (std::size_t k = 0; k < unread.size() && k < kNamed; ++k) {
    const UnreadDate& u = unread[k];
    if (u.param != param) {
      param = u.param;
      text += "\rпараметр " + std::to_string(param) + ". " + model::cellText(b.ParamNames(param)) + " - записи ";
    } else {
      text += ", ";
    }
    text += std::to_string(u.record);
  }
  // The heading counts all the cells: for 25 it says 25, names 20 and ends with the dots.
  if (unread.size() > kNamed) text += " ...";
  return text;
}

}  // namespace exchange
