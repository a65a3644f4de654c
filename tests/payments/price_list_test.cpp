// The pasted price table staged and shown, and the price list installed as parameters.

#include <gtest/gtest.h>

#include <cerrno>

#include "model/base_file.h"
#include "model/cp1251.h"
#include "payments_fixture.h"
#include "services/structure_save.h"

namespace {

using namespace payments_test;
using payments::PriceTable;
using testing_support::FakeGrid;

// Both helpers compare cells as text, so an empty cell can be checked against "".
std::string nameOf(const model::Base& b, int p) { return model::cellText(b.ParamNames(p)); }
std::string stateOf(const model::Base& b, int p, int k) { return model::cellText(b.StateNames(p, k)); }

// The first of two stages: show parses a pasted text into table and displays it in grid, leaving
// the base alone. The base has 4 parameters and 30 free columns for the install tests built on
// this fixture.
struct PriceTableTest : ::testing::Test {
  design_test::MemoryBase m{roomyBase(30)};
  PriceTable table;
  FakeGrid grid{3, 3};
  bool show(const std::string& text) { return payments::showPriceTable(m.session, text, table, grid); }
};

TEST_F(PriceTableTest, AShortTextIsNoTableAndChangesNothing) {
  // A marker that shows whether a refused text touched the grid.
  grid.setTextMatrix(1, 1, "прежнее");
  const std::string line = "K1\tУслуга\t100\r\n";
  // The line has 15 characters, so 184 added ones make 199, one too few, and 185 make 200, the
  // shortest text accepted. Its Cyrillic letters take two bytes each, so a byte count would put
  // the limit elsewhere.
  const int chars = model::charCount(line);
  // Counted in characters: 150 Cyrillic letters are 300 bytes and still too short.
  std::string cyrillic;
  for (int k = 0; k < 150; ++k) cyrillic += "ж";
  for (const std::string& text : {line + std::string(static_cast<std::size_t>(199 - chars), 'x'), cyrillic}) {
    // The dialog list keeps growing, so it is emptied before each text to compare with exactly one
    // message.
    m.dialogs.shown.clear();
    EXPECT_FALSE(show(text));
    EXPECT_EQ(m.dialogs.texts(), std::vector<std::string>{payments::kNoPriceTableText});
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.textMatrix(1, 1), "прежнее");
    EXPECT_FALSE(table.shown());
  }
  m.dialogs.shown.clear();
  EXPECT_TRUE(show(line + std::string(static_cast<std::size_t>(200 - chars), 'x')));
  EXPECT_TRUE(m.dialogs.shown.empty());
  EXPECT_TRUE(table.shown());
}

TEST_F(PriceTableTest, TheGridHasTheHeadersWidthsAndNumbers) {
  // Three price lines are under 220 bytes, so padded puts a K0 line in front: four lines and the
  // heading make five rows, and K1 sits in row 2.
  ASSERT_TRUE(show(padded(priceText(3))));
  ASSERT_EQ(grid.cols(), 12);
  ASSERT_EQ(grid.rows(), 5);
  EXPECT_EQ(grid.fixedRows(), 1);
  EXPECT_EQ(grid.fixedCols(), 1);
  const std::vector<std::string> heads = {"№",       "ID ", "name position", "ОМС",    "ВМП(ОМС)", "ВМП(ГЗ)",
                                          "ПМУ(Х3)", "ПКА", "ДМС",           "бюджет", "",         ""};
  // Columns 10 and 11 have no entry here; the loop checks only their headings.
  const std::vector<int> widths = {500, 1500, 7000, 800, 800, 800, 800, 800, 800, 800};
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(grid.textMatrix(0, c), heads[static_cast<std::size_t>(c)]) << c;
    if (c < 10) { EXPECT_EQ(grid.colWidth(c), widths[static_cast<std::size_t>(c)]) << c; }
  }
  EXPECT_EQ(grid.colAlignment(1), services::GridAlign::LeftCenter);
  EXPECT_EQ(grid.colAlignment(2), services::GridAlign::LeftCenter);
  EXPECT_EQ(grid.colAlignment(3), services::GridAlign::CenterTop);
  // The first pasted line carries no number; the numbers start at the second.
  EXPECT_EQ(grid.textMatrix(1, 0), "");
  EXPECT_EQ(grid.textMatrix(2, 0), "1");
  EXPECT_EQ(grid.textMatrix(4, 0), "3");
  EXPECT_EQ(grid.textMatrix(2, 1), "K1");
  EXPECT_EQ(grid.textMatrix(2, 2), "Услуга 1");
  EXPECT_EQ(grid.textMatrix(2, 3), "101");
  // Source k is in column k + 2, so the price of source 3 is in column 5.
  EXPECT_EQ(grid.textMatrix(2, 5), "201");
  EXPECT_EQ(table.lines(), 4);
  // Eight tabs separate the code, the name and seven prices.
  EXPECT_EQ(table.tabs(), 8);
}

