#include "stats/stat_table_generator.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cstdio>
#include <string_view>

#include "stats/stat_tables.h"

namespace stats {
namespace {

namespace bm = boost::math;

// v with at most `decimals` decimals, without trailing zeros.
std::string fixedText(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s(buf);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

std::string significantText(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

// The two-sided critical t of level p; the last row stands for infinitely many degrees of
// freedom and holds the normal quantile.
double exactStudent(int df, double p) {
  if (df == kStudentHighDf.back()) return bm::quantile(bm::complement(bm::normal(), p / 2));
  return bm::quantile(bm::complement(bm::students_t(df), p / 2));
}

bool fisherInfinite(int df) { return df == kFisherK1.back(); }

// The upper critical F of level p; 200 stands for infinitely many degrees of freedom:
// F(k1, inf) = chi2(k1) / k1 and F(inf, k2) = k2 / chi2(k2).
double exactFisher(int k1, int k2, double p, bool k1Infinite, bool k2Infinite) {
  if (k1Infinite && k2Infinite) return 1;
  if (k1Infinite) return k2 / bm::quantile(bm::chi_squared(k2), p);
  if (k2Infinite) return bm::quantile(bm::complement(bm::chi_squared(k1), p)) / k1;
  return bm::quantile(bm::complement(bm::fisher_f(k1, k2), p));
}

// Cells of the published Student table that differ from the exact value at their decimals,
// kept as published: the normal quantile at 0.8 is 0.253347; df 1 at the three smallest
// levels is printed with two decimals; df 10 at 0.01 is 3.1692726726.
struct PublishedCell {
  int row;
  int col;
  std::string_view text;
};
constexpr PublishedCell kPublishedStudent[] = {
    {53, 2, "0.2534"}, {1, 13, "127.32"}, {1, 14, "318.31"}, {1, 15, "636.62"}, {10, 12, "3.169272667"}};

std::string studentCell(int row, int col, int df, double p) {
  for (const auto& cell : kPublishedStudent)
    if (cell.row == row && cell.col == col) return std::string(cell.text);
  const double t = exactStudent(df, p);
  // The columns of p 0.1, 0.05 and 0.01 carry ten significant digits up to 30 degrees of
  // freedom, the others four decimals.
  if (df <= 30 && (col == 9 || col == 10 || col == 12)) return significantText(t, 10);
  return fixedText(t, 4);
}

void appendItem(std::string& out, const std::string& item) {
  out += item;
  out += ',';
}

}  // namespace

std::string GenerateStudentTableList() {
  std::string out;
  appendItem(out, "0");
  for (const double p : kStudentLevels) appendItem(out, fixedText(p, 3));
  for (int row = 1; row <= 53; ++row) {
    const int df = row <= 50 ? row : kStudentHighDf[static_cast<std::size_t>(row - 51)];
    appendItem(out, std::to_string(df));
    for (int col = 1; col <= 15; ++col)
      appendItem(out, studentCell(row, col, df, kStudentLevels[static_cast<std::size_t>(col - 1)]));
  }
  return out;
}

std::string GenerateShortFisherTableList() {
  std::string out;
  appendItem(out, "0");
  for (const int k1 : kShortFisherK1) appendItem(out, std::to_string(k1));
  for (const int k2 : kShortFisherK2) {
    appendItem(out, std::to_string(k2));
    for (const int k1 : kShortFisherK1)
      appendItem(out,
                 fixedText(exactFisher(k1, k2, 0.05, k1 == kShortFisherK1.back(), k2 == kShortFisherK2.back()), 1));
  }
  return out;
}

std::string GenerateFisherTableList(int level) {
  const double p = kFisherLevels.at(static_cast<std::size_t>(level));
  const int decimals = level == 0 ? 4 : 3;
  std::string out;
  appendItem(out, "0");
  for (const int k1 : kFisherK1) appendItem(out, std::to_string(k1));
  for (const int k2 : kFisherK2) {
    appendItem(out, std::to_string(k2));
    for (const int k1 : kFisherK1) {
      // The corner of infinity on both sides is stored after the list.
      if (fisherInfinite(k1) && fisherInfinite(k2)) break;
      appendItem(out, fixedText(exactFisher(k1, k2, p, fisherInfinite(k1), fisherInfinite(k2)), decimals));
    }
  }
  return out;
}

namespace {

// The list as adjacent string literals of about 100 characters, cut after commas.
std::string literalLines(const std::string& list) {
  std::string out;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = start + 90;
    if (end >= list.size()) {
      end = list.size();
    } else {
      end = list.find(',', end);
      end = end == std::string::npos ? list.size() : end + 1;
    }
    out += "    \"" + list.substr(start, end - start) + "\"\n";
    start = end;
  }
  return out;
}

}  // namespace

std::string GenerateStatTableListsSource() {
  std::string out =
      "// The built-in lists of the statistical tables. Written by the program\n"
      "// vortela_stat_tables_generator from exact quantiles; do not edit by hand.\n"
      "#include \"stats/stat_tables.h\"\n"
      "\n"
      "namespace stats {\n"
      "\n";
  out += "const std::string_view kStudentTableList =\n" + literalLines(GenerateStudentTableList());
  out += "    ;\n\n";
  out += "const std::string_view kShortFisherTableList =\n" + literalLines(GenerateShortFisherTableList());
  out += "    ;\n\n";
  out += "const std::array<std::string_view, 2> kFisherTableLists = {\n";
  for (int level = 0; level < 2; ++level) out += literalLines(GenerateFisherTableList(level)) + "    ,\n";
  out += "};\n\n}  // namespace stats\n";
  return out;
}

}  // namespace stats
