// The parameter section: types, the two options, names, and the menu rows with the users'
// passwords and the state texts.
#include <algorithm>
#include <string>
#include <utility>

#include "model/allocation.h"
#include "model/base_sections.h"
#include "model/cp1251.h"
#include "model/item_text.h"
#include "model/name_scramble.h"
#include "model/password_hash.h"
#include "model/session.h"

namespace model {
namespace {

bool scrambled(const Session& s) { return s.header.BaseScrambleOn > 0; }

// A name or state text as stored: scrambled when scrambling is on and it is longer than
// the threshold.
void writeName(ItemWriter& w, const Cell& name, bool scramble) {
  if (!scramble) {
    w.text(cellText(name));
    return;
  }
  const std::string bytes = itemTextBytes(cellText(name));
  w.textBytes(static_cast<int>(bytes.size()) > kNameThreshold ? NameScramble(bytes) : bytes);
}

Cell readName(ItemReader& r, bool scramble) {
  const auto item = r.raw();
  if (item.bytes.empty()) return Cell();
  if (scramble && static_cast<int>(item.bytes.size()) > kNameThreshold)
    return Cell::text(cp1251ToUtf8(nameUnscramble(item.bytes)));
  return Cell::text(cp1251ToUtf8(item.bytes));
}

// While above 0 the passwords are written as held (PasswordsAsHeld).
thread_local int passwordsAsHeld = 0;

// The stored form of a password about to be written; one still in plain text (read from an
// older file, or set by a caller that bypassed PasswordHashText) is hashed first and kept
// hashed, so that no password reaches the file in the clear and none is hashed twice.
std::string storedPassword(Cell& password) {
  const std::string text = cellText(password);
  if (text.empty() || isPasswordHashText(text) || passwordsAsHeld > 0) return text;
  const std::string hashed = PasswordHashText(text);
  password = Cell::text(hashed);
  return hashed;
}

bool isDigit(std::string_view s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

}  // namespace

PasswordsAsHeld::PasswordsAsHeld() { ++passwordsAsHeld; }
PasswordsAsHeld::~PasswordsAsHeld() { --passwordsAsHeld; }

void WriteParamSection(Session& s, ItemWriter& w) {
  Base& b = s.base;
  const int np = b.ParamCount;
  const int nq = b.MenuRowCount;
  const bool scramble = scrambled(s);
  // The scrambled layout, and a base without parameters, keep everything up to the closing
  // empty statement on one line, each item followed by a comma.
  const bool oneLine = scramble || np == 0;

  // A statement without items is left out altogether, so that a base without parameters
  // reads back aligned.
  if (np > 0) {
    for (int p = 1; p <= np; ++p) {
      const ItemWriter::Owner of(w, p);
      w.integer(b.ParamTypes(p));
    }
    w.endStatement();
  }
  w.integer(s.header.ParamSectionKept);
  w.integer(s.header.JournalCopyOn);
  for (int p = 1; p <= np; ++p) {
    const ItemWriter::Owner of(w, p);
    writeName(w, b.ParamNames(p), scramble);
  }
  w.endStatement(oneLine);
  for (int k = 1; k <= nq; ++k) {
    const ItemWriter::Owner row(w, ItemWriter::kNoOwner, k);
    w.integer(k);
    w.text(storedPassword(b.UserPasswords(k)));
    for (int p = 1; p <= np; ++p) {
      const ItemWriter::Owner of(w, p, k);
      writeName(w, std::as_const(b.StateNames)(p, k), scramble);
    }
    w.endStatement(oneLine);
  }
  w.endStatement();
}

void ReadParamSection(Session& s, ItemReader& r) {
  Base& b = s.base;
  const int np = b.ParamCount;
  const int nq = b.MenuRowCount;
  const bool scramble = scrambled(s);

  for (int p = 1; p <= np; ++p) b.ParamTypes(p) = r.int16();
  b.ParamTypes(0) = ParamType::Text;
  s.work.CurrentRecord = 0;
  s.header.ParamSectionKept = r.int16();
  s.header.JournalCopyOn = r.int16();
  for (int p = 1; p <= np; ++p) b.ParamNames(p) = readName(r, scramble);
  b.ParamNames(0) = Cell::text("ФИО");
  for (int k = 1; k <= nq; ++k) {
    r.skip();  // the row number
    // Passwords are never scrambled; one kept in plain text by an older version stays as
    // read (dropPlainPasswordsOfNoUser) until the base is written.
    std::string password = r.text();
    b.UserPasswords(k) = password.empty() ? Cell() : Cell::text(password);
    for (int p = 1; p <= np; ++p) b.StateNames.set(p, k, readName(r, scramble));
  }
  r.skip();  // the empty statement

  for (int p = 1; p <= np; ++p) {
    const Cell& name = b.ParamNames(p);
    if (name.isText() && isDigit(name.textView())) {
      s.dialogs().message("Названия параметров (параметр >>>" + std::to_string(p) +
                          "<<< и подпунктов НЕ ДОЛЖНЫ НАЧИНАТЬСЯ С ЦИФРЫ !!! ИСПРАВЬТЕ !!!");
      b.ParamNames(p) = Cell::text("#" + std::string(name.textView()));
    }
  }
  recountStateCounts(b);
}

void dropPlainPasswordsOfNoUser(Session& s) {
  Base& b = s.base;
  const int users = s.baseSettings.ResponsibleColumn;
  const int rows = users >= 1 && users <= b.ParamCount && b.StateCounts.inBounds(users)
                       ? std::min<int>(b.StateCounts(users), b.MenuRowCount)
                       : 0;
  for (int k = std::max(rows, 0) + 1; k <= b.MenuRowCount && k <= b.UserPasswords.upper(); ++k) {
    Cell& password = b.UserPasswords(k);
    const std::string_view text = password.isText() ? password.textView() : std::string_view();
    if (!text.empty() && !isPasswordHashText(text)) password = Cell();
  }
}

}  // namespace model
