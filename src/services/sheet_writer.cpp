/*
 * Turns cell writes numbered from 1 into libxlsxwriter calls and builds two kinds of file on them.
 * An export is filled by a callback through whatever opener it is given and then shown to the
 * user; a template workbook is laid out from lists of cells and ranges in a temporary file and
 * then renamed into place. The library writer gathers cell errors and reports them only from
 * close(), so a file counts as written only once that returns true.
 */
#include "services/sheet_writer.h"

#include <xlsxwriter.h>

#include "model/session.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <tuple>
#include <unistd.h>

namespace services {
namespace {

class XlsxSheet final : public SheetWriter {
 public:
  // Takes over the workbook, which in turn owns the worksheet and the formats made from it;
  // closing the workbook frees them all.
  explicit XlsxSheet(lxw_workbook* workbook) : workbook_(workbook), sheet_(workbook_add_worksheet(workbook, nullptr)) {}
  ~XlsxSheet() override {
    // A workbook never closed is written and freed all the same; its result is dropped.
    if (workbook_) workbook_close(workbook_);
  }
  XlsxSheet(const XlsxSheet&) = delete;
  XlsxSheet& operator=(const XlsxSheet&) = delete;

  bool ready() const { return sheet_ != nullptr; }

  void setColumnWidth(int col, double width) override {
    // Column 1 here is column 0 in the library. A number below 1 is dropped without failing the
    // file, because the subtraction would wrap to a huge unsigned index.
    if (col < 1) return;
    const auto c = static_cast<lxw_col_t>(col - 1);
    worksheet_set_column(sheet_, c, c, width, nullptr);
  }
  void writeText(int row, int col, const std::string& text, const SheetCellFormat& format) override {
    if (row < 1 || col < 1) return;
    // An error is remembered and filling goes on, so callers need not check each write; one bad
    // cell is enough to make close() return false.
    if (worksheet_write_string(sheet_, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(col - 1), text.c_str(),
                               formatFor(format)) != LXW_NO_ERROR)
      failed_ = true;
  }
  void writeNumber(int row, int col, double value, const SheetCellFormat& format) override {
    if (row < 1 || col < 1) return;
    if (worksheet_write_number(sheet_, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(col - 1), value,
                               formatFor(format)) != LXW_NO_ERROR)
      failed_ = true;
  }
  void writeBlank(int row, int col, const SheetCellFormat& format) override {
    if (row < 1 || col < 1) return;
    // The library ignores a blank cell that has no format, so a blank with the default format
    // leaves no trace in the sheet.
    if (worksheet_write_blank(sheet_, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(col - 1),
                              formatFor(format)) != LXW_NO_ERROR)
      failed_ = true;
  }
  void mergeCells(int row1, int col1, int row2, int col2, const std::string& text,
                  const SheetCellFormat& format) override {
    if (row1 < 1 || col1 < 1) return;
    // The library refuses a range of one cell, which then fails the whole file at close().
    if (worksheet_merge_range(sheet_, static_cast<lxw_row_t>(row1 - 1), static_cast<lxw_col_t>(col1 - 1),
                              static_cast<lxw_row_t>(row2 - 1), static_cast<lxw_col_t>(col2 - 1), text.c_str(),
                              formatFor(format)) != LXW_NO_ERROR)
      failed_ = true;
  }
  bool close() override {
    if (!workbook_) return false;
    const lxw_error result = workbook_close(workbook_);
    // workbook_close frees the workbook even when it reports an error, so the pointer is dropped
    // to keep the destructor from closing it twice.
    workbook_ = nullptr;
    return result == LXW_NO_ERROR && !failed_;
  }

 private:
  lxw_format* formatFor(const SheetCellFormat& f) {
    if (f == SheetCellFormat{}) return nullptr;
    // Cells with equal formats share one library format. The key must cover every field of
    // SheetCellFormat: a field left out would give a cell the format of another that differs only
    // there.
    const auto key =
        std::make_tuple(f.border, static_cast<int>(f.hAlign), static_cast<int>(f.vAlign), f.fontSize, f.numberFormat);
    auto it = formats_.find(key);
    if (it != formats_.end()) return it->second;
    lxw_format* format = workbook_add_format(workbook_);
    if (f.border) format_set_border(format, LXW_BORDER_THIN);
    if (f.hAlign == SheetHAlign::Centre) format_set_align(format, LXW_ALIGN_CENTER);
    if (f.hAlign == SheetHAlign::Left) format_set_align(format, LXW_ALIGN_LEFT);
    if (f.hAlign == SheetHAlign::Right) format_set_align(format, LXW_ALIGN_RIGHT);
    if (f.vAlign == SheetVAlign::Centre) format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    if (f.vAlign == SheetVAlign::Top) format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    if (f.fontSize > 0) format_set_font_size(format, f.fontSize);
    if (!f.numberFormat.empty()) format_set_num_format(format, f.numberFormat.c_str());
    formats_.emplace(key, format);
    return format;
  }

  lxw_workbook* workbook_;
  lxw_worksheet* sheet_;
  std::map<std::tuple<bool, int, int, double, std::string>, lxw_format*> formats_;
  bool failed_ = false;
};

// Row by row, an export of the whole base holds one row in memory, not the sheet: a cell
// written above the row in hand fails the file (close() tells). Otherwise the sheet is held
// whole until it is closed, and its cells may come in any order.
std::unique_ptr<XlsxSheet> openWorkbook(const std::string& path, bool rowByRow) {
  lxw_workbook_options options{};
  if (rowByRow) {
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
  }
  lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
  if (!workbook) return nullptr;
  auto sheet = std::make_unique<XlsxSheet>(workbook);
  // Returning here destroys the adapter, which closes the workbook.
  if (!sheet->ready()) return nullptr;
  return sheet;
}

}  // namespace

std::unique_ptr<SheetWriter> openXlsxSheet(const std::string& path) { return openWorkbook(path, true); }

namespace {
std::string twoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}
}  // namespace

