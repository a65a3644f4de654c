/*
 * Spreads a base's parameters over card pages in one pass, once PageCount has sized the arrays.
 */
#include "exchange/import_pages.h"

#include <string>

#include "model/allocation.h"

namespace exchange {

void layOutImportPages(model::Base& b) {
  const int params = b.ParamCount;
  b.PageCount = static_cast<std::int16_t>(params / kParamsPerImportPage);
  model::AllocMenuPointArrays(b);
  b.PageNames(0) = "позиция меню";
  int page = 0;
  for (int j = 3; j <= params; ++j) {
    if (j > (page + 1) * kParamsPerImportPage) {
      ++page;
      b.PageNames(page) = "позиция меню - " + (" " + std::to_string(page));
    }
    // Parameter 61 opens page 1 at position 61 - 60 + 2 = 3; parameter 120 ends it at 62.
    const int position = page == 0 ? j : j - page * kParamsPerImportPage + 2;
    b.PageColumns(position, page) = static_cast<std::int16_t>(j);
  }
}

}  // namespace exchange
