#pragma once
// Record lists: list grids laid out from the base's list-table settings, records appended
// to them as rows of display text, and the incremental search by the start of a name.

#include <cstdint>
#include <string>

#include "services/grid.h"

namespace model {
class Session;
}

namespace services {

// List-table kinds.
namespace ListTableKind {
constexpr int CardNameSearch = 1;
constexpr int SearchByParameters = 2;
constexpr int RecordsOfId = 4;
constexpr int RecordList = 5;
}  // namespace ListTableKind

// Column count, headers, widths and alignments of a list grid from the settings of a kind.
void SetupListGrid(model::Session& s, int kind, Grid& grid);

// Appends records first..last as rows starting at row; on return row is one past the last
// row written and the grid has exactly row rows.
void ListRecordsInGrid(model::Session& s, std::int32_t first, std::int32_t last, int& row, int kind, Grid& grid);

// The search a key typed into a name box starts: the grid is refilled with up to 31 records
// whose names begin with the typed text. key is the Windows-1251 code of the key after the
// box's filter, or 0 for a new search; text is the box's text before the key.
void FindRecordsByNamePrefix(model::Session& s, int& key, std::string& text, Grid& grid);

}  // namespace services
