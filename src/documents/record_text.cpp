/*
 * Composes the current record into labels, either from the card page's positions or from the
 * document's print order, and turns labels into copy text. That text goes to the network folder or
 * to the editor file, in both cases converted to Windows-1251 and given a final line end. The
 * composing functions only read the session; the store functions at the end write edited headers
 * back to the settings, page headers and document table. Values come from CurrentRecord, so it
 * must be set before composing.
 */
#include "documents/record_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "documents/document_table.h"
#include "documents/state.h"
#include "model/atomic_file.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "model/twips.h"
#include "services/value_format.h"

namespace documents {

const char* const kEditorFailed = "Ошибка - проверьте настройки этого окна (путь к редактору)";

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kLongValue = 60;  // characters from which a value is laid out as a paragraph

// An unknown parameter or record yields a shared empty cell, so callers can take a reference and
// test its length without checking bounds themselves.
const model::Cell& storedValue(const model::Session& s, int p) {
  static const model::Cell empty;
  const model::Base& b = s.base;
  const std::int32_t r = s.work.CurrentRecord;
  if (p < 0 || !b.ValueTable.inBounds(p, r)) return empty;
  return b.ValueTable(p, r);
}

std::string displayText(const model::Session& s, int p) { return services::formatValueText(s, storedValue(s, p), p); }

std::string nameOf(const model::Vec<model::Cell>& names, int p) {
  if (p < 0 || p > names.upper()) return {};
  return model::cellText(names(p));
}

std::string fullName(const model::Session& s, int p) { return nameOf(s.base.ParamFullNames, p); }

// The name part of a body line by the layout: short name, full name or none, then two blanks.
std::string namePart(const model::Session& s, int p) {
  switch (s.windowOptions.RecordTextLayout) {
    case 0: return nameOf(s.base.ParamNames, p) + "  ";
    case 1: return fullName(s, p) + "  ";
    default: return "  ";
  }
}

// A signature line: the parameter's full name, the text and the value, nothing between them.
// A parameter the base no longer has gives an empty line.
std::string signatureLine(const model::Session& s, std::int16_t on, int p, const std::string& text) {
  if (on != 1 || p < 0 || p > s.base.ParamCount) return {};
  return fullName(s, p) + text + displayText(s, p);
}

// Step 2 and step 4 of both compositions: the record line and the signature lines.
void recordLineAndSignatures(const model::Session& s, RecordTextLabels& out) {
  const model::BaseSettings& c = s.baseSettings;
  out.name = "  " + displayText(s, 0);
  out.id = displayText(s, 1);
  out.dateShown = c.NoDateOnPrint != 1;
  out.date = displayText(s, 2);
  out.signature1 = signatureLine(s, c.Signature1On, c.Signature1Param, c.Signature1Text);
  out.signature2 = signatureLine(s, c.Signature2On, c.Signature2Param, c.Signature2Text);
}

std::string trimmed(const std::string& text) { return std::string(model::trimSpaces(text)); }

// The third header is followed by a blank line, and each signature is indented by 20 blanks. An
// empty signature still leaves its indented line, so the shape of the text stays the same.
std::string copyText(const RecordTextLabels& l, const std::string& editText, bool recordLine) {
  std::string t =
      trimmed(l.headers[0]) + kCrLf + kCrLf + trimmed(l.headers[1]) + kCrLf + trimmed(l.headers[2]) + kCrLf + kCrLf;
  if (recordLine) t += l.id + "     " + l.name + kCrLf + kCrLf;
  t += editText + kCrLf + kCrLf + std::string(20, ' ') + l.signature1 + kCrLf + kCrLf + std::string(20, ' ') +
       l.signature2;
  return t;
}

// The document's name in the document table (field 0 of parameter 0).
void storeDocumentName(model::Session& s, const std::string& text) {
  model::Base& b = s.base;
  const int d = s.documents.DocumentIndex;
  if (d < 0 || d > b.DocumentTable.upper2() || b.DocumentTable.upper3() < 0) return;
  b.DocumentTable(Field::Name, d, 0) = model::Cell::text(text);
}

void storePagePrintHeader(model::Session& s, int page, const std::string& text) {
  model::Base& b = s.base;
  if (page < 0 || page > b.PagePrintHeader.upper()) return;
  b.PagePrintHeader(page) = text;
}

}  // namespace

