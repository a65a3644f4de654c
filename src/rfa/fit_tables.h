#pragma once
// Growing the base's fit tables for a function larger than the base: the term and
// coefficient tables keep their contents and gain the rows a long function needs.

#include <algorithm>

#include "model/arrays.h"

namespace rfa {

// Bounds of at least (upper1, upper2), every element inside the old bounds kept.
template <class T>
void growKeeping(model::Mat<T>& m, int upper1, int upper2) {
  if (m.upper1() >= upper1 && m.upper2() >= upper2) return;
  model::Mat<T> grown(std::max(upper1, m.upper1()), std::max(upper2, m.upper2()));
  for (int i = 0; i <= m.upper1(); ++i)
    for (int j = 0; j <= m.upper2(); ++j) grown(i, j) = m(i, j);
  m = std::move(grown);
}

}  // namespace rfa
