#pragma once
// The panel "Операции с качественными подпунктами:" of the selection windows without its
// controls: the menu of states of the parameter under edit (CurrentColumn) at the chosen
// position (ScratchIndex) loses a state, gains one inside or at its end, or moves one a place
// up or down, with every record slot renumbered and the parameter's state conditions
// renumbered with them. The commands change the questionnaire in memory without journal
// lines: they pass the settings gate and mark the base for the full save.

#include <string>
#include <string_view>

#include "selection/selection_cells.h"
#include "services/settings_gate.h"

namespace model {
class Session;
}

namespace selection {

inline constexpr std::string_view kChoosePosition = "Задайте позицию качества";
inline constexpr std::string_view kChooseInsertPosition = "Задайте позицию вставки позиции качества";
inline constexpr std::string_view kFocusAStateListFirst = "Сначала задайте позицию вставки в качественном параметре";
inline constexpr std::string_view kNoFreeStateRows = "перезагрузите систему для добавл своб кач подпунктов";
inline constexpr std::string_view kNameTheState = "Задайте наименование позиции качества";
inline constexpr std::string_view kNewStateName = "Input name";
inline constexpr std::string_view kStatePanelCaption = "Операции с качественными подпунктами:";

class StateMenuPanel {
 public:
  StateMenuPanel(model::Session& s, WindowKind kind) : s_(s), kind_(kind) {}

  // The parameter whose state list last took the focus (the main window's insert and append
  // ask for one).
  void stateListFocused(int p) { focused_ = p; }
  int focusedParam() const { return focused_; }

  // Each returns true when the menu changed and the window is to refresh.
  bool DEL();
  // Whether a position is chosen for an insert (told otherwise).
  bool INS();
  bool INSERT(const std::string& name);
  bool APPEND(const std::string& name);
  bool UP() { return move(-1); }
  bool DOWN() { return move(+1); }

 private:
  bool move(int step);
  bool mayGrow(int p);
  bool allowed();
  void tell(std::string_view text);
  // ScratchIndex; 0 with the refusal told.
  int chosenPosition(std::string_view refusal);

  model::Session& s_;
  WindowKind kind_;
  int focused_ = 0;
  services::SettingsRightsKept rights_;
};

}  // namespace selection
