// The calculation command over a fake selection window and a recording view.
#include "rfa/calculation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/number_text.h"
#include "rfa/fit.h"
#include "rfa_base.h"
#include "services/stat_state.h"
#include "stats/chart_state.h"
#include "stats/number_forms.h"

namespace rfa_test {
namespace {

// ВЫБРАТЬ without conditions: every record that is not excluded.
class FakeSelection : public rfa::SelectionRunner {
 public:
  explicit FakeSelection(model::Base& b) : base_(b) {}
  void VIBO_Click() override {
    ++runs;
    int n = 0;
    // The list is filled from slot 1, and slot 0 takes the count afterwards. With record 3 of 8
    // excluded it holds 1, 2, 4, 5, 6, 7, 8 and a count of 7. Status 5 marks an excluded record.
    for (int r = 1; r <= base_.RecordCount; ++r)
      if (base_.ExclusionStatus(r) != 5) base_.SelectionList(++n) = r;
    base_.SelectionList(0) = n;
  }
  // Lets a test see that a calculation asks for the selection once, even when it ends in a
  // refusal.
  int runs = 0;

 private:
  model::Base& base_;
};

// Keeps the order of the drawing calls in a log. The busy pointer is not logged, only its latest
// state, so the expected logs list just the sheet's work.
class RecordingView : public rfa::CalculationView {
 public:
  void setBusy(bool on) override { busy = on; }
  void clearSheet() override { log.push_back("clear"); }
  void drawWeightChart() override { log.push_back("chart"); }
  void printSheet(const std::vector<rfa::SheetPrint>& p) override {
    log.push_back("print");
    // Each printing replaces the one before, so this holds the last sheet printed; clearing the
    // sheet does not empty it.
    prints = p;
  }
  void refresh() override { log.push_back("refresh"); }
  bool busy = false;
  std::vector<std::string> log;
  std::vector<rfa::SheetPrint> prints;
};

// Notes whether the busy pointer was off when each message was shown.
class PointerCheckingDialogs : public testing_support::RecordingDialogs {
 public:
  // The pointer's state is noted before the message is passed on, so it is the state the user
  // would have while reading it.
  model::Answer message(const std::string& text, model::Buttons b, const std::string& title, model::Icon i) override {
    busyAtMessage.push_back(view->busy);
    return RecordingDialogs::message(text, b, title, i);
  }
  // Has to be set before the first message, as it is dereferenced there without a check; the
  // Calculation constructor does so.
  RecordingView* view = nullptr;
  std::vector<bool> busyAtMessage;
};

// A ready calculation: eight experiments, a nearly linear criterion and one factor of degree 1.
// The base class is constructed first, so base() can already be handed to the selection.
struct Calculation : RfaBase {
  Calculation() : RfaBase(8), selection(base()) {
    dialogs.view = &view;
    session->setDialogs(&dialogs);
    values(1, {3.1, 4.9, 8.2, 9.9, 16.1, 18.2, 25.8, 27.9});
    values(2, {1, 2, 3, 4, 5, 6, 7, 8});
    function(1, {{2, 1}});
  }
  void run() { rfa::Command3D1_Click(*session, selection, view); }
  // What the last calculation left that other windows read.
  auto results() {
    // The tuple holds copies of the state's grids and texts, so a result kept from one run is not
    // changed by the next.
    const auto& st = rfa();
    return std::tuple{st.Grid2,           st.Grid22,
                      st.FANGr1,          session->charts.WeightGrid,
                      st.labels.Label2,   st.labels.Label5,
                      st.labels.Label6,   st.FisherLineText,
                      st.StudentLineText, base().CoefficientTable.items(),
                      view.prints};
  }

