// The table window opened for its questionnaire: the entries of the main window and of the
// questionnaire editor, the state grid typed with real keys, the column labels and the
// column menu.

#include <gtest/gtest.h>

#include "model/password_hash.h"
#include "platform/input.h"
#include "table/forms/table_entries.h"
#include "texbase_fixture.h"

namespace {

using table::Control;
using table::TEXBASE;

using table_test::screenshot;

// Joins the test framework's base with the shared fixture, so the session, the recorded dialogs
// and the helpers can be used directly in each test body.
struct QuestionnaireWindowTest : ::testing::Test, table_test::TexbaseFixture {};

TEST_F(QuestionnaireWindowTest, TheMainWindowsEntryOpensTheQuestionnaireWithTheColumnPanel) {
  openFixtureBase();
  // Stops at once if the base was not read; the checks below would otherwise fail for reasons that
  // have nothing to do with the window.
  ASSERT_EQ(s.storage.ReadFailed, 0);
  table::openTableDataAndQuestionnaire(s);
  QApplication::processEvents();  // the activation the window system sends later undoes nothing
  TEXBASE* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->editor().mode(), table::TableMode::Questionnaire);
  EXPECT_TRUE(w->control(Control::PicRedAnk).isVisible());
  EXPECT_TRUE(w->control(Control::Pic_ctolb).isVisible());
  EXPECT_TRUE(w->Grid2().isVisible());
  // The data grid is disabled while the questionnaire is edited, so input goes to the state grid.
  EXPECT_FALSE(w->Grid1().isEnabled());
  // With no fixed rows, row 0 is an ordinary row that can be edited; the parameter names are in
  // it.
  EXPECT_EQ(w->Grid2().fixedRows(), 0);
  EXPECT_EQ(w->Grid2().textMatrix(0, 1), "Код");
  // Entering questionnaire mode is enough to raise this flag, although nothing has been typed yet.
  EXPECT_EQ(s.storage.TableStructureEdited, 1);
  EXPECT_TRUE(dialogs.shown.empty());
  screenshot(*w, "texbase_questionnaire");
  // With ten data rows the state grid has room below them.
  for (int i = 0; i < 3 && w->editor().shownRows() != 10; ++i)
    testing_support::click(w->control(Control::Image16), QPoint(3, 3));
  // The loop clicks at most three times and stops early at ten rows; this check fails if the
  // clicks did not get there.
  EXPECT_EQ(w->editor().shownRows(), 10);
  EXPECT_EQ(w->editor().mode(), table::TableMode::Questionnaire);
  screenshot(*w, "texbase_questionnaire_10_rows");
  // Opened again while in questionnaire mode, it stays there.
  table::openTableDataAndQuestionnaire(s);
  // The entry sets the mode and does not toggle it, so a second call leaves the questionnaire
  // open.
  EXPECT_EQ(w->editor().mode(), table::TableMode::Questionnaire);
}

TEST_F(QuestionnaireWindowTest, TheQuestionnaireItemSaysHowToEditFirst) {
  openFixtureBase();
  ASSERT_EQ(s.storage.ReadFailed, 0);
  table::openTableQuestionnaireEditor(s);
  ASSERT_NE(window(), nullptr);
  // Exactly one message, the hint, is expected; any further question on this path would fail here.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text,
            "ВКЛЮЧАЮ ТАБЛИЧНЫЙ РЕДАКТОР АНКЕТЫ ДАННЫХ\r\r - редактор ячеек вызывается по < ENTER > или "
            "упрощенный редактор подпунктов непосредственно в ячейке\r\rсм. меню < столбцы >");
  EXPECT_EQ(window()->editor().mode(), table::TableMode::Questionnaire);
  // This entry leaves the column panel hidden, unlike the main window's entry, which opens it.
  EXPECT_FALSE(window()->control(Control::Pic_ctolb).isVisible());
}

TEST_F(QuestionnaireWindowTest, TheQuestionnaireModeAsksForTheSettingsPasswordUnlessTheEditorWasOpenedPastIt) {
  openFixtureBase();
  ASSERT_EQ(s.storage.ReadFailed, 0);
  // The header holds a hash of the password, so the test stores the hashed text and not the word
  // itself.
  s.header.SettingsPassword = model::PasswordHashText("ключ");
  dialogs.shown.clear();
  // An empty optional is a prompt closed without an answer. The single entry serves the one
  // question expected below.
  dialogs.inputs = {std::nullopt};
  table::openTableDataAndQuestionnaire(s);
  TEXBASE* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Пароль на настройки"});
  // Giving up on the password still opens the table, but in data mode and with the structure flag
  // left at 0.
  EXPECT_EQ(w->editor().mode(), table::TableMode::Data);
  EXPECT_FALSE(w->control(Control::PicRedAnk).isVisible());
  EXPECT_EQ(s.storage.TableStructureEdited, 0);
  // The questionnaire editor asked for it when it opened.
  dialogs.shown.clear();
  // The window from the first call is still open and is switched over, so w remains valid and
  // needs no second lookup.
  table::openTableFromQuestionnaireEditor(s);
  EXPECT_EQ(w->editor().mode(), table::TableMode::Questionnaire);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(QuestionnaireWindowTest, WithoutABaseTheEntriesOpenNothing) {
  // No base is opened beforehand, so the entry has to stop at its message and leave the registry
  // without a table window.
  table::openTableQuestionnaireEditor(s);
  QApplication::processEvents();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"База не загружена"});
  EXPECT_EQ(window(), nullptr);
}

