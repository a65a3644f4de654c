#pragma once
// The blank layout panel of the settings window ("Настройка распечатки бланков данных по
// пунктам меню"): the card pages in a list, and for the chosen page a grid of its positions
// in which the Excel row and column of each position's template cell are typed. Every edit
// goes straight into PageExcelRow and PageExcelColumn of the chosen page.

#include <array>
#include <string>
#include <vector>

namespace model {
class Session;
}

namespace settings {

inline constexpr const char* kBlankTitle = "Настройка распечатки бланков данных по пунктам меню";
inline constexpr const char* kNoPageTitle = " И С Т О Р И Я  Б О Л Е З Н И";
// The mark of a cell being typed into: the ellipsis (code 133 of the Cyrillic code page).
inline constexpr const char* kTypingMark = "…";

struct BlankLayoutModel {
  std::vector<std::string> pages;  // Список1
  int listIndex = -1;
  bool gridShown = false;  // Grid44 with М5, М13 and М14
  std::string title;       // М5
  std::vector<std::array<std::string, 4>> rows;
};

class BlankLayout {
 public:
  explicit BlankLayout(model::Session& s) : s_(s) {}

  const BlankLayoutModel& model() const { return m_; }
  int chosenPage() const { return page_; }

  // The label "бланки" and the window's load: the page list refilled.
  void Nastr_form_Click();
  // A page chosen in the list (index -1: none).
  void Spisok1_Click(int index);
  // Grid44's events at its current cell (row = position, col 2 the row, 3 the column).
  void Grid44_SelChange();
  void Grid44_KeyPress(int row, int col, int key);
  void Grid44_KeyDown(int row, int col, int keyCode);
  void Grid44_LeaveCell(int row, int col);

 private:
  void showRow(int row, int position);
  // The cell (row, column) of the template at a position of the chosen page; nullptr when
  // the position or the page is outside the arrays.
  std::int16_t* excelCell(int position, int col);

  model::Session& s_;
  BlankLayoutModel m_;
  int page_ = 0;
  std::string buffer_;  // ScratchCodes
};

}  // namespace settings
