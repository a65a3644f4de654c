// The blank layout panel: the page list, the rows of the chosen page's positions, and the
// Excel cells typed into them.

#include <gtest/gtest.h>

#include "model/session.h"
#include "settings/blank_layout.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"

namespace blank_layout_test {

using settings::BlankLayout;

// Drives the blank layout's model without a window: SetUp builds a base of four pages and opens
// the panel, then the tests choose a page and send keys. Choosing a page fills the rows from the
// base, and typing goes straight back into the base's Excel cells of that page. Grid column 2 is
// stored as the Excel row and column 3 as the Excel column, both addressed by position and page.
struct BlankGrid : ::testing::Test {
  testing_support::RecordingDialogs dialogs;
  model::Session s{model::Paths("/nonexistent"), &dialogs};
  BlankLayout blank{s};
  model::Base& b = s.base;

  void SetUp() override {
    s.formats.decimalSeparator = ',';
    testing_support::BaseBuilder builder;
    builder.counts(2, 5, 3, 3).reserves(0, 3, 1);
    builder.param(0, "ФИО", model::ParamType::Text).param(1, "ID_№", model::ParamType::Text);
    builder.param(2, "Дата", model::ParamType::Date).param(3, "Врач", model::ParamType::Quality);
    builder.param(4, "Вес", model::ParamType::Number).param(5, "Рост", model::ParamType::Number);
    // The listed parameters take positions from 3 on, after the fixed 0 to 2: page 3 has "Рост" at
    // 3 and "Вес" at 4, so it shows five rows.
    builder.page(0, "Основное", {5, 3}).page(1, "Вес", {4}).page(2, "Пусто", {}).page(3, "Рост", {5, 4});
    builder.build(s);
    b.PageExcelRow(4, 0) = 7;
    blank.Nastr_form_Click();
  }
  void type(int row, int col, const std::string& keys) {
    // The cast keeps character codes above 127 from turning negative where char is signed.
    for (char c : keys) blank.Grid44_KeyPress(row, col, static_cast<unsigned char>(c));
  }
};

TEST_F(BlankGrid, TheListNamesEveryPage) {
  EXPECT_EQ(blank.model().pages, (std::vector<std::string>{"0.Основное", "1.Вес", "2.Пусто", "3.Рост"}));
  EXPECT_FALSE(blank.model().gridShown);
}

TEST_F(BlankGrid, RowsOfTheChosenPage) {
  blank.Spisok1_Click(2);
  EXPECT_EQ(blank.model().rows.size(), 3u) << "a page without positions shows positions 0 to 2";
  EXPECT_EQ(blank.model().title, "Пусто");
  blank.Spisok1_Click(3);
  ASSERT_EQ(blank.model().rows.size(), 5u);
  EXPECT_EQ(blank.model().rows[0][1], "ФИО");
  EXPECT_EQ(blank.model().rows[3], (std::array<std::string, 4>{"3", "Рост", "0", "0"}));
  EXPECT_EQ(blank.model().rows[4][1], "Вес");
  // No page chosen: page 0's own positions, each name beside its own cells.
  blank.Spisok1_Click(-1);
  EXPECT_EQ(blank.model().title, settings::kNoPageTitle);
  ASSERT_EQ(blank.model().rows.size(), 5u);
  EXPECT_EQ(blank.model().rows[3][1], "Рост");
  EXPECT_EQ(blank.model().rows[4], (std::array<std::string, 4>{"4", "Врач", "7", "0"}));
}

TEST_F(BlankGrid, TypedCellsGoToTheChosenPage) {
  struct Case {
    const char* keys;
    int stored;
  };
  // Either separator ends the number, whatever the locale: "1,5" and "1.5" both store 1. Choosing
  // the page and cell again makes each text replace the one before.
  for (const Case& c : {Case{"12", 12}, Case{"1,5", 1}, Case{"1.5", 1}, Case{"3x", 3}}) {
    SCOPED_TRACE(c.keys);
    blank.Spisok1_Click(1);
    blank.Grid44_SelChange();
    type(3, 2, c.keys);
    EXPECT_EQ(b.PageExcelRow(3, 1), c.stored);
  }
  blank.Grid44_SelChange();
  type(3, 3, "12");
  // The mark after the number belongs to the cell being edited; leaving the cell removes it from
  // the text, and the stored 12 never includes it.
  EXPECT_EQ(blank.model().rows[3][3], "12…");
  blank.Grid44_LeaveCell(3, 3);
  EXPECT_EQ(blank.model().rows[3][3], "12");
  EXPECT_EQ(b.PageExcelColumn(3, 1), 12);
  blank.Grid44_KeyDown(3, 3, 46);
  // Key 46 empties the cell, which stores 0 rather than keeping the old number; only the editing
  // mark stays in the text.
  EXPECT_EQ(b.PageExcelColumn(3, 1), 0);
  EXPECT_EQ(blank.model().rows[3][3], "…");
  // Another page chosen: later edits change that page only.
  blank.Spisok1_Click(3);
  type(3, 2, "9");
  EXPECT_EQ(b.PageExcelRow(3, 3), 9);
  // The 3 was left on page 1 by the last typed case, "3x".
  EXPECT_EQ(b.PageExcelRow(3, 1), 3);
  // Columns 0 and 1 keep nothing.
  type(3, 1, "5");
  EXPECT_EQ(b.PageExcelRow(3, 3), 9);
}

}  // namespace blank_layout_test
