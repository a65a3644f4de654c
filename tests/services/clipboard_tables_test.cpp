#include "services/clipboard_tables.h"

#include <gtest/gtest.h>

#include <map>

#include "support/fake_clipboard.h"
#include "support/fake_grid.h"
#include "support/recording_dialogs.h"

namespace {

using services::ClipTableSize;
using testing_support::FakeGrid;
using testing_support::RecordingDialogs;
using testing_support::StringClipboard;

struct MeasureCase {
  const char* text;
  int columns, rows;
};

TEST(MeasureClipboardTable, CountsCellsAndLinesPlusOne) {
  const MeasureCase cases[] = {
      {"", 1, 1},
      {"a\tb\tc\r\nd\te\tf\r\n", 4, 3},
      {"a\tb\tc\nd\te\tf\n", 4, 3},             // LF line ends
      {"a\tb\tc\rd\te\tf\r", 4, 3},             // CR line ends
      {"a\tb\tc\rd\te\tf\ng\th\ti\r\n", 4, 4},  // all three in one text
      {"a\tb\tc\r\nd\te\tf", 4, 3},             // no final line end
      {"a\tb\r\n", 3, 2},
      {"\r\n", 2, 2},
  };
  for (const auto& c : cases) {
    const ClipTableSize s = services::MeasureClipboardTable(c.text);
    EXPECT_EQ(s.ClipTableColumns, c.columns) << c.text;
    EXPECT_EQ(s.ClipTableRows, c.rows) << c.text;
  }
}

struct ColumnCase {
  const char* text;
  std::vector<std::string> lines;
};

TEST(ClipboardColumnLines, TakesCompleteLinesTrimmed) {
  const ColumnCase cases[] = {
      {"один\r\nдва\r\nтри\r\n", {"один", "два", "три"}},
      {"один\r\nдва\r\nтри", {"один", "два"}},
      {"a\nb\nc\n", {"a", "b", "c"}},
      {"  a  \r\n   \r\nb\r\n", {"a", "", "b"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(services::clipboardColumnLines(c.text), c.lines) << c.text;
}

TEST(ReadClipboardColumn, StoresEntriesFromOneAfterConfirmation) {
  RecordingDialogs dialogs;
  StringClipboard clip;
  clip.content = "один\r\nдва\r\nтри\r\n";
  std::map<int, std::string> table{{4, "keep"}};
  auto store = [&](int k, const std::string& t) { table[k] = t; };

  ASSERT_TRUE(services::ReadClipboardColumn(dialogs, clip, 10, store));
  EXPECT_EQ(table, (std::map<int, std::string>{{1, "один"}, {2, "два"}, {3, "три"}, {4, "keep"}}));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, " Установка анкеты");
  EXPECT_EQ(dialogs.shown[0].buttons, model::Buttons::OkCancel);
}

TEST(ReadClipboardColumn, CancelOrTooManyLinesChangeNothing) {
  StringClipboard clip;
  clip.content = "a\r\nb\r\nc\r\n";
  int stored = 0;
  auto store = [&](int, const std::string&) { ++stored; };
  {
    RecordingDialogs dialogs;
    dialogs.answers = {model::Answer::Cancel};
    EXPECT_FALSE(services::ReadClipboardColumn(dialogs, clip, 10, store));
  }
  {
    RecordingDialogs dialogs;
    EXPECT_FALSE(services::ReadClipboardColumn(dialogs, clip, 2, store));
    EXPECT_EQ(dialogs.texts().back(), "Увеличте количество строк");
  }
  EXPECT_EQ(stored, 0);
}

TEST(GridClip, RoundTripsTheSelectedBlock) {
  FakeGrid g(3, 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) g.setTextMatrix(r, c, std::to_string(r) + std::to_string(c));
  g.setRow(2);
  g.setCol(2);
  g.setRowSel(1);
  g.setColSel(1);
  EXPECT_EQ(services::gridClipText(g), "11\t12\r21\t22");

  FakeGrid t(3, 3);
  t.setRow(0);
  t.setCol(1);
  t.setRowSel(2);
  t.setColSel(2);
  // Rows ended by CR LF, LF or CR alike.
  for (const char* text : {"x\ty\tdropped\r\nz", "x\ty\tdropped\nz", "x\ty\tdropped\rz"}) {
    SCOPED_TRACE(text);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) t.setTextMatrix(r, c, "");
    services::setGridClip(t, text);
    EXPECT_EQ(t.textMatrix(0, 1), "x");
    EXPECT_EQ(t.textMatrix(0, 2), "y");
    EXPECT_EQ(t.textMatrix(1, 1), "z");
    EXPECT_EQ(t.textMatrix(1, 2), "");
    EXPECT_EQ(t.textMatrix(0, 0), "");
  }
}

TEST(CopyGridToClipboard, PutsAllCellsAndEndsAtFirstCell) {
  FakeGrid g(3, 2);
  g.setTextMatrix(0, 1, "h");
  g.setTextMatrix(2, 0, "2");
  g.setTextMatrix(2, 1, "x");
  StringClipboard clip;
  RecordingDialogs dialogs;
  services::CopyGridToClipboard(g, clip, dialogs);
  EXPECT_EQ(clip.content, "\th\n\t\n2\tx\n");
  EXPECT_EQ(g.row(), 1);
  EXPECT_EQ(g.col(), 1);
  EXPECT_EQ(g.rowSel(), 1);
  EXPECT_TRUE(dialogs.shown.empty());
  // A line end or TAB inside a cell would split the table: it goes as a blank. The cells of
  // a record list keep their numbers as they stand.
  g.setTextMatrix(1, 1, "a\r\nb\tc");
  g.setTextMatrix(2, 1, "1.5");
  services::CopyGridToClipboard(g, clip, dialogs);
  EXPECT_EQ(clip.content, "\th\n\ta  b c\n2\t1.5\n");
}

TEST(CopyResultTableToClipboard, EveryNumberTakesTheWindowsDecimalSeparator) {
  // Main figures in the locale's form beside intervals and a matrix cell written with points.
  FakeGrid g(3, 3);
  g.setTextMatrix(0, 1, "t ( .05 )");
  g.setTextMatrix(0, 2, "12.Параметр 12");
  g.setTextMatrix(1, 1, "58,929");
  g.setTextMatrix(1, 2, " 56.942... 60.917");
  g.setTextMatrix(2, 1, ".18 ± .07");
  g.setTextMatrix(2, 2, "-0.2212");
  StringClipboard clip;
  RecordingDialogs dialogs;
  services::CopyResultTableToClipboard(g, clip, dialogs, ',');
  EXPECT_EQ(clip.content, "\tt ( ,05 )\t12.Параметр 12\n\t58,929\t 56,942... 60,917\n\t,18 ± ,07\t-0,2212\n");
  services::CopyResultTableToClipboard(g, clip, dialogs, '.');
  EXPECT_EQ(clip.content, "\tt ( .05 )\t12.Параметр 12\n\t58.929\t 56.942... 60.917\n\t.18 ± .07\t-0.2212\n");
}

TEST(WithDecimalSeparator, OnlyNumbersWithOneSeparatorChange) {
  struct Case {
    const char* text;
    const char* withComma;
  } cases[] = {
      {"2.48", "2,48"},
      {"t = 5365.95", "t = 5365,95"},
      {"p(c) < 0.05", "p(c) < 0,05"},
      {"2242.88\xE2\x80\xA6", "2242,88\xE2\x80\xA6"},  // an ellipsis after the number
      {"1.5%", "1,5%"},
      {"17.12.2026", "17.12.2026"},  // a date
      {"1.2.3", "1.2.3"},
      {"12.Параметр", "12.Параметр"},  // a point no digit follows
      {"x1.5", "x1.5"},                // inside a word
      {"Вес2.5", "Вес2.5"},
      {"2.5кг", "2.5кг"},
      {"1.5e3", "1.5e3"},
      {"Конец.", "Конец."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(services::withDecimalSeparator(c.text, ','), c.withComma) << c.text;
  EXPECT_EQ(services::withDecimalSeparator("58,929 и 1.5", '.'), "58.929 и 1.5");
}

TEST(CopyGridToClipboard, OneColumnGridEmptiesClipboardAndSays) {
  FakeGrid g(3, 1);
  StringClipboard clip;
  clip.content = "old";
  RecordingDialogs dialogs;
  services::CopyGridToClipboard(g, clip, dialogs);
  EXPECT_EQ(clip.content, "");
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Ошибка копии таблицы"});
}

TEST(CopyGridToGrid, GivesTargetSizeAndTextsAndEmptiesClipboard) {
  FakeGrid s(3, 4), t(1, 1);
  s.setTextMatrix(0, 3, "head");
  s.setTextMatrix(2, 2, "cell");
  StringClipboard clip;
  services::CopyGridToGrid(s, t, clip);
  EXPECT_EQ(t.rows(), 3);
  EXPECT_EQ(t.cols(), 4);
  EXPECT_EQ(t.textMatrix(0, 3), "head");
  EXPECT_EQ(t.textMatrix(2, 2), "cell");
  EXPECT_EQ(t.row(), 1);
  EXPECT_EQ(t.col(), 1);
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(clip.content, "");
}

}  // namespace

TEST(ClipboardTableText, RowsCellsAndQuotedCells) {
  using Rows = std::vector<std::vector<std::string>>;
  const struct {
    const char* text;
    Rows rows;
  } cases[] = {
      {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},        // line feeds alone, as Linux programs copy
      {"a\tb\rc\td\r", {{"a", "b"}, {"c", "d"}}},        // carriage returns alone
      {"a\tb\r\nc\td", {{"a", "b"}, {"c", "d"}}},        // a last row without its line end counts
      {"a\tb\r\n\r\nc\r\n", {{"a", "b"}, {""}, {"c"}}},  // an empty line is a row
      {"a\t\tc\r\n", {{"a", "", "c"}}},
      {"a\t", {{"a", ""}}},
      {"", {}},
      // Quoted by the spreadsheet: a TAB, a line end and a doubled quote inside one cell.
      {"\"x\ty\"\t\"line1\nline2\"\t\"say \"\"hi\"\"\"\nz", {{"x\ty", "line1\nline2", "say \"hi\""}, {"z"}}},
      // Quotes and slashes that no spreadsheet quoted stay data.
      {"\"12/345\" a\t12/05/2020\tab\"c\r\n", {{"\"12/345\" a", "12/05/2020", "ab\"c"}}},
      {"\"open\r\n", {{"\"open"}}},
  };
  for (const auto& c : cases) {
    const auto t = services::readClipboardTable(c.text);
    EXPECT_EQ(t.lines, c.rows) << c.text;
    EXPECT_EQ(t.columns, c.rows.empty() ? 0 : static_cast<int>(c.rows.front().size())) << c.text;
  }
}

TEST(ClipboardTableText, ATableHasNoControlCharactersAndTwoCellsInItsFirstRow) {
  const struct {
    std::string text;
    bool table;
  } cases[] = {
      {"a\tb\r\nc\td\r\n", true},
      {"a\tb\nc\td", true},
      {"\"header\nof two lines\"\tb\r\n1\t2\r\n", true},  // a quoted line end is inside the first row
      {"a\r\nb\tc\r\n", false},                           // no TAB in the first row
      {"one cell only", false},
      {std::string("a\tb\r\nc\0d\r\n", 12), false},  // NUL
      {"a\tb\x01\r\n", false},
      {"a\tb\x1b[0m\r\n", false},
      {"a\tb\x7f\r\n", false},
      {"a\tb\xc2\x85\r\n", false},       // U+0085, a control character of the second set
      {"имя\tвес\xc2\xa0кг\r\n", true},  // a no-break space is no control character
  };
  for (const auto& c : cases) EXPECT_EQ(services::looksLikeClipboardTable(c.text), c.table) << c.text;
}
