#pragma once
// The one-factor dynamics "Динамика линейных и нелинейных параметров весовой функции": the
// factor list, the chart of the chosen factor's own terms over its range with the extremes,
// and the table of eleven points, which can be copied.

#include <QPushButton>
#include <memory>

#include "platform/controls.h"
#include "platform/draw_box.h"
#include "platform/draw_box_canvas.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace forecast::forms {

class FAN_OPT1 : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "FAN_OPT1";
  explicit FAN_OPT1(model::Session& session);

  void List1_Click();
  void Kom1_Click();

  platform::ListBox& List1() { return *list1_; }
  platform::DrawBox& chart() { return *chart_; }
  platform::FlexGrid& Grid1() { return *grid_; }
  platform::Label& Lade() { return *lade_; }
  platform::Label& Lab9() { return *lab9_; }
  platform::Label& label(const std::string& name) { return *labels_.at(name); }
  platform::CheckBox& SSCheck1() { return *ssCheck1_; }
  platform::TextBox& Panel3D5() { return *panel3D5_; }
  QPushButton& ComAll() { return *comAll_; }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;

 private:
  platform::Label* addLabel(const char* name, const std::string& text, int left, int top, int width,
                            QWidget* parent = nullptr);

  platform::PlacedForm placed_{*this};
  platform::ListBox* list1_ = nullptr;
  platform::DrawBox* chart_ = nullptr;
  std::unique_ptr<platform::DrawBoxCanvas> canvas_;
  platform::FlexGrid* grid_ = nullptr;
  platform::Label *lade_ = nullptr, *lab9_ = nullptr;
  QPushButton* kom1_ = nullptr;
  // Created hidden and never shown: the relative display's check box, Fmax's box and the
  // button without an action.
  platform::CheckBox* ssCheck1_ = nullptr;
  platform::TextBox* panel3D5_ = nullptr;
  QPushButton* comAll_ = nullptr;
  std::map<std::string, platform::Label*> labels_;
  bool loading_ = false;
};

}  // namespace forecast::forms
