/*
 * Tests the record lists against a fake grid: setting up the columns, filling rows with display
 * text and finding records by the start of a name. SetupListGrid runs first, because it lays out
 * the columns that the listing then fills. The session is built in memory, and the name search
 * also needs the index that the fixture's names function prepares.
 */
#include <gtest/gtest.h>

#include "model/alpha_index.h"
#include "model/clock.h"
#include "model/session.h"
#include "services/record_lists.h"
#include "support/base_builder.h"
#include "support/fake_grid.h"

using namespace model;
using services::FindRecordsByNamePrefix;
using services::ListRecordsInGrid;
using services::SetupListGrid;
using testing_support::FakeGrid;

namespace {

struct ListsFixture : ::testing::Test {
  Session s{Paths("/tmp/vortela-unused")};
  void allocate(int records, int params) {
    testing_support::BaseBuilder()
        .counts(records, params, 3)
        .recordReserve(100)
        .menuRowReserve(10)
        .type(0, ParamType::Text)  // as every read base has it
        .type(1, ParamType::Text)
        .build(s);
    // Makes 2.5 appear as "2,5" in the rows.
    s.formats.decimalSeparator = ',';
  }
  // A base of names in alphabetical order, indexed.
  void names(const std::vector<std::string>& list) {
    allocate(static_cast<int>(list.size()), 4);
    for (std::size_t i = 0; i < list.size(); ++i) s.base.ValueTable(0, static_cast<long>(i + 1)) = Cell::text(list[i]);
    s.names.NameIndex.redim(static_cast<int>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i)
      s.names.NameIndex(static_cast<long>(i + 1)) = static_cast<std::int32_t>(i + 1);
    s.names.NameIndexCount = static_cast<std::int32_t>(list.size());
    buildNameIndexLetters(s);
  }
  std::vector<std::string> listed(const FakeGrid& g) {
    std::vector<std::string> out;
    // Row 0 is the header, and the zero-width column 0 holds the record number, which leads back
    // to the name.
    for (int r = 1; r < g.rows(); ++r) out.push_back(cellText(s.base.ValueTable(0, std::stoi(g.textMatrix(r, 0)))));
    return out;
  }
};

}  // namespace

TEST_F(ListsFixture, SetupFromTheDefaults) {
  allocate(3, 5);
  s.base.ParamNames(0) = Cell::text("ФИО");
  s.base.ParamNames(1) = Cell::text("ID_№");
  s.base.ParamNames(2) = Cell::text("Дата");
  s.base.ParamNames(5) = Cell::text("Сумма");
  s.base.ParamTypes(2) = ParamType::Date;
  s.base.ParamTypes(5) = ParamType::Number;
  FakeGrid g;
  SetupListGrid(s, 1, g);
  EXPECT_EQ(g.cols(), 6);
  // Columns 1 and 2 show parameters 1 and 0 in that order, so the ID stands before the name.
  EXPECT_EQ(g.textMatrix(0, 1), "ID_№");
  EXPECT_EQ(g.textMatrix(0, 2), "ФИО");
  EXPECT_EQ(g.textMatrix(0, 3), "Дата");
  EXPECT_EQ(g.textMatrix(0, 5), "Сумма");
  EXPECT_EQ(g.colWidth(0), 0);
  EXPECT_EQ(g.colWidth(2), 2500);
  EXPECT_EQ(g.colAlignment(3), services::GridAlign::CenterTop);
  EXPECT_EQ(g.colAlignment(5), services::GridAlign::CenterTop);
  EXPECT_EQ(g.fixedAlignment(4), services::GridAlign::LeftTop);

  // No parameter columns: three columns, only column 0 gets a header.
  s.base.ListTableSettings(0, 2, 0) = 0;
  FakeGrid empty;
  SetupListGrid(s, 2, empty);
  EXPECT_EQ(empty.cols(), 3);
  EXPECT_EQ(empty.textMatrix(0, 0), "ФИО");
}

