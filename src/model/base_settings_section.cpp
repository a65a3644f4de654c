// The base settings section, the base options section and the three card settings lines.
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "model/cp1251.h"
#include "model/item_text.h"
#include "model/number_text.h"
#include "model/password_hash.h"
#include "model/session.h"
#include "model/settings_lines.h"
#include "model/settings_sections.h"

namespace model {
namespace {

// Items, not lines: the writer puts out two empty lines of 32 and one of 12, and the reader skips
// them as one run of 2 * 32 + 12 = 76. Writer and reader share these counts, so a change here
// moves both and no longer fits files already saved.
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
  // The raw item keeps the difference between a quoted and a bare value: quoted digits are a
  // password text, the same digits bare are a legacy code to decode.
  const ItemReader::RawItem item = r.raw();
  if (item.bytes.empty()) return {};
  if (!item.quoted) {
    // A bare item that does not parse as a number falls through and is taken as text below.
    if (const auto code = parseNumber(item.bytes)) {
      std::string plain = legacyBasePassword(*code);
      // An empty result means the code stood for no password, so it is returned as it is and never
      // turned into a stored form.
      return plain.empty() ? plain : storedFormOfPlainPassword(plain);
    }
  }
  // The file's bytes are cp1251, so they become UTF-8 before the stored form is made.
  return storedFormOfPlainPassword(cp1251ToUtf8(item.bytes));
}

}  // namespace

// Undoes a linear coding: a code equal to the addend plus three times the multiplier gives the
// text of 3. Codes 0 and 1 stand for no password and are caught before the arithmetic.
std::string legacyBasePassword(double code) {
  if (code == 0 || code == 1) return {};
  return formatFileNumber((code - kLegacyPasswordAddend) / kLegacyPasswordMultiplier);
}

// ---- the three card settings lines ----

