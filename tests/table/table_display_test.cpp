/*
 * Checks the functions that turn base contents into the texts of the table, with a small base and
 * no window. Cell values are written straight into the base and read back through the display
 * function, which picks the form by the parameter's type. Label captions, type words and
 * alignments depend on their arguments alone and need no base.
 */
#include "table/table_display.h"

#include <gtest/gtest.h>

#include "services/grid.h"
#include "table_base.h"

namespace {

using table_test::num;
using table_test::txt;

// TableBase cycles through six types, so with six parameters the number selects the type.
struct DisplayCase {
  int param;  // 1 quality, 2 number, 3 text, 4 date, 5 picture, 6 dynamic number
  model::Cell value;
  std::string shown;
};

TEST(TableCellText, ShowsEachTypeOrTheUnshowableMark) {
  table_test::TableBase t(3, 6);
  const std::vector<DisplayCase> cases = {
      {1, num(2), "П1С2"},
      {1, num(2.5), "П1С2"},  // a half goes to the even state
      {1, num(3.5), "П1С4"},
      {1, txt("3"), "П1С3"},  // a number held as text
      {1, num(0), "XXXX"},
      {1, num(6), "XXXX"},  // above MenuRowCount
      {1, txt("абв"), "XXXX"},
      {2, num(1.25), "1,25"},  // the system's decimal separator
      {2, num(-7), "-7"},
      {2, txt("много"), "XXXX"},
      {3, txt("текст \"в кавычках\""), "текст \"в кавычках\""},
      {3, num(1.5), "1,5"},
      {4, num(2), "01.01.1900"},
      {4, num(43902), "12.03.2020"},
      {4, txt("завтра"), "XXXX"},
      {5, txt("photo1"), "photo1"},
      {6, txt("1,1.5;"), "1,1.5;"},
      {2, model::Cell(), ""},
      {1, txt(""), ""},
  };
  for (const DisplayCase& c : cases) {
    // Each case overwrites the same cell of record 1, so the cases don't depend on one another.
    t.base().ValueTable(c.param, 1) = c.value;
    EXPECT_EQ(table::cellDisplayText(t.session, c.param, 1), c.shown)
        << "parameter " << c.param << " value " << model::cellText(c.value);
  }
}

TEST(TableCellText, RowsPastTheCapacityAndColumnsPastTheBaseAreEmpty) {
  table_test::TableBase t(3, 6);
  const long capacity = t.base().RecordCapacity;
  // The base has 3 records, so this row lies in the reserve. Its value is still shown, because the
  // limit is the capacity and not the record count.
  t.base().ValueTable(2, capacity) = num(9);
  EXPECT_EQ(table::cellDisplayText(t.session, 2, capacity), "9");
  EXPECT_EQ(table::cellDisplayText(t.session, 2, capacity + 1), "");
  EXPECT_EQ(table::cellDisplayText(t.session, t.base().ParamCapacity + 5, 1), "");
  EXPECT_EQ(table::recordNameText(t.session, 2), "Запись 2");
  EXPECT_EQ(table::recordNameText(t.session, capacity + 1), "");
}

TEST(TableColumnLabels, TakeTheCompactFormFrom21Columns) {
  // The arguments are the parameter number, the type word, whether the column is in the reserve,
  // and the number of columns shown. At 21 columns only the first letter of the word is left.
  EXPECT_EQ(table::columnLabelCaption(7, "дата", false, 20), " 7  дата");
  EXPECT_EQ(table::columnLabelCaption(7, "дата", false, 21), "7 д");
  EXPECT_EQ(table::columnLabelCaption(5, "число", false, 10), " 5  число");
  // A reserve column holds only its number, unless the labels are compact.
  EXPECT_EQ(table::columnLabelCaption(15, "качество", true, 20), " 15");
  EXPECT_EQ(table::columnLabelCaption(15, "качество", true, 25), "15 к");
  EXPECT_EQ(table::columnLabelCaption(3, "PIC", false, 30), "3 P");
}

TEST(TableColumnHeads, NameEveryTypeOfTheHeadTable) {
  EXPECT_EQ(table::typeWord(0), "качество");
  EXPECT_EQ(table::typeWord(6), "текст");
  EXPECT_EQ(table::typeWord(17), "дин дата");
  // Type code 8 has neither a word nor an alignment, and callers must expect the empty optional.
  EXPECT_FALSE(table::typeWord(8).has_value());
  EXPECT_EQ(table::columnAlignment(5), services::GridAlign::LeftCenter);
  EXPECT_EQ(table::columnAlignment(6), services::GridAlign::CenterCenter);
  EXPECT_FALSE(table::columnAlignment(8).has_value());
}

}  // namespace
