#pragma once
// The questionnaire editor "Анкетный редактор параметров": the list of parameter slots 20
// at a time with their short or full names, types, forms and carry-over marks; beside it the
// menu of states of the focused parameter; and the row commands and capacities. The editor
// works on the in-memory base at once and journals nothing: its changes reach the file with
// the full save offered when it closes (or with the capacity increase, which saves and reads
// the base again). The window shows what `view()` holds and forwards its events here.

#include <array>
#include <cstdint>
#include <string>

#include "model/arrays.h"

namespace model {
class Session;
}
namespace services {
class TextClipboard;
}

namespace design {

inline constexpr int kListRows = 20;

// Colours as the system numbers them (&HBBGGRR).
namespace QuestionnaireColour {
inline constexpr std::uint32_t CarryOver = 0xC000;
inline constexpr std::uint32_t Plain = 0x000000;
inline constexpr std::uint32_t Box = 0xE0E0E0;
inline constexpr std::uint32_t Focused = 0xFFFFFF;
inline constexpr std::uint32_t TypeLabel = 0x707000;
inline constexpr std::uint32_t FormLabel = 0x808000;
}  // namespace QuestionnaireColour

inline constexpr const char* kRaiseCapacityText = "Нужно УВЕЛИЧИТЬ количество ПУНКТОВ АНКЕТЫ";
inline constexpr const char* kNoDynamicFormText = "<ТАБЛИЦА + ГРАФИКИ> -  для <ДАТА> <ЧИСЛО> <КАЧЕСТВО> <ТЕКСТ>";

// One row of the parameter list: L10, T10, L100, L111.
struct NameRowView {
  std::string number, text, type, form;
  bool shown = true;       // T10 visible
  bool focused = false;    // white, the others &HE0E0E0
  bool carryOver = false;  // green text
};

// One row of the menu of states: L11, T11.
struct StateRowView {
  std::string number, text;
  bool shown = false;
  bool focused = false;
};

// Everything the window shows.
struct QuestionnaireView {
  std::array<NameRowView, kListRows + 1> rows{};     // 1..20
  std::array<StateRowView, kListRows + 1> states{};  // 1..20
  std::string LPara, naim4, TMIN, TMAX, LabKA, LabKR, UMvib, Naim77, T111;
  std::string Text12, Text13, Vst1, KolVst = "1", Text1, Text2, Text14 = "20", Text15 = "20";
  bool starrt = false, Kont22 = true, T111K = false, Pan3 = false, Vstt = false, UDDAL = false, UVEL = false,
       defaultShown = true;
  // The type label marked (0, 1, 3, 5, 7, 8; -1 none) and the form: true dynamic.
  int markedType = -1;
  bool dynamicForm = false;
  int nameVariant = 0;
  int SC1 = 0, SC1Max = 1, SC2 = 0, SC2Max = 0;
  bool SC1Shown = false, SC2Shown = false;
  std::array<int, 4> Vibch{0, 1, 1, 1};  // 1..3: name part, menu part, data part
  // The name box or state box to be given the focus (0 none); the window clears them.
  int focusName = 0, focusState = 0;
};

class QuestionnaireEditor {
 public:
  QuestionnaireEditor(model::Session& s, const services::TextClipboard& clipboard);

  QuestionnaireView& view() { return v_; }
  const QuestionnaireView& view() const { return v_; }
  // The focused parameter (CurrentColumn) and state (0 none).
  int focusedParam() const;
  int focusedState() const { return v_.SC2 + stateFocusRow_; }
  int focusRow() const { return focusRow_; }
  // True once the editor changed the base in memory.
  bool changed() const { return changed_; }

  // ---- the window ----
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  void ANKK_Click();
  // Closing: the card's marks reset, the pages recounted; true when the editor changed the
  // base, whose save the window then offers.
  bool Form_Unload();
  void pookaz_MouseUp(int value);
  void Comma_Click() { v_.starrt = false; }

  // ---- the parameter list ----
  void SC1_Change(int value);
  void T10_Click(int i);
  void T10_GotFocus(int i);
  void T10_KeyDown(int i, int key);
  int T10_KeyPress(int i, int key, const std::string& text);
  void T10_KeyUp(int i, int key, const std::string& text);
  void T10_Change(int i, const std::string& text);
  void T10_LostFocus(int i);
  void T10_MouseUp(int i);
  void T10_DblClick(int i);
  void Label44_Click(int i);
  void ANN_Click(int type);
  void DIN_1_Click();
  void DIN_n_Click();
  int TMIN_KeyPress(int key, const std::string& text);
  int TMAX_KeyPress(int key, const std::string& text) { return TMIN_KeyPress(key, text); }
  void TMIN_KeyUp(const std::string& text);
  void TMAX_KeyUp(const std::string& text);
  void Ucas_Click();
  void Komm23_Click();

  // ---- the menu of states ----
  void SC2_Change(int value);
  void T11_Click(int i);
  int T11_KeyPress(int key, const std::string& text);
  void T11_KeyUp(int i, int key, const std::string& text);
  void T11_Change(int i, const std::string& text);
  void T11_LostFocus(int i);
  void T11_KeyDown(int i, int key);
  void T111_Click() { longTextTyping_ = 1; }
  void T111_Change(const std::string& text);
  void T111_KeyUp(int key, const std::string& text);
  void T111_KeyDown(int key);
  void T111_LostFocus();
  void ZZ12_Click() { v_.T111K = false; }
  void Komm10_Click();  // state down
  void Komm11_Click();  // state up
  void Komm12_Click();  // INS
  void Komm13_Click();  // DEL
  void Com9_Click();    // paste a column
  void UMvib_Click();
  void Muv_Click() { v_.UVEL = true; }

  // ---- row commands and capacity ----
  void Label5_Click();  // up
  void Label6_Click();  // down
  void Label7_Click();
  void VSTcom_Click();
  void ZAKR_Click() { v_.Vstt = false; }
  void Label8_Click();
  void UDcom_Click();
  void Metka21_Click() { v_.UDDAL = false; }
  void CopStr_Click();
  void VpisCopp_Click();
  void Komm1_Click();
  void Ub1_Click() { v_.UVEL = false; }
  void Text12_KeyUp(const std::string& text);
  void Text13_KeyUp(const std::string& text);
  void Text12_LostFocus(const std::string& text);
  void Text13_LostFocus(const std::string& text);

 private:
  model::Session& s_;
  const services::TextClipboard& clipboard_;
  QuestionnaireView v_;
  int focusRow_ = 1;
  int nameTyping_ = 0;
  int stateFocusRow_ = 0, stateTyping_ = 0, longTextTyping_ = 0, stateRowsShown_ = 0;
  // The focused parameter's name as its row was focused (Esc), and the focused state's text.
  std::string nameAtFocus_, stateAtFocus_;
  bool changed_ = false;

  void redraw();
  void refillStates();
  void focusNameRow(int i);
  void focusStateRow(int i);
  void showParamKind(int p);
  void colourForms(int p);
  void typeCaptions();
  void markChanged();
  void focusAfterScroll(int i);
  bool fullNames() const { return v_.nameVariant == 1; }
  std::string nameShown(int p) const;
  std::string stateShown(int p, int k) const;
  void writeName(int p, const std::string& text);
  void writeState(int k, const std::string& text);
  bool stateWalk(int i, int key);
  int paramCapacity() const;
  void storeBound(model::Vec<float>& bounds, const std::string& text);
  void changeNameCase(bool upper);
};

}  // namespace design