TEST_F(PriceTableTest, TheLineEndsCellsAndColumnsOfThePastedText) {
  struct Case {
    const char* what;
    std::string text;
    int rows;
    int lines;
    std::vector<std::pair<std::pair<int, int>, std::string>> cells;
  };
  // A name this long puts every case above the minimum length, so the other cells can be short.
  const std::string name(200, 'n');
  // The number of cells in the first line decides the headings of the spare columns: column 10 is
  // headed 9 and column 11 is headed 10. A tab inside a quoted cell doesn't split it, and a quote
  // that doesn't open a cell stays as it is.
  const std::vector<Case> cases = {
      {"no line end", "K1\t" + name + "\t100", 2, 1, {{{1, 1}, "K1"}, {{1, 3}, "100"}}},
      {"a last line without its end",
       priceLine("K1", name, {"100"}) + "K2\tВторая\t200",
       3,
       2,
       {{{2, 2}, "Вторая"}, {{2, 3}, "200"}}},
      {"LF and CR line ends", "K1\t" + name + "\t100\nK2\tB\t2\rK3\tC\t3\n", 4, 3, {{{3, 1}, "K3"}, {{2, 3}, "2"}}},
      {"a quoted cell, quotes and slashes kept",
       "K1\t\"Приём\tврача\"\t1/2\"\r\n" + name + "\r\n",
       3,
       2,
       {{{1, 2}, "Приём\tврача"}, {{1, 3}, "1/2\""}}},
      {"eleven cells number columns 10 and 11",
       "K1\t" + name + "\t1\t2\t3\t4\t5\t6\t7\t8\t9\r\n",
       2,
       1,
       {{{0, 10}, "9"}, {{0, 11}, "10"}, {{0, 9}, "бюджет"}, {{1, 11}, "9"}}},
      {"ten cells number column 10 only",
       "K1\t" + name + "\t1\t2\t3\t4\t5\t6\t7\t8\r\n",
       2,
       1,
       {{{0, 10}, "9"}, {{0, 11}, ""}, {{1, 10}, "8"}}},
      // Cells beyond the first line's count are neither shown nor installed.
      {"a later line wider than the first", "K1\t" + name + "\r\nK2\tB\t300\r\n", 3, 2, {{{2, 3}, ""}}},
  };
  // All cases reuse the same table and grid, so each also checks that the one before is cleared:
  // the ten-cell case expects column 11's heading to be empty right after the eleven-cell case had
  // filled it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.dialogs.shown.clear();
    ASSERT_TRUE(show(c.text));
    EXPECT_TRUE(m.dialogs.shown.empty());
    EXPECT_EQ(grid.rows(), c.rows);
    EXPECT_EQ(grid.cols(), 12);
    EXPECT_EQ(table.lines(), c.lines);
    for (const auto& [at, text] : c.cells) {
      // Grid and table share coordinates: row 0 is the headings and row r is pasted line r.
      EXPECT_EQ(grid.textMatrix(at.first, at.second), text) << at.first << "," << at.second;
      EXPECT_EQ(table.cell(at.first, at.second), text) << at.first << "," << at.second;
    }
  }
}

