#pragma once
// The leave-one-out window ("ОЦЕНКА НЕЗАВИСИМОЙ ОШИБКИ ПРОГНОЗА по < схеме -1 >"): the chart of
// the observed, calculated and left-out forecasts of the fit's experiments, the table beside
// it, the series options, the view buttons behind "Настройка" and the copies.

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

class GST_minus1 : public platform::Form, public rfa::ExperimentTableReceiver {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "GST_minus1";
  explicit GST_minus1(model::Session& session);

  void receiveExperimentTable(const model::TextGrid& table) override;

  platform::DrawBox& Pic10() { return *pic10_; }
  platform::FlexGrid& Grid2() { return *grid2_; }
  platform::Panel& PicLev() { return *picLev_; }
  platform::CheckBox& check(const std::string& name) { return *checks_.at(name); }
  QPushButton& button(const std::string& name) { return *buttons_.at(name); }
  platform::Label& label(const std::string& name) { return *labels_.at(name); }
  const model::TextGrid& table() const { return table_; }

  // GST_GR7_Click: the chart drawn anew.
  void GST_GR7_Click();
  void check_MouseUp(const std::string& name);
  void view_Click(const std::string& name);
  void Label2_Click();
  void F_COPY_Click();
  void Kom1_Click();

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;

 private:
  void showTable();

  platform::DrawBox* pic10_ = nullptr;
  std::unique_ptr<platform::DrawBoxCanvas> canvas_;
  platform::Panel* picniz_ = nullptr;
  platform::Panel* picLev_ = nullptr;
  platform::FlexGrid* grid2_ = nullptr;
  std::map<std::string, platform::CheckBox*> checks_;
  std::map<std::string, QPushButton*> buttons_;
  std::map<std::string, platform::Label*> labels_;
  platform::Clipboard clipboard_;
  model::TextGrid table_;
  std::int16_t LooLoading = 0;
  std::int16_t LooOptionsChanged = 0;
};

}  // namespace rfa_views::forms
