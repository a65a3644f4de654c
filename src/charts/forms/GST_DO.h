#pragma once
// The significance chart of the differences between groups ("Достоверность разности", form
// code 26): the chart on top, the group table below it, which the user may edit, and the
// panel of options: the p level, the scale margin, the interval's form, the labels, their
// fonts and alignments, the picture's height, the copies and the removal of empty groups.
// Its options and geometry are kept in "GST_DO".

#include "charts/forms/BarChartForm.h"

namespace charts::forms {

class GST_DO : public BarChartForm {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "GST_DO";
  explicit GST_DO(model::Session& session);

  platform::TextBox& Label31() { return textBox("Label31"); }
  int valueFont() const { return valueFont_; }

  // Draws the chart anew from the grid (the statistics tables call it after a hand-over).
  void CRUN_Click() override;
  void CPniz_Click();  // СPniz ">"
  void CPver_Click();  // CPver "<"
  void CoHH_Click(int index);
  void Command3_Click();
  void Command1_Click();
  void Command2_Click();
  void Ctab1_Click();
  void Ctab2_Click();
  void Ush1_Click();
  void Lsh2_Click();
  void Ush2_Click();
  void Lsh3_Click();
  void Lalig1_Click();
  void Lalig2_Click();
  void Label5_Click();
  void CoCopyT_Click();
  void CCop2_Click();
  void Ubir_Click();
  void check_MouseUp(const std::string& name) override;

 protected:
  void onLoad() override;
  void onResize() override;
  void onUnload() override;

 private:
  void buildPanel();
  void gridEdited(int row, int col);

  int valueFont_ = 8;  // DiffChartValueFont
  bool loading_ = false;
};

}  // namespace charts::forms
