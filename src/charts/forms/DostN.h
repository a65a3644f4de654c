#pragma once
// The by-n calculator "Достоверность разности по <n>": N and n of two groups give their
// shares P in percent and errors M, and Student's t of the difference with the level it
// reaches. The same calculation as the by-n panel of the statistics tables, on row 1 of the
// shared comparison table.

#include <QPushButton>
#include <map>
#include <string>

#include "platform/controls.h"
#include "platform/form.h"

namespace charts::forms {

class DostN : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "DostN";
  explicit DostN(model::Session& session);

  platform::TextBox& box(const std::string& name) { return *boxes_.at(name); }
  QPushButton& Command10() { return *command10_; }

  void Command10_Click();

 private:
  std::map<std::string, platform::TextBox*> boxes_;
  QPushButton* command10_ = nullptr;
};

}  // namespace charts::forms
