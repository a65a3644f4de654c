#pragma once
// The what-if calculator "П Р О Г Н О З": a value for every factor of the function under
// study, typed, picked from a state list or taken from a record of the list, and the value F
// of the function for them beside a fixed reference and the change.

#include <QPushButton>

#include "forecast/what_if.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace forecast::forms {

class Progn : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "Progn";
  // What F's label carries when it is dragged; the reference label takes only this.
  static constexpr const char* DragFormat = "application/x-vortela-forecast";
  explicit Progn(model::Session& session);

  void List1_Click();
  void List2_Click();
  void Command1_Click();
  void Command3D2_Click();
  // The drop of F's caption onto the reference.
  void Panel3D4_DragDrop();

  platform::FlexGrid& Grid1() { return *grid_; }
  platform::ListBox& List1() { return *list1_; }
  platform::ListBox& List2() { return *list2_; }
  platform::ListBox& List3() { return *list3_; }
  platform::Label& Panel3D2() { return *f_; }
  platform::Label& Panel3D3() { return *criterion_; }
  platform::Label& Panel3D4() { return *reference_; }
  platform::Label& Panel3D5() { return *change_; }
  platform::Label& Label2() { return *hint_; }

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  platform::Label* label(const char* name, int left, int top, int width, int height);
  void hintOver(QWidget* w, const char* text);
  void showValues();
  void Grid1_KeyPress(int& key);
  void Grid1_SelChange();

  WhatIf whatIf_;
  platform::FlexGrid* grid_ = nullptr;
  platform::ListBox *list1_ = nullptr, *list2_ = nullptr, *list3_ = nullptr;
  platform::Label *criterion_ = nullptr, *f_ = nullptr, *reference_ = nullptr, *change_ = nullptr, *hint_ = nullptr;
  QPushButton *command1_ = nullptr, *command3D2_ = nullptr;
  std::map<QObject*, const char*> hints_;
};

}  // namespace forecast::forms
