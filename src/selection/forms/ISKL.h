#pragma once
// The exclusion window "Безусловное исключение (некондиция)": the records of the current
// selection with those dropped for their exclusion, light green when included and pink when
// excluded; a click switches a record, "CLS  ALL" includes every record, "Сохранить в базе"
// marks the exclusions for the base file and offers its save, and the picture button runs
// the main selection window's ВЫБРАТЬ.

#include <QPushButton>

#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "selection/exclusion.h"

namespace selection::forms {

class ISKL : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "ISKL";
  explicit ISKL(model::Session& session);

  platform::FlexGrid& FlGrid5() { return *grid_; }
  platform::Label& Label1() { return *label1_; }
  platform::Label& Label2() { return *label2_; }
  QPushButton& Command1() { return *command1_; }
  QPushButton& VIBO() { return *vibo_; }
  const ExclusionList& list() const { return list_; }

  void FlGrid5_Click();
  void Command1_Click();
  void Label2_Click();
  void VIBO_Click();

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void showRow(int row);
  void saveSettings();

  ExclusionList list_;
  platform::FlexGrid* grid_ = nullptr;
  platform::Label* label1_ = nullptr;
  platform::Label* label2_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* vibo_ = nullptr;
};

}  // namespace selection::forms
