// The layouts of the window settings files: which option each item of each line carries.
#include <map>

#include "model/form_settings.h"

namespace model {
namespace {

using W = WindowOptions;

// The pointer type, not the kind, selects the conversion: readItem and writeItem visit the field
// and look at kind only for the two spare kinds. These helpers keep kind and pointer in step, and
// a member of another type does not compile.
LayoutItem i16(int line, int item, std::int16_t W::*m) { return {line, item, ItemKind::Integer, m}; }
// Read with int32, so the option can hold values beyond the 16-bit range; it is written through
// the same integer call as i16.
LayoutItem i32(int line, int item, std::int32_t W::*m) { return {line, item, ItemKind::Long, m}; }
// Read and written as a single, so a fraction in a font size or step is not forced into a whole
// number.
LayoutItem sgl(int line, int item, float W::*m) { return {line, item, ItemKind::Single, m}; }
// The value passes through the writer's text call, while an unbound text is carried over with its
// quotes as it stands in the file.
LayoutItem txt(int line, int item, std::string W::*m) { return {line, item, ItemKind::Text, m}; }
// The option is a Cell, so reader and writer use their variant calls and no fixed type is imposed
// here.
LayoutItem var(int line, int item, Cell W::*m) { return {line, item, ItemKind::Variant, m}; }
// A spare Integer: written as 0, read into nothing.
LayoutItem zero(int line, int item) { return {line, item, ItemKind::SpareZero, std::monostate{}}; }

FormSettingsLayout lines(std::vector<int> widths, std::vector<LayoutItem> items = {}) {
  FormSettingsLayout l;
  l.lineWidths = std::move(widths);
  l.items = std::move(items);
  return l;
}

// The line and item numbers are the file format: moving an entry makes existing files deliver
// their old value to a different option. The order of entries within a list has no effect on
// saving. std::less<> allows lookup by string_view without building a string.
std::map<std::string, FormSettingsLayout, std::less<>> buildLayouts() {
  std::map<std::string, FormSettingsLayout, std::less<>> t;

  t["A_KVERON"] = lines({30, 30, 30, 30},
                        {i16(2, 1, &W::AnketHintOff), i16(2, 3, &W::BackupKeepDays), i16(2, 4, &W::HideBasePathOnMain),
                         i16(2, 5, &W::StartViewMode), i16(2, 6, &W::MenuViewMode), i16(2, 7, &W::SettingsHintOff),
                         txt(2, 30, &W::CorrelationSymbol), var(3, 1, &W::RfaFormBackColour),
                         var(3, 2, &W::RfaChartBackColour), var(3, 3, &W::MainSpareColour1),
                         var(3, 4, &W::MainSpareColour2), i16(4, 1, &W::FitDateParam), i16(4, 2, &W::FitDateLabelsOn),
                         i16(4, 3, &W::FitByDateOn), i16(4, 4, &W::LooByDateOn), i16(4, 5, &W::LooDateLabelsOn)});
  // One of the 60 positions is bound; the other 59 survive a save unchanged if the file already
  // holds them.
  t["NASTR_NAUKA"] = lines({30, 30}, {i16(2, 1, &W::FullHdLayout)});
  t["KACH_F2"] = lines({30, 30}, {i16(2, 1, &W::DefaultPictureWidth), i16(2, 2, &W::DefaultPictureHeight),
                                  i16(3, 1, &W::GalleryCardColourScheme)});

  FormSettingsLayout gallery = lines({30, 30}, {i16(2, 1, &W::GalleryColourScheme)});
  gallery.listRowWidth = 30;
  // Only the first two items of a row are bound. The other 28 are written empty and skipped on
  // reading; unlike unbound option items, they do not keep the file's content.
  gallery.listRow = {{ItemKind::Single, &Base::GalleryThumbWidth, nullptr},
                     {ItemKind::Single, &Base::GalleryThumbHeight, nullptr}};
  t["GALLERY"] = gallery;

  t["TEXBASE"] = lines({30, 30}, {i16(2, 1, &W::TableColumnCountSetting), i16(2, 2, &W::NameGridExtraWidth),
                                  i16(2, 3, &W::ColumnCountControlsShown)});
  t["GRAF_DIN"] =
      lines({30, 30}, {i16(3, 1, &W::DynamicsListFontSize), i16(3, 2, &W::DynamicsTableFontSize),
                       i16(3, 3, &W::DynamicsValueFontSize), i16(3, 4, &W::DynamicsNameFontSize),
                       i16(3, 5, &W::DynamicsDateFontSize), i16(3, 6, &W::DynamicsTimeFontSize),
                       i16(3, 7, &W::DynamicsListWidth), i16(3, 8, &W::DynamicsTableHeight), zero(3, 9), zero(3, 10)});
  t["FA"] = lines({30, 30},
                  {txt(2, 2, &W::TextEditorPath), i16(2, 3, &W::RecordTextLayout), txt(2, 4, &W::RecordTextSeparator)});
  t["STA_STAT"] = lines({30, 30}, {i16(2, 1, &W::PaymentGridFontSize)});
  for (const char* key : {"GST_FAN", "GST_FAN_S", "KACH_DO", "KACH_Pic_2", "KACH_Pic_2GAL", "KACH_PicT", "STA_OTCHET"})
    t[key] = lines({30, 30});

  FormSettingsLayout card;
  // The flag replaces the usual walk over the lines: saving appends the card page section right
  // after the geometry, and loading hands the rest of the file to readCardPages. Widths and items
  // stay empty because neither path looks at them.
  card.cardPages = true;
  t["A_A"] = card;

  t["KM"] = lines({30, 30}, {i16(2, 1, &W::SurvivalGridOn), i16(2, 2, &W::SurvivalDataLabelsOn)});

  t["TTBBLL"] = lines({30, 30}, {i16(2, 9, &W::SurvivalTimeParamChoice),
                                 i16(2, 10, &W::SurvivalStatusParamChoice),
                                 i16(2, 13, &W::SurvivalPLabelOn),
                                 i16(2, 14, &W::SurvivalMedicalOn),
                                 i16(2, 15, &W::SurvivalPercentSignOn),
                                 i16(2, 16, &W::SurvivalPercentOn),
                                 i16(2, 17, &W::StatDecimals),
                                 i16(2, 18, &W::SelectionDecimals),
                                 i16(2, 19, &W::BasicStatDecimals),
                                 i16(2, 20, &W::SpareDecimals1),
                                 i16(2, 21, &W::SpareDecimals2),
                                 i16(2, 22, &W::PColumnWidth),
                                 i16(2, 23, &W::GroupDecimals),
                                 i16(2, 24, &W::CorrelationDecimals),
                                 i16(2, 25, &W::CorrShowError),
                                 i16(2, 26, &W::CorrShowMark),
                                 i16(2, 27, &W::CorrShowN),
                                 i16(2, 28, &W::CorrShowP),
                                 i16(2, 29, &W::CorrShowT),
                                 i16(2, 30, &W::CorrShowF),
                                 i16(3, 1, &W::ShowAllPLevels),
                                 i16(3, 2, &W::ShowAllData),
                                 i16(3, 3, &W::GroupShowAll),
                                 i16(3, 4, &W::SelectionShowAll),
                                 i16(3, 5, &W::SurvivalInterval),
                                 i16(3, 6, &W::SurvivalOn),
                                 i16(3, 7, &W::KaplanMeierOn),
                                 i16(3, 27, &W::StudentPOn),
                                 i16(3, 28, &W::FisherPOn),
                                 i16(3, 29, &W::FisherDetailsOn),
                                 i16(3, 30, &W::StudentDetailsOn)});

  t["GRAFIC3"] = lines({30, 30}, {i16(2, 1, &W::LabelXRecordNumbers),
                                  i16(2, 2, &W::LabelYRecordNumbers),
                                  i16(2, 3, &W::LabelXValues),
                                  i16(2, 4, &W::LabelYValues),
                                  i16(2, 5, &W::XPercentOption),
                                  i16(2, 6, &W::YPercentOption),
                                  i16(2, 7, &W::StateNameLength),
                                  i16(2, 8, &W::GraphNameLength),
                                  i16(2, 24, &W::ResultDecimals),
                                  i16(2, 25, &W::ShowCorrelationError),
                                  i16(2, 26, &W::ShowCorrelationVerdict),
                                  i16(2, 27, &W::ShowCorrelationN),
                                  i16(2, 28, &W::ShowCorrelationP),
                                  i16(2, 29, &W::ShowCorrelationT),
                                  i16(2, 30, &W::ShowCorrelationF),
                                  i16(3, 1, &W::LabelGroupValues),
                                  i16(3, 2, &W::LabelGroupPercents),
                                  i16(3, 3, &W::ShowStateBars),
                                  i16(3, 4, &W::ShowStateCounts),
                                  i16(3, 5, &W::ShowStatePercents),
                                  i16(3, 6, &W::GroupStatisticsMode)});

  t["GST_DO"] = lines(
      {30, 30, 18},
      {i16(4, 1, &W::ChartSizeAdjust), i16(4, 2, &W::DiffChartBoxInterval), i16(4, 3, &W::DiffChartSlide),
       i16(4, 4, &W::DiffChartShowN), i16(4, 5, &W::DiffChartNPercent), i16(4, 6, &W::DiffChartNBars),
       i32(4, 7, &W::ChartDecimals), i16(4, 8, &W::DiffChartHideNames), i16(4, 9, &W::DiffChartHideValues),
       i16(4, 10, &W::DiffChartHideTitle), i16(4, 11, &W::DiffChartHideTable), i16(4, 12, &W::DiffChartGroupFont),
       i16(4, 13, &W::DiffChartSpareItem), i16(4, 14, &W::DiffChartTitleFont), i16(4, 15, &W::DiffChartPictureHeight),
       i16(4, 16, &W::DiffChartGroupAlign), i16(4, 17, &W::DiffChartValueAlign), i16(4, 18, &W::DiffChartTitleAlign)});

  t["GST_GRAF"] = lines(
      {30, 30}, {i16(2, 1, &W::FitTableOn), i16(2, 2, &W::FitStandardOn), i16(2, 3, &W::FitCountOn),
                 i16(2, 4, &W::ShowMeanErrorM), i16(3, 1, &W::FitForecastHidden), i16(3, 2, &W::FitForecastValuesOn),
                 i16(3, 3, &W::FitForecastNumbersOn), i16(3, 4, &W::FitExperimentHidden),
                 i16(3, 5, &W::FitExperimentValuesOn), i16(3, 6, &W::FitExperimentNumbersOn)});

  t["GST_minus1"] =
      lines({30, 30}, {i16(2, 1, &W::LooZoomOutY), i16(2, 2, &W::LooShiftY), i16(3, 1, &W::LooForecastHidden),
                       i16(3, 2, &W::LooForecastValuesOn), i16(3, 3, &W::LooForecastNumbersOn),
                       i16(3, 4, &W::LooCalculatedHidden), i16(3, 5, &W::LooCalculatedValuesOn),
                       i16(3, 6, &W::LooCalculatedNumbersOn), i16(3, 7, &W::LooExperimentHidden),
                       i16(3, 8, &W::LooExperimentValuesOn), i16(3, 9, &W::LooExperimentNumbersOn)});

  t["VIB2_VIBORKA2"] = lines({30, 30}, {i16(2, 1, &W::SelectionPaymentColumn), i16(2, 2, &W::SelectionIdColumn),
                                        i16(2, 3, &W::SelectionNumberColumn)});

  // Some options stand twice; on reading the later item wins.
  t["FAN"] = lines({30, 30, 30}, {i16(2, 1, &W::RulesAutoShowOff),
                                  i16(2, 2, &W::FactorNameLength),
                                  i16(2, 3, &W::CriterionHintOff),
                                  i16(2, 4, &W::FactorHintOff),
                                  sgl(2, 5, &W::GeneralListFontSize),
                                  i16(2, 6, &W::BarValueFontStep),
                                  i16(2, 7, &W::RfaStepCounter),
                                  zero(2, 10),
                                  zero(2, 11),
                                  i16(2, 12, &W::RfaChartBackToggle),
                                  i16(2, 13, &W::FRatioLabelOn),
                                  txt(2, 14, &W::AuthorsText),
                                  txt(2, 15, &W::SheetTitle),
                                  i16(2, 16, &W::SheetTitleOn),
                                  i16(2, 17, &W::ShowAuthors),
                                  i16(2, 18, &W::AuthorsDateOn),
                                  i16(2, 19, &W::AuthorsDateTimeOn),
                                  i16(2, 20, &W::FactorNamesBold),
                                  zero(3, 1),
                                  zero(3, 2),
                                  i16(3, 3, &W::RfaAlign1),
                                  i16(3, 4, &W::RfaAlign2),
                                  i16(3, 5, &W::RfaAlign3),
                                  i16(3, 6, &W::CriterionBoundLabelsOn),
                                  zero(3, 7),
                                  zero(3, 8),
                                  i16(3, 9, &W::BarNameFontStep),
                                  i16(3, 10, &W::BarValueDecimals),
                                  i16(3, 11, &W::FisherTestOff),
                                  i16(3, 12, &W::StudentTestOff),
                                  i16(3, 13, &W::GeneralListColumns),
                                  i16(3, 14, &W::FisherLineVerdictOff),
                                  i16(3, 15, &W::FisherLineRatioOff),
                                  i16(3, 16, &W::FisherLinePercentOff),
                                  i16(3, 17, &W::MeanTextHideN),
                                  i16(3, 18, &W::MeanTextHideSd),
                                  i16(3, 19, &W::MeanTextHideM),
                                  sgl(3, 20, &W::BarPercentDecimals),
                                  i16(4, 1, &W::WeightBarColourMode),
                                  sgl(4, 2, &W::WeightShareFontSize),
                                  sgl(4, 3, &W::WeightValueFontSize),
                                  sgl(4, 4, &W::WeightShareFontSize),
                                  txt(4, 5, &W::SheetTitle),
                                  txt(4, 6, &W::SheetTitleWide),
                                  sgl(4, 7, &W::SheetTitleFontStep),
                                  sgl(4, 8, &W::SheetTitleWideFontStep),
                                  sgl(4, 9, &W::FisherLineFontStep),
                                  sgl(4, 10, &W::BarPercentFontStep),
                                  sgl(4, 11, &W::RfaCriterionFontSize),
                                  i16(4, 12, &W::VerdictCaptionOn),
                                  txt(4, 13, &W::VerdictCaptionText),
                                  i16(4, 14, &W::FactorNamesBold),
                                  i16(4, 15, &W::BarPercentBold),
                                  i16(4, 16, &W::BarValueBold),
                                  i16(4, 17, &W::ConstMarkOn)});

  FormSettingsLayout selection =
      lines({30, 30}, {i16(2, 12, &W::ShowBackground), i16(3, 1, &W::ShowStateNumbers), i16(3, 3, &W::CellWidth),
                       i16(3, 4, &W::MarkedOnlyMode), i16(3, 5, &W::CellHeight), i16(3, 6, &W::ShowPayments),
                       i16(3, 7, &W::ListFontSize), i16(3, 8, &W::ShowCounts), i16(3, 9, &W::SetTodayBounds)});
  // Items count from 1 and the array from 0, so element 0 goes to item 1 and element 10 to item
  // 11, just before ShowBackground in item 12. These entries point into the open base rather than
  // WindowOptions: loading this key changes the base's own array, which must have elements 0 to
  // 10.
  for (int k = 0; k <= 10; ++k)
    selection.items.push_back({2, k + 1, ItemKind::Variant, BaseCellElement{&Base::StatisticsSwitches, k}});
  selection.listRowWidth = 1;
  // The singles pointer must stay null here, because the row functions test it first and would
  // never get to cells.
  selection.listRow = {{ItemKind::Variant, nullptr, &Base::ConditionMatrix}};
  t["VIB2_COM"] = selection;

  return t;
}

// The table is built on the first call and then stays unchanged until the program ends, so
// references to its layouts remain valid for callers that hold them.
const std::map<std::string, FormSettingsLayout, std::less<>>& layouts() {
  static const auto table = buildLayouts();
  return table;
}

}  // namespace

// An unknown key is no error: it gets the fallback, which is static because the function returns a
// reference.
const FormSettingsLayout& formSettingsLayout(std::string_view key) {
  // Every other key carries the selection window's hint switch.
  static const FormSettingsLayout fallback = lines({30, 30}, {i16(2, 2, &W::StartPanelOff)});
  // The comparison is exact and case-sensitive, so "fa" does not find "FA" and gets the fallback.
  const auto& t = layouts();
  const auto it = t.find(key);
  return it == t.end() ? fallback : it->second;
}

// The names come out in the map's order, by character code: "A_A" precedes "A_KVERON", and
// "GST_GRAF" precedes "GST_minus1" because capitals sort before small letters. Keys served by the
// fallback do not appear.
const std::vector<std::string>& formSettingsKeys() {
  // The lambda runs once, on the first call; later calls return the same vector, which holds its
  // own copies of the names.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (const auto& [name, layout] : layouts()) k.push_back(name);
    return k;
  }();
  return keys;
}

}  // namespace model