namespace {

// This overload and the next let the shared field list name the password once: writing puts out
// the held verifier unchanged, while reading must inspect the raw item, which may be a text or a
// number.
void basePasswordItem(SettingsLineWriter& l, const std::string& v) { l.text(v); }
void basePasswordItem(SettingsLineReader& l, std::string& v) { v = readBasePasswordItem(l.items()); }

// The items of the three lines. The ID column is held twice, and so is the second
// signature's text: the later copy is the one kept.
template <class Lines, class Settings, class TheBase>
void cardSettingsFields(Lines& l, Settings& c, TheBase& b) {
  // One list serves both directions, so its order is the file's order. An item added, dropped or
  // moved here shifts every later item for files already saved.
  l.byte(c.CardLine1Kept1).int32(c.CardLine1Kept2).int16(c.EditRightsDefault);
  l.int16(c.PopupColumnWidth).spare(2);
  l.int32(c.CardLine1Kept7).int16(c.CardLine1Kept8).byte(c.CardLine1Kept9).endLine();

  l.int16(c.CardWindowRect.top).int16(c.CardWindowRect.left);
  l.int16(c.CardWindowRect.width).int16(c.CardWindowRect.height);
  l.int16(c.ArchiveNumberColumn).int16(b.IdColumn).int16(c.ChartValuesShown);
  // Four rectangle items, three columns and flags, the menu width and five spares make 13, which
  // puts the password at item 14.
  l.int16(c.CardMenuWidth).spare(5);
  basePasswordItem(l, c.BasePasswordCode);
  l.int16(c.CardBoldAll).int16(c.CardFontSize);
  for (auto& width : c.TypeValueWidths) l.int16(width);
  l.int16(c.EditorKeyMode).spare(3).endLine();

  l.text(c.RecordTextSeparator).int16(c.HideForecastButton).text(c.DepartmentPrefix);
  // The list window's size is split: its height is item 4 of this line, its width item 9.
  l.int16(c.ListWindowSize.height).int16(c.ViewLockColumn).zero();
  l.text(c.RecordTextFilePath).zero().int16(c.ListWindowSize.width).single(c.PopupFontSize);
  l.int16(b.IdColumn).int16(b.RegDateColumn).int16(c.DayCounterColumn).int16(c.PaymentParam);
  l.text(c.CardLine3Kept15).text(c.NetworkExportFolder);
  l.int16(c.CardTextBackOn).int16(c.DataBackOn).int16(c.HideSinglePageMenu).int16(c.PopupRowHeight);
  l.text(c.PrintOrganisation).text(c.PrintDepartment);
  l.int16(c.AutoFillOff).int16(c.ResponsibleColumn).int16(c.ChartColourShift);
  l.int16(c.Signature1On).int16(c.Signature2On).int16(c.Signature1Param);
  l.text(c.Signature1Text).text(c.Signature2Text);
  l.int16(c.RecordTextDefaultWidth).int16(c.RecordTextDefaultHeight);
  l.int16(c.NoDateOnPrint).text(c.Signature2Text).int16(c.Signature2Param);
  l.single(c.CardHeaderFontSize).single(c.CardHeaderTop).int16(c.GisExport);
  l.zero().zero().endLine();
}

// The first line of the base settings section.
template <class Lines, class Settings>
void headLineFields(Lines& l, Settings& c) {
  // 1 + 26 + 3 + 1 + 1 items make 32, the same length as the empty lines that follow it.
  l.int16(c.LoadTarget).spare(26).int16(c.HideTableIcons).int16(c.HideExportMenu);
  l.int16(c.NoTimeInRegDate).spare().int16(c.HideSettingsIcons).endLine();
}

// The base options section: one line of options, then unused lines of a 0 each.
template <class Lines, class Settings>
void optionsFields(Lines& l, Settings& c) {
  l.int16(c.OptionsKept1).zero().int16(c.OptionsKept3).int16(c.NoSaveBackup).zero();
  l.int16(c.ExportFirstParam).int16(c.ExportLastParam).int16(c.PopupRowsPerColumn);
  l.int16(c.PaymentTypeColumn).int16(c.AutoPaymentEntry).int16(c.PriceMode);
  l.int16(c.TextClearLimit).int16(c.ShowJsonIcon).int16(c.ExcelAutoExportOff);
  l.int16(c.JsonAutoOwnFormat).int16(c.JsonAutoExcel).int16(c.AutoSeparatorOn);
  l.text(c.AutoSeparatorText).int16(c.AutoSeparatorPos).int16(c.OwnDocAutoExportOff).endLine();
  for (int i = 0; i < kOptionLines; ++i) l.zero().endLine();
}

// The corrections of the readers, each where its reader makes it.
void correctListColumnWidth(BaseSettings& c) {
  if (c.PopupColumnWidth < 1000) c.PopupColumnWidth = 5700;
}

void correctListFont(BaseSettings& c) {
  // The limits themselves are kept: a font of 4 stays and 3.5 becomes 10; a row height of 100
  // stays and 99 becomes 240.
  if (c.PopupFontSize < 4) c.PopupFontSize = 10;
  if (c.PopupRowHeight < 100) c.PopupRowHeight = 240;
}

void correctListWindowHeight(BaseSettings& c) {
  if (c.ListWindowSize.height < 1) c.ListWindowSize.height = 3000;
}

void correctOptions(BaseSettings& c, int paramCount) {
  // With 25 parameters a stored 0 becomes 25, so ParamCount must be known before this runs.
  if (c.ExportLastParam <= 0) c.ExportLastParam = static_cast<std::int16_t>(paramCount);
  if (c.PopupRowsPerColumn <= 0) c.PopupRowsPerColumn = 40;
  if (c.TextClearLimit <= 0) c.TextClearLimit = 30;
}

}  // namespace

// Applies the readers' corrections to settings already in memory, without touching a file.
// ParamCount must be set first, as the export range depends on it.
void applySettingsReadDefaults(Session& s) {
  BaseSettings& c = s.baseSettings;
  correctListColumnWidth(c);
  correctListFont(c);
  correctListWindowHeight(c);
  correctOptions(c, s.base.ParamCount);
}

void writeCardSettingsLines(Session& s, ItemWriter& w) {
  SettingsLineWriter l(w);
  cardSettingsFields(l, std::as_const(s.baseSettings), std::as_const(s.base));
}

void readCardSettingsLines(Session& s, ItemReader& r) {
  SettingsLineReader l(r);
  cardSettingsFields(l, s.baseSettings, s.base);
  // Only the column width is corrected here; the list font, row height and window height are left
  // to readBaseSettingsSection.
  correctListColumnWidth(s.baseSettings);
}

