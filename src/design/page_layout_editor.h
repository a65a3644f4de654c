#pragma once
// The card page layout window's logic: the step commands on the settings of every page, of
// the page shown and of one field, the field chosen on the card or from the list of the
// page's parameters, clearing a page or all of them, and the three saves. Every command
// changes one setting in the shared card state and has the card lay the page out again.

#include <string>
#include <vector>

#include "design/card_design_host.h"

namespace model {
class Session;
}

namespace design {

// The step buttons: each is a pair (or, for He2, two pairs) of arrow glyphs whose index
// gives the direction.
enum class LayoutStep {
  Mw121,    // header font size
  Mw122,    // header top
  Mw12,     // row scale of every page
  Mw0,      // font size of every page
  Shir,     // шир: width of the page menu
  Chis,     // Чис: value width of numbers
  Dat,      // дат: of dates
  Kach,     // кач: of qualities
  Stro,     // стро: of texts
  Mw2,      // page font size
  Mw1,      // page line spacing (a charts page: the chart's font)
  ShirAnk,  // ширанк: page width
  Shr1,     // шр1: the field's name font
  Shr2,     // шр2: the field's value font
  HHH2,     // rows above the field
  Raz1,     // раз1: the parameter's value width
  He22,     // value height, at once on the label
  He2,      // value height, by small steps
  Dvig,     // value shift to the left
  HHH3,     // value top gap
};

// What the window shows.
struct PageLayoutEditorModel {
  std::string Me2, Me3, Me6, Me7;
  std::string M4 = "наим параметра";
  std::string M3;             // the page's name
  std::string Me4 = "слева";  // the alignment of the chosen parameter
  int Jind = 0, Jirni = 0;
  int opt = 0;                      // 0 "анкета", 2 "графики"
  bool warningShown = true;         // Pic75
  bool hintShown = true;            // СТРОКА over the field section
  bool spacingCaptionShown = true;  // LL10(2)
  bool fieldListShown = false;      // VIIII
  std::vector<std::string> fieldList;
};

// What a command asks of the window afterwards.
enum class LayoutAfter { Nothing, ToFront, Close, ReopenOverCard, ProgramEnds };

class PageLayoutEditor {
 public:
  PageLayoutEditor(model::Session& s, CardDesignHost& card);

  const PageLayoutEditorModel& model() const { return m_; }

  void Form_Load();
  void Form_Activate();
  void Form_Unload();
  LayoutAfter jmgg4_Click();
  void COK_Click() { m_.warningShown = false; }

  LayoutAfter step(LayoutStep control, int index);
  void opt_Click(int index);
  void Me4_Click();
  void Jind_Click(int value);
  LayoutAfter Jirni_MouseUp(int value);
  void cveet_Click();
  void Mcls2_Click();
  void CLEA_Click();
  void Mcl1_Click();

  // The field at a card position chosen for adjustment (the card calls it while fields are
  // adjusted).
  void VIS_CTR(int position);
  void M4_Click();
  void VIIII_MouseUp(int index);
  // The card selected a page while fields are adjusted.
  void showAdjustedPage(const std::string& pageText, double fontSize, int pageKind);

  LayoutAfter Com1komp_Click();
  LayoutAfter savee_Click();
  LayoutAfter ComSBROS_Click();

 private:
  int page() const;
  bool chartsPage() const;
  void clearPage(int page);
  void showChosenField();

  model::Session& s_;
  CardDesignHost& card_;
  PageLayoutEditorModel m_;
};

}  // namespace design
