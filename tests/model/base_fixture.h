#pragma once
// Small bases for the tests of the base file: a session with its arrays allocated by the
// shared builder, cells set by (parameter, record), checks of what a read gave back, and
// the temporary folders and file bytes of the tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/allocation.h"
#include "model/cell.h"
#include "model/item_text.h"
#include "model/session.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace base_fixture {

using testing_support::num;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::txt;
using testing_support::writeBytes;

struct TestSession {
  testing_support::RecordingDialogs dialogs;
  model::Session session{model::Paths("/nonexistent-root"), &dialogs,
                         [] { return model::LocalDateTime{2026, 12, 15, 10, 0, 0}; }};
  TestSession() { dialogs.watchLocksOf(session); }
  model::Base& base() { return session.base; }
};

// A base of the given size, allocated, with every record saved; parameter 0 is the text
// "ФИО".
inline testing_support::BaseBuilder smallBase(int records, int params, int menuRows, int pages = 0) {
  testing_support::BaseBuilder b;
  b.counts(records, params, menuRows, pages).reserves(100, 5, 10);
  b.param(0, "ФИО", model::ParamType::Text).saved();
  return b;
}
inline void allocate(model::Session& s, int records, int params, int menuRows, int pages = 0) {
  smallBase(records, params, menuRows, pages).build(s);
}

inline void expectSameCell(const model::Cell& a, const model::Cell& b, const std::string& where) {
  EXPECT_TRUE(a.identical(b)) << where << ": " << model::cellText(a) << " vs " << model::cellText(b);
}

// A section written on its own, and read back from its bytes to their end.
template <class Writer>
std::string written(model::Session& s, Writer writer) {
  model::ItemWriter w;
  writer(s, w);
  return w.take();
}
inline void readAll(model::Session& s, const std::string& bytes, void (*reader)(model::Session&, model::ItemReader&)) {
  model::ItemReader r(bytes);
  reader(s, r);
  EXPECT_TRUE(r.atEnd()) << "left: " << bytes.substr(r.position());
}

}  // namespace base_fixture
