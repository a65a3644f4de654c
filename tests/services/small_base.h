/*
 * Builds a session around a freshly allocated base with recording dialogs, so a test can call a
 * service and then look at both the data and the messages.
 */
#pragma once
// A small allocated base in its own session, for the record-service tests.

#include <memory>

#include "model/allocation.h"
#include "model/session.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"

namespace services_test {

struct SmallBase {
  testing_support::RecordingDialogs dialogs;
  // The session is given a pointer to dialogs, so dialogs stays declared first and is destroyed
  // last.
  std::unique_ptr<model::Session> session;
  model::Base& base() { return session->base; }

  explicit SmallBase(int records = 6, int params = 5, int paramReserve = 4, int menuRows = 5, int pages = 2) {
    session = std::make_unique<model::Session>(model::Paths("/nonexistent"), &dialogs);
    session->formats.decimalSeparator = ',';
    session->formats.dateSeparator = '.';
    testing_support::BaseBuilder()
        .counts(records, params, menuRows, pages)
        .reserves(0, paramReserve, 1)
        .allocate(session->base);
  }
};

}  // namespace services_test
