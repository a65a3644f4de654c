#pragma once
// What the shared commit procedures need of the record card window: showing a committed
// value on the card page or in the table of dated values, and the card's own procedures
// that date and head a slot of a charts page. The card window implements it.

#include <cstdint>
#include <string>

namespace model {

class CardPort {
 public:
  virtual ~CardPort() = default;
  virtual bool cardVisible() const = 0;
  // The value label at a card position.
  virtual void showValueLabel(int position, const std::string& text) = 0;
  // The table of dated values: its column count and a cell.
  virtual int datedTableColumns() const = 0;
  virtual void setDatedTableCell(int row, int col, const std::string& text) = 0;
  // The label over that table that shows the value being edited.
  virtual void showEditedValue(const std::string& text) = 0;
  // Dates slot of the page's date parameter in record with today when it is empty.
  virtual void AVTO_DAT(int dateParam, int slot, std::int32_t record) = 0;
  // Writes the date and time heading of a slot into the table of dated values.
  virtual void IX1717(int slot) = 0;
};

}  // namespace model
