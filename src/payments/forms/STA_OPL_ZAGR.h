#pragma once
// The price window ("СТАТИСТИКА"): a price list pasted from a spreadsheet shown in the price
// grid (step 1), room made in the base for it (step 2) and the list installed as payment
// parameters (step 3); below, the parameter statistics panel, whose "LOAD" and "ВЫПОЛНИТЬ"
// are not shown.
// The rules are those of payments/price_list and payments/parameter_statistics.

#include <QPushButton>

#include "payments/parameter_statistics.h"
#include "payments/price_list.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace payments::forms {

class STA_OPL_ZAGR : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "STA_OPL_ZAGR";
  explicit STA_OPL_ZAGR(model::Session& session);

  void ComPOK_Click();
  void ComDOB_Click();
  void ComUST_Click();
  void OOPPLL();
  void Command5_Click();
  void GGRR11();

  QPushButton& ComPOK() { return *comPok_; }
  QPushButton& ComDOB() { return *comDob_; }
  QPushButton& ComUST() { return *comUst_; }
  QPushButton& Copy4() { return *copy4_; }
  QPushButton& CGr3() { return *cgr3_; }
  QPushButton& C_OPL() { return *cOpl_; }
  QPushButton& Command5() { return *command5_; }
  QPushButton& Command1() { return *command1_; }
  platform::TextBox& TPust() { return *tPust_; }
  platform::TextBox& Tvib() { return *tVib_; }
  platform::CheckBox& ChDOB() { return *chDob_; }
  platform::FlexGrid& Grid4() { return *grid4_; }
  platform::FlexGrid& Grid1() { return *grid1_; }
  const PriceTable& staged() const { return table_; }

 protected:
  void onResize() override;
  void onUnload() override;

 private:
  QPushButton* button(QWidget* parent, const char* caption, int left, int top, int width, int height);
  void placeGrids();
  void copyPriceGrid();

  platform::Clipboard clipboard_;
  PriceTable table_;
  ParameterStatistics statistics_;
  bool installed_ = false;
  QPushButton* comPok_ = nullptr;
  QPushButton* comDob_ = nullptr;
  QPushButton* comUst_ = nullptr;
  QPushButton* copy4_ = nullptr;
  QPushButton* cgr3_ = nullptr;
  QPushButton* cOpl_ = nullptr;
  QPushButton* command5_ = nullptr;
  QPushButton* command1_ = nullptr;
  platform::TextBox* tPust_ = nullptr;
  platform::TextBox* tVib_ = nullptr;
  platform::CheckBox* chDob_ = nullptr;
  platform::FlexGrid* grid4_ = nullptr;
  platform::FlexGrid* grid1_ = nullptr;
  platform::Panel* niz_ = nullptr;
};

}  // namespace payments::forms
