#pragma once
// The analysis window's own rules: its load (options brought to their first values, the
// palette and the bar colours), the items of its three parameter lists with their type
// marks, the factor table's headings, marks, colours and counts, the choice of the
// criterion, the hover text of the general list and the disabling of the result commands.

#include <cstdint>
#include <string>
#include <string_view>

namespace model {
class Session;
struct Base;
}  // namespace model

namespace services {
class Grid;
}

namespace rfa {

inline constexpr std::string_view kFanCaption = " РЕГРЕССИОННО-ФАКТОРНЫЙ АНАЛИЗ   ";
inline constexpr std::string_view kGeneralListHeading = "  ПАРАМЕТРЫ ";
inline constexpr std::string_view kDefaultSheetTitle = "Весовая функция регрессионно-факторного анализа";
inline constexpr std::string_view kDefaultVerdictCaption =
    "Функция адекватна реальной зависимости по F-критерию Фишера ";
inline constexpr std::string_view kCriterionLabel = " задайте критерий (любой результат процесса)";
inline constexpr std::string_view kNoCriterionCaption = "Задайте критерий";
inline constexpr std::string_view kFunctionListHeading = "набор функции";
inline constexpr std::string_view kHelpTopic = "R12";

// Colours of the factor table (&HBBGGRR).
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kDarkRed = 0x0000C0;
inline constexpr std::uint32_t kSilver = 0xC0C0C0;
inline constexpr std::uint32_t kGrey = 0x808080;
inline constexpr std::uint32_t kFactorTeal = 0x808000;
inline constexpr std::uint32_t kInactiveTitle = 0x80000003;

// The window's own members.
struct FanWindowState {
  int ClickedParam = 0;         // the factor-table row last clicked
  int GeneralListSyncing = 0;   // 1 while the window itself changes the general list
  int GeneralListHintDone = 0;  // 2 once the hover text is written
  int FanLoaded = 0;            // 1 from the end of the load until the unload
};

// Colours one cell of a grid (it becomes the current cell).
void colourCell(services::Grid& g, int row, int col, std::uint32_t back, std::uint32_t fore);

// The colour of a code of the standard sixteen-colour palette.
std::uint32_t paletteColour(int code);

// Steps of the load that set shared values: the texts' first values, the first values of
// the name length and the general list's columns, the spare check value, the palette and
// the bar colours, no criterion and no terms. fontSizeOfList is the list's own size, taken
// when none is stored.
void applyLoadDefaults(model::Session& s, double fontSizeOfList);

// The list items of parameter p: the general list ("   5   Age"), the yellow list ("5   Age")
// and the general list after the reset, whose marks differ.
std::string generalListItem(const model::Base& b, int p);
std::string criterionListItem(const model::Base& b, int p);
std::string clearedGeneralListItem(const model::Base& b, int p);

// The factor table's rows 1..ParamCount with the index and the plain name (the load and the
// reset); the table gets ParamCount + 1 rows.
void fillFactorTableNames(const model::Base& b, services::Grid& FGr1);

// Command3_Click: the headings, the names with their type marks, the state counts, the
// colours and the selection counts of the factor table.
void Command3_Click(const model::Session& s, services::Grid& FGr1);

// Column 4 of the factor table: how many experiments hold each parameter.
void writeExperimentCounts(const model::Session& s, services::Grid& FGr1);

// FlexKrit2_Click after its hint and label: item k chooses parameter k + 1 as the
// criterion, with the item's text as its caption, and collects the experiments. false when
// no item is chosen.
bool chooseCriterion(model::Session& s, int item, const std::string& itemText);

// The hover text of the general list, its five paragraphs apart by two carriage returns.
std::string generalListHint();

// deact: the result commands wait for the next fit.
void deact(model::Session& s);

// Whether the function that the base's tables hold can be shown again: a factor count and
// every factor's parameter inside the base.
bool functionStillInBase(const model::Session& s);

}  // namespace rfa
