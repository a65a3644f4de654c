#pragma once
// The correlation window "КОРРЕЛЯЦИОННЫЙ  АНАЛИЗ": the X list on the left, the Y list on the
// right, its own picture, the statistics panels of X and of Y, the option switches, the
// record browser and the result table; it draws on its picture and on the graph window GST,
// which opens and closes with it. The rules live in the controller (correlation/window.h).

#include <QPushButton>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "correlation/window.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/draw_box.h"
#include "platform/draw_box_canvas.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace correlation::forms {

class GST;

class GRAFIC3 : public platform::Form, public correlation::WindowView {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "GRAFIC3";
  explicit GRAFIC3(model::Session& session);
  ~GRAFIC3() override;

  correlation::CorrelationWindow& controller() { return *controller_; }
  // The graph window's redraw on its resize.
  void GGSSTT();
  // The graph window's name-length arrows.
  void graphNameLength(int delta);

  platform::ListBox& List2() { return *list2_; }
  platform::ListBox& List3() { return *list3_; }
  platform::DrawBox& Pi0() { return *pi0_; }
  platform::FlexGrid& Grid1() { return *grid1_; }
  platform::ScrollBar& HScr1() { return *hScr1_; }
  platform::Label& label(const char* name);
  platform::CheckBox& check(const char* name);
  platform::Panel& panel(const char* name);
  QPushButton& button(const char* name);

  // The commands of the tool panel and the strip.
  void ComCOPY_Click();
  void copykart_Click();
  void GR_VIS_Click();
  void LabPic_Click();
  void cpravR_Click();
  void LVIDE_Click();
  void L456_Click();
  void Label23_Click();
  bool tableExpanded() const { return tableExpanded_; }
  int lGiAlignment() const { return lGiAlignment_; }
  std::vector<platform::Label*>& LGi() { return lGi_; }

  // ---- correlation::WindowView ----
  void fillParamControls(const ParamControls& c) override;
  void collapseTable() override;
  void showOptionPanels(XKind kind) override;
  void xTaken() override;
  void hideNotices() override;
  void showNotice(Notice n) override;
  void PICcls() override;
  void clearForX() override;
  void showX(XKind kind, const XOutcome& out, const XDrawing& d) override;
  void showY(const YOutcome& out, const YDrawing& d) override;
  void showTable(const model::TextGrid& grid, int fromCol) override;
  void showBrowser(const BrowserStep& step) override;
  void showLevel(const LevelTexts& texts) override;
  void saveSettings() override;
  void refreshLabels() override;
  FrameLabels frameLabels() const override;

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  template <class T>
  T* add(QWidget* parent, const char* name, int left, int top, int width, int height);
  platform::Label* addLabel(QWidget* parent, const char* name, const std::string& caption, int left, int top, int width,
                            int height);
  platform::CheckBox* addOption(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                                Option option);
  void build();
  void placeOnGraph(const FramePlacements& f);
  void showPairPanels(const PairPanels& p);
  void showStates(const StateDrawing& d);
  // The result table tall over the pictures, or one row under the tool panel.
  void placeTable(bool expanded);
  GST& graph();
  // Runs a command of the controller with one painter per picture for its drawing.
  void draw(const std::function<void()>& work);

  std::unique_ptr<platform::DrawBoxCanvas> pi0Canvas_;
  std::unique_ptr<correlation::CorrelationWindow> controller_;
  platform::ListBox* list2_ = nullptr;
  platform::ListBox* list3_ = nullptr;
  platform::DrawBox* pi0_ = nullptr;
  platform::FlexGrid* grid1_ = nullptr;
  platform::ScrollBar* hScr1_ = nullptr;
  platform::Panel* picpic_ = nullptr;
  std::array<platform::Label*, 11> grName_{};
  std::array<platform::Label*, 11> l2Name_{};
  std::vector<platform::Label*> lGi_;
  int loadingLayout_ = 0;
  bool tableExpanded_ = false;
  int lGiAlignment_ = 0;
  platform::Clipboard clipboard_;
  bool numberXShown_ = false;
};

}  // namespace correlation::forms
