#pragma once
// What the card asks of the charts page of dated values: its table, its chart and its tool
// panel. It does nothing by default, so the card works without the page; the dated table
// implements it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/placement.h"

namespace dynamics {

// The charts page of dated values (its table, chart and tool panel).
class ChartsPage {
 public:
  virtual ~ChartsPage() = default;
  virtual void PicC_Click() {}
  virtual void showArea(bool /*shown*/) {}
  virtual void clear() {}
  // Row k of the table names position k; row 1 may read "время".
  virtual void prepareTable(int /*rows*/, const std::vector<std::string>& /*rowNames*/, int /*fontSize*/) {}
  // Fills and draws the page for the current record; true when it refused the page.
  virtual bool TABLICA_GRAF() { return false; }
  // The page was selected anew: a refusal of it is told again.
  virtual void pageSelected() {}
  // Whether the page was refused since it was selected.
  virtual bool refused() const { return false; }
  // Opens the editor on row 2 in the table's last column.
  virtual void editFirstValue() {}
  // A dated slot was committed: its date stamp and heading.
  virtual void AVTO_DAT(int /*dateParam*/, int /*slot*/, std::int32_t /*record*/) {}
  virtual void IX1717(int /*slot*/) {}
  virtual int tableColumns() const { return 0; }
  virtual void setCell(int /*row*/, int /*col*/, const std::string& /*text*/) {}
  virtual void showEditedValue(const std::string& /*text*/) {}
  // The table's current cell (its Row and Col) and its column count (Cols).
  virtual int tableRow() const { return 0; }
  virtual void setTableRow(int /*row*/) {}
  virtual int tableCol() const { return 0; }
  virtual void setTableCol(int /*col*/) {}
  virtual void setTableColumns(int /*cols*/) {}
  // A cell's place inside the card window and the table's font size; nothing while there is
  // no table.
  virtual std::optional<services::TwipsRect> cellRect(int /*row*/, int /*col*/) const { return std::nullopt; }
  virtual double cellFontSize() const { return 10; }
  virtual std::string cellText(int /*row*/, int /*col*/) const { return {}; }
  // The panel that covers a cell while its state list is open (RT_D with MT_D); nullopt
  // hides it.
  virtual void showCellPanel(const std::optional<services::TwipsRect>& /*cell*/, const std::string& /*text*/,
                             double /*fontSize*/) {}
};

}  // namespace dynamics