TEST_F(PriceTableTest, ALineOfThirteenCellsFailsAndKeepsTheGrid) {
  ASSERT_TRUE(show(padded(priceText(2))));
  m.dialogs.shown.clear();
  std::string wide = "K1\tB";
  // The code, the name and these eleven make thirteen cells, while columns 1 to 11 can take only
  // eleven.
  for (int k = 0; k < 11; ++k) wide += "\t" + std::to_string(k);
  // The bad line comes last, after six good ones, so a table replaced while reading would show
  // here.
  EXPECT_FALSE(show(padded(priceText(5)) + wide + "\r\n"));
  EXPECT_EQ(m.dialogs.texts(), std::vector<std::string>{"Сбой установки"});
  EXPECT_EQ(grid.rows(), 4);
  // The earlier table of three lines is still staged, matching the four rows still in the grid.
  EXPECT_EQ(table.lines(), 3);
}

TEST_F(PriceTableTest, AboveTenThousandLinesTheGridShowsAThousandRowsAndAllAreStaged) {
  // Exactly 10000 lines are still shown in full, with one more row for the headings.
  ASSERT_TRUE(show(priceText(10000)));
  EXPECT_TRUE(m.dialogs.shown.empty());
  EXPECT_EQ(grid.rows(), 10001);
  ASSERT_TRUE(show(priceText(10001)));
  EXPECT_EQ(m.dialogs.texts(),
            std::vector<std::string>{"объем данных > 10 000  -  10001 строк для настройки покажу только 1000"});
  // The limit of 1000 counts rows of the grid, heading included; the table behind it still holds
  // every line, which is what an installation reads.
  EXPECT_EQ(grid.rows(), 1000);
  EXPECT_EQ(table.lines(), 10001);
  EXPECT_EQ(table.cell(10001, 2), "Услуга 10001");
}

// ---- installation ----

struct InstallTest : PriceTableTest {
  // The parameter count before installing; the expected positions are all offsets from it.
  int np0 = 0;
  void SetUp() override { np0 = m.b().ParamCount; }
  // n is the number of empty slots and k the number of choices. From np0 + 1 come k choices, then
  // empty ones up to np0 + n + 1, the payment parameter at np0 + n + 2, and after it one parameter
  // for each pasted line. With np0 4, n 10 and k 3: choices 5 to 7, empty 8 to 15, payment 16,
  // first position 17.
  bool install(int n, int k, bool addSource = false) {
    return payments::installPriceList(m.session, table, n, k, addSource);
  }
};

TEST_F(InstallTest, TheParametersAreNumberedAfterTheBase) {
  struct Case {
    int n, k;
  };
  // The last case is the tightest: with no empty slots asked for there is still one place, n + 1,
  // and the single choice takes it.
  for (const Case& c : {Case{10, 3}, Case{10, 0}, Case{0, 0}, Case{0, 1}}) {
    SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.k));
    // An installation appends to the base, so each case needs its own; np0 still applies as both
    // bases are built alike.
    design_test::MemoryBase fresh{roomyBase(30)};
    ASSERT_TRUE(payments::showPriceTable(fresh.session, padded(priceText(2)), table, grid));
    ASSERT_TRUE(payments::installPriceList(fresh.session, table, c.n, c.k, false));
    const model::Base& b = fresh.b();
    for (int j = 1; j <= c.k; ++j) {
      EXPECT_EQ(nameOf(b, np0 + j), "Выбор -" + std::to_string(j));
      EXPECT_EQ(b.ParamTypes(np0 + j), model::ParamType::Quality);
    }
    for (int p = np0 + c.k + 1; p <= np0 + c.n + 1; ++p) {
      EXPECT_EQ(nameOf(b, p), "пустой") << p;
      EXPECT_EQ(b.ParamTypes(p), model::ParamType::Text) << p;
    }
    const int p0 = np0 + c.n + 2;
    EXPECT_EQ(nameOf(b, p0), "ВИД ОПЛАТЫ");
    EXPECT_EQ(b.ParamTypes(p0), model::ParamType::Quality);
    EXPECT_EQ(nameOf(b, p0 + 1).rfind("Вводная", 0), 0u) << "the first pasted line is a position too";
    EXPECT_EQ(nameOf(b, p0 + 2), "Услуга 1");
    // Three positions follow: the K0 line that padded added and the two priced ones.
    EXPECT_EQ(b.ParamCount, p0 + 3);
    EXPECT_TRUE(services::structureChanged(fresh.session));
  }
}

