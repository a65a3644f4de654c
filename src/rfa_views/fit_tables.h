#pragma once
// The two tables behind a fit: the calculation table (the analysis' FANGr1, one row per
// term and the constant) as its window shows it, and the data sample: every record of the
// current selection with the criterion and the factors of the function as the card shows
// them, the selected records' first cells grey.

#include <cstdint>
#include <vector>

#include "rfa/state.h"

namespace model {
class Session;
}

namespace rfa_views {

// The calculation table of the last calculation; before one, its header row only.
model::TextGrid CalculationTable(const model::Session& s);

enum class SampleShade : std::uint8_t {
  Unchanged,  // the cell keeps its colour
  Window,     // the system's window colour
  Grey,       // light grey, &H00C0C0C0
};

struct DataSample {
  model::TextGrid grid;
  std::vector<SampleShade> shades;  // of cell (row, 0), per row (row 0 unused)
};

// The data sample of the current selection and the current function.
DataSample BuildDataSample(const model::Session& s);

}  // namespace rfa_views
