#pragma once
// The main selection window: one cell per parameter in a grid that follows the window's size, the list of all
// parameters, the settings panel, and ВЫБРАТЬ, which the analyses call too.

#include "selection/forms/selection_form.h"

namespace selection::forms {

class VIB2_COM : public SelectionForm {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "VIB2_COM";
  explicit VIB2_COM(model::Session& session) : SelectionForm(session, ClassName, WindowKind::Main) {}
};

}  // namespace selection::forms
