#pragma once
// The list of help sections ("ОПИСАНИЕ"): headings and the sections under them, one label
// each; a click on a section opens its topic in the page viewer. Callers set
// HelpSectionMode, show the window, then call AAA.

#include <array>

#include "platform/controls.h"
#include "platform/form.h"

namespace shell {

class Aopis : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "Aopis";
  explicit Aopis(model::Session& session);

  // Lays out the sections of HelpSectionMode and sizes the window.
  void AAA();
  // A click on section k: it becomes the selected item; a section with a topic opens it.
  void Lab1_Click(int k);

  // Labels 0..30 are the sections; label 31 is never shown.
  platform::Label& Lab1(int index) { return *lab1_.at(static_cast<std::size_t>(index)); }

 protected:
  void onLoad() override;
  void onResize() override;
  void onActivate(bool first) override;

 private:
  std::array<platform::Label*, 32> lab1_{};
};

}  // namespace shell
