#pragma once
// The state of the regression-factor analysis that outlives a calculation: the function and
// its criterion, the experiments of the last collection, the last fit with its working
// arrays, its result tables and the captions that the forecast and result windows copy.
// Only the analysis writes it; the arrays sized with the base (the term and coefficient
// tables, the experiment list, the per-factor extremes, the calculated values and the
// leave-one-out forecasts) live in the Base.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/arrays.h"
#include "model/cell.h"
#include "model/text_grid.h"

namespace rfa {
struct ScaledFit;
}

namespace rfa {

// How the last fit ended.
enum class FitOutcome : std::uint8_t {
  Ok,
  NoFactors,  // no factors were set (FitFailed)
  Refused,    // the data cannot carry the function (FitRefused)
  Singular,   // the normal matrix could not be inverted (FitFailed)
};

// The captions, panels and commands of the analysis window that a calculation sets; other
// windows copy Label2, Label5 and Label6.
struct RfaLabels {
  std::string Label6;  // "n = 25"
  std::string Label7;  // the split of a quality criterion's states
  bool Label7Visible = false;
  std::string Label2;                  // the verdict line
  std::uint32_t Label2ForeColour = 0;  // &HBBGGRR
  std::string Label5;                  // " F/Fкр = ..."
  std::string Label4;                  // "F/Fкр  ..."
  bool Label4Visible = false;          // with its frame Shape2
  std::string LFisher;
  std::string LCtud;
  std::string LabCTUD;
  // The adequacy details: D adequacy, D reproducibility, F, the critical F, the verdict.
  std::string Panel3D19, Panel3D20, Panel3D21, Panel3D22, Panel3D24;
  bool Panel3D17Visible = false;  // the not-adequate panel
  // GRR, GRAF3, RASCHET, F_COPY, DOP_PROGN, KGST, opt22 and OPP3: usable only over a fit.
  bool ResultCommandsEnabled = false;
  bool ComMinMaxEnabled = false;
};

struct RfaState {
  // ---- the function and its criterion (set by the window's lists) ----
  std::int32_t CriterionParam = 0;  // 0 = none chosen
  std::string CriterionCaption;     // the criterion's display text
  std::int32_t FactorCount = 0;     // m
  std::int32_t TermCount = 0;       // T

  // ---- the experiments of the last collection ----
  std::int32_t ExperimentCount = 0;
  model::Vec<std::int32_t> ExperimentFlags;        // per record: 1 = an experiment
  model::Vec<std::int32_t> ExperimentValueCounts;  // per parameter: experiments holding a value
  std::int32_t CriterionFirstStateCount = 0;
  std::int32_t CriterionOtherStatesCount = 0;

  // ---- the last fit ----
  FitOutcome Outcome = FitOutcome::Ok;
  bool FitComplete = false;     // the last fit of the current function reached its tables
  std::uint32_t FitSerial = 0;  // counts the fits that reached their tables
  std::int16_t QualityCriterionFlag = 0;
  std::int16_t AdequacyVerdict = 0;  // 0 not tested, 1 adequate, 2 not adequate
  std::optional<double> AdequacyF;
  std::optional<double> AdequacyFCritical;
  double AdequacyDispersion = 0;
  double ReproducibilityDispersion = 0;
  double CriterionSumSquares = 0;
  double ResidualSumSquares = 0;
  double CriterionMean = 0;
  double CriterionMin = 0;
  double CriterionMax = 0;
  std::int32_t FittedCriterion = 0;      // the criterion whose values the range above holds
  model::Vec<model::Cell> FactorWeight;  // per factor position; empty = no weight
  double FactorWeightMax = 0;
  model::Vec<model::Cell> FactorWorkingValues;  // per parameter: -1 = none, else the factor's mean

  // Working arrays of the fit, kept until the next one. The design matrix (raw values) has one
  // row per experiment in selection order and one column per term (0 the constant); the normal
  // matrix holds the inverse of Z'Z, Z on scaled factors (rfa/scaled_system.h), T + 1 square.
  std::vector<std::int32_t> CollectionOrder;  // the experiments in selection order
  std::vector<double> DesignMatrix;
  std::vector<double> CriterionVector;
  std::vector<double> NormalMatrix;
  std::vector<double> NormalRightSide;
  double ScaledPivotMin = 0;                     // smallest pivot of Z'Z brought to a unit diagonal
  std::shared_ptr<rfa::ScaledFit> ScaledSystem;  // Z with its solution, for the leave-one-out

  // ---- result tables ----
  model::TextGrid FANGr1;                 // the calculation table
  model::TextGrid Grid2;                  // experiments against calculation, by calculated value
  model::TextGrid Grid22;                 // the copy the window shows, with the leave-one-out error in (0, 7)
  std::vector<std::int32_t> ResultOrder;  // Grid2 row r (from 1) -> position in CollectionOrder
  std::int16_t ResultTableState = 0;

  // ---- the result sheet ----
  std::string FisherLineText;
  std::string StudentLineText;
  std::string AuthorsLineText;
  std::string CriterionRangeCaption;
  RfaLabels labels;

  // ---- the window's colours, made when it loads ----
  std::vector<std::int16_t> FactorColours;   // palette code of factor g's bar, 0..ParamCount + 10
  std::array<std::int16_t, 6> RfaPalette{};  // 7, 0, 2, 4, 0, 0

  // ---- sheet options that last for the run only ----
  std::int16_t BarValuesOff = 0;   // 1: no value texts on the bars
  std::int16_t BarPercentOff = 0;  // 1: no percent texts on the bars
  std::int16_t SheetTopMargin = 0;
  std::int16_t SheetBottomMargin = 0;
  std::int16_t SheetEnlarged = 0;
  double StudentLineFontStep = 0;
  double VerdictCaptionFontStep = 0;
  std::int16_t MeanTextHideT = 0;   // 1 leaves t out of the Student line
  std::int16_t MeanTextHideCi = 0;  // 1 leaves the confidence interval out

  // Another base opened: nothing of the analysis of the base before holds for it, but the
  // sheet options stay.
  void startOver() {
    RfaState fresh;
    fresh.BarValuesOff = BarValuesOff;
    fresh.BarPercentOff = BarPercentOff;
    fresh.SheetTopMargin = SheetTopMargin;
    fresh.SheetBottomMargin = SheetBottomMargin;
    fresh.SheetEnlarged = SheetEnlarged;
    fresh.StudentLineFontStep = StudentLineFontStep;
    fresh.VerdictCaptionFontStep = VerdictCaptionFontStep;
    fresh.MeanTextHideT = MeanTextHideT;
    fresh.MeanTextHideCi = MeanTextHideCi;
    fresh.FitSerial = FitSerial;
    *this = std::move(fresh);
  }
};

}  // namespace rfa
