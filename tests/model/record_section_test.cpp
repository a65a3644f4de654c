#include <gtest/gtest.h>

#include <iterator>
#include <limits>

#include "base_fixture.h"
#include "model/base_sections.h"
#include "model/cp1251.h"
#include "model/item_text.h"
#include "model/name_scramble.h"

using namespace model;
using namespace base_fixture;

namespace {

// Parameters: 1 ID (text), 2 quality with 4 states, 3 number, 4 date, 5 text, 6 dynamic.
void describe(Session& s) {
  Base& b = s.base;
  const std::int16_t types[] = {ParamType::Text, ParamType::Quality, ParamType::Number,
                                ParamType::Date, ParamType::Text,    ParamType::DynamicNumber};
  for (int p = 1; p <= 6; ++p) b.ParamTypes(p) = types[p - 1];
  b.StateCounts(2) = 4;
}

}  // namespace

TEST(RecordSection, PlainRoundTrip) {
  TestSession a, b;
  allocate(a.session, 3, 6, 4);
  describe(a.session);
  Base& x = a.base();
  x.ValueTable(0, 1) = txt("Иванов Иван, младший");
  x.ValueTable(1, 1) = txt("2026-001");
  x.ValueTable(2, 1) = num(3);
  x.ValueTable(3, 1) = num(1234567.891234);
  x.ValueTable(4, 1) = num(46000);
  x.ValueTable(5, 1) = txt("длинный текст с запятыми, и точками.");
  x.ValueTable(6, 1) = txt("5\t46000\t5\t");
  x.ValueTable(0, 3) = txt("Петров");
  x.ValueTable(3, 3) = num(-0.25);
  const std::string bytes = written(a.session, WriteRecordSection);
  EXPECT_EQ(bytes.substr(bytes.find("\r\n") + 2), "2,,,,,,,\r\n3,\"" + utf8ToCp1251("Петров") + "\",,,-.25,,,\r\n");
  EXPECT_TRUE(looselyEqual(x.RecordRowNumbers(3), num(3)));

  allocate(b.session, 3, 6, 4);
  describe(b.session);
  readAll(b.session, bytes, ReadRecordSection);
  for (int p = 0; p <= 6; ++p)
    for (int i = 1; i <= 3; ++i)
      expectSameCell(x.ValueTable(p, i), b.base().ValueTable(p, i), std::to_string(p) + "," + std::to_string(i));
  EXPECT_TRUE(looselyEqual(b.base().RecordRowNumbers(2), num(2)));
}

TEST(RecordSection, ValuesAreConvertedByType) {
  struct Case {
    int param;
    const char* item;
    Cell expected;
    Cell expectedScrambled;
  };
  const Case cases[] = {
      {2, "3", num(3), num(3)},  // a state of the menu
      {2, "7", num(0), num(0)},  // beyond the last state
      {2, "0", num(0), num(0)},
      {2, "\"2\"", num(2), num(2)},  // a quoted state number
      {2, "x", num(0), num(0)},
      {2, "", Cell(), Cell()},  // empty stays empty
      {3, "12.5", num(12.5), num(12.5)},
      {3, "\"abc\"", Cell(), Cell()},                       // letters in a number parameter
      {3, "\"17\"", txt("17"), num(17)},                    // kept as read, or a number when scrambled
      {3, "1234567891", num(1234567891), num(1234567891)},  // numbers read as doubles
      {3, "123456789", num(123456789), num(123456789)},
      {3, "007", num(7), num(7)},
      {3, "-5", num(-5), num(-5)},
      {3, "1E3", num(1000), num(1000)},
      {3, "5x", Cell(), Cell()},
      {4, "46000", num(46000), num(46000)},
      {4, "\"вчера\"", Cell(), Cell()},  // a date that is not numeric is left empty
      {5, "\"abc\"", txt("abc"), txt("abc")},
      {5, "12", num(12), num(12)},
      {6, "\"1\t2\t\"", txt("1\t2\t"), txt("1\t2\t")},
  };
  for (const bool scrambled : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.item) + (scrambled ? " scrambled" : " plain"));
      TestSession s;
      allocate(s.session, 1, 6, 4);
      describe(s.session);
      s.session.header.BaseScrambleOn = scrambled ? 1 : 0;
      std::string items[7] = {"\"Nam\"", "\"ID\"", "", "", "", "", ""};
      items[c.param] = c.item;
      std::string line = "1";
      if (scrambled) {
        for (int p = 2; p <= 6; ++p) line += "," + items[p];
        line += "," + items[0] + "," + items[1] + ",";
      } else {
        for (const auto& item : items) line += "," + item;
        line += "\r\n";
      }
      readAll(s.session, utf8ToCp1251(line), ReadRecordSection);
      expectSameCell(s.base().ValueTable(c.param, 1), scrambled ? c.expectedScrambled : c.expected, "cell");
      EXPECT_EQ(cellText(s.base().ValueTable(0, 1)), "Nam");
    }
  }
}

