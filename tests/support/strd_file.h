#pragma once
// A reference data set of tests/data/nist-strd: its data columns and its certified values,
// read from the file's own header (the line ranges it gives), with the log relative error
// that measures a computed value against a certified one.

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

struct StrdSet {
  std::vector<std::vector<double>> rows;  // the data lines, columns as the file has them
  std::vector<double> coefficients;       // B0, B1, ... of a regression set
  std::optional<double> rSquared;
  std::optional<double> mean, sd;  // of a univariate set

  std::vector<double> column(std::size_t c) const {
    std::vector<double> out;
    for (const auto& r : rows) out.push_back(r.at(c));
    return out;
  }
};

inline StrdSet readStrd(const std::string& name) {
  std::ifstream in(std::string(VORTELA_TEST_DATA) + "/nist-strd/" + name + ".dat");
  if (!in) throw std::runtime_error("no data set " + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  const std::regex dataRange(R"(^\s*Data\s*:?\s*\(?\s*lines\s+(\d+)\s+to\s+(\d+))");
  const std::regex coefficient(R"(^\s*B(\d+)\s+(\S+))");
  const std::regex rSquared(R"(^\s*R-Squared\s+(\S+))");
  const std::regex mean(R"(ybar:\s+(\S+))");
  const std::regex sd(R"(\ss:\s+(\S+))");
  StrdSet set;
  std::size_t first = 0, last = 0;
  std::map<int, double> bs;
  std::smatch m;
  for (std::size_t i = 0; i < lines.size() && (first == 0 || i + 1 < first); ++i) {
    const std::string& l = lines[i];
    if (first == 0 && std::regex_search(l, m, dataRange)) {
      first = std::stoul(m[1]);
      last = std::stoul(m[2]);
    } else if (std::regex_search(l, m, coefficient)) {
      bs[std::stoi(m[1])] = std::stod(m[2]);
    } else if (std::regex_search(l, m, rSquared)) {
      set.rSquared = std::stod(m[1]);
    } else if (std::regex_search(l, m, mean)) {
      set.mean = std::stod(m[1]);
    } else if (std::regex_search(l, m, sd)) {
      set.sd = std::stod(m[1]);
    }
  }
  if (first == 0 || last > lines.size()) throw std::runtime_error("no data lines in " + name);
  for (const auto& [k, v] : bs) set.coefficients.push_back(v);
  for (std::size_t i = first; i <= last; ++i) {
    std::istringstream row(lines[i - 1]);
    std::vector<double> values;
    for (double v; row >> v;) values.push_back(v);
    if (!values.empty()) set.rows.push_back(values);
  }
  return set;
}

// The number of correct digits of computed against certified: −log10 of the relative
// error (of the absolute one where certified is 0), at most 15; 0 for NaN or infinity.
inline double logRelativeError(double computed, double certified) {
  if (computed == certified) return 15;
  if (!std::isfinite(computed)) return 0;
  const double error = certified == 0 ? std::fabs(computed) : std::fabs(computed - certified) / std::fabs(certified);
  return std::fmin(15, -std::log10(error));
}

}  // namespace testing_support
