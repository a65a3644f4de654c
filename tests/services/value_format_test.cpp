/*
 * These tests check how a stored cell is turned into the text a user sees. The fixture gives each
 * parameter another type, and FormatValue chooses the form by that type, with an "X-" marker where
 * the value doesn't fit it. The date tests also read the shown text back through the parsers, so
 * writing and reading are held to the same rules. The last tests cover the helpers that make file
 * names and keep paths within a folder.
 */
#include "services/value_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "small_base.h"
#include "model/clock.h"
#include "services/typed_values.h"
#include "support/date_locales.h"
#include "support/temp_dir.h"

namespace {

using model::Cell;
using services::FormatValue;
using services::formatValueText;

class FormatValueTest : public ::testing::Test {
 protected:
  services_test::SmallBase fx{3, 12, 2, 5};
  model::Session& s = *fx.session;

  void SetUp() override {
    // The index is the parameter number, and the tests rely on it: 1 and 8 are menus, 2 and 9
    // numbers, 6 a date, 7 a time, 12 a date with time, and 3, 4, 5, 10 and 11 plain text.
    const std::int16_t types[] = {5, 0, 1, 3, 5, 6, 7, 8, 10, 11, 15, 16, 17};
    for (int p = 0; p <= 12; ++p) fx.base().ParamTypes(p) = types[p];
    auto& b = fx.base();
    b.StateNames(1, 0) = Cell::text("нет");
    b.StateNames(1, 1) = Cell::text("Цена [250]");
    b.StateNames(1, 2) = Cell::text("А [1] [2]");
    b.StateNames(1, 3) = Cell::text("Третье");
    b.StateCounts(1) = 3;
  }
  std::string shown(const Cell& v, int p) { return formatValueText(s, v, p); }
};

TEST_F(FormatValueTest, EmptyShowsEmptyForEveryType) {
  for (int p = 0; p <= 12; ++p) {
    EXPECT_TRUE(FormatValue(s, Cell(), p).isEmpty()) << p;
    EXPECT_TRUE(FormatValue(s, Cell::text(""), p).isEmpty()) << p;
  }
}

TEST_F(FormatValueTest, QualityShowsStateTextWithoutItsBracket) {
  // The text is cut at its last opening bracket, and the blank before it stays. "А [1] [2]"
  // therefore loses "[2]" alone.
  EXPECT_EQ(shown(Cell::number(1), 1), "Цена ");
  EXPECT_EQ(shown(Cell::number(2), 1), "А [1] ");
  EXPECT_EQ(shown(Cell::number(0), 1), "нет");
  EXPECT_EQ(shown(Cell::number(2.5), 1), "А [1] ");  // a half goes to the even neighbour
  EXPECT_EQ(shown(Cell::text("3"), 1), "Третье");
}

TEST_F(FormatValueTest, QualityOutsideTheMenuShowsMarker) {
  // Parameter 8 gets a menu of its own with one state, so 2 is out of range there although
  // parameter 1 accepts it. The limit is the parameter's state count: 4 fails for parameter 1,
  // which has 3.
  fx.base().StateNames(8, 1) = Cell::text("x");
  fx.base().StateCounts(8) = 1;
  for (const Cell& v : {Cell::number(-1), Cell::number(4), Cell::number(6), Cell::text("два")})
    EXPECT_EQ(shown(v, 1), "X-не кач");
  EXPECT_EQ(shown(Cell::number(1), 8), "x");
  EXPECT_EQ(shown(Cell::number(2), 8), "X-не кач");
}

TEST_F(FormatValueTest, NumbersAndTexts) {
  // A typed zero is a value and must not be shown as empty; it comes back as a number, not as
  // text.
  const Cell zero = FormatValue(s, Cell::text("0"), 2);
  ASSERT_TRUE(zero.isNumber());
  EXPECT_EQ(zero.asNumber(), 0);
  EXPECT_EQ(FormatValue(s, Cell::text("2,5"), 2).asNumber(), 2.5);
  EXPECT_EQ(shown(Cell::number(2.5), 2), "2,5");
  EXPECT_EQ(shown(Cell::text("2.5"), 2), "X-не чис") << "typed with the other separator";
  EXPECT_EQ(shown(Cell::text("abc"), 9), "X-не чис");
  // Text types pass through unchanged, including a bracket that a menu would cut off.
  for (int p : {3, 4, 5, 10, 11}) EXPECT_EQ(shown(Cell::text("a/b [1]"), p), "a/b [1]") << p;
}

TEST_F(FormatValueTest, DatesWithinTheirBoundsInTheProgramsOwnFormUnderEveryLocale) {
  // Whole days from 1001 to 99999 are shown and their neighbours on both sides get the marker. A
  // fraction is dropped, not rounded: 44927.9 is still 01.01.2023.
  const std::pair<double, const char*> cases[] = {{1000, "X-не дата"},   {1001, "27.09.1902"}, {99999, "13.10.2173"},
                                                  {100000, "X-не дата"}, {2.75, "X-не дата"},  {44927.9, "01.01.2023"}};
  for (const auto& l : testing_support::dateLocales()) {
    // The locale is changed on the live session, and the expected text stays the same for each
    // one.
    s.formats = l.formats;
    for (auto [v, text] : cases) EXPECT_EQ(shown(Cell::number(v), 6), text) << l.name << " " << v;
  }
  EXPECT_EQ(shown(Cell::text("вчера"), 6), "X-не дата");
}

// The locale's short date, with a four-digit year, and the reading of what it shows.
TEST(ShortDates, EachLocaleWritesItsOrderAndReadsItBack) {
  const std::int32_t july18 = model::dayNumber(2025, 7, 18);
  for (const auto& l : testing_support::dateLocales()) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ(services::formatShortDate(july18 + 0.5, l.formats), l.july18);
    EXPECT_EQ(services::parseSystemDate(l.july18, l.formats), july18);
    // The outer values are the bounds of a valid date. Day 10958 is the last of 1929, where a
    // two-digit year would be read back as 2029, so the four-digit year is needed for the round
    // trip.
    for (const double day : {1001.0, 10958.0, 45000.0, 99999.0}) {
      const std::string shown = services::formatShortDate(day, l.formats);
      EXPECT_EQ(services::parseSystemDate(shown, l.formats), static_cast<std::int32_t>(day)) << shown;
    }
  }
  // The program's own form reads back whatever the locale.
  EXPECT_EQ(services::parseOwnDate(services::formatOwnDate(july18)), july18);
  EXPECT_EQ(services::parseOwnDate(" 18.7.25 "), july18);
}

