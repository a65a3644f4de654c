// The record summary: its sections and all data, the notes and text templates, the layout and
// its settings file, and the Word and Excel forms it fills.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "documents/summary.h"
#include "documents/summary_forms.h"
#include "documents_fixture.h"
#include "model/clock.h"
#include "model/cp1251.h"
#include "services/card_state.h"
#include "services/sheet_writer.h"
#include "support/fake_grid.h"
#include "support/xlsx_cell_format.h"

namespace documents_tests {

namespace summary_tests {

// Drives the summary through a fake window made of maps and two grids, where a test sets what a
// user would change and reads back what the summary showed. Form_Load must come before
// Form_Activate; after that showSection() follows the index set in the view and first settles a
// changed note of the section being left. The form functions take the same Summary, so they print
// the section and note that the window holds at that moment. Notes, templates and the layout pass
// between steps as files in the test's folders.
struct View : documents::SummaryView, FakeControls {
  services::Grid& FGrCB(int i) override { return grids[static_cast<std::size_t>(i)]; }
  void setSections(const std::vector<std::string>& items) override { sections = items; }
  int sectionIndex() const override { return index; }
  // An index past the list becomes -1, meaning no selection: with three sections 2 is kept and 3
  // turns into -1. A given -1 passes through.
  void setSectionIndex(int i) override { index = i < static_cast<int>(sections.size()) ? i : -1; }
  std::string noteText() const override { return note; }
  void setNoteText(const std::string& t) override { note = t; }
  void place(std::string_view c, const services::TwipsRect& r) override { placeControl(c, r); }
  services::TwipsRect rectOf(std::string_view c) const override { return rectOfControl(c); }
  void setVisible(std::string_view c, bool shown) override { visibleSet[std::string(c)] = shown; }
  void setCaption(std::string_view c, const std::string& t) override { captions[std::string(c)] = t; }
  void setBox(std::string_view c, int v) override { boxes[std::string(c)] = v; }
  void setBackColour(std::string_view c, std::uint32_t colour) override { colours[std::string(c)] = colour; }
  void setFontSize(std::string_view c, double p) override { fonts[std::string(c)] = p; }
  double fontSize(std::string_view c) const override {
    const auto it = fonts.find(std::string(c));
    // A control whose font was never set reports 0, and looking it up with find() adds no entry,
    // so tests can still count the map to see what was set.
    return it == fonts.end() ? 0 : it->second;
  }
  // Spinners share the map with the check boxes, so "UpDown1" is read back from boxes.
  void setSpinner(std::string_view c, int v) override { boxes[std::string(c)] = v; }
  void allowColumnResize(int grid, bool on) override { resizable[grid] = on; }
  bool minimizedOrMaximized() const override { return false; }

