#pragma once
// Window options: process-wide, outliving the windows, read and written through the
// windows' settings files (form_settings.h). Several windows may share one option.

#include <cstdint>
#include <map>
#include <string>

#include "model/cell.h"

namespace model {

// Line 1 of every window settings file, in twips.
struct FormGeometry {
  std::int16_t FormLeft = 0;
  std::int16_t FormTop = 0;
  std::int16_t FormHeight = 0;
  std::int16_t FormWidth = 0;

  bool operator==(const FormGeometry&) const = default;
};

struct WindowOptions {
  // ---- flags of the settings files ----
  std::int16_t FormSettingsFrozen = 0;  // 1 = nothing is saved
  std::int16_t NoFormSettings = 0;      // 1 = the last load found no file or stopped early
  std::uint8_t ResizeSuspended = 0;     // 1 while a load places a window

  // Geometry per window key, as last loaded or saved. Kept per key so that a window saved
  // without its geometry keeps its own position, never another window's.
  std::map<std::string, FormGeometry> geometry;
  // The geometry most recently loaded or saved, for callers that read it right after.
  FormGeometry lastGeometry;

  // ---- main window "A_KVERON" ----
  std::int16_t AnketHintOff = 0;
  std::int16_t BackupKeepDays = 0;
  std::int16_t HideBasePathOnMain = 0;
  std::int16_t StartViewMode = 0;
  std::int16_t MenuViewMode = 0;
  std::int16_t SettingsHintOff = 0;
  std::string CorrelationSymbol;
  Cell RfaFormBackColour;
  Cell RfaChartBackColour;
  Cell MainSpareColour1;  // set to white by the main window when empty; nothing else uses them
  Cell MainSpareColour2;
  std::int16_t FitDateParam = 0;
  std::int16_t FitDateLabelsOn = 0;
  std::int16_t FitByDateOn = 0;
  std::int16_t LooByDateOn = 0;
  std::int16_t LooDateLabelsOn = 0;
  // The main caption as the start-up left it, and the caption built from it on load.
  std::string MainCaptionCopy;
  std::string MainCaption;

  // ---- settings window "NASTR_NAUKA" ----
  std::int16_t FullHdLayout = 0;

  // ---- picture and text window "KACH_F2" ----
  std::int16_t DefaultPictureWidth = 0;
  std::int16_t DefaultPictureHeight = 0;
  std::int16_t GalleryCardColourScheme = 0;

  // ---- gallery "GALLERY" (the picture sizes per parameter live in the base) ----
  std::int16_t GalleryColourScheme = 0;

  // ---- table editor "TEXBASE" ----
  // The number of shown columns (10 when below 1), the twips added to 4000 for the width of
  // the record-name grid while it has the focus, and 1 while the column-count controls show.
  std::int16_t TableColumnCountSetting = 0;
  std::int16_t NameGridExtraWidth = 0;
  std::int16_t ColumnCountControlsShown = 0;

  // ---- dynamics chart "GRAF_DIN" ----
  std::int16_t DynamicsListFontSize = 0;
  std::int16_t DynamicsTableFontSize = 0;
  std::int16_t DynamicsValueFontSize = 0;
  std::int16_t DynamicsNameFontSize = 0;
  std::int16_t DynamicsDateFontSize = 0;
  std::int16_t DynamicsTimeFontSize = 0;
  std::int16_t DynamicsListWidth = 0;
  std::int16_t DynamicsTableHeight = 0;

  // ---- record text windows "FA" ----
  std::string TextEditorPath;
  std::int16_t RecordTextLayout = 0;
  std::string RecordTextSeparator;

  // ---- payment statistics "STA_STAT" ----
  std::int16_t PaymentGridFontSize = 0;

  // ---- every key without its own layout ----
  std::int16_t StartPanelOff = 0;

  // ---- Kaplan-Meier chart "KM" ----
  std::int16_t SurvivalGridOn = 0;
  std::int16_t SurvivalDataLabelsOn = 0;

