// The base settings section, the base options section and the three card settings lines.
#include <cmath>
#include <string>
#include <string_view>

#include "model/cp1251.h"
#include "model/item_text.h"
#include "model/number_text.h"
#include "model/password_hash.h"
#include "model/session.h"
#include "model/settings_sections.h"

namespace model {
namespace {

constexpr int kHeadLineItems = 32;
constexpr int kReservedLineItems = 12;
constexpr int kOptionLines = 11;

void writeEmpties(ItemWriter& w, int n) {
  for (int i = 0; i < n; ++i) w.empty();
}

void writeEmptyLine(ItemWriter& w, int n) {
  writeEmpties(w, n);
  w.endStatement();
}

// The stored form of a base password that a file holds in an older form (plain digits or
// a legacy code); a verifier already in the stored form is kept.
std::string storedFormOfPlainPassword(const std::string& plain) { return storedPasswordFromItem(plain); }

// Item 14 of the second line: the stored verifier, an empty text, or a number that an older
// base wrote (a legacy code).
std::string readBasePasswordItem(ItemReader& r) {
  const ItemReader::RawItem item = r.raw();
  if (item.bytes.empty()) return {};
  if (!item.quoted) {
    if (const auto code = parseNumber(item.bytes)) {
      std::string plain = legacyBasePassword(*code);
      return plain.empty() ? plain : storedFormOfPlainPassword(plain);
    }
  }
  return storedFormOfPlainPassword(cp1251ToUtf8(item.bytes));
}

}  // namespace

std::string legacyBasePassword(double code) {
  if (code == 0 || code == 1) return {};
  return formatFileNumber((code - kLegacyPasswordAddend) / kLegacyPasswordMultiplier);
}

// ---- the three card settings lines ----

void writeCardSettingsLines(Session& s, ItemWriter& w) {
  const BaseSettings& c = s.baseSettings;
  const Base& b = s.base;

  w.integer(c.CardLine1Kept1);
  w.integer(c.CardLine1Kept2);
  w.integer(c.EditRightsDefault);
  w.integer(c.PopupColumnWidth);
  writeEmpties(w, 2);
  w.integer(c.CardLine1Kept7);
  w.integer(c.CardLine1Kept8);
  w.integer(c.CardLine1Kept9);
  w.endStatement();

  for (const auto v : {c.CardWindowRect.top, c.CardWindowRect.left, c.CardWindowRect.width,
                       c.CardWindowRect.height, c.ArchiveNumberColumn, b.IdColumn,
                       c.ChartValuesShown, c.CardMenuWidth})
    w.integer(v);
  writeEmpties(w, 5);
  w.text(c.BasePasswordCode);
  w.integer(c.CardBoldAll);
  w.integer(c.CardFontSize);
  for (const auto width : c.TypeValueWidths) w.integer(width);
  w.integer(c.EditorKeyMode);
  writeEmpties(w, 3);
  w.endStatement();

  w.text(c.RecordTextSeparator);
  w.integer(c.HideForecastButton);
  w.text(c.DepartmentPrefix);
  w.integer(c.ListWindowSize.height);
  w.integer(c.ViewLockColumn);
  w.integer(0);
  w.text(c.RecordTextFilePath);
  w.integer(0);
  w.integer(c.ListWindowSize.width);
  w.single(c.PopupFontSize);
  w.integer(b.IdColumn);
  w.integer(b.RegDateColumn);
  w.integer(c.DayCounterColumn);
  w.integer(c.PaymentParam);
  w.text(c.CardLine3Kept15);
  w.text(c.NetworkExportFolder);
  w.integer(c.CardTextBackOn);
  w.integer(c.DataBackOn);
  w.integer(c.HideSinglePageMenu);
  w.integer(c.PopupRowHeight);
  w.text(c.PrintOrganisation);
  w.text(c.PrintDepartment);
  w.integer(c.AutoFillOff);
  w.integer(c.ResponsibleColumn);
  w.integer(c.ChartColourShift);
  w.integer(c.FirstSignatureOn);
  w.integer(c.SecondSignatureOn);
  w.integer(c.FirstSignatureChoice);
  w.text(c.FirstSignatureText);
  w.text(c.SecondSignatureText);
  w.integer(c.RecordTextWindowSize.width);
  w.integer(c.RecordTextWindowSize.height);
  w.integer(c.NoDateOnPrint);
  w.text(c.SecondSignatureText);
  w.integer(c.SecondSignatureChoice);
  w.single(c.CardHeaderFontSize);
  w.single(c.CardHeaderTop);
  w.integer(c.GisExport);
  w.integer(0);
  w.integer(0);
  w.endStatement();
}

void readCardSettingsLines(Session& s, ItemReader& r) {
  BaseSettings& c = s.baseSettings;
  Base& b = s.base;

  c.CardLine1Kept1 = r.byte();
  c.CardLine1Kept2 = r.int32();
  c.EditRightsDefault = r.int16();
  c.PopupColumnWidth = r.int16();
  r.skip(2);
  c.CardLine1Kept7 = r.int32();
  c.CardLine1Kept8 = r.int16();
  c.CardLine1Kept9 = r.byte();

  c.CardWindowRect.top = r.int16();
  c.CardWindowRect.left = r.int16();
  c.CardWindowRect.width = r.int16();
  c.CardWindowRect.height = r.int16();
  c.ArchiveNumberColumn = r.int16();
  b.IdColumn = r.int16();
  c.ChartValuesShown = r.int16();
  c.CardMenuWidth = r.int16();
  r.skip(5);
  c.BasePasswordCode = readBasePasswordItem(r);
  c.CardBoldAll = r.int16();
  c.CardFontSize = r.int16();
  for (auto& width : c.TypeValueWidths) width = r.int16();
  c.EditorKeyMode = r.int16();
  r.skip(3);

  if (c.PopupColumnWidth < 1000) c.PopupColumnWidth = 5700;

  c.RecordTextSeparator = r.text();
  c.HideForecastButton = r.int16();
  c.DepartmentPrefix = r.text();
  c.ListWindowSize.height = r.int16();
  c.ViewLockColumn = r.int16();
  r.skip();
  c.RecordTextFilePath = r.text();
  r.skip();
  c.ListWindowSize.width = r.int16();
  c.PopupFontSize = r.single();
  b.IdColumn = r.int16();
  b.RegDateColumn = r.int16();
  c.DayCounterColumn = r.int16();
  c.PaymentParam = r.int16();
  c.CardLine3Kept15 = r.text();
  c.NetworkExportFolder = r.text();
  c.CardTextBackOn = r.int16();
  c.DataBackOn = r.int16();
  c.HideSinglePageMenu = r.int16();
  c.PopupRowHeight = r.int16();
  c.PrintOrganisation = r.text();
  c.PrintDepartment = r.text();
  c.AutoFillOff = r.int16();
  c.ResponsibleColumn = r.int16();
  c.ChartColourShift = r.int16();
  c.FirstSignatureOn = r.int16();
  c.SecondSignatureOn = r.int16();
  c.FirstSignatureChoice = r.int16();
  c.FirstSignatureText = r.text();
  c.SecondSignatureText = r.text();
  c.RecordTextWindowSize.width = r.int16();
  c.RecordTextWindowSize.height = r.int16();
  c.NoDateOnPrint = r.int16();
  // The later copy of the second signature's text is the one kept.
  c.SecondSignatureText = r.text();
  c.SecondSignatureChoice = r.int16();
  c.CardHeaderFontSize = r.single();
  c.CardHeaderTop = r.single();
  c.GisExport = r.int16();
  r.skip(2);
}

// ---- base settings section ----

void writeBaseSettingsSection(Session& s, ItemWriter& w) {
  const BaseSettings& c = s.baseSettings;
  const Base& b = s.base;
  const int np = b.ParamCount;
  const int nq = b.MenuRowCount;

  w.integer(c.LoadTarget);
  writeEmpties(w, 26);
  w.integer(c.HideTableIcons);
  w.integer(c.HideExportMenu);
  w.integer(c.NoTimeInRegDate);
  w.empty();
  w.integer(c.HideSettingsIcons);
  w.endStatement();

  writeEmptyLine(w, kHeadLineItems);
  writeEmptyLine(w, kHeadLineItems);
  writeEmptyLine(w, kReservedLineItems);
  for (int p = 0; p <= np; ++p)
    for (int k = -1; k <= nq; ++k) writeEmptyLine(w, kReservedLineItems);

  for (int p = 0; p <= np; ++p)
    w.statement(b.ValueLabelWidths(p), b.ParamValueAlignment(p), b.RowDocumentNameParams(p),
                b.ReportColumns(p), b.CarryOverFlags(p));

  writeCardSettingsLines(s, w);

  for (int p = 1; p <= np; ++p) {
    w.statement(b.ParamFullNames(p));
    for (int k = 1; k <= nq; ++k) w.statement(b.StateFullNames(p, k));
  }
}

void readBaseSettingsSection(Session& s, ItemReader& r) {
  BaseSettings& c = s.baseSettings;
  Base& b = s.base;
  const int np = b.ParamCount;
  const int nq = b.MenuRowCount;

  int firstParam = 1;
  if (s.storage.FileVersion >= 151) {
    c.LoadTarget = r.int16();
    r.skip(26);
    c.HideTableIcons = r.int16();
    c.HideExportMenu = r.int16();
    c.NoTimeInRegDate = r.int16();
    r.skip();
    c.HideSettingsIcons = r.int16();
    r.skip(2 * kHeadLineItems + kReservedLineItems);
    for (int p = 0; p <= np; ++p)
      for (int k = -1; k <= nq; ++k) r.skip(kReservedLineItems);
    firstParam = 0;
  }

  for (int p = firstParam; p <= np; ++p) {
    b.ValueLabelWidths(p) = r.single();
    b.ParamValueAlignment(p) = r.int16();
    b.RowDocumentNameParams(p) = r.int16();
    b.ReportColumns(p) = r.variant();
    b.CarryOverFlags(p) = r.int16();
  }

  readCardSettingsLines(s, r);
  c.PrintGisExport = c.GisExport;
  if (c.HideForecastButton != 1) c.HideForecastButton = 0;
  if (c.PopupFontSize < 4) c.PopupFontSize = 10;
  if (c.PopupRowHeight < 100) c.PopupRowHeight = 240;

  for (int p = 1; p <= np; ++p) {
    b.ParamFullNames(p) = r.variant();
    for (int k = 1; k <= nq; ++k) b.StateFullNames(p, k) = r.variant();
  }

  if (c.ListWindowSize.height < 1) c.ListWindowSize.height = 3000;
}

// ---- base options section ----

void writeBaseOptionsSection(Session& s, ItemWriter& w) {
  const BaseSettings& c = s.baseSettings;
  w.statement(c.OptionsKept1, 0, c.OptionsKept3, c.NoSaveBackup, 0, c.ExportFirstParam,
              c.ExportLastParam, c.PopupRowsPerColumn, c.PaymentTypeColumn, c.AutoPaymentEntry,
              c.PriceMode, c.TextClearLimit, c.ShowJsonIcon, c.ExcelAutoExportOff,
              c.JsonAutoOwnFormat, c.JsonAutoExcel, c.AutoSeparatorOn, c.AutoSeparatorText,
              c.AutoSeparatorPos, c.OwnDocAutoExportOff);
  for (int i = 0; i < kOptionLines; ++i) w.statement(0);
}

void readBaseOptionsSection(Session& s, ItemReader& r) {
  if (s.storage.FileVersion <= 140) return;
  BaseSettings& c = s.baseSettings;
  c.OptionsKept1 = r.int16();
  r.int32();
  c.OptionsKept3 = r.int16();
  c.NoSaveBackup = r.int16();
  r.int32();
  c.ExportFirstParam = r.int16();
  c.ExportLastParam = r.int16();
  c.PopupRowsPerColumn = r.int16();
  c.PaymentTypeColumn = r.int16();
  c.AutoPaymentEntry = r.int16();
  c.PriceMode = r.int16();
  c.TextClearLimit = r.int16();
  c.ShowJsonIcon = r.int16();
  c.ExcelAutoExportOff = r.int16();
  c.JsonAutoOwnFormat = r.int16();
  c.JsonAutoExcel = r.int16();
  c.AutoSeparatorOn = r.int16();
  c.AutoSeparatorText = r.text();
  c.AutoSeparatorPos = r.int16();
  c.OwnDocAutoExportOff = r.int16();

  if (c.ExportLastParam <= 0) c.ExportLastParam = s.base.ParamCount;
  if (c.PopupRowsPerColumn <= 0) c.PopupRowsPerColumn = 40;
  if (c.TextClearLimit <= 0) c.TextClearLimit = 30;

  for (int i = 0; i < kOptionLines; ++i) r.int16();
}

}  // namespace model
