#pragma once
// The base's own settings kept in its file (base settings and options sections, the card
// settings lines, the list and document sections, the card page section's scalars).

namespace model {

struct BaseSettings {};

}  // namespace model
