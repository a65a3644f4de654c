#pragma once
// Committing edited values: every value a window writes into a cell passes one gate that
// writes its journal line first and changes the cell only when the line was written.

#include <cstdint>

#include "model/cell.h"

namespace model {
class Session;
}

namespace services {

// How the journal line carries the value: by the parameter's type (numbers of quality,
// number and date parameters unquoted, everything else quoted), or always quoted.
enum class ValueForm { ByType, Quoted };

// Journals value for cell (param, record) and then stores it. On a failed append the user
// is told "ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ", the cell keeps its value and
// false is returned. A text's double quotes become apostrophes, in the line and the cell.
bool WriteCell(model::Session& s, int param, std::int32_t record, model::Cell value,
               ValueForm form = ValueForm::ByType);

// The card's value editors: EditBuffer(CurrentColumn) into CurrentRecord under the edit
// rights, then redisplayed on the card. False when the journal could not be written.
bool CommitCardEdit(model::Session& s);
// A second parameter an editor fills (CommitColumn), without rights and redisplay.
bool CommitEditorValue(model::Session& s);
// Journals the table editor's cell (CurrentColumn, CurrentRecord) as ValueTable holds it.
bool CommitTableCell(model::Session& s);

}  // namespace services
