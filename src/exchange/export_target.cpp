/*
 * Lists the records that still wait for export in a grid, lets clicks change the rows' marks, and
 * sends by those marks. LLoad fills pending_ and marks_ in step: position k in both belongs to
 * grid row k + 1, and the colour in column 0 is painted from marks_, never read back. Otpr_Click
 * walks both lists, takes the send back if the final flush fails, then calls LLoad again, so marks
 * do not outlive a send. Clicks have no effect on marks before the first LLoad, since rows outside
 * marks_ are ignored.
 */
#include "exchange/export_target.h"

#include <algorithm>
#include <filesystem>

#include "exchange/record_export.h"
#include "model/session.h"
#include "model/twips.h"
#include "services/commits.h"
#include "services/value_format.h"

namespace exchange {

namespace {

constexpr int kNameColumnWidth = 1700;
constexpr int kColumnWidth = 800;

}  // namespace

std::uint32_t markColour(RowMark mark) {
  switch (mark) {
    case RowMark::Send: return kSendMarkColour;
    case RowMark::Never: return kNeverMarkColour;
    case RowMark::None: break;
  }
  return kNoMarkColour;
}

std::string notSentText(int count) { return "Не отправлено записей: " + std::to_string(count); }

ExportTargetLayout exportTargetLayout(int width, int height) {
  ExportTargetLayout l;
  l.width = std::min(width, model::kMaxTwips);
  l.gridWidth = std::max(0, l.width - 400);
  // A height of 8000 leaves 6000 for the grid; below 2000 the result stays 0 instead of turning
  // negative.
  l.gridHeight = std::max(0, height - 2000);
  l.sendLeft = l.width - 3000;
  l.shapeWidth = l.width;
  return l;
}

ExportTarget::ExportTarget(model::Session& s, ExportTargetView& view, FlushToDisk flush)
    : s_(s), view_(view), flush_(std::move(flush)) {}

std::string ExportTarget::caption() const { return "Отправить в " + s_.baseSettings.NetworkExportFolder; }
std::string ExportTarget::listLabel() const { return "неотправленные в " + s_.baseSettings.NetworkExportFolder; }

void ExportTarget::LLoad() {
  const model::Base& b = s_.base;
  pending_.clear();
  // A record for which no number comes back counts as -1 here, so it is left out just like one
  // marked never to be sent.
  for (std::int32_t r = 1; r <= b.RecordCount; ++r)
    if (recordExportNumber(s_, r).value_or(-1) == 0) pending_.push_back(r);
  marks_.assign(pending_.size(), RowMark::Send);

  services::Grid& g = view_.grid();
  // Column j shows parameter j, starting at 0, so 3 parameters need 4 columns.
  const int cols = b.ParamCount + 1;
  g.setRows(1);
  g.setCols(cols);
  g.setRows(static_cast<int>(pending_.size()) + 1);
  g.setFixedRows(1);
  g.setFixedCols(0);
  g.setColWidth(0, kNameColumnWidth);
  g.setTextMatrix(0, 0, "");
  for (int j = 1; j < cols; ++j) {
    g.setColWidth(j, kColumnWidth);
    g.setTextMatrix(0, j, b.ParamNames.inBounds(j) ? model::cellText(b.ParamNames(j)) : std::string());
  }
  g.widenColumnsToHeadings(1);
  for (std::size_t k = 0; k < pending_.size(); ++k) {
    const int row = static_cast<int>(k) + 1;
    const std::int32_t r = pending_[k];
    for (int j = 0; j < cols; ++j) {
      const model::Cell& v = b.ValueTable(j, r);
      // A dynamic parameter shows its dated values as they are stored.
      g.setTextMatrix(row, j, b.ParamTypes(j) >= 10 ? model::cellText(v) : services::formatValueText(s_, v, j));
    }
    g.setCellBackColorAt(row, 0, markColour(marks_[k]));
  }
  // The current cell ends on the last row's mark, as when each row was painted in turn.
  if (!pending_.empty()) paint(static_cast<int>(pending_.size()));
}

RowMark ExportTarget::mark(int row) const {
  // Row 1 is position 0; the heading row 0 and rows past the list have no mark.
  if (row < 1 || row > static_cast<int>(marks_.size())) return RowMark::None;
  return marks_[static_cast<std::size_t>(row - 1)];
}

void ExportTarget::setMark(int row, RowMark mark) {
  if (row < 1 || row > static_cast<int>(marks_.size())) return;
  marks_[static_cast<std::size_t>(row - 1)] = mark;
  paint(row);
}

void ExportTarget::paint(int row) {
  services::Grid& g = view_.grid();
  // setCellBackColor works on the current cell, so the row and column have to be set first; this
  // is why painting moves the current cell.
  g.setRow(row);
  g.setCol(0);
  g.setCellBackColor(markColour(mark(row)));
}

void ExportTarget::AVTO_FIO2_Click(int row) {
  // Never turns into Send as well, so one click overrides a never mark.
  setMark(row, mark(row) == RowMark::Send ? RowMark::None : RowMark::Send);
}

void ExportTarget::AVTO_FIO2_DblClick(int row) {
  setMark(row, mark(row) == RowMark::Never ? RowMark::None : RowMark::Never);
}

void ExportTarget::VidVse_Click() {
  // The flag alone picks the new mark for the whole list, whatever the single rows hold. It starts
  // false, so the first click clears the marks and the caption then offers to set them; the second
  // click sets them again.
  selectAllTeal_ = !selectAllTeal_;
  if (marks_.empty()) {
    view_.setSelectAll(selectAllTeal_, kSelectAllCaption);
    return;
  }
  // Every row coloured in place; the current cell ends on the last row, as after each mark.
  const RowMark all = selectAllTeal_ ? RowMark::None : RowMark::Send;
  marks_.assign(marks_.size(), all);
  services::Grid& g = view_.grid();
  for (int row = 1; row <= static_cast<int>(marks_.size()); ++row) g.setCellBackColorAt(row, 0, markColour(all));
  paint(static_cast<int>(marks_.size()));
  view_.setSelectAll(selectAllTeal_, selectAllTeal_ ? kMarkAllCaption : kClearAllCaption);
}

int ExportTarget::Otpr_Click() {
  const std::string folder = s_.baseSettings.NetworkExportFolder;
  const int col = s_.baseSettings.ArchiveNumberColumn;
  RecordExportRun run(s_, flush_);
  model::Base& b = s_.base;
  // The store buffer keeps the current record's values apart from the table. Without this copy it
  // would still hold the old export number after a write to the table.
  const auto keepCurrent = [&](std::int32_t r) {
    if (r == s_.work.CurrentRecord && b.StoreBuffer.inBounds(col)) b.StoreBuffer(col) = b.ValueTable(col, r);
  };
  struct Sent {
    std::int32_t record;
    model::Cell number;  // the export number before the send
    std::string path;
  };
  std::vector<Sent> sent;
  int notSent = 0;
  for (std::size_t k = 0; k < pending_.size(); ++k) {
    const std::int32_t r = pending_[k];
    switch (marks_[k]) {
      case RowMark::Send: {
        // Taken before the export, which can change the number; without a valid archive column an
        // empty cell stands in.
        model::Cell before = col >= 1 && b.ValueTable.inBounds(col, r) ? b.ValueTable(col, r) : model::Cell();
        RecordExportResult result = ExportRecordTxx(s_, run, folder, r);
        if (result.wrote()) sent.push_back({r, std::move(before), std::move(result.path)});
        else ++notSent;
        break;
      }
      case RowMark::Never:
        // A never mark is not entered in sent, so the undo after a failed flush leaves its -1 in
        // place.
        if (col >= 1 && run.write(col, r, model::Cell::number(-1))) keepCurrent(r);
        break;
      case RowMark::None: break;
    }
  }
  // Files the disk may have lost cannot be told apart: none of them counts as sent. Each goes
  // back with its number, so that its record stays pending and the next send writes it again;
  // a file whose number cannot be taken back stays, as the number names it.
  if (!run.finish()) {
    for (const Sent& x : sent) {
      if (!run.write(col, x.record, x.number)) continue;
      keepCurrent(x.record);
      std::error_code ignored;
      std::filesystem::remove(x.path, ignored);
    }
    // With 5 rows marked for sending, 1 of them not written and a failed flush, the count is 1 + 4
    // = 5, whether or not each number could be taken back.
    notSent += static_cast<int>(sent.size());
  }
  if (notSent > 0) s_.dialogs().message(notSentText(notSent));
  // The list is built from the numbers as they now stand: records that are still pending come back
  // marked for sending, and an empty list closes the window.
  LLoad();
  if (pending_.empty()) view_.closeWindow();
  return notSent;
}

}  // namespace exchange
