/*
 * Carries out a document request by the two print modes: the own-format branch runs first, then
 * the Excel branch, and one request may go through both. The own-format path turns the line
 * numbers in the document table into PrintOrder before the window is opened, since the window
 * composes its text from that order. The Excel path checks the template before it fills it.
 */
#include "documents/dispatch.h"

#include <cmath>

#include "documents/document_hosts.h"
#include "documents/document_table.h"
#include "documents/excel_templates.h"
#include "documents/json_export.h"
#include "documents/record_text_view.h"
#include "documents/state.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/grid.h"

namespace documents {

namespace {

constexpr const char* kNoOrder = "Не заданы параметры и порядок следования - уст все подряд по умолчанию";

void tellMissingTemplate(model::Session& s) {
  const std::string& folder = s.storage.paths.ExcelTemplateFolder;
  const std::string& name = s.documents.DocumentName;
  s.dialogs().message(
      "ВКЛЮЧЕН РЕЖИМ печати в EXCEL - НЕТ EXCEL-ШАБЛОНА для вставки данных\r\r\n\r\nЗАЙДИТЕ В НАСТРОЙКИ ПЕЧАТИ "
      "\r\r- СОЗДАЙТЕ ШАБЛОН и УКАЖИТЕ в таблице номера строк и столбцов ЯЧЕЕК ШАБЛОНА для вставки данных: \n\n" +
      folder + "/" + name + ".xlsx\n\n или \n\n" + folder + "/" + name + ".xls");
}

// The line number of a field: the nearest whole number, halves to the even neighbour.
long lineNumber(double v) {
  // The comparison is written so that a NaN fails it too and gives 0, which means no line. Halves
  // go to the even side: 2.5 gives 2 and 3.5 gives 4.
  if (!(v > -1e9 && v < 1e9)) return 0;
  return std::lround(std::nearbyint(v));
}

void buildPrintOrder(model::Session& s) {
  documents::DocumentState& d = s.documents;
  const int n = s.base.ParamCount;
  d.PrintOrderCount = 0;
  d.PrintOrder.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, -1);
  for (int k = 0; k <= n; ++k) {
    const long line = lineNumber(documentNumber(s, Field::PrintLine, d.DocumentIndex, k));
    if (line < 1 || line > n) continue;
    d.PrintOrder[static_cast<std::size_t>(line)] = k;
    d.PrintOrderCount = std::max(d.PrintOrderCount, static_cast<int>(line));
  }
}

}  // namespace

void ShowOwnFormatDocument(model::Session& s, DocumentHosts& hosts) {
  documents::DocumentState& d = s.documents;
  model::Base& b = s.base;
  buildPrintOrder(s);
  if (d.PrintOrderCount == 0) {
    s.dialogs().message(kNoOrder);
    if (d.DocumentIndex >= 0 && d.DocumentIndex <= kLastDocument && b.DocumentTable.upper2() >= d.DocumentIndex) {
      for (int k = 3; k <= b.ParamCount && k <= b.DocumentTable.upper3(); ++k)
        b.DocumentTable(Field::PrintLine, d.DocumentIndex, k) = model::Cell::number(k - 2);
    }
    // A base of fewer than three parameters has no default order: its document is shown empty.
    buildPrintOrder(s);
  }
  hosts.showOwnFormatDocument(d.DocumentCaption);
}

void PrintDispatch(model::Session& s, DocumentHosts& hosts) {
  documents::DocumentState& d = s.documents;
  const model::BaseSettings& c = s.baseSettings;
  if (c.OwnFormatPrintMode == 1) {
    d.OwnDocRequested = 1;
    RequestRecordTextExport(s);
    // With either option at 0 the product is 0 and the export is passed over.
    if (c.GisExport * c.JsonAutoOwnFormat > 0) ExportRecordJson(s);
    ShowOwnFormatDocument(s, hosts);
  }
  if (c.ExcelPrintMode != 1) return;
  // Document 0 skips the name and template checks and goes straight to the filling.
  if (d.DocumentIndex > 0) {
    if (d.DocumentName.empty()) {
      tellMissingTemplate(s);
      return;
    }
    const auto found = findDocumentTemplate(s, d.DocumentName);
    if (!found) {
      hosts.showPrintSettingsPanel();
      tellMissingTemplate(s);
      return;
    }
    s.cardState.DocumentTemplateExtension = lowerExtension(*found);
  }
  if (c.GisExport * c.JsonAutoExcel > 0) ExportRecordJson(s);
  FillExcelTemplate(s);
}

void StretchGridColumn(services::Grid& grid, int gridWidth, int column) {
  int others = 0;
  // The column's own width is left out, so a repeated call gives the same result. With a grid of
  // 5000 and other columns of 3000, the column becomes 1700; with others of 4600 it stays as it
  // was.
  for (int k = 0; k < grid.cols(); ++k)
    if (k != column) others += grid.colWidth(k);
  if (gridWidth - others > 500) grid.setColWidth(column, gridWidth - others - 300);
}

}  // namespace documents