std::string sheetExportPath(const model::Session& s, std::string_view stem, std::string_view ext) {
  const model::LocalDateTime t = s.now();
  const std::string folder = s.paths().programFolder() + "/EXCEL";
  const std::string base = folder + "/" + std::string(stem) + "_" + twoDigits(t.day) + "-" + twoDigits(t.month) + "-" +
                           std::to_string(t.year) + "_" + twoDigits(t.hour) + "-" + twoDigits(t.minute) + "-" +
                           twoDigits(t.second);
  std::string path = base + std::string(ext);
  std::error_code ec;
  // The name is rebuilt from base each time, so a taken list_05-03-2024_09-07-02.xlsx leads to
  // ..._02_2.xlsx and then ..._02_3.xlsx, not to piled-up suffixes.
  for (int k = 2; std::filesystem::exists(path, ec); ++k) path = base + "_" + std::to_string(k) + std::string(ext);
  return path;
}

SheetFileOutcome writeSheetFile(model::Session& s, const std::string& path,
                                const std::function<void(SheetWriter&)>& fill, const SheetOpener& open,
                                const FileShower& show) {
  std::error_code ec;
  // An error here is not reported by itself: a folder that could not be made shows up as a failed
  // open or close below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::unique_ptr<SheetWriter> writer = open ? open(path) : nullptr;
  bool written = writer != nullptr;
  if (writer) {
    fill(*writer);
    written = writer->close();
  }
  if (!written) {
    std::filesystem::remove(path, ec);
    s.dialogs().message("ОШИБКА ЗАПИСИ ФАЙЛА " + path);
    return SheetFileOutcome::WriteFailed;
  }
  // A missing shower counts as nothing opening the file; the written file stays on disk.
  if (!show || !show(path)) {
    s.dialogs().message("Таблица записана в файл " + path +
                        ", но на компьютере нет программы, которая открывает файлы Excel");
    return SheetFileOutcome::NotOpened;
  }
  return SheetFileOutcome::Opened;
}

bool writeNewWorkbook(const std::string& path, const NewSheet& sheet) {
  namespace fs = std::filesystem;
  // The process number keeps two running programs off the same temporary file, and staying in the
  // target's folder lets the rename work within one file system.
  const std::string temp = path + "." + std::to_string(::getpid()) + ".new.xlsx";
  std::error_code ec;
  // The whole sheet is held in memory because the passes below return to earlier rows, which
  // row-by-row mode would refuse.
  std::unique_ptr<SheetWriter> writer = openWorkbook(temp, false);
  if (!writer) {
    fs::remove(temp, ec);
    return false;
  }
  SheetCellFormat right, top;
  right.hAlign = SheetHAlign::Right;
  top.vAlign = SheetVAlign::Top;
  const auto inside = [](const std::vector<NewSheet::Range>& ranges, int r, int c) {
    for (const auto& g : ranges)
      if (r >= g.row1 && r <= g.row2 && c >= g.col1 && c <= g.col2) return true;
    return false;
  };
  // Top alignment wins where a cell lies in both kinds of range; the two are not combined.
  const auto formatAt = [&](int r, int c) {
    if (inside(sheet.topAligned, r, c)) return top;
    if (inside(sheet.rightAligned, r, c)) return right;
    return SheetCellFormat{};
  };
  const auto merged = [&](const NewSheetCell& cell) {
    const auto& m = sheet.merged;
    return m && cell.row >= m->row1 && cell.row <= m->row2 && cell.column >= m->col1 && cell.column <= m->col2;
  };
  // Blanks go first so that right-aligned cells without text keep their format; the texts written
  // later replace them.
  for (const auto& g : sheet.rightAligned)
    for (int r = g.row1; r <= g.row2; ++r)
      for (int c = g.col1; c <= g.col2; ++c) writer->writeBlank(r, c, right);
  // Only the text listed for the range's first cell survives the merge, the last one if it is
  // listed twice; texts for its other cells are skipped below.
  if (const auto& m = sheet.merged) {
    std::string text;
    for (const auto& cell : sheet.cells)
      if (cell.row == m->row1 && cell.column == m->col1) text = cell.text;
    writer->mergeCells(m->row1, m->col1, m->row2, m->col2, text, formatAt(m->row1, m->col1));
  }
  for (const auto& cell : sheet.cells)
    if (!merged(cell)) writer->writeText(cell.row, cell.column, cell.text, formatAt(cell.row, cell.column));
  for (const auto& g : sheet.topAligned) {
    // A range starting at the merged range's first cell is skipped whole: the merge already took
    // the top alignment, and blanks written now would replace its text.
    if (sheet.merged && g.row1 == sheet.merged->row1 && g.col1 == sheet.merged->col1) continue;
    for (int r = g.row1; r <= g.row2; ++r)
      for (int c = g.col1; c <= g.col2; ++c) {
        bool written = false;
        // A blank is written only where no text is listed, since it would otherwise wipe the text
        // out.
        for (const auto& cell : sheet.cells) written = written || (cell.row == r && cell.column == c);
        if (!written) writer->writeBlank(r, c, top);
      }
  }
  if (!writer->close()) {
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

}  // namespace services
