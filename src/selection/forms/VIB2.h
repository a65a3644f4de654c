#pragma once
// The older selection window: twenty cells with a pager, its start panel of hints, and ВЫБРАТЬ.

#include "selection/forms/selection_form.h"

namespace selection::forms {

class VIB2 : public SelectionForm {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "VIB2";
  explicit VIB2(model::Session& session) : SelectionForm(session, ClassName, WindowKind::Old) {}
};

}  // namespace selection::forms
