#pragma once
// The comparisons of page 4: the paired Student test of a "before" and an "after" number
// parameter over the selected records that have both, and the independent comparison of a
// parameter's mean over one selection with a parameter's mean over another (the group
// statistics in the grid's rows 1 and 2, the comparison in row 5 and in the result texts).

#include <optional>
#include <string>
#include <string_view>

#include "services/grid.h"

namespace model {
class Session;
}

namespace stat_tables {

inline constexpr std::string_view kPairedDataMessage =
    "НЕСООТВЕТСТВИЕ ДАННЫХ РАСЧЁТНЫМ ФОРМУЛАМ - ПРОВЕРЬТЕ ВЫБОРКИ ДАННЫХ и ПОВТОРИТЕ";
inline constexpr std::string_view kFirstParamMessage = "ЗАДАЙТЕ ПЕРВЫЙ ПАРАМЕТР";
inline constexpr std::string_view kParamMessage = "Задайте параметр";
inline constexpr std::string_view kNoDifference = "НЕТ ДОСТОВЕРНОЙ РАЗНОСТИ";
inline constexpr std::string_view kSecondGroupHint = "Здесь результат после задания второй группы";
inline constexpr std::string_view kSetSecondGroup = "Задайте ВТОРУЮ группу";

// The paired test; nullopt when it cannot be computed (fewer than two pairs, all
// differences equal). A value that does not read as a number counts as missing.
struct PairedResult {
  int n = 0;
  int df = 0;
  int row = 0;  // the row of StudentTable: df, at most 30
  double mean = 0, sd = 0, m = 0, t = 0;
  std::optional<double> level;  // the first level passed from p 0.001 on
};
std::optional<PairedResult> pairedTest(const model::Session& s, int before, int after);

// The result's text: "  p <0,001  dM=5,5  m=0,957 ..." or the no-difference text.
std::string pairedText(const PairedResult& r, char decimalSeparator);

// " 12. Вес" without the leading blank: "12. Вес".
std::string pairedCaption(const model::Session& s, int p);

// FxGrid5's header rows 0 and 4 (Grid555).
void writeComparisonHeader(services::Grid& grid);

struct ComparisonTexts {
  std::string student;   // TexTi_2 and TexTi__niz
  std::string variance;  // TexTi_3
};

// The independent comparison: each group's statistics at full precision, kept for the
// comparison; the grid shows them rounded.
class IndependentComparison {
 public:
  // STAT_DOST: the statistics of p over the current selection into row `group` (1 or 2).
  void describeGroup(model::Session& s, services::Grid& grid, int p, int group);
  // DD4: row 5 and the texts; nullopt (nothing changed) while a group has fewer than two
  // values.
  std::optional<ComparisonTexts> compare(model::Session& s, services::Grid& grid);
  void clear() { groups_[0] = groups_[1] = {}; }

 private:
  struct Group {
    double n = 0, mean = 0, m = 0;
  };
  Group groups_[2];
};

}  // namespace stat_tables
