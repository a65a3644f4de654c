/*
 * Pushes small text tables through the import and checks what reaches a model::Base: column types,
 * state names, values and parameter pages. A SourceTable holds the raw cells and a WorkTable lays
 * a header and record names over it; RecognizeColumns then sets types and states in the base, and
 * InstallTable fills the values. Tests that imitate a user's click change ParamTypes between those
 * two calls, and a column clicked into quality also gets collectStates there. The question about a
 * full menu is a callback, and the counter asked tells how often it was put.
 */
#include "exchange/column_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/import_pages.h"
#include "model/allocation.h"
#include "model/clock.h"
#include "model/cp1251.h"

namespace {

using exchange::SourceTable;
using exchange::WorkTable;
namespace ParamType = model::ParamType;

// A table of a header row and a name column: the columns given, one record per value.
SourceTable columnsTable(const std::vector<std::vector<std::string>>& columns) {
  // The first column sets the number of records and the others are indexed up to it unchecked, so
  // the columns given must be equally long.
  SourceTable t;
  const std::size_t rows = columns.empty() ? 0 : columns.front().size();
  t.addCell("имя", false);
  // True goes with the last cell of a row and ends it: with two columns the header is имя, п1, п2
  // and п2 carries the flag. Column names count from 1, as the parameters of the base do.
  for (std::size_t c = 0; c < columns.size(); ++c) t.addCell("п" + std::to_string(c + 1), c + 1 == columns.size());
  for (std::size_t r = 0; r < rows; ++r) {
    t.addCell("запись" + std::to_string(r + 1), false);
    for (std::size_t c = 0; c < columns.size(); ++c) t.addCell(columns[c][r], c + 1 == columns.size());
  }
  return t;
}

model::Base likeBase() {
  model::Base b;
  b.RecordReserve = model::Cell::number(10);
  b.ParamReserve = model::Cell::number(5);
  b.MenuRowReserve = 5;
  return b;
}

// Plays back prepared answers to the full-menu question. The answers are copied into the callback
// but asked is held by reference, so the counter must outlive it and also serves as the position
// of the next answer. A question beyond the list makes at() throw, so answering({}, asked) fails a
// test in which any question is put.
exchange::FullMenuAnswer answering(std::vector<bool> answers, int& asked) {
  return [answers, &asked](int, const std::string&, int) { return answers.at(static_cast<std::size_t>(asked++)); };
}

// Number and date reading are tried on the same text, independently. A decimal comma counts like a
// point and outer blanks are ignored. A date needs one separator throughout, an existing day and a
// year at either end: 12.05-2020, 31.02.2020 and 05.2020.12 are refused. Two-digit years fall in
// different centuries, 20 giving 2020 and 45 giving 1945, while a three-digit year is refused.
TEST(ImportCells, NumbersAndDates) {
  const struct {
    const char* text;
    bool number;
    int year, month, day;  // 0: no date
  } cases[] = {
      {"12.5", true, 0, 0, 0},
      {"1,5", true, 0, 0, 0},
      {" -3 ", true, 0, 0, 0},
      {"12.05.2020", false, 2020, 5, 12},
      {"12/05/2020", false, 2020, 5, 12},
      {"2020-05-12", false, 2020, 5, 12},
      {"12-05-20", false, 2020, 5, 12},
      {"1.2.45", false, 1945, 2, 1},
      {"31.02.2020", false, 0, 0, 0},
      {"12.05-2020", false, 0, 0, 0},
      {"2020.5", true, 0, 0, 0},
      {"abc", false, 0, 0, 0},
      {"12.05.202", false, 0, 0, 0},
      {"05.2020.12", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exchange::importNumber(c.text).has_value(), c.number) << c.text;
    const auto d = exchange::importDate(c.text);
    if (c.year == 0) {
      EXPECT_FALSE(d) << c.text;
    } else {
      // Ends the test before an empty result is dereferenced below.
      ASSERT_TRUE(d) << c.text;
      EXPECT_EQ(*d, model::dayNumber(c.year, c.month, c.day)) << c.text;
    }
  }
  // A literal here, because the loop compares with dayNumber and would not notice an error that
  // both sides share. 43963 is the number of days from 30 December 1899 to 12 May 2020.
  EXPECT_EQ(*exchange::importDate("12.05.2020"), 43963);
}

// The order of the cells matters. A number after a text makes the column a number, as in abc, 5; a
// text after a number makes it text, as in 5, 7, abc, and a later number does not undo that, as
// column п2 of the next test shows. A date beside another text does not win in either order, and a
// column without values is quality.
TEST(ImportColumns, TheTypePassDecidesEachColumn) {
  const struct {
    std::vector<std::string> cells;
    std::int16_t type;
  } cases[] = {
      {{"муж", "", "жен", "муж"}, ParamType::Quality},
      {{"5", "7", "abc"}, ParamType::Text},
      {{"abc", "5"}, ParamType::Number},
      {{"12.05.2020", "13.05.2020"}, ParamType::Date},
      {{"2020-05-12", "2020-05-13"}, ParamType::Date},
      {{"2020-05-12", "x"}, ParamType::Text},  // a date among other texts: the texts are kept
      {{"abc", "12.05.2020"}, ParamType::Text},
      {{"1,5", "2,25", "3"}, ParamType::Number},
      {{"12.5", "1,5"}, ParamType::Number},
      {{"1.2.3"}, ParamType::Text},          // too short for a date
      {{"  ", "4", ""}, ParamType::Number},  // blank cells are no values
      {{"", ""}, ParamType::Quality},
  };
  for (const auto& c : cases) {
    const SourceTable src = columnsTable({c.cells});
    // Recognition needs no base, just the table and a column number. The two zeros say that the
    // table brings its own header and record names, so column 1 is the one after the names.
    EXPECT_EQ(exchange::recogniseColumn(WorkTable(src, 0, 0), 1), c.type) << testing::PrintToString(c.cells);
  }
}

// One table with a column for each outcome of the type pass, followed from recognition to the
// stored values. The fifth column holds texts that could be mistaken for dates or for quoting.
TEST(ImportColumns, InstalledValuesFollowTheTypes) {
  const SourceTable src = columnsTable({{"муж", "", "жен", "муж", "  "},
                                        {"5", "7", "abc", "", "1,5"},
                                        {"abc", "5", "", "12.5", ""},
                                        {"12.05.2020", "", "13/05/2020", "", "2020-05-12"},
                                        {"12/345", "a\"b", "", " x", ""}});
  const WorkTable t(src, 0, 0);
  model::Base b;
  int asked = 0;
  exchange::RecognizeColumns(b, likeBase(), 10, t, answering({}, asked));
  exchange::InstallTable(b, t);
  // Both counts are asserted first, since the array reads below rely on these sizes.
  ASSERT_EQ(b.ParamCount, 5);
  ASSERT_EQ(b.RecordCount, 5);
  EXPECT_EQ(asked, 0);
  // Plain numbers instead of the ParamType names, so that a renumbered constant shows up here.
  // Index 0 is the name column, text like п2 (5); п1 and п5 are quality (0), п3 is a number (1)
  // and п4 a date (7).
  EXPECT_EQ(std::vector<int>(
                {b.ParamTypes(0), b.ParamTypes(1), b.ParamTypes(2), b.ParamTypes(3), b.ParamTypes(4), b.ParamTypes(5)}),
            std::vector<int>({5, 0, 5, 1, 7, 0}));
  EXPECT_EQ(model::cellText(b.ParamNames(3)), "п3");
  EXPECT_EQ(model::cellText(b.ValueTable(0, 2)), "запись2");
  // Quality: the states in the order met, blanks no state.
  EXPECT_EQ(model::cellText(b.StateNames(1, 1)), "муж");
  EXPECT_EQ(model::cellText(b.StateNames(1, 2)), "жен");
  EXPECT_TRUE(b.StateNames(1, 3).isEmpty());
  EXPECT_EQ(b.StateCounts(1), 2);
  // A quality value is the place of its text among the states, counted from 1: record 3 holds жен,
  // the second text met, so 2 is stored. Record 4 repeats муж and gets 1 again.
  EXPECT_EQ(b.ValueTable(1, 3).asNumber(), 2);
  EXPECT_EQ(b.ValueTable(1, 4).asNumber(), 1);
  EXPECT_TRUE(b.ValueTable(1, 2).isEmpty());
  EXPECT_TRUE(b.ValueTable(1, 5).isEmpty());
  // Text: every cell as it stands.
  EXPECT_EQ(model::cellText(b.ValueTable(2, 3)), "abc");
  EXPECT_EQ(model::cellText(b.ValueTable(2, 5)), "1,5");
  // Number: 5 and 12.5 stored, abc left empty.
  EXPECT_TRUE(b.ValueTable(3, 1).isEmpty());
  EXPECT_EQ(b.ValueTable(3, 2).asNumber(), 5);
  EXPECT_EQ(b.ValueTable(3, 4).asNumber(), 12.5);
  // Date: day numbers whatever the separator; an empty cell stays empty.
  EXPECT_EQ(b.ValueTable(4, 1).asNumber(), 43963);
  EXPECT_EQ(b.ValueTable(4, 3).asNumber(), 43964);
  EXPECT_TRUE(b.ValueTable(4, 4).isEmpty());
  EXPECT_EQ(b.ValueTable(4, 5).asNumber(), 43963);
  // Quotes and slashes are data.
  EXPECT_EQ(model::cellText(b.StateNames(5, 1)), "12/345");
  EXPECT_EQ(model::cellText(b.StateNames(5, 2)), "a\"b");
  // The leading blank stays in the state's name. Cells blank throughout are dropped, but a text is
  // not trimmed.
  EXPECT_EQ(model::cellText(b.StateNames(5, 3)), " x");
}

TEST(ImportColumns, StatesComeFromEveryRowAndAFullMenuAsks) {
  // 2000 records: a state first met at record 1500 is a state all the same.
  std::vector<std::string> cells(2000, "да");
  // Index 1499 is record 1500, as records count from 1. A search for states that stopped early
  // would miss this text and leave the record without its number.
  cells[1499] = "нет";
  {
    const SourceTable src = columnsTable({cells});
    const WorkTable t(src, 0, 0);
    model::Base b;
    int asked = 0;
    exchange::RecognizeColumns(b, likeBase(), 10, t, answering({}, asked));
    exchange::InstallTable(b, t);
    EXPECT_EQ(b.ValueTable(1, 1500).asNumber(), 2);
  }
  // Twelve distinct texts in a menu of ten rows: OK grows every menu by ten.
  std::vector<std::string> twelve;
  for (int k = 1; k <= 12; ++k) twelve.push_back("с" + std::to_string(k));
  const SourceTable src = columnsTable({twelve, twelve});
  const WorkTable t(src, 0, 0);
  model::Base b;
  int asked = 0;
  // The second answer is a refusal that must stay unused. The first column's eleventh text puts
  // the question and the yes raises the menus from 10 to 20 rows; the second column's twelve texts
  // then fit, which leaves asked at 1.
  exchange::RecognizeColumns(b, likeBase(), 10, t, answering({true, false}, asked));
  EXPECT_EQ(asked, 1) << "the second column fits the grown menu";
  EXPECT_EQ(b.MenuRowCount, 20);
  EXPECT_GE(b.MenuRowCapacity, 20);
  // с11 is the first state past the old ten rows, so it shows that collecting went on after the
  // growth.
  EXPECT_EQ(model::cellText(b.StateNames(1, 11)), "с11");
  exchange::InstallTable(b, t);
  EXPECT_EQ(b.ValueTable(1, 12).asNumber(), 12);
  EXPECT_EQ(b.ValueTable(2, 12).asNumber(), 12);

  // Cancel: the column becomes text with its cells.
  model::Base c;
  // The new callback reads its answers from position asked. Left at 1 it would skip the first
  // answer and run past the list on the second question.
  asked = 0;
  exchange::RecognizeColumns(c, likeBase(), 10, t, answering({false, false}, asked));
  // A refusal leaves the menu at ten rows, so the second column meets the same limit and asks
  // again.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(c.ParamTypes(1), ParamType::Text);
  // The states gathered before the refusal are removed as well, not just left behind under the new
  // type.
  EXPECT_TRUE(c.StateNames(1, 1).isEmpty());
  exchange::InstallTable(c, t);
  EXPECT_EQ(model::cellText(c.ValueTable(1, 12)), "с12");
}

// Clicks lead from text to number, date, quality and back to text, while a picture column keeps
// its type. Captions are compared to the last blank: the clicked number ends in three, the clicked
// text in one, and the recognised date in none.
TEST(ImportColumns, TheClickCycleAndACycledQualityColumnGetsItsStates) {
  EXPECT_EQ(exchange::nextImportType(ParamType::Text), ParamType::Number);
  EXPECT_EQ(exchange::nextImportType(ParamType::Number), ParamType::Date);
  EXPECT_EQ(exchange::nextImportType(ParamType::Date), ParamType::Quality);
  EXPECT_EQ(exchange::nextImportType(ParamType::Quality), ParamType::Text);
  EXPECT_EQ(exchange::nextImportType(ParamType::Picture), ParamType::Picture);
  EXPECT_EQ(exchange::clickedCaption(3, ParamType::Number), " 3 число   ");
  EXPECT_EQ(exchange::clickedCaption(3, ParamType::Text), " 3 текст ");
  EXPECT_EQ(exchange::recognisedCaption(12, ParamType::Date), " 12 дата");

  // A date column clicked into quality: its texts become states, none is lost.
  const SourceTable src = columnsTable({{"12.05.2020", "13.05.2020", "12.05.2020"}});
  const WorkTable t(src, 0, 0);
  model::Base b;
  int asked = 0;
  exchange::RecognizeColumns(b, likeBase(), 10, t, answering({}, asked));
  ASSERT_EQ(b.ParamTypes(1), ParamType::Date);
  b.ParamTypes(1) = exchange::nextImportType(b.ParamTypes(1));
  // The assignment above changes the type alone. The states have to be collected before
  // InstallTable, which stores each cell as the number of its state: 12.05.2020 becomes 1,
  // 13.05.2020 becomes 2 and the repeated date 1 again.
  exchange::collectStates(b, t, 1, answering({}, asked));
  exchange::InstallTable(b, t);
  EXPECT_EQ(b.ParamTypes(1), ParamType::Quality);
  EXPECT_EQ(b.ValueTable(1, 2).asNumber(), 2);
  EXPECT_EQ(b.ValueTable(1, 3).asNumber(), 1);
}

TEST(ImportColumns, AQualityColumnClickedToADateOrANumberKeepsNoStates) {
  // Dates written with blanks are no dates: the column is recognised as quality with the
  // texts as its states, then clicked on to a date (or a number) by the user. As dates they
  // are read with the column's own separator.
  for (const std::int16_t wanted : {ParamType::Date, ParamType::Number}) {
    SCOPED_TRACE(wanted);
    const SourceTable src = columnsTable({{"20.01.1979", "03.11.1985"}, {"20 01 1979", "03 11 1985"}});
    const WorkTable t(src, 0, 0);
    model::Base b;
    int asked = 0;
    exchange::RecognizeColumns(b, likeBase(), 10, t, answering({}, asked));
    ASSERT_EQ(b.ParamTypes(2), ParamType::Quality);
    ASSERT_EQ(model::cellText(b.StateNames(2, 1)), "20 01 1979");
    b.ParamTypes(2) = wanted;
    // The two states found by the recognition are still in the base at this point; InstallTable is
    // what clears them for a column that is no longer quality. Without that, old texts would stay
    // attached to a date or number parameter.
    exchange::InstallTable(b, t);
    for (int k = 1; k <= b.MenuRowCount; ++k) EXPECT_TRUE(b.StateNames(2, k).isEmpty()) << k;
    // The first column was not clicked and has to come through unchanged beside the second.
    EXPECT_EQ(b.ParamTypes(1), ParamType::Date);
    EXPECT_EQ(b.ValueTable(1, 1).asNumber(), model::dayNumber(1979, 1, 20));
    if (wanted == ParamType::Date) {
      EXPECT_EQ(b.ValueTable(2, 1).asNumber(), model::dayNumber(1979, 1, 20));
      EXPECT_EQ(b.ValueTable(2, 2).asNumber(), model::dayNumber(1985, 11, 3));
    } else {
      // 20 01 1979 is no number, so the cell is left empty instead of taking a part of the text.
      EXPECT_TRUE(b.ValueTable(2, 1).isEmpty());
    }
  }
}

// The first flag set to 1 means the table has no header row, the second that it has no name
// column; the missing one is made up as фактор-N or опыт-N. In the 3 by 3 source a real header or
// name column takes one row or column from the data, so counts are 2 with it and 3 without.
TEST(ImportLayout, FlagsNameTheMadeUpParametersAndRecords) {
  SourceTable src;
  for (const char* row : {"a", "b", "c"}) {
    src.addCell(std::string(row) + "1", false);
    src.addCell(std::string(row) + "2", false);
    src.addCell(std::string(row) + "3", true);
  }
  const WorkTable named(src, 0, 0);
  EXPECT_EQ(named.paramCount(), 2);
  EXPECT_EQ(named.recordCount(), 2);
  EXPECT_EQ(named.paramName(2), "a3");
  EXPECT_EQ(named.recordName(1), "b1");
  // Parameter first, then record: past the name column, parameter 1 is the second source column,
  // and past the header, record 2 is the third row, which gives c2.
  EXPECT_EQ(named.value(1, 2), "c2");
  EXPECT_EQ(named.text(1, 1), "a1");

  const WorkTable noHeader(src, 1, 0);
  EXPECT_EQ(noHeader.recordCount(), 3);
  EXPECT_EQ(noHeader.paramName(1), "фактор-1");
  EXPECT_EQ(noHeader.recordName(1), "a1");
  EXPECT_EQ(noHeader.value(2, 1), "a3");
  EXPECT_EQ(noHeader.text(1, 1), "");

  const WorkTable noNames(src, 0, 1);
  EXPECT_EQ(noNames.paramCount(), 3);
  EXPECT_EQ(noNames.paramName(1), "a1");
  EXPECT_EQ(noNames.recordName(2), "опыт-2");
  EXPECT_EQ(noNames.value(1, 2), "c1");

  const WorkTable neither(src, 1, 1);
  EXPECT_EQ(neither.rowCount(), 5);
  EXPECT_EQ(neither.columnCount(), 5);
  // text() takes column and row of the laid-out table, made-up ones included. Column 1 holds the
  // names and row 1 the header, so a3 moves from column 3, row 1 to column 4, row 2.
  EXPECT_EQ(neither.text(4, 2), "a3");
  EXPECT_EQ(neither.text(2, 1), "фактор-1");
  EXPECT_EQ(neither.text(1, 4), "опыт-3");
}

// PageCount is the parameter count divided by 60 without remainder, and it is also the number of
// the last page, since pages start at 0. With 60 parameters page 1 therefore exists but lists
// nothing.
TEST(ImportPages, SixtyParametersToAPage) {
  const struct { int params, pages; } cases[] = {{2, 0}, {60, 1}, {120, 2}, {130, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    model::Base b;
    b.ParamCount = static_cast<std::int16_t>(c.params);
    b.RecordCount = 1;
    b.MenuRowCount = 2;
    b.ParamReserve = model::Cell::number(5);
    model::AllocateAll(b);
    exchange::layOutImportPages(b);
    EXPECT_EQ(b.PageCount, c.pages);
    EXPECT_EQ(b.PageNames(0), "позиция меню");
    int listed = 0;
    for (int page = 0; page <= b.PageCount; ++page)
      for (int pos = 0; pos <= b.PageColumns.upper1(); ++pos) listed += b.PageColumns(pos, page) != 0;
    // Parameters 1 and 2 are on no page list. For 130 the pages hold 3 to 60, 61 to 120 and 121 to
    // 130, that is 58 + 60 + 10 = 128.
    EXPECT_EQ(listed, std::max(0, c.params - 2));
    if (c.params == 130) {
      EXPECT_EQ(b.PageColumns(3, 0), 3);
      EXPECT_EQ(b.PageColumns(60, 0), 60);
      EXPECT_EQ(b.PageColumns(3, 1), 61);
      EXPECT_EQ(b.PageColumns(62, 1), 120);
      EXPECT_EQ(b.PageColumns(3, 2), 121);
      EXPECT_EQ(b.PageColumns(12, 2), 130);
      EXPECT_EQ(b.PageNames(1), "позиция меню -  1");
      EXPECT_EQ(b.PageNames(2), "позиция меню -  2");
      EXPECT_EQ(b.PageColumns(1, 1), 0);
    }
  }
}

// The locale's short date pattern gives the form its dates are read in.
TEST(ImportCells, TheLocalesShortDatePatternGivesItsForm) {
  using exchange::DateOrder;
  // The order follows the sequence of the letters, not how often they repeat, so d MMM yyyy is day
  // first like dd.MM.yy. An empty pattern gives day first with three separators allowed.
  const struct {
    const char* pattern;
    DateOrder order;
    const char* separators;
  } cases[] = {
      {"M/d/yy", DateOrder::MonthDayYear, "/"},      // en_US
      {"dd.MM.yy", DateOrder::DayMonthYear, "."},    // de_DE
      {"dd.MM.yyyy", DateOrder::DayMonthYear, "."},  // ru_RU
      {"yyyy-MM-dd", DateOrder::YearMonthDay, "-"},
      {"d MMM yyyy", DateOrder::DayMonthYear, "."},  // C: a blank no date is read with
      {"", DateOrder::DayMonthYear, ".-/"},
  };
  for (const auto& c : cases) {
    const exchange::DateForm f = exchange::shortDateForm(c.pattern);
    EXPECT_EQ(f.order, c.order) << c.pattern;
    EXPECT_EQ(f.separators, c.separators) << c.pattern;
  }
}

// A pasted column is of dates when one form, the locale's or the program's own day.month.year,
// reads every text of it; those dates are never read with day and month swapped.
TEST(ImportColumns, PastedDatesReadInOneFormOrStayText) {
  const exchange::DateForm us = exchange::shortDateForm("M/d/yy"), german = exchange::shortDateForm("dd.MM.yy"),
                           swedish = exchange::shortDateForm("yyyy-MM-dd");
  const std::int32_t jul18 = model::dayNumber(2025, 7, 18), dec5 = model::dayNumber(2025, 12, 5),
                     jan2 = model::dayNumber(2026, 1, 2);
  // One form can still cover several notations: the German column mixing points, slashes and a
  // year-first text is all dates. In the US column of 05.12.2025 and 12/05/2025 the slashed text
  // is not taken as 12 May to rescue the column, so both stay text.
  const struct {
    exchange::DateForm locale;
    std::vector<std::string> cells;
    std::vector<std::int32_t> days;  // empty: the column is text
  } cases[] = {
      {us, {"7/18/2025", "12/5/2025", "1/2/2026"}, {jul18, dec5, jan2}},
      {us, {"07/18/25", "12/05/25", "01/02/26"}, {jul18, dec5, jan2}},
      {us, {"12/05/2025", "01/02/2026"}, {dec5, jan2}},   // every day up to 12: month first all the same
      {us, {"18.07.2025", "05.12.2025"}, {jul18, dec5}},  // the program's own form
      {us, {"7/18/2025", "18.07.2025"}, {}},              // mixed forms
      {us, {"05.12.2025", "12/05/2025"}, {}},             // mixed forms, each cell a date in its own
      {german, {"18.07.25", "05.12.25", "02.01.26"}, {jul18, dec5, jan2}},
      {german, {"18.07.2025", "18/07/2025", "2025-12-05"}, {jul18, jul18, dec5}},
      {german, {"18.07.2025", "7/18/2025"}, {}},
      {swedish, {"2025-07-18", "2025-12-05"}, {jul18, dec5}},
      {swedish, {"2025-07-18", "05.12.2025"}, {jul18, dec5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.cells));
    const SourceTable src = columnsTable({c.cells});
    const WorkTable t(src, 0, 0);
    model::Base b;
    int asked = 0;
    exchange::RecognizeColumns(b, likeBase(), 10, t, answering({}, asked), {}, c.locale);
    // Takes the same locale form as the recognition. Type and values have to come from one
    // reading, as 1/2/2026 is 2 January month first and 1 February day first.
    const auto unread = exchange::InstallTable(b, t, {}, c.locale);
    EXPECT_TRUE(unread.empty());
    if (c.days.empty()) {
      EXPECT_EQ(b.ParamTypes(1), ParamType::Text);
      for (std::size_t r = 0; r < c.cells.size(); ++r)
        EXPECT_EQ(model::cellText(b.ValueTable(1, static_cast<int>(r) + 1)), c.cells[r]);
      continue;
    }
    EXPECT_EQ(b.ParamTypes(1), ParamType::Date);
    for (std::size_t r = 0; r < c.days.size(); ++r)
      EXPECT_EQ(b.ValueTable(1, static_cast<int>(r) + 1).asNumber(), c.days[r]);
  }
}

// A column clicked to dates is read in the form that reads the most of it; the cells left
// empty are named.
TEST(ImportColumns, DateCellsThatDoNotReadAreNamed) {
  // The US form reads records 1 and 3. Record 5 is a date only with the day first, so it is left
  // empty and named together with нет, while the blank record 4 is not reported because it had
  // nothing to lose.
  const SourceTable src = columnsTable({{"7/18/2025", "нет", "12/5/2025", "", "18.07.2025"}});
  const WorkTable t(src, 0, 0);
  model::Base b;
  int asked = 0;
  const exchange::DateForm us = exchange::shortDateForm("M/d/yy");
  exchange::RecognizeColumns(b, likeBase(), 10, t, answering({}, asked), {}, us);
  EXPECT_EQ(b.ParamTypes(1), ParamType::Text);
  b.ParamTypes(1) = ParamType::Date;  // a click
  const auto unread = exchange::InstallTable(b, t, {}, us);
  ASSERT_EQ(unread.size(), 2u);
  EXPECT_EQ(unread[0].record, 2);
  EXPECT_EQ(unread[1].record, 5);
  EXPECT_EQ(b.ValueTable(1, 1).asNumber(), model::dayNumber(2025, 7, 18));
  EXPECT_EQ(b.ValueTable(1, 3).asNumber(), model::dayNumber(2025, 12, 5));
  // The message gives the total, then after a carriage return the parameter's number and name with
  // its records. With nothing unread it is empty.
  EXPECT_EQ(exchange::unreadDatesText(b, unread),
            "Не прочитаны как даты - оставлены пустыми ячейки (всего 2):\rпараметр 1. п1 - записи 2, 5");
  EXPECT_EQ(exchange::unreadDatesText(b, {}), "");
}

}  // namespace
