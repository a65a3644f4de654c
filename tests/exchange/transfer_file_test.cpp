/*
 * Writes chosen records of a base to a transfer file, reads them back, and checks that a file is
 * taken whole or not at all. The first line holds the record count and NP, the number of
 * parameters; a record then gives its sequence number, its number in the base, its name and NP
 * values, on one line or broken after the two numbers. The reader is told the parameter count of
 * the receiving base and finds out the layout by itself. A refusal returns nothing and puts its
 * text into error. Fitting a value to its parameter's type is a separate step after reading.
 */
#include "exchange/transfer_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/records_out_fixture.h"
#include "model/cp1251.h"

namespace {

using model::Cell;
using testing_support::num;
using testing_support::readBytes;
using testing_support::txt;
using testing_support::writeBytes;

class TransferFileTest : public records_out_fixture::RecordsBase {
 protected:
  std::string path = dir.file("t.txt");
  std::string error;
  // Every cell kind the records carry.
  void fillKinds() {
    model::Base& b = s().base;
    b.ParamTypes(1) = model::ParamType::DynamicText;
    // Record 1 has a comma inside its name and TABs inside a dynamic text, record 2 has double
    // quotes, two empty cells and a number below 0. The comma must not split the name, and an
    // empty cell must come back empty, not as 0 or as a text.
    b.ValueTable(0, 1) = txt("Иванов, «Ваня»");
    b.ValueTable(1, 1) = txt("5\t12.03.20 10:00\t7");
    b.ValueTable(3, 1) = num(2.5);
    b.ValueTable(0, 2) = txt("Петров \"Петя\"");
    b.ValueTable(1, 2) = Cell();
    b.ValueTable(2, 2) = Cell();
    b.ValueTable(3, 2) = num(-1);
  }
};

TEST_F(TransferFileTest, BothLayoutsReadBackEqualForEveryCellKind) {
  fillKinds();
  for (auto layout : {exchange::TransferLayout::OneLine, exchange::TransferLayout::TwoLines}) {
    ASSERT_TRUE(exchange::writeTransferFile(s(), path, {1, 2, 3}, layout));
    // The same call reads both layouts; nothing passed to it tells which one was written.
    const auto t = exchange::readTransferFile(path, 3, error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->NP, 3);
    ASSERT_EQ(t->records.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      // The numbers in the file start at 1, while records[] and the first index of value() start
      // at 0. The second index is the parameter, with 0 for the name.
      EXPECT_EQ(t->records[k].seq, static_cast<std::int64_t>(k) + 1);
      EXPECT_EQ(t->records[k].record, static_cast<std::int64_t>(k) + 1);
      for (int p = 0; p <= 3; ++p) {
        // A double quote becomes an apostrophe, as in the base file.
        Cell expected = s().base.ValueTable(p, static_cast<std::int32_t>(k) + 1);
        if (expected.isText()) {
          std::string text(expected.textView());
          std::replace(text.begin(), text.end(), '"', '\'');
          expected = txt(text);
        }
        EXPECT_TRUE(t->value(k, p).identical(expected)) << k << "," << p << ": " << model::cellText(t->value(k, p));
      }
    }
  }
}

TEST_F(TransferFileTest, TheLinesAreLaidOutAsEachWriterLaysThem) {
  fillKinds();
  ASSERT_TRUE(exchange::writeTransferFile(s(), path, {2}, exchange::TransferLayout::OneLine));
  // Record 2 is the first one in this file, so its line starts with sequence number 1 and record
  // number 2. The two empty cells leave nothing between their commas. The bytes are Windows-1251,
  // not UTF-8.
  EXPECT_EQ(readBytes(path), model::utf8ToCp1251("1,3\r\n1,2,\"Петров 'Петя'\",,,-1\r\n"));
  ASSERT_TRUE(exchange::writeTransferFile(s(), path, {2}, exchange::TransferLayout::TwoLines));
  // The line break takes the place of the comma after the record number; the values are written as
  // before.
  EXPECT_EQ(readBytes(path), model::utf8ToCp1251("1,3\r\n1,2\r\n\"Петров 'Петя'\",,,-1\r\n"));
  // An empty selection: the first line alone.
  ASSERT_TRUE(exchange::writeTransferFile(s(), path, {}, exchange::TransferLayout::TwoLines));
  EXPECT_EQ(readBytes(path), "0,3\r\n");
  EXPECT_TRUE(exchange::readTransferFile(path, 3, error)->records.empty());
}

TEST_F(TransferFileTest, FilesThatDoNotFitAreRefusedWhole) {
  const char* bad[] = {
      "",                                // nothing
      "2,3\r\n1,1,\"a\",1,2,3\r\n",      // cut short
      "1,3\r\n1,1,\"a\",1,2\r\n",        // a value short
      "1,3\r\n1,1,\"a,1,2,3\r\n",        // a text without its end
      "1.5,3\r\n",                       // a count that is no whole number
      "-1,3\r\n",                        // below 0
      "1,x\r\n1,1,\"a\"\r\n",            // NP no number
      "1,4\r\n1,1,\"a\",1,2,3,4\r\n",    // written by a base of more parameters
      "1,3\r\n\"1\",1,\"a\",1,2,3\r\n",  // a quoted sequence number
      "99999999,0\r\n1,1,\"a\"\r\n",     // a count the file cannot hold
  };
  for (const char* bytes : bad) {
    writeBytes(path, bytes);
    EXPECT_FALSE(exchange::readTransferFile(path, 3, error)) << bytes;
    EXPECT_EQ(error, exchange::unsuitableFileText(path)) << bytes;
  }
  // A missing file is refused through the same empty result.
  EXPECT_FALSE(exchange::readTransferFile(dir.file("none.txt"), 3, error));
}

// A written file changed by hand in its structure is refused whole, never read with values
// moved into other cells or records dropped.
TEST_F(TransferFileTest, AWrittenFileChangedInItsStructureIsRefusedWhole) {
  fillKinds();
  for (auto layout : {exchange::TransferLayout::OneLine, exchange::TransferLayout::TwoLines}) {
    ASSERT_TRUE(exchange::writeTransferFile(s(), path, {1, 2, 3}, layout));
    const std::string good = readBytes(path);
    ASSERT_TRUE(exchange::readTransferFile(path, 3, error)) << error;
    // Finds the end of the line with the first record's values, where ",77" goes in. That line
    // starts with 1, in the one-line layout and with the quote of the name in the other. The + 2
    // steps over the CR LF just found, or the second search would stop at it.
    const std::size_t firstRecordEnd =
        good.find("\r\n", good.find(layout == exchange::TransferLayout::OneLine ? "\r\n1," : "\r\n\"") + 2);
    // The file starts with "3,3". With a count of 2 the third record is left over, which must
    // refuse the file and not drop the record.
    std::string loweredCount = good;
    loweredCount[0] = '2';
    // The sequence 1, 2, 3 becomes 1, 3, 3, while the record number beside it stays right.
    std::string renumbered = good;
    renumbered.replace(renumbered.find("\r\n2,") + 2, 1, "3");
    // insert and replace change the string they are called on, so they work on copies and good
    // stays whole for the other cases.
    const std::pair<const char*, std::string> changed[] = {
        {"a value more on the first record", std::string(good).insert(firstRecordEnd, ",77")},
        {"a lowered count", loweredCount},
        {"a line after the last record", good + "4,4,\"x\",,,\r\n"},
        {"a sequence number out of turn", renumbered},
        {"no line end after the last record", good.substr(0, good.size() - 2)},
        {"the count and NP on two lines", std::string(good).replace(good.find(','), 1, "\r\n")},
    };
    for (const auto& [what, bytes] : changed) {
      writeBytes(path, bytes);
      EXPECT_FALSE(exchange::readTransferFile(path, 3, error)) << what;
      EXPECT_EQ(error, exchange::unsuitableFileText(path)) << what;
    }
    // Blank lines after the last record hold nothing.
    writeBytes(path, good + "\r\n\r\n");
    EXPECT_TRUE(exchange::readTransferFile(path, 3, error)) << error;
  }
}

TEST_F(TransferFileTest, ASmallerNpLeavesTheOtherParametersEmptyAndCountsNeedNoSixteenBits) {
  // 40000 does not fit a signed 16-bit number, which ends at 32767.
  writeBytes(path, "1,1\r\n1,40000,\"Анна\",\"77/1\"\r\n");
  const auto t = exchange::readTransferFile(path, 3, error);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->records[0].record, 40000);
  EXPECT_EQ(model::cellText(t->value(0, 1)), "77/1");
  // Parameters above the file's NP of 1 can still be asked for and are empty, so the caller may go
  // through its own three parameters.
  EXPECT_TRUE(t->value(0, 2).isEmpty());
  EXPECT_TRUE(t->value(0, 3).isEmpty());

