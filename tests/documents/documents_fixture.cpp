/*
 * Builds small .xlsx and .docx files on disk for tests and reads single cells or package parts
 * back for checking. Spreadsheets go through libxlsxwriter, while documents are assembled from raw
 * XML parts, with bookmarkParagraph and tableXml yielding fragments that fit into the body given
 * to writeDocx. The writers report failure through fatal assertions, which leave only the writer
 * itself, and the readers through their return value.
 */
#include "documents_fixture.h"

#include <xlsxwriter.h>

namespace documents_tests {

void writeTemplate(const std::string& path, const std::vector<TemplateCell>& cells, int sheets, int active) {
  lxw_workbook* wb = workbook_new(path.c_str());
  ASSERT_NE(wb, nullptr);
  for (int k = 0; k < sheets; ++k) {
    const std::string name = "Лист" + std::to_string(k + 1);
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.c_str());
    // Only the sheet at the zero-based index active gets cells; the others stay blank, so reading
    // the wrong sheet shows up.
    if (k != active) continue;
    worksheet_activate(ws);
    for (const auto& c : cells) {
      // Template cells count from 1 and libxlsxwriter from 0: row 3, column 2 becomes (2, 1),
      // which is B3.
      const auto r = static_cast<lxw_row_t>(c.row - 1);
      const auto col = static_cast<lxw_col_t>(c.column - 1);
      // A non-empty formula wins, and the cell's text is then ignored.
      if (!c.formula.empty()) worksheet_write_formula(ws, r, col, c.formula.c_str(), nullptr);
      else worksheet_write_string(ws, r, col, c.text.c_str(), nullptr);
    }
  }
  // libxlsxwriter writes the file only on close, so an unwritable path surfaces here.
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

void writeDocx(const std::string& path, const std::string& bodyXml) {
  office::ZipPackage p;
  p.setPart(
      "[Content_Types].xml",
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
      R"(</Types>)");
  p.setPart(
      "_rels/.rels",
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
      R"(</Relationships>)");
  // bodyXml goes in verbatim, so callers must supply well-formed, escaped XML; sectPr has to stay
  // the last child of the body.
  p.setPart("word/document.xml",
            R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
            R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)" +
                bodyXml + R"(<w:sectPr/></w:body></w:document>)");
  ASSERT_TRUE(p.write(path));
}

std::string bookmarkParagraph(const std::string& name, const std::string& text, const std::string& rPr) {
  // Shared across calls so that bookmarks combined in one document get distinct ids.
  static int id = 0;
  const std::string n = std::to_string(++id);
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + name + ": </w:t></w:r><w:bookmarkStart w:id=\"" + n +
         "\" w:name=\"" + name + "\"/><w:r>" + rPr + "<w:t>" + text + "</w:t></w:r><w:bookmarkEnd w:id=\"" + n +
         "\"/></w:p>";
}

// Each cell holds its 1-based position, so row 2, column 3 reads "2.3".
std::string tableXml(int rows, int columns) {
  std::string x = "<w:tbl><w:tblPr/>";
  for (int r = 1; r <= rows; ++r) {
    x += "<w:tr>";
    for (int c = 1; c <= columns; ++c)
      x += "<w:tc><w:tcPr/><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:i/></w:rPr><w:t>" +
           std::to_string(r) + "." + std::to_string(c) + "</w:t></w:r></w:p></w:tc>";
    x += "</w:tr>";
  }
  return x + "</w:tbl>";
}

std::string cellOf(const std::string& path, int row, int column) {
  auto wb = office::XlsxWorkbook::open(path);
  // The marker text keeps an unopened workbook distinct from an empty cell.
  return wb ? wb->cellText(row, column) : std::string("<no workbook>");
}

std::string partOf(const std::string& path, const std::string& part) {
  auto p = office::ZipPackage::read(path);
  // An unreadable package, an absent part and an empty part all give an empty string.
  if (!p || !p->part(part)) return {};
  return *p->part(part);
}

}  // namespace documents_tests