TEST_F(QuestionnaireWindowTest, FromTheQuestionnaireEditorTheStateGridIsTypedWithRealKeys) {
  openFixtureBase();
  ASSERT_EQ(s.storage.ReadFailed, 0);
  table::openTableFromQuestionnaireEditor(s);
  TEXBASE* w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->editor().mode(), table::TableMode::Questionnaire);
  platform::FlexGrid& g2 = w->Grid2();
  {
    // The inner braces end this object's life right after the cell is chosen, so it covers the two
    // moves and not the typing that follows.
    platform::Silently quiet(g2);
    // Row 0 holds the names and the grid column equals the parameter number, so this cell is the
    // name of parameter 3.
    g2.setRow(0);
    g2.setCol(3);
  }
  g2.setFocus();
  // The letter travels as the event's text, since the key code says nothing about a Cyrillic
  // character. It is added to the end of the name and stored at once, without Enter.
  testing_support::type(g2, Qt::Key_unknown, "Ж");
  EXPECT_EQ(model::cellText(s.base.ParamNames(3)), "ГруппаЖ");
  testing_support::type(g2, Qt::Key_Backspace);
  EXPECT_EQ(model::cellText(s.base.ParamNames(3)), "Группа");
  // Enter opens the name box over the cell; Enter in it stores the text.
  testing_support::type(g2, Qt::Key_Return);
  ASSERT_TRUE(w->control(Control::SSPanel3).isVisible());
  EXPECT_EQ(w->Text3().text(), "Группа");
  screenshot(*w, "texbase_name_box");
  // The box lies over the cell it edits.
  const QRect cell(g2.viewport()->mapTo(w, QPoint(g2.columnViewportPosition(3 - g2.fixedCols()), 0)),
                   QSize(g2.columnWidth(3 - g2.fixedCols()), 10));
  // Both rectangles are mapped to the window's coordinates so that they can be compared. The
  // column index is reduced by the fixed columns, which the view does not count, and a strip ten
  // pixels high is enough for the overlap check.
  const QRect box(w->control(Control::SSPanel3).mapTo(w, QPoint(0, 0)), w->control(Control::SSPanel3).size());
  EXPECT_TRUE(box.intersects(cell)) << box.x() << "," << box.y() << " " << cell.x() << "," << cell.y();
  w->Text3().setText("Группа, вторая");
  testing_support::type(w->Text3(), Qt::Key_Return);
  // The comma is stored as a space. With the space that already followed it, the name has two
  // spaces in the middle.
  EXPECT_EQ(model::cellText(s.base.ParamNames(3)), "Группа  вторая");
  EXPECT_FALSE(w->control(Control::SSPanel3).isVisible());
  // The grid cell is updated with the stored form of the name, not with the text as typed.
  EXPECT_EQ(g2.textMatrix(0, 3), "Группа  вторая");
  screenshot(*w, "texbase_questionnaire_typed");
}

TEST_F(QuestionnaireWindowTest, AColumnLabelMarksTheColumnAndTheMenuTicksItsType) {
  openFixtureBase();
  ASSERT_EQ(s.storage.ReadFailed, 0);
  platform::ShowFormByCode(s, 45);
  TEXBASE* w = window();
  ASSERT_NE(w, nullptr);
  testing_support::click(w->La01(2), w->La01(2).rect().center());
  // The label's number is the parameter's number while the table is not scrolled sideways;
  // commands from the menu then work on this parameter.
  EXPECT_EQ(w->editor().markedColumn(), 2);
  EXPECT_EQ(w->editor().commandParam(), 2);
  EXPECT_TRUE(w->control(Control::Pic_ctolb).isVisible());
  // Called before the ticks are read, because they are brought up to date when the column menu is
  // opened.
  w->OPER_Click();
  EXPECT_TRUE(w->menuItem("DDTT").checked());  // parameter 2 is a date
  EXPECT_FALSE(w->menuItem("HI").checked());
  screenshot(*w, "texbase_column_marked");
  // The panel's "ТЕКСТ" makes it a text column.
  testing_support::click(w->LMenuCT(3), w->LMenuCT(3).rect().center());
  EXPECT_EQ(s.base.ParamTypes(2), model::ParamType::Text);
  // A mark of 0 means no column: changing the type also drops the mark.
  EXPECT_EQ(w->editor().markedColumn(), 0);
  // The ticks are refreshed once more, and now show text in place of date for the same parameter.
  w->OPER_Click();
  EXPECT_TRUE(w->menuItem("Stro").checked());
  EXPECT_FALSE(w->menuItem("DDTT").checked());
}

}  // namespace
