#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "model/number_text.h"

using namespace model;

namespace {
// The file form by its definition: printf's %.15G without the zero before the point.
std::string reference(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  std::string s = buf;
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}
// The display form: %.15G with its zero before the point and a comma for the point.
std::string displayReference(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  std::string s = buf;
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}
}  // namespace

TEST(FileNumber, AgreesWithTheGeneralFormEverywhere) {
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<double> values = {0.1,
                                0.5,
                                -0.25,
                                3,
                                1e15,
                                1e14 + 0.5,
                                999999999999999,
                                1e-4,
                                1.5e-5,
                                0.30000000000000004,
                                123456.789,
                                -46000,
                                1.0 / 3,
                                2.0 / 3,
                                1e-300,
                                5e-324,
                                1.7976931348623157e308,
                                0.1 + 0.2,
                                100.0 / 7};
  for (int i = 0; i < 200000; ++i) {
    const double scale = std::pow(10.0, static_cast<int>(rng() % 40) - 20);
    double v = unit(rng) * scale;
    if (i % 3 == 0) v = std::round(v * 100) / 100;  // two decimals, as most data
    if (i % 2) v = -v;
    values.push_back(v);
  }
  // Figures rounded to 1..7 decimals, as the result tables show them, across the magnitudes
  // where their shortest form changes its length or turns to the exponent form.
  for (const double v : {99999999.9999999, 100000000.0001, 12345678.1234567, 0.0001234, 0.0001, 0.0000999, -56.5082824,
                         99999999999.9999, 100000000000.001})
    values.push_back(v);
  for (int i = 0; i < 100000; ++i) {
    const double scale = std::pow(10.0, static_cast<int>(rng() % 18) - 6);
    const double decimals = std::pow(10.0, 1 + static_cast<int>(rng() % 7));
    const double v = std::nearbyint(unit(rng) * scale * decimals) / decimals;
    values.push_back(i % 2 ? -v : v);
  }
  for (const double v : values) {
    if (v == 0) continue;  // printf keeps the sign of -0; the file form never does
    ASSERT_EQ(formatFileNumber(v), reference(v)) << v;
    ASSERT_EQ(formatDisplayNumber(v, ','), displayReference(v)) << v;
  }
  EXPECT_EQ(formatFileNumber(-0.0), "0");
  EXPECT_EQ(formatDisplayNumber(-0.0, ','), "0");
}

TEST(RoundToWhole, RoundsAsNearbyintDoes) {
  for (const double x : {0.0, -0.0, 0.3, -0.3, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 2.5000000000000004, 123456.5, -123456.5,
                         4503599627370495.5, -4503599627370495.5, 1e15 + 0.5, 0.49999999999999994, 7.0, -7.0}) {
    const double got = roundToWhole(x), want = std::nearbyint(x);
    EXPECT_EQ(got, want) << x;
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << x;
  }
}
