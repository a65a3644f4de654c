#pragma once
// The chart of two selections ("Достоверность разности по выборкам", form code 31) that the
// payment statistics hand over: the chart, the copy of its table below, and the panel of
// its options (shares, sizes, title, fonts and decimals). It keeps no settings.

#include "charts/forms/BarChartForm.h"

namespace charts::forms {

class GST_VIB : public BarChartForm {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "GST_VIB";
  explicit GST_VIB(model::Session& session);

  platform::TextBox& Label31() { return textBox("Label31"); }
  int groupFont() const { return groupFont_; }
  int valueFont() const { return valueFont_; }

  // Copies the table into the grid and draws (the producers call it after a hand-over).
  void CRUN_Click() override;
  void CCop2_Click();
  void Ush1_Click() { stepUp(groupFont_); }
  void Lsh2_Click() { stepDown(groupFont_, 3); }
  void Ush2_Click() { stepUp(valueFont_); }
  void Lsh3_Click() { stepDown(valueFont_, 3); }

 protected:
  void onLoad() override;
  void onResize() override;

 private:
  void buildPanel();

  int groupFont_ = 8;
  int valueFont_ = 10;
};

}  // namespace charts::forms