TEST_F(InstallTest, NamesStatesAndLinksOfThePositions) {
  // The K0 line is row 1, the two services are rows 2 and 3, Без цены is row 4 and Частичная row
  // 5.
  const std::string text = padded(priceText(2) + priceLine("K9", "Без цены", {"", "50"}) +
                                  priceLine("K7", "Частичная", {"700", "", "", "", "", "", "900"}));
  ASSERT_TRUE(show(text));
  ASSERT_TRUE(install(10, 3));
  const model::Base& b = m.b();
  // 10 empty slots + 2, as in the layout above: parameter 16.
  const int p0 = np0 + 12;
  const std::vector<std::string> sources = {"ОМС", "ВМП(ОМС)", "ВМП(ГЗ)", "ПМУ(Х3)", "ПКА", "ДМС", "бюджет"};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(stateOf(b, p0, k), sources[static_cast<std::size_t>(k - 1)]);
  EXPECT_EQ(b.StateCounts(p0), 7) << "the headers of columns 10 and 11 are empty";
  // Row 2 "Услуга 1": priced by sources 1 and 3.
  EXPECT_EQ(nameOf(b, p0 + 2), "Услуга 1");
  EXPECT_EQ(b.ParamTypes(p0 + 2), model::ParamType::Text);
  // A state is the price, two spaces and the code; its number is the source's, so a source without
  // a price still needs its "-" to keep the later ones in place.
  EXPECT_EQ(stateOf(b, p0 + 2, 1), "101  K1");
  EXPECT_EQ(stateOf(b, p0 + 2, 2), "-");
  EXPECT_EQ(stateOf(b, p0 + 2, 3), "201  K1");
  EXPECT_EQ(b.StateCounts(p0 + 2), 7);
  // Row 4 has no price in column 3: a name and no states, and its choice states no brackets.
  EXPECT_EQ(nameOf(b, p0 + 4), "Без цены");
  // Source 2 does have a price of 50, but column 3, the first source, decides whether the row gets
  // any states.
  EXPECT_EQ(b.StateCounts(p0 + 4), 0);
  EXPECT_EQ(stateOf(b, p0 + 4, 2), "");
  // Row 5: a price of source 7 is followed by the row's code as source 1's.
  EXPECT_EQ(stateOf(b, p0 + 5, 7), "900  K7");
  // Every choice lists the same positions in pasted order. The number in brackets is the
  // position's parameter, here 18 for row 2, and links the choice to its prices.
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(stateOf(b, np0 + j, 2), "Услуга 1 [" + std::to_string(p0 + 2) + "]");
    EXPECT_EQ(stateOf(b, np0 + j, 4), "Без цены");
    EXPECT_EQ(b.StateCounts(np0 + j), 5);
  }
  EXPECT_EQ(b.ParamCount, p0 + 5);
}

TEST_F(InstallTest, TheSourceNameOptionForEmptyAndFirstSourcePrices) {
  ASSERT_TRUE(show(padded(priceText(1))));
  struct Case {
    bool on;
    std::vector<std::string> states;
  };
  // With the option on, a source without a price shows its name in place of "-", and source 1 adds
  // its name after the code; source 3 reads the same either way.
  for (const Case& c :
       {Case{false, {"101  K1", "-", "201  K1"}}, Case{true, {"101  K1  ОМС", "ВМП(ОМС)", "201  K1"}}}) {
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(payments::priceStateText(table, 2, k + 2, c.on), c.states[static_cast<std::size_t>(k - 1)]) << c.on;
  }
}

