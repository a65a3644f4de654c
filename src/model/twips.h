#pragma once
// The largest size in twips a window takes: the sizes are kept in 16 bits, so a wider window
// is set back to this.

namespace model {

inline constexpr int kMaxTwips = 32000;

}  // namespace model
