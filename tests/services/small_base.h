#pragma once
// A small allocated base in its own session, for the record-service tests.

#include <memory>

#include "model/allocation.h"
#include "model/session.h"
#include "support/recording_dialogs.h"

namespace services_test {

struct SmallBase {
  testing_support::RecordingDialogs dialogs;
  std::unique_ptr<model::Session> session;
  model::Base& base() { return session->base; }

  explicit SmallBase(int records = 6, int params = 5, int paramReserve = 4, int menuRows = 5,
                     int pages = 2) {
    session = std::make_unique<model::Session>(model::Paths("/nonexistent"), &dialogs);
    session->formats.decimalSeparator = ',';
    session->formats.dateSeparator = '.';
    model::Base& b = session->base;
    b.RecordCount = records;
    b.RecordReserve = model::Cell::number(0);
    b.ParamCount = static_cast<std::int16_t>(params);
    b.ParamReserve = model::Cell::number(paramReserve);
    b.MenuRowCount = static_cast<std::int16_t>(menuRows);
    b.MenuRowReserve = 1;
    b.PageCount = static_cast<std::int16_t>(pages);
    model::AllocateAll(b);
  }
};

}  // namespace services_test