// ---- base settings section ----

void writeBaseSettingsSection(Session& s, ItemWriter& w) {
  const BaseSettings& c = s.baseSettings;
  const Base& b = s.base;
  const int np = b.ParamCount;
  const int nq = b.MenuRowCount;

  SettingsLineWriter l(w);
  headLineFields(l, c);

  writeEmptyLine(w, kHeadLineItems);
  writeEmptyLine(w, kHeadLineItems);
  writeEmptyLine(w, kReservedLineItems);
  // Each item is marked with the parameter and menu row it describes (ItemWriter::Owner).
  for (int p = 0; p <= np; ++p)
    for (int k = -1; k <= nq; ++k) {
      // Rows -1 and 0 are not menu rows, so they get marks of their own: k = -1 gives kNoOwner - 1
      // and k = 0 gives kNoOwner - 2. From 1 on the mark is the row itself.
      const ItemWriter::Owner of(w, p, k < 1 ? ItemWriter::kNoOwner - 2 - k : k);
      writeEmptyLine(w, kReservedLineItems);
    }

  for (int p = 0; p <= np; ++p) {
    const ItemWriter::Owner of(w, p);
    w.statement(b.ValueLabelWidths(p), b.ParamValueAlignment(p), b.RecordDocumentParam(p), b.ReportColumns(p),
                b.CarryOverFlags(p));
  }

  writeCardSettingsLines(s, w);

  for (int p = 1; p <= np; ++p) {
    const ItemWriter::Owner of(w, p);
    w.statement(b.ParamFullNames(p));
    for (int k = 1; k <= nq; ++k) {
      const ItemWriter::Owner row(w, p, k);
      w.statement(b.StateFullNames(p, k));
    }
  }
}

// ParamCount and MenuRowCount must already hold the file's values, since they alone decide how
// many items are taken.
void readBaseSettingsSection(Session& s, ItemReader& r) {
  BaseSettings& c = s.baseSettings;
  Base& b = s.base;
  const int np = b.ParamCount;
  const int nq = b.MenuRowCount;

  int firstParam = 1;
  // Files before version 151 have neither the head block nor a row for parameter 0, so reading
  // starts at parameter 1 and the head line settings keep what they held.
  if (s.storage.FileVersion >= 151) {
    SettingsLineReader l(r);
    headLineFields(l, c);
    r.skip(2 * kHeadLineItems + kReservedLineItems);
    // Must match the writer's loops: 2 parameters and 3 menu rows give 3 * 5 = 15 lines of 12
    // items.
    for (int p = 0; p <= np; ++p)
      for (int k = -1; k <= nq; ++k) r.skip(kReservedLineItems);
    firstParam = 0;
  }

  for (int p = firstParam; p <= np; ++p) {
    b.ValueLabelWidths(p) = r.single();
    b.ParamValueAlignment(p) = r.int16();
    b.RecordDocumentParam(p) = r.int16();
    b.ReportColumns(p) = r.variant();
    b.CarryOverFlags(p) = r.int16();
  }

  readCardSettingsLines(s, r);
  // Not an item of the file, so it can be set only once the card lines have filled GisExport.
  c.NetworkExportShown = c.GisExport;
  // Anything but 1 counts as off, so a stored 2 or -1 becomes 0.
  if (c.HideForecastButton != 1) c.HideForecastButton = 0;
  correctListFont(c);

  for (int p = 1; p <= np; ++p) {
    b.ParamFullNames(p) = r.variant();
    for (int k = 1; k <= nq; ++k) b.StateFullNames.set(p, k, r.variant());
  }

  correctListWindowHeight(c);
}

// ---- base options section ----

void writeBaseOptionsSection(Session& s, ItemWriter& w) {
  const BaseSettings& c = s.baseSettings;
  SettingsLineWriter l(w);
  optionsFields(l, c);
}

void readBaseOptionsSection(Session& s, ItemReader& r) {
  // Up to version 140 nothing is consumed and no correction is made, so the options stay as they
  // were.
  if (s.storage.FileVersion <= 140) return;
  BaseSettings& c = s.baseSettings;
  SettingsLineReader l(r);
  optionsFields(l, c);

  correctOptions(c, s.base.ParamCount);
}

}  // namespace model
