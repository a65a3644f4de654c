#include <gtest/gtest.h>

#include "base_fixture.h"
#include "model/base_sections.h"
#include "model/cp1251.h"
#include "model/item_text.h"
#include "model/password_hash.h"

using namespace model;
using namespace base_fixture;

namespace {

// Three parameters, two menu rows: a quality with states, a number, a text.
void fill(Session& s) {
  Base& b = s.base;
  b.ParamTypes(1) = ParamType::Quality;
  b.ParamTypes(2) = ParamType::Number;
  b.ParamTypes(3) = ParamType::Text;
  b.ParamNames(1) = txt("Пол");
  b.ParamNames(2) = txt("Возраст, лет");
  b.ParamNames(3) = txt("Диагноз");
  b.StateNames(1, 1) = txt("муж");
  b.StateNames(1, 2) = txt("жен");
  b.StateNames(3, 2) = txt("X");
  b.UserPasswords(1) = txt(PasswordHashText("первый"));
  s.header.ParamSectionKept = 7;
  s.header.JournalCopyOn = 1;
}

void expectParams(Session& a, Session& b) {
  for (int p = 0; p <= 3; ++p) {
    EXPECT_EQ(a.base.ParamTypes(p), b.base.ParamTypes(p)) << p;
    expectSameCell(a.base.ParamNames(p), b.base.ParamNames(p), "name " + std::to_string(p));
    for (int k = 1; k <= 2; ++k)
      EXPECT_TRUE(looselyEqual(a.base.StateNames(p, k), b.base.StateNames(p, k))) << p << "," << k;
  }
  for (int k = 1; k <= 2; ++k) EXPECT_TRUE(looselyEqual(a.base.UserPasswords(k), b.base.UserPasswords(k))) << k;
  EXPECT_EQ(b.header.ParamSectionKept, 7);
  EXPECT_EQ(b.header.JournalCopyOn, 1);
}

std::string writeParams(Session& s) {
  ItemWriter w;
  WriteParamSection(s, w);
  return w.take();
}

}  // namespace

TEST(ParamSection, PlainLayoutRoundTrip) {
  TestSession a, b;
  allocate(a.session, 0, 3, 2);
  fill(a.session);
  const std::string bytes = writeParams(a.session);
  // Types; options and names; the menu rows; the empty statement.
  const std::string pw = cellText(a.base().UserPasswords(1));
  EXPECT_EQ(bytes, utf8ToCp1251("0,1,5\r\n7,1,\"Пол\",\"Возраст, лет\",\"Диагноз\"\r\n"
                                "1,\"" +
                                pw +
                                "\",\"муж\",\"\",\"\"\r\n"
                                "2,\"\",\"жен\",\"\",\"X\"\r\n\r\n"));

  allocate(b.session, 0, 3, 2);
  ItemReader r(bytes);
  ReadParamSection(b.session, r);
  EXPECT_TRUE(r.atEnd());
  expectParams(a.session, b.session);
  EXPECT_EQ(b.base().StateCounts(1), 2);
  EXPECT_EQ(b.base().StateCounts(2), 0);
  EXPECT_EQ(b.base().StateCounts(3), 2);
  EXPECT_TRUE(passwordMatches(b.base().UserPasswords(1).textView(), "первый"));
  EXPECT_TRUE(b.dialogs.shown.empty());
}

TEST(ParamSection, ScrambledLayoutRoundTrip) {
  TestSession a, b;
  allocate(a.session, 0, 3, 2);
  fill(a.session);
  a.base().ParamNames(3) = txt("Диа");  // no longer than the threshold: stored as it is
  a.base().ParamNames(2) = Cell();
  a.base().StateNames(1, 2) = txt("женский");
  a.session.header.BaseScrambleOn = 1;
  const std::string bytes = writeParams(a.session);
  // The types end their line; everything else is one line closed by the empty statement.
  EXPECT_EQ(bytes.find("\r\n"), 5u);
  EXPECT_EQ(bytes.find("\r\n", 7), bytes.size() - 2);
  EXPECT_NE(bytes.find(utf8ToCp1251("\"Диа\"")), std::string::npos);
  EXPECT_EQ(bytes.find(utf8ToCp1251("женский")), std::string::npos);
  EXPECT_NE(bytes.find(utf8ToCp1251("\"муж\"")), std::string::npos);  // three letters

  allocate(b.session, 0, 3, 2);
  b.session.header.BaseScrambleOn = 1;
  ItemReader r(bytes);
  ReadParamSection(b.session, r);
  EXPECT_TRUE(r.atEnd());
  expectParams(a.session, b.session);
}

TEST(ParamSection, NamesBeginningWithADigitAreMarked) {
  TestSession a, b;
  allocate(a.session, 0, 4, 0);
  a.base().ParamNames(1) = txt("1-й показатель");
  a.base().ParamNames(2) = txt(" 2 с пробелом");
  a.base().ParamNames(3) = txt("Рост");
  a.base().ParamNames(4) = txt("9");
  const std::string bytes = writeParams(a.session);
  allocate(b.session, 0, 4, 0);
  ItemReader r(bytes);
  ReadParamSection(b.session, r);
  EXPECT_EQ(cellText(b.base().ParamNames(1)), "#1-й показатель");
  EXPECT_EQ(cellText(b.base().ParamNames(2)), " 2 с пробелом");
  EXPECT_EQ(cellText(b.base().ParamNames(3)), "Рост");
  EXPECT_EQ(cellText(b.base().ParamNames(4)), "#9");
  EXPECT_EQ(b.dialogs.texts(),
            (std::vector<std::string>{
                "Названия параметров (параметр >>>1<<< и подпунктов НЕ ДОЛЖНЫ НАЧИНАТЬСЯ С ЦИФРЫ !!! ИСПРАВЬТЕ !!!",
                "Названия параметров (параметр >>>4<<< и подпунктов НЕ ДОЛЖНЫ НАЧИНАТЬСЯ С ЦИФРЫ !!! ИСПРАВЬТЕ !!!"}));
}

