#pragma once
// The statistics tables window ("ТАБЛИЦЫ  СТАТИСТИКИ"): seven tabs over the current
// selection, the links to the help, the video links, the criteria board and the selection
// window, the tables of critical values, and on its first two tabs the basic statistics and
// the correlation matrix with their copy and spreadsheet export. The rules live in
// src/stat_tables; the window binds the controls to them.

#include <QPushButton>
#include <array>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "platform/placement_ui.h"
#include "stat_tables/grid_export.h"
#include "stat_tables/paired_comparison.h"
#include "stat_tables/survival_groups.h"
#include "stat_tables/two_selections.h"

namespace stat_tables {

class TTBBLL : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "TTBBLL";
  explicit TTBBLL(model::Session& session);

  // The criteria board on and off; the callers set CriteriaInfoTopic first.
  void cpravR_Click();
  // The board toggle's caption from the board's state ("X" while shown from here, "??").
  void refreshBoardToggle();
  // Gives the basic statistics grid one row per parameter when it has fewer.
  void GGG1();

  // The controls the tests and other windows reach.
  platform::TabControl& SSTab1() { return *tabs_; }
  platform::Panel& panel(int page) { return *panels_.at(static_cast<std::size_t>(page)); }
  platform::FlexGrid& Gr1() { return *gr1_; }
  platform::FlexGrid& GR2() { return *gr2_; }
  platform::FlexGrid& Gr5() { return *gr5_; }
  platform::FlexGrid& Gr3() { return *gr3_; }
  platform::FlexGrid& FGrid1() { return *fgrid1_; }
  platform::FlexGrid& GridKM() { return *gridKM_; }
  // Labvib(1..5): the marks of the curves collected.
  platform::Label& Labvib(int i);
  static constexpr int kSurvivalLabels = 5;
  platform::Label& label(const char* name);
  platform::CheckBox& check(const char* name);
  platform::ListBox& list(const char* name);
  platform::ComboBox& combo(const char* name);
  platform::TextBox& Text1() { return *text1_; }
  platform::TextBox& Text2() { return *text2_; }
  platform::TextBox& TKr() { return *tkr_; }
  QPushButton& button(const char* name);
  platform::Panel& PicStat7() { return *picStat7_; }
  double basicStatLevel() const { return basicStatLevel_; }
  int activated() const { return activated_; }

  // Where the exports write and how they are shown; tests put in their own.
  void setExportHooks(SheetOpener open, FileShower show);

  // The handlers, as the controls raise them.
  void SSTab1_Click();
  void Command5_Click();
  void L_LL_Click();
  void Label8_Click();
  void L_P_Click();
  void Command23_Click();
  void Command24_Click();
  void CCOPY1_Click();
  void Comm1_Click();
  void Command4_Click();
  void GR2_Click();
  void CLev_Click();
  void CPPP_Click();
  void Command14_Click();
  void cGR2_Click();
  void Text1_KeyUp();
  void correlationOption_MouseUp(const char* name);
  void SG5_Click();
  void Command2_Click();
  void Gr3_Click();
  void F2ColW();
  void groupOption_MouseUp(const char* name);
  void CLCEC3_Click();
  void CRCEC3_Click();
  void groupWidth_Click(const char* name);
  void CGr3_Click();
  void Command15_Click();
  void GRAF_Click();
  // Two selections.
  void SSTTAA();
  void Com1v_Click();
  void Com2v_Click();
  void kluh();
  void Check1_MouseUp();
  void Chvse4_MouseUp();
  void Command3_Click();
  void Command6_Click();
  void Command16_Click();
  void CoCopy_Click();
  // Paired and independent comparisons, the significance by n.
  void DostR_Click();
  void ComPar1_Click();
  void ComPar2_Click();
  void Cgrup1_Click();
  void Cgrup2_Click();
  void STAT_DOST();
  void Grid555();
  void Copy55_Click();
  void ComNZ_Click();
  void Command19_Click();
  void Command10_Click();
  // The life table and the groups of the survival chart.
  void Command9_Click();
  void Text2_KeyUp();
  void Chmediym_MouseUp();
  void ChViji_MouseUp();
  void ChVproc_MouseUp();
  void Command27_Click();
  void Command28_Click();
  void List2_MouseUp();
  void List5_MouseUp();
  void Command18_Click();
  void Cope_Click();
  void Command11_Click();
  void CGrafic_Click();
  void Command25_Click();
  void ComCLS_Click();
  void Kcls_Click();
  void ChKM_MouseUp();
  void DoNul_Click();
  void CCopy_Click();
  // Cross tables.
  void List4_Click();
  void List3_Click();
  void Combo4_Click();
  void Combo3_Click();
  void Command1_Click();
  void Command17_Click();
  void CGr5_Click();
  platform::FlexGrid& GrSTA() { return *grSTA_; }
  platform::FlexGrid& FxGrid5() { return *fxGrid5_; }
  platform::TextBox& textBox(const char* name);
  platform::Panel& namedPanel(const char* name);

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  static constexpr int kDesignedWidth = 19000;
  static constexpr int kDesignedHeight = 11500;

