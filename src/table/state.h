#pragma once
// The table editor's state that outlives its window: which parameters and records the grid
// shows, its pending journal lines, the cell it returns to, and the flags other windows read
// (the gallery waiting to be shown). The window's own variables live with
// the window.

#include <cstdint>

namespace table {

struct TableState {
  // Grid column c shows parameter TableFirstParam + c, grid row r record TableFirstRecord + r.
  std::int32_t TableFirstParam = 0;
  std::int32_t TableFirstRecord = 0;
  // 1 while a data cell's (TableEditColumn, TableEditRecord) or a record name's journal line
  // is still to be written.
  std::int16_t TableCellPending = 0;
  std::int16_t NameEditPending = 0;
  // The data grid's cell kept at deactivation; the next activation returns to it when both
  // are above 0.
  std::int16_t SavedGridCol = 0;
  std::int16_t SavedGridRow = 0;
  // 1 while the gallery waits to be shown at the table's next deactivation.
  std::int16_t GalleryOpenPending = 0;
  // 1 once the table window's first layout has recorded its geometry in this run.
  std::int16_t FirstLayoutDone = 0;
};

}  // namespace table
