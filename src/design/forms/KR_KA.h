#pragma once
// The reserves window "СВОБОДНЫЙ РЕЗЕРВ": the used counts, the reserves of empty columns and
// rows typed for the next load, and "Save and Exit", which writes the base in full. It opens
// only when the settings gate lets it.

#include <map>
#include <string>

#include "platform/controls.h"
#include "platform/form.h"

namespace design {

class KR_KA : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "KR_KA";
  explicit KR_KA(model::Session& session);

  platform::TextBox& Text22() { return *text22_; }
  platform::TextBox& Text33() { return *text33_; }
  platform::Label& label(const std::string& name) { return *labels_.at(name); }
  void Label16_Click();
  void ImSave_Click() { Unload(); }

 protected:
  void onLoad() override;

 private:
  platform::Label* addLabel(const std::string& name, const std::string& caption, int left, int top, int width,
                            int height);
  platform::TextBox* text22_ = nullptr;
  platform::TextBox* text33_ = nullptr;
  std::map<std::string, platform::Label*> labels_;
};

}  // namespace design
