#pragma once
// The forecast window "  П Р О Г Н О З": the stored forecast functions with their forecast
// for the card's record, docked at the card's right edge; it appends the current fit,
// deletes a function and opens the function editor.

#include <QPushButton>

#include "card/card_hosts.h"
#include "forecast/forecast_list.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace forecast::forms {

class FAN_PROGNOZ : public platform::Form, public ForecastListView {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "FAN_PROGNOZ";
  explicit FAN_PROGNOZ(model::Session& session);

  void GRIID() { forecast::GRIID(session(), *this); }
  void FillForecastModelList() { forecast::FillForecastModelList(session(), *this); }
  void prepareForCode(services::BeforeShow before) override;

  void GrPROG_Click() { selectFunction(session(), *this); }
  void DOP_PROGN_Click() { forecast::DOP_PROGN_Click(session(), *this); }
  void K8_Click() { forecast::K8_Click(session(), *this); }
  void NasProg_Click();

  platform::FlexGrid& GrPROG() { return *grid_; }
  QPushButton& K8() { return *k8_; }
  QPushButton& DOP_PROGN() { return *dopProgn_; }
  platform::Label& LID() { return *lid_; }

  // ForecastListView
  void setRows(int rows) override;
  int rows() const override { return grid_->rows(); }
  void setCell(int row, int col, const std::string& text) override { grid_->setTextMatrix(row, col, text); }
  int currentRow() const override { return grid_->row(); }
  void setCurrentRow(int row) override;
  void setLID(const std::string& text) override { lid_->setCaption(text); }
  void setKind(const std::string& text) override;
  void showInEditor() override;
  bool cardVisible() const override;
  void layOutCard() override;

 protected:
  void onLoad() override;
  void onResize() override;
  void onUnload() override;

 private:
  platform::FlexGrid* grid_ = nullptr;
  platform::Panel* strip_ = nullptr;
  platform::Label* nasProg_ = nullptr;
  QPushButton* k8_ = nullptr;
  QPushButton* dopProgn_ = nullptr;
  platform::Label* lid_ = nullptr;
};

// The card's forecast host: the forecast window while it is loaded.
class CardForecastLink : public card::Forecast {
 public:
  explicit CardForecastLink(model::Session& session) : session_(session) {}
  bool visible() const override;
  void FillForecastModelList() override;

 private:
  model::Session& session_;
};

}  // namespace forecast::forms