  PointerCheckingDialogs dialogs;
  FakeSelection selection;
  RecordingView view;
};

TEST(Command3D1_Click, FitsTheSelectionAndLeavesTheResultsForTheOtherWindows) {
  Calculation t;
  t.run();
  EXPECT_EQ(t.selection.runs, 1);
  EXPECT_TRUE(t.dialogs.shown.empty());
  const auto& st = t.rfa();
  EXPECT_TRUE(st.labels.ResultCommandsEnabled);
  EXPECT_TRUE(st.labels.ComMinMaxEnabled);
  EXPECT_EQ(st.ResultTableState, 3);
  EXPECT_EQ(st.labels.Label6, "n = 8");
  EXPECT_EQ(st.labels.Label2, rfa::verdictLine(st.AdequacyVerdict));
  EXPECT_EQ(st.labels.LFisher, st.labels.Label2 + "  " + st.labels.Label5);
  EXPECT_EQ(st.Grid22, st.Grid2);
  // A heading row and one row for each of the eight experiments.
  EXPECT_EQ(st.Grid2.rows(), 9);
  // The order counts: the sheet has to be cleared before the chart and the lines go onto it, and
  // refreshed last.
  EXPECT_EQ(t.view.log, (std::vector<std::string>{"clear", "chart", "print", "refresh"}));
  EXPECT_FALSE(t.view.busy);
  // The range starts at 0 although the smallest value is 3.1, and ends at the largest, 27.9,
  // written with a comma.
  EXPECT_EQ(st.CriterionRangeCaption, "P1  ( 0 ... 27,9 ) >");
  // rfind from position 0 returns 0 only when the text begins with the prefix.
  EXPECT_EQ(st.StudentLineText.rfind(std::string(rfa::kStudentPrefix), 0), 0u);
  EXPECT_EQ(st.labels.LCtud, st.StudentLineText);
}

TEST(Command3D1_Click, GivesTheSameResultsTwiceAndFollowsAnExclusionMadeBetween) {
  Calculation t;
  t.run();
  const auto first = t.results();
  t.run();
  // A second run on unchanged data has to replace the results, not add to them.
  EXPECT_EQ(t.results(), first);
  t.base().ExclusionStatus(3) = 5;
  t.run();
  EXPECT_EQ(t.rfa().labels.Label6, "n = 7");
  EXPECT_EQ(t.rfa().Grid2.rows(), 8);
}

TEST(Command3D1_Click, ARefusalLeavesTheResultCommandsDisabledAndTheCaptionsEmpty) {
  struct Case {
    const char* what;
    std::function<void(Calculation&)> spoil;
    std::string_view message;
  };
  const std::vector<Case> cases = {
      {"no criterion", [](Calculation& t) { t.rfa().CriterionParam = 0; }, rfa::kNoCriterionMessage},
      {"no factors", [](Calculation& t) { t.function(1, {}); }, rfa::kNoFactorsMessage},
      {"one experiment left",
       [](Calculation& t) {
         // Leaves record 1 as the only experiment.
         for (int r = 2; r <= 8; ++r) t.base().ExclusionStatus(r) = 5;
       },
       rfa::kTooFewExperimentsMessage},
      {"a singular system",
       [](Calculation& t) {
         // A factor that does not vary is a multiple of the constant term's column, so the system
         // has no single solution.
         t.values(2, {2, 2, 2, 2, 2, 2, 2, 2});
       },
       rfa::kSingularMessage},
      {"a two-state criterion of one state",
       [](Calculation& t) {
         // The parameter becomes a quality with two states, and then all records are put into the
         // second.
         t.quality(1, "Исход", {"нет", "есть"});
         t.values(1, {2, 2, 2, 2, 2, 2, 2, 2});
       },
       rfa::kOneStateMessage},
  };
  for (const auto& c : cases) {
    Calculation t;
    t.run();  // a good calculation first: its captions must not survive the refusal
    ASSERT_TRUE(t.rfa().labels.ResultCommandsEnabled);
    ASSERT_FALSE(t.rfa().labels.Label2.empty());
    // Text the command would not write itself, so finding these captions empty shows that the
    // refusal cleared them.
    t.rfa().labels.Label5 = t.rfa().labels.Label4 = "F/Fкр of the calculation before";
    c.spoil(t);
    // Only the calls of the refused run are to be compared below.
    t.view.log.clear();
    t.run();
    const auto& labels = t.rfa().labels;
    EXPECT_EQ(t.dialogs.texts(), std::vector<std::string>{std::string(c.message)}) << c.what;
    // One entry means one message, and false means the busy pointer was taken off before it
    // appeared.
    EXPECT_EQ(t.dialogs.busyAtMessage, std::vector<bool>{false}) << c.what;
    EXPECT_FALSE(labels.ResultCommandsEnabled) << c.what;
    for (const std::string* caption : {&labels.Label2, &labels.Label4, &labels.Label5, &labels.Panel3D19,
                                       &labels.Panel3D20, &labels.Panel3D21, &labels.Panel3D22, &labels.Panel3D24})
      EXPECT_EQ(*caption, "") << c.what;
    EXPECT_FALSE(labels.Panel3D17Visible) << c.what;
    // A refusal still clears and refreshes the sheet, so the old chart and lines do not stay on
    // view.
    EXPECT_EQ(t.view.log, (std::vector<std::string>{"clear", "refresh"})) << c.what;
    // One run for the good calculation and one for the refused: the selection is made before any
    // of these refusals, even when no criterion is chosen.
    EXPECT_EQ(t.selection.runs, 2) << c.what;
  }
}

TEST(Command3D1_Click, CaptionsCarryFAgainstItsCriticalValue) {
  Calculation t;
  t.values(1, {1, 2, 4, 3});
  t.values(2, {1, 2, 3, 4});
  // Records 5 to 8 are left out, so only the four points set above are fitted and n is 4.
  for (int r = 5; r <= 8; ++r) t.base().ExclusionStatus(r) = 5;
  t.run();
  // F = 0.27 against F(4, 3) = 9.1.
  const auto& labels = t.rfa().labels;
  // The percentage is F as a share of its critical value: 0.27 / 9.1 = 2.97%.
  EXPECT_EQ(labels.Label5, " F/Fкр =  .27 /  9.1   ( 2.97%)");
  EXPECT_EQ(labels.Label4, "F/Fкр   .27 /  9.1    2.97%");
  EXPECT_EQ(labels.Label2, "Ф И Ш Е Р: Весовая функция АДЕКВАТНА  реальной зависимости");
  EXPECT_EQ(labels.Label2ForeColour, rfa::kAdequateColour);
  EXPECT_FALSE(labels.Panel3D17Visible);
  EXPECT_EQ(labels.LFisher, labels.Label2 + "  " + labels.Label5);
  EXPECT_EQ(t.rfa().FisherLineText, labels.Label2 + "  F/Fкр =  .27 /  9.1    2.97%");
  EXPECT_EQ(t.rfa().FANGr1(0, 0), "P1 ( F/Fкр= .27 /  9.1  n= 4 )");
}

TEST(Command3D1_Click, ACriterionThatDoesNotVaryGivesNoRatioAnywhere) {
  Calculation t;
  t.values(1, {5, 5, 5, 5, 5, 5, 5, 5});
  t.session->windowOptions.VerdictCaptionOn = 1;  // the verdict caption on top of the sheet
  t.session->windowOptions.VerdictCaptionText = "Ф";
  t.run();
  const auto& labels = t.rfa().labels;
  // This is a completed fit and not a refusal: the results stay, but without a ratio.
  ASSERT_TRUE(t.rfa().FitComplete);
  EXPECT_FALSE(t.rfa().AdequacyF);
  EXPECT_EQ(labels.Label5, "");
  EXPECT_EQ(labels.Label4, "");
  EXPECT_EQ(labels.Label2, rfa::verdictLine(2));
  EXPECT_EQ(labels.Label2ForeColour, rfa::kNotAdequateColour);
  EXPECT_TRUE(labels.Panel3D17Visible);
  EXPECT_EQ(t.rfa().FisherLineText, rfa::verdictLine(2));
  // n = 8 with one term gives f1 = 8, rounded up to column 12, and f2 = 7, where the table holds
  // 3.6.
  EXPECT_EQ(t.view.prints[1].text, "Ф  F/Fкр =  0 /  3.6");  // an empty F prints as 0 there
}

TEST(Command3D1_Click, TheStudentLineSummarisesTheDifferencesOfExperimentAndCalculation) {
  Calculation t;
  t.run();
  const auto& st = t.rfa();
  double sum = 0;
  for (int k = 1; k <= 8; ++k) {
    // Reads the difference back from the grid's text, so the expected figure rests on the numbers
    // as shown.
    const double d = *model::parseNumberPointOrComma(st.Grid2(k, 5));
    sum += d * d;
  }
  // The root mean square over n - 1 = 7, divided by the root of n = 8, is the mean error.
  const double m = std::sqrt(sum / 7) / std::sqrt(8.0);  // below 30 values: n - 1
  EXPECT_EQ(st.Grid2(0, 5), "m " + stats::roundedText(m, 7, ','));
  EXPECT_EQ(st.Grid22(0, 5), st.Grid2(0, 5));
  const std::string text = t.session->stats.MeanErrorResult;
  EXPECT_EQ(text.rfind(" n =  8   ско = ", 0), 0u) << text;
  EXPECT_EQ(st.StudentLineText, "Стьюдент: " + text);
  // With the verdict caption off, the Student line takes the second place on the sheet, where the
  // caption stands in the test above.
  EXPECT_EQ(t.view.prints[1].text, st.StudentLineText);

  t.session->windowOptions.StudentTestOff = 1;  // not printed: no prefix
  t.session->windowOptions.MeanTextHideN = 1;
  t.rfa().MeanTextHideCi = 1;
  t.run();
  // st refers to the live state, so it now shows the second run. The line is still made when the
  // test is switched off; it only loses its prefix, and the hidden parts drop out of the text.
  EXPECT_EQ(st.StudentLineText, t.session->stats.MeanErrorResult);
  EXPECT_EQ(st.StudentLineText.find(" n = "), std::string::npos);
  EXPECT_EQ(st.StudentLineText.find("д.и."), std::string::npos);
  EXPECT_NE(st.StudentLineText.find("t(0,05) = "), std::string::npos);
  EXPECT_EQ(st.labels.LCtud, st.StudentLineText);
}

}  // namespace
}  // namespace rfa_test
