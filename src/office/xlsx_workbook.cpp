/*
 * Edits the active sheet of an .xlsx package in memory and writes the result out as a package
 * again. Opening parses the workbook part, follows the active sheet's relationship id to its part
 * and loads the shared strings as plain text. Cell writes change the parsed sheet and style trees
 * and set flags in Parts, while the package keeps its old bytes until save serializes the changed
 * trees into it. Both cell setters go through emptiedCell, which finds or makes the row and cell
 * in order and records a dropped formula. Save uses that record to remove the calculation chain
 * and to ask for a recalculation.
 */
#include "office/xlsx_workbook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "office/xml_part.h"

namespace office {

namespace {

constexpr const char* kWorkbookPart = "xl/workbook.xml";
constexpr const char* kWorkbookRels = "xl/_rels/workbook.xml.rels";
constexpr const char* kCalcChain = "xl/calcChain.xml";
constexpr const char* kContentTypes = "[Content_Types].xml";
constexpr const char* kStylesPart = "xl/styles.xml";
// The first number format id a workbook may define for itself.
constexpr int kFirstCustomFormat = 164;

// Relationship targets are relative to xl/ unless they start with a slash, and package part names
// carry no leading slash: "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and
// "/xl/worksheets/sheet1.xml" gives the same name.
std::string partPath(const std::string& target) {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  return "xl/" + target;
}

}  // namespace

// Letters are read as digits of a base-26 number without a zero (A = 1, Z = 26), so "AB12" gives 1
// * 26 + 2 = column 28, row 12. Lower case, "$" signs and trailing characters are refused.
bool parseCellReference(std::string_view ref, int& row, int& column) {
  std::size_t i = 0;
  int c = 0;
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
    c = c * 26 + (ref[i++] - 'A' + 1);
    // Checking the bound after each letter, and below after each digit, keeps a long reference
    // from overflowing the int.
    if (c > kLastSheetColumn) return false;
  }
  int r = 0;
  while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9') {
    r = r * 10 + (ref[i++] - '0');
    if (r > kLastSheetRow) return false;
  }
  if (i != ref.size() || c < 1 || r < 1) return false;
  // The outputs are assigned only here, after the whole reference has passed; cellNode relies on
  // its defaults surviving a refusal or an absent reference.
  row = r;
  column = c;
  return true;
}

