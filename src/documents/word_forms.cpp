/*
 * Opens, fills, saves and shows Word forms, both as helpers for other document commands and for
 * two whole forms of its own. FillPageForm types a page's values at bookmarks named after the
 * parameters, while FillHistoryForm types into numbered cells of table 1. Both read the current
 * record from ValueTable, save a separate copy through writeForm and show it. The history form's
 * path is kept in s.documents.HistoryDocumentPath, where ShowHistoryForm finds it later.
 */
#include "documents/word_forms.h"

#include <array>
#include <cmath>
#include <filesystem>

#include "documents/document_table.h"
#include "documents/office_context.h"
#include "documents/state.h"
#include "model/clock.h"
#include "model/session.h"
#include "services/card_pages.h"
#include "services/value_format.h"

namespace documents {

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kWordExtensions{".docx", ".doc"};

// Month names as the forms print them: one fixed nominative list, whatever the locale.
constexpr std::array<const char*, 12> kMonths{"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                              "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};

// The destructor clears the busy pointer on every way out, including the early returns.
struct BusyPointer {
  model::Session& s;
  explicit BusyPointer(model::Session& x) : s(x) { s.shell().setBusyPointer(true); }
  ~BusyPointer() { s.shell().setBusyPointer(false); }
};

bool zeroPlace(double row, double column) { return row * column == 0; }

// Cuts the fraction off, so 3.9 gives 3. Values beyond a thousand million either way, and NaN,
// give 0, because converting a double that does not fit an int is undefined.
int whole(double v) { return v > -1e9 && v < 1e9 ? static_cast<int>(v) : 0; }

// Writes the form under name (the template's format kept) and shows it.
bool writeForm(model::Session& s, office::DocxDocument& doc, const std::string& folder, const std::string& name,
               std::string* written = nullptr) {
  // saveWordCopy tells its own failures. The path is handed out only after a successful save, so
  // on false the caller's string is unchanged.
  const auto target = saveWordCopy(s, doc, folder, name);
  if (!target) return false;
  if (written) *written = *target;
  showDocument(s, *target);
  return true;
}

}  // namespace

// Returns the path actually written, which callers need for showing or printing. Every failure is
// told here, so callers just stop on nullopt.
std::optional<std::string> saveWordCopy(model::Session& s, office::DocxDocument& doc, const std::string& folder,
                                        const std::string& name) {
  const auto target = outputFile(folder, name);
  if (!target) {
    tellOffice(s, office::OfficeStatus::CannotWrite, folder + "/" + name);
    return std::nullopt;
  }
  office::OfficeFiles files = officeFiles(s);
  if (const auto status = files.saveDocument(doc, *target); status != office::OfficeStatus::Done) {
    tellOffice(s, status, *target);
    return std::nullopt;
  }
  return target;
}

// A failed opening is told here and gives nullopt, so callers return without a message of their
// own.
std::optional<office::DocxDocument> OpenWordDocument(model::Session& s, const std::string& path) {
  office::OfficeFiles files = officeFiles(s);
  std::optional<office::DocxDocument> doc;
  if (const auto status = files.openDocument(path, doc); status != office::OfficeStatus::Done) {
    tellOffice(s, status, path);
    return std::nullopt;
  }
  return doc;
}

bool WriteWordCell(office::DocxDocument& doc, int table, int row, int column, const std::string& text, int outline,
                   int bold) {
  // Only the value 1 switches a flag on; any other number counts as off. writeCell takes bold
  // before outline, the reverse of this function's own order.
  return doc.writeCell(table, row, column, text, bold == 1, outline == 1);
}

bool WordWriteText(office::DocxDocument& doc, int table, double row, double column, const std::string& text) {
  // A zero row or column means the value has no place in the form. That counts as success, so
  // false is left for a cell the form really lacks.
  if (zeroPlace(row, column)) return true;
  return doc.writeCell(table, whole(row), whole(column), text);
}

bool WriteWordTableCell(office::DocxDocument& doc, int table, double row, double column, const std::string& text) {
  return WordWriteText(doc, table, row, column, text);
}

void ShowWordDocument(model::Session& s, const std::string& path) {
  BusyPointer busy(s);
  // The error_code overload makes a path that cannot be examined count as missing instead of
  // throwing.
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) {
    s.dialogs().message("Отсутствует бланк выборки");
    return;
  }
  showDocument(s, path);
}

// Gives the day without padding, the month name and the year, as in "5.март.2024". Anything but a
// number strictly between 1000 and 3000000 gives an empty string, which callers use to tell that
// it is no date.
std::string longDate(const model::Cell& value) {
  if (!value.isNumber()) return {};
  const double v = value.asNumber();
  if (!(v > 1000 && v < 3e6)) return {};
  int y = 0, m = 0, d = 0;
  model::dateOfDay(static_cast<std::int32_t>(std::floor(v)), y, m, d);
  if (m < 1 || m > 12) return {};
  return std::to_string(d) + "." + kMonths[static_cast<std::size_t>(m - 1)] + "." + std::to_string(y);
}

