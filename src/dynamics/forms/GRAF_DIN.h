#pragma once
// The dynamics window of one ID ("Динамика"): the records that share the card's current ID
// side by side as the columns of a table, with the chart of their static values over the
// records' registration dates, the list of the rows' names at the right, and the steps of
// its fonts, list width and table height in a settings panel. The rules are IdDynamics'.

#include <array>
#include <map>
#include <memory>
#include <string>

#include "dynamics/id_dynamics.h"
#include "platform/controls.h"
#include "platform/draw_box.h"
#include "platform/draw_box_canvas.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace dynamics {

class GRAF_DIN : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "GRAF_DIN";
  explicit GRAF_DIN(model::Session& session);
  ~GRAF_DIN() override;

  IdDynamics& logic() { return logic_; }
  platform::DrawBox& DI() { return *di_; }
  platform::FlexGrid& T_D() { return *tD_; }
  platform::FlexGrid& T_D0() { return *tD0_; }
  platform::Label& control(const std::string& name) { return *labels_.at(name); }

  void RebuildDynamicsWindow();
  void pereric();
  void F_COPY_Click();
  void T_D_Click(int row);

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;

 private:
  platform::Label* button(QWidget* parent, const std::string& name, const std::string& caption, int left, int top,
                          int width, std::function<void()> click);
  // Bold once the mouse is over it; a move over its background makes it normal again.
  static void boldOnHover(platform::Label& label);
  void fill();
  void applyLayout();
  void saveSettings();
  std::vector<std::int32_t> listedRecords();

  IdDynamics logic_;
  platform::PlacedForm placed_;
  platform::DrawBox* di_ = nullptr;
  std::unique_ptr<platform::DrawBoxCanvas> canvas_;
  platform::FlexGrid* tD_ = nullptr;
  platform::FlexGrid* tD0_ = nullptr;
  platform::Panel* strip_ = nullptr;
  platform::Panel* picNstr_ = nullptr;
  std::map<std::string, platform::Label*> labels_;
  // 1 while loading, 2 after the load, 3 after the first complete layout.
  int loadPhase_ = 0;
  double readLeft_ = 0, readTop_ = 0, readHeight_ = 0, readWidth_ = 0;
};

}  // namespace dynamics