  // Each page is built and wired in its own file (TTBBLL_<page>.cpp).
  void buildFrame();
  void buildPages();
  void buildBasicPage();
  void buildCorrelationPage();
  void buildGroupsPage();
  void buildSelectionsPage();
  void buildComparisonPage();
  void buildSurvivalPage();
  void buildCrossPage();
  void wireBasicPage();
  void wireCorrelationPage();
  void wireGroupsPage();
  void wireSelectionsPage();
  void wireComparisonPage();
  void wireSurvivalPage();
  void wireCrossPage();
  // The button's click runs the handler.
  void onClicked(const char* name, void (TTBBLL::*handler)());
  // The life table of the picked parameters; true when built.
  bool buildSurvivalTable();
  void survivalListPicked(const char* listName, const char* comboName, const char* labelName, std::int16_t& choice);
  void stepStatDecimals(int delta);
  // The box's state into its option (1 when ticked, 0 otherwise); true when ticked.
  bool takeOptionBox(const char* name);
  void wire();
  void fillLists();
  void saveSettings();
  bool baseOpen();
  void showTopicBoard(int topic);
  void showCriticalTable(int kind);
  void fillCorrelationGrid();
  void layoutFxGrid5();
  // The pointer shows the sizing arrow while the button's settings export the grid.
  void exportGrid(platform::FlexGrid& grid, const char* name, const ExportSettings& settings);
  // The same under the hourglass.
  void exportGridBusy(platform::FlexGrid& grid, const char* name, const ExportSettings& settings);
  // The grid on the clipboard, its numbers in the locale's decimal separator.
  void copyTable(platform::FlexGrid& grid);
  // One step of a page's decimals and its caption, the page's table built again where it has
  // a redo, then the settings saved.
  void stepDecimalsOf(std::int16_t& decimals, int delta, const char* labelName, void (TTBBLL::*redo)() = nullptr);
  void showLevelAndCalculate(double level);

  template <class T>
  T* add(QWidget* parent, const char* name, int left, int top, int width, int height);
  platform::Label* addLabel(QWidget* parent, const char* name, const std::string& caption, int left, int top, int width,
                            int height);
  QPushButton* addButton(QWidget* parent, const char* name, const std::string& caption, int left, int top, int width,
                         int height);
  platform::CheckBox* addCheck(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                               int width);

  platform::TabControl* tabs_ = nullptr;
  platform::Panel* tabArea_ = nullptr;
  std::array<platform::Panel*, 7> panels_{};
  platform::Panel* picStat7_ = nullptr;
  platform::FlexGrid* gr1_ = nullptr;
  platform::FlexGrid* gr2_ = nullptr;
  platform::FlexGrid* gr5_ = nullptr;
  platform::FlexGrid* gr3_ = nullptr;
  platform::FlexGrid* grSTA_ = nullptr;
  platform::FlexGrid* fgrid1_ = nullptr;
  platform::FlexGrid* gridKM_ = nullptr;
  SurvivalGroupsMemo survivalMemo_;
  TwoSelections twoSelections_;
  IndependentComparison independent_;
  void markSelection(int which);
  platform::FlexGrid* fxGrid5_ = nullptr;
  platform::TextBox* text1_ = nullptr;
  platform::TextBox* text2_ = nullptr;
  platform::TextBox* tkr_ = nullptr;
  platform::Clipboard clipboard_;
  SheetOpener openSheet_;
  FileShower showFile_;
  int activated_ = 0;
  double basicStatLevel_ = 0.05;
};

// The pages' files build their controls through it.
template <class T>
T* TTBBLL::add(QWidget* parent, const char* name, int left, int top, int width, int height) {
  T* w = nullptr;
  if constexpr (std::is_same_v<T, platform::ComboBox>) w = new T(false, parent);  // a drop-down list
  else w = new T(parent);
  w->setObjectName(QString::fromUtf8(name));
  platform::MoveControl(*w, left, top, width, height);
  return w;
}

}  // namespace stat_tables
