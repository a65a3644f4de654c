#pragma once
// The critical value of the adequacy test: the coarse Fisher table at p 0.05, its column
// found from the adequacy degrees of freedom and its row from those of the criterion.

#include <optional>

namespace model {
class Session;
}

namespace rfa {

// The table column of the first degrees of freedom f1: the column after the last of the
// labels 1, 2, 3, 4, 5, 6, 12, 24 (columns 2..9) that lies below f1, column 10 standing for
// infinity; none for f1 <= 1.
std::optional<int> shortFisherColumn(int f1);
// The table row of the second degrees of freedom f2, the same way over the labels 1..20,
// 22, 24, 26, 28, 30, 40, 60, 120 (rows 2..29), row 30 standing for infinity.
std::optional<int> shortFisherRow(int f2);

// The critical F for f1 and f2; none when either has no column or row.
std::optional<double> adequacyCriticalValue(const model::Session& s, int f1, int f2);

}  // namespace rfa
