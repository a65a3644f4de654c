#pragma once
// The column operations window's logic: the menu of operations and the fields each one
// shows, the execute command, and the operations themselves, which rewrite whole columns of
// the value table in memory: arithmetic between columns or with a number, date differences,
// text joins, rounding, replacing, writing a number for the selection, cutting to a length,
// filling from another column, numbering, and the fixed summary of parameters 70 to 92.
//
// Nothing is journalled: every operation that can change the base raises the table's
// unjournalled-change flag, so that the table's closing offers the full save. The window
// (table/forms/OPERATE) binds the controls to ColumnOperations.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace model {
class Session;
}

namespace table {

// The operation a menu item arms (OperationCode).
enum class OperationCode {
  None = 0,
  Arithmetic = 1,
  Rounding = 2,
  Replace = 3,
  WriteForSelection = 4,
  CutLength = 5,
  Fill = 6,
  Numbering = 7
};

// The menu items of the window.
enum class OperationItem { UM, RAZD, RZN, SUMM, OKR, ZZMM, NOM, dlina, DOPIS, PorNumeracia };

// The fields the menu items show and hide.
enum class OpField {
  ToPust,
  Chk11posle,
  Chk11,
  TxtDLI,
  Combo1,
  Combo2,
  Combo3,
  Text1,
  Text2,
  Text3,
  Text4,
  Text6,
  Label2,
  Text8,
  Check3D1,
  Check3D2,
  Check3D4,
  Check3D8,
  Label1,
  Label7,
  Label8,
  Te10,
  Te11,
  M10_11,
  Command1,
};

// What the window's boxes hold. A list position is the parameter it names; -1 = nothing chosen.
struct OperationBoxes {
  int Combo1 = -1;        // first column
  int Combo2 = -1;        // second column
  int Combo3 = -1;        // result column
  bool Check3D8 = false;  // " ЧИСЛО": the second operand is the number in Text8
  std::string Text8;
  bool Check3D2 = false;     // "пункт записи результата": the result goes into the first column
  bool Check3D4 = false;     // " для выборки": only the records of the current selection
  bool ToPust = false;       // "только в пустые ячейки"
  std::string Text6 = "0";   // the step of rounding, or the number to write
  std::string Text2, Text3;  // find and replacement
  bool Check3D1 = false;     // "для диапазона пунктов"
  std::string Text1 = "0", Text4 = "0";  // first and last parameter of the range
  std::string Te10, Te11;                // fragment and its replacement
  std::string TxtDLI;                    // the character position for cutting
  bool Chk11posle = false;               // "удалить символы после номера "
  bool Chk11 = false;                    // "удалить символы до номера "
};

// The sign of the arithmetic (the text of Label1).
inline constexpr const char* kSignMultiply = "X";
inline constexpr const char* kSignDivide = ":";
inline constexpr const char* kSignSubtract = "-";
inline constexpr const char* kSignAdd = "+";
inline constexpr const char* kSignFill = "<--<";

// The message of a missing result column, and of a column that was not chosen.
inline constexpr const char* kNoResultColumnText = "Задайте столбец записи";
inline constexpr const char* kNoColumnText = "задайте столбец";
inline constexpr const char* kQualityColumnText = " Этот пункт качественный ";

// ---- the operations, over the base of a session ----
// Each returns whether it may have changed the base (and then raised the unjournalled-change
// flag); refusals that the window tells are told through the session's dialogs.

// Arithmetic (sign "X", ":", "-" or "+"): A = Combo1, B = Combo2 or the number of Text8,
// R = the result column. A division by 0, and a cell that holds no number where a number is
// needed, leave the result cell empty.
bool arifm(model::Session& s, const OperationBoxes& boxes, const std::string& sign);
// Rounding the first column to multiples of the step Text6 (the locale's separator). An
// exact half goes to the even neighbour. The half is decided in binary, on the quotient
// cell ÷ step as a double: 2.675 at the step 0.01 is exactly 267.5 hundredths and gives 2.68,
// while 1.015 is 101.49999999999999 hundredths and gives 1.01 (not 1.02 as in decimal).
bool okrugl(model::Session& s, const OperationBoxes& boxes);
// Replacing values: by "#", empty cells, equal values, or a fragment inside texts.
bool zamen(model::Session& s, const OperationBoxes& boxes);
// The number of Text6 written into the result column for the records of the selection.
bool zapvib(model::Session& s, const OperationBoxes& boxes);
// Cutting the first column's texts after or before a character position.
bool DLIN(model::Session& s, const OperationBoxes& boxes);
// Filling the result column from the first column and then the second.
bool DDOPI(model::Session& s, const OperationBoxes& boxes);
// Numbering the records in the picked result parameter.
bool NUMERACIA(model::Session& s, int pickedResult);
// The fixed summary: parameters 93 and 94 from the 1s and 2s of parameters 70 to 92.
bool summary7092(model::Session& s);

// The items of the three column lists: "наименование", then " i name" for every parameter
// slot 1..ParamCapacity (a slot without a name shows its number alone).
std::vector<std::string> columnListItems(const model::Session& s);

class ColumnOperations {
 public:
  // refreshTable: the table editor refills what it shows (cells, names, numbers, headers).
  ColumnOperations(model::Session& s, std::function<void()> refreshTable);

  // ---- the window's events ----
  void Form_Load();
  void menuClick(OperationItem item);
  void Check3D2_Click();
  void Check3D8_Click();
  void Check3D1_Click();
  void Combo1_Click();
  void Combo2_Click();
  void Combo3_Click();
  // A key released in the result list's box, whose whole text is text.
  void Combo3_KeyUp(const std::string& text);
  void Command1_Click();
  void Command2_Click();

  // ---- what the window shows ----
  OperationBoxes& boxes() { return boxes_; }
  const OperationBoxes& boxes() const { return boxes_; }
  bool shown(OpField f) const { return shown_.count(f) > 0; }
  OperationCode code() const { return code_; }
  const std::string& sign() const { return sign_; }
  const std::string& command1Caption() const { return command1Caption_; }
  int pickedResult() const { return picked_; }
  const std::vector<std::string>& items() const { return items_; }

 private:
  void obnul();
  void arif();
  void show(std::initializer_list<OpField> fields);
  void hide(std::initializer_list<OpField> fields);
  void warnIfQuality(int param);
  // Combo3 shows, unless the result goes into the first column or a range is replaced.
  void showResultList();

  model::Session& s_;
  std::function<void()> refresh_;
  OperationBoxes boxes_;
  std::set<OpField> shown_;
  OperationCode code_ = OperationCode::None;
  std::string sign_ = kSignSubtract;
  std::string command1Caption_ = "ВЫПОЛНИТЬ";
  int picked_ = 0;
  std::vector<std::string> items_;
};

}  // namespace table
