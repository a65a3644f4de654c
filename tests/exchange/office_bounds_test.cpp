// Office files that claim or inflate to far more than a real one: each is refused at once, in
// little memory, while a real workbook of 10,000 records of 201 cells still imports.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "office/docx_document.h"
#include "office/zip_package.h"
#include "exchange/exchange_fixture.h"
#include "exchange/workbook_source.h"
#include "support/minimal_workbook.h"

namespace {

// A zip archive written byte by byte, so that a part may claim a size it does not have.
struct ZipEntry {
  std::string name;
  std::string deflated;  // raw deflate data
  std::uint32_t crc = 0;
  std::uint64_t size = 0;  // the size the archive claims for the part
};

std::string rawDeflate(std::string_view bytes, int flush) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out(deflateBound(&z, bytes.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, flush);
  out.erase(static_cast<std::size_t>(z.total_out));
  deflateEnd(&z);
  return out;
}

ZipEntry entryOf(const std::string& name, std::string_view bytes) {
  ZipEntry e{name, rawDeflate(bytes, Z_FINISH), 0, bytes.size()};
  e.crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
  return e;
}

void put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

void writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  std::string out, directory;
  for (const ZipEntry& e : entries) {
    const auto offset = static_cast<std::uint32_t>(out.size());
    const auto head = [&](std::string& to) {
      put16(to, 20);    // version needed
      put16(to, 0);     // flags
      put16(to, 8);     // deflated
      put16(to, 0);     // time
      put16(to, 0x21);  // date
      put32(to, e.crc);
      put32(to, static_cast<std::uint32_t>(e.deflated.size()));
      put32(to, static_cast<std::uint32_t>(e.size));
      put16(to, static_cast<std::uint32_t>(e.name.size()));
      put16(to, 0);  // extra
    };
    put32(out, 0x04034b50);
    head(out);
    out += e.name;
    out += e.deflated;
    put32(directory, 0x02014b50);
    put16(directory, 20);  // made by
    head(directory);
    put16(directory, 0);  // comment
    put16(directory, 0);  // disk
    put16(directory, 0);  // internal attributes
    put32(directory, 0);  // external attributes
    put32(directory, offset);
    directory += e.name;
  }
  const auto directoryOffset = static_cast<std::uint32_t>(out.size());
  out += directory;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<std::uint32_t>(entries.size()));
  put16(out, static_cast<std::uint32_t>(entries.size()));
  put32(out, static_cast<std::uint32_t>(directory.size()));
  put32(out, directoryOffset);
  put16(out, 0);
  testing_support::writeBytes(path, out);
}

const char* const kSheetXml =
    R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
    R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>)";

std::vector<ZipEntry> workbookParts() {
  return {entryOf("xl/workbook.xml", testing_support::kMinimalWorkbookXml),
          entryOf("xl/_rels/workbook.xml.rels", testing_support::kMinimalWorkbookRelsXml),
          entryOf("xl/worksheets/sheet1.xml", kSheetXml)};
}

// A workbook of 1.7 KB whose sheet claims 4 GB.
void writeClaimingWorkbook(const std::string& path) {
  auto parts = workbookParts();
  parts[2].size = 0xFFFFFF00u;
  writeZip(path, parts);
}

// A workbook whose shared strings, stored in a few MB, inflate to 1.2 GB: a MB of strings
// deflated once and repeated.
void writeInflatingWorkbook(const std::string& path) {
  const std::string head =
      R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
  const std::string tail = "</sst>";
  std::string chunk;
  while (chunk.size() < (1u << 20)) chunk += "<si><t>строка</t></si>";
  const std::size_t repeats = 1200000000 / chunk.size();
  ZipEntry e{"xl/sharedStrings.xml", rawDeflate(head, Z_FULL_FLUSH), 0, 0};
  const std::string piece = rawDeflate(chunk, Z_FULL_FLUSH);
  for (std::size_t i = 0; i < repeats; ++i) e.deflated += piece;
  e.deflated += rawDeflate(tail, Z_FINISH);
  const auto crcOf = [](const std::string& s) {
    return crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size()));
  };
  uLong crc = crcOf(head);
  const uLong chunkCrc = crcOf(chunk);
  for (std::size_t i = 0; i < repeats; ++i) crc = crc32_combine(crc, chunkCrc, static_cast<z_off_t>(chunk.size()));
  crc = crc32_combine(crc, crcOf(tail), static_cast<z_off_t>(tail.size()));
  e.crc = static_cast<std::uint32_t>(crc);
  e.size = head.size() + repeats * chunk.size() + tail.size();
  auto parts = workbookParts();
  parts.push_back(std::move(e));
  writeZip(path, parts);
}

// A document of 1.5 KB whose body claims 2.4 GB.
void writeClaimingDocument(const std::string& path) {
  ZipEntry body = entryOf(
      "word/document.xml",
      R"(<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
      R"(<w:body><w:p><w:r><w:t>текст</w:t></w:r></w:p></w:body></w:document>)");
  body.size = 2400000000u;
  writeZip(path, {entryOf("[Content_Types].xml", R"(<?xml version="1.0"?><Types/>)"), body});
}

