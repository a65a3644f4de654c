#pragma once
// The decomposition of the marked quality parameters into two-state factors at the end of
// the base: for each, a copy of the parameter as a heading column, then one parameter
// "НЕТ"/"ЕСТЬ" per state present in the current selection that says whether the record is in
// that state. The columns are counted first: when the free columns do not suffice nothing is
// appended. The change carries no journal lines: it passes the settings gate and marks the
// base for the full save.

#include <string>
#include <string_view>

#include "selection/selection_cells.h"

namespace model {
class Session;
}

namespace selection {

inline constexpr std::string_view kDecompositionDone =
    "Проверьте -  правильно ли разложились качественные параметры как факторы в ТАБЛИЧНОЙ ФОРМЕ в конце базы "
    "данных - Если вме правильно СОХРАНИТЕ БАЗУ под другим именем";

// The number of columns the decomposition of the marked parameters needs.
int decompositionColumnsNeeded(const model::Base& b);
// The free columns at the end of the base (ParamCapacity - ParamCount).
int freeColumns(const model::Base& b);
// "Не хватает пустых столбцов: нужно N, свободно M".
std::string shortageText(int needed, int free);

// RAZLO of the window of the given kind: the number of columns appended, or -1 when refused
// (the shortage told, or the settings gate closed).
int decomposeMarked(model::Session& s, WindowKind kind);

}  // namespace selection
