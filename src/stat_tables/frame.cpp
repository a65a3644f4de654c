/*
 * Prepares the session state that the statistics window's tabs share and turns stored options,
 * parameters and critical values into the texts they show. At load, setLoadDefaults runs first,
 * correctLoadedOptions once the stored settings are in, and prepareSharedState sets up the
 * selection and the comparison table. The check boxes are tied to their options by one table,
 * which serves both the list of boxes and the lookup of an option. Results go into the session or
 * back to the caller; no control is touched here.
 */
#include "stat_tables/frame.h"

#include <algorithm>

#include "model/base.h"
#include "model/base_loading.h"
#include "model/session.h"
#include "selection/evaluation.h"
#include "services/help_state.h"
#include "services/stat_state.h"
#include "stats/number_forms.h"

namespace stat_tables {
namespace {

std::string tableCellText(const model::Cell& c, char sep) {
  if (c.isEmpty()) return {};
  if (c.isNumber()) return stats::displayText(c.asNumber(), sep);
  return std::string(c.textView());
}

// A parameter outside ParamNames gives an empty name. A name stored as a number is shown with a
// point whatever the session's separator is, because only the base is at hand.
std::string nameOf(const model::Base& b, int p) {
  if (!b.ParamNames.inBounds(p)) return {};
  const model::Cell& c = b.ParamNames(p);
  return c.isText() ? std::string(c.textView()) : tableCellText(c, '.');
}

std::int16_t typeOf(const model::Base& b, int p) {
  return b.ParamTypes.inBounds(p) ? b.ParamTypes(p) : std::int16_t{-1};
}

// The selection a base load gives: every record but the excluded ones, with their flags and
// the counts of their states.
void selectWholeBase(model::Session& s) {
  model::Base& b = s.base;
  model::selectAllRecords(b);
  // Both tables are sized by the base's capacities, not by its current counts, and before the
  // counting pass runs.
  b.SelectionCounts.redim(b.MenuRowCapacity, b.ParamCapacity);
  b.SelectionSums.redim(b.MenuRowCapacity, b.ParamCapacity);
  selection::CountSelectionStates(s);
}

}  // namespace

void setLoadDefaults(model::Session& s) {
  model::WindowOptions& o = s.windowOptions;
  o.SurvivalOn = 1;
  o.KaplanMeierOn = 1;
  o.SurvivalInterval = 12;
}

void correctLoadedOptions(model::Session& s) {
  model::WindowOptions& o = s.windowOptions;
  if (o.SurvivalInterval == 0) o.SurvivalInterval = 12;
  // The pointers let the loop repair each field in place. Only values below 1 change; one above
  // kMaxDecimals stays stored, and effectiveDecimals limits it when it is read.
  for (std::int16_t* d : {&o.BasicStatDecimals, &o.CorrelationDecimals, &o.GroupDecimals, &o.SelectionDecimals,
                          &o.StatDecimals, &o.SpareDecimals1, &o.SpareDecimals2})
    if (*d < 1) *d = 3;
  if (o.StudentPOn < 1 && o.FisherPOn < 1) {
    o.StudentPOn = 1;
    o.FisherPOn = 1;
  }
}

double prepareSharedState(model::Session& s) {
  services::StatState& st = s.stats;
  st.StudentColumn = 10;
  const model::Mat<model::Cell>& t = s.statTables.StudentTable;
  // The upper bounds are last indexes, so the test makes sure that cell (0, 10) exists; a smaller
  // table gives 0.05.
  const double level = t.upper1() >= 0 && t.upper2() >= 10 ? t(0, 10).asNumber() : 0.05;
  st.StudentLevel = static_cast<float>(level);

  model::Base& b = s.base;
  // The test for an empty list comes first, since element 0, the number of selected records, can't
  // be read without it. A selection of at least one record is kept, and a base without records
  // gets none.
  if (b.RecordCount >= 1 && (b.SelectionList.upper() < 0 || b.SelectionList(0) < 1)) selectWholeBase(s);

  st.ComparisonTable.redim(12, b.RecordCapacity);
  st.ComparisonRowCount = b.RecordCapacity;
  st.CorrelationThreshold = model::Cell::number(0.001);
  return level;
}

int effectiveDecimals(int decimals) { return std::clamp(decimals, 1, kMaxDecimals); }

// Clamping before the step matters as much as after it: a stored 20 counts as 15, so "<<" gives 14
// at once, where a single clamp after the step would still give 15.
int stepDecimals(int decimals, int delta) { return effectiveDecimals(effectiveDecimals(decimals) + delta); }

std::string decimalsCaption(int decimals, char decimalSeparator) {
  const int d = effectiveDecimals(decimals);
  std::string text = "0";
  text += decimalSeparator;
  // For d = 3 the text grows from "0," to "0,00" and ends as "0,001"; for d = 1 no zero is added
  // and it ends as "0,1".
  text.append(static_cast<std::size_t>(d - 1), '0');
  text += '1';
  return text;
}

namespace {

struct OptionBox {
  std::string_view box;
  std::int16_t model::WindowOptions::*option;
};

// The order here is the order of optionBoxes(). A new row is enough for both functions below to
// know the box.
constexpr OptionBox kOptionBoxes[] = {
    {"Chmediym", &model::WindowOptions::SurvivalMedicalOn},
    {"ChVproc", &model::WindowOptions::SurvivalPercentOn},
    {"ChViji", &model::WindowOptions::SurvivalOn},
    {"ChKM", &model::WindowOptions::KaplanMeierOn},
    {"ChCTD", &model::WindowOptions::StudentPOn},
    {"ChFISH", &model::WindowOptions::FisherPOn},
    {"ChdetF", &model::WindowOptions::FisherDetailsOn},
    {"ChdetC", &model::WindowOptions::StudentDetailsOn},
    {"ChO", &model::WindowOptions::CorrShowError},
    {"ChKrDost", &model::WindowOptions::CorrShowMark},
    {"Chn", &model::WindowOptions::CorrShowN},
    {"ChP", &model::WindowOptions::CorrShowP},
    {"Cht", &model::WindowOptions::CorrShowT},
    {"Chf", &model::WindowOptions::CorrShowF},
    {"CDo", &model::WindowOptions::ShowAllPLevels},
    {"Chvse4", &model::WindowOptions::ShowAllData},
    {"ChPUST3", &model::WindowOptions::GroupShowAll},
    {"Check1", &model::WindowOptions::SelectionShowAll},
};

}  // namespace

const std::vector<std::string_view>& optionBoxes() {
  // Built once, on the first call. The views point at the string literals of kOptionBoxes, so they
  // stay valid for the whole run.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const OptionBox& b : kOptionBoxes) v.push_back(b.box);
    return v;
  }();
  return names;
}

