#include "model/arrays.h"

#include <string>

namespace model {

void throwIndexError(long index, long upper) {
  throw std::out_of_range("subscript " + std::to_string(index) + " out of range 0.." +
                          std::to_string(upper));
}

}  // namespace model
