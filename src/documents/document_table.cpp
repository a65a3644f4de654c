/*
 * Reads the documents table and finds the files its names refer to. Reads through documentField
 * are bounds-checked and give an empty cell outside the table, so callers may pass any index.
 * Loading rebuilds the table in the session's base, and the file lookups work on the folder alone
 * and keep no state.
 */
#include "documents/document_table.h"

#include <filesystem>

#include "model/atomic_file.h"
#include "model/base_companions.h"
#include "model/cp1251.h"
#include "model/item_text.h"
#include "model/record_ids.h"
#include "model/session.h"

namespace documents {

namespace fs = std::filesystem;

double fieldNumber(const model::Cell& cell) {
  if (cell.isEmpty()) return 0;
  if (cell.isNumber()) return cell.asNumber();
  return model::leadingNumber(model::cellText(cell));
}

const model::Cell& documentField(const model::Session& s, int field, int document, int param) {
  // The function returns a reference, so the empty cell has to outlive the call.
  static const model::Cell empty;
  const auto& t = s.base.DocumentTable;
  if (!t.inBounds(field, document, param)) return empty;
  return t(field, document, param);
}

double documentNumber(const model::Session& s, int field, int document, int param) {
  return fieldNumber(documentField(s, field, document, param));
}

std::string documentName(const model::Session& s, int document) {
  return model::cellText(documentField(s, Field::Name, document, 0));
}

bool LoadDocumentTable(model::Session& s) {
  model::Base& b = s.base;
  // The table is emptied before the file is looked for, so a base without the file ends with an
  // empty table and still succeeds.
  b.DocumentTable.redim(kDocumentFields - 1, kLastDocument, b.ParamCapacity);
  const std::string path = model::documentTablePath(s);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return true;
  try {
    const std::string bytes = model::readFileContents(path);
    model::ItemReader r(std::string_view{bytes});
    r.skip(2);
    const double last = r.real();
    // The count comes from the file and must fit the table before it is used as a loop bound. A
    // last parameter of 40 promises 41 * 21 * 11 = 9471 cells.
    if (last < 0 || last > b.ParamCapacity) return false;
    const int n = static_cast<int>(last);
    for (int p = 0; p <= n; ++p)
      for (int d = 0; d <= kLastDocument; ++d)
        for (int f = 0; f < kDocumentFields; ++f) b.DocumentTable(f, d, p) = r.variant();
  } catch (const std::exception&) { return false; }
  // Reached only after the file was read in full; a missing file or a failed read leaves the name
  // as it is.
  model::Cell& firstName = b.DocumentTable(Field::Name, 1, 0);
  if (model::cellText(firstName).empty()) firstName = model::Cell::text("Document - DEMO");
  return true;
}

namespace {

// Both kinds of slash are refused on every platform, so a name such as "a/b.xls" or ".." cannot
// lead the lookup out of its folder.
bool isOneFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<std::string> findOne(const std::string& folder, const std::string& name) {
  if (!isOneFileName(name)) return std::nullopt;
  std::error_code ec;
  const fs::path exact = fs::path(folder) / name;
  if (fs::is_regular_file(exact, ec)) return exact.string();
  const std::string wanted = model::lowerText(name);
  // An unreadable folder sets ec and ends the loop, which gives nullopt rather than an exception.
  // If several names differ only in case, the first one the directory lists is taken.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string candidate = it->path().filename().string();
    if (model::lowerText(candidate) == wanted) return it->path().string();
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> findNamedFile(const std::string& folder, std::string_view stem,
                                         const std::vector<std::string>& extensions) {
  if (folder.empty() || stem.empty()) return std::nullopt;
  if (extensions.empty()) return findOne(folder, std::string(stem));
  for (const std::string& ext : extensions)
    if (auto found = findOne(folder, std::string(stem) + ext)) return found;
  return std::nullopt;
}

std::string lowerExtension(std::string_view path) {
  // The folder part is dropped first, so that a point in it is not taken for the extension:
  // "old.d/Card" gives an empty text, "Card.v2.XLSX" gives ".xlsx".
  const std::string name = fs::path(std::string(path)).filename().string();
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  return model::lowerText(name.substr(dot));
}

}  // namespace documents
