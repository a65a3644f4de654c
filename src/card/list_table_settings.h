#pragma once
// The settings of the card's record lists: which parameters each list shows, in which order
// and how wide. The window edits one list at a time: a click on a parameter adds a column, a
// click on a column removes it, widths are dragged on the list itself; the settings belong to
// the base and reach its file at the next full save, which the window's save button makes.

#include <string>
#include <vector>

#include "services/grid.h"

namespace model {
class Session;
}

namespace card {

// The window's controls as its logic sees them.
class ListTableSettingsView {
 public:
  virtual ~ListTableSettingsView() = default;
  // The table of the list's columns: parameter number, short name, "DEL".
  virtual services::Grid& FlexGrTex() = 0;
  // The parameters offered (LTex).
  virtual void setParameterList(const std::vector<std::string>& items) = 0;
  virtual void setKindName(const std::string& text) = 0;  // LNabA
  // The list being configured, or nothing when its window is not loaded.
  virtual services::Grid* listGrid(int kind) = 0;
  // The window closes.
  virtual void close() {}
};

// The name of a kind of list, as the window shows it.
std::string listTableKindName(int kind);

struct ListTableSettingsLayout {
  int height = 0;
  int listHeight = 0;   // LTex
  int tableHeight = 0;  // FlexGrTex
};

class ListTableSettings {
 public:
  static constexpr const char* kCaption = " Настройка таблицы - добавление параметров и задание ширины столбцов";
  static constexpr const char* kSaved = "OK - СОХРАНЕНО УСПЕШНО !";

  ListTableSettings(model::Session& s, ListTableSettingsView& view) : s_(s), view_(view) {}

  void Loaad();
  void Nabor();
  void NASTR_TABB();
  void Zad_Nab();
  void Form_Activate();
  // A click on entry i of the parameter list (0 the record name).
  void LTex_Click(int i);
  // A click on a row of the table.
  void FlexGrTex_Click(int row);
  void ComUM_Click();
  void OTME_Click();
  // Closes the window and saves the base; true when the save succeeded.
  bool COXR_Click();
  ListTableSettingsLayout Form_Resize(int height) const;
  void Form_Unload();

 private:
  int kind() const;
  float& field(int f, int kind, int column);
  bool has(int f, int kind, int column) const;
  void appendRow(int param, bool withDelete);

  model::Session& s_;
  ListTableSettingsView& view_;
  int loadedKind_ = -1;  // the kind the table and the undo copy were prepared for
};

}  // namespace card