  View() {
    // Seven columns, 0 to 6, because the marks are read from column 6.
    for (auto& g : grids) g.setCols(7);
    // The height of 2400 enters the layout: the grid's expected height is the window's less this
    // and 1250.
    rects["NIZ_STA"] = {0, 0, 12000, 2400};
  }
  std::array<testing_support::FakeGrid, 2> grids;
  std::vector<std::string> sections;
  int index = -1;
  std::string note;
  std::map<std::string, double> fonts;
  std::map<int, bool> resizable;
};

class SummaryTest : public DocumentsTest {
 protected:
  // The names carry markers that the tests rely on: "*" hides a parameter from a section's list
  // and "=" makes it a heading that is listed even without a value. Page 1 is left empty on
  // purpose, and parameter 3 lies on two pages.
  SummaryTest() {
    testing_support::BaseBuilder()
        .counts(130, 6, 2, 2)
        .param(0, "ФИО", model::ParamType::Text)
        .param(1, "ID", model::ParamType::Text)
        .param(2, "Дата", model::ParamType::Date)
        .param(3, "Вес", model::ParamType::Number)
        .param(4, "*скрытый", model::ParamType::Text)
        .param(5, "=Осмотр", model::ParamType::Text)
        .param(6, "Рост", model::ParamType::Number)
        .page(0, "Общее", {3, 4, 5, 6})
        .page(1, "Пусто", {})
        .page(2, "Итог", {3})
        .build(session);
    leadingPositions();
    session.work.CurrentRecord = 125;
    model::Base& b = session.base;
    b.ValueTable(0, 125) = txt("Иванов");
    b.ValueTable(1, 125) = txt("А-7");
    // This date decides the folder of the notes, here 2024/3, with no leading zero in the month.
    b.ValueTable(2, 125) = num(model::dayNumber(2024, 3, 5));
    b.ValueTable(3, 125) = num(70);
    // The grids take their values from the display buffer: setting just DisplayBuffer(6, 0) is
    // enough to make the row for "Рост" appear.
    b.DisplayBuffer(3, 0) = txt("70");
    // The hidden parameter gets a value so that its absence from the list is due to its marker and
    // not to an empty value.
    b.DisplayBuffer(4, 0) = txt("тайна");
  }
  void open() {
    // The rectangle passed here is the card window's. The summary insets itself by 200 from its
    // corner and is 400 smaller in both directions.
    summary.Form_Load({1000, 2000, 15000, 11000});
    summary.Form_Activate();
  }
  std::vector<std::string> column(int grid, int col) {
    std::vector<std::string> out;
    // Row 0 is the grid's header, so reading starts at row 1, the title of the section.
    for (int r = 1; r < view.grids[static_cast<std::size_t>(grid)].rows(); ++r)
      out.push_back(view.grids[static_cast<std::size_t>(grid)].textMatrix(r, col));
    return out;
  }
  std::string monthFolder() const { return baseFolder() + "/2024/3"; }

