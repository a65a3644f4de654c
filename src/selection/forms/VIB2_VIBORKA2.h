#pragma once
// The list report "ОТЧЕТ - ПО СПИСКУ": the current selection as a table, one row per selected
// record with the chosen report columns (or a block of 250 parameters), refilled at every
// activation; the options of a numbering column, record numbers before the names and a
// payment column with its total; the column choice; a copy of the table for a spreadsheet;
// a click on a row moves the card to its record.

#include <QPushButton>
#include <array>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "selection/list_report.h"

namespace selection::forms {

class VIB2_VIBORKA2 : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "VIB2_VIBORKA2";
  explicit VIB2_VIBORKA2(model::Session& session);

  void ZAPOLN_TABL2();
  void ZAPOLN_TABL();

  platform::FlexGrid& VGVVV() { return *grid_; }
  platform::FlexGrid& Grid3() { return *grid3_; }
  platform::Label& Ldiap() { return *ldiap_; }
  platform::Label& REDD(int i) { return *redd_.at(static_cast<std::size_t>(i)); }
  platform::Label& Mee() { return *mee_; }
  platform::CheckBox& Che_NUM() { return *cheNum_; }
  platform::CheckBox& Ch_ID() { return *chId_; }
  platform::CheckBox& DobOpl() { return *dobOpl_; }
  QPushButton& ComR() { return *comR_; }
  QPushButton& Copy_V() { return *copyV_; }
  platform::Label& Image7() { return *image7_; }
  platform::Label& ImE() { return *imE_; }
  platform::Panel& Pic3() { return *pic3_; }
  platform::Label& LaN() { return *laN_; }
  platform::Label& La2() { return *la2_; }
  platform::Label& UnlA_A() { return *unlA_A_; }
  const ListReport& report() const { return report_; }

  // The events, as the controls raise them.
  void option_MouseUp(platform::CheckBox& box);
  void Copy_V_Click();
  void Image7_Click();
  void Grid3_MouseUp();
  void REDD_Click(int i);
  void La2_Click();
  void VGVVV_Click();

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  platform::Label* label(QWidget* parent, const std::string& caption, int left, int top, int width, int height);
  void saveSettings();

  ListReport report_;
  bool activated_ = false;
  platform::Clipboard clipboard_;
  platform::FlexGrid* grid_ = nullptr;
  platform::FlexGrid* grid3_ = nullptr;
  platform::Label* ldiap_ = nullptr;
  std::array<platform::Label*, 5> redd_{};
  platform::Label* mee_ = nullptr;
  platform::Panel* options_ = nullptr;
  platform::CheckBox* cheNum_ = nullptr;
  platform::CheckBox* chId_ = nullptr;
  platform::CheckBox* dobOpl_ = nullptr;
  QPushButton* comR_ = nullptr;
  QPushButton* copyV_ = nullptr;
  platform::Label* mMe_ = nullptr;
  platform::Label* image7_ = nullptr;
  platform::Label* imE_ = nullptr;
  platform::Panel* pic3_ = nullptr;
  platform::Panel* pic3Small_ = nullptr;
  platform::Label* laN_ = nullptr;
  platform::Label* la2_ = nullptr;
  platform::Label* unlA_A_ = nullptr;
};

}  // namespace selection::forms
