/*
 * Runs one calculation from the window's command to the redrawn sheet. The selection is evaluated
 * first, because the fit collects its experiments from the list this leaves in the session. Old
 * captions are cleared before anything can fail; the fit then fills the session's state, and the
 * sheet's texts are composed from that state and the returned figures. A missing criterion or a
 * failed fit ends the run with a message, the result commands still disabled.
 */
#include "rfa/calculation.h"

#include "model/session.h"
#include "rfa/fit.h"
#include "rfa/result_tables.h"
#include "rfa/state.h"
#include "rfa/student_line.h"
#include "stats/number_forms.h"

namespace rfa {
namespace {

void say(model::Session& s, CalculationView& view, std::string_view text) {
  view.setBusy(false);
  s.dialogs().message(std::string(text));
}

}  // namespace

void Command3D1_Click(model::Session& s, SelectionRunner& selection, CalculationView& view) {
  rfa::RfaState& st = s.rfa;
  rfa::RfaLabels& labels = st.labels;
  view.clearSheet();
  selection.VIBO_Click();

  // Nothing of the last calculation stands until this one has succeeded.
  labels.ResultCommandsEnabled = false;
  labels.Panel3D24.clear();
  labels.Panel3D22.clear();
  labels.Panel3D21.clear();
  labels.Panel3D20.clear();
  labels.Panel3D19.clear();
  labels.Label5.clear();
  labels.Label4.clear();
  labels.Label2.clear();
  labels.Panel3D17Visible = false;
  st.ResultTableState = 2;

  if (st.CriterionParam == 0) {
    say(s, view, kNoCriterionMessage);
    view.refresh();
    return;
  }
  view.setBusy(true);
  const FitResult fit = FitWeightFunction(s);
  if (fit.outcome != rfa::FitOutcome::Ok) {
    say(s, view, fit.message);
    view.refresh();
    return;
  }
  labels.ResultCommandsEnabled = true;
  labels.ComMinMaxEnabled = true;

  if (st.AdequacyVerdict != 0) {
    view.drawWeightChart();
    ComposeCriterionRange(s);
  }
  OP_PROG_FAN(s);
  const SheetOptions options = sheetOptions(s);
  labels.Label4Visible = options.FRatioLabelOn != 0;
  view.setBusy(false);

  const std::optional<FRatio> ratio = fRatio(fit.adequacy.f, fit.adequacy.fCritical);
  st.FisherLineText = fisherLineText(fit.adequacy.verdict, ratio, options);

  // The Student line of the differences between experiment and calculation.
  const std::string student = studentText(s);
  // The option takes away only the heading: with StudentTestOff at 1 or more the line is the bare
  // text of studentText, which is still handed to the captions and the printed sheet.
  const bool studentShown = options.StudentTestOff < 1;
  st.StudentLineText = (studentShown ? std::string(kStudentPrefix) : std::string()) + student;
  writeFitCaptions(fit, st.StudentLineText, labels);
  st.AuthorsLineText = authorsLineText(s, options);
  view.printSheet(sheetPrints(s, options, st.StudentLineText));

  st.Grid22 = st.Grid2;
  view.refresh();
}

}  // namespace rfa
