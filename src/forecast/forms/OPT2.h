#pragma once
// The two-factor scan "О П Т И М И З А Ц И Я": the factor lists of the horizontal and the
// depth axis; releasing the mouse over the second list scans the function over both factors'
// ranges, draws the family of curves and shows where it is largest and smallest.

#include <memory>

#include "platform/controls.h"
#include "platform/draw_box.h"
#include "platform/draw_box_canvas.h"
#include "platform/form.h"

namespace forecast::forms {

class OPT2 : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "OPT2";
  explicit OPT2(model::Session& session);

  void Combo1_Click();
  void Combo2_Click();
  void Combo2_MouseUp() { scan(); }
  void scan();
  void Form_DblClick();

  platform::ListBox& Combo1() { return *combo1_; }
  platform::ListBox& Combo2() { return *combo2_; }
  platform::DrawBox& PicG() { return *picG_; }
  platform::Label& label(const std::string& name) { return *labels_.at(name); }

 protected:
  void onLoad() override;
  void onResize() override;
  void onUnload() override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  platform::Label* addLabel(QWidget* parent, const char* name, const std::string& text, int left, int top, int width);
  void applyColours();

  platform::PlacedForm placed_{*this};
  platform::ListBox *combo1_ = nullptr, *combo2_ = nullptr;
  platform::DrawBox* picG_ = nullptr;
  std::unique_ptr<platform::DrawBoxCanvas> canvas_;
  std::map<std::string, platform::Label*> labels_;
  int gx_ = 0, gz_ = 0;  // the factors of OX and OZ
  bool loading_ = false;
};

}  // namespace forecast::forms
