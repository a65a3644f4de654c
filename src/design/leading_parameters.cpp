#include "design/leading_parameters.h"

#include "services/structure_save.h"
#include "model/session.h"
#include "services/structure_editing.h"

namespace design {

bool AddLeadingParameters(model::Session& s) {
  model::Base& b = s.base;
  // Both insertions must succeed, or the base's own parameters 1 and 2 would be renamed.
  if (b.ParamCount + 2 >= b.ParamCapacity) {
    s.dialogs().message(services::kAddEmptyParametersText);
    return false;
  }
  if (!services::InsertEmptyParameter(s, 1, model::ParamType::Date)) return false;
  if (!services::InsertEmptyParameter(s, 1, model::ParamType::Text)) return false;
  s.header.CardFormEnabled = 1;
  b.ParamNames(1) = model::Cell::text(kIdParamName);
  b.ParamNames(2) = model::Cell::text(kRegDateParamName);
  b.ParamTypes(1) = model::ParamType::Text;
  b.ParamTypes(2) = model::ParamType::Date;
  services::markStructureChanged(s);
  return true;
}

void CorrectLeadingTypes(model::Session& s) {
  model::Base& b = s.base;
  if (b.ParamTypes.inBounds(1)) b.ParamTypes(1) = model::ParamType::Text;
  if (b.ParamTypes.inBounds(2)) b.ParamTypes(2) = model::ParamType::Date;
  s.header.CardFormEnabled = 1;
  services::markStructureChanged(s);
}

}  // namespace design
