// The Office files: the package itself (a zip archive as it comes), and the parts of a
// workbook (the import and the template filling) and of a document (the template filling).
// The first byte says which: 0 the archive's bytes, 1 the parts of a workbook, 2 the body of
// a document; the parts follow one another, each ended by two NUL bytes.
#include <vector>

#include "office/docx_document.h"
#include "office/xlsx_cells.h"
#include "office/xlsx_workbook.h"
#include "office/zip_package.h"
#include "fuzz_support.h"
#include "support/minimal_workbook.h"

namespace {

std::vector<std::string> partsOf(std::string_view bytes) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = bytes.find(std::string_view("\0\0", 2), start);
    if (end == std::string_view::npos) {
      parts.emplace_back(bytes.substr(start));
      return parts;
    }
    parts.emplace_back(bytes.substr(start, end - start));
    start = end + 2;
  }
}

void readWorkbook(const std::string& path) {
  std::size_t cells = 0;
  office::readSheetBlock(path, 1, 1000, 1, 300, [&](const office::SheetCell& c, bool) { cells += c.text.size(); });
  if (auto wb = office::XlsxWorkbook::open(path)) {
    (void)wb->cellText(1, 1);
    (void)wb->namedCell("name");
    wb->setCellText(2, 2, "текст");
  }
}

void readDocument(const std::string& path) {
  if (auto d = office::DocxDocument::open(path)) {
    (void)d->bodyText();
    d->replaceBookmark("name", "текст");
    if (d->tableCount() > 0) {
      (void)d->cellText(1, 1, 1);
      d->writeCell(1, 1, 1, "x", true, true);
      d->insertRowBefore(1, 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string path = fuzz_support::folder() + "/office.zip";
  switch (data[0] % 3) {
    case 0:
      fuzz_support::writeFile(path, bytes);
      readWorkbook(path);
      readDocument(path);
      break;
    case 1: {
      const std::vector<std::string> parts = partsOf(bytes);
      office::ZipPackage p;
      p.setPart("xl/worksheets/sheet1.xml", parts[0]);
      if (parts.size() > 1) p.setPart("xl/sharedStrings.xml", parts[1]);
      if (parts.size() > 2) p.setPart("xl/styles.xml", parts[2]);
      p.setPart("xl/workbook.xml", parts.size() > 3 ? parts[3] : testing_support::kMinimalWorkbookXml);
      p.setPart("xl/_rels/workbook.xml.rels", testing_support::kMinimalWorkbookRelsXml);
      if (!p.write(path)) return 0;
      readWorkbook(path);
      break;
    }
    default: {
      office::ZipPackage p;
      p.setPart("word/document.xml", std::string(bytes));
      if (!p.write(path)) return 0;
      readDocument(path);
      break;
    }
  }
  return 0;
}
