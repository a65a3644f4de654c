#pragma once
// The results of the correlation window: the statistics of the current X, those of the last
// pair, the curves drawn over X and the record browser's position. The drawings and the
// result table read them right after the computation that set them.

#include <cstdint>
#include <optional>
#include <string>

#include "model/arrays.h"

namespace correlation {

// The statistics of the current X over the records of the selection that have a value.
struct OneParameterResults {
  std::int32_t AnalysisN = 0;
  double MeanX = 0;
  double StdDevX = 0;
  double StdErrorX = 0;
  double HalfWidthX = 0;  // the confidence half-width at the current Student column
  double MinX = 0;
  double MaxX = 0;
  double AxisLowX = 0;
  double AxisHighX = 0;
  double AxisPercentX = 0;
};

// The statistics of the last pair (X, Y).
struct PairResults {
  std::int32_t AnalysisN = 0;  // pairs with both values
  double MeanX = 0;
  double MeanY = 0;
  double StdDevX = 0;
  double StdDevY = 0;
  double StdErrorX = 0;
  double StdErrorY = 0;
  double HalfWidthX = 0;
  double HalfWidthY = 0;
  double MinX = 0;
  double MaxX = 0;
  double MinY = 0;
  double MaxY = 0;
  double AxisLowY = 0;
  double AxisHighY = 0;
  double AxisPercentY = 0;
  double EffectiveN = 0;  // the divisor of the deviations
  double PairCovariance = 0;
  // Each is empty where it is not computed: r, b, a and the errors when X or Y is constant
  // over the pairs; the errors, t, f and p with two pairs; t, f and p when |r| is 1; p when
  // t reaches no level.
  std::optional<double> CorrelationR;
  std::optional<double> RegressionSlope;
  std::optional<double> RegressionIntercept;
  std::optional<double> CorrelationErrorRounded;  // the error of r rounded to 3 decimals
  std::optional<double> CorrelationError;         // the error of r the text shows
  std::optional<double> CorrelationT;
  std::optional<std::int32_t> DegreesOfFreedom;
  std::optional<double> CorrelationP;  // the Student level t reaches
  std::string CorrelationText;
};

struct CorrelationResults {
  OneParameterResults x;
  PairResults pair;
  double ChartStepX = 0;
  double Pi0StepX = 0;
  std::int32_t RecordCursor = 0;
  std::int16_t CurveCount = 0;  // the Y curves drawn over the current X, 0..10
  std::int32_t AnalysisN2 = 0;
  std::int16_t AnalysisMode = 0;  // 1 after the X path and after a pair
  // The records of each state of a quality X (index = state number), sized when a base is read.
  model::Vec<std::int32_t> StateCountsX;
};

}  // namespace correlation
