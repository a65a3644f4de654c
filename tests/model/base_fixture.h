#pragma once
// Small bases for the tests of the base file: a session with its arrays allocated, cells
// set by (parameter, record), and checks of what a read gave back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/allocation.h"
#include "model/cell.h"
#include "model/item_text.h"
#include "model/session.h"
#include "support/recording_dialogs.h"

namespace base_fixture {

inline model::Cell num(double v) { return model::Cell::number(v); }
inline model::Cell txt(const std::string& v) { return model::Cell::text(v); }

struct TestSession {
  testing_support::RecordingDialogs dialogs;
  model::Session session{model::Paths("/nonexistent-root"), &dialogs,
                         [] { return model::LocalDateTime{2026, 12, 15, 10, 0, 0}; }};
  model::Base& base() { return session.base; }
};

// A base of the given size, allocated; parameter p is named "Пар<p>" and typed as given.
inline void allocate(model::Session& s, int records, int params, int menuRows, int pages = 0) {
  model::Base& b = s.base;
  b.RecordCount = records;
  b.ParamCount = static_cast<std::int16_t>(params);
  b.MenuRowCount = static_cast<std::int16_t>(menuRows);
  b.PageCount = static_cast<std::int16_t>(pages);
  b.RecordReserve = num(100);
  b.ParamReserve = num(5);
  b.MenuRowReserve = 10;
  model::AllocateAll(b);
  b.ParamTypes(0) = model::ParamType::Text;
  b.ParamNames(0) = txt("ФИО");
  s.storage.SavedRecordCount = s.storage.RecordsAtLoad = records;
  s.storage.LastRecordToSave = records;
  s.storage.SaveRange = {1, records};
  s.storage.BaseOpenForSave = num(1);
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
inline void readAll(model::Session& s, const std::string& bytes,
                    void (*reader)(model::Session&, model::ItemReader&)) {
  model::ItemReader r(bytes);
  reader(s, r);
  EXPECT_TRUE(r.atEnd()) << "left: " << bytes.substr(r.position());
}

}  // namespace base_fixture