// The name must match exactly, case included. The pointer leads into o itself, so writing through
// it changes the option, and it must not outlive o.
std::int16_t* boxOption(model::WindowOptions& o, std::string_view box) {
  for (const OptionBox& b : kOptionBoxes)
    if (b.box == box) return &(o.*b.option);
  return nullptr;
}

std::string paramListItem(const model::Base& b, int p) { return " " + std::to_string(p) + " " + nameOf(b, p) + " "; }

// The lists with all parameters or dashes get one entry per parameter, so entry i stands for
// parameter i + 1. In the two "only" lists the position says nothing about the number, which has
// to be read from the item. With parameter 1 a quality and 2 a number, numberOrDash holds "-" and
// the item of 2, numberOnly just the latter.
ParamLists buildParamLists(const model::Base& b) {
  ParamLists lists;
  for (int p = 1; p <= b.ParamCount; ++p) {
    const std::string item = paramListItem(b, p);
    const std::int16_t type = typeOf(b, p);
    const bool quality = type == model::ParamType::Quality;
    const bool number = type == model::ParamType::Number;
    lists.all.push_back(item);
    lists.qualityOrDash.push_back(quality ? item : "-");
    lists.numberOrDash.push_back(number ? item : "-");
    if (quality) lists.qualityOnly.push_back(item);
    if (number) lists.numberOnly.push_back(item);
  }
  return lists;
}

// The page counts from 0. StatTableTabIndex is also what planGridExport reads to choose a sheet's
// formatting.
bool switchTab(model::Session& s, int page) {
  s.help.CriteriaInfoTopic = static_cast<std::int16_t>(page + 1);
  s.stats.StatTableTabIndex = static_cast<std::int16_t>(page);
  s.stats.StatTableTab = static_cast<std::int16_t>(page + 1);
  return s.help.CriteriaBoardOn == 1;
}

model::CriticalValueTable criticalValueTable(const model::Session& s, CriticalTableKind kind) {
  model::CriticalValueTable table;
  const char sep = s.formats.decimalSeparator;
  // Cells are stored row by row, so cell (r, c) is found at r * cols + c.
  const auto fill = [&table](int rows, int cols, const auto& cell) {
    table.rows = rows;
    table.cols = cols;
    table.cells.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) table.cells.push_back(cell(r, c));
  };
  if (kind == CriticalTableKind::Student) {
    table.caption = "Таблица   t критическое   Стьюдента";
    const model::Mat<model::Cell>& t = s.statTables.StudentTable;
    // The size is fixed at 54 by 16; where the loaded table is smaller, the remaining cells are
    // empty texts, so the layout never shifts.
    fill(54, 16, [&](int r, int c) {
      return r <= t.upper1() && c <= t.upper2() ? tableCellText(t(r, c), sep) : std::string();
    });
    return table;
  }
  // The level is the third index of the Fisher table: 0 for p 0.05, 1 for p 0.01.
  const int level = kind == CriticalTableKind::Fisher005 ? 0 : 1;
  table.caption =
      level == 0 ? "Таблица  для  p = 0,05    F-критерия Фишера" : "Таблица  для  p = 0,01    F-критерия Фишера";
  const model::Cube<model::Cell>& f = s.statTables.FisherTable;
  fill(35, 20, [&](int r, int c) {
    return r <= f.upper1() && c <= f.upper2() && level <= f.upper3() ? tableCellText(f(r, c, level), sep)
                                                                     : std::string();
  });
  return table;
}

}  // namespace stat_tables