TEST(ParamSection, StateCountsAndElementZero) {
  TestSession s;
  allocate(s.session, 0, 2, 4);
  // States 1, 2 and 4 filled, 3 empty; element 0 of the file is whatever it holds.
  const std::string bytes =
      utf8ToCp1251("0,0\r\n0,0,\"А\",\"Б\"\r\n1,,\"а\",\r\n2,,\"б\",\r\n3,,,\r\n4,,\"г\",\r\n\r\n");
  ItemReader r(bytes);
  s.base().ParamTypes(0) = 3;
  s.base().ParamNames(0) = txt("чужое");
  ReadParamSection(s.session, r);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(s.base().StateCounts(1), 4);
  EXPECT_EQ(s.base().StateCounts(2), 0);
  EXPECT_EQ(s.base().ParamTypes(0), ParamType::Text);
  EXPECT_EQ(cellText(s.base().ParamNames(0)), "ФИО");
}

TEST(ParamSection, WithoutParametersReadsBackAligned) {
  TestSession a;
  allocate(a.session, 0, 0, 2);
  a.base().UserPasswords(2) = txt(PasswordHashText("второй"));
  const std::string pw = cellText(a.base().UserPasswords(2));
  // One line: each item followed by a comma, closed by the empty statement.
  const std::string bytes = writeParams(a.session);
  EXPECT_EQ(bytes, "0,0,1,\"\",2,\"" + pw + "\",\r\n");
  // An older file wrote a line per statement: both read back aligned.
  for (const std::string& stored : {bytes, "0,0\r\n1,\"\"\r\n2,\"" + pw + "\"\r\n\r\n"}) {
    TestSession b;
    allocate(b.session, 0, 0, 2);
    const std::string followed = stored + "42\r\n";
    ItemReader r(followed);
    ReadParamSection(b.session, r);
    EXPECT_EQ(r.int32(), 42) << stored;
    EXPECT_EQ(cellText(b.base().UserPasswords(2)), pw);
  }
  TestSession none;
  allocate(none.session, 0, 0, 0);
  EXPECT_EQ(writeParams(none.session), "0,0,\r\n");
}

TEST(ParamSection, LegacyPlainPasswordsAreKeptOnUsersRowsAndHashedWhenWritten) {
  TestSession s;
  allocate(s.session, 0, 1, 3);
  const std::string bytes =
      utf8ToCp1251("0\r\n0,0,\"Врач\"\r\n1,\"тайна\",\"Иванов\"\r\n2,\"\",\"Петров\"\r\n3,\"ничей\",\"\"\r\n\r\n");
  ItemReader r(bytes);
  ReadParamSection(s.session, r);
  // The reading hashes nothing: a file of many rows reads as quickly as its size.
  EXPECT_EQ(cellText(s.base().UserPasswords(1)), "тайна");

  // The users are the states of the responsible-user parameter: rows 1 and 2.
  s.session.baseSettings.ResponsibleColumn = 1;
  dropPlainPasswordsOfNoUser(s.session);
  EXPECT_EQ(cellText(s.base().UserPasswords(1)), "тайна");  // held as read until written
  EXPECT_TRUE(passwordMatches(s.base().UserPasswords(1).textView(), "тайна"));
  EXPECT_FALSE(passwordMatches(s.base().UserPasswords(1).textView(), "Тайна"));
  EXPECT_TRUE(s.base().UserPasswords(2).isEmpty());
  EXPECT_TRUE(s.base().UserPasswords(3).isEmpty());  // no user's: no password

  // Written, it is hashed, and kept hashed: a second writing hashes nothing again.
  const std::string again = writeParams(s.session);
  EXPECT_EQ(again.find(utf8ToCp1251("тайна")), std::string::npos);
  EXPECT_EQ(again.find(utf8ToCp1251("ничей")), std::string::npos);
  EXPECT_NE(again.find("pbkdf2-sha256$100000$"), std::string::npos);
  const Cell& stored = s.base().UserPasswords(1);
  EXPECT_TRUE(isPasswordHashText(stored.textView()));
  EXPECT_TRUE(passwordMatches(stored.textView(), "тайна"));
  EXPECT_EQ(writeParams(s.session), again);

  // A password put in memory in plain text never reaches the file in the clear.
  s.base().UserPasswords(1) = txt("открыто");
  const std::string second = writeParams(s.session);
  EXPECT_EQ(second.find(utf8ToCp1251("открыто")), std::string::npos);
  EXPECT_TRUE(passwordMatches(s.base().UserPasswords(1).textView(), "открыто"));
}

TEST(ParamSection, ATypeThatIsNotANumberFailsTheRead) {
  TestSession s;
  allocate(s.session, 0, 2, 0);
  ItemReader r("0,abc\r\n");
  EXPECT_THROW(ReadParamSection(s.session, r), ReadError);
  ItemReader cut("0,1\r\n0,0,\"a\"");
  EXPECT_THROW(ReadParamSection(s.session, cut), ReadError);
}
