#pragma once
// The one gate of every cell write from a window or an import: it applies the edit rights
// (EditRightsMode), writes the journal line first and changes a cell only when its line was
// written. The journal's line builders of the model are reached only through here.
//
// Which entry each caller uses:
//   the card's value editors, the parameter being edited ......... CommitCardEdit
//   a value editor's second parameter ............................ CommitEditorValue
//   the table editor's pending cell, when it is left ............. commitTableEdit
//   the table editor's cell emptied with Delete .................. CommitTableCell
//   the table editor's new row ................................... commitNewTableRow
//   the card's new record, and the journal import ................ commitNewRecord
//   a record appended from a table on the clipboard ............... commitAppendedRecord
//   an import, or any other writer of given values ............... writeCell, or one
//                                                                  WriteAttempt for many
//
// Edit rights, per attempt (one user action, which may write several cells): mode 2 writes
// nothing and says so once; mode 1 asks before a value that is not empty is changed, once,
// and any answer but Yes keeps the old values; every other mode writes. A journal line that
// cannot be written is told once ("ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ") and
// leaves the cell as it was; when another workstation emptied the journal since the base was
// read, the user was told that instead and the base is read again. A cell outside the base
// (a parameter or record number out of range) is refused without a word.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/cell.h"

namespace model {
class Session;
}

namespace services {

// Whether an attempt applies the edit rights (EditRightsMode) or writes as mode 0 would.
enum class Rights { Checked, Unchecked };

// How the journal line carries the value: by the parameter's type (numbers of quality,
// number and date parameters unquoted, everything else quoted), or always quoted. A number
// has a point either way, whatever the locale's separator.
enum class ValueForm { ByType, Quoted };

// The rights of one attempt that may write several cells.
class WriteAttempt {
 public:
  explicit WriteAttempt(model::Session& s, Rights rights = Rights::Checked);
  // Whether the rights let this attempt change a cell that holds old.
  bool allowed(const model::Cell& old);
  // Journals value for cell (param, record) and then stores it; a value unchanged from the
  // cell's writes nothing. A text's double quotes become apostrophes, in the line and the
  // cell. False when nothing was stored: refused by the rights, out of range, or failed.
  bool write(int param, std::int32_t record, model::Cell value, ValueForm form = ValueForm::ByType);

 private:
  model::Session& s_;
  std::int16_t mode_;
  bool refusalTold_ = false;
  std::optional<bool> confirmed_;
};

// One cell written as an attempt of its own.
bool writeCell(model::Session& s, int param, std::int32_t record, model::Cell value, ValueForm form = ValueForm::ByType,
               Rights rights = Rights::Checked);

// A cell of the card's buffers: the parameter, the record it is stored into, and the slot of
// DisplayBuffer that shows it (0 for a static parameter, the dated slot of a dynamic one).
struct CardCell {
  int param = 0;
  std::int32_t record = 0;
  int slot = 0;
  Rights rights = Rights::Checked;
};

// The card's value editors: EditBuffer(at.param) into at.record under the rights (mode 1 asks
// when the shown value is not empty; refused, the editor gets the shown value back), then
// redisplayed on the card. False when the journal could not be written or the cell lies
// outside the base.
bool CommitCardEdit(model::Session& s, const CardCell& at);
// The date stamped into a new dated slot of a charts page by the commit of a value into that
// slot (the card's AVTO_DAT): the packed text of the page's date parameter, journalled first
// and then stored. It belongs to the commit's attempt, whose rights let the value through, so
// it asks nothing again. False when the line could not be written (told once) or the cell
// lies outside the base.
bool journalDatedStamp(model::Session& s, int dateParam, std::int32_t record, const std::string& packed);
// A second parameter an editor fills (at.param) into at.record, quoted, without redisplay;
// the rights ask when it would change a cell that is not empty. Raises RecordCount to
// at.record. False as CommitCardEdit.
bool CommitEditorValue(model::Session& s, const CardCell& at);
// The table editor's pending cell (TableEditColumn, TableEditRecord), whose new value
// ValueTable already holds; before is what the cell held when the edit began, and the cell
// gets it back when the rights refuse. False when the line could not be written (the value
// stays, for the editor to try again) or the cell lies outside the base.
bool commitTableEdit(model::Session& s, const model::Cell& before);
// The same for the cell (CurrentColumn, CurrentRecord) that the table editor has emptied.
bool CommitTableCell(model::Session& s, const model::Cell& before);
// The table editor's new row (TableEditColumn, TableEditRecord): a record number from the
// allocator, then the cell's line under that number. When it is not the typed row (another
// workstation took that number meanwhile), the value moves to the row of the number handed
// out, TableEditRecord follows it, and the typed row is emptied; a row of that number that
// already holds a value is told and nothing is written. False when nothing was written
// (refused, failed, or the base was read again); TableEditRecord then tells whether a number
// was handed out.
bool commitNewTableRow(model::Session& s);
// The card's record being entered (StoreBuffer) as a new record. When another workstation
// emptied the allocator meanwhile, the base is read again and the record stored under a
// number of the base as it is now, its typed values kept. False when no record was made.
bool commitNewRecord(model::Session& s);

// A record appended from a table (the table editor's clipboard append), under the rights
// of attempt (a new record overwrites nothing, so only read-only mode refuses it): a number
// from the allocator, then one journal line with the record's values, then the values
// stored. A record without values is journalled with its empty name, so that every
// workstation counts it. Values of parameters outside the base are dropped. Returns the
// record's number; 0 when no record was made (refused, failed and told, or the base read
// again because another workstation saved it in full).
std::int32_t commitAppendedRecord(model::Session& s, WriteAttempt& attempt,
                                  std::vector<std::pair<int, model::Cell>> values);

}  // namespace services