// Numbers in the midst of long lines, where they are read without the general parser, give
// the very values parseNumber gives, on one thread or several.
TEST(RecordSection, NumbersReadAsTheGeneralParserReadsThem) {
  const char* const numbers[] = {
      "0",
      "7",
      "00",
      "007",
      "12345678",
      "99999999",
      "123456789",
      "1234567890",
      ".5",
      "0.5",
      "5.",
      ".",
      "..",
      "1..2",
      "1.2.3",
      "570.21",
      "100.00",
      "1.2345678",
      ".1234567",
      "12345.67",
      "0000000.1",
      "9.999999",
      "1234567.8",
      "12345678.9",
      "-0",
      "-.0",
      "-5",
      "-570.21",
      "1e5",
      "1E+05",
      "2.5E-3",
      "+5",
      "0x10",
      "5/",
      "/5",
      "5:",
      ":5",
      "5.:",
      "4 5",
      "\xB9",
      "1\xB9"
      "5",
      "9999999.9",
      "00000001",
      "1.0000000",
      "0.0000001",
      ".0000001",
      "8.",
      "-",
  };
  std::string lines;
  const int n = static_cast<int>(std::size(numbers));
  for (int i = 1; i <= n; ++i) {
    const std::string x = numbers[i - 1];
    lines += std::to_string(i) + ",\"Nam\",\"ID\"," + x + "," + x + "," + x + ",\"abc\",\"1\t2\t\"\r\n";
  }
  for (const int threads : {1, 3}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    TestSession s;
    allocate(s.session, n, 6, 4);
    describe(s.session);
    s.session.storage.readOptions.threads = threads;
    s.session.storage.readOptions.pieceBytes = 100;
    s.session.storage.readOptions.windowBytes = 700;
    readAll(s.session, lines, ReadRecordSection);
    for (int i = 1; i <= n; ++i) {
      const auto x = parseNumber(numbers[i - 1]);
      SCOPED_TRACE(numbers[i - 1]);
      expectSameCell(s.base().ValueTable(3, i), x ? num(*x) : Cell(), "number");
      expectSameCell(s.base().ValueTable(4, i), x ? num(*x) : Cell(), "date");
      expectSameCell(s.base().ValueTable(2, i), num(x && *x >= 1 && *x <= 4 ? *x : 0), "state");
    }
  }
}