RecordTextLabels FillCardPreview(const model::Session& s) {
  const model::Base& b = s.base;
  const model::BaseSettings& c = s.baseSettings;
  const int page = s.work.CurrentCardPage;
  RecordTextLabels out;
  out.headers[0] = c.PrintOrganisation;
  out.headers[1] = c.PrintDepartment;
  // A page without a stored header leaves the third header empty; no substitute text is used,
  // unlike in CET_ZRT2.
  if (page >= 0 && page <= b.PagePrintHeader.upper()) out.headers[2] = b.PagePrintHeader(page);
  recordLineAndSignatures(s, out);
  if (page < 0 || page > b.PageColumns.upper2()) return out;
  // The page's position count is capped by the table's own bound, so a larger count cannot index
  // past it.
  const int last = std::min<int>(s.serviceState.PagePositionCount, b.PageColumns.upper1());
  for (int i = 3; i <= last; ++i) {
    const int p = b.PageColumns(i, page);
    // A signature parameter already stands in its signature line. The test for above 0 keeps a
    // setting of 0 from hiding parameter 0.
    if ((p == c.Signature1Param && c.Signature1Param > 0) || (p == c.Signature2Param && c.Signature2Param > 0))
      continue;
    if (storedValue(s, p).length() == 0) continue;
    // The row and column serve only as a test here: both must be above 0, but the order of lines
    // follows the position index i.
    const bool placed = b.PageExcelRow.inBounds(i, page) && b.PageExcelColumn.inBounds(i, page) &&
                        b.PageExcelRow(i, page) > 0 && b.PageExcelColumn(i, page) > 0;
    if (!placed) continue;
    const std::string full = fullName(s, p);
    const std::string v = displayText(s, p);
    // The full name chooses the branch even when the layout prints the short one. In layout 0,
    // short name T and value 36.6 give "T  :    36.6".
    if (model::charCount(full) > 1) {
      if (model::charCount(v) < kLongValue) {
        out.body += namePart(s, p) + ":    " + v + kCrLf;
      } else {
        // The heading of a long value is the full name in each layout, indented by 30 blanks and
        // set between blank lines.
        out.body += kCrLf + std::string(30, ' ') + full + kCrLf + kCrLf + v + kCrLf + kCrLf;
      }
    } else {
      // A name of one character marks the value: "-" opens a paragraph, "=" sets it apart.
      if (full == "-" || full == "=") out.body += kCrLf;
      // A one-character name is not printed, nor is an empty one: the value stands alone on its
      // line.
      out.body += v + kCrLf;
      if (full == "=") out.body += kCrLf;
    }
  }
  return out;
}

RecordTextLabels CET_ZRT2(const model::Session& s, const std::string& separatorBox) {
  const model::Base& b = s.base;
  const model::BaseSettings& c = s.baseSettings;
  const documents::DocumentState& d = s.documents;
  RecordTextLabels out;
  // The substitute texts become part of the labels, so a copy or export made from them contains
  // them as well.
  out.headers[0] = c.PrintOrganisation.empty() ? "Название организации" : c.PrintOrganisation;
  out.headers[1] = c.PrintDepartment.empty() ? "Название отделения, тел." : c.PrintDepartment;
  out.headers[2] = d.DocumentName;
  recordLineAndSignatures(s, out);
  // The stored setting wins; the box's text counts only while the setting is empty.
  const std::string& separator = c.RecordTextSeparator.empty() ? separatorBox : c.RecordTextSeparator;
  const int layout = s.windowOptions.RecordTextLayout;
  // PrintOrder is read from index 1, so its last usable index is size - 1; an empty list gives -1
  // and the loop does not run.
  const int count = std::min<int>(d.PrintOrderCount, static_cast<int>(d.PrintOrder.size()) - 1);
  for (int i = 1; i <= count; ++i) {
    const int p = d.PrintOrder[static_cast<std::size_t>(i)];
    // Parameter 0 is left out along with numbers beyond ParamCount; it already appears in the
    // record line. Signature parameters are not filtered here, unlike on the card page.
    if (p < 1 || p > b.ParamCount) continue;
    if (storedValue(s, p).length() == 0) continue;
    const std::string name = namePart(s, p);
    const std::string v = displayText(s, p);
    // A value of 59 characters stays on one line, one of 60 becomes a paragraph. With short name
    // T, separator "   -   " and value 36.6 the line is "T     -   36.6", as namePart adds two
    // blanks of its own.
    if (model::charCount(v) < kLongValue) {
      out.body += name + separator + v + kCrLf;
    } else {
      // In other layouts the name part is only two blanks, so no heading line is printed.
      if (layout == 0 || layout == 1) out.body += kCrLf + std::string(30, ' ') + name + kCrLf;
      out.body += kCrLf + v + kCrLf + kCrLf;
    }
  }
  return out;
}

std::string copyTextWithRecordLine(const RecordTextLabels& labels, const std::string& editText) {
  return copyText(labels, editText, true);
}

std::string copyTextWithoutRecordLine(const RecordTextLabels& labels, const std::string& editText) {
  return copyText(labels, editText, false);
}

std::optional<std::string> recordTextFilePath(const model::Session& s) {
  const std::string& folder = s.baseSettings.NetworkExportFolder;
  const std::string id = displayText(s, 1);
  if (folder.empty() || id.empty()) return std::nullopt;
  return services::fileInFolder(s.paths().localPath(folder),
                                services::FileSafeId(id) + "-" + s.documents.DocumentName + ".txt");
}

