#pragma once
// The list geometry window's logic: the width, font, row height and horizontal place of the
// value editor's state list and paragraph list at one card field, and the two limits of
// the base (rows per column of the state list, the length up to which Delete clears a text).

#include <string>

#include "design/card_design_host.h"

namespace model {
class Session;
}

namespace design {

enum class ListStep {
  Width,  // ширкаS: 0, 1 the state list's column; 2, 3 the paragraph list
  Font,   // RшриS
  Rows,   // IIntеS
  Shift,  // kviso
};

struct ListGeometryModel {
  std::string TCT88, TxtDEL;
  // The width glyphs of the state list (ширкаS 0, 1 and kviso) or of the paragraph list
  // (ширкаS 2, 3).
  bool stateListGlyphs = true;
};

class EditorListGeometry {
 public:
  EditorListGeometry(model::Session& s, CardDesignHost& card);

  const ListGeometryModel& model() const { return m_; }

  void Form_Load();
  // Opened by the value editor from its state list, or from the paragraph list.
  void openedFrom(bool textList);
  void Form_Unload();

  void step(ListStep control, int index);
  void TCT88_KeyUp(const std::string& text);
  void TxtDEL_KeyUp(const std::string& text);
  // A box left with a number that was refused shows the value in force again.
  void TCT88_LostFocus();
  void TxtDEL_LostFocus();

  void Com1komp_Click();
  // True when the window is to unload.
  bool savee_Click();

 private:
  model::Session& s_;
  CardDesignHost& card_;
  ListGeometryModel m_;
};

}  // namespace design
