#pragma once
// State of the shared record services that outlives a single call: the quote toggle of
// the text boxes, the parameter copy buffer and its part flags, and the last used
// position of the card page being laid out.

#include <array>
#include <cstdint>
#include <vector>

#include "model/cell.h"

namespace model {

// One copied parameter: its description (part 1), its menu texts (part 2), its values
// (part 3).
struct ParamCopy {
  std::int16_t type = 0;
  Cell name;
  Cell fullName;
  std::int16_t length = 0;
  float chartMin = 0;
  float chartMax = 0;
  std::vector<Cell> menuTexts;      // 0..MenuRowCount at copy time
  std::vector<Cell> fullMenuTexts;  // 0..MenuRowCount at copy time
  std::vector<Cell> values;         // 0..RecordCapacity at copy time
};

struct ServiceState {
  // The double-quote key types « and » in turn across every box; off at start.
  bool AlternateQuoteOn = false;
  ParamCopy ParamCopyBuffer;
  // Element k (1..3) is 1 when part k is copied and pasted; element 0 is unused.
  std::array<std::int16_t, 4> CopyParamParts{};
  std::int16_t PagePositionCount = 0;
};

}  // namespace model
