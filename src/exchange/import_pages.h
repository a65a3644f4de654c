#pragma once
// The card pages of a base made from a table: parameters 3 onward listed 60 to a page
// (page 0 at positions 3..60, page k >= 1 at positions 3..62), positions 1 and 2 of every
// page empty, page 0 named "позиция меню" and page k "позиция меню -  k".

#include "model/base.h"

namespace exchange {

inline constexpr int kParamsPerImportPage = 60;

// PageCount becomes ParamCount / 60 and every card-page array is made anew.
void layOutImportPages(model::Base& base);

}  // namespace exchange
