#pragma once
// The calculation command of the analysis window (Command3D1): it evaluates the
// selection, fits the function, fills the result tables and writes the result sheet's
// texts and the window's captions. Every option of the sheet runs it again, so it is also
// the sheet's redraw. The window drives it through two small interfaces.

#include <string_view>
#include <vector>

#include "rfa/sheet_texts.h"

namespace model {
class Session;
}

namespace rfa {

inline constexpr std::string_view kNoCriterionMessage = " Задайте критерий ";
inline constexpr std::string_view kStudentPrefix = "Стьюдент: ";

// The selection window's ВЫБРАТЬ, which evaluates the conditions into SelectionList.
class SelectionRunner {
 public:
  virtual ~SelectionRunner() = default;
  virtual void VIBO_Click() = 0;
};

// What the window does for the command; every step has a default that does nothing.
class CalculationView {
 public:
  virtual ~CalculationView() = default;
  virtual void setBusy(bool) {}
  // Clears the result picture and sets its scale for a new sheet.
  virtual void clearSheet() {}
  // Draws the bars of the factor weights (after a tested fit only).
  virtual void drawWeightChart() {}
  virtual void printSheet(const std::vector<SheetPrint>&) {}
  // The captions, panels and commands of the state changed.
  virtual void refresh() {}
};

// Command3D1_Click. Messages go through the session's dialogs with the busy pointer off.
void Command3D1_Click(model::Session& s, SelectionRunner& selection, CalculationView& view);

}  // namespace rfa
