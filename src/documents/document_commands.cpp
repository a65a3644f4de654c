// The template and archive commands of the document window's pages.

#include <chrono>
#include <cmath>
#include <filesystem>

#include "documents/document_table.h"
#include "documents/document_window.h"
#include "documents/excel_templates.h"
#include "documents/office_context.h"
#include "documents/card_excel.h"
#include "documents/state.h"
#include "documents/template_lists.h"
#include "exchange/record_export.h"
#include "model/file_dialog.h"
#include "model/file_ops.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/commits.h"
#include "services/grid.h"
#include "services/value_format.h"

namespace documents {

namespace {

constexpr const char* kNoTemplateText = "Ш А Б Л О Н А   EXCEL  НЕТ\n\nСоздайте ШАБЛОН EXCEL";
constexpr const char* kArchiveColumnText =
    "Укажите номер числового параметра анкеты (от 3) для записи номеров документов архива";
constexpr const char* kArchiveStartText = "Укажите в диапазоне целый номер первой записи архива (от 1)";
constexpr const char* kArchiveFolderText = "НЕ ЗАДАНА сетевая папка архива документов";
constexpr const char* kArchiveQuestion = "Создать - пересоздать архив документов ?";

}  // namespace

// Reduces the export's outcome to what runArchive counts: a record that is never exported is a
// skip, not a failure, and every outcome not named here counts as not written.
ArchiveExport exportRecordFile(model::Session& s, exchange::RecordExportRun& run, const std::string& folder,
                               std::int32_t record) {
  using exchange::RecordExportOutcome;
  switch (exchange::ExportRecordTxx(s, run, folder, record).outcome) {
    case RecordExportOutcome::Written: return ArchiveExport::Written;
    case RecordExportOutcome::NeverExported: return ArchiveExport::Skipped;
    default: return ArchiveExport::NotWritten;
  }
}

// The path is only composed from the chosen item and the current extension; nothing checks that
// the file exists. Command2_Click later takes an empty M77 as a sign that no template is chosen.
void DocumentWindow::S_SHABLO() {
  const std::string path =
      s_.storage.paths.ExcelTemplateFolder + "/" + chosenMenuText() + s_.cardState.DocumentTemplateExtension;
  view_.setCaption("M77", path);
  view_.setCaption("LabIMYA", path);
  view_.setVisible("Ме5", s_.baseSettings.TemplatesInProgramFolder != 0);
}

// Reflects the TemplatePath left by the last lookup and does no lookup itself, so it has to be
// called after one.
void DocumentWindow::rowcoll() {
  const bool found = !s_.documents.TemplatePath.empty();
  view_.setCaption("М8", found ? "шаблон" : "шаблона нет");
  view_.setBackColour("М8", found ? 0xFFFFFFu : kTemplateMissingColour);
}

// Swaps the document list for the template panel. Tt3 is made visible before it gets the focus,
// because a hidden control cannot take it.
void DocumentWindow::ComCozd_Click() {
  view_.setVisible("GR_VIB_K", false);
  view_.setVisible("PicShablXLS", true);
  view_.setVisible("Tt3", true);
  view_.focus("Tt3");
}

// The way back from ComCozd_Click: the list's click handler runs first, then the list replaces the
// template panel.
void DocumentWindow::Image2_Click() {
  Gkompl_Click();
  view_.setVisible("GR_VIB_K", true);
  view_.setVisible("PicShablXLS", false);
}

// Creates an example template for the current document and returns to the list. When
// ExcelTemplateExample gives false, the template panel stays as it is.
void DocumentWindow::Command1_Click() {
  if (s_.documents.DocumentName.empty()) {
    s_.dialogs().message(kNoTemplateNameText);
    return;
  }
  // Asks before it replaces places already set or a template that exists.
  if (!ExcelTemplateExample(s_)) return;
  Image2_Click();
  Gkompl_Click();
  view_.setVisible("PicShablXLS", false);
}

// Copies a file picked by the user into the template folder. Without a chosen item the document
// takes its name from the file; with one, the file takes its name from the item.
void DocumentWindow::Command2_Click() {
  const model::FileDialogResult chosen = model::FileDialog(
      s_, model::kOpenFileDialog, "*.xls", " Открыть шаблон XLSX (XLS)", "( *.xls)|*.xls|All Files (*.*)|*.*", 1);
  if (chosen.path.empty()) return;
  const std::filesystem::path source(chosen.path);
  std::string folder = s_.storage.paths.ExcelTemplateFolder;
  std::string leaf;
  // Picking "Act.xls" here names the document "Act" and keeps "Act.xls" as the name of the copy.
  if (view_.caption("M77").empty() || chosenMenuText().empty()) {
    // The item is named after the file.
    const std::string stem = source.stem().string();
    view_.setCaption("Tt3", stem);
    s_.documents.DocumentName = stem;
    services::Grid& m = view_.Gkompl();
    // Row 0 is the header and the table ends at kLastDocument, so the name is stored only for a
    // real document row. List and table are changed together to stay alike, and the change is
    // marked in DocSettingsChanged.
    if (m.row() >= 1 && m.row() <= kLastDocument) {
      m.setTextMatrix(m.row(), 1, stem);
      s_.base.DocumentTable(Field::Name, m.row(), 0) = model::Cell::text(stem);
      s_.storage.DocSettingsChanged = 1;
    }
    // A folder entered in LabPap replaces the template folder, but only in this branch.
    if (const std::string typed = view_.caption("LabPap"); !typed.empty()) folder = typed;
    leaf = source.filename().string();
  } else {
    leaf = chosenMenuText() + s_.cardState.DocumentTemplateExtension;
  }
  const auto target = outputFile(folder, leaf);
  if (!target) {
    s_.dialogs().message(kWriteFailedText + folder + "/" + leaf);
    return;
  }
  view_.setCaption("M77", *target);
  view_.setCaption("LabIMYA", *target);
  // The picked file may already be the target; copying it onto itself is skipped, after the
  // captions have been set.
  if (model::isSameFile(chosen.path, *target)) return;
  if (!office::copyFileWhole(chosen.path, *target)) s_.dialogs().message(kWriteFailedText + *target);
}

// Shows the current document's template, or leads the user to create one. When both forms exist,
// ".xlsx" is taken before ".xls", and the extension found is remembered for the paths composed
// later.
void DocumentWindow::ComPokSh_Click() {
  const auto found = findNamedFile(s_.storage.paths.ExcelTemplateFolder, s_.documents.DocumentName, {".xlsx", ".xls"});
  if (found && !s_.documents.DocumentName.empty()) {
    s_.cardState.DocumentTemplateExtension = lowerExtension(*found);
    showDocument(s_, *found);
    return;
  }
  // The extension of the templates stays what the option gives, so that a template loaded
  // next is named right.
  s_.cardState.DocumentTemplateExtension = s_.baseSettings.XlsTemplates != 0 ? ".xls" : ".xlsx";
  s_.dialogs().message(kNoTemplateText);
  ComCozd_Click();
}

void DocumentWindow::Cpokaz_Click() {
  // The flag is raised just for this one filling and must be lowered again, or later fillings
  // would still run with it.
  s_.documents.ShowTemplatePlaces = 1;
  FillExcelTemplate(s_);
  s_.documents.ShowTemplatePlaces = 0;
}

void DocumentWindow::Me5_Click() { RefreshTemplates(s_, view_.Gkompl()); }

// Goes through all records in one export run and returns how many could not be written. With from
// = 5, records 1 to 4 get -1 in the column and the exporter is called from record 5 on; a failure
// does not stop the loop. In a base without records, progress is never called.
int runArchive(model::Session& s, int column, std::int32_t from, const std::string& folder,
               const RecordExporter& exporter, const std::function<void(std::int32_t)>& progress,
               const exchange::FlushToDisk& flush) {
  const std::int32_t count = s.base.RecordCount;
  exchange::RecordExportRun run(s, flush);
  int failures = 0;
  auto shown = std::chrono::steady_clock::now();
  for (std::int32_t r = 1; r <= count; ++r) {
    if (r < from) {
      // Excluded from the archive: a mark every workstation reads from the journal.
      if (!run.write(column, r, model::Cell::number(-1))) ++failures;
    } else if (exporter(s, run, folder, r) == ArchiveExport::NotWritten) {
      ++failures;
    }
    const auto now = std::chrono::steady_clock::now();
    // Progress is shown at most about every 100 ms, so that drawing does not slow the run, and
    // always at the last record, so that the bar reaches its end. The zero pause lets waiting
    // window events be handled.
    if (r == count || now - shown > std::chrono::milliseconds(100)) {
      if (progress) progress(r);
      s.eventPump().pause(std::chrono::milliseconds(0));
      shown = now;
    }
  }
  // Files the disk may have lost cannot be told apart: none of them counts as written.
  const int unflushed = run.unflushed();
  if (!run.finish()) failures += unflushed;
  return failures;
}

// Checks the column, the first record and the folder, in that order, and asks for consent before
// any record is touched. The result is the number of failures, and also 0 when the run was refused
// or cancelled, so 0 alone does not prove that an archive was made.
int DocumentWindow::SOOZ_Click() {
  model::Base& b = s_.base;
  const int column = s_.baseSettings.ArchiveNumberColumn;
  // The archive numbers go into a number parameter of the questionnaire, never into the name,
  // ID or date.
  if (column < 3 || column > b.ParamCount || b.ParamTypes(column) != model::ParamType::Number) {
    s_.dialogs().message(kArchiveColumnText);
    return 0;
  }
  const std::string first = view_.caption("TT1");
  char* end = nullptr;
  const double start = std::strtod(first.c_str(), &end);
  // The whole text must be one whole number: "12" passes, while "12a", "1.5", "0" and an empty
  // text are refused. The upper limit keeps the later cast to a 32-bit record number in range.
  if (first.empty() || end == first.c_str() || *end != '\0' || start < 1 || start != std::floor(start) ||
      start > 2147483647.0) {
    s_.dialogs().message(kArchiveStartText);
    return 0;
  }
  // A copy, so that a settings change made while the run handles window events does not move the
  // archive halfway.
  const std::string folder = s_.baseSettings.NetworkExportFolder;
  if (folder.empty()) {
    s_.dialogs().message(kArchiveFolderText);
    return 0;
  }
  if (s_.dialogs().message(kArchiveQuestion, model::Buttons::OkCancel) != model::Answer::Ok) return 0;

  view_.setVisible("Procc", true);
  view_.setVisible("mProcc", true);
  const int track = view_.rectOf("mProcc").width;
  const std::int32_t count = b.RecordCount;
  const int failures = runArchive(s_, column, static_cast<std::int32_t>(start), folder, exporter_, [&](std::int32_t r) {
    // The bar's width is the record's share of the track: record 50 of 200 on a track of 3000
    // gives 750. The product is taken in double so that a large base cannot overflow an int.
    view_.place("Procc", {-1, -1, static_cast<int>(static_cast<double>(track) * r / count), -1});
    view_.showProgress();
  });
  if (failures == 0) s_.dialogs().message(kArchiveDoneText);
  else s_.dialogs().message("Архив создан, не записано записей: " + std::to_string(failures));
  return failures;
}

// The caption is rewritten only if the folder really changed, so leaving the choice as it was does
// not touch it.
void DocumentWindow::PutiGis_Click() {
  const std::string before = s_.baseSettings.NetworkExportFolder;
  documents::PutiGis(s_);
  if (s_.baseSettings.NetworkExportFolder != before) view_.setCaption("Txtbl2", s_.baseSettings.NetworkExportFolder);
}

}  // namespace documents
