#include "shell/base_procedures.h"

#include "services/new_bases.h"

namespace shell {

void createEmptyBase(model::Session& s) { services::NewEmptyBase(s); }

void saveBaseAs(model::Session& s) { services::SaveAsDialog(s); }

// No base is loaded, so no card window is open whose geometry the new base could keep.
void offerNewBase(model::Session& s) { services::OfferNewBase(s, nullptr); }

void buildExampleBase(model::Session& s) { services::BuildExampleBase(s); }

}  // namespace shell