TEST(RecordSection, ScrambledLayoutStoresNamesAndIdsApart) {
  TestSession a, b;
  allocate(a.session, 3, 6, 4);
  describe(a.session);
  a.session.header.BaseScrambleOn = 1;
  Base& x = a.base();
  x.ValueTable(0, 1) = txt("иванов иван");
  x.ValueTable(1, 1) = txt("2026-12-001");
  x.ValueTable(0, 2) = txt("Ли");  // no longer than the threshold
  x.ValueTable(1, 2) = num(12345);
  x.ValueTable(3, 2) = num(0.1);
  x.ValueTable(0, 3) = txt("Сидоров");
  const std::string bytes = written(a.session, WriteRecordSection);
  EXPECT_EQ(bytes.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(bytes.back(), ',');
  // Values first, then the three names, then the three IDs.
  EXPECT_EQ(bytes.substr(0, 12), "1,,,,,,2,,.1");
  EXPECT_EQ(bytes.find(utf8ToCp1251("иванов")), std::string::npos);
  EXPECT_EQ(bytes.find("2026-12-001"), std::string::npos);
  EXPECT_NE(bytes.find(utf8ToCp1251(",\"Ли\",")), std::string::npos);

  allocate(b.session, 3, 6, 4);
  describe(b.session);
  b.session.header.BaseScrambleOn = 1;
  readAll(b.session, bytes, ReadRecordSection);
  EXPECT_EQ(cellText(b.base().ValueTable(0, 1)), "Иванов иван");  // the first letter in capitals
  EXPECT_EQ(cellText(b.base().ValueTable(1, 1)), "2026-12-001");
  EXPECT_EQ(cellText(b.base().ValueTable(0, 2)), "Ли");
  expectSameCell(b.base().ValueTable(1, 2), num(12345), "numeric ID");
  expectSameCell(b.base().ValueTable(3, 2), num(0.1), "number");
  EXPECT_EQ(cellText(b.base().ValueTable(0, 3)), "Сидоров");
  EXPECT_TRUE(b.base().ValueTable(1, 3).isEmpty());
}

TEST(RecordSection, AScrambledBaseWithoutParametersHasNoIdColumn) {
  // Column 1 lies in the reserve beyond the last parameter: it is written as empty IDs.
  TestSession a, b;
  allocate(a.session, 2, 0, 0);
  a.session.header.BaseScrambleOn = 1;
  a.base().ValueTable(0, 1) = txt("Ли");
  a.base().ValueTable(1, 1) = txt("лишний текст");
  a.base().ValueTable(1, 2) = num(7);
  const std::string bytes = written(a.session, WriteRecordSection);
  EXPECT_EQ(bytes, utf8ToCp1251("1,2,\"Ли\",,,,"));
  allocate(b.session, 2, 0, 0);
  b.session.header.BaseScrambleOn = 1;
  readAll(b.session, bytes, ReadRecordSection);
  EXPECT_EQ(cellText(b.base().ValueTable(0, 1)), "Ли");
  EXPECT_TRUE(b.base().ValueTable(1, 1).isEmpty());

  // An ID item there belongs to no column: the file is damaged.
  for (const char* ids : {"\"Й00-0001\",", "\"ab\",", "5,", ",\"Й00-0002\""}) {
    SCOPED_TRACE(ids);
    TestSession c;
    allocate(c.session, 2, 0, 0);
    c.session.header.BaseScrambleOn = 1;
    const std::string damaged = utf8ToCp1251(std::string("1,2,\"Ли\",\"Ким\",") + ids + ",");
    ItemReader r(damaged);
    EXPECT_THROW(ReadRecordSection(c.session, r), ReadError);
    EXPECT_TRUE(c.base().ValueTable(1, 1).isEmpty());
    EXPECT_TRUE(c.base().ValueTable(1, 2).isEmpty());
  }
}

TEST(RecordSection, NoRecordsWriteNothing) {
  TestSession s;
  allocate(s.session, 0, 3, 0);
  EXPECT_EQ(written(s.session, WriteRecordSection), "");
  EXPECT_EQ(written(s.session, WriteRecordFlagSection), "");
  readAll(s.session, "", ReadRecordSection);
  readAll(s.session, "", ReadRecordFlagSection);
}

TEST(RecordSection, RecordsBeyondTheLastToSaveAreNotWritten) {
  TestSession s;
  allocate(s.session, 3, 1, 0);
  s.base().RecordCount = 5;  // two records came from the journal since
  for (int i = 1; i <= 5; ++i) s.base().ValueTable(0, i) = txt("N" + std::to_string(i));
  s.base().SavedExclusions(2) = num(1);
  s.base().SavedExclusions(4) = num(1);
  const std::string records = written(s.session, WriteRecordSection);
  EXPECT_EQ(records, "1,\"N1\",\r\n2,\"N2\",\r\n3,\"N3\",\r\n");
  EXPECT_EQ(written(s.session, WriteRecordFlagSection), ",1,\r\n");
}

TEST(RecordSection, FlagsRoundTrip) {
  TestSession s;
  allocate(s.session, 4, 1, 0);
  readAll(s.session, "0,1,,1\r\n", ReadRecordFlagSection);
  EXPECT_TRUE(looselyEqual(s.base().SavedExclusions(2), num(1)));
  EXPECT_TRUE(s.base().SavedExclusions(3).isEmpty());
  EXPECT_TRUE(looselyEqual(s.base().SavedExclusions(4), num(1)));
  // A record flagged 1 is excluded; a 0 or no flag leaves it.
  const std::int32_t excluded[] = {0, 0, 5, 0, 5};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(s.base().ExclusionStatus(i), excluded[i]) << i;
}

TEST(RecordSection, AFileThatEndsEarlyFailsTheRead) {
  TestSession s;
  allocate(s.session, 2, 2, 0);
  ItemReader r("1,\"a\",1,2\r\n2,\"b\"");
  EXPECT_THROW(ReadRecordSection(s.session, r), ReadError);
  EXPECT_EQ(cellText(s.base().ValueTable(0, 2)), "b");  // what was read stays
}

// The exact bytes of the values a base holds, so that a faster writer keeps every file the same.
TEST(RecordSection, WrittenItemsKeepTheirExactBytes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Cell numbers[] = {num(0),        num(-0.0),
                          num(7),        num(-12),
                          num(46000),    num(0.5),
                          num(-0.25),    num(1234567.891234),
                          num(1e15),     num(999999999999999),
                          num(1e-5),     num(0.0001),
                          num(1.0 / 3),  num(123456789012345678.0),
                          num(-1e300),   Cell::integer(-5),
                          num(nan),      num(inf),
                          num(2.5e-300), Cell()};
  const Cell texts[] = {txt(""),
                        txt("abc"),
                        txt("abcde"),
                        txt("abcdef"),
                        txt("Ёж"),
                        txt("Иванов Иван"),
                        txt("a\"b\"c"),
                        txt("x\r\ny\nz\rw"),
                        txt("€ и №"),
                        txt("日本"),
                        txt("1\t2\t"),
                        txt("\r\n"),
                        txt("без особенностей"),
                        txt("\"\""),
                        txt("ab\xff"
                            "cd"),
                        txt("0"),
                        txt("-"),
                        txt(" x "),
                        txt("long ascii text of the base"),
                        Cell()};
  constexpr int n = static_cast<int>(std::size(numbers));
  static_assert(std::size(texts) == n);
  TestSession s;
  allocate(s.session, n, 1, 0);
  s.base().ParamTypes(1) = ParamType::Text;
  for (int i = 1; i <= n; ++i) {
    s.base().ValueTable(0, i) = texts[i - 1];
    s.base().ValueTable(1, i) = numbers[i - 1];
  }
  const std::string records = written(s.session, WriteRecordSection);
  // Texts in Windows-1251 codes: Ёж, Иванов Иван, € и №, без особенностей.
  const std::string expected =
      "1,\"\",0\r\n"
      "2,\"abc\",0\r\n"
      "3,\"abcde\",7\r\n"
      "4,\"abcdef\",-12\r\n"
      "5,\"\xa8\xe6\",46000\r\n"
      "6,\"\xc8\xe2\xe0\xed\xee\xe2 \xc8\xe2\xe0\xed\",.5\r\n"
      "7,\"a'b'c\",-.25\r\n"
      "8,\"x y z w\",1234567.891234\r\n"
      "9,\"\x88 \xe8 \xb9\",1E+15\r\n"
      "10,\"??\",999999999999999\r\n"
      "11,\"1\t2\t\",1E-05\r\n"
      "12,\" \",.0001\r\n"
      "13,\"\xe1\xe5\xe7 \xee\xf1\xee\xe1\xe5\xed\xed\xee\xf1\xf2\xe5\xe9\",.333333333333333\r\n"
      "14,\"''\",1.23456789012346E+17\r\n"
      "15,\"ab?cd\",-1E+300\r\n"
      "16,\"0\",-5\r\n"
      "17,\"-\",0\r\n"
      "18,\" x \",1.79769313486231E+308\r\n"
      "19,\"long ascii text of the base\",2.5E-300\r\n"
      "20,,\r\n";
  EXPECT_EQ(records, expected);

  // Read back, the texts that were stored as they are come back identical (the empty
  // text as an empty cell), and so do the numbers.
  TestSession back;
  allocate(back.session, n, 1, 0);
  back.base().ParamTypes(1) = ParamType::Text;
  readAll(back.session, records, ReadRecordSection);
  for (const int i : {2, 3, 4, 5, 6, 9, 11, 13, 16, 17, 18, 19, 20})
    expectSameCell(texts[i - 1], back.base().ValueTable(0, i), std::to_string(i));
  for (const int i : {1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 20})
    EXPECT_TRUE(looselyEqual(numbers[i - 1], back.base().ValueTable(1, i))) << i;
  // Infinity is stored as the largest number and reads back as a number.
  EXPECT_TRUE(back.base().ValueTable(1, 18).isNumber());
}
