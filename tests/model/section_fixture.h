#pragma once
// A session with a freshly allocated base of given counts, for the tests of one section on
// its own stream.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "model/allocation.h"
#include "model/session.h"
#include "support/base_builder.h"

namespace testing_support {

inline std::unique_ptr<model::Session> sectionSession(int params, int menuRows, int pages = 0, int paramReserve = 2) {
  auto s = std::make_unique<model::Session>(model::Paths("/tmp/vortela-unused"));
  BaseBuilder().counts(0, params, menuRows, pages).reserves(100, paramReserve, 3).allocate(s->base);
  return s;
}

// Lines of a stream ended by CR LF.
inline long lineCount(const std::string& bytes) {
  long n = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == '\r' && bytes[i + 1] == '\n') ++n;
  return n;
}

}  // namespace testing_support