  // ---- statistics tables "TTBBLL" ----
  std::int16_t SurvivalTimeParamChoice = 0;
  std::int16_t SurvivalStatusParamChoice = 0;
  std::int16_t SurvivalPLabelOn = 0;
  std::int16_t SurvivalMedicalOn = 0;
  std::int16_t SurvivalPercentSignOn = 0;
  std::int16_t SurvivalPercentOn = 0;
  std::int16_t StatDecimals = 0;
  std::int16_t SelectionDecimals = 0;
  std::int16_t BasicStatDecimals = 0;
  std::int16_t SpareDecimals1 = 0;
  std::int16_t SpareDecimals2 = 0;
  std::int16_t PColumnWidth = 0;
  std::int16_t GroupDecimals = 0;
  std::int16_t CorrelationDecimals = 0;
  std::int16_t CorrShowError = 0;
  std::int16_t CorrShowMark = 0;
  std::int16_t CorrShowN = 0;
  std::int16_t CorrShowP = 0;
  std::int16_t CorrShowT = 0;
  std::int16_t CorrShowF = 0;
  std::int16_t ShowAllPLevels = 0;
  std::int16_t ShowAllData = 0;
  std::int16_t GroupShowAll = 0;
  std::int16_t SelectionShowAll = 0;
  std::int16_t SurvivalInterval = 0;
  std::int16_t SurvivalOn = 0;
  std::int16_t KaplanMeierOn = 0;
  std::int16_t StudentPOn = 0;
  std::int16_t FisherPOn = 0;
  std::int16_t FisherDetailsOn = 0;
  std::int16_t StudentDetailsOn = 0;

  // ---- correlation window "GRAFIC3" ----
  std::int16_t LabelXRecordNumbers = 0;
  std::int16_t LabelYRecordNumbers = 0;
  std::int16_t LabelXValues = 0;
  std::int16_t LabelYValues = 0;
  std::int16_t XPercentOption = 0;
  std::int16_t YPercentOption = 0;
  std::int16_t StateNameLength = 0;
  std::int16_t GraphNameLength = 0;
  std::int16_t ResultDecimals = 0;
  std::int16_t ShowCorrelationError = 0;
  std::int16_t ShowCorrelationVerdict = 0;
  std::int16_t ShowCorrelationN = 0;
  std::int16_t ShowCorrelationP = 0;
  std::int16_t ShowCorrelationT = 0;
  std::int16_t ShowCorrelationF = 0;
  std::int16_t LabelGroupValues = 0;
  std::int16_t LabelGroupPercents = 0;
  std::int16_t ShowStateBars = 0;
  std::int16_t ShowStateCounts = 0;
  std::int16_t ShowStatePercents = 0;
  std::int16_t GroupStatisticsMode = 0;

  // ---- significance-of-difference chart "GST_DO" ----
  std::int16_t ChartSizeAdjust = 0;
  std::int16_t DiffChartBoxInterval = 0;
  std::int16_t DiffChartSlide = 0;
  std::int16_t DiffChartShowN = 0;
  std::int16_t DiffChartNPercent = 0;
  std::int16_t DiffChartNBars = 0;
  std::int32_t ChartDecimals = 0;
  std::int16_t DiffChartHideNames = 0;
  std::int16_t DiffChartHideValues = 0;
  std::int16_t DiffChartHideTitle = 0;
  std::int16_t DiffChartHideTable = 0;
  std::int16_t DiffChartGroupFont = 0;
  std::int16_t DiffChartSpareItem = 0;  // read and written back, no other use
  std::int16_t DiffChartTitleFont = 0;
  std::int16_t DiffChartPictureHeight = 0;
  std::int16_t DiffChartGroupAlign = 0;
  std::int16_t DiffChartValueAlign = 0;
  std::int16_t DiffChartTitleAlign = 0;

  // ---- calculated against observed chart "GST_GRAF" ----
  std::int16_t FitTableOn = 0;
  std::int16_t FitStandardOn = 0;
  std::int16_t FitCountOn = 0;
  std::int16_t ShowMeanErrorM = 0;
  std::int16_t FitForecastHidden = 0;
  std::int16_t FitForecastValuesOn = 0;
  std::int16_t FitForecastNumbersOn = 0;
  std::int16_t FitExperimentHidden = 0;
  std::int16_t FitExperimentValuesOn = 0;
  std::int16_t FitExperimentNumbersOn = 0;

