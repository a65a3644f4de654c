#include "shell/base_procedures.h"

namespace shell {

// The new-base procedures are not part of the program yet: the commands that reach them do
// nothing, and memory holds an empty base until one is opened.
void createEmptyBase(model::Session&) {}
void saveBaseAs(model::Session&) {}
void offerNewBase(model::Session&) {}
void buildExampleBase(model::Session&) {}

}  // namespace shell
