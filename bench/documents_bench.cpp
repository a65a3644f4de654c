// A record's documents on the stress record of 200 parameters: the print order, the JSON line
// and its file; 400 places filled into a workbook of 1,000 rows and saved; 200 bookmarks and
// three tables of 100 rows filled into a document and saved; the own-format document composed
// and written (under 10 ms); the card page's quick print offscreen (under 200 ms).
#include <benchmark/benchmark.h>

#include <xlsxwriter.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "bench_folder.h"
#include "documents/dispatch.h"
#include "documents/forms/ANKE_ZRT2.h"
#include "documents/document_hosts.h"
#include "documents/document_window.h"
#include "documents/state.h"
#include "documents/summary.h"
#include "documents/template_lists.h"
#include "platform/flex_grid.h"
#include "documents/json_export.h"
#include "office/docx_document.h"
#include "office/xlsx_workbook.h"
#include "office/zip_package.h"
#include "documents/record_text.h"
#include "model/session.h"
#include "platform/window_printer.h"
#include "shell/forms/window_catalogue.h"
#include "stress_base.h"

namespace {

namespace fs = std::filesystem;

const fs::path& benchFolder() { return bench::runFolder("documents"); }

// The application of the windows' benchmarks, offscreen; its arguments outlive it.
std::unique_ptr<QApplication> offscreenApplication() {
  static int argc = 1;
  static char name[16] = "documents_bench";
  static char* argv[2] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QApplication>(argc, argv);
}

void BM_PrintOrderAndJsonOfAStressRecord(benchmark::State& state) {
  model::Session s(model::Paths(benchFolder().string()));
  stress::makeStressBase(s, 100, 200);
  s.base.ParamTypes(0) = model::ParamType::Text;  // as every base read from its file has it
  s.work.CurrentRecord = 50;
  s.documents.DocumentIndex = 1;
  for (int k = 3; k <= 200; ++k) s.base.DocumentTable(6, 1, k) = model::Cell::number(k - 2);
  s.header.JsonFolder = benchFolder().string();
  documents::DocumentHosts hosts;
  bool written = false;
  for (auto _ : state) {
    documents::ShowOwnFormatDocument(s, hosts);
    written = documents::ExportRecordJson(s);
  }
  state.counters["written"] = written ? 1 : 0;
  state.counters["bytes"] = static_cast<double>(documents::RecordJson(s, 50).json.size());
}
BENCHMARK(BM_PrintOrderAndJsonOfAStressRecord)->Unit(benchmark::kMillisecond);

// The own-format document of a stress record with all 200 parameters in its print order,
// composed and written as the record text file.
void BM_RecordTextOfAStressRecord(benchmark::State& state) {
  model::Session s(model::Paths(benchFolder().string()));
  stress::makeStressBase(s, 100, 200);
  s.base.ParamTypes(0) = model::ParamType::Text;
  s.work.CurrentRecord = 50;
  s.documents.PrintOrder.assign(201, -1);
  for (int k = 1; k <= 200; ++k) s.documents.PrintOrder[static_cast<std::size_t>(k)] = k;
  s.documents.PrintOrderCount = 200;
  s.documents.DocumentName = "Выписка";
  s.baseSettings.NetworkExportFolder = benchFolder().string();
  bool written = false;
  for (auto _ : state) {
    const documents::RecordTextLabels labels = documents::CET_ZRT2(s);
    written = documents::writeRecordTextFile(s, documents::copyTextWithRecordLine(labels, labels.body));
  }
  state.counters["written"] = written ? 1 : 0;
}
BENCHMARK(BM_RecordTextOfAStressRecord)->Unit(benchmark::kMillisecond);

// The card's quick print of its page: the card page view loaded unseen, filled from a page of
// 198 placed positions, switched to its print view, rendered into the printer (a fake that
// keeps the image) and unloaded.
void BM_QuickPrintOfTheCardPage(benchmark::State& state) {
  auto app = offscreenApplication();
  platform::ImageWindowPrinter printer;
  platform::setWindowPrinter(&printer);
  {
    model::Session s(model::Paths(benchFolder().string()));
    stress::makeStressBase(s, 100, 200);
    s.base.ParamTypes(0) = model::ParamType::Text;
    s.work.CurrentRecord = 50;
    s.work.CurrentCardPage = 0;
    model::Base& b = s.base;
    for (int i = 3; i <= 200 && i <= b.PageColumns.upper1(); ++i) {
      b.PageColumns(i, 0) = static_cast<std::int16_t>(i);
      b.PageExcelRow(i, 0) = static_cast<std::int16_t>(i);
      b.PageExcelColumn(i, 0) = 1;
    }
    s.serviceState.PagePositionCount = 200;
    shell::registerWindows(platform::windowsOf(s));
    bool printed = false;
    for (auto _ : state) printed = documents::ANKE_ZRT::quickPrint(s);
    state.counters["printed"] = printed ? 1 : 0;
    state.counters["width"] = printer.image.width();
    platform::windowsOf(s).unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  platform::setWindowPrinter(nullptr);
}
BENCHMARK(BM_QuickPrintOfTheCardPage)->Unit(benchmark::kMillisecond);

void BM_FourHundredPlacesIntoAThousandRows(benchmark::State& state) {
  const std::string path = (benchFolder() / "rows.xlsx").string();
  lxw_workbook* wb = workbook_new(path.c_str());
  lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
  for (lxw_row_t r = 0; r < 1000; ++r)
    for (lxw_col_t c = 0; c < 8; ++c) worksheet_write_string(ws, r, c, "шаблон", nullptr);
  workbook_close(wb);
  const std::string out = (benchFolder() / "rows-2.xlsx").string();
  for (auto _ : state) {
    auto book = office::XlsxWorkbook::open(path);
    for (int k = 0; k < 400; ++k) book->setCellText(1 + (k * 37) % 1000, 1 + k % 10, "значение " + std::to_string(k));
    benchmark::DoNotOptimize(book->save(out));
  }
}
BENCHMARK(BM_FourHundredPlacesIntoAThousandRows)->Unit(benchmark::kMillisecond);

void BM_BookmarksAndTablesOfADocument(benchmark::State& state) {
  std::string body;
  for (int k = 0; k < 200; ++k)
    body += "<w:p><w:bookmarkStart w:id=\"" + std::to_string(k) + "\" w:name=\"b" + std::to_string(k) +
            "\"/><w:r><w:t>__</w:t></w:r><w:bookmarkEnd w:id=\"" + std::to_string(k) + "\"/></w:p>";
  for (int t = 0; t < 3; ++t) {
    body += "<w:tbl>";
    for (int r = 0; r < 100; ++r) body += "<w:tr><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr>";
    body += "</w:tbl>";
  }
  office::ZipPackage p;
  p.setPart("[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
  p.setPart("word/document.xml",
            "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + body +
                "</w:body></w:document>");
  const std::string path = (benchFolder() / "form.docx").string();
  p.write(path);
  const std::string out = (benchFolder() / "form-2.docx").string();
  for (auto _ : state) {
    auto doc = office::DocxDocument::open(path);
    for (int k = 0; k < 200; ++k) doc->replaceBookmark("b" + std::to_string(k), "значение");
    for (int t = 1; t <= 3; ++t)
      for (int r = 1; r <= 100; ++r) doc->writeCell(t, r, 2, "ячейка");
    benchmark::DoNotOptimize(doc->save(out));
  }
}
BENCHMARK(BM_BookmarksAndTablesOfADocument)->Unit(benchmark::kMillisecond);

// The record archive of the first 10,000 records of the stress base into an empty local folder
// (under 6 s): the marks of the records before the start journalled, the others' text files.
void BM_ArchiveOfTenThousandRecords(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = benchFolder() / "archive";
    fs::remove_all(folder);
    fs::create_directories(folder / "zrt");
    model::Session s(model::Paths(folder.string()));
    stress::makeStressBase(s, 10000, 200);
    s.storage.paths.BasePath = (folder / "stress.kvr").string();
    s.storage.paths.BasePathNoExt = (folder / "stress").string();
    s.storage.paths.BaseFolder = folder.string();
    s.journal.journalPath = s.journal.baseFolderJournalPath = (folder / "stress.izm").string();
    s.journal.lockPath = (folder / "stress.lck").string();
    s.journal.allocatorPath = (folder / "stress.ind").string();
    s.base.ParamTypes(3) = model::ParamType::Number;
    s.baseSettings.ArchiveNumberColumn = 3;
    for (std::int32_t r = 1; r <= s.base.RecordCount; ++r) s.base.ValueTable(3, r) = model::Cell();
    state.ResumeTiming();
    const int failures = documents::runArchive(s, 3, 101, (folder / "zrt").string(), documents::exportRecordFile, {});
    state.counters["failures"] = failures;
  }
}
BENCHMARK(BM_ArchiveOfTenThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

// The summary's all-data view of a stress record (every page, 200 parameters) in both grids
// (under 50 ms), and the template lists of 20 pages of 200 positions (under 100 ms).
void BM_SummaryAllDataAndTemplateLists(benchmark::State& state) {
  auto app = offscreenApplication();
  model::Session s(model::Paths(benchFolder().string()));
  stress::makeStressBase(s, 100, 200);
  model::Base& b = s.base;
  b.PageCount = 19;
  b.PageNames.redim(19);
  b.PageColumns.redim(b.ParamCapacity, 19);
  b.PageExcelRow.redim(b.ParamCapacity, 19);
  b.PageExcelColumn.redim(b.ParamCapacity, 19);
  b.PagePrintHeader.redim(19);
  b.PageBlankOption.redim(19);
  for (int k = 0; k <= 19; ++k) {
    b.PageNames(k) = "Страница " + std::to_string(k);
    for (int j = 0; j <= 200 && j <= b.ParamCapacity; ++j)
      b.PageColumns(j, k) = static_cast<std::int16_t>(j <= 2 ? j : 3 + (j + k) % 198);
  }
  s.work.CurrentRecord = 50;
  for (int p = 0; p <= b.ParamCount; ++p)
    b.DisplayBuffer(p, 0) = model::cellText(b.ValueTable(p, 50)).empty() ? model::Cell() : b.ValueTable(p, 50);
  struct View : documents::SummaryView {
    services::Grid& FGrCB(int i) override { return grids[static_cast<std::size_t>(i)]; }
    void setSections(const std::vector<std::string>&) override {}
    int sectionIndex() const override { return -1; }
    void setSectionIndex(int) override {}
    std::string noteText() const override { return {}; }
    void setNoteText(const std::string&) override {}
    void place(std::string_view, const services::TwipsRect&) override {}
    services::TwipsRect rectOf(std::string_view) const override { return {}; }
    void setVisible(std::string_view, bool) override {}
    void setCaption(std::string_view, const std::string&) override {}
    void setBox(std::string_view, int) override {}
    void setBackColour(std::string_view, std::uint32_t) override {}
    void setFontSize(std::string_view, double) override {}
    double fontSize(std::string_view) const override { return 12; }
    void setSpinner(std::string_view, int) override {}
    void allowColumnResize(int, bool) override {}
    bool minimizedOrMaximized() const override { return false; }
    std::array<platform::FlexGrid, 2> grids;
  } view;
  for (auto& g : view.grids) g.setCols(7);
  documents::Summary summary(s, view);
  const fs::path lists = benchFolder() / "lists";
  fs::create_directories(lists);
  const bool listsOnly = state.range(0) == 1;
  for (auto _ : state) {
    if (listsOnly) benchmark::DoNotOptimize(documents::WriteTemplateLists(s, lists.string()));
    else summary.BCE_Click();
  }
  state.counters["rows"] = view.grids[0].rows();
}
// 0: the all-data view; 1: the template lists.
BENCHMARK(BM_SummaryAllDataAndTemplateLists)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
