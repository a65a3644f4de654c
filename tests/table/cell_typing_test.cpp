/*
 * Types keys into table cells with no window open and checks the text, the value and the flags
 * that come back. A context supplies the separators, the names of the states and the first state
 * shown. Keys then go through one at a time, each outcome serving as the input of the next key, so
 * an expectation describes the cell after the last key of its string. The later cases call the
 * state search, the check of a finished date and the scrolling of the state grid directly.
 */
#include "table/cell_typing.h"

#include <gtest/gtest.h>

#include "model/base.h"
#include "model/clock.h"
#include "model/cp1251.h"
#include "services/value_format.h"
#include "support/date_locales.h"

namespace {

using model::Cell;
using table::typeKey;
namespace T = model::ParamType;

table::TypingContext context(std::vector<std::string> states = {}, int top = 1) {
  table::TypingContext ctx;
  ctx.formats = {',', '.'};
  // Counted before the next line moves the names away; a moved-from vector has no size to rely on.
  ctx.stateCount = static_cast<int>(states.size());
  ctx.states = std::move(states);
  ctx.stateGridTop = top;
  return ctx;
}

// Types the keys (UTF-8 characters, "\b" a Backspace) into an empty cell.
table::KeyOutcome typeAll(int type, const std::string& keys, const table::TypingContext& ctx, Cell value = Cell(),
                          std::string text = "") {
  table::KeyOutcome o;
  o.text = std::move(text);
  o.value = std::move(value);
  // The decoder moves pos on by a whole character, two bytes for a Cyrillic letter, so the loop
  // has no step of its own. With no keys the starting text and value come back as they were.
  for (std::size_t pos = 0; pos < keys.size();) {
    const char32_t c = model::decodeUtf8(keys, pos);
    o = typeKey(type, o.text, o.value, model::cp1251CodeOf(c), ctx);
  }
  return o;
}

TEST(CellTyping, NumbersByKey) {
  struct Case {
    const char* keys;
    const char* text;
    Cell value;
  };
  // The value follows the text after each key: in "-5" the lone minus leaves the cell empty, and
  // the 5 then makes it -5.
  const Case cases[] = {
      {"12", "12", Cell::number(12)},
      {"1,2", "1,2", Cell::number(1.2)},
      {"1.,2", "1,2", Cell::number(1.2)},  // a second separator is ignored
      {"1 5", "1,5", Cell::number(1.5)},   // the blank types the separator
      {"1б5", "1,5", Cell::number(1.5)},   // so does the key of the point on a Russian keyboard
      {"-", "-", Cell()},
      {"-5", "-5", Cell::number(-5)},
      {"12\b", "1", Cell::text("1")},  // left as text
      {"1x", "1", Cell::number(1)},    // letters type nothing
  };
  for (const Case& c : cases) {
    const auto o = typeAll(T::Number, c.keys, context());
    EXPECT_EQ(o.text, c.text) << c.keys;
    EXPECT_TRUE(model::unchanged(o.value, c.value)) << c.keys;
  }
  // The minus key in a cell holding 3 gives -3 at once.
  const auto o = typeKey(T::Number, "3", Cell::number(3), '-', context());
  EXPECT_EQ(o.text, "-3");
  EXPECT_EQ(o.value.asNumber(), -3);
}

TEST(CellTyping, DatesAreTakenOnceTheLastGroupHasTwoDigits) {
  const auto ctx = context();
  auto o = typeKey(T::Date, "1", Cell(), '/', ctx);
  EXPECT_EQ(o.text, "1.");
  EXPECT_EQ(o.key, '.');
  o = typeAll(T::Date, "1.2.0", ctx);
  EXPECT_TRUE(o.value.isEmpty());
  o = typeAll(T::Date, "1 2/03", ctx);
  EXPECT_EQ(o.value.asNumber(), 37653);
  EXPECT_EQ(o.text, "01.02.03") << "two digits of the year, so that a longer year can follow";
  // A two-digit year counts at once, even when it is only the start of a longer one: 20 is taken
  // as 2020.
  o = typeAll(T::Date, "01.02.20", ctx);
  EXPECT_EQ(o.value.asNumber(), 43862);  // 1 February 2020 for now
  // The same keys as above gave 43862 at "01.02.20"; by the fourth digit of the year that value is
  // gone and only the text stays. checkTypedDate reads this finished text as 37653.
  o = typeAll(T::Date, "01.02.2003", ctx);
  EXPECT_TRUE(o.value.isEmpty());
  EXPECT_EQ(o.text, "01.02.2003");
  EXPECT_TRUE(typeAll(T::Date, "123456", ctx).value.isEmpty());  // no separator, no date
  // The table shows the program's own day.month.year under every locale, and reads it so.
  for (const auto& l : testing_support::dateLocales()) {
    auto local = ctx;
    // Only the separators change with the locale; the expected point and the order of day, month
    // and year stay fixed.
    local.formats = l.formats;
    o = typeAll(T::Date, "18 7 25", local);
    EXPECT_EQ(o.value.asNumber(), model::dayNumber(2025, 7, 18)) << l.name;
    EXPECT_EQ(o.text, "18.07.25") << l.name;
    EXPECT_EQ(typeKey(T::Date, "18", Cell(), '-', local).key, '.') << l.name;
  }
}

TEST(CellTyping, QualityDigitsPickTheShownStatesAndLettersSearchThem) {
  std::vector<std::string> twelve;
  for (int k = 1; k <= 12; ++k) twelve.push_back("Состояние " + std::to_string(k));
  struct Case {
    int top;
    int key;
    int state;  // 0: beyond the states, nothing typed
  };
  // A digit counts from the first shown state, with 0 as the tenth: from top 3, key 1 gives 3, key
  // 9 gives 3 + 8 = 11 and key 0 gives 12. From top 5, key 9 would be state 13 of 12, so nothing
  // is typed.
  for (const Case c : {Case{3, '1', 3}, Case{3, '0', 12}, Case{3, '9', 11}, Case{5, '9', 0}}) {
    const auto o = typeKey(T::Quality, "", Cell(), c.key, context(twelve, c.top));
    EXPECT_EQ(o.marks, c.state != 0) << c.top << " " << c.key;
    if (c.state == 0) continue;
    EXPECT_EQ(o.value.asNumber(), c.state);
    EXPECT_EQ(o.text, "Состояние " + std::to_string(c.state));
    EXPECT_EQ(o.key, ' ');
  }
  const auto fruit = context({"Абрикос", "абв", "Яблоко"});
  // Both "Абрикос" and "абв" begin with these letters when case is ignored; the earlier state
  // wins.
  auto o = typeAll(T::Quality, "аб", fruit);
  EXPECT_EQ(o.text, "аб");
  EXPECT_EQ(o.value.asNumber(), 1);
  EXPECT_EQ(o.foundState, 1);
  // A digit after letters that match nothing goes on with the name being typed.
  o = typeAll(T::Quality, "ю1", fruit);
  EXPECT_EQ(o.text, "ю1");
  EXPECT_TRUE(o.value.isEmpty());
  // No match empties the cell; Backspace searches again.
  o = typeAll(T::Quality, "абрю", fruit);
  EXPECT_TRUE(o.value.isEmpty());
  EXPECT_EQ(o.foundState, 0);
  o = typeKey(T::Quality, o.text, o.value, table::kKeyBackspace, fruit);
  EXPECT_EQ(o.value.asNumber(), 1);
}

// States are numbered from 1, and 0 means none found. The blank second name ends the search before
// "Яблоко", and an empty search text matches nothing rather than the first state.
TEST(CellTyping, TheStateSearchStopsAtTheFirstEmptyState) {
  EXPECT_EQ(table::searchState("я", {"Абрикос", " ", "Яблоко"}), 0);
  EXPECT_EQ(table::searchState("", {"Абрикос"}), 0);
  EXPECT_EQ(table::searchState("АБВ", {"Абрикос", "абв"}), 2);
}

TEST(CellTyping, TextsTakeEveryCharacterAndOtherTypesNone) {
  auto o = typeAll(T::Text, "ab\"c,", context());
  EXPECT_EQ(o.text, "ab\"c,");
  EXPECT_EQ(o.value.textView(), "ab\"c,");
  EXPECT_TRUE(o.toTextBox);
  for (int type : {6, 8}) {
    o = typeAll(type, "12", context());
    EXPECT_EQ(o.text, "");
    EXPECT_TRUE(o.value.isEmpty());
    // The key still counts as marking the cell, unlike a quality digit beyond the states, although
    // text and value stay empty.
    EXPECT_TRUE(o.marks);
  }
}

// There are three results to tell apart: blank text gives no result at all, unreadable text gives
// a result without a day and with empty text, and a date gives its day and the text rewritten with
// four digits of the year.
TEST(CellTyping, TheCheckOfATypedDateShowsTheDateWithItsWholeYear) {
  EXPECT_FALSE(table::checkTypedDate("  "));
  for (const char* text : {"12 2 45", "12.2.45", "12/2/45", "12-2-45", "12.02.1945"}) {
    const auto d = table::checkTypedDate(text);
    ASSERT_TRUE(d && d->day) << text;
    EXPECT_EQ(*d->day, 16480);
    EXPECT_EQ(d->text, "12.02.1945");
  }
  EXPECT_EQ(table::checkTypedDate("01.02.2003")->day, 37653);
  // What the cell shows reads back as its day.
  for (const double day : {1001.0, 16480.0, 45856.5, 99999.0}) {
    const std::string shown = services::formatOwnDate(day);
    EXPECT_EQ(table::checkTypedDate(shown)->day, static_cast<std::int32_t>(day)) << shown;
  }
  const auto wrong = table::checkTypedDate("abc");
  ASSERT_TRUE(wrong);
  EXPECT_FALSE(wrong->day);
  EXPECT_EQ(wrong->text, "");
}

TEST(CellTyping, TheStateGridScrollsTheFoundStateIntoView) {
  // With 40 states the top goes no further than 31, which leaves 31 to 40 in view, as many as
  // there are digit keys; 35 is among them. State 4 is already in view from top 1.
  EXPECT_EQ(table::stateGridTopFor(12, 40), 12);
  EXPECT_EQ(table::stateGridTopFor(35, 40), 31);
  EXPECT_EQ(table::stateGridTopFor(4, 40), 1);
}

}  // namespace
