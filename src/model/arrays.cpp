#include "model/arrays.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace model {

void releaseZeroPages(void* data, std::size_t bytes) noexcept {
  static const std::uintptr_t pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  // Below a few pages a call to the system costs more than the pages are worth.
  if (bytes < 16 * pageSize) return;
  // Only pages wholly inside the range: the bytes around it may be someone else's.
  const auto from = (reinterpret_cast<std::uintptr_t>(data) + pageSize - 1) / pageSize * pageSize;
  const auto to = (reinterpret_cast<std::uintptr_t>(data) + bytes) / pageSize * pageSize;
  if (from < to) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

void throwIndexError(long index, long upper) {
  throw std::out_of_range("subscript " + std::to_string(index) + " out of range 0.." + std::to_string(upper));
}

}  // namespace model
