/*
 * Checks the file that carries a base's values without its structure: a line with the record
 * count, then one comma-separated line per record. The tests write such a file from the open base
 * or by hand, read it back into the same base and look at the cells, the dialogs and the journal.
 * A read ends as Read, Refused or Unsuitable, and the last two leave the values alone. A
 * successful read writes no journal lines but marks the structure as changed, so the next save is
 * a full one.
 */
#include "exchange/data_only_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "exchange/records_out_fixture.h"
#include "exchange/transfer_file.h"
#include "model/base_file.h"
#include "model/cp1251.h"
#include "model/journal.h"
#include "services/commits.h"
#include "services/structure_save.h"

namespace {

using records_out_fixture::day;
using testing::ElementsAre;
using testing_support::num;
using testing_support::readBytes;
using testing_support::txt;
using testing_support::writeBytes;

class DataOnlyFile : public records_out_fixture::RecordsBase {
 protected:
  std::string path = dir.file("data.ddd");
  // Joins the name and the parameters of a record, index 0 to ParamCount, with a bar after each.
  // An empty cell thus shows as two bars in a row, as in Анна|1/1||7| where the date is missing.
  std::string cells(std::int32_t r) {
    std::string out;
    for (int p = 0; p <= s().base.ParamCount; ++p) out += model::cellText(s().base.ValueTable(p, r)) + "|";
    return out;
  }
};

TEST_F(DataOnlyFile, HoldsOneLineOfCountAndOneLinePerRecord) {
  s().base.ValueTable(3, 2) = num(1.5);
  ASSERT_TRUE(exchange::writeDataOnlyFile(s(), path));
  const std::string d1 = std::to_string(static_cast<int>(day(2020, 3, 5)));
  // Texts are quoted, numbers and dates are bare, and dates are written as day numbers. An empty
  // cell leaves nothing between its commas, so the records without a third parameter end in a
  // comma.
  EXPECT_EQ(readBytes(path),
            model::utf8ToCp1251("3\r\n1,\"Иванов\",\"12/345\"," + d1 + ",\r\n2,\"Петров\",\"AB-CD\"," +
                                std::to_string(static_cast<int>(day(2021, 1, 2))) + ",1.5\r\n3,\"Сидоров\",\"12/3\"," +
                                std::to_string(static_cast<int>(day(2022, 12, 31))) + ",\r\n"));
}

TEST_F(DataOnlyFile, ReadsBackByPositionMarkingTheBaseForAFullSave) {
  // The leading 9 and 8 do not choose the records: the first line fills record 1 and the second
  // record 2. An empty field clears the cell, which removes the name in record 2.
  writeBytes(path, model::utf8ToCp1251("2\r\n9,\"Анна\",\"1/1\",\"вчера\",7\r\n8,,\"2/2\",100,\r\n"));
  EXPECT_EQ(exchange::readDataOnlyFile(s(), path), exchange::DataOnlyRead::Read);
  EXPECT_EQ(cells(1), "Анна|1/1||7|");  // a text in a date field is empty
  EXPECT_EQ(cells(2), "|2/2|100||");
  // A count below the base's own leaves the remaining records as they were and does not shrink the
  // base.
  EXPECT_EQ(cells(3), "Сидоров|12/3|" + std::to_string(static_cast<int>(day(2022, 12, 31))) + "||");
  EXPECT_EQ(s().base.RecordCount, 3);
  EXPECT_EQ(journal(), "");
  EXPECT_TRUE(services::structureChanged(s()));
  EXPECT_TRUE(a->dialogs.shown.empty());
}

TEST_F(DataOnlyFile, AFileThatDoesNotFitChangesNothing) {
  const char* bad[] = {
      "",
      "x\r\n",
      "2\r\n1,\"a\",\"b\",1,2\r\n",                       // a line short
      "1\r\n1,\"a\",\"b\",1\r\n",                         // a field short
      "1\r\n1,\"a\",\"b\",1,2,3\r\n",                     // another structure
      "1\r\n1,\"a,\"b\",1,2\r\n",                         // a text without its end
      "1\r\n1,\"a\",\"b\",1,2\r\n2,\"c\",\"d\",1,2\r\n",  // more lines than its count
      "1\r\nx,\"a\",\"b\",1,2\r\n",                       // no record number
      "   ",                                              // blanks only
      "   \r\n   \r\n",                                   // blank lines
      "1\r\n   ",                                         // a record of blanks
  };
  // Snapshot of the three records. Some of the files begin with a well-formed record, as the one
  // that is a line short, and even that one must not reach the base.
  const std::string before = cells(1) + cells(2) + cells(3);
  for (const char* bytes : bad) {
    writeBytes(path, bytes);
    // Cleared for each file, so that exactly one message per attempt can be checked.
    a->dialogs.shown.clear();
    EXPECT_EQ(exchange::readDataOnlyFile(s(), path), exchange::DataOnlyRead::Unsuitable) << bytes;
    EXPECT_THAT(a->dialogs.texts(), ElementsAre(exchange::unsuitableFileText(path))) << bytes;
    EXPECT_EQ(cells(1) + cells(2) + cells(3), before) << bytes;
  }
  EXPECT_FALSE(services::structureChanged(s()));
}

TEST_F(DataOnlyFile, ALargerCountGrowsTheBase) {
  std::string bytes = "300\r\n";
  for (int r = 1; r <= 300; ++r) bytes += std::to_string(r) + ",\"N" + std::to_string(r) + "\",,,\r\n";
  writeBytes(path, bytes);
  const std::int32_t capacity = s().base.RecordCapacity;
  // Makes sure the 300 records really exceed the allocated room; otherwise the growth would not be
  // tested.
  ASSERT_LT(capacity, 300);
  EXPECT_EQ(exchange::readDataOnlyFile(s(), path), exchange::DataOnlyRead::Read);
  EXPECT_EQ(s().base.RecordCount, 300);
  EXPECT_GE(s().base.RecordCapacity, 300);
  EXPECT_EQ(model::cellText(s().base.ValueTable(0, 300)), "N300");
}

TEST_F(DataOnlyFile, TheEditRightsDecideOnce) {
  writeBytes(path, model::utf8ToCp1251("1\r\n1,\"Новое\",,,\r\n"));
  s().work.EditRightsMode = 2;
  // Mode 2 refuses with a single message. Mode 1 asks: No leaves the old name, Yes lets the whole
  // read through on one answer.
  EXPECT_EQ(exchange::readDataOnlyFile(s(), path), exchange::DataOnlyRead::Refused);
  EXPECT_EQ(a->dialogs.shown.size(), 1u);
  s().work.EditRightsMode = 1;
  a->dialogs.answers.push_back(model::Answer::No);
  EXPECT_EQ(exchange::readDataOnlyFile(s(), path), exchange::DataOnlyRead::Refused);
  EXPECT_EQ(model::cellText(s().base.ValueTable(0, 1)), "Иванов");
  a->dialogs.answers.push_back(model::Answer::Yes);
  EXPECT_EQ(exchange::readDataOnlyFile(s(), path), exchange::DataOnlyRead::Read);
  EXPECT_EQ(model::cellText(s().base.ValueTable(0, 1)), "Новое");
}

TEST_F(DataOnlyFile, TheNextSaveIsAFullOneSoOldJournalLinesCannotComeBack) {
  // An edit of this workstation waits in the journal for the next full save.
  ASSERT_TRUE(services::writeCell(s(), 0, 1, txt("Старое")));
  writeBytes(path, model::utf8ToCp1251("1\r\n1,\"Новое\",,,\r\n"));
  ASSERT_EQ(exchange::readDataOnlyFile(s(), path), exchange::DataOnlyRead::Read);
  // The full save empties the journal and with it the waiting line for Старое. Were that line
  // kept, a workstation opening the base would replay it over the name just read.
  ASSERT_TRUE(services::SaveStructureChanges(s()));
  EXPECT_EQ(journal(), "");
  auto b = open();
  EXPECT_EQ(model::cellText(b->s->base.ValueTable(0, 1)), "Новое");
}

TEST_F(DataOnlyFile, TheCommandsGoThroughTheirDialogs) {
  a->dialogs.files.push_back({path, 1});
  EXPECT_EQ(exchange::ssave_Click(s()), path);
  EXPECT_THAT(a->dialogs.texts(), ElementsAre("OK - file " + path));
  EXPECT_EQ(a->dialogs.fileRequests.back().fileName, stem(".ddd"));
  // No file is queued for this dialog, which counts as a cancel and returns an empty path.
  EXPECT_EQ(exchange::ssave_Click(s()), "");  // cancelled
  s().base.ValueTable(0, 1) = txt("другое");
  a->dialogs.files.push_back({path, 1});
  EXPECT_EQ(exchange::Cotkr_Click(s()), path);
  EXPECT_EQ(model::cellText(s().base.ValueTable(0, 1)), "Иванов");
}

}  // namespace
