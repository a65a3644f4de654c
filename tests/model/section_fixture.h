#pragma once
// A session with a freshly allocated base of given counts, for the tests of one section on
// its own stream.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "model/allocation.h"
#include "model/session.h"

namespace testing_support {

inline std::unique_ptr<model::Session> sectionSession(int params, int menuRows, int pages = 0,
                                                      int paramReserve = 2) {
  auto s = std::make_unique<model::Session>(model::Paths("/tmp/vortela-unused"));
  model::Base& b = s->base;
  b.RecordCount = 0;
  b.RecordReserve = model::Cell::number(100);
  b.ParamCount = static_cast<std::int16_t>(params);
  b.ParamReserve = model::Cell::number(paramReserve);
  b.MenuRowCount = static_cast<std::int16_t>(menuRows);
  b.MenuRowReserve = 3;
  b.PageCount = static_cast<std::int16_t>(pages);
  model::AllocateAll(b);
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
