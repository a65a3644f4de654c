/*
 * Prepares the session for the analysis window and builds the texts and colours of its lists and
 * factor table. The load sets first values through applyLoadDefaults; fillFactorTableNames then
 * gives plain rows, which Command3_Click marks and colours by parameter type. Choosing a criterion
 * starts the collection of experiments, whose counts writeExperimentCounts puts over the selection
 * counts in column 4. Parameters and grid rows count from 1, list items from 0.
 */
#include "rfa/rfa_window.h"

#include <array>

#include "model/base.h"
#include "model/session.h"
#include "rfa/experiments.h"
#include "rfa/state.h"
#include "services/grid.h"
#include "stats/chart_state.h"
#include "stats/number_forms.h"

namespace rfa {
namespace {

std::string nameOf(const model::Base& b, int p) { return model::cellText(b.ParamNames(p)); }

// The front mark defaults to a blank, so an unmarked item still has three blanks between number
// and name.
struct Marks {
  std::string front = " ";
  std::string back;
};

// The marks of the lists: the load's, or the reset's (reset set), which differ.
Marks marksOf(const model::Base& b, int p, bool reset) {
  Marks m;
  const std::string k = std::to_string(b.StateCounts(p));
  switch (b.ParamTypes(p)) {
    case model::ParamType::Text: m.front = reset ? " ___T  " : " ( Text )"; break;
    case model::ParamType::Date: m.back = " (D)"; break;
    case model::ParamType::Quality:
      // Two-state parameters carry their mark behind the name, others in front: " (k2)" follows
      // the name, " ( k4 ) " precedes it. After the reset the two-state mark drops its count.
      if (b.StateCounts(p) == 2) m.back = reset ? " (k)" : " (k" + k + ")";
      else m.front = reset ? " k" + k + "  " : " ( k" + k + " ) ";
      break;
    default: break;
  }
  return m;
}

}  // namespace

// The colours apply to the current cell, so row and column are set first. The previous current
// cell is not restored; a caller that needs it must save it.
void colourCell(services::Grid& g, int row, int col, std::uint32_t back, std::uint32_t fore) {
  g.setRow(row);
  g.setCol(col);
  g.setCellBackColor(back);
  g.setCellForeColor(fore);
}

// The mask keeps the index within 0..15 for any code: 17 gives entry 1 and -1 gives entry 15.
// Entries are in BBGGRR order, so code 4, 0x000080, is a dark red.
std::uint32_t paletteColour(int code) {
  static constexpr std::array<std::uint32_t, 16> colours{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                         0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                         0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  return colours[static_cast<std::size_t>(code & 15)];
}

void applyLoadDefaults(model::Session& s, double fontSizeOfList) {
  model::WindowOptions& o = s.windowOptions;
  rfa::RfaState& st = s.rfa;
  // Stored choices survive the load: a text is replaced only when empty, a number only when below
  // 1.
  if (o.SheetTitle.empty()) o.SheetTitle = kDefaultSheetTitle;
  if (o.SheetTitleWide.empty()) o.SheetTitleWide = kDefaultSheetTitle;
  if (o.VerdictCaptionText.empty()) o.VerdictCaptionText = kDefaultVerdictCaption;
  o.RfaChartBackToggle = 0;  // its box is never shown
  if (o.GeneralListFontSize < 1) o.GeneralListFontSize = static_cast<float>(fontSizeOfList);
  if (o.GeneralListColumns < 1) o.GeneralListColumns = 5;
  if (o.FactorNameLength < 1) o.FactorNameLength = 3;

  st.RfaPalette = {7, 0, 2, 4, 0, 0};
  const int count = s.base.ParamCount;
  // Index 0 stays 0 and ten entries beyond the last parameter are coloured too. With 3 parameters
  // there are 14 entries, and index 11 starts the cycle again with 4.
  st.FactorColours.assign(static_cast<std::size_t>(count) + 11, 0);
  static constexpr std::array<std::int16_t, 10> cycle{4, 1, 2, 5, 9, 10, 2, 1, 4, 8};
  for (int i = 1; i <= count + 10; ++i)
    st.FactorColours[static_cast<std::size_t>(i)] = cycle[static_cast<std::size_t>((i - 1) % 10)];
  // Drops the criterion and the terms, but FactorCount stays as it was; functionStillInBase reads
  // it.
  st.CriterionParam = 0;
  st.CriterionCaption = std::string(kCriterionLabel);
  st.TermCount = 0;
  if (s.charts.GraphWorkValue == 0) s.charts.GraphWorkValue = 1;
  // Nothing fitted for this window yet: the result commands wait for its first calculation.
  st.labels.ResultCommandsEnabled = false;
  st.labels.ComMinMaxEnabled = false;
}

std::string generalListItem(const model::Base& b, int p) {
  const Marks m = marksOf(b, p, false);
  return "   " + std::to_string(p) + " " + m.front + " " + nameOf(b, p) + m.back;
}

std::string criterionListItem(const model::Base& b, int p) {
  const Marks m = marksOf(b, p, false);
  return std::to_string(p) + " " + m.front + " " + nameOf(b, p) + m.back;
}

// Unlike generalListItem, this form has no leading blanks, so the two texts differ even for an
// unmarked parameter.
std::string clearedGeneralListItem(const model::Base& b, int p) {
  const Marks m = marksOf(b, p, true);
  return std::to_string(p) + " " + m.front + " " + nameOf(b, p) + m.back;
}

void fillFactorTableNames(const model::Base& b, services::Grid& FGr1) {
  if (FGr1.cols() < 5) FGr1.setCols(5);
  // A base without parameters still gets two rows, the heading and an empty one.
  FGr1.setRows(std::max(2, b.ParamCount + 1));
  for (int i = 1; i <= b.ParamCount; ++i) {
    FGr1.setTextMatrix(i, 0, std::to_string(i));
    FGr1.setTextMatrix(i, 1, nameOf(b, i));
  }
}

// Enlarges the table when it is too small but never shrinks it. Each row is first written plainly,
// then its name, state count and colours are overridden by type; column 2 gets a heading and
// colours but no row texts.
void Command3_Click(const model::Session& s, services::Grid& FGr1) {
  const model::Base& b = s.base;
  if (FGr1.cols() < 5) FGr1.setCols(5);
  if (FGr1.rows() < b.ParamCount + 1) FGr1.setRows(b.ParamCount + 1);
  for (int c = 0; c <= 4; ++c) {
    colourCell(FGr1, 0, c, kDarkRed, kWhite);
    FGr1.setFixedAlignment(c, 3);
  }
  FGr1.setTextMatrix(0, 1, "факторы");
  FGr1.setTextMatrix(0, 2, "№");
  FGr1.setTextMatrix(0, 3, "k");
  FGr1.setTextMatrix(0, 4, "n");
  FGr1.setColAlignment(2, 3);
  FGr1.setColAlignment(3, 3);
  // The selection counts may have no dimensions yet. Then, or for a parameter outside them, an
  // empty cell supplies the text.
  const bool counted = b.SelectionCounts.upper1() >= 0;
  for (int i = 1; i <= b.ParamCount; ++i) {
    const std::string name = nameOf(b, i);
    const model::Cell count = counted && b.SelectionCounts.inBounds(0, i) ? b.SelectionCounts(0, i) : model::Cell();
    FGr1.setTextMatrix(i, 4, model::cellText(count, s.formats.decimalSeparator));
    FGr1.setTextMatrix(i, 0, std::to_string(i));
    FGr1.setTextMatrix(i, 1, name);
    const int k = b.StateCounts(i);
    // Only a name that starts with "===" matches. Such a row is coloured as a divider, and the
    // continue keeps type marks and state counts off it whatever its type.
    if (name.rfind("===", 0) == 0) {
      colourCell(FGr1, i, 0, kSilver, kBlack);
      colourCell(FGr1, i, 1, kSilver, kWhite);
      colourCell(FGr1, i, 2, kSilver, kWhite);
      colourCell(FGr1, i, 3, kGrey, kWhite);
      colourCell(FGr1, i, 4, kGrey, kWhite);
      continue;
    }
    switch (b.ParamTypes(i)) {
      case model::ParamType::Date: FGr1.setTextMatrix(i, 1, name + " (Date) "); break;
      case model::ParamType::Quality:
        // Two-state parameters keep the plain colours, while other state counts are greyed like
        // texts. This matches generalListHint, which admits only number and two-state quality
        // parameters to the function.
        if (k == 2) {
          FGr1.setTextMatrix(i, 1, name + " (k" + std::to_string(k) + ")");
          FGr1.setTextMatrix(i, 3, std::to_string(k));
          break;
        }
        FGr1.setTextMatrix(i, 1, "= (к" + std::to_string(k) + ") " + name);
        FGr1.setTextMatrix(i, 3, std::to_string(k));
        colourCell(FGr1, i, 1, kGrey, kWhite);
        colourCell(FGr1, i, 2, kGrey, kWhite);
        colourCell(FGr1, i, 3, kDarkRed, kWhite);
        break;
      case model::ParamType::Text:
        FGr1.setTextMatrix(i, 1, " (Txt ) " + name);
        // A text has no state count, so a letter fills that column.
        FGr1.setTextMatrix(i, 3, "T");
        colourCell(FGr1, i, 1, kGrey, kWhite);
        colourCell(FGr1, i, 2, kGrey, kWhite);
        colourCell(FGr1, i, 3, kDarkRed, kWhite);
        break;
      default: break;
    }
  }
}

void writeExperimentCounts(const model::Session& s, services::Grid& FGr1) {
  const model::Vec<std::int32_t>& counts = s.rfa.ExperimentValueCounts;
  // Limited by the grid as well as the base, since the table may have fewer rows than there are
  // parameters.
  const int last = std::min<int>(s.base.ParamCount, FGr1.rows() - 1);
  // A parameter without a count gets an empty text, which also removes a selection count written
  // there earlier.
  for (int i = 1; i <= last; ++i)
    FGr1.setTextMatrix(i, 4, counts.inBounds(i) ? std::to_string(counts(i)) : std::string());
}

bool chooseCriterion(model::Session& s, int item, const std::string& itemText) {
  rfa::RfaState& st = s.rfa;
  // Rejected before anything is changed, so a click without a chosen item keeps the old criterion
  // and its experiments.
  if (item < 0 || item >= s.base.ParamCount) return false;
  st.CriterionParam = item + 1;
  st.CriterionCaption = itemText;
  st.labels.Label6 = "n =" + stats::pointText(st.ExperimentCount);
  // Comes after the criterion is stored, because the collection receives nothing but the session.
  CollectExperiments(s);
  return true;
}

std::string generalListHint() {
  static constexpr std::array<std::string_view, 5> paragraphs{
      "БЕЛЫЙ ОБЩИЙ СПИСОК ВСЕХ параметров - задаются параметры в весовую функцию "
      "регрессионно-факторного анализа",
      "ЗАДАЮТСЯ ТОЛЬКО ЧИСЛОВЫЕ или ДВУЗНАЧНЫЕ ( 1.НЕТ фактора  2.ЕСТЬ фактор)  качественные "
      "параметры базы",
      "Параметры добавляются в функцию при условии что при этом АДЕКВАТНОСТЬ функции реальной "
      "зависимости по критерию Фишера УЕЛИЧИВАЕТСЯ F (ошибка) становится еще МЕНЬШЕ - если при "
      "добавлении параметра АДЕКВАТНОСТЬ уменьшилась или пропала то повторным щелчком НА ОБЩЕМ "
      "СПИСКЕ параметр удаляется из списка функции",
      "СТЕПЕНЬ ЧИСЛОВЫХ парамеров в функции можно ПОВЫШАТЬ двойным щелчком по параметру в "
      "СПИСКЕ ФУНКЦИИ или < по увеличить степень (+1) > или уменьшать по < уменьшить степень "
      "(-1) > СОБЛЮДАЯ ПРИНЦИП УВЕЛИЧЕНИЯ АДЕКВАТНОСТИ",
      "АДЕКВАТНОСТЬ весовой функции отклика по критерию Фишера F/Fкр соблюдается при условии F "
      "< Fкр , где F это ошибка значения критерия вычисленного по функции МЕНЬШЕ < Fкр - "
      "КРИТИЧЕСКОГО ЗНАЧЕНИЯ ошибки Фишера вычисленного для АДЕКВАТНОСТИ этой функции реальной "
      "зависимости"};
  std::string text;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    text += paragraphs[i];
    // No separator follows the last paragraph, so five paragraphs have four.
    if (i + 1 < paragraphs.size()) text += "\r\r";
  }
  return text;
}

// Leaves ComMinMaxEnabled as it is; only the load switches both off.
void deact(model::Session& s) { s.rfa.labels.ResultCommandsEnabled = false; }

bool functionStillInBase(const model::Session& s) {
  const model::Base& b = s.base;
  const int m = s.rfa.FactorCount;
  // The size check comes first, so the loop cannot read factor rows that the term table does not
  // have.
  if (m < 1 || b.TermTable.upper1() < m) return false;
  for (int g = 1; g <= m; ++g) {
    const int p = b.TermTable(g, 2);
    // One bad factor rejects the whole function: parameter 15 in a base of 12 gives false. Only
    // rows 1..m are tested, not the higher powers after them.
    if (p < 1 || p > b.ParamCount || b.TermTable(g, 0) < 1) return false;
  }
  return true;
}

}  // namespace rfa
