#pragma once
// What the bar-chart windows share: the picture Pii with the label slots standing on it
// (name boxes Gi, value labels Hi and Hi0, share labels HiP, size labels Ni), the option
// panel P_niz, the grid GrDo, the copies of the picture and the grid, and the making of
// the panel's controls by name.

#include <QPushButton>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "charts/bar_frame.h"
#include "model/text_grid.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/draw_box.h"
#include "platform/draw_box_canvas.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "rfa_views/label_slots.h"

namespace charts::forms {

class BarChartForm : public platform::Form {
  Q_OBJECT
 public:
  BarChartForm(model::Session& session, std::string className, const rfa_views::LabelSlot& design);

  platform::DrawBox& Pii() { return *pii_; }
  platform::Panel& P_niz() { return *pniz_; }
  platform::FlexGrid& GrDo() { return *grdo_; }
  rfa_views::LabelSlots& labelSlots() { return slots_; }
  // The label widgets of slot k (1..), made as the slots are.
  int slotWidgetCount() const { return static_cast<int>(slotWidgets_.size()); }
  platform::TextBox& Gi(int k);
  platform::Label& Hi(int k);
  platform::Label& Hi0(int k);
  platform::Label& HiP(int k);
  platform::Label& Ni(int k);

  platform::Label& label(const std::string& name) { return *labels_.at(name); }
  platform::CheckBox& check(const std::string& name) { return *checks_.at(name); }
  QPushButton& button(const std::string& name) { return *buttons_.at(name); }
  platform::TextBox& textBox(const std::string& name) { return *texts_.at(name); }
  bool ticked(const std::string& name) const { return checks_.at(name)->value() == 1; }
  platform::Clipboard& clipboard() { return clipboard_; }

  // Draws the chart anew.
  virtual void CRUN_Click() = 0;
  // The decimals of the values shown: one more, or one less while above 0; then a redraw.
  void VV3_Click();
  void VV5_Click();
  // A check box that acts on its MouseUp, let go by the user with the value it now shows.
  virtual void check_MouseUp(const std::string& /*name*/) {}

 protected:
  services::Canvas& canvas() { return *canvas_; }
  // The widgets brought in line with the slots: the missing ones made, each shown as its
  // slot now says.
  void showSlots();
  // The slots' captions that would stand over a caption before them (the picture's title and
  // its other boxes, the drawn texts, an earlier slot's caption) are hidden, the rest shown
  // as their slots say: the bars' labels never pile up. Run again when a box moves.
  void keepSlotCaptionsApart();
  // What a drawing set of a box or label on the picture.
  static void applyBox(QWidget& widget, const rfa_views::ChartBox& box);
  // The grid showing `grid`'s cells, one fixed row and one fixed column.
  void showGrid(const model::TextGrid& grid);
  void copyPicture();
  void copyGrid();
  // The window's settings file under its class name: written, and written only when the
  // window moved or changed size since its settings were last read or written.
  void saveSettings();
  void saveSettingsIfMoved();
  // The decimals label M00 for ChartDecimals.
  void showDecimals();
  // A font size (or other counter) one up to `top` (none when 0), or one down while above
  // `floor`; a change redraws.
  template <class T>
  void stepUp(T& value, int top = 0);
  template <class T>
  void stepDown(T& value, int floor);

  QPushButton* addButton(QWidget* parent, const std::string& name, const std::string& caption, int left, int top,
                         int width, int height, const std::string& hint = {});
  platform::CheckBox* addCheck(QWidget* parent, const std::string& name, const std::string& caption, int left, int top,
                               int width, const std::string& hint = {});
  platform::Label* addLabel(QWidget* parent, const std::string& name, const std::string& caption, int left, int top,
                            int width, int height);
  platform::TextBox* addTextBox(QWidget* parent, const std::string& name, int left, int top, int width, int height);
  // A check box whose MouseUp goes to check_MouseUp(name).
  platform::CheckBox* addMouseUpCheck(QWidget* parent, const std::string& name, const std::string& caption, int left,
                                      int top, int width, const std::string& hint = {});
  // A small caption-less button of the panel (a short sign for a caption) that runs `click`.
  QPushButton* addStepButton(QWidget* parent, const std::string& name, const std::string& sign, int left, int top,
                             const std::string& hint, std::function<void()> click);

 private:
  struct SlotWidgets {
    platform::TextBox* Gi;
    platform::Label *Hi, *Hi0, *HiP, *Ni;
    rfa_views::LabelSlot shown;
    bool fresh = true;
  };
  void makeSlotWidgets();

  platform::DrawBox* pii_ = nullptr;
  std::unique_ptr<platform::DrawBoxCanvas> canvas_;
  platform::Panel* pniz_ = nullptr;
  platform::FlexGrid* grdo_ = nullptr;
  rfa_views::LabelSlots slots_;
  std::vector<SlotWidgets> slotWidgets_;  // element k - 1 for slot k
  std::map<std::string, platform::Label*> labels_;
  std::map<std::string, platform::CheckBox*> checks_;
  std::map<std::string, QPushButton*> buttons_;
  std::map<std::string, platform::TextBox*> texts_;
  platform::Clipboard clipboard_;
};

template <class T>
void BarChartForm::stepUp(T& value, int top) {
  if (StepUp(value, top)) CRUN_Click();
}

template <class T>
void BarChartForm::stepDown(T& value, int floor) {
  if (StepDown(value, floor)) CRUN_Click();
}

}  // namespace charts::forms
