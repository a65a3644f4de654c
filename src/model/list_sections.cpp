// The list table section, the list section and the document section.
#include <cmath>
#include <vector>

#include "model/item_text.h"
#include "model/session.h"
#include "model/settings_sections.h"

namespace model {
namespace {

constexpr int kFirstListKind = 1;
constexpr int kDocumentFields = 11;  // fields 0..10
constexpr int kDocuments = 21;       // documents 0..20

// The last index of the stored list: the header's count, which holds a number.
long storedListUpper(const Session& s) {
  const double n = s.header.StoredListCount.asNumber();
  if (!(n >= 0)) return -1;
  if (n > 2147483647.0) throw ReadError("list count out of range");
  return static_cast<long>(std::floor(n));
}

}  // namespace

// ---- list table section ----

void writeListTableSection(Session& s, ItemWriter& w) {
  const Base& b = s.base;
  const int np = b.ParamCount;
  for (int p = 0; p <= np; ++p) w.statement(b.DynamicSummaryMode(p), b.ChartKinds(p), b.DefaultStates(p));

  const auto& t = b.ListTableSettings;
  for (int k = kFirstListKind; k < kListTableKinds; ++k) {
    for (int c = 0; c <= np; ++c) {
      // Slots beyond the table (it was made for fewer parameters) keep the line count.
      if (t.inBounds(1, k, c)) {
        w.statement(t(0, k, c), t(1, k, c));
      } else {
        w.empty();
        w.empty();
        w.endStatement();
      }
    }
  }
}

void readListTableSection(Session& s, ItemReader& r) {
  Base& b = s.base;
  const int np = b.ParamCount;
  b.ListTableSettings.redim(1, kListTableKinds - 1, b.ParamCapacity);
  for (int p = 0; p <= np; ++p) {
    b.DynamicSummaryMode(p) = r.int16();
    b.ChartKinds(p) = r.int16();
    b.DefaultStates(p) = r.int16();
  }
  auto& t = b.ListTableSettings;
  for (int k = kFirstListKind; k < kListTableKinds; ++k) {
    for (int c = 0; c <= np; ++c) {
      t(0, k, c) = r.single();
      t(1, k, c) = r.single();
    }
  }
}

// ---- list section ----

void writeListSection(Session& s, ItemWriter& w) {
  const long n = storedListUpper(s);
  const auto& list = s.baseSettings.StoredList;
  for (long i = 0; i <= n; ++i) {
    if (list.inBounds(i)) {
      w.cell(list(i));
    } else {
      w.empty();
    }
    w.endStatement();
  }
}

void readListSection(Session& s, ItemReader& r) {
  const long n = storedListUpper(s);
  // Grown item by item, so that a count larger than the file fails at the file's end
  // instead of reserving memory for it.
  std::vector<Cell> items;
  for (long i = 0; i <= n; ++i) items.push_back(r.variant());
  auto& list = s.baseSettings.StoredList;
  list.redim(-1);
  list.items() = std::move(items);
}

// ---- document section ----

void writeDocumentSection(Session& s, ItemWriter& w) {
  const Base& b = s.base;
  w.statement("----", "-----", "----");
  for (int d = 0; d < kDocuments; ++d) {
    for (int p = 0; p <= b.ParamCount; ++p) {
      for (int f = 0; f < kDocumentFields; ++f) w.cell(b.DocumentTable(f, d, p));
      w.endStatement();
    }
  }
}

void readDocumentSection(Session& s, ItemReader& r) {
  // Older files keep their documents table in a file of its own, read by the loading.
  if (s.storage.FileVersion < 146) return;
  Base& b = s.base;
  r.skip(3);
  for (int d = 0; d < kDocuments; ++d)
    for (int p = 0; p <= b.ParamCount; ++p)
      for (int f = 0; f < kDocumentFields; ++f)
        // The table was just allocated empty: an empty item leaves its memory untouched.
        if (Cell v = r.variant(); !v.isEmpty()) b.DocumentTable(f, d, p) = std::move(v);
  Cell& firstName = b.DocumentTable(0, 1, 0);
  if (cellText(firstName).empty()) firstName = Cell::text("Name_document");
}

}  // namespace model