// Runs work in a child process whose address space may grow by 100 MB at most, and tells
// whether work held (returned true) within a second and the memory. A refusal takes a few ms,
// some 50 on a heavily loaded machine: the second is more than ten times that.
bool refusedInBounds(const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    const std::uint64_t limit = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) + (100ull << 20);
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_AS, &r);
    const auto start = std::chrono::steady_clock::now();
    bool ok = false;
    try {
      ok = work();
    } catch (...) { _exit(3); }
    const bool quick = std::chrono::steady_clock::now() - start < std::chrono::seconds(1);
    _exit(!ok ? 1 : quick ? 0 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_NE(WEXITSTATUS(status), 2) << "took a second or more";
  EXPECT_NE(WEXITSTATUS(status), 3) << "ran out of memory";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct OfficeFileBounds : exchange_fixture::ImportTest {};

TEST_F(OfficeFileBounds, FilesThatClaimOrInflateToGigabytesAreRefusedAtOnce) {
  const std::string claiming = dir.file("claims.xlsx"), inflating = dir.file("inflates.xlsx"),
                    document = dir.file("claims.docx");
  writeClaimingWorkbook(claiming);
  writeInflatingWorkbook(inflating);
  writeClaimingDocument(document);
  EXPECT_LT(std::filesystem::file_size(claiming), 2000u);
  EXPECT_LT(std::filesystem::file_size(document), 2000u);
  EXPECT_LT(std::filesystem::file_size(inflating), 8u << 20);
  for (const std::string& workbook : {claiming, inflating}) {
    SCOPED_TRACE(workbook);
    EXPECT_TRUE(refusedInBounds([&] {
      dialogs().shown.clear();
      const bool imported = exchange::importWorkbookBlock(s(), *import, workbook, "1", "10", "1", "5");
      return !imported && dialogs().texts() == std::vector<std::string>{exchange::tooLargeFileText(workbook)};
    }));
  }
  EXPECT_TRUE(refusedInBounds([&] { return !office::DocxDocument::open(document).has_value(); }));
}

// A long text of one letter deflates some thousand times; what bounds a part is the size it
// inflates to, so a sheet of one 1 MB text imports whole.
TEST_F(OfficeFileBounds, ASheetThatDeflatesFarButStaysSmallImports) {
  const std::string path = dir.file("long.xlsx");
  const std::string text(1u << 20, 'a');
  const std::string sheet =
      std::string(
          R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)") +
      R"(<row r="1"><c r="A1" t="inlineStr"><is><t>имя</t></is></c><c r="B1" t="inlineStr"><is><t>текст</t></is></c></row>)" +
      R"(<row r="2"><c r="A2" t="inlineStr"><is><t>первый</t></is></c><c r="B2" t="inlineStr"><is><t>)" + text +
      "</t></is></c></row></sheetData></worksheet>";
  auto parts = workbookParts();
  parts[2] = entryOf("xl/worksheets/sheet1.xml", sheet);
  ASSERT_GT(parts[2].size, 500 * parts[2].deflated.size());
  writeZip(path, parts);
  ASSERT_TRUE(exchange::importWorkbookBlock(s(), *import, path, "1", "2", "1", "2"))
      << ::testing::PrintToString(dialogs().texts());
  EXPECT_EQ(import->workTable().value(1, 1), text);
}

// A reference or row number beyond the sheet (a long reference, row 2147483647) is refused,
// never computed past the int it is read into.
TEST_F(OfficeFileBounds, CellReferencesAndRowsBeyondTheSheetAreRefused) {
  const char* sheets[] = {
      R"(<row r="1"><c r="AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA1"><v>1</v></c></row>)",
      R"(<row r="1"><c r="A99999999999999999999"><v>1</v></c></row>)",
      R"(<row r="2147483647"><c><v>1</v></c></row><row><c><v>2</v></c></row>)",
      R"(<row r="1048576"><c r="A1048576"><v>1</v></c></row><row><c><v>2</v></c></row>)",
      R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)",
  };
  for (const char* rows : sheets) {
    SCOPED_TRACE(rows);
    const std::string path = dir.file("refs.xlsx");
    const std::string sheet =
        std::string(
            R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)") +
        rows + "</sheetData></worksheet>";
    writeZip(path, {entryOf("xl/workbook.xml", testing_support::kMinimalWorkbookXml),
                    entryOf("xl/_rels/workbook.xml.rels", testing_support::kMinimalWorkbookRelsXml),
                    entryOf("xl/worksheets/sheet1.xml", sheet)});
    exchange::SourceTable t;
    EXPECT_EQ(exchange::readWorkbookBlock(s(), path, {1, 10, 1, 5}, t), exchange::WorkbookRead::Unreadable);
  }
}

TEST_F(OfficeFileBounds, ARealWorkbookOfTenThousandRecordsOf201CellsImports) {
  const std::string path = dir.file("big.xlsx");
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
  lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
  worksheet_write_string(ws, 0, 0, "ФИО", nullptr);
  for (int c = 1; c <= 200; ++c)
    worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), ("П" + std::to_string(c)).c_str(), nullptr);
  for (int r = 1; r <= 10000; ++r) {
    worksheet_write_string(ws, static_cast<lxw_row_t>(r), 0, ("Пациент " + std::to_string(r)).c_str(), nullptr);
    for (int c = 1; c <= 200; ++c)
      worksheet_write_number(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), (r * 7 + c * 13) % 1000 / 10.0,
                             nullptr);
  }
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
  ASSERT_TRUE(exchange::importWorkbookBlock(s(), *import, path, "1", "10001", "1", "201"))
      << ::testing::PrintToString(dialogs().texts());
  EXPECT_EQ(import->workTable().paramCount(), 200);
  EXPECT_EQ(import->workTable().recordCount(), 10000);
}

}  // namespace
