#pragma once
// The table editor " ТАБЛИЧНАЯ ФОРМА БД": the base as a grid of records by parameters, moved
// over by windows of columns and rows. The window binds its controls and forwards their
// events to the table editor's logic (table/table_editor.h), which lays it out and fills it.

#include <QMenuBar>
#include <QPushButton>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/colours.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "table/table_editor.h"

namespace table {

class TEXBASE : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "TEXBASE";
  explicit TEXBASE(model::Session& session);
  ~TEXBASE() override;

  // The windows the table opens; by default those of the window registry. Set before the
  // window loads.
  void setNeighbours(TableNeighbours* neighbours);
  // The record name's and the data cell's pending lines.
  void setPendingLines(PendingLine* name, PendingLine* cell);

  TableEditor& editor() { return editor_; }
  // Shown, then in questionnaire mode whatever mode it was in; with the column panel shown,
  // with the state grid shown first so that it takes the focus.
  void openInQuestionnaireMode(bool columnPanel, bool stateGrid);
  // The menu "столбцы" opens.
  void OPER_Click();
  // Cells, names and heads refilled from the base, position and cell kept.
  void RefreshVisible();

  // The controls, for the windows and tests that drive them.
  platform::FlexGrid& Grid1() { return *grid1_; }
  platform::FlexGrid& Grid2() { return *grid2_; }
  platform::FlexGrid& Grid5() { return *grid5_; }
  platform::FlexGrid& Grid8() { return *grid8_; }
  platform::TextArea& Text1() { return *text1_; }
  platform::TextBox& Text14() { return *text14_; }
  platform::TextBox& Text3() { return *text3_; }
  platform::Label& LMenuCT(int index) { return *lMenuCT_.at(static_cast<std::size_t>(index)); }
  platform::ScrollBar& VScroll1() { return *vscroll1_; }
  platform::ScrollBar& HScroll1() { return *hscroll1_; }
  platform::ScrollBar& HScroll2() { return *hscroll2_; }
  platform::Label& La01(int index) { return *labels_.at(static_cast<std::size_t>(index)); }
  platform::Label& Label5(int index) { return *quickCounts_.at(static_cast<std::size_t>(index - 1)); }
  QWidget& control(Control c) { return *controls_.at(c); }
  QMenuBar& menuBar() { return *menuBar_; }
  platform::FlexGrid& Grid4() { return *grid4_; }
  platform::Label& Image9() { return *image9_; }
  platform::ListBox& List2() { return *list2_; }
  platform::TextBox& box(Control c) { return *boxes_.at(c); }
  platform::CheckBox& check(Control c) { return *checks_.at(c); }
  // A menu item by its name (CopTab, cprav, INFtab, eexxiit).
  platform::MenuItem& menuItem(const std::string& name) { return *menuItems_.at(name); }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onDeactivate() override;
  void onResize() override;
  void onUnload() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  static constexpr std::uint32_t kLabelGrey = platform::rgbNumber(64, 64, 64);

  // Runs logic with every grid and scroll bar silent: what the logic sets starts nothing.
  template <class F>
  void quietly(F&& work);
  // Every grid and scroll bar silent while the guards live.
  std::vector<std::unique_ptr<platform::Silently>> silenceControls();
  // The window's parts are built in TEXBASE_menus.cpp, TEXBASE_strip.cpp, TEXBASE_panels.cpp
  // and TEXBASE_typing.cpp; the logic's view of it is in TEXBASE_surface.cpp.
  void build();
  void buildMenus();
  void buildBottomStrip();
  void buildPanels();
  void buildQuestionnairePanel(QWidget* panel);
  // A panel shown by its command, and the close icon "X" on one.
  platform::Panel* panel(Control c, int left, int top, int width, int height);
  platform::Label* closer(QWidget* parent, int left, void (TableEditor::*handler)());
  // The panels of the structure commands, the decomposition and the dated import.
  void buildStructurePanels(QWidget* deletion, QWidget* dated);
  // The keys, clicks, cell changes and focus of the grids and text boxes that take typing.
  void wireTyping();
  bool eventFilter(QObject* watched, QEvent* event) override;
  QPushButton* button(Control c, const char* caption, int left, int top, int width, int height);
  platform::Label* icon(Control c, const char* caption, int left, int width);
  template <class W>
  W* add(Control c, W* widget);
  void layOutClient();

  // The logic's view of the controls, and the neighbouring windows it opens.
  class Surface;
  class Neighbours;
  static std::unique_ptr<TableSurface> makeSurface(TEXBASE& window);
  std::unique_ptr<TableSurface> surface_;
  std::unique_ptr<Neighbours> neighbours_;
  TableEditor editor_;
  bool canOpen_ = true;
  int wheelRemainder_ = 0;  // the wheel's turn short of a notch
  bool resizing_ = false;

  QMenuBar* menuBar_ = nullptr;
  QWidget* client_ = nullptr;  // the window below its menu bar: the controls' coordinates
  std::map<Control, QWidget*> controls_;
  std::map<std::string, platform::MenuItem*> menuItems_;
  std::vector<std::unique_ptr<platform::MenuItem>> menus_;
  platform::FlexGrid *grid1_ = nullptr, *grid2_ = nullptr, *grid5_ = nullptr, *grid8_ = nullptr;
  platform::ScrollBar *vscroll1_ = nullptr, *hscroll1_ = nullptr, *hscroll2_ = nullptr;
  platform::ImageBox* fon0_ = nullptr;
  platform::Label* image9_ = nullptr;
  platform::TextArea* text1_ = nullptr;
  platform::TextBox* text14_ = nullptr;
  platform::TextBox* text3_ = nullptr;
  // The boxes and check boxes of the structure panels, the decomposition list, the dated
  // table.
  std::map<Control, platform::TextBox*> boxes_;
  std::map<Control, platform::CheckBox*> checks_;
  platform::ListBox* list2_ = nullptr;
  platform::FlexGrid* grid4_ = nullptr;
  std::vector<platform::Label*> lMenuCT_;
  std::vector<platform::Label*> labels_;  // La01; element 0 is the label the others copy
  std::vector<platform::Label*> quickCounts_;
};

// Defined here: every part of the window runs its logic and adds its controls through them.
template <class F>
void TEXBASE::quietly(F&& work) {
  const auto quiet = silenceControls();
  work();
}

template <class W>
W* TEXBASE::add(Control c, W* widget) {
  controls_[c] = widget;
  return widget;
}

}  // namespace table
