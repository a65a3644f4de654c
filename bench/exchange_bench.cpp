// Spreadsheets in and out: a copied table of 10,000 lines x 201 cells (and the stress base's
// 100,000 lines) read, typed and installed as a new base; a workbook of 10,000 x 201 cells read
// into the source table; the base exported as a workbook (10,000 x 201 and the stress base).
#include <benchmark/benchmark.h>

#include <xlsxwriter.h>

#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "exchange/base_export.h"
#include "exchange/column_types.h"
#include "exchange/import_pages.h"
#include "exchange/source_table.h"
#include "exchange/workbook_source.h"
#include "model/session.h"
#include "services/sheet_writer.h"
#include "stress_base.h"

namespace {

namespace fs = std::filesystem;

// Times how tables enter and leave a base. The import cases build one clipboard text, then read,
// type and install it into a fresh base on each pass. The workbook case writes its input file
// first and times only the reading into a source table. The export cases share one routine that
// writes a session's base to a sheet and reports the file size.
const fs::path& benchFolder() { return bench::runFolder("exchange"); }

// A table as a spreadsheet copies it: a header row, a name column, then numbers, qualities,
// dates and texts in turn.
std::string copiedTable(int lines, int cells) {
  std::string t;
  // Seven bytes a cell is only an estimate that spares most reallocations; a longer text still
  // fits, as the string grows.
  t.reserve(static_cast<std::size_t>(lines) * static_cast<std::size_t>(cells) * 7);
  t += "ФИО";
  for (int c = 1; c < cells; ++c) t += "\tп" + std::to_string(c);
  t += "\r\n";
  // The header counts as a line, so 10,000 lines give 9,999 data rows.
  for (int r = 1; r < lines; ++r) {
    t += "Имя" + std::to_string(r);
    for (int c = 1; c < cells; ++c) {
      t += '\t';
      switch (c % 4) {
        // Numbers carry a decimal comma: row 1, column 4 gives 11,5.
        case 0: t += std::to_string((r * 7 + c) % 1000) + ",5"; break;
        case 1: t += (r + c) % 3 == 0 ? "муж" : "жен"; break;
        // The day stays within 1 to 28, so it exists in the month; row 28 wraps to 1.05.2020.
        case 2: t += std::to_string(1 + r % 28) + ".05.2020"; break;
        default: t += "текст " + std::to_string(r % 97); break;
      }
    }
    t += "\r\n";
  }
  return t;
}

void importTable(benchmark::State& state, int lines) {
  const std::string text = copiedTable(lines, 201);
  model::Base like;
  like.RecordReserve = model::Cell::number(100);
  like.ParamReserve = model::Cell::number(10);
  like.MenuRowReserve = 10;
  for (auto _ : state) {
    const exchange::SourceTable src = exchange::readClipboardSource(text);
    const exchange::WorkTable t(src, 0, 0);
    // A new base on each pass keeps an import from starting on the previous one's contents.
    model::Base b;
    // Typing comes before installation, and the pages are laid out last; the callback accepts
    // whatever it is asked.
    exchange::RecognizeColumns(b, like, 100, t, [](int, const std::string&, int) { return true; });
    exchange::InstallTable(b, t);
    exchange::layOutImportPages(b);
    benchmark::DoNotOptimize(b.ValueTable(200, lines - 1));
  }
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void BM_ImportTenThousandLines(benchmark::State& state) { importTable(state, 10000); }
BENCHMARK(BM_ImportTenThousandLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportStressTable(benchmark::State& state) { importTable(state, 100000); }
BENCHMARK(BM_ImportStressTable)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadTenThousandRowWorkbook(benchmark::State& state) {
  const std::string path = (benchFolder() / "rows.xlsx").string();
  lxw_workbook* wb = workbook_new(path.c_str());
  lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
  for (lxw_row_t r = 0; r < 10000; ++r)
    for (lxw_col_t c = 0; c < 201; ++c) {
      // Even columns hold numbers; among the odd ones, column 3 gets the first word and columns 1
      // and 5 the second.
      if (c % 2 == 0) worksheet_write_number(ws, r, c, r * 0.5 + c, nullptr);
      else worksheet_write_string(ws, r, c, c % 3 == 0 ? "муж" : "жен", nullptr);
    }
  // The library writes the file on closing, so this must precede the reading below.
  workbook_close(wb);
  model::Session s(model::Paths(benchFolder().string()));
  for (auto _ : state) {
    exchange::SourceTable t;
    exchange::readWorkbookBlock(s, path, {1, 10000, 1, 201}, t);
    // The block's bounds count from 1, the cell's indices from 0: both end at the same corner.
    benchmark::DoNotOptimize(t.cell(9999, 200));
  }
}
BENCHMARK(BM_ReadTenThousandRowWorkbook)->Unit(benchmark::kMillisecond)->Iterations(2);

void exportBase(benchmark::State& state, model::Session& s) {
  const std::string path = (benchFolder() / "export.xlsx").string();
  exchange::ExportOptions o;
  o.lastParam = s.base.ParamCount;
  for (auto _ : state) {
    auto sheet = services::openXlsxSheet(path);
    exchange::writeBaseSheet(s, *sheet, o);
    if (!sheet->close()) state.SkipWithError("not written");
  }
  // Each pass rewrites the same path, so this is the size of one export.
  state.counters["MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}

void BM_ExportTenThousandRecords(benchmark::State& state) {
  model::Session s(model::Paths(benchFolder().string()));
  stress::makeStressBase(s, 10000, 201);
  exportBase(state, s);
}
BENCHMARK(BM_ExportTenThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportStressBase(benchmark::State& state) { exportBase(state, stress::stressSession()); }
BENCHMARK(BM_ExportStressBase)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
