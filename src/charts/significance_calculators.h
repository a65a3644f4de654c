#pragma once
// The calculator of the four-cell table of two groups split by a yes/no attribute: for each
// group its size N and its records without (n0) and with (n1) the attribute. It tests the
// difference of the two shares n1 / N by Student's t against StudentTable, gives Fisher's
// exact p of the table, and Pearson's chi-square in two equivalent ways. The counts are
// those typed, or, while every count box is empty, those of the last two-group comparison
// made anywhere (ProportionTestValues); the tests leave their numbers there too.

#include <string>
#include <string_view>

namespace model {
class Session;
}

namespace charts {

inline constexpr std::string_view kShareCountsRefusal =
    "Недопустимые численности: в каждой группе N не меньше 2 и n1 от 0 до N";

// The texts of the calculator's boxes.
struct ShareBoxes {
  // Group 1: N, n0, n1, the share and its squared error; group 2 the same.
  std::string T_N1D, T_n11D, T_n12D, T_P1, T_P1D;
  std::string T_N2D, T_n21D, T_n22D, T_P2, T_P2D;
  // The error of the difference, t and the share test's result.
  std::string TSd_12, T_t, T_p;
  // Fisher's p; the chi-square from the margins and its level; from the pooled share.
  std::string T_pFish, T_pXi, T_pXi1, T_pXi2, T_pXi22;
};

// A box's number: the number its text begins with, a point as the decimal separator and
// blanks skipped; 0 when it begins with none.
double boxNumber(std::string_view text);

// The table: N1 = a + b (group 1 without and with the attribute), N2 = c + d.
struct ShareCounts {
  double N1 = 0, a = 0, b = 0, N2 = 0, c = 0, d = 0;
};

// The counts the tests work on. With a count box holding text: n1 from its box; N from its
// box with n0 := N - n1 written back, else n0 from its box with N := n0 + n1 written back,
// else both from the shared counts. With every count box empty: the shared counts. Counts
// taken from the shared state are written into their boxes.
ShareCounts readShareCounts(const model::Session& s, ShareBoxes& boxes);

// "p (долей) =": the share test. Refused, with a message and the result boxes emptied (the
// shared results kept), for a group below 2 records, a negative count or n1 above N.
void ShareTest(model::Session& s, ShareBoxes& boxes);
// "p (Фишера) =": the two-sided exact p of the table.
void FisherTest(model::Session& s, ShareBoxes& boxes);
// "p (Xi2)=" of the upper row: chi-square from the margins; nothing for an empty row or column.
void ChiSquareFromMargins(model::Session& s, ShareBoxes& boxes);
// "p (Xi2)=" of the lower row: chi-square from the pooled share; nothing when each share is
// 0 or 1, or a group is empty. Keeps its value in ChiSquareValue.
void ChiSquareFromPooledShare(model::Session& s, ShareBoxes& boxes);
// "Контрольный тест": the example table a = 1, b = 9, c = 11, d = 3 through every test.
void ControlTest(model::Session& s, ShareBoxes& boxes);
// "Clear": the count, share and share-test boxes emptied; Fisher, chi-square and the shared
// state keep theirs.
void ClearShareBoxes(ShareBoxes& boxes);

}  // namespace charts