TEST_F(ListsFixture, RowsOfDisplayText) {
  allocate(7, 5);
  auto& b = s.base;
  b.ParamTypes(3) = ParamType::Quality;
  b.StateNames(3, 2) = Cell::text("Приём [1500]");
  b.ParamTypes(2) = ParamType::Date;
  b.ParamTypes(4) = ParamType::Number;
  b.ParamTypes(5) = ParamType::DynamicNumber;
  for (int r = 5; r <= 7; ++r) {
    b.ValueTable(0, r) = Cell::text("Имя " + std::to_string(r));
    b.ValueTable(2, r) = Cell::number(dayNumber(2026, 3, r));
    b.ValueTable(4, r) = Cell::number(2.5);
  }
  b.ValueTable(5, 6) = Cell::text("5\t");
  // Column 4 of the defaults shows parameter 4; put the quality parameter in column 5.
  b.ListTableSettings(0, 1, 5) = 3;
  FakeGrid g;
  g.setRows(1);
  SetupListGrid(s, 1, g);
  b.ValueTable(3, 6) = Cell::number(2);
  // Both input and output: three records starting at row 1 leave it at 4, the next free row.
  int row = 1;
  ListRecordsInGrid(s, 5, 7, row, 1, g);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(g.rows(), 4);
  EXPECT_EQ(g.textMatrix(2, 0), "6");
  EXPECT_EQ(g.textMatrix(2, 2), "Имя 6");
  EXPECT_EQ(g.textMatrix(2, 3), "06.03.2026");
  EXPECT_EQ(g.textMatrix(2, 4), "2,5");
  EXPECT_EQ(g.textMatrix(2, 5), "Приём [1500]");
  // Record 5 has no state set, so its cell is empty rather than showing some default state.
  EXPECT_EQ(g.textMatrix(1, 5), "");

  // A row reused for another record keeps nothing of the one before.
  b.ListTableSettings(0, 1, 5) = 5;
  // Record 6 holds "5\t" in parameter 5, which displays as nothing. The stale text must still be
  // overwritten, and the grid shrinks to the header and one row.
  g.setTextMatrix(1, 5, "old text");
  row = 1;
  ListRecordsInGrid(s, 6, 6, row, 1, g);
  EXPECT_EQ(g.textMatrix(1, 5), "");
  EXPECT_EQ(g.rows(), 2);
}

TEST_F(ListsFixture, SearchByTheStartOfAName) {
  names({"Абрамов", "Бобров", "Борисов", "Боровик", "Брагин", "Ветров", "абвгд"});
  FakeGrid g;
  SetupListGrid(s, 1, g);
  std::string text;
  // Keys are Windows-1251 codes. The text is the box before the key takes effect, so the search
  // uses the text plus this letter.
  int key = 193;  // "Б" typed into an empty box
  FindRecordsByNamePrefix(s, key, text, g);
  EXPECT_EQ(listed(g), (std::vector<std::string>{"Бобров", "Борисов", "Боровик", "Брагин"}));
  EXPECT_EQ(key, 193);

  text = "Б";
  key = 238;  // "о"
  FindRecordsByNamePrefix(s, key, text, g);
  EXPECT_EQ(listed(g), (std::vector<std::string>{"Бобров", "Борисов", "Боровик"}));
  EXPECT_EQ(text, "Б");  // the caller's text is left alone

  text = "Бо";
  key = 240;  // "р"
  FindRecordsByNamePrefix(s, key, text, g);
  EXPECT_EQ(listed(g), (std::vector<std::string>{"Борисов", "Боровик"}));

  // Deleting a key: search again for the text less its last character.
  text = "Бор";
  // Backspace, while the box still reads "Бор": the search is for "Бо", which brings "Бобров"
  // back.
  key = 8;
  FindRecordsByNamePrefix(s, key, text, g);
  EXPECT_EQ(listed(g), (std::vector<std::string>{"Бобров", "Борисов", "Боровик"}));

  // Space, full stop, no-break space and Latin "A" clear the list down to its header.
  for (int stop : {32, 46, 160, 65}) {
    text = "Бо";
    key = stop;
    FindRecordsByNamePrefix(s, key, text, g);
    EXPECT_EQ(g.rows(), 1) << stop;
  }
  // A first letter outside the letter table lists nothing and does not fail.
  text.clear();
  key = 255;
  FindRecordsByNamePrefix(s, key, text, g);
  EXPECT_EQ(g.rows(), 1);
}

TEST_F(ListsFixture, SearchWithoutAnIndexListsNothing) {
  // allocate builds no name index. Both routes are tried, a longer prefix and a first letter in an
  // empty box.
  allocate(3, 3);
  FakeGrid g;
  std::string text = "Ив";
  int key = 224;
  FindRecordsByNamePrefix(s, key, text, g);
  EXPECT_EQ(g.rows(), 1);
  text.clear();
  key = 200;
  FindRecordsByNamePrefix(s, key, text, g);
  EXPECT_EQ(g.rows(), 1);
}