TEST(ShortYearDates, TheCollectorsFormKeepsTwoDigitsOfTheYear) {
  EXPECT_EQ(services::formatShortYearDate(1001), "27.09.02");
  EXPECT_EQ(services::formatShortYearDate(99999.5), "13.10.73");
  // Day 2 is 1 January 1900 and .75 of a day is 18 hours. Day and month have no leading zeros in
  // this form, unlike the one without a time.
  EXPECT_EQ(services::formatShortYearDynamicDate(2.75), "1.1.00  18:00");
  EXPECT_EQ(services::formatShortYearDynamicDate(45000.5), "15.3.23  12:00");
  EXPECT_EQ(services::formatShortYearDynamicDate(1e9), "X-не дата");
}

TEST_F(FormatValueTest, TimeSlots) {
  // Slots count quarter hours from 9:00, starting at 1: slot 5 is 9:00 plus 4 * 15 minutes, or
  // 10:00, and slot 61 is 60 quarters on, 24:00. Slot 0 means no time and shows nothing.
  const std::pair<double, const char*> cases[] = {{0, ""},     {1, "9:00"},  {2, "9:15"},
                                                  {4, "9:45"}, {5, "10:00"}, {61, "24:00"}};
  for (auto [v, text] : cases) {
    EXPECT_EQ(services::FormatTime(v), text) << v;
    EXPECT_EQ(shown(Cell::number(v), 7), text) << v;
  }
  EXPECT_EQ(shown(Cell::text("утро"), 7), "X-не время");
}

