#pragma once
// The named sets of the base: a list of sets (a record and a card page under a name) that
// the card applies with a click, with a bottom panel to add, rename, order, remove and save
// them, in a compact and an edit view.

#include "card/named_sets.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace card {

class KOMPLEKT : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "KOMPLEKT";
  explicit KOMPLEKT(model::Session& session);

  NamedSetList& list() { return list_; }
  platform::FlexGrid& FGrCB() { return *grid_; }
  platform::TextBox& Text1() { return *text1_; }
  platform::Label& control(const std::string& name) { return *controls_.at(name); }
  void FGrCB_Click(int row);

 protected:
  void onLoad() override;
  void onResize() override;

 private:
  void redisplay();
  platform::Label* button(const std::string& name, const std::string& caption, int left, int width);

  NamedSetList list_;
  platform::FlexGrid* grid_ = nullptr;
  platform::Panel* niz_ = nullptr;
  platform::TextBox* text1_ = nullptr;
  std::map<std::string, platform::Label*> controls_;
  bool laying_ = false;
};

}  // namespace card