TEST_F(InstallTest, RefusalsWriteNothing) {
  const int count = m.b().ParamCount;
  std::vector<std::string> names;
  // Names are taken up to the capacity, not just the count, so that something written into a free
  // column before a refusal is noticed.
  for (int p = 0; p <= m.b().ParamCapacity; ++p) names.push_back(nameOf(m.b(), p));
  const auto unchanged = [&] {
    EXPECT_EQ(m.b().ParamCount, count);
    for (int p = 0; p <= m.b().ParamCapacity; ++p) EXPECT_EQ(nameOf(m.b(), p), names[static_cast<std::size_t>(p)]) << p;
    EXPECT_FALSE(services::structureChanged(m.session));
  };
  // Nothing has been shown yet, so there is no table to install.
  EXPECT_FALSE(install(10, 3));
  EXPECT_EQ(m.dialogs.texts(), std::vector<std::string>{"Сначала покажите таблицу прайса (шаг 1)"});
  unchanged();
  ASSERT_TRUE(show(padded(priceText(10))));
  m.dialogs.shown.clear();
  // Two empty slots leave n + 1 = 3 places, one short of four choices.
  EXPECT_FALSE(install(2, 4));
  EXPECT_EQ(m.dialogs.texts(), std::vector<std::string>{"Выборов больше, чем пустых позиций + 1"});
  unchanged();
  // 30 free columns; 19 empty slots + 10 positions + 2 need 31.
  ASSERT_EQ(table.lines(), 10);
  m.dialogs.shown.clear();
  EXPECT_FALSE(install(19, 3));
  EXPECT_EQ(m.dialogs.texts(), std::vector<std::string>{"Не хватает пустых столбцов: нужно 31, свободно 30"});
  unchanged();
  m.dialogs.shown.clear();
  // 18 + 10 + 2 = 30 fills the last free column.
  EXPECT_TRUE(install(18, 3)) << "exactly the room there is";
  EXPECT_EQ(m.b().ParamCount, m.b().ParamCapacity);
}

TEST_F(InstallTest, AllLinesOfALongTableAreInstalledAndTheMenuRowsGrow) {
  // Room for 12100 parameters but only 20 + 10 = 30 menu rows, so the columns suffice and the menu
  // rows don't.
  design_test::MemoryBase big{roomyBase(12100, 20, 10)};
  // A menu capacity below the table's lines is grown, its contents kept.
  ASSERT_EQ(big.b().MenuRowCapacity, 30);
  // Growing the rows must carry existing state names over; this one is read back at the end.
  big.b().StateNames(1, 3) = txt("сохранённое");
  ASSERT_TRUE(payments::showPriceTable(big.session, priceText(12000), table, grid));
  // The grid stops at 1000 rows, so installing 12000 positions shows that the table is the source
  // and not the grid.
  ASSERT_EQ(grid.rows(), 1000);
  ASSERT_TRUE(payments::installPriceList(big.session, table, 10, 2, false));
  const model::Base& b = big.b();
  EXPECT_EQ(b.ParamCount, np0 + 12 + 12000);
  EXPECT_EQ(nameOf(b, np0 + 12 + 12000), "Услуга 12000");
  EXPECT_GE(b.MenuRowCapacity, 12000);
  EXPECT_EQ(b.MenuRowCount, 12000);
  EXPECT_EQ(stateOf(b, np0 + 1, 12000), "Услуга 12000 [" + std::to_string(np0 + 12 + 12000) + "]");
  EXPECT_EQ(stateOf(b, 1, 3), "сохранённое");
}

// ---- the room, and the installed list read back ----

struct PriceBaseTest : ::testing::Test {
  // Declared before w, so the workstation is destroyed first and the stored base it works on
  // outlives it.
  design_test::SharedBase shared;
  std::unique_ptr<design_test::Workstation> w;
  PriceTable table;
  FakeGrid grid{2, 2};
  void SetUp() override {
    // The base is written before it is opened, since makeRoomForPrices saves it and reads it
    // again.
    shared.write(roomyBase(7, 20));
    w = shared.open();
  }
};

