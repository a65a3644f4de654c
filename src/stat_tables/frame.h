#pragma once
// The frame of the statistics tables window: what its load prepares (the defaults and
// corrections of its options, the critical t's column and level, the whole base as the
// selection when none is made, the comparison table, the correlation threshold), its
// parameter lists, the tab switch, the decimals labels, the options its check boxes keep and
// the critical-value tables it hands to the chart windows.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/stat_chart_links.h"

namespace model {
class Session;
struct Base;
struct WindowOptions;
}  // namespace model

namespace stat_tables {

inline constexpr int kTabCount = 7;
inline constexpr std::string_view kWindowCaption = "ТАБЛИЦЫ  СТАТИСТИКИ";
inline constexpr std::array<std::string_view, kTabCount> kTabCaptions = {
    "БАЗОВАЯ СТАТИСТИКА",          "КОРРЕЛЯЦИЯ",
    "Д.р.независ. по кач. парам.", "Д.р.независ. по выборками",
    "Д.р.зависим между парам.",    "Вер.табл. и Kaplan Meier",
    "< n > по качествам"};
inline constexpr std::array<std::string_view, kTabCount> kPanelNames = {"Pic0", "Pic1", "Pic2", "Pic3",
                                                                        "Pic4", "Pic5", "Pic6"};
// The help image of each page and the topic its click shows.
inline constexpr std::array<std::string_view, kTabCount> kHelpImages = {"INFO11", "INFO22", "INFO33", "INFO44",
                                                                        "INFO55", "INFO66", "INFO77"};
inline constexpr std::array<std::string_view, kTabCount> kHelpTopics = {"S4", "K5", "D6", "D7", "D8", "V9", "T10"};

inline constexpr std::string_view kNoBaseMessage = " Задайте базу данных";

// ---- the load ----

// Before the settings file is read: the survival options on and an interval of 12.
void setLoadDefaults(model::Session& s);
// After it is read: an interval of 0 becomes 12, a decimals value below 1 becomes 3, and two
// significance switches that are both off are both switched on.
void correctLoadedOptions(model::Session& s);
// The shared state every load sets: the critical t at p 0.05 (column 10), the whole base as
// the selection when none is made (the selection flags and counts with it), the comparison
// table anew, the correlation threshold 0.001. Returns the level of column 10.
double prepareSharedState(model::Session& s);

// ---- decimals ----

// The most decimals a table shows; a stored value above it counts as it.
inline constexpr int kMaxDecimals = 15;
int effectiveDecimals(int decimals);
// "<<" (delta -1, not below 1) and ">>" (delta +1, not above kMaxDecimals).
int stepDecimals(int decimals, int delta);
// The decimals label: 10 to the power -d rounded to d places in the display form ("0,001").
std::string decimalsCaption(int decimals, char decimalSeparator);

// ---- the option boxes ----

// The tabs' check boxes that each show one window option: the load sets them from their
// options, a click sets the option from its box.
const std::vector<std::string_view>& optionBoxes();
// The option the box shows; nullptr for a box that shows none.
std::int16_t* boxOption(model::WindowOptions& o, std::string_view box);

// ---- the parameter lists ----

// " 4 Вес ": a blank, the number, a blank, the short name, a blank.
std::string paramListItem(const model::Base& b, int p);
struct ParamLists {
  std::vector<std::string> qualityOnly;    // SG5: the quality parameters alone
  std::vector<std::string> all;            // Combo2..Combo5: every parameter
  std::vector<std::string> qualityOrDash;  // List3, List4: "-" for the other parameters
  std::vector<std::string> numberOrDash;   // List2, List5
  std::vector<std::string> numberOnly;     // DostR
};
ParamLists buildParamLists(const model::Base& b);

// ---- the tab switch ----

// Sets the board's topic and the current tab (StatTableTabIndex = page, StatTableTab = page
// + 1). True when the criteria board's toggle is to be clicked (CriteriaBoardOn is 1).
bool switchTab(model::Session& s, int page);

// ---- the critical-value tables ----

enum class CriticalTableKind { Student, Fisher005, Fisher001 };
model::CriticalValueTable criticalValueTable(const model::Session& s, CriticalTableKind kind);

}  // namespace stat_tables