TEST_F(FormatValueTest, DynamicDates) {
  EXPECT_EQ(shown(Cell::number(2), 12), "01.01.1900  00:00");
  // Here 2.75 is accepted, though a plain date parameter refuses it as below 1001.
  EXPECT_EQ(shown(Cell::number(2.75), 12), "01.01.1900  18:00");
  EXPECT_EQ(shown(Cell::text("45000\t45001\t"), 12), "X-не дата");
}

TEST_F(FormatValueTest, UnknownTypeAndParameterShowEmpty) {
  fx.base().ParamTypes(4) = 2;
  EXPECT_TRUE(FormatValue(s, Cell::text("x"), 4).isEmpty());
  // 99 lies beyond the 12 parameters and their reserve of 2, and gives an empty cell.
  EXPECT_TRUE(FormatValue(s, Cell::text("x"), 99).isEmpty());
}

TEST(TextHelpers, CountDateSeparatorsAndSlashToDash) {
  EXPECT_EQ(services::CountDateSeparators("1.2.3"), 0);
  EXPECT_EQ(services::CountDateSeparators("01.02.2024"), 2);
  // Slashes and dashes count as separators too, even mixed in one text.
  EXPECT_EQ(services::CountDateSeparators("2024/01-02"), 2);
  std::string id = "12/5/24";
  // The argument is changed in place as well as returned, so the caller's own string has its
  // slashes replaced.
  EXPECT_EQ(services::SlashToDash(id), "12-5-24");
  EXPECT_EQ(id, "12-5-24");
}

TEST(TextHelpers, FileSafeIdKeepsOnlySafeCharacters) {
  // Each unwanted character becomes one dash, so the length in characters stays. A dot is kept
  // except at the start, which is why "../" turns into "-.-".
  const std::pair<const char*, const char*> cases[] = {
      {"12/5/24", "12-5-24"}, {"Ёлкин А.Б. 7_x", "Ёлкин А.Б. 7_x"}, {"../../etc/passwd", "-.-..-etc-passwd"},
      {".hidden", "-hidden"}, {"a\\b:c*?\"<>|", "a-b-c------"},     {"", ""}};
  for (auto [in, out] : cases) EXPECT_EQ(services::FileSafeId(in), out) << in;
}

TEST(TextHelpers, FilesStayInsideTheirFolder) {
  testing_support::TempDir dir;
  const std::string folder = dir.path().string();
  std::filesystem::create_directories(folder + "/docs");
  // The link sits inside docs but leads out of it. "out/x.txt" looks like an inner path, so it is
  // refused only if links are resolved before the comparison.
  std::filesystem::create_symlink("/tmp", folder + "/docs/out");
  EXPECT_TRUE(services::isPathInsideFolder(folder + "/docs", folder + "/docs/a.txt"));
  EXPECT_TRUE(services::fileInFolder(folder + "/docs", "sub/a.txt").has_value());
  EXPECT_FALSE(services::fileInFolder(folder + "/docs", "../a.txt").has_value());
  EXPECT_FALSE(services::fileInFolder(folder + "/docs", "/etc/passwd").has_value());
  EXPECT_FALSE(services::fileInFolder(folder + "/docs", "out/x.txt").has_value());
  EXPECT_FALSE(services::fileInFolder(folder + "/docs", "").has_value());
  // The folder itself doesn't count as a file inside it.
  EXPECT_FALSE(services::isPathInsideFolder(folder + "/docs", folder + "/docs"));
  // "../x" becomes "-.-x" first and so names a file directly in the folder, where the raw text
  // would have climbed out.
  EXPECT_EQ(*services::fileInFolder(folder + "/docs", services::FileSafeId("../x")),
            std::filesystem::weakly_canonical(folder + "/docs/-.-x").string());
}

}  // namespace
