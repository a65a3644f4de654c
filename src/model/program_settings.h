#pragma once
// The settings this computer keeps for itself in its program folder.

namespace model {

struct ProgramSettings {};

}  // namespace model
