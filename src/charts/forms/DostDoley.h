#pragma once
// The 2 x 2 calculator "Достоверность разности ДОЛЕЙ": the counts of two groups without and
// with an attribute, the share test, Fisher's exact p, both chi-squares, the control test
// and Clear; the back colours of the count boxes mark which of N and n0 is typed.

#include <QPushButton>
#include <map>
#include <string>

#include "charts/significance_calculators.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace charts::forms {

class DostDoley : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "DostDoley";
  explicit DostDoley(model::Session& session);

  platform::TextBox& box(const std::string& name) { return *boxes_.at(name); }
  QPushButton& button(const std::string& name) { return *buttons_.at(name); }
  platform::Label& label(const std::string& name) { return *labels_.at(name); }

  void Command10_Click();
  void ComFishera_Click();
  void ComXi2_Click();
  void Command1_Click();
  void Command2_Click();
  void ComClear_Click();
  // Student's t of the two values of row CompareRowCounter of ComparisonTable.
  void dostM();

 private:
  // Runs a test of the calculator over the boxes' texts and shows what it leaves.
  void run(void (*test)(model::Session&, ShareBoxes&));
  ShareBoxes read() const;
  void show(const ShareBoxes& b);
  void markTyped(bool countsTyped);

  std::map<std::string, platform::TextBox*> boxes_;
  std::map<std::string, QPushButton*> buttons_;
  std::map<std::string, platform::Label*> labels_;
};

}  // namespace charts::forms
