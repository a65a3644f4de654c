#pragma once
// Changing the kind of a whole column: the parameter takes the new type code and its stored
// values are rewritten to fit the new kind, in every record slot, without a question. Nothing
// is journalled; the column reaches the base file with the next full save.

#include <string>
#include <string_view>

#include "model/cell.h"
#include "model/locale_formats.h"

namespace model {
class Session;
}

namespace table {

enum class ColumnKind { Number, Quality, Date, Text, Picture };

// The value a stored value becomes in a column of this kind. Texts are read with the
// locale's separators; a text that is no number there is read by its leading number (a point
// as the separator, 0 when it begins with none); a number too large for a double becomes
// empty.
model::Cell convertedValue(ColumnKind kind, const model::Cell& v, const model::LocaleFormats& formats);

// Converts parameter p (1 and up): its type code, its size setting and the values of every
// record slot 1..RecordCapacity. False, changing nothing, for parameter 0 or one outside the
// base.
bool convertColumn(model::Session& s, int p, ColumnKind kind);

}  // namespace table
