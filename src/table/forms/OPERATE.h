#pragma once
// The column operations window "Операции со столбцами": a menu of operations over whole
// columns of the base, the fields the chosen operation needs, and the execute button. A
// modeless window beside the table editor, which it refills after every operation. The
// window binds its controls to the logic of table/column_operations.h.

#include <QMenuBar>
#include <QPushButton>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "table/column_operations.h"

namespace table {

class OPERATE : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "OPERATE";
  explicit OPERATE(model::Session& session);
  ~OPERATE() override;

  ColumnOperations& operations() { return ops_; }

  // The controls, for the tests that drive them.
  platform::MenuItem& menuItem(OperationItem item) { return *items_.at(item); }
  QMenuBar& menuBar() { return *menuBar_; }
  QPushButton& Command1() { return *command1_; }
  QPushButton& Command2() { return *command2_; }
  platform::ComboBox& Combo1() { return *combo1_; }
  platform::ComboBox& Combo2() { return *combo2_; }
  platform::ComboBox& Combo3() { return *combo3_; }
  platform::Label& Label1() { return *label1_; }
  platform::Label& Image6() { return *image6_; }
  platform::CheckBox& check(OpField f) { return *checks_.at(f); }
  platform::TextBox& box(OpField f) { return *boxes_.at(f); }
  QWidget& field(OpField f) { return *fields_.at(f); }

 protected:
  void onLoad() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  // The boxes' texts and check states into the logic, and what the logic shows back.
  void readControls();
  void showState();
  // Runs an event of the logic between reading the controls and showing its state.
  template <class F>
  void handle(F&& work);
  void refreshTable();

  ColumnOperations ops_;
  bool showing_ = false;
  QMenuBar* menuBar_ = nullptr;
  QWidget* client_ = nullptr;
  std::vector<std::unique_ptr<platform::MenuItem>> menus_;
  std::map<OperationItem, platform::MenuItem*> items_;
  std::map<OpField, QWidget*> fields_;
  std::map<OpField, platform::CheckBox*> checks_;
  std::map<OpField, platform::TextBox*> boxes_;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  platform::ComboBox *combo1_ = nullptr, *combo2_ = nullptr, *combo3_ = nullptr;
  platform::Label* label1_ = nullptr;
  platform::Label* image6_ = nullptr;
};

// Opens the column operations window beside the table editor (the table's menu item
// "арифметические операции со столбцами").
OPERATE& openColumnOperations(model::Session& session);

}  // namespace table
