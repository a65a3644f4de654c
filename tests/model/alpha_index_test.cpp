#include <gtest/gtest.h>

#include "model/alpha_index.h"
#include "model/item_text.h"
#include "model/session.h"
#include "support/base_builder.h"
#include "support/temp_dir.h"

using namespace model;
using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

struct AlphaFixture : ::testing::Test {
  TempDir dir;
  Session s{Paths(dir.path().string())};
  std::string file = dir.file("base.abc");

  void base(const std::vector<std::string>& names) {
    testing_support::BaseBuilder()
        .counts(static_cast<std::int32_t>(names.size()), 2, 0)
        .recordReserve(100)
        .names(names)
        .build(s);
  }
  std::vector<std::string> order() const {
    std::vector<std::string> out;
    for (int i = 1; i <= s.names.NameIndexCount; ++i)
      out.emplace_back(s.base.ValueTable(0, s.names.NameIndex(i)).textView());
    return out;
  }
  void indexFile(int savedCount, std::vector<int> records) {
    ItemWriter w;
    w.statement(savedCount, static_cast<int>(records.size()));
    for (int r : records) w.statement(r);
    writeBytes(file, w.bytes());
  }
};

}  // namespace

TEST_F(AlphaFixture, NoFileChangesNothing) {
  base({"Море"});
  s.names.NameIndexCount = 5;
  LoadAlphaIndex(s, file);
  EXPECT_EQ(s.names.NameIndexCount, 5);
}

TEST_F(AlphaFixture, MergesTheRecordsAddedSince) {
  base({"Море", "Берег", "Волна", "Арка", "Ворота", "latin", "", "берёза", "7 дней"});
  indexFile(2, {2, 1});  // Берег, Море
  LoadAlphaIndex(s, file);
  EXPECT_EQ(order(), (std::vector<std::string>{"Арка", "Берег", "Волна", "Ворота", "Море"}));
  EXPECT_EQ(s.names.NameIndexCount, 5);
  // Letters: А at 1, Б at 2, В at 3, М at 5; the others point past the end.
  EXPECT_EQ(s.names.NameIndexLetters(192), 1);
  EXPECT_EQ(s.names.NameIndexLetters(193), 2);
  EXPECT_EQ(s.names.NameIndexLetters(194), 3);
  EXPECT_EQ(s.names.NameIndexLetters(204), 5);
  EXPECT_EQ(s.names.NameIndexLetters(224), 7);
  EXPECT_EQ(s.names.NameIndexLetters(195), 7);
  EXPECT_EQ(s.names.NameIndexLetters(223), 7);

  SaveAlphaIndex(s, file);
  s.names = {};
  LoadAlphaIndex(s, file);
  EXPECT_EQ(order(), (std::vector<std::string>{"Арка", "Берег", "Волна", "Ворота", "Море"}));
}

TEST_F(AlphaFixture, EqualNamesAndLetterTable) {
  base({"Вал", "Арка", "Вал"});
  indexFile(2, {2, 1});
  LoadAlphaIndex(s, file);
  EXPECT_EQ(s.names.NameIndex(2), 3);  // the new "Вал" before the indexed one
  EXPECT_EQ(s.names.NameIndex(3), 1);
  EXPECT_EQ(s.names.NameIndexLetters(193), 5);  // no "Б": NameIndexCount + 2
  EXPECT_EQ(s.names.NameIndexLetters(194), 2);
}

TEST_F(AlphaFixture, FileFromALargerBaseAndBadNumbers) {
  base(std::vector<std::string>(100, "Имя"));
  indexFile(120, {5, 0, 150, 7});  // written at 120 records; two numbers outside the base
  LoadAlphaIndex(s, file);
  EXPECT_EQ(s.names.NameIndexCount, 2);  // nothing counts as new, stale numbers left out
  EXPECT_EQ(s.names.NameIndex(1), 5);
  EXPECT_EQ(s.names.NameIndex(2), 7);

  writeBytes(file, "3,2\r\n1\r\n");  // cut short
  EXPECT_THROW(LoadAlphaIndex(s, file), ReadError);
  indexFile(1, std::vector<int>(101, 1));  // more entries than records
  EXPECT_THROW(LoadAlphaIndex(s, file), ReadError);
}

TEST_F(AlphaFixture, ChangedNamesTakeTheirNewPlaces) {
  base({"Море", "Берег", "Волна", "", ""});
  indexFile(3, {2, 3, 1});  // Берег, Волна, Море
  LoadAlphaIndex(s, file);
  s.loadFlags.AutoSearchByName = 1;
  auto rename = [&](int r, const std::string& name) {
    s.base.ValueTable(0, r) = name.empty() ? Cell() : Cell::text(name);
    noteNameChange(s, r);
  };
  rename(1, "Арка");   // Море becomes Арка: to the front
  rename(3, "волна");  // a small first letter leaves the index
  s.base.RecordCount = 5;
  rename(4, "Вал");     // a new record joins it
  rename(4, "Ворота");  // noted twice, placed once
  rename(5, "Берег");   // equal to an indexed name: before it
  rename(9, "Яр");      // no record: left out
  keepNameIndexCurrent(s);
  EXPECT_EQ(order(), (std::vector<std::string>{"Арка", "Берег", "Берег", "Ворота"}));
  EXPECT_EQ(s.names.NameIndex(2), 5);
  EXPECT_EQ(s.names.NameIndex(3), 2);
  EXPECT_EQ(s.names.NameIndex(5), 0);  // past the entries
  EXPECT_TRUE(s.names.changedNames.empty());
  EXPECT_EQ(s.names.NameIndexLetters(193), 2);
  EXPECT_EQ(s.names.NameIndexLetters(194), 4);
  EXPECT_EQ(s.names.NameIndexLetters(204), 6);  // no М any more: NameIndexCount + 2

  // A save takes in what changed meanwhile, and the file reads back as it was saved.
  rename(2, "Якорь");
  SaveAlphaIndex(s, file);
  s.names = {};
  LoadAlphaIndex(s, file);
  EXPECT_EQ(order(), (std::vector<std::string>{"Арка", "Берег", "Ворота", "Якорь"}));
}

TEST_F(AlphaFixture, NoIndexInUseDropsTheNotes) {
  base({"Море", "Берег"});
  indexFile(2, {2, 1});
  LoadAlphaIndex(s, file);
  s.loadFlags.AutoSearchByName = 0;
  s.base.ValueTable(0, 1) = Cell::text("Арка");
  noteNameChange(s, 1);
  keepNameIndexCurrent(s);
  EXPECT_EQ(s.names.NameIndex(1), 2);
  EXPECT_EQ(s.names.NameIndex(2), 1);
  EXPECT_TRUE(s.names.changedNames.empty());
}
