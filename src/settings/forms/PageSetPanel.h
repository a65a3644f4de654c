#pragma once
// The controls of the settings window's page-set section (panel PicN(3)): the page-name
// boxes T3 over the scroll bar SC3, the page's positions Grid4, the questionnaire Grid3, the
// kind labels LabAnkDin, the switches Check1 and CVisMenu, the page and position buttons and
// the help panel Pict. They forward their events to the page-set editor and draw what it
// shows; the card is reached through the window registry.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "settings/page_set_editor.h"

namespace model {
class Session;
}

namespace settings {

class PageSetPanel : public PageSetHost {
 public:
  PageSetPanel(QWidget& panel, model::Session& session);

  PageSetEditor& editor() { return editor_; }
  void load();
  void render();
  // The settings window closes: an open card shows the page set as it now stands.
  void settingsClosed();
  // The grids' heights and the foot's top follow the window's height.
  void resized(int grid3Height, int grid4Height, int footTop, int pictTop);

  platform::TextBox& T3(int i) { return *t3_.at(static_cast<std::size_t>(i)); }
  platform::ScrollBar& SC3() { return *sc3_; }
  platform::FlexGrid& Grid3() { return *grid3_; }
  platform::FlexGrid& Grid4() { return *grid4_; }
  platform::Label& LabAnkDin(int i) { return *labAnkDin_.at(static_cast<std::size_t>(i)); }
  platform::CheckBox& Check1() { return *check1_; }
  platform::CheckBox& CVisMenu() { return *cVisMenu_; }
  platform::CheckBox& p2ookaz() { return *p2ookaz_; }
  platform::Panel& Pict() { return *pict_; }
  // The buttons by their names (Комманда20 …, LSave).
  platform::Label& button(const std::string& name) { return *buttons_.at(name); }

  // ---- PageSetHost ----
  bool cardOpen() const override;
  bool cardVisible() const override;
  int cardPage() const override;
  void relayoutCardPage() override;
  void showCardPageList(bool shown) override;
  void saveMainSettings() override;
  void focusBox(int box) override;

 private:
  platform::Label* makeLabel(const std::string& caption, int left, int top, int width, int height = 285);
  platform::Label* makeButton(const std::string& name, const std::string& caption, int left, int top, int width,
                              std::function<void()> click);
  // Every event ends in a redraw.
  std::function<void()> act(std::function<void()> f);

  model::Session& s_;
  QWidget& panel_;
  PageSetEditor editor_;
  std::array<platform::TextBox*, kPageBoxes> t3_{};
  platform::ScrollBar* sc3_ = nullptr;
  platform::FlexGrid* grid3_ = nullptr;
  platform::FlexGrid* grid4_ = nullptr;
  std::array<platform::Label*, 2> labAnkDin_{};
  platform::CheckBox* check1_ = nullptr;
  platform::CheckBox* cVisMenu_ = nullptr;
  platform::CheckBox* p2ookaz_ = nullptr;
  platform::Panel* pict_ = nullptr;
  std::map<std::string, platform::Label*> buttons_;
  // The page set as the window found it.
  std::vector<std::string> namesAtLoad_;
  std::vector<std::int16_t> kindsAtLoad_, columnsAtLoad_;
};

}  // namespace settings
