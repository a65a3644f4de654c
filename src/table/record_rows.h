#pragma once
// Moving records to other rows of the base: a new order of the rows, or a run of rows taken
// out. A record travels with all that is kept for it by its row number: its cells in every
// parameter, its selection and exclusion marks and its saved exclusion; the current
// selection's list and the name index follow the records.

#include <cstdint>
#include <vector>

namespace model {
struct Base;
class Session;
}  // namespace model

namespace table {

// Puts record order[i] on row i for every row i of order (order[0] is 0, and order holds
// each row 0..order.size() - 1 once); rows beyond order stay.
void applyRecordOrder(model::Session& s, const std::vector<std::int32_t>& order);

// Takes records first..last out: the later rows move up over them and the last rows of the
// table become empty; RecordCount and its copies go down. False, with nothing changed, for
// a range outside 1..RecordCount or a first above the last.
bool removeRecordRange(model::Session& s, std::int32_t first, std::int32_t last);

// After records changed rows: the indexes that hold record numbers are built again.
void rebuildRecordIndexes(model::Session& s);

}  // namespace table
