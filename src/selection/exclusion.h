#pragma once
// The exclusion window without its controls: the records of the current selection listed
// with those the selection dropped only for their exclusion, the switch of a record between
// included and excluded (ExclusionStatus 5) with the selection evaluated again at once, the
// clearing of every exclusion and the marks of the excluded records for the base file
// (SavedExclusions).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace model {
class Session;
}

namespace selection {

inline constexpr std::string_view kExclusionKey = "ISKL";
inline constexpr std::string_view kExclusionCaption = "Безусловное исключение (некондиция)";
inline constexpr std::string_view kNotInSelection = "Этот параметр не в общей выборке";

// Colours of the name cell (&HBBGGRR): light green for an included record, pink for an
// excluded one.
inline constexpr std::uint32_t kIncludedColour = 0xC0FFC0;
inline constexpr std::uint32_t kExcludedColour = 0xC0C0FF;

struct ExclusionRow {
  int record = 0;
  std::string name;
  bool excluded = false;
};

class ExclusionList {
 public:
  explicit ExclusionList(model::Session& s) : s_(s) {}

  // Builds the list at the first call (the window's first activation) and keeps it from
  // then on; true when this call built it. Listed in ascending order: the selected records
  // and those that passed every condition of the last evaluation but are excluded.
  bool fill();
  bool filled() const { return filled_; }
  // The window was closed: the next activation builds the list anew.
  void reset() {
    rows_.clear();
    filled_ = false;
  }
  // Rows 1..size() of the grid.
  const std::vector<ExclusionRow>& rows() const { return rows_; }

  // Switches the record of grid row `row` (1-based) by its status and evaluates the
  // selection again. A row the list does not hold is told and changes nothing; false then.
  bool toggle(int row);
  // Includes every excluded record, listed or not; the selection is not evaluated again.
  void clearAll();
  // Marks the excluded records for the base file (1) and empties the marks of the others,
  // then offers the save dialog of the base. True when the base was written in full.
  bool save();

 private:
  model::Session& s_;
  std::vector<ExclusionRow> rows_;
  bool filled_ = false;
};

// SavedExclusions from ExclusionStatus: 1 for every excluded record, empty for the others,
// element 0 the number marked.
void markSavedExclusions(model::Session& s);

}  // namespace selection