std::string cellReference(int row, int column) {
  std::string letters;
  // There is no zero digit, hence the c - 1 in both steps. Column 28: 27 % 26 = 1 gives "B", 27 /
  // 26 = 1 goes on to "A", so "AB". Column 26 gives "Z" and ends, as 25 / 26 = 0.
  for (int c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

// Kept out of the header so that its users need no pugixml definitions. The three trees are the
// working copies; the changed flags tell save which of them must replace their bytes in the
// package.
struct XlsxWorkbook::Parts {
  ZipPackage package;
  pugi::xml_document workbook;
  pugi::xml_document sheet;
  std::string sheetPart;
  int active = 0;
  bool sheetChanged = false;
  bool workbookChanged = false;
  // Set when emptiedCell removes a formula and not cleared afterwards; it drives both the removal
  // of the calculation chain and the recalculation request in save.
  bool formulaDropped = false;
  std::vector<std::string> sharedStrings;
  // The styles, read at the first number written; each cell style with a number format added
  // (the style, the format) and the style made for it.
  pugi::xml_document styles;
  bool stylesRead = false;
  bool stylesChanged = false;
  std::map<std::pair<int, std::string>, int> numberStyles;
};

XlsxWorkbook::XlsxWorkbook(std::unique_ptr<Parts> parts) : p_(std::move(parts)) {}
// The destructor and the moves are defaulted here because unique_ptr needs the complete Parts to
// delete it. A moved-from workbook holds no Parts, so its other methods must not be called.
XlsxWorkbook::~XlsxWorkbook() = default;
XlsxWorkbook::XlsxWorkbook(XlsxWorkbook&&) noexcept = default;
XlsxWorkbook& XlsxWorkbook::operator=(XlsxWorkbook&&) noexcept = default;

std::optional<XlsxWorkbook> XlsxWorkbook::open(const std::string& path) {
  auto package = ZipPackage::read(path);
  if (!package) return std::nullopt;
  auto parts = std::make_unique<Parts>();
  parts->package = std::move(*package);
  const std::string* wb = parts->package.part(kWorkbookPart);
  const std::string* rels = parts->package.part(kWorkbookRels);
  if (wb == nullptr || rels == nullptr || !loadXml(parts->workbook, *wb)) return std::nullopt;
  pugi::xml_document relsDoc;
  if (!loadXml(relsDoc, *rels)) return std::nullopt;
  const pugi::xml_node root = parts->workbook.document_element();
  const pugi::xml_node view = firstChildNamed(firstChildNamed(root, "bookViews"), "workbookView");
  // activeTab is a 0-based position among the sheet elements, not a sheet id; when absent it means
  // the first sheet. A position outside the list falls back to 0 below.
  parts->active = view ? view.attribute("activeTab").as_int(0) : 0;
  std::vector<pugi::xml_node> sheets;
  for (pugi::xml_node s = firstChildNamed(root, "sheets").first_child(); s; s = s.next_sibling())
    if (isNamed(s, "sheet")) sheets.push_back(s);
  if (sheets.empty()) return std::nullopt;
  if (parts->active < 0 || parts->active >= static_cast<int>(sheets.size())) parts->active = 0;
  // The sheet names its part only through the relationship id, usually written r:id, which
  // attributeNamed finds whatever the prefix.
  const std::string id = attributeNamed(sheets[static_cast<std::size_t>(parts->active)], "id").value();
  for (pugi::xml_node r = relsDoc.document_element().first_child(); r; r = r.next_sibling())
    if (isNamed(r, "Relationship") && id == r.attribute("Id").value())
      parts->sheetPart = partPath(r.attribute("Target").value());
  const std::string* sheetBytes = parts->package.part(parts->sheetPart);
  if (sheetBytes == nullptr || !loadXml(parts->sheet, *sheetBytes)) return std::nullopt;
  // Shared strings are optional: without the part, or when it does not parse, the list stays empty
  // and cellText gives empty text for cells that refer to it.
  if (const std::string* shared = parts->package.part("xl/sharedStrings.xml")) {
    pugi::xml_document sst;
    if (loadXml(sst, *shared)) {
      for (pugi::xml_node si = sst.document_element().first_child(); si; si = si.next_sibling()) {
        if (!isNamed(si, "si")) continue;
        std::string text;
        // A formatted string is split into runs, each with its own t element, so the pieces are
        // joined. An si without text still adds an empty entry, since cells refer to these strings
        // by position.
        for (pugi::xpath_node t : si.select_nodes(".//*[local-name()='t']")) text += t.node().text().get();
        parts->sharedStrings.push_back(std::move(text));
      }
    }
  }
  return XlsxWorkbook(std::move(parts));
}

std::optional<std::pair<int, int>> XlsxWorkbook::namedCell(const std::string& name) const {
  const pugi::xml_node root = p_->workbook.document_element();
  std::string activeName;
  int k = 0;
  for (pugi::xml_node s = firstChildNamed(root, "sheets").first_child(); s; s = s.next_sibling())
    if (isNamed(s, "sheet") && k++ == p_->active) activeName = s.attribute("name").value();
  for (pugi::xml_node d = firstChildNamed(root, "definedNames").first_child(); d; d = d.next_sibling()) {
    if (!isNamed(d, "definedName") || name != d.attribute("name").value()) continue;
    // A name with localSheetId belongs to one sheet, counted from 0 like activeTab; one that
    // belongs to another sheet is passed over, and the search goes on for a later definition of
    // the same name.
    if (pugi::xml_attribute local = d.attribute("localSheetId"); local && local.as_int(-1) != p_->active) continue;
    const std::string ref = d.text().get();
    // The last "!" is taken because a quoted sheet name may contain one itself.
    const auto bang = ref.rfind('!');
    if (bang == std::string::npos) continue;
    std::string sheet = ref.substr(0, bang);
    if (sheet.size() >= 2 && sheet.front() == '\'' && sheet.back() == '\'') {
      sheet = sheet.substr(1, sheet.size() - 2);
      // Inside quotes an apostrophe is written twice, so 'Bob''s' stands for Bob's. The search
      // resumes after the apostrophe kept, so that it is not paired with the next one.
      for (std::size_t i = sheet.find("''"); i != std::string::npos; i = sheet.find("''", i + 1)) sheet.erase(i, 1);
    }
    if (sheet != activeName) continue;
    std::string cell;
    // The "$" signs are dropped and reading ends at the colon: "$B$3:$D$9" becomes "B3", which is
    // row 3, column 2.
    for (char c : ref.substr(bang + 1)) {
      if (c == ':') break;
      if (c != '$') cell += c;
    }
    int row = 0, column = 0;
    if (parseCellReference(cell, row, column)) return std::make_pair(row, column);
  }
  return std::nullopt;
}

int XlsxWorkbook::sheetCount() const {
  int n = 0;
  for (pugi::xml_node s = firstChildNamed(p_->workbook.document_element(), "sheets").first_child(); s;
       s = s.next_sibling())
    if (isNamed(s, "sheet")) ++n;
  return n;
}

int XlsxWorkbook::activeSheet() const { return p_->active; }

void XlsxWorkbook::hideOtherSheets() {
  int k = 0;
  for (pugi::xml_node s = firstChildNamed(p_->workbook.document_element(), "sheets").first_child(); s;
       s = s.next_sibling()) {
    if (!isNamed(s, "sheet")) continue;
    if (k++ == p_->active) {
      // The active sheet may itself be marked hidden; dropping the mark keeps one sheet visible,
      // which Excel requires of a workbook.
      s.remove_attribute("state");
    } else {
      if (!s.attribute("state")) s.append_attribute("state");
      s.attribute("state").set_value("hidden");
    }
  }
  p_->workbookChanged = true;
}

namespace {

// The row element of row r, made in its place when absent.
pugi::xml_node rowNode(pugi::xml_node sheetData, int r, bool create) {
  // Rows are expected in ascending order, so the first one with a higher number marks the place to
  // insert. A row without an r attribute counts as the one after its predecessor, which is why
  // last is carried along.
  int last = 0;
  for (pugi::xml_node row = sheetData.first_child(); row; row = row.next_sibling()) {
    if (!isNamed(row, "row")) continue;
    const int n = row.attribute("r").as_int(last + 1);
    if (n == r) return row;
    if (n > r) {
      if (!create) return {};
      pugi::xml_node made = sheetData.insert_child_before((prefixOf(sheetData) + "row").c_str(), row);
      made.append_attribute("r").set_value(r);
      return made;
    }
    last = n;
  }
  if (!create) return {};
  pugi::xml_node made = sheetData.append_child((prefixOf(sheetData) + "row").c_str());
  made.append_attribute("r").set_value(r);
  return made;
}

// Works like rowNode, within one row: the cell is found or made in column order, and a cell
// without a reference takes the column after the previous one. With create false nothing is
// changed and an empty node means there is no such cell.
pugi::xml_node cellNode(pugi::xml_node row, int r, int c, bool create) {
  int last = 0;
  for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
    if (!isNamed(cell, "c")) continue;
    int cr = 0, cc = last + 1;
    // A reference beyond the sheet names no cell: it neither matches nor orders the others.
    if (const char* ref = cell.attribute("r").value(); *ref && !parseCellReference(ref, cr, cc)) continue;
    if (cc == c) return cell;
    if (cc > c) {
      if (!create) return {};
      pugi::xml_node made = row.insert_child_before((prefixOf(row) + "c").c_str(), cell);
      made.append_attribute("r").set_value(cellReference(r, c).c_str());
      return made;
    }
    last = cc;
  }
  if (!create) return {};
  pugi::xml_node made = row.append_child((prefixOf(row) + "c").c_str());
  made.append_attribute("r").set_value(cellReference(r, c).c_str());
  return made;
}

}  // namespace

bool XlsxWorkbook::setCellText(int row, int column, const std::string& text) {
  if (row < 1 || row > kLastSheetRow || column < 1 || column > kLastSheetColumn) return false;
  pugi::xml_node cell = emptiedCell(row, column);
  const std::string prefix = prefixOf(cell);
  if (!cell.attribute("t")) cell.append_attribute("t");
  cell.attribute("t").set_value("inlineStr");
  // The element goes in front of an extLst that emptiedCell may have kept. Writing the text inline
  // leaves the shared string table alone, so other cells using the old string are unaffected.
  pugi::xml_node t = cell.prepend_child((prefix + "is").c_str()).append_child((prefix + "t").c_str());
  // Without this attribute leading and trailing spaces of the text could be lost when the sheet is
  // read.
  t.append_attribute("xml:space").set_value("preserve");
  t.text().set(text.c_str());
  return true;
}

pugi::xml_node XlsxWorkbook::emptiedCell(int row, int column) {
  pugi::xml_node sheetData = firstChildNamed(p_->sheet.document_element(), "sheetData");
  if (!sheetData)
    sheetData =
        p_->sheet.document_element().append_child((prefixOf(p_->sheet.document_element()) + "sheetData").c_str());
  pugi::xml_node rowElement = rowNode(sheetData, row, true);
  // The row's hint of its first and last cell would no longer hold.
  rowElement.remove_attribute("spans");
  pugi::xml_node cell = cellNode(rowElement, row, column, true);
  // The next sibling is fetched before the removal, since a removed node can no longer lead to it.
  for (pugi::xml_node child = cell.first_child(); child;) {
    pugi::xml_node next = child.next_sibling();
    if (isNamed(child, "f")) p_->formulaDropped = true;
    if (!isNamed(child, "extLst")) cell.remove_child(child);
    child = next;
  }
  // These attributes describe the old content: its type and its cell and value metadata. A stale
  // type would make the new value be read wrongly; the style attribute s stays.
  cell.remove_attribute("t");
  cell.remove_attribute("cm");
  cell.remove_attribute("vm");
  p_->sheetChanged = true;
  return cell;
}

// Cells refer to styles by position in cellXfs, so the new style is a copy of the old one added at
// the end, where it shifts no existing index. The result is remembered by style and format, so a
// column of dates with one style gets a single new entry.
std::optional<int> XlsxWorkbook::numberStyle(int style, const std::string& numberFormat) {
  if (const auto known = p_->numberStyles.find({style, numberFormat}); known != p_->numberStyles.end())
    return known->second;
  if (!p_->stylesRead) {
    // Marked before the attempt, so that missing or broken styles are not loaded again for each
    // number; the tree is then empty and the calls return nullopt below.
    p_->stylesRead = true;
    const std::string* bytes = p_->package.part(kStylesPart);
    if (bytes == nullptr || !loadXml(p_->styles, *bytes)) p_->styles.reset();
  }
  pugi::xml_node root = p_->styles.document_element();
  pugi::xml_node cellXfs = firstChildNamed(root, "cellXfs");
  if (!root || !cellXfs) return std::nullopt;
  // The format's id: the workbook's own when it has this format, else a new one.
  pugi::xml_node numFmts = firstChildNamed(root, "numFmts");
  // Starting at 163 makes the first new id 164 when the workbook defines no formats; with 164 and
  // 170 in use the new one is 171.
  int formatId = 0, lastId = kFirstCustomFormat - 1;
  for (pugi::xml_node f = numFmts.first_child(); f; f = f.next_sibling()) {
    if (!isNamed(f, "numFmt")) continue;
    const int id = f.attribute("numFmtId").as_int();
    lastId = std::max(lastId, id);
    if (numberFormat == f.attribute("formatCode").value()) formatId = id;
  }
  const std::string prefix = prefixOf(root);
  if (formatId == 0) {
    // The formats stand first in the style sheet.
    if (!numFmts) numFmts = root.prepend_child((prefix + "numFmts").c_str());
    formatId = lastId + 1;
    pugi::xml_node f = numFmts.append_child((prefix + "numFmt").c_str());
    f.append_attribute("numFmtId").set_value(formatId);
    f.append_attribute("formatCode").set_value(numberFormat.c_str());
    int n = 0;
    for (pugi::xml_node c = numFmts.first_child(); c; c = c.next_sibling()) n += isNamed(c, "numFmt") ? 1 : 0;
    if (!numFmts.attribute("count")) numFmts.append_attribute("count");
    numFmts.attribute("count").set_value(n);
  }
  std::vector<pugi::xml_node> xfs;
  for (pugi::xml_node x = cellXfs.first_child(); x; x = x.next_sibling())
    if (isNamed(x, "xf")) xfs.push_back(x);
  if (xfs.empty()) return std::nullopt;
  // A style index outside the list falls back to the first style, the one a cell without an s
  // attribute has.
  const pugi::xml_node base =
      style >= 0 && style < static_cast<int>(xfs.size()) ? xfs[static_cast<std::size_t>(style)] : xfs[0];
  pugi::xml_node made = cellXfs.insert_copy_after(base, xfs.back());
  for (const char* name : {"numFmtId", "applyNumberFormat"})
    if (!made.attribute(name)) made.append_attribute(name);
  made.attribute("numFmtId").set_value(formatId);
  made.attribute("applyNumberFormat").set_value(1);
  if (!cellXfs.attribute("count")) cellXfs.append_attribute("count");
  cellXfs.attribute("count").set_value(static_cast<int>(xfs.size()) + 1);
  p_->stylesChanged = true;
  // Positions count from 0, so the old number of styles is the new one's index: with 12 styles the
  // copy gets index 12 and the count becomes 13.
  const int index = static_cast<int>(xfs.size());
  p_->numberStyles[{style, numberFormat}] = index;
  return index;
}

bool XlsxWorkbook::setCellNumber(int row, int column, double value, const std::string& numberFormat) {
  if (row < 1 || row > kLastSheetRow || column < 1 || column > kLastSheetColumn || !std::isfinite(value)) return false;
  int style = 0;
  // Only a lookup: nothing is created yet, because numberStyle may still fail and the sheet must
  // then be unchanged. An absent cell starts from style 0.
  if (const pugi::xml_node r = rowNode(firstChildNamed(p_->sheet.document_element(), "sheetData"), row, false))
    if (const pugi::xml_node c = cellNode(r, row, column, false)) style = c.attribute("s").as_int(0);
  const auto made = numberStyle(style, numberFormat);
  if (!made) return false;
  pugi::xml_node cell = emptiedCell(row, column);
  if (!cell.attribute("s")) cell.append_attribute("s");
  cell.attribute("s").set_value(*made);
  char text[40];
  // Seventeen significant digits bring back exactly the same double when read; the longest such
  // text, with sign and exponent, fits the buffer easily.
  std::snprintf(text, sizeof text, "%.17g", value);
  cell.prepend_child((prefixOf(cell) + "v").c_str()).text().set(text);
  return true;
}

std::string XlsxWorkbook::cellText(int row, int column) const {
  const pugi::xml_node sheetData = firstChildNamed(p_->sheet.document_element(), "sheetData");
  const pugi::xml_node r = rowNode(sheetData, row, false);
  if (!r) return {};
  const pugi::xml_node c = cellNode(r, row, column, false);
  if (!c) return {};
  const std::string type = c.attribute("t").value();
  if (type == "inlineStr") {
    std::string text;
    for (pugi::xpath_node t : c.select_nodes(".//*[local-name()='t']")) text += t.node().text().get();
    return text;
  }
  const std::string v = firstChildNamed(c, "v").text().get();
  // For type "s" the value is a 0-based index into the shared strings, so "3" means the fourth; an
  // index past the end gives empty text. Other types, such as numbers, booleans and errors, return
  // the stored value unformatted, so a date comes back as its number.
  if (type == "s") {
    const auto k = static_cast<std::size_t>(std::strtoul(v.c_str(), nullptr, 10));
    return k < p_->sharedStrings.size() ? p_->sharedStrings[k] : std::string();
  }
  return v;
}

bool XlsxWorkbook::save(const std::string& path) {
  if (p_->sheetChanged) p_->package.setPart(p_->sheetPart, saveXml(p_->sheet));
  if (p_->stylesChanged) p_->package.setPart(kStylesPart, saveXml(p_->styles));
  // The chain is named in three places, its own part, the workbook's relationships and the content
  // types, and all must go together, or the package would refer to a part it does not hold.
  if (p_->formulaDropped && p_->package.hasPart(kCalcChain)) {
    // The chain lists the formula cells in calculation order; a stale one is a damaged file.
    p_->package.removePart(kCalcChain);
    pugi::xml_document rels;
    // The relationships part can be dereferenced directly, since open refuses a workbook without
    // it.
    if (loadXml(rels, *p_->package.part(kWorkbookRels))) {
      for (pugi::xml_node r = rels.document_element().first_child(); r;) {
        pugi::xml_node next = r.next_sibling();
        // Only the ending is compared, as the target may be relative or start from the package
        // root.
        if (std::string_view(r.attribute("Target").value()).ends_with("calcChain.xml"))
          rels.document_element().remove_child(r);
        r = next;
      }
      p_->package.setPart(kWorkbookRels, saveXml(rels));
    }
    pugi::xml_document types;
    if (const std::string* bytes = p_->package.part(kContentTypes); bytes && loadXml(types, *bytes)) {
      for (pugi::xml_node o = types.document_element().first_child(); o;) {
        pugi::xml_node next = o.next_sibling();
        if (std::string_view(o.attribute("PartName").value()).ends_with("calcChain.xml"))
          types.document_element().remove_child(o);
        o = next;
      }
      p_->package.setPart(kContentTypes, saveXml(types));
    }
  }
  if (p_->formulaDropped) {
    // Excel recalculates the formulas that remain when the copy is opened.
    pugi::xml_node root = p_->workbook.document_element();
    pugi::xml_node calc = firstChildNamed(root, "calcPr");
    if (!calc) calc = root.append_child((prefixOf(root) + "calcPr").c_str());
    if (!calc.attribute("fullCalcOnLoad")) calc.append_attribute("fullCalcOnLoad");
    calc.attribute("fullCalcOnLoad").set_value("1");
    p_->workbookChanged = true;
  }
  // Must come after the recalculation step, which may itself change the workbook tree.
  if (p_->workbookChanged) p_->package.setPart(kWorkbookPart, saveXml(p_->workbook));
  return p_->package.write(path);
}

}  // namespace office
