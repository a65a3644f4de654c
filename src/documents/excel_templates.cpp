/*
 * Fills a document's Excel template with the current record's values, or builds a simple template
 * when there is none. FillExcelTemplate finds the file by DocumentName, takes the parameters'
 * places from the document table, writes into the workbook in memory, then shows, prints and
 * archives it as the options say. A missing file leads to ExcelTemplateExample, which stores its
 * own places in the base and writes a new workbook. Both need DocumentIndex and DocumentName set
 * beforehand. CopyTemplate stands apart: it brings a named file into the program folder and leaves
 * its path in TemplatePath.
 */
#include "documents/excel_templates.h"

#include <filesystem>

#include "documents/document_table.h"
#include "documents/office_context.h"
#include "documents/state.h"
#include "model/base_file.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/sheet_writer.h"
#include "services/value_format.h"

namespace documents {

namespace fs = std::filesystem;

const char* const kPlacesInstruction =
    "<< Оформите шаблон - ячейки для данных оставьте пустыми и их координаты: № строки и № столбца "
    "укажите в настройках в программе >>";

namespace {

constexpr const char* kExampleQuestion = "Создать простой автоматический шаблон? Места ячеек документа будут заменены.";
constexpr const char* kBaseWriteFailed = "ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ";

int whole(double v) {
  // Tested before the cast, which is undefined for a double beyond int; NaN fails too. Fractions
  // are cut, so 3.9 gives 3, and the 0 for a bad value reads as no place when it is a row.
  if (!(v > -1e9 && v < 1e9)) return 0;
  return static_cast<int>(v);
}

std::string withoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// A row of 0 means no place.
struct Place {
  int row = 0;
  int column = 0;
  int param = 0;
};

// The text a parameter puts into its places.
std::string placeText(const model::Session& s, int document, int k, std::int32_t record, bool showPlaces) {
  const model::Base& b = s.base;
  if (showPlaces) {
    // A parameter 3 named "Возраст" placed at row 8, column 5 reads "(8-5) 3.Возра". Its second
    // place, if it has one, gets the same text.
    return "(" + model::cellText(documentField(s, Field::FirstRow, document, k)) + "-" +
           model::cellText(documentField(s, Field::FirstColumn, document, k)) + ") " + std::to_string(k) + "." +
           std::string(model::leftChars(model::cellText(b.ParamNames(k)), 5));
  }
  // A record outside the table gives an empty text, which is still written to the parameter's
  // places.
  if (!b.ValueTable.inBounds(k, record)) return {};
  std::string text = services::formatValueText(s, b.ValueTable(k, record), k);
  // A line break inside a sheet cell is a lone line feed, so the carriage returns of multi-line
  // texts are taken out.
  if (b.ParamTypes(k) == model::ParamType::Text) text = withoutCarriageReturns(std::move(text));
  return text;
}

}  // namespace

bool setDateCell(const model::Session& s, office::XlsxWorkbook& book, int row, int column, const model::Cell& value,
                 int p) {
  const model::Base& b = s.base;
  // False tells the caller to write the value as text instead.
  if (!b.ParamTypes.inBounds(p) || b.ParamTypes(p) != model::ParamType::Date) return false;
  const auto day = services::numericValue(value, s.formats);
  // A date goes in as a day number with a date format, so the sheet can calculate with it. 45000
  // is accepted; 0 or 250000 falls outside the limits and is left to the text path.
  return day && *day > 1000 && *day < 100000 &&
         book.setCellNumber(row, column, *day, std::string(services::kSheetDateFormat));
}

office::OfficeStatus printActiveSheet(office::OfficeFiles& files, office::XlsxWorkbook& workbook) {
  office::TemporaryFolder temp;
  if (!temp.ok()) return office::OfficeStatus::CannotWrite;
  // A copy whose other sheets are hidden prints the active sheet alone.
  const std::string filled = temp.path() + "/filled.xlsx";
  if (!workbook.save(filled)) return office::OfficeStatus::CannotWrite;
  // Sheets are hidden in a reopened copy, so the caller's workbook keeps them visible;
  // FillExcelTemplate may still archive it after printing.
  auto copy = office::XlsxWorkbook::open(filled);
  const std::string printed = temp.path() + "/print.xlsx";
  if (!copy) return office::OfficeStatus::CannotWrite;
  copy->hideOtherSheets();
  if (!copy->save(printed)) return office::OfficeStatus::CannotWrite;
  return files.print(printed);
}

std::optional<std::string> findDocumentTemplate(const model::Session& s, const std::string& documentName) {
  const std::string& folder = s.storage.paths.ExcelTemplateFolder;
  // The name as it stands comes first; the form made by FileSafeId is the fallback.
  if (auto found = findNamedFile(folder, documentName, {".xlsx", ".xls"})) return found;
  return findNamedFile(folder, services::FileSafeId(documentName), {".xlsx", ".xls"});
}

bool FillExcelTemplate(model::Session& s) {
  documents::DocumentState& d = s.documents;
  const model::Base& b = s.base;
  const model::BaseSettings& c = s.baseSettings;
  const std::string folder = s.storage.paths.ExcelTemplateFolder;
  const auto path = findDocumentTemplate(s, d.DocumentName);
  if (!path) {
    s.dialogs().message("Файла-шаблона <" + folder + "/" + d.DocumentName + ".xlsx" + "> или <" + folder + "/" +
                        d.DocumentName + ".xls" + ">  нет в папке базы ");
    // Offers an example in place of the missing file. The result is false either way, since no
    // record was filled in.
    ExcelTemplateExample(s);
    return false;
  }
  const std::string ext = lowerExtension(*path);
  s.cardState.DocumentTemplateExtension = ext;
  office::OfficeFiles files = officeFiles(s);
  std::optional<office::XlsxWorkbook> workbook;
  if (const auto status = files.openWorkbook(*path, workbook); status != office::OfficeStatus::Done) {
    tellOffice(s, status, *path);
    return false;
  }
  // In this mode the cells carry their own coordinates instead of the record's data, to help lay
  // out the template.
  const bool showPlaces = d.ShowTemplatePlaces >= 1;
  const std::int32_t record = s.work.CurrentRecord;
  if (showPlaces) workbook->setCellText(2, 1, kPlacesInstruction);
  // Every place is checked before any is written: a bad place stops the fill with nothing made.
  std::vector<std::pair<Place, std::string>> writes;
  for (int k = 0; k <= b.ParamCount; ++k) {
    const std::string text = placeText(s, d.DocumentIndex, k, record, showPlaces);
    for (const auto& [rowField, colField] :
         {std::pair{Field::FirstRow, Field::FirstColumn}, std::pair{Field::SecondRow, Field::SecondColumn}}) {
      const int row = whole(documentNumber(s, rowField, d.DocumentIndex, k));
      // No row means the place is unused and is passed over; a row with a column below 1 is an
      // error and stops the fill.
      if (row <= 0) continue;
      const int column = whole(documentNumber(s, colField, d.DocumentIndex, k));
      if (row > office::kLastSheetRow || column < 1 || column > office::kLastSheetColumn) {
        s.dialogs().message("Ячейка шаблона вне листа: строка " + std::to_string(row) + ", столбец " +
                            std::to_string(column) + " (параметр " + std::to_string(k) + ") - " + *path);
        return false;
      }
      writes.push_back({{row, column, k}, text});
    }
  }
  for (const auto& [place, text] : writes) {
    const int k = place.param;
    // setDateCell does the writing itself, and the text is written only when it declines. The
    // order matters: the bounds are checked before ValueTable is read. If two parameters share a
    // cell, the later one stays.
    if (showPlaces || !b.ValueTable.inBounds(k, record) ||
        !setDateCell(s, *workbook, place.row, place.column, b.ValueTable(k, record), k))
      workbook->setCellText(place.row, place.column, text);
  }

  std::string shown;
  if (c.DocumentViewOff < 1) {
    // The filled copy is always a file of its own, so that nothing the user saves reaches the
    // template.
    const auto copy = outputFile(s.paths().programFolder(), d.DocumentName + "-2" + ext);
    if (!copy) {
      tellOffice(s, office::OfficeStatus::CannotWrite, s.paths().programFolder() + "/" + d.DocumentName + "-2" + ext);
      // The template was filled, so the result is true, but without its copy the document is
      // neither printed nor archived.
      return true;
    }
    if (const auto status = files.saveWorkbook(*workbook, *copy); status != office::OfficeStatus::Done) {
      tellOffice(s, status, *copy);
      return true;
    }
    shown = *copy;
    showDocument(s, *copy);
  }
  // The places shown are never printed or filed as the record's document.
  if (showPlaces || c.PrintImmediately < 1) return true;
  // A failed print is told and the archiving below still goes ahead.
  if (const auto status = printActiveSheet(files, *workbook); status != office::OfficeStatus::Done)
    tellOffice(s, status, d.DocumentName + ext, shown);
  // Reached only with immediate printing on; it also needs a folder, the automatic export not
  // switched off and GisExport set.
  if (!s.header.ExcelArchiveFolder.empty() && c.ExcelAutoExportOff < 1 && c.GisExport > 0) {
    const std::string archiveFolder = s.paths().localPath(s.header.ExcelArchiveFolder);
    // A prefix "A" and record 125 give "A125.xlsx"; the extension is the template's own.
    const std::string name = c.DepartmentPrefix + std::to_string(record) + ext;
    const auto archive = outputFile(archiveFolder, name);
    const auto status = archive ? files.saveWorkbook(*workbook, *archive) : office::OfficeStatus::CannotWrite;
    if (status != office::OfficeStatus::Done) tellOffice(s, status, archive.value_or(archiveFolder + "/" + name));
  }
  return true;
}

bool ExcelTemplateExample(model::Session& s) {
  documents::DocumentState& d = s.documents;
  model::Base& b = s.base;
  const int n = b.ParamCount;
  const int document = d.DocumentIndex;
  if (document < 0 || document > kLastDocument) return false;
  bool placesSet = false;
  // One first place above 0 is enough to stop the search.
  for (int k = 0; k <= n && !placesSet; ++k) placesSet = documentNumber(s, Field::FirstRow, document, k) > 0;
  // The question comes only when something could be replaced, a place or a template; otherwise the
  // example is made unasked.
  if ((placesSet || findDocumentTemplate(s, d.DocumentName)) &&
      s.dialogs().message(kExampleQuestion, model::Buttons::YesNo) != model::Answer::Yes)
    return false;

  // The example places: the name, ID and date at the head, the others down column E; a base of
  // exactly ten parameters puts its last one into a block below.
  const bool tenParams = n == 10;
  // With 12 parameters, 3 to 12 take rows 8 to 17. With exactly ten, 3 to 9 take rows 8 to 14 and
  // the tenth goes to row 18.
  const int lastInColumn = n > 10 ? n : n - 1;
  auto place = [&](int k) -> Place {
    if (k == 0) return {6, 3};
    if (k == 1) return {4, 3};
    if (k == 2) return {4, 8};
    if (k >= 3 && k <= lastInColumn) return {k + 5, 5};
    if (k == 10 && tenParams) return {18, 2};
    return {};
  };
  services::NewSheet sheet;
  for (int k = 0; k <= n; ++k) {
    const Place p = place(k);
    // Written for parameters without an example place too, as 0, so their old first places are
    // cleared. Second places stay as they were.
    b.DocumentTable(Field::FirstRow, document, k) = model::Cell::number(p.row);
    b.DocumentTable(Field::FirstColumn, document, k) = model::Cell::number(p.column);
    if (p.row <= 0) continue;
    const std::string label = model::cellText(b.ParamNames(k));
    const bool block = k == 10 && tenParams;
    // Labels stand left of their cells: one column for 0 to 2, two for the rest, so parameter 3 at
    // (8, 5) has its label at (8, 3). The block's label goes two rows up, at (16, 1).
    const int s1 = k < 3 || block ? 1 : 2;
    sheet.cells.push_back({block ? p.row - 2 : p.row, p.column - s1, label});
  }
  if (d.ShowTemplatePlaces >= 1) sheet.cells.push_back({2, 1, kPlacesInstruction});
  sheet.rightAligned.push_back({7, 3, 17, 3});
  sheet.topAligned.push_back({18, 2, 18, 2});
  // Rows 18 to 47 and columns 2 to 8 become one large cell for the tenth parameter's text.
  if (tenParams) sheet.merged = services::NewSheet::Range{18, 2, 47, 8};

  // A failed save is told but does not stop the example; the new places remain in the session.
  if (!model::SaveDatabase(s, s.storage.paths.BasePath, 0)) s.dialogs().message(kBaseWriteFailed);

  // Whatever is not exactly ".xls", an empty extension included, gives ".xlsx".
  const std::string ext = s.cardState.DocumentTemplateExtension == ".xls" ? ".xls" : ".xlsx";
  const std::string& folder = s.storage.paths.ExcelTemplateFolder;
  const auto target = outputFile(folder, d.DocumentName + ext);
  // An empty name would leave a file called by its extension alone.
  if (!target || d.DocumentName.empty()) {
    tellOffice(s, office::OfficeStatus::CannotWrite, folder + "/" + d.DocumentName + ext);
    return false;
  }
  office::OfficeFiles files = officeFiles(s);
  office::OfficeStatus status = office::OfficeStatus::Done;
  if (ext == ".xls") {
    office::TemporaryFolder temp;
    const std::string modern = temp.path() + "/example.xlsx";
    // The writer's file is made under the modern format in a temporary folder and then converted
    // into the target.
    status = temp.ok() && services::writeNewWorkbook(modern, sheet) ? files.convertInto(modern, *target)
                                                                    : office::OfficeStatus::CannotWrite;
  } else if (!services::writeNewWorkbook(*target, sheet)) {
    status = office::OfficeStatus::CannotWrite;
  }
  if (status != office::OfficeStatus::Done) {
    tellOffice(s, status, *target);
    return false;
  }
  showDocument(s, *target);
  return true;
}

void CopyTemplate(model::Session& s, const std::string& name, int warn) {
  documents::DocumentState& d = s.documents;
  // Cleared first, so an empty path afterwards means no file could be provided.
  d.TemplatePath.clear();
  const std::string program = s.paths().programFolder();
  const auto local = outputFile(program, name);
  if (const auto source = findNamedFile(s.storage.paths.BaseFolder, name, {})) {
    if (!local) return;
    std::error_code ec;
    const bool missing = !fs::is_regular_file(*local, ec);
    // Copied when there is no local file or it is older than the source; equal times keep it. The
    // error_code forms report failures without throwing.
    if (missing || fs::last_write_time(*local, ec) < fs::last_write_time(*source, ec)) {
      if (!office::copyFileWhole(*source, *local)) {
        tellOffice(s, office::OfficeStatus::CannotWrite, *local);
        // When only the refresh failed, the older local copy is still used; with no local copy at
        // all the path stays empty.
        if (missing) return;
      }
    }
    d.TemplatePath = *local;
    return;
  }
  // Without a source in the base folder an existing local copy serves, and the message comes only
  // when that is absent too and warn is 1.
  if (local) {
    std::error_code ec;
    if (fs::is_regular_file(*local, ec)) {
      d.TemplatePath = *local;
      return;
    }
  }
  if (warn == 1) s.dialogs().message("нет файла > " + name);
}

}  // namespace documents
