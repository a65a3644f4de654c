#include "services/sheet_writer.h"

#include <xlsxwriter.h>

#include <map>
#include <tuple>

namespace services {
namespace {

class XlsxSheet final : public SheetWriter {
 public:
  explicit XlsxSheet(lxw_workbook* workbook)
      : workbook_(workbook), sheet_(workbook_add_worksheet(workbook, nullptr)) {}
  ~XlsxSheet() override {
    // A workbook never closed is written and freed all the same; its result is dropped.
    if (workbook_) workbook_close(workbook_);
  }
  XlsxSheet(const XlsxSheet&) = delete;
  XlsxSheet& operator=(const XlsxSheet&) = delete;

  bool ready() const { return sheet_ != nullptr; }

  void setColumnWidth(int col, double width) override {
    if (col < 1) return;
    const auto c = static_cast<lxw_col_t>(col - 1);
    worksheet_set_column(sheet_, c, c, width, nullptr);
  }
  void writeText(int row, int col, const std::string& text, const SheetCellFormat& format) override {
    if (row < 1 || col < 1) return;
    if (worksheet_write_string(sheet_, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(col - 1),
                               text.c_str(), formatFor(format)) != LXW_NO_ERROR)
      failed_ = true;
  }
  void writeNumber(int row, int col, double value, const SheetCellFormat& format) override {
    if (row < 1 || col < 1) return;
    if (worksheet_write_number(sheet_, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(col - 1),
                               value, formatFor(format)) != LXW_NO_ERROR)
      failed_ = true;
  }
  bool close() override {
    if (!workbook_) return false;
    const lxw_error result = workbook_close(workbook_);
    workbook_ = nullptr;
    return result == LXW_NO_ERROR && !failed_;
  }

 private:
  lxw_format* formatFor(const SheetCellFormat& f) {
    if (f == SheetCellFormat{}) return nullptr;
    const auto key = std::make_tuple(f.border, static_cast<int>(f.hAlign), static_cast<int>(f.vAlign), f.fontSize);
    auto it = formats_.find(key);
    if (it != formats_.end()) return it->second;
    lxw_format* format = workbook_add_format(workbook_);
    if (f.border) format_set_border(format, LXW_BORDER_THIN);
    if (f.hAlign == SheetHAlign::Centre) format_set_align(format, LXW_ALIGN_CENTER);
    if (f.hAlign == SheetHAlign::Left) format_set_align(format, LXW_ALIGN_LEFT);
    if (f.vAlign == SheetVAlign::Centre) format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    if (f.fontSize > 0) format_set_font_size(format, f.fontSize);
    formats_.emplace(key, format);
    return format;
  }

  lxw_workbook* workbook_;
  lxw_worksheet* sheet_;
  std::map<std::tuple<bool, int, int, double>, lxw_format*> formats_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<SheetWriter> openXlsxSheet(const std::string& path) {
  lxw_workbook* workbook = workbook_new(path.c_str());
  if (!workbook) return nullptr;
  auto sheet = std::make_unique<XlsxSheet>(workbook);
  if (!sheet->ready()) return nullptr;
  return sheet;
}

}  // namespace services
