#pragma once
// The histogram of the weight function of the last fit (form code 27): the chart of the
// terms' weights on top, the fit's term table below it, and the panel of the chart's
// options (title, Fisher and Student lines, counts, labels, decimals, fonts, height,
// offset, bar colours and alignments). Every fit refills its table and caption; it draws
// at its activation, its resize and every option. Its geometry is kept in "GST_FAN".

#include "charts/forms/BarChartForm.h"
#include "rfa/result_handover.h"
#include "rfa_views/weight_histogram.h"
#include "stats/chart_state.h"

namespace rfa_views::forms {

class GST_FAN : public charts::forms::BarChartForm, public rfa::CalculationFollower {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "GST_FAN";
  static constexpr int kSmallestWidth = 11700;
  static constexpr int kSmallestHeight = 10515;
  explicit GST_FAN(model::Session& session);

  // The term table and the caption of the last fit.
  void afterCalculation() override;

  void CRUN_Click() override;
  void OHIS();
  void F_COPY_Click();
  void AAde_Click();
  void ChCTUD_Click();
  void check_MouseUp(const std::string& name) override;
  void CPniz_Click();  // СPniz ">"
  void CPver_Click();  // CPver "<"
  void Ush1_Click() { stepUp(session().charts.WeightNameFontSize); }
  void Lsh2_Click() { stepDown(session().charts.WeightNameFontSize, 3); }
  void Ush2_Click() { stepUp(session().windowOptions.WeightValueFontSize); }
  void Lsh3_Click() { stepDown(session().windowOptions.WeightValueFontSize, 3); }
  void ComProcU_Click() { stepUp(session().windowOptions.WeightShareFontSize); }
  void ComProcD_Click() { stepDown(session().windowOptions.WeightShareFontSize, 3); }
  void Command3_Click();
  void Command6_Click();
  void Command1_Click();
  void ComUMEN_Click();
  void ComUVEL_Click();
  void Command4_Click();
  void ComVniz_Click();
  void CoVVerx_Click();
  void Command5_Click();
  void LaRED_Click();
  void Lalig1_Click();
  void Lalig2_Click();

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;

 private:
  void buildPicture();
  void buildPanel();
  void showColourMode();
};

// The chart's options as the check boxes of a histogram window's panel hold them.
WeightChartBoxes WeightBoxesOf(const charts::forms::BarChartForm& window);

}  // namespace rfa_views::forms