  // NP 0 leaves a record with its two numbers and its name. Here the count itself passes 32767
  // too.
  std::string many = "40000,0\r\n";
  for (int k = 1; k <= 40000; ++k) many += std::to_string(k) + "," + std::to_string(k) + ",\"x\"\r\n";
  writeBytes(path, many);
  EXPECT_EQ(exchange::readTransferFile(path, 3, error)->records.size(), 40000u);
}

TEST_F(TransferFileTest, AFileOfOneWorkstationIsReadByAnother) {
  auto b = open();
  fillKinds();
  ASSERT_TRUE(exchange::writeTransferFile(s(), path, {1, 2}, exchange::TransferLayout::OneLine));
  // The count comes from the receiving base, since the values must fit that one and not the base
  // that wrote them.
  const auto t = exchange::readTransferFile(path, b->s->base.ParamCount, error);
  ASSERT_TRUE(t);
  EXPECT_EQ(model::cellText(t->value(0, 0)), "Иванов, «Ваня»");
  EXPECT_EQ(model::cellText(t->value(0, 1)), "5\t12.03.20 10:00\t7");
}

}  // namespace

namespace {

TEST_F(TransferFileTest, ValuesTakeTheirParametersTypesButTheNameStaysAText) {
  s().base.ParamTypes(0) = model::ParamType::Quality;
  EXPECT_EQ(model::cellText(exchange::valueForParameter(s(), 0, txt("Анна"))), "Анна");
  // Parameter 3 takes numbers: "2,5" becomes 2.5, and a text that is no number gives an empty
  // cell, not 0.
  EXPECT_EQ(exchange::valueForParameter(s(), 3, txt("2,5")).asNumber(), 2.5);
  EXPECT_TRUE(exchange::valueForParameter(s(), 3, txt("много")).isEmpty());
  EXPECT_EQ(model::cellText(exchange::valueForParameter(s(), 1, txt("много"))), "много");
}

}  // namespace