  // ---- leave-one-out chart "GST_minus1" ----
  std::int16_t LooZoomOutY = 0;
  std::int16_t LooShiftY = 0;
  std::int16_t LooForecastHidden = 0;
  std::int16_t LooForecastValuesOn = 0;
  std::int16_t LooForecastNumbersOn = 0;
  std::int16_t LooCalculatedHidden = 0;
  std::int16_t LooCalculatedValuesOn = 0;
  std::int16_t LooCalculatedNumbersOn = 0;
  std::int16_t LooExperimentHidden = 0;
  std::int16_t LooExperimentValuesOn = 0;
  std::int16_t LooExperimentNumbersOn = 0;

  // ---- selection report "VIB2_VIBORKA2" ----
  std::int16_t SelectionPaymentColumn = 0;
  std::int16_t SelectionIdColumn = 0;
  std::int16_t SelectionNumberColumn = 0;

  // ---- regression-factor analysis "FAN" ----
  std::int16_t RulesAutoShowOff = 0;
  std::int16_t FactorNameLength = 0;
  std::int16_t CriterionHintOff = 0;
  std::int16_t FactorHintOff = 0;
  float GeneralListFontSize = 0;
  std::int16_t BarValueFontStep = 0;
  std::int16_t RfaStepCounter = 0;
  std::int16_t RfaChartBackToggle = 0;
  std::int16_t FRatioLabelOn = 0;
  std::string AuthorsText;
  std::string SheetTitle;
  std::int16_t SheetTitleOn = 0;
  std::int16_t ShowAuthors = 0;
  std::int16_t AuthorsDateOn = 0;
  std::int16_t AuthorsDateTimeOn = 0;
  std::int16_t FactorNamesBold = 0;
  std::int16_t RfaAlign1 = 0;
  std::int16_t RfaAlign2 = 0;
  std::int16_t RfaAlign3 = 0;
  std::int16_t CriterionBoundLabelsOn = 0;
  std::int16_t BarNameFontStep = 0;
  std::int16_t BarValueDecimals = 0;
  std::int16_t FisherTestOff = 0;
  std::int16_t StudentTestOff = 0;
  std::int16_t GeneralListColumns = 0;
  std::int16_t FisherLineVerdictOff = 0;
  std::int16_t FisherLineRatioOff = 0;
  std::int16_t FisherLinePercentOff = 0;
  std::int16_t MeanTextHideN = 0;
  std::int16_t MeanTextHideSd = 0;
  std::int16_t MeanTextHideM = 0;
  float BarPercentDecimals = 0;
  std::int16_t WeightBarColourMode = 0;
  float WeightShareFontSize = 0;
  float WeightValueFontSize = 0;
  std::string SheetTitleWide;
  float SheetTitleFontStep = 0;
  float SheetTitleWideFontStep = 0;
  float FisherLineFontStep = 0;
  float BarPercentFontStep = 0;
  float RfaCriterionFontSize = 0;
  std::int16_t VerdictCaptionOn = 0;
  std::string VerdictCaptionText;
  std::int16_t BarPercentBold = 0;
  std::int16_t BarValueBold = 0;
  std::int16_t ConstMarkOn = 0;

  // ---- selection window "VIB2_COM" (StatisticsSwitches and the conditions live in the base) ----
  std::int16_t ShowBackground = 0;
  std::int16_t ShowStateNumbers = 0;
  std::int16_t CellWidth = 0;
  std::int16_t MarkedOnlyMode = 0;
  std::int16_t CellHeight = 0;
  std::int16_t ShowPayments = 0;
  std::int16_t ListFontSize = 0;
  std::int16_t ShowCounts = 0;
  std::int16_t SetTodayBounds = 0;

  bool operator==(const WindowOptions&) const = default;
};

}  // namespace model