bool FillPageForm(model::Session& s, int page) {
  BusyPointer busy(s);
  const model::Base& b = s.base;
  if (page < 0 || page > b.PageNames.upper()) return false;
  const std::string& name = b.PageNames(page);
  const std::string folder = s.paths().programFolder();
  const auto path = findNamedFile(folder, name, kWordExtensions);
  if (!path) {
    tellOffice(s, office::OfficeStatus::CannotOpen, folder + "/" + name + ".doc");
    return false;
  }
  auto doc = OpenWordDocument(s, *path);
  if (!doc) return false;
  const std::int32_t record = s.work.CurrentRecord;
  const int last = services::FindLastPageColumn(s, page);
  // Position 0 is included. Positions with an invalid parameter, or with no cell for this record,
  // are passed over.
  for (int i = 0; i <= last && i <= b.PageColumns.upper1(); ++i) {
    const int p = b.PageColumns(i, page);
    if (p < 0 || p > b.ParamCount || !b.ValueTable.inBounds(p, record)) continue;
    const model::Cell& value = b.ValueTable(p, record);
    std::string text;
    if (b.ParamTypes(p) == model::ParamType::Date) {
      text = longDate(value);
      // A date that is no day number types nothing.
      if (text.empty() && !value.isEmpty()) continue;
    } else {
      text = services::formatValueText(s, value, p);
    }
    // An empty value still replaces its bookmark, with a single space. Bookmarks the form does not
    // have are passed over without a message.
    if (text.empty()) text = " ";
    const std::string bookmark = model::cellText(b.ParamNames(p));
    if (doc->hasBookmark(bookmark)) doc->replaceBookmark(bookmark, text);
  }
  // The suffix keeps the template itself from being overwritten, since the copy goes into the same
  // folder: "X.docx" gives "X-2.docx".
  return writeForm(s, *doc, folder, name + "-2" + lowerExtension(*path));
}

bool FillHistoryForm(model::Session& s) {
  model::Base& b = s.base;
  const std::int32_t record = s.work.CurrentRecord;
  // A record without an ID gets no history form, and nothing is told.
  if (!b.ValueTable.inBounds(b.IdColumn, record) || b.ValueTable(b.IdColumn, record).length() == 0) return false;
  if (!s.header.HistoryFolder.empty()) {
    std::error_code ec;
    const std::string history = s.paths().localPath(s.header.HistoryFolder);
    // The history folder is created when missing, but the filled form below is written into the
    // base folder.
    if (!fs::is_directory(history, ec)) fs::create_directories(history, ec);
  }
  if (b.PageNames.upper() < 0) return false;
  const std::string& name = b.PageNames(0);
  const std::string folder = s.storage.paths.BaseFolder;
  const auto path = findNamedFile(folder, name, kWordExtensions);
  if (!path) {
    s.dialogs().message("Нет файла шаблона истории: " + folder + "/" + name + ".DOC");
    return false;
  }
  BusyPointer busy(s);
  auto doc = OpenWordDocument(s, *path);
  if (!doc) return false;
  // j is used both for page 0's places and as the parameter number, without going through
  // PageColumns as FillPageForm does.
  for (int j = 0; j <= b.ParamCount && j <= b.PageExcelRow.upper1(); ++j) {
    const int row = b.PageExcelRow(j, 0);
    if (row <= 0 || !b.ValueTable.inBounds(j, record)) continue;
    const model::Cell& value = b.ValueTable(j, record);
    if (value.length() == 0) continue;
    const int column = b.PageExcelColumn(j, 0);
    // A column of 0 passes as success, because WordWriteText treats it as no place.
    if (!WordWriteText(*doc, 1, row, column, services::formatValueText(s, value, j))) {
      // Nothing is written when the form lacks a cell it should fill.
      s.dialogs().message("В бланке нет ячейки: таблица 1, строка " + std::to_string(row) + ", столбец " +
                          std::to_string(column) + " - " + *path);
      return false;
    }
  }
  std::string written;
  if (!writeForm(s, *doc, folder, name + "2" + lowerExtension(*path), &written)) return false;
  // Set only after a successful save, so a failed run leaves the path of the earlier history
  // document for ShowHistoryForm.
  s.documents.HistoryDocumentPath = written;
  return true;
}

// With no history form made yet the path is empty, and ShowWordDocument tells that the form is
// missing.
void ShowHistoryForm(model::Session& s) { ShowWordDocument(s, s.documents.HistoryDocumentPath); }

void MarkPagesWithForms(model::Session& s) {
  model::Base& b = s.base;
  const std::string folder = s.paths().programFolder();
  // The loop stops at the shortest of the three bounds, so flags beyond it keep their old values.
  // A page gets 1 when either Word extension is found.
  for (int k = 0; k <= b.PageCount && k <= b.PageHasBlank.upper() && k <= b.PageNames.upper(); ++k)
    b.PageHasBlank(k) = findNamedFile(folder, b.PageNames(k), kWordExtensions) ? 1 : 0;
}

}  // namespace documents
