/*
 * Runs the import as a state machine: step_ goes 0, 1, 2 and back to 0, and nextStep() moves it on
 * only when the step's work succeeded. Step 0 fills source_ and draws the preview, step 1 decides
 * the column types in imported_, and step 2 installs the values there and swaps it into the
 * session for the save. workTable() is built anew from source_, noHeader_ and noName_ at each
 * call, so these must stay the same from recognition to installation. runAllSteps() loops over the
 * button's own handler, while takeWorkbookTable() enters at step 1.
 */
#include "exchange/table_import.h"

#include <algorithm>
#include <utility>

#include "exchange/column_types.h"
#include "exchange/import_pages.h"
#include "model/allocation.h"
#include "model/base_loading.h"
#include "model/cp1251.h"
#include "model/program_settings.h"
#include "model/recent_bases.h"
#include "model/session.h"
#include "services/clipboard_tables.h"
#include "services/new_bases.h"

namespace exchange {

namespace {

// Parameters a base can hold.
constexpr int kMaxImportParams = 32000;

// Ends the busy state on every way out of a scope, early returns and exceptions included. It keeps
// no count, so two must not overlap: the inner one's end would clear the state while the outer
// work goes on. That is why nextStep() closes its block before izmen() opens its own.
struct Busy {
  ImportView& view;
  explicit Busy(ImportView& v) : view(v) {
    view.setBusy(true);
    view.showProgress(true);
  }
  ~Busy() {
    view.setBusy(false);
    view.showProgress(false);
  }
};

}  // namespace

TableImport::TableImport(model::Session& s, ImportView& view, const services::TextClipboard& clipboard)
    : s_(s), view_(view), clipboard_(clipboard) {}

void TableImport::Form_Load() {
  step_ = 0;
  noHeader_ = 0;
  noName_ = 0;
  view_.setNextStep(kStepRead);
  view_.setHint(kReadHint);
  view_.showGrid(false);
  view_.showCheckBoxes(false);
  view_.showProgress(false);
}

void TableImport::progress(int done, int of, int from, int to) {
  // The product is taken in long long because 10000 * done leaves the int range from done = 214749
  // on. progress(64, 128, 4000, 7000) sets 5500; an empty job goes straight to its end.
  view_.setProgress(of <= 0 ? to : from + static_cast<int>(static_cast<long long>(to - from) * done / of));
}

const std::string& TableImport::clipboardText() {
  // A press of "далее", and the three steps at once, read the clipboard once: a table of
  // megabytes is handed over by the clipboard's owner piece by piece each time it is read.
  if (!runningAll_ && !heldRead_) {
    held_ = clipboard_.text();
    heldRead_ = true;
  }
  return held_;
}

bool TableImport::clipboardHoldsTable() {
  // A workbook block needs nothing on the clipboard.
  if (fromWorkbook_) return true;
  // Checked at each press, not just the first: with a clipboard table, steps 2 and 3 stop here too
  // if the clipboard now holds a shorter text.
  if (model::charCount(clipboardText()) >= kMinTableChars) return true;
  s_.dialogs().message(kNoTableCopyText);
  return false;
}

void TableImport::Command8_Click() {
  nextStep();
  // What a step read of the clipboard goes with it.
  if (!runningAll_) {
    held_ = std::string();
    heldRead_ = false;
  }
}

void TableImport::nextStep() {
  if (!clipboardHoldsTable()) return;
  switch (step_) {
    case 0: {
      {
        Busy busy(view_);
        if (!ustan7()) return;
      }
      if (!izmen()) return;
      afterRead();
      break;
    }
    case 1:
      // The boxes go before recognition because install() lays out the source by the same flags; a
      // change in between would shift the columns against the types found here.
      view_.showCheckBoxes(false);
      view_.setProgress(0);
      if (!recognise()) return;
      view_.setHint(kTypesHint);
      step_ = 2;
      view_.setNextStep(kStepInstall);
      break;
    case 2:
      // After a save that was not written, installed_ is still set and imported_ holds the filled
      // base again, so this press goes straight to the save.
      if (!installed_ && !install()) return;
      // Said before every save dialog it asks the user to use, a repeated one as the first.
      s_.dialogs().message(kImportDoneText);
      saveAndOpen();
      break;
    default: break;
  }
}

bool TableImport::ustan7() {
  const std::string& text = clipboardText();
  if (!services::looksLikeClipboardTable(text)) {
    s_.dialogs().message(kLayoutFailedText);
    return false;
  }
  source_ = readClipboardSource(text);
  fromWorkbook_ = false;
  view_.setProgress(4000);
  if (source_.rows() > kFullPreviewLines)
    s_.dialogs().message("объем данных > 10 000  - " + (" " + std::to_string(source_.rows())) +
                         " строк для настройки покажу только 1000");
  return true;
}

bool TableImport::izmen() {
  const int columns = source_.columns();
  // The first row sets the width: with 5 cells there, a row of 11 passes and one of 12 refuses the
  // table. The parameter count depends on noName_, so a click on its box can bring a table over
  // the limit.
  if (source_.empty() || source_.widestRow() > columns + kExtraCells || columns - 1 + noName_ > kMaxImportParams) {
    s_.dialogs().message(kLayoutFailedText);
    return false;
  }
  Busy busy(view_);
  const WorkTable t = workTable();
  services::Grid& g = view_.grid();
  // The short preview's 1000 rows include row 0 and the names in row 1, so it shows records 1 to
  // 998. It limits the grid alone; recognition and installation work from the whole source.
  const int rows = source_.rows() > kFullPreviewLines ? kShortPreviewRows : t.rowCount();
  const int cols = t.columnCount();
  g.setFixedRows(0);
  g.setFixedCols(0);
  g.setRows(0);
  g.setCols(0);
  g.setRows(rows);
  g.setCols(cols);
  for (int r = 1; r < rows; ++r) {
    for (int c = 1; c < cols; ++c) g.setTextMatrix(r, c, t.text(c, r));
    if (r % 64 == 0) progress(r, rows, 4000, 7000);
  }
  view_.setProgress(7000);
  // The first two rows and columns are headings, fixed only when at least one row and one column
  // remain beside them.
  if (rows > 2 && cols > 2) {
    g.setFixedRows(2);
    g.setFixedCols(2);
  }
  g.setTextMatrix(0, 0, "");
  g.setTextMatrix(0, 1, "");
  for (int c = 2; c < cols; ++c) g.setTextMatrix(0, c, std::to_string(c - 1));
  for (int r = 1; r < rows; ++r) g.setTextMatrix(r, 0, r >= 2 ? std::to_string(r - 1) : std::string());
  g.setColWidth(0, 400);
  if (cols > 1) g.setColWidth(1, 2000);
  for (int c = 2; c < cols; ++c) g.setColWidth(c, 1300);
  view_.setProgress(kProgressFull);
  return true;
}

void TableImport::afterRead() {
  view_.showGrid(true);
  view_.setHint(kLayoutHint);
  view_.showStepPanel(true);
  step_ = 1;
  installed_ = false;
  view_.setNextStep(kStepRecognise);
  view_.showCheckBoxes(true);
  view_.showWorkbookPanel(false);
}

bool TableImport::takeWorkbookTable(SourceTable table) {
  source_ = std::move(table);
  fromWorkbook_ = true;
  if (!izmen()) return false;
  afterRead();
  return true;
}

void TableImport::Check3D1_Click(bool checked) {
  noHeader_ = checked ? 0 : 1;
  if (!source_.empty()) izmen();
}

void TableImport::Check3D4_Click(bool checked) {
  noName_ = checked ? 0 : 1;
  if (!source_.empty()) izmen();
}

bool TableImport::recognise() {
  Busy busy(view_);
  const WorkTable t = workTable();
  try {
    RecognizeColumns(
        imported_, s_.base, s_.base.MenuRowCount, t, fullMenuQuestion(s_.dialogs()),
        [this](int done, int of) { progress(done, of, 0, kProgressFull); }, LocaleDates);
  } catch (const model::AllocationError&) {
    // Drops whatever was built before memory ran out. step_ stays 1, so the next press recognises
    // again.
    imported_ = model::Base{};
    s_.dialogs().message(kTooLargeText);
    return false;
  }
  services::Grid& g = view_.grid();
  if (g.cols() > 1) g.setTextMatrix(0, 1, " текст");
  for (int p = 1; p <= imported_.ParamCount && p + 1 < g.cols(); ++p)
    g.setTextMatrix(0, p + 1, recognisedCaption(p, imported_.ParamTypes(p)));
  installed_ = false;
  return true;
}

void TableImport::Grid4_Click(int col) {
  // Types can change only between recognition and installation, as the values are installed by
  // them. Preview column 3 is parameter 2; columns 0 and 1 give p below 1 and are ignored.
  if (step_ != 2 || installed_) return;
  services::Grid& g = view_.grid();
  g.setRow(0);
  // The record names stay text.
  const int p = col - 1;
  if (p < 1 || p > imported_.ParamCount) return;
  std::int16_t& type = imported_.ParamTypes(p);
  type = nextImportType(type);
  // A quality column needs its list of states, which is gathered from the source when a click
  // brings the type round to it.
  if (type == model::ParamType::Quality) collectStates(imported_, workTable(), p, fullMenuQuestion(s_.dialogs()));
  g.setTextMatrix(0, col, clickedCaption(p, type));
}

bool TableImport::install() {
  std::string unread;
  {
    Busy busy(view_);
    unread = unreadDatesText(
        imported_,
        InstallTable(
            imported_, workTable(), [this](int done, int of) { progress(done, of, 0, kProgressFull); }, LocaleDates));
    layOutImportPages(imported_);
    model::RecountParameters(imported_);
    installed_ = true;
  }
  if (!unread.empty()) s_.dialogs().message(unread);
  return true;
}

bool TableImport::saveAndOpen() {
  // The open base steps aside for the save and comes back when the new one is not written.
  model::Base open = std::move(s_.base);
  s_.base = std::move(imported_);
  // These copies must be taken before RecountRecords and the assignments below, which work on the
  // session's own fields; they are what a failed save restores.
  const model::StorageState storage = s_.storage;
  const std::int32_t lastChange = s_.header.LastChangeDate;
  const std::int16_t baseOpened = s_.loadFlags.BaseOpened;
  model::RecountRecords(s_.base, s_.storage);
  s_.storage.BaseOpenForSave = model::Cell::number(1);
  s_.storage.ForceSave = 1;
  s_.loadFlags.BaseOpened = 1;
  s_.header.LastChangeDate = s_.work.TodayDate;
  const services::SaveAsOutcome out = services::SaveAsNewBase(s_, kImportedBaseSuffix);
  if (!out.baseSaved) {
    // The new base moves back first, as the next line overwrites s_.base. imported_ keeps its
    // installed values and step_ stays 2, ready for another try.
    imported_ = std::move(s_.base);
    s_.base = std::move(open);
    s_.storage = storage;
    s_.header.LastChangeDate = lastChange;
    s_.loadFlags.BaseOpened = baseOpened;
    return false;
  }
  saved_ = true;
  step_ = 0;
  installed_ = false;
  // imported_ was moved from above, so it gets a defined empty state before the window can start
  // another import.
  imported_ = model::Base{};
  view_.closeNewBaseWindow();
  model::InsertRecentBase(s_.programSettings, s_.storage.paths.BasePath);
  model::SaveProgramSettings(s_);
  s_.storage.BaseOpenForSave = model::Cell::number(1);
  s_.storage.ForceSave = 1;
  model::OpenDatabase(s_);
  if (OneStepImport != 1) view_.closeWindow();
  return true;
}

bool TableImport::runAllSteps() {
  saved_ = false;
  held_ = clipboard_.text();
  runningAll_ = true;
  // Three rounds are enough from step 0. A round that leaves step_ unchanged has failed, and
  // repeating it would only repeat its message; a written base sets saved_ and ends the loop.
  for (int k = 0; k < 3 && !saved_; ++k) {
    const int before = step_;
    Command8_Click();
    if (step_ == before) break;
  }
  runningAll_ = false;
  held_ = std::string();
  return saved_;
}

}  // namespace exchange
