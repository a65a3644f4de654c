#pragma once
// The window of the chart of calculated against observed values of the last fit, with the
// fit's table beside it: the series and layout options, the date of operation and the date
// order, the copies of the picture and the table, the exclusion window, and the writing of
// the calculated values into the base as a parameter.

#include <QPushButton>
#include <map>
#include <memory>
#include <string>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/draw_box.h"
#include "platform/draw_box_canvas.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "rfa/result_handover.h"

namespace rfa_views::forms {

class GST_GRAF : public platform::Form, public rfa::ExperimentTableReceiver {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "GST_GRAF";
  explicit GST_GRAF(model::Session& session);

  // The analysis window's table, with the criterion of the fit it shows.
  void receiveExperimentTable(const model::TextGrid& table) override;

  platform::DrawBox& Picx() { return *picx_; }
  platform::FlexGrid& Grid2() { return *grid2_; }
  platform::ListBox& VibDate() { return *vibDate_; }
  platform::Panel& PicLev() { return *picLev_; }
  platform::Label& label(const std::string& name) { return *labels_.at(name); }
  platform::CheckBox& check(const std::string& name) { return *checks_.at(name); }
  bool changed() const { return changed_ != 0; }

  // GST_GR_Click: the chart and the table drawn anew.
  void GST_GR_Click();
  void CTabl_Click();
  void F_COPY_Click();
  void Kom1_Click();
  void VIBOiskl_Click();
  void LDateN_Click();
  void Label3_Click();
  // A check box let go by the user with the value it now shows.
  void check_MouseUp(const std::string& name);
  void VibDate_MouseUp();

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;

 private:
  platform::Label* addLabel(QWidget* parent, const std::string& name, const std::string& caption, int left, int top,
                            int width, int height);
  platform::CheckBox* addCheck(const std::string& name, const std::string& caption, const std::string& hint, int left,
                               int top, int width);
  void showTable();
  void saveMain();
  void saveOwn();

  platform::DrawBox* picx_ = nullptr;
  std::unique_ptr<platform::DrawBoxCanvas> canvas_;
  platform::Panel* picniz_ = nullptr;
  platform::Panel* picLev_ = nullptr;
  platform::FlexGrid* grid2_ = nullptr;
  platform::ListBox* vibDate_ = nullptr;
  platform::TextBox* ladeSS_ = nullptr;
  std::map<std::string, platform::Label*> labels_;
  std::map<std::string, platform::CheckBox*> checks_;
  std::map<std::string, QPushButton*> buttons_;
  platform::Clipboard clipboard_;
  std::int16_t changed_ = 0;
};

}  // namespace rfa_views::forms