TEST_F(PriceBaseTest, MakingRoomSavesReadsAgainAndPutsTheOwnReservesBack) {
  ASSERT_TRUE(payments::showPriceTable(w->s(), padded(priceText(20)), table, grid));
  ASSERT_EQ(w->b().ParamCapacity, 4 + 7);
  // 20 lines + 1 = 21 columns to be added.
  const int room = table.lines() + 1;
  // 3 + 20 + 2 = 25 columns are needed and 7 are free; with 21 more there are 28.
  EXPECT_FALSE(payments::installPriceList(w->s(), table, 3, 3, false)) << "no room before step 2";
  // Drops the refusal's message, so the next check covers makeRoomForPrices alone.
  w->dialogs.shown.clear();
  ASSERT_TRUE(payments::makeRoomForPrices(w->s(), table));
  EXPECT_TRUE(w->dialogs.shown.empty());
  EXPECT_EQ(w->b().ParamCapacity, 4 + 7 + room);
  EXPECT_EQ(w->b().MenuRowCapacity, 20 + 7 + room);
  // The larger reserve serves only for the one save and reading; afterwards the base's own value
  // is back, or each price list would leave it bigger.
  EXPECT_EQ(model::numericValue(w->b().ParamReserve), 7);
  EXPECT_EQ(w->b().MenuRowReserve, 7);
  // A value of an existing record comes through the save and the second reading.
  EXPECT_EQ(w->b().ValueTable(2, 3).asNumber(), 203);
  EXPECT_TRUE(payments::installPriceList(w->s(), table, 3, 3, false));
}

TEST_F(PriceBaseTest, AFailedSaveReadsNothingAndKeepsTheReserves) {
  ASSERT_TRUE(payments::showPriceTable(w->s(), padded(priceText(2)), table, grid));
  // Marks the structure as having something to save, so that the failure has unsaved changes at
  // stake.
  services::markStructureChanged(w->s());
  // Every write fails as on a full disk: -1 with errno set.
  w->s().storage.saveOptions.writeChunk = [](int, const char*, std::size_t) -> long {
    errno = ENOSPC;
    return -1;
  };
  w->dialogs.shown.clear();
  EXPECT_FALSE(payments::makeRoomForPrices(w->s(), table));
  EXPECT_EQ(w->dialogs.texts(), std::vector<std::string>{"ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ"});
  // Still 4 + 7. Reading the base again after a failed save would discard the unsaved structure,
  // so nothing may be reloaded.
  EXPECT_EQ(w->b().ParamCapacity, 11);
  EXPECT_EQ(model::numericValue(w->b().ParamReserve), 7);
  // The mark stays, so a later save can still pick the changes up.
  EXPECT_TRUE(services::structureChanged(w->s()));
}

TEST_F(PriceBaseTest, TheSavedListReadAgainLinksTheChoicesToThePrices) {
  ASSERT_TRUE(payments::showPriceTable(w->s(), padded(priceText(3)), table, grid));
  // The order matters: making room reads the base again, so it has to come before the
  // installation, and the save after it.
  ASSERT_TRUE(payments::makeRoomForPrices(w->s(), table));
  ASSERT_TRUE(payments::installPriceList(w->s(), table, 1, 2, false));
  ASSERT_TRUE(services::SaveStructureChanges(w->s()));
  // A second workstation sees only what was stored, not what the first one holds in memory.
  auto other = shared.open();
  const model::Base& b = other->b();
  // 4 parameters + 1 empty slot + 2 = 7; the K0 line and three services follow as 8 to 11.
  const int p0 = 4 + 1 + 2;
  EXPECT_EQ(b.ParamCount, p0 + 4);
  EXPECT_EQ(nameOf(b, 5), "Выбор -1");
  EXPECT_EQ(b.StateCounts(5), 4);
  EXPECT_EQ(b.StateCounts(p0), 7);
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(b.StateValues(5, r).asNumber(), p0 + r) << r;
  // What the card's price entry takes for a record paying by source 3: the state of the
  // linked position's parameter.
  const int link = static_cast<int>(b.StateValues(6, 3).asNumber());
  EXPECT_EQ(link, p0 + 3);
  EXPECT_EQ(stateOf(b, link, 3), "202  K2");
}

}  // namespace
