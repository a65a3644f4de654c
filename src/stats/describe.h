#pragma once
// Descriptive statistics of one parameter over the current selection: how many selected
// records have a value, the mean with its variance, deviation and standard error, the
// median with two confidence intervals, and the half-width of the mean's confidence
// interval at the chosen level.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/arrays.h"
#include "model/cell.h"

namespace model {
class Session;
struct Base;
}  // namespace model

namespace stats {

// A value is present when its text has at least one character (a stored 0 is present).
inline bool isPresent(const model::Cell& c) { return c.isNonEmpty(); }

// outList(1..k) = the records of inList, in order, that have a value of parameter p;
// outList(0) = k. outList grows when it is too short; a parameter outside the base gives 0.
void FilterListByValue(const model::Base& base, int p, const model::Vec<std::int32_t>& inList,
                       model::Vec<std::int32_t>& outList);
// FilledList from SelectionList by parameter p; a selected record without a value gets
// SelectionFlags 1. SelectionList itself does not change.
void FilterSelectionByValue(model::Base& base, int p);

// The seven results; each is empty when it is not computed.
struct ParameterDescription {
  std::optional<double> nSelected;
  std::optional<double> nFilled;
  std::optional<double> mean;
  std::optional<double> variance;
  std::optional<double> sd;
  std::optional<double> se;
  std::optional<double> median;
};

// From this many values on the basic statistics show neither the median nor its intervals.
inline constexpr std::int32_t kLargeSample = 10000;

// Which samples get the median: every one, or only those below kLargeSample, whose
// values alone are sorted (a larger one keeps FilledList in the selection's order and its
// median and intervals empty).
enum class MedianOf { EverySample, SmallSample };

struct Describing {
  MedianOf median = MedianOf::EverySample;
  // The caller takes the sums of the texts' leading numbers itself (SumLeadingNumbers), so
  // a text parameter adds nothing to ParamSumBuffer.
  bool textSumsTaken = false;
};

// Describes parameter p over SelectionList. FilledList holds the records with a value,
// sorted by value for a number parameter; Median, MedianIntervalA and MedianIntervalB (from
// 6 values on), TCritical and TInterval (at StudentColumn) follow. A text parameter adds
// the numbers its texts begin with to ParamSumBuffer(p) and gives only the counts.
ParameterDescription DescribeParameter(model::Session& s, int p, Describing how = {});

// sums[i] = the sum of the numbers with which the texts of parameter params[i] begin (0 for
// a text that begins with none) over the records of list, in its order: what
// DescribeParameter adds to ParamSumBuffer for a text parameter. All the parameters are read
// record by record, as a record's texts lie together in memory.
std::vector<double> SumLeadingNumbers(const model::Base& base, const std::vector<int>& params,
                                      const model::Vec<std::int32_t>& list);

}  // namespace stats
