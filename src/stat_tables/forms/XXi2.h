#pragma once
// A layout of the significance-by-n calculator for up to ten groups ("Form1"): the panel of
// the statistics tables' page 4 with its boxes and buttons, and per group a caption and two
// boxes. It computes nothing.

#include <QPushButton>
#include <array>

#include "platform/controls.h"
#include "platform/form.h"

namespace stat_tables {

class XXi2 : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "XXi2";
  static constexpr int kGroups = 10;
  static constexpr int kGroupStep = 700;  // twips between the rows of two groups
  explicit XXi2(model::Session& session);

  // Item i (1..10) of the control arrays; items 2..10 exist once the window is loaded.
  platform::Label* Lab1(int i) const { return lab1_.at(static_cast<std::size_t>(i)); }
  platform::TextBox* n11(int i) const { return n11_.at(static_cast<std::size_t>(i)); }
  platform::TextBox* n12(int i) const { return n12_.at(static_cast<std::size_t>(i)); }

 protected:
  void onLoad() override;
  void onResize() override;

 private:
  platform::Panel* groups_ = nullptr;
  std::array<platform::Label*, kGroups + 1> lab1_{};
  std::array<platform::TextBox*, kGroups + 1> n11_{};
  std::array<platform::TextBox*, kGroups + 1> n12_{};
};

}  // namespace stat_tables