  View view;
  // Holds on to the view, so it must be declared after it.
  documents::Summary summary{session, view};
};

TEST_F(SummaryTest, ASectionListsItsParametersByTheirMarkers) {
  open();
  EXPECT_EQ(view.captions["BLANK"], "СВОДНАЯ ИНФОРМАЦИЯ");
  EXPECT_EQ(view.sections, (std::vector<std::string>{" Общее ", " Пусто ", " Итог "}));
  EXPECT_EQ(view.captions["L2"], "  А-7     Иванов");
  for (int g = 0; g < 2; ++g) {
    // The hidden parameter is absent, the heading without value listed alone, Рост without a
    // value absent.
    EXPECT_EQ(column(g, 2), (std::vector<std::string>{" Общее ", "Вес", "=Осмотр"})) << g;
    EXPECT_EQ(column(g, 3), (std::vector<std::string>{"", "70", ""}));
  }
  EXPECT_EQ(view.grids[0].textMatrix(1, 1), " 0");
  EXPECT_EQ(view.grids[0].back.at({1, 5}), documents::kSectionColour);
  // The section colour reaches column 5 and stops before column 6, where the marks stand.
  EXPECT_EQ(view.grids[0].back.count({1, 6}), 0U);
  EXPECT_EQ(summary.SummaryColumnCount(), 6);
  // The column list starts at entry 1 with the ID, parameter 1, then the name, parameter 0; the
  // section's own parameters begin at entry 3.
  EXPECT_EQ(summary.SummaryColumns()[1], 1);
  EXPECT_EQ(summary.SummaryColumns()[2], 0);
  EXPECT_EQ(summary.SummaryColumns()[3], 3);

  // Turns on the listing of parameters without a value. The grid changes when the section is shown
  // again, so showSection() has to follow.
  summary.N_D_MouseUp(1);
  summary.showSection();
  EXPECT_EQ(column(0, 2), (std::vector<std::string>{" Общее ", "Вес", "=Осмотр", "Рост"}));
  EXPECT_EQ(column(0, 3).back(), "");

  view.index = 1;
  summary.showSection();
  EXPECT_EQ(column(0, 2), (std::vector<std::string>{" Пусто "}));
  EXPECT_EQ(summary.SummaryColumnCount(), 0);
}

TEST_F(SummaryTest, AllDataListEverySectionWithHiddenParametersAndMarks) {
  session.base.ParamMarks(3, 2, 0) = txt("м");
  open();
  summary.BCE_Click();
  EXPECT_EQ(view.index, -1);
  // Section titles begin with "-" here instead of a space. "Рост" is still left out for want of a
  // value, and "Вес" comes twice because two pages contain it.
  EXPECT_EQ(column(1, 2),
            (std::vector<std::string>{"-Общее ", "Вес", "*скрытый", "=Осмотр", "-Пусто ", "-Итог ", "Вес"}));
  EXPECT_EQ(view.grids[0].textMatrix(2, 6), "м");
  // The view of all data has a note file of its own, named by a space and the record number, so it
  // cannot collide with "125-0" and the other section notes.
  EXPECT_EQ(summary.SummaryNotePath(), monthFolder() + "/ 125");
  EXPECT_EQ(summary.SummarySection(), 0);  // the last section shown
  // A resize goes back to the card's section.
  view.rects["BLANK"] = {0, 0, 12000, 9000};
  summary.Form_Resize();
  EXPECT_EQ(view.index, 0);
  EXPECT_EQ(column(0, 2).size(), 3U);
}

TEST_F(SummaryTest, NotesLieInTheFoldersOfTheRegistrationDate) {
  open();
  // The name is the record number and the section number: record 125, section 0.
  EXPECT_EQ(summary.SummaryNotePath(), monthFolder() + "/125-0");
  // An empty date counts as day 0, which is 30 December 1899, so the note still gets a valid
  // folder, 1899/12. Form_Activate has to run again for the path to follow the changed date.
  session.base.ValueTable(2, 125) = model::Cell();
  summary.Form_Activate();
  EXPECT_EQ(summary.SummaryNotePath(), baseFolder() + "/1899/12/125-0");
}

TEST_F(SummaryTest, ANewNoteIsSavedSilentlyAndAChangedOneAfterTheQuestion) {
  open();
  view.note = "первая\nвторая";
  // Assigning the note raises no event; this call is what tells the summary that the text was
  // changed.
  summary.Comment_KeyUp();
  view.index = 2;
  summary.showSection();
  EXPECT_TRUE(dialogs.shown.empty());
  // The file wraps the whole note in quotes and turns the line break into CR LF; reading it back
  // gives the plain text again.
  EXPECT_EQ(testing_support::readBytes(monthFolder() + "/125-0"), model::utf8ToCp1251("\"первая\r\nвторая\"\r\n"));
  view.index = 0;
  summary.showSection();
  EXPECT_EQ(view.note, "первая\nвторая");
  EXPECT_EQ(summary.SummaryNoteExisted(), 1);

  view.note = "изменено";
  summary.Comment_KeyUp();
  // The answer must be queued before the section changes, because the question is asked inside
  // showSection().
  dialogs.answers.push_back(model::Answer::Cancel);
  view.index = 2;
  summary.showSection();
  ASSERT_EQ(dialogs.shown.size(), 1U);
  EXPECT_EQ(dialogs.shown[0].text, documents::kNoteQuestion);
  EXPECT_EQ(dialogs.shown[0].title, documents::kNoteQuestionTitle);
  EXPECT_EQ(testing_support::readBytes(monthFolder() + "/125-0"), model::utf8ToCp1251("\"первая\r\nвторая\"\r\n"));
  // Cancel discards the edit and leaves the file as it was, but it does not hold the user in the
  // old section.
  EXPECT_EQ(summary.SummarySection(), 2);
}

TEST_F(SummaryTest, ATypedQuoteBecomesAnAngleQuoteAndAPastedOneAnApostrophe) {
  open();
  int key = '"';
  summary.Comment_KeyPress(key);
  // The key code is changed in place. 171 and 187 are the opening and closing angle quotes in code
  // page 1251, and successive quotes alternate between them.
  EXPECT_EQ(key, 171);
  summary.Comment_KeyPress(key = '"');
  EXPECT_EQ(key, 187);
  // Text set this way skips Comment_KeyPress, as a paste does, so its quotes are replaced at the
  // write. A plain quote would clash with those that enclose the note in the file.
  view.note = "диагноз \"А\"";
  summary.Comment_KeyUp();
  ASSERT_TRUE(summary.LOST_F());
  EXPECT_EQ(documents::readNoteFile(monthFolder() + "/125-0"), "диагноз 'А'");
}

TEST_F(SummaryTest, AFailedNoteWriteIsToldAndTheChangeKept) {
  open();
  std::filesystem::create_directories(baseFolder() + "/2024");
  // An ordinary file takes the place of the month's folder, so the folder cannot be made and the
  // write fails. Its parent has to exist first for this file to be created.
  testing_support::writeBytes(monthFolder(), "not a folder");
  view.note = "x";
  summary.Comment_KeyUp();
  EXPECT_FALSE(summary.LOST_F());
  EXPECT_EQ(texts().back(), "Не удалось записать файл: " + monthFolder() + "/125-0");
  // The flag stays set, so the unsaved text still counts as a change.
  EXPECT_EQ(summary.SummaryNoteChanged(), 1);
}

TEST_F(SummaryTest, TheSectionTemplateFillsAnEmptyNoteAndIsSavedBack) {
  documents::writeNoteFile(baseFolder() + "/Итог.txt", "образец");
  open();
  view.index = 2;
  summary.showSection();
  EXPECT_EQ(view.note, "образец");
  // Grey marks text that came from the template. The note does not count as changed, so merely
  // visiting the section gives the record no note of its own.
  EXPECT_EQ(view.colours["Comment"], documents::kGreyColour);
  EXPECT_EQ(summary.SummaryNoteChanged(), 0);
  summary.ZagrCom_Click();
  EXPECT_TRUE(view.shown("ZAPcom"));
  view.note = "новый образец";
  summary.ZAPcom_Click();
  EXPECT_EQ(documents::readNoteFile(programFolder() + "/Итог.txt"), "новый образец");
  EXPECT_EQ(view.colours["Comment"], documents::kTemplateSavedColour);

  // Without any template the text goes beside the base.
  view.index = 1;
  summary.showSection();
  view.note = "пустой раздел";
  summary.ZAPcom_Click();
  EXPECT_EQ(documents::readNoteFile(baseFolder() + "/Пусто.txt"), "пустой раздел");
}

TEST_F(SummaryTest, TheTwoColumnOptionNamesItsForm) {
  open();
  summary.Pr12_MouseUp(1);
  // The choice is stored in the base and not just shown: 1 selects the form "все2.doc", 0
  // "все1.doc".
  EXPECT_EQ(session.base.PageBlankOption(0).asNumber(), 1);
  EXPECT_EQ(view.captions["sha"], "(все2.doc)");
  summary.Pr12_MouseUp(0);
  EXPECT_EQ(view.captions["sha"], "(все1.doc)");
}

// ---- "blank.ust" ----

TEST_F(SummaryTest, WithoutItsFileTheSummaryOpensBesideTheCardAndWritesTheDefaults) {
  open();
  // From the card at 1000, 2000 sized 15000 by 11000: 1000 + 200, 2000 + 200, 15000 - 400, 11000 -
  // 400.
  EXPECT_EQ(view.rects["BLANK"], (services::TwipsRect{1200, 2200, 14600, 10600}));
  EXPECT_EQ(view.fonts["FGrCB(0)"], 12);
  EXPECT_EQ(view.fonts["FGrCB(1)"], 12);
  EXPECT_EQ(view.fonts["Comment"], 14);
  // The twelve values are the last grid's index, the window's four, the two font sizes, four
  // column widths and the option to list empty values.
  EXPECT_EQ(testing_support::readBytes(documents::blankSettingsPath(session)),
            "1,1200,2200,14600,10600,12,14,100,10,10,0,0\r\n");
}

TEST_F(SummaryTest, AShortFileKeepsItsEleventhValue) {
  // Eleven values where twelve are expected. The first ten are replaced by defaults, while the
  // eleventh, 55, survives as the last column width.
  testing_support::writeBytes(documents::blankSettingsPath(session), "0,1,2,3,4,5,6,7,8,9,55\r\n");
  const documents::SummarySettings v = documents::ust_Blank_inp(session, {0, 0, 10000, 8000});
  EXPECT_EQ(v.SummaryLastGrid, 1);
  EXPECT_EQ(v.SummaryWidth, 9600);
  EXPECT_EQ(v.SummaryColumnWidths[0], 100);
  EXPECT_EQ(v.SummaryColumnWidths[3], 55);
  EXPECT_EQ(v.SummaryIncludeEmpty, 0);
  EXPECT_EQ(testing_support::readBytes(documents::blankSettingsPath(session)),
            "1,200,200,9600,7600,12,14,100,10,10,55,0\r\n");
}

TEST_F(SummaryTest, OneGridIsLaidOutWhenTheFileSaysSoAndTheLayoutIsStored) {
  // The leading 0 makes grid 0 the last one laid out, and the final 1 turns on the listing of
  // empty values.
  testing_support::writeBytes(documents::blankSettingsPath(session), "0,100,200,12000,9000,10,11,900,20,30,40,1\r\n");
  open();
  EXPECT_EQ(view.boxes["N_D"], 1);
  // count() is used because operator[] would insert the missing key and spoil the check.
  EXPECT_EQ(view.fonts.count("FGrCB(1)"), 0U);
  summary.Form_Resize();
  EXPECT_EQ(view.rects["FGrCB(0)"], (services::TwipsRect{20, 700, 12000 / 2 - 170, 9000 - 2400 - 1250}));
  EXPECT_EQ(view.rects.count("FGrCB(1)"), 0U);
  // The grid is 12000 / 2 - 170 = 5830 wide; taking off 700 and 990 leaves 4140 for the name
  // column, while the value column keeps the 900 from the file.
  EXPECT_EQ(view.grids[0].colWidth(2), 12000 / 2 - 170 - 700 - 990);
  EXPECT_EQ(view.grids[0].colWidth(3), 900);
  // Grid 1 still has the rows.
  EXPECT_EQ(view.grids[1].rows(), view.grids[0].rows());

  // The second resize stores the window's place.
  view.rects["BLANK"] = {300, 400, 11000, 8000};
  summary.Form_Resize();
  EXPECT_EQ(testing_support::readBytes(documents::blankSettingsPath(session)),
            "0,300,400,11000,8000,10,11,900,20,30,40,1\r\n");

  view.fonts["FGrCB(0)"] = 10.4;
  // 11.75 shows that the spinner gets the whole part, 11, and not the rounded 12.
  view.fonts["Comment"] = 11.75;
  summary.izmAnk_Click();
  EXPECT_EQ(view.boxes["UpDown1"], 10);
  EXPECT_EQ(view.boxes["UpDown2"], 11);
  EXPECT_TRUE(view.resizable[0]);
  summary.UpDown1_Change(13);
  summary.UpDown2_Change(9);
  EXPECT_EQ(view.captions["Label8"], "13");
  // Stands for the user dragging the value column. Command1_Click reads the width back from the
  // grid, so 900 becomes 1500 in the file.
  view.grids[0].setColWidth(3, 1500);
  summary.Command1_Click();
  EXPECT_FALSE(view.resizable[0]);
  EXPECT_EQ(testing_support::readBytes(documents::blankSettingsPath(session)),
            "0,300,400,11000,8000,13,9,1500,20,30,40,1\r\n");
}

// ---- the forms ----

class SummaryFormsTest : public SummaryTest {
 protected:
  // A .docx whose tables have the given rows × columns, each cell "t.r.c".
  void writeTables(const std::string& path, const std::vector<std::pair<int, int>>& tables) {
    std::string body;
    // The empty paragraph keeps neighbouring tables apart; Word would otherwise join them into one
    // and the table numbers would shift.
    for (const auto& [rows, cols] : tables) body += tableXml(rows, cols) + "<w:p/>";
    writeDocx(path, body);
  }
  std::string cell(const std::string& path, int t, int r, int c) {
    auto doc = office::DocxDocument::open(path);
    // A document that cannot be opened gives "(none)", so a missing file shows up as a readable
    // mismatch. Tables, rows and cells are counted from 1.
    return doc ? doc->cellText(t, r, c) : "(none)";
  }
};

TEST_F(SummaryFormsTest, TheBlankFormMovesItsNoteBelowTheInsertedRows) {
  session.base.DisplayBuffer(6, 0) = txt("180");
  session.base.DisplayBuffer(5, 0) = txt("да");
  open();
  // Header, section title and the rows for "Вес", "=Осмотр" and "Рост" make five.
  ASSERT_EQ(view.grids[0].rows(), 5);  // three parameter rows: n = 5
  view.note = "заметка";
  writeTables(baseFolder() + "/BLANK.docx", {{12, 6}});
  ASSERT_TRUE(documents::BL__DOC_Click(session, summary));
  const std::string out = baseFolder() + "/BLANK-2.docx";
  EXPECT_EQ(cell(out, 1, 1, 2), "05.март.2024");
  EXPECT_EQ(cell(out, 1, 2, 1), "А-7");
  EXPECT_EQ(cell(out, 1, 2, 2), "Иванов");
  EXPECT_EQ(cell(out, 1, 5, 3), "Вес");
  EXPECT_EQ(cell(out, 1, 5, 4), "70");
  EXPECT_EQ(cell(out, 1, 7, 3), "Рост");
  // The form has one parameter row, at row 5. Three parameters need two more, so the note's row 9
  // becomes 9 + 2 = 11.
  EXPECT_EQ(cell(out, 1, 11, 2), "заметка");  // the template's row 9
  EXPECT_EQ(opener.opened.back(), out);
}

TEST_F(SummaryFormsTest, TheBlankFormOfASectionWithoutRowsPutsTheNoteIntoRowNine) {
  open();
  view.index = 1;
  summary.showSection();
  view.note = "н";
  writeTables(baseFolder() + "/BLANK.docx", {{10, 6}});
  ASSERT_TRUE(documents::BL__DOC_Click(session, summary));
  // With no parameters nothing is inserted and nothing removed, so the note stays at row 9.
  EXPECT_EQ(cell(baseFolder() + "/BLANK-2.docx", 1, 9, 2), "н");
}

TEST_F(SummaryFormsTest, AMissingBlankOrAMissingCellIsToldAndNothingWritten) {
  open();
  EXPECT_FALSE(documents::BL__DOC_Click(session, summary));
  EXPECT_EQ(texts().back(), "нет файла > BLANK.doc");
  // The table is too small for the cells the form needs. The error stops the work before the
  // result is saved, so no partly filled file remains.
  writeTables(baseFolder() + "/BLANK.docx", {{3, 2}});
  EXPECT_FALSE(documents::BL__DOC_Click(session, summary));
  EXPECT_NE(texts().back().find("нет ячейки"), std::string::npos) << texts().back();
  EXPECT_FALSE(std::filesystem::exists(baseFolder() + "/BLANK-2.docx"));
}

TEST_F(SummaryFormsTest, TheSectionRowFormMovesRowsAfterAnEqualsHeadingIntoTableFour) {
  session.base.DisplayBuffer(6, 0) = txt("-5");
  open();
  view.note = "итог";
  // In order the tables take the ID and date, the section title, the rows before the "=" heading,
  // the rows from it on, and the note.
  writeTables(programFolder() + "/Общее.docx", {{2, 1}, {2, 2}, {1, 3}, {1, 3}, {1, 1}});
  ASSERT_TRUE(documents::WORD_PRINT_Click(session, summary, 0));
  const std::string out = programFolder() + "/Общее-2.docx";
  EXPECT_EQ(cell(out, 1, 1, 1), "А-7");
  EXPECT_EQ(cell(out, 1, 2, 1), "5.03.2024");
  EXPECT_EQ(cell(out, 2, 1, 1), " Общее ");
  EXPECT_EQ(cell(out, 3, 1, 2), "Вес");
  EXPECT_EQ(cell(out, 3, 1, 3), "70");
  // "=Осмотр" from table 4's first row: a bold heading between two empty rows.
  EXPECT_EQ(cell(out, 4, 2, 2), "Осмотр");
  // The heading with its two empty rows uses rows 1 to 3, so the next parameter lands in row 4.
  EXPECT_EQ(cell(out, 4, 4, 2), "Рост");
  EXPECT_NE(cell(out, 4, 4, 3), "-5");  // a value beginning with "-" is not typed
  EXPECT_EQ(cell(out, 5, 1, 1), "итог");
}

TEST_F(SummaryFormsTest, TheAllSectionsFormWritesLaterSectionTitlesAsHeadings) {
  open();
  writeTables(programFolder() + "/все.docx", {{2, 1}, {2, 2}, {1, 3}, {1, 1}});
  ASSERT_TRUE(documents::WORD_BCE_PRINT_Click(session, summary, 0));
  EXPECT_EQ(view.index, -1);  // left in the all-data view
  const std::string out = programFolder() + "/все-0.docx";
  EXPECT_EQ(cell(out, 2, 1, 1), "все по разделам");
  std::vector<std::string> names;
  // A heading takes three rows, itself between two empty ones. Rows 1 and 2 are parameters, 3 to 5
  // "Осмотр", 6 to 8 "Пусто", 9 to 11 "Итог" and 12 "Вес", so names[r - 1] holds the headings at
  // 3, 6 and 9.
  for (int r = 1; r <= 12; ++r) names.push_back(cell(out, 3, r, 2));
  // Вес, *скрытый, the heading Осмотр, then the headings Пусто and Итог, Вес.
  EXPECT_EQ(names[0], "Вес");
  EXPECT_EQ(names[1], "*скрытый");
  EXPECT_EQ(names[3], "Осмотр");
  EXPECT_EQ(names[6], "Пусто ");
  EXPECT_EQ(names[9], "Итог ");
  EXPECT_EQ(names[11], "Вес");
}

TEST_F(SummaryFormsTest, TheCellPlaceFormsLeaveThePageLayoutAsItIs) {
  model::Base& b = session.base;
  // Row and column are given by position on the page: position 0 goes to cell 1,1, position 1 to
  // 1,2 and position 3 to 2,1.
  b.PageExcelRow(0, 0) = 1;
  b.PageExcelColumn(0, 0) = 1;
  b.PageExcelRow(1, 0) = 1;
  b.PageExcelColumn(1, 0) = 2;
  b.PageExcelRow(3, 0) = 2;
  b.PageExcelColumn(3, 0) = 1;
  open();
  view.note = "н";
  writeTables(programFolder() + "/Общее.docx", {{2, 2}, {1, 1}});
  ASSERT_TRUE(documents::WORD_SHABL_Click(session, summary, 0));
  const std::string out = programFolder() + "/Общее-2.docx";
  EXPECT_EQ(cell(out, 1, 1, 2), "А-7");
  EXPECT_EQ(cell(out, 1, 2, 1), "70");
  EXPECT_EQ(cell(out, 2, 1, 1), "н");
  // Filling the form must not reorder the page's columns: the first three positions still hold
  // parameters 0, 1 and 2.
  for (int j = 0; j < 3; ++j) EXPECT_EQ(b.PageColumns(j, 0), j);

  session.cardState.TemplateExtension = ".xlsx";
  services::NewSheet sheet;
  // The template needs a sheet to write into; its "x" in A1 is overwritten by the date.
  sheet.cells.push_back({1, 1, "x"});
  ASSERT_TRUE(services::writeNewWorkbook(programFolder() + "/Общее.xlsx", sheet));
  ASSERT_TRUE(documents::XL_SHABL_Click(session, summary, 0));
  const std::string book = programFolder() + "/Общее-2.xlsx";
  // The registration date at position 0, as a date cell.
  EXPECT_EQ(cellOf(book, 1, 1), std::to_string(model::dayNumber(2024, 3, 5)));
  EXPECT_EQ(testing_support::xlsxCellNumberFormat(book, "A1"), "dd.mm.yyyy");
  EXPECT_EQ(cellOf(book, 1, 2), "А-7");
  EXPECT_EQ(cellOf(book, 2, 1), "70");
  // The workbook has no cell for the note. That is reported, yet the form is still made and the
  // call returns true.
  EXPECT_EQ(texts().back(), documents::kNoNoteCellText);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(b.PageColumns(j, 0), j);
}

TEST_F(SummaryFormsTest, TheExcelNoteGoesIntoTheCellNamedL) {
  open();
  view.note = "заметка";
  session.cardState.TemplateExtension = ".xlsx";
  const std::string path = programFolder() + "/Общее.xlsx";
  services::NewSheet sheet;
  sheet.cells.push_back({1, 1, "x"});
  ASSERT_TRUE(services::writeNewWorkbook(path, sheet));
  // The name L defined on the sheet.
  auto pkg = office::ZipPackage::read(path);
  ASSERT_TRUE(pkg);
  std::string wb = *pkg->part("xl/workbook.xml");
  const auto sheets = wb.find("</sheets>");
  ASSERT_NE(sheets, std::string::npos);
  // "</sheets>" is 9 characters long, so the names go right behind it, where the workbook's
  // element order expects them.
  wb.insert(sheets + 9, "<definedNames><definedName name=\"L\">'Sheet1'!$C$20</definedName></definedNames>");
  // The space in "<sheet " keeps the search from stopping at "<sheets>". The 6 used below is the
  // length of the text name=" before the value.
  const auto name = wb.find("name=\"", wb.find("<sheet "));
  const std::string sheetName = wb.substr(name + 6, wb.find('"', name + 6) - name - 6);
  // The defined name must point to the sheet that really exists, so the assumed 'Sheet1', 8
  // characters with its quotes, is swapped for the name found.
  if (sheetName != "Sheet1") wb.replace(wb.find("'Sheet1'"), 8, "'" + sheetName + "'");
  pkg->setPart("xl/workbook.xml", wb);
  ASSERT_TRUE(pkg->write(path));
  ASSERT_TRUE(documents::XL_SHABL_Click(session, summary, 0));
  EXPECT_EQ(cellOf(programFolder() + "/Общее-2.xlsx", 20, 3), documents::excelNote("заметка"));
  EXPECT_NE(texts().empty() ? "" : texts().back(), documents::kNoNoteCellText);
}

TEST_F(SummaryFormsTest, ARecordWithoutIdMakesNoForm) {
  // The ID is emptied before open(), so the summary is built from a record without one. Both Word
  // forms then refuse, although their template exists.
  session.base.ValueTable(1, 125) = model::Cell();
  open();
  writeTables(programFolder() + "/Общее.docx", {{2, 1}, {2, 2}, {1, 3}, {1, 1}});
  EXPECT_FALSE(documents::WORD_PRINT_Click(session, summary, 0));
  EXPECT_FALSE(documents::SHABL_Click(session, summary, 0));
  EXPECT_FALSE(std::filesystem::exists(programFolder() + "/Общее-2.docx"));
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(SummaryFormsTest, TheOneTablePerParameterFormStopsAtTheFirstMissingTable) {
  session.base.DisplayBuffer(0, 0) = txt("Иванов");
  session.base.DisplayBuffer(1, 0) = txt("А-7");
  open();
  // There are fewer tables than parameters. They are filled in the order of the column list, ID,
  // name, then "Вес", and running out of tables ends the form normally, without a message.
  writeTables(programFolder() + "/Общее.docx", {{1, 1}, {1, 1}, {1, 1}});
  ASSERT_TRUE(documents::SHABL_Click(session, summary, 0));
  const std::string out = programFolder() + "/Общее-2.docx";
  EXPECT_EQ(cell(out, 1, 1, 1), "А-7");
  EXPECT_EQ(cell(out, 2, 1, 1), "Иванов");
  EXPECT_EQ(cell(out, 3, 1, 1), "70");
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace summary_tests

}  // namespace documents_tests
