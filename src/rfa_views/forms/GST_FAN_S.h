#pragma once
// The simple histogram of the weight function of the last fit: one green bar and one label
// per term, the criterion's name as title, the states of a quality criterion at the top and
// foot, and the adequacy line. It draws the same table as the full histogram, at its
// activation, its resize and every option. Its geometry is kept in "GST_FAN_S".

#include "charts/forms/BarChartForm.h"
#include "rfa_views/weight_histogram.h"
#include "stats/chart_state.h"

namespace rfa_views::forms {

class GST_FAN_S : public charts::forms::BarChartForm {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "GST_FAN_S";
  explicit GST_FAN_S(model::Session& session);

  void CRUN_Click() override;
  void OHIS();
  void CCop2_Click();
  void Ush1_Click() { stepUp(session().charts.SimpleChartNameFont); }
  void Lsh2_Click() { stepDown(session().charts.SimpleChartNameFont, 3); }
  void Ush2_Click() { stepUp(session().charts.SimpleChartValueFont); }
  void Lsh3_Click() { stepDown(session().charts.SimpleChartValueFont, 3); }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;
};

}  // namespace rfa_views::forms
