/*
 * Fills the current record into a card page's Excel template and shows, prints or files the
 * result, and separately renews the program folder's copies of the document templates. The click
 * handler must run CopyTemplate first, because EEEXL opens whatever TemplatePath then holds. The
 * template is named after page 0, while the cell places come from the page now shown. Failures are
 * told to the user where they occur.
 */
#include "documents/card_excel.h"

#include "documents/document_table.h"
#include "documents/excel_templates.h"
#include "documents/json_export.h"
#include "documents/office_context.h"
#include "documents/state.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/grid.h"
#include "services/value_format.h"

namespace documents {

namespace {
// Blue is the high byte and red the low one, so blue FF with green FF gives cyan.
constexpr std::uint32_t kCyan = 0xFFFF00;
constexpr int kLastCardRow = 999;
}  // namespace

void XL_SHABL_Click(model::Session& s, int index) {
  const model::BaseSettings& c = s.baseSettings;
  // As the card has it: the JSON export runs unless the own-format option asks for it.
  if (c.GisExport > 0 && c.JsonAutoOwnFormat < 1) ExportRecordJson(s);
  const model::Base& b = s.base;
  // A page 0 named "Card" with the extension ".xlsx" gives "Card.xlsx"; a base without pages
  // leaves the extension alone.
  const std::string name = (b.PageNames.upper() >= 0 ? b.PageNames(0) : std::string()) + s.cardState.TemplateExtension;
  CopyTemplate(s, name, 0);
  if (s.documents.TemplatePath.empty()) {
    s.dialogs().message("Нет шаблона Excel - " + name);
    return;
  }
  EEEXL(s, index);
}

bool EEEXL(model::Session& s, int index) {
  const model::Base& b = s.base;
  const model::BaseSettings& c = s.baseSettings;
  const int k = s.work.CurrentCardPage;
  const std::int32_t record = s.work.CurrentRecord;
  if (k < 0 || k > b.PageColumns.upper2()) return false;
  // Positions 0-2 (name, ID, date) always; then as far as the page holds parameters.
  int last = 2;
  // The scan stops at the first position without a parameter: if positions 3 and 4 hold 7 and 9
  // and position 5 holds 0, last is 4 and position 6 is not looked at.
  for (int i = 3; i <= b.ParamCount && i <= b.PageColumns.upper1(); ++i) {
    const int p = b.PageColumns(i, k);
    if (p < 1 || p > b.ParamCount) break;
    last = i;
  }
  // A record without an ID counts as no record, and is refused before the template is opened.
  if (!b.ValueTable.inBounds(b.IdColumn, record) || b.ValueTable(b.IdColumn, record).length() == 0) return false;
  const std::string& path = s.documents.TemplatePath;
  office::OfficeFiles files = officeFiles(s);
  std::optional<office::XlsxWorkbook> workbook;
  if (const auto status = files.openWorkbook(path, workbook); status != office::OfficeStatus::Done) {
    tellOffice(s, status, path);
    return false;
  }
  s.shell().setBusyPointer(true);
  for (int i = 0; i <= last && i <= b.PageColumns.upper1(); ++i) {
    const int p = b.PageColumns(i, k);
    const int r = b.PageExcelRow(i, k);
    // Parameter 0 is accepted here, unlike in the scan above, because the first three positions
    // may hold it.
    if (r < 1 || r > kLastCardRow || p < 0 || p > b.ParamCount || !b.ValueTable.inBounds(p, record)) continue;
    const model::Cell& value = b.ValueTable(p, record);
    // A value that setDateCell takes is finished there; the others go in as text.
    if (setDateCell(s, *workbook, r, b.PageExcelColumn(i, k), value, p)) continue;
    std::string text;
    // An empty value is still written, as an empty text, rather than skipped.
    if (!value.isEmpty()) {
      text = services::formatValueText(s, value, p);
      if (b.ParamTypes(p) == model::ParamType::Text) std::erase(text, '\r');
    }
    // A place outside the sheet (a column of 0) is passed over.
    workbook->setCellText(r, b.PageExcelColumn(i, k), text);
  }
  s.shell().setBusyPointer(false);
  const std::string ext = lowerExtension(path);
  const std::string pageName = b.PageNames.upper() >= 0 ? b.PageNames(0) : std::string();
  if (index == 0) {
    // The suffix keeps the shown copy's name apart from the template's: "Card.xlsx" becomes
    // "Card-2.xlsx".
    const auto copy = outputFile(s.paths().programFolder(), pageName + "-2" + ext);
    const auto status = copy ? files.saveWorkbook(*workbook, *copy) : office::OfficeStatus::CannotWrite;
    if (status != office::OfficeStatus::Done) {
      tellOffice(s, status, copy.value_or(pageName + "-2" + ext));
      return false;
    }
    showDocument(s, *copy);
    return true;
  }
  std::string archived;
  // Filing comes before printing, so that a print failure can be told together with the archived
  // path. A failed filing does not stop the printing. Prefix "A" and record 15 give "A15.xlsx",
  // the same name each time that record is filed.
  if (!s.header.ExcelArchiveFolder.empty()) {
    const std::string folder = s.paths().localPath(s.header.ExcelArchiveFolder);
    const std::string name = c.DepartmentPrefix + std::to_string(record) + ext;
    const auto archive = outputFile(folder, name);
    const auto status = archive ? files.saveWorkbook(*workbook, *archive) : office::OfficeStatus::CannotWrite;
    if (status == office::OfficeStatus::Done) archived = *archive;
    else tellOffice(s, status, archive.value_or(folder + "/" + name));
  }
  if (const auto status = printActiveSheet(files, *workbook); status != office::OfficeStatus::Done)
    tellOffice(s, status, pageName + ext, archived);
  return true;
}

std::vector<int> RefreshTemplates(model::Session& s, services::Grid& documentList) {
  s.dialogs().message("Закройте все открытые в Excell шаблоны");
  std::vector<int> copied;
  std::string failed;
  const std::string& ext = s.cardState.DocumentTemplateExtension;
  documentList.setCol(1);
  // Row d of the list stands for document d, so the loop ends at the shorter of the list and the
  // table.
  for (int d = 1; d < documentList.rows() && d <= kLastDocument; ++d) {
    documentList.setRow(d);
    const std::string name = documentName(s, d);
    if (name.empty()) continue;
    // The extension is already part of the name, so no others are tried. A document without a
    // template in the base folder is passed over and not reported as failed.
    const auto source = findNamedFile(s.storage.paths.BaseFolder, name + ext, {});
    if (!source) continue;
    const auto target = outputFile(s.paths().programFolder(), name + ext);
    if (!target || !office::copyFileWhole(*source, *target)) {
      failed += "\n" + name + ext;
      continue;
    }
    // The colour goes to the current cell, which is why the column and row are set beforehand.
    documentList.setCellBackColor(kCyan);
    copied.push_back(d);
  }
  if (!failed.empty()) s.dialogs().message("Не удалось обновить шаблоны:" + failed);
  return copied;
}

}  // namespace documents