bool writeRecordTextFile(model::Session& s, const std::string& copyText) {
  // Set before the path is known, so the request stays recorded when the write fails and
  // exportOnActivation can still ask for it on a later activation.
  s.documents.OwnDocRequested = 1;
  const auto path = recordTextFilePath(s);
  return path && model::replaceFileContents(*path, model::utf8ToCp1251(copyText + kCrLf));
}

bool exportOnActivation(const model::Session& s) {
  // Any value of OwnDocAutoExportOff up to 0, negative ones included, leaves the automatic export
  // on.
  return s.documents.OwnDocRequested == 1 && s.baseSettings.OwnDocAutoExportOff <= 0 && s.baseSettings.GisExport == 1;
}

std::string editorFilePath(const model::Session& s) { return s.paths().fastFolder() + "/FWordPad.txt"; }

bool writeEditorFile(const model::Session& s, const std::string& copyText) {
  const std::string path = editorFilePath(s);
  std::error_code ec;
  // The result is not checked here: without the folder the replacement below cannot succeed, and
  // that is what reports the failure.
  std::filesystem::create_directories(s.paths().fastFolder(), ec);
  // A new file is made readable by the user only before it is filled; the replacement keeps
  // the old file's permission bits.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  // A negative descriptor is no error at this point, as it is the normal outcome when the file
  // already exists.
  if (fd >= 0) ::close(fd);
  if (!model::replaceFileContents(path, model::utf8ToCp1251(copyText + kCrLf))) return false;
  // Narrows the bits of a file that existed before with wider ones. If this fails the function
  // returns false although the text was written, and openInTextEditor then starts no editor.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  return !ec;
}

namespace {

// The editor named by the setting when it is a program on this computer; the stored path of the
// other system's editor and an empty setting name none.
std::optional<std::string> editorProgram(const std::string& setting) {
  // A backslash anywhere in the setting rules it out, and the desktop's default program is used
  // instead.
  if (setting.empty() || setting.find('\\') != std::string::npos) return std::nullopt;
  std::error_code ec;
  const auto status = std::filesystem::status(setting, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return std::nullopt;
  // Being a regular file is not enough: without execute permission the setting counts as naming no
  // program.
  if (::access(setting.c_str(), X_OK) != 0) return std::nullopt;
  return setting;
}

}  // namespace

bool openInTextEditor(model::Session& s, const std::string& copyText) {
  bool ok = writeEditorFile(s, copyText);
  if (ok) {
    const std::string file = editorFilePath(s);
    // The choice is made once: if the named program fails to start, the desktop opener is not
    // tried and the message is shown.
    if (const auto program = editorProgram(s.windowOptions.TextEditorPath)) {
      ok = s.processes().start(*program, {file});
    } else {
      ok = s.opener().open(file);
    }
  }
  if (!ok) s.dialogs().message(kEditorFailed);
  return ok;
}

// Step 0 adds half a point and step 1 takes half a point away: 12 becomes 12.5 or 11.5. At 4, a
// further step down stays at 4. maxSize must not be below 4, since std::clamp requires ordered
// bounds.
float fontStep(float size, int step, float maxSize) {
  size += 0.5F - static_cast<float>(step);
  return std::clamp(size, 4.0F, maxSize);
}

// Width and height are handled separately, and only the width has an upper limit. An extent of 0
// by 0 becomes 10800 by 12000, while 900 by 5000 becomes 10800 by 5000.
TwipExtent recordTextWindowExtent(TwipExtent size) {
  if (size.width > model::kMaxTwips) size.width = model::kMaxTwips;
  if (size.width < 1000) size.width = kRecordTextWindowWidth;
  if (size.height < 1000) size.height = 12000;
  return size;
}

void storeDocumentHeader(model::Session& s, int index, const std::string& text) {
  switch (index) {
    case 0: s.baseSettings.PrintOrganisation = text; break;
    case 1: s.baseSettings.PrintDepartment = text; break;
    case 2: storeDocumentName(s, text); break;
    default: break;
  }
}

// Writes the same text to two places, so the header of card page 0 follows the document's name
// whenever this box is stored.
void storePanelThirdHeader(model::Session& s, const std::string& text) {
  storePagePrintHeader(s, 0, text);
  storeDocumentName(s, text);
}

// Index 2 must be caught before storeDocumentHeader, which would store the text as the document's
// name. Indexes other than 0, 1 and 2 change nothing.
void storeCardPageHeader(model::Session& s, int index, const std::string& text) {
  if (index == 2) {
    storePagePrintHeader(s, s.work.CurrentCardPage, text);
  } else {
    storeDocumentHeader(s, index, text);
  }
}

}  // namespace documents
