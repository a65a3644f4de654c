// The questionnaire editor's parameter list: scrolling and the focus walk, names typed in
// either variant, types and forms, chart bounds, carry-over marks, the row commands as the
// window's panels run them, and the closing.

#include <gtest/gtest.h>

#include "design/questionnaire_editor.h"
#include "services/card_state.h"
#include "services/structure_save.h"
#include "design_base.h"

namespace {

using design::QuestionnaireEditor;
using design_test::MemoryBase;
using design_test::txt;

// The first three are key codes for the KeyDown and KeyUp handlers. The quote is a character code
// for KeyPress.
constexpr int kUp = 38, kDown = 40, kEsc = 27, kQuote = '"';

// An editor over a base in memory, brought up by load, resize and activate in that order. The base
// is declared before the editor because members are built in declaration order and the editor's
// constructor is given the session and clipboard of the base.
struct Editor {
  MemoryBase m;
  QuestionnaireEditor e{m.session, m.clipboard};
  explicit Editor(int params = 30, int reserve = 20, int records = 4)
      : m(design_test::questionnaire(records, params, reserve, 5, 3)) {
    e.Form_Load();
    e.Form_Resize();
    e.Form_Activate();
  }
  model::Base& b() { return m.b(); }
  const design::NameRowView& row(int i) const { return e.view().rows[static_cast<std::size_t>(i)]; }
  // Typing in the focused name box: the key passes the filter, the text changes, the key is released.
  void type(int i, const std::string& text, int key = 'x') {
    // Tests of arrows and Esc call T10_KeyUp alone, because those keys change no text of their
    // own.
    e.T10_Change(i, text);
    e.T10_KeyUp(i, key, text);
  }
};

TEST(QuestionnaireList, ShowsTwentyRowsScrollsAndWalksTheFocusToRowTenThenScrolls) {
  Editor ed(30, 20);
  EXPECT_TRUE(ed.e.view().SC1Shown);
  EXPECT_EQ(ed.e.view().SC1Max, 30);
  EXPECT_EQ(ed.row(1).text, "Пар1");
  EXPECT_EQ(ed.row(1).type, "качество");
  EXPECT_EQ(ed.row(1).form, "АНКЕТА");
  EXPECT_EQ(ed.row(20).text, "Пар20");
  EXPECT_EQ(ed.m.session.cardState.AnketOpen, 1);

  // Starting from row 1, nine presses bring the focus to row 10. The other three leave it there
  // and scroll the list instead, so SC1 becomes 3 and the focused parameter is row + SC1 = 10 + 3
  // = 13.
  std::vector<int> rows;
  for (int n = 0; n < 12; ++n) {
    ed.e.T10_KeyDown(ed.e.focusRow(), kDown);
    rows.push_back(ed.e.focusRow());
  }
  EXPECT_EQ(rows, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10}));
  EXPECT_EQ(ed.e.view().SC1, 3);
  EXPECT_EQ(ed.e.focusedParam(), 13);
  EXPECT_EQ(ed.row(10).text, "Пар13");
  EXPECT_EQ(ed.e.view().focusName, 10);
  // Up scrolls back as well while the focus is in row 10: SC1 drops to 2 and the parameter becomes
  // 10 + 2 = 12.
  ed.e.T10_KeyDown(10, kUp);
  EXPECT_EQ(ed.e.view().SC1, 2);
  EXPECT_EQ(ed.e.focusedParam(), 12);
}

TEST(QuestionnaireList, BelowTwentySlotsTheLowerRowsAskForMoreCapacity) {
  // There are 10 + 5 = 15 slots for twenty rows, so no scrolling is needed and the rows from 16 on
  // have no parameter behind them.
  Editor ed(10, 5);
  ASSERT_EQ(ed.b().ParamCapacity, 15);
  EXPECT_FALSE(ed.e.view().SC1Shown);
  EXPECT_EQ(ed.row(15).number, "15");
  EXPECT_EQ(ed.row(16).number, "");
  ed.e.T10_GotFocus(17);
  EXPECT_EQ(ed.m.dialogs.texts(), std::vector<std::string>{"Нужно УВЕЛИЧИТЬ количество ПУНКТОВ АНКЕТЫ"});
  EXPECT_TRUE(ed.e.view().UVEL);
  EXPECT_FALSE(ed.row(17).shown);
  // A click below the last slot must not leave the focus on a parameter number outside the arrays,
  // so it ends on slot 15.
  ed.e.T10_Click(17);
  EXPECT_EQ(ed.e.focusedParam(), 15);
}

TEST(QuestionnaireList, AChangedNameInTheFirstFreeSlotBringsItIntoUseAsAStaticNumber) {
  Editor ed(10, 20);
  // With 10 parameters in use, slot 11 is the first free one.
  ed.e.T10_Click(11);
  // An arrow that only walked into the slot changes nothing.
  ed.e.T10_KeyUp(11, kDown, "");
  EXPECT_EQ(ed.b().ParamCount, 10);
  ed.type(11, "Рост");
  EXPECT_EQ(ed.b().ParamCount, 11);
  // The type is set together with the growth of the count, and the absent menu and the type shown
  // in the row follow from it.
  EXPECT_EQ(ed.b().ParamTypes(11), model::ParamType::Number);
  EXPECT_EQ(ed.b().ParamNames(11).textView(), "Рост");
  EXPECT_FALSE(ed.e.view().Kont22) << "a static number has no menu";
  EXPECT_EQ(ed.row(11).type, "число");
  EXPECT_TRUE(ed.e.changed());
}

TEST(QuestionnaireList, EscRestoresTheNameOfTheMomentTheRowWasFocused) {
  Editor ed;
  ed.e.T10_Click(3);
  // Two edits are made so that Esc can be seen to return to the name at focus time, not to the one
  // before the last key.
  ed.type(3, "Пар3а");
  ed.type(3, "Пар3аб");
  // Focusing a state keeps its own text for Esc, and that must not replace the name kept for the
  // row.
  ed.e.T11_Click(2);  // a state focused in between
  ed.e.T10_KeyUp(3, kEsc, "Пар3аб");
  EXPECT_EQ(ed.b().ParamNames(3).textView(), "Пар3");
  EXPECT_EQ(ed.row(3).text, "Пар3");
}

TEST(QuestionnaireList, TypedQuotesAlternateAndPastedQuotesBecomeApostrophes) {
  Editor ed;
  ed.e.T10_Click(2);
  // The filter returns the character to insert: 171 is « and 187 is ». The text already in the box
  // decides which one comes, so a quote typed after « closes it. A result of 0 drops the key.
  EXPECT_EQ(ed.e.T10_KeyPress(2, kQuote, ""), 171);
  EXPECT_EQ(ed.e.T10_KeyPress(2, kQuote, "«"), 187);
  EXPECT_EQ(ed.e.T10_KeyPress(2, 7, ""), 0) << "control characters are dropped";
  // Pasted text does not pass through T10_KeyPress, so the straight quotes have to be replaced
  // when the change is taken, both in the base and in the row shown.
  ed.type(2, "Вес \"кг\"", 'V');
  EXPECT_EQ(ed.b().ParamNames(2).textView(), "Вес 'кг'");
  EXPECT_EQ(ed.row(2).text, "Вес 'кг'");
}

TEST(QuestionnaireList, TheFullNameViewFallsBackToTheShortNameAndTypingCreatesTheFullName) {
  Editor ed;
  ed.b().ParamFullNames(1) = txt("Первый параметр");
  // Argument 1 switches the rows to the full names and 0 switches back. Parameter 2 has no full
  // name yet, so its row shows the short one.
  ed.e.Label44_Click(1);
  EXPECT_EQ(ed.row(1).text, "Первый параметр");
  EXPECT_EQ(ed.row(2).text, "Пар2");
  ed.e.T10_Click(2);
  // In this view typing writes the full name only. The short name shown as a fallback is left
  // untouched.
  ed.type(2, "Пар2 полностью");
  EXPECT_EQ(ed.b().ParamFullNames(2).textView(), "Пар2 полностью");
  EXPECT_EQ(ed.b().ParamNames(2).textView(), "Пар2");
  ed.e.Label44_Click(0);
  EXPECT_EQ(ed.row(2).text, "Пар2");
}

TEST(QuestionnaireList, TypesAndFormsChangeTheCodeAndRefuseAFormThatDoesNotExist) {
  Editor ed;
  ed.b().ParamTypes(2) = model::ParamType::DynamicNumber;
  ed.e.T10_Click(2);
  EXPECT_EQ(ed.e.view().naim4, "последовательность ЧИСЕЛ");
  // A dynamic type marks the button of its static counterpart, and the dynamic form is reported
  // separately.
  EXPECT_EQ(ed.e.view().markedType, 1);
  EXPECT_TRUE(ed.e.view().dynamicForm);
  ed.e.ANN_Click(7);
  EXPECT_EQ(ed.b().ParamTypes(2), 7);
  EXPECT_FALSE(ed.e.view().dynamicForm);
  ed.e.DIN_n_Click();
  // The dynamic form of a type has a code greater by 10, so 7 becomes 17.
  EXPECT_EQ(ed.b().ParamTypes(2), 17);
  EXPECT_EQ(ed.row(2).form, "ТАБЛИЦА");
  // Already dynamic, or a picture: told, nothing changes.
  ed.e.DIN_n_Click();
  EXPECT_EQ(ed.b().ParamTypes(2), 17);
  ed.e.ANN_Click(3);
  ed.e.DIN_n_Click();
  EXPECT_EQ(ed.b().ParamTypes(2), 3);
  // One message comes from the type that was already dynamic and one from the picture, type 3.
  EXPECT_EQ(ed.m.dialogs.texts(), std::vector<std::string>(2, design::kNoDynamicFormText));
  ed.e.DIN_1_Click();
  EXPECT_EQ(ed.b().ParamTypes(2), 3);
  // The values in the records are left as they are.
  EXPECT_EQ(ed.b().ValueTable(2, 1).asNumber(), 201);
}

TEST(QuestionnaireList, ChartBoundsTakeOnlyNumbersAndCaseButtonsChangeTheName) {
  Editor ed;
  ed.e.T10_Click(2);
  // The letter becomes a decimal comma while the text has none. In "1," it would be a second
  // comma, so the key is dropped.
  EXPECT_EQ(ed.e.TMIN_KeyPress('a', "1"), ',');
  EXPECT_EQ(ed.e.TMIN_KeyPress('a', "1,"), 0);
  ed.e.TMIN_KeyUp("1,5");
  // Text without a number is stored as 0 and does not keep an earlier bound.
  ed.e.TMAX_KeyUp("abc");
  EXPECT_FLOAT_EQ(ed.b().ChartMinSetting(2), 1.5f);
  EXPECT_FLOAT_EQ(ed.b().ChartMaxSetting(2), 0.0f);
  // Leaving the parameter and returning fills the box from the stored setting, which shows that
  // 1.5 is written back with a comma.
  ed.e.T10_Click(3);
  ed.e.T10_Click(2);
  EXPECT_EQ(ed.e.view().TMIN, "1,5");

  ed.e.Ucas_Click();
  EXPECT_EQ(ed.b().ParamNames(2).textView(), "ПАР2");
  ed.e.Komm23_Click();
  EXPECT_EQ(ed.b().ParamNames(2).textView(), "пар2");
}

TEST(QuestionnaireList, ADoubleClickMarksTheParameterShownInTheRowEvenWhenScrolled) {
  Editor ed;
  // With SC1 at 5, row 3 shows parameter 3 + 5 = 8. At 4 the same parameter stands in row 4, so
  // the mark has to be looked up by parameter and not by row.
  ed.e.SC1_Change(5);
  ed.e.T10_DblClick(3);
  EXPECT_EQ(ed.b().CarryOverFlags(8), 1);
  EXPECT_TRUE(ed.row(3).carryOver);
  ed.e.SC1_Change(4);
  EXPECT_TRUE(ed.row(4).carryOver) << "the mark survives a redraw";
  EXPECT_FALSE(ed.row(3).carryOver);
  ed.e.T10_DblClick(4);
  EXPECT_EQ(ed.b().CarryOverFlags(8), 0);
}

TEST(QuestionnaireRows, ThePanelsInsertDeleteMoveCopyAndPasteParameters) {
  Editor ed(10, 20, 3);
  ed.e.T10_Click(5);
  ed.e.Label7_Click();
  // Opening the panel fills in the focused parameter as the place of insertion. The test types
  // only the count, and a successful run closes the panel.
  EXPECT_EQ(ed.e.view().Vst1, "5");
  ed.e.view().KolVst = "2";
  ed.e.VSTcom_Click();
  EXPECT_FALSE(ed.e.view().Vstt);
  EXPECT_EQ(ed.b().ParamCount, 12);
  EXPECT_EQ(ed.row(7).text, "Пар5");
  EXPECT_EQ(ed.row(5).text, "");

  ed.e.Label8_Click();
  EXPECT_EQ(ed.e.view().Text1, "5");
  // The first bound is prefilled from the focus, so 5 to 6 removes just the two empty parameters
  // inserted above and brings the old fifth one back to row 5.
  ed.e.view().Text2 = "6";
  ed.e.UDcom_Click();
  EXPECT_EQ(ed.b().ParamCount, 10);
  EXPECT_EQ(ed.row(5).text, "Пар5");
  // A reversed range or a count below 1 does nothing.
  ed.e.view().Text1 = "6";
  ed.e.view().Text2 = "5";
  ed.e.UDcom_Click();
  ed.e.view().KolVst = "0";
  ed.e.VSTcom_Click();
  EXPECT_EQ(ed.b().ParamCount, 10);

  // Moving up in the first row does nothing; from row 3 the parameter moves with the focus.
  ed.e.T10_Click(1);
  ed.e.Label5_Click();
  EXPECT_EQ(ed.b().ParamNames(1).textView(), "Пар1");
  ed.e.T10_Click(3);
  ed.e.Label5_Click();
  EXPECT_EQ(ed.b().ParamNames(2).textView(), "Пар3");
  // The focus has to follow the moved parameter, otherwise the move down below would act on its
  // neighbour.
  EXPECT_EQ(ed.e.focusedParam(), 2);
  ed.e.Label6_Click();
  EXPECT_EQ(ed.b().ParamNames(3).textView(), "Пар3");

  // Copy with the name part only: the target takes type and names, keeps states and values.
  ed.e.view().Vibch = {0, 1, 0, 0};
  ed.e.T10_Click(2);
  // Copying takes the focused parameter and pasting writes over the one focused at that time, so
  // the click in between chooses the target.
  ed.e.CopStr_Click();
  ed.e.T10_Click(3);
  ed.e.VpisCopp_Click();
  EXPECT_EQ(ed.b().ParamNames(3).textView(), "Пар2");
  EXPECT_EQ(ed.b().ParamTypes(3), model::ParamType::Number);
  EXPECT_EQ(ed.b().StateNames(3, 1).textView(), "С3.1");
  // Had the values been copied too, record 2 would hold 202. The 2 is the state number parameter 3
  // had before.
  EXPECT_EQ(ed.b().ValueTable(3, 2).asNumber(), 2);
}

TEST(QuestionnaireStates, TheStatePanelEditsMovesAndProposesStates) {
  Editor ed(10, 20, 6);
  ed.e.T10_Click(1);
  EXPECT_TRUE(ed.e.view().Kont22);
  EXPECT_EQ(ed.e.view().states[1].text, "С1.1");
  // The base has 5 menu rows, so the fifth box is shown even though only three states have names,
  // and the sixth is hidden.
  EXPECT_TRUE(ed.e.view().states[5].shown);
  EXPECT_FALSE(ed.e.view().states[6].shown);
  EXPECT_EQ(ed.e.view().UMvib, "не задано");

  ed.e.T11_Click(2);
  EXPECT_TRUE(ed.e.view().T111K);
  EXPECT_EQ(ed.e.view().T111, "С1.2");
  ed.e.T11_Change(2, "второе \"x\"");
  EXPECT_EQ(ed.b().StateNames(1, 2).textView(), "второе 'x'");
  ed.e.T11_KeyUp(2, kEsc, "второе 'x'");
  EXPECT_EQ(ed.b().StateNames(1, 2).textView(), "С1.2");

  // Down: the state moves a row down with its records, and the focus follows it.
  ed.e.Komm10_Click();
  EXPECT_EQ(ed.e.focusedState(), 3);
  EXPECT_EQ(ed.b().StateNames(1, 3).textView(), "С1.2");
  // Records store the number of a state, so moving a state has to renumber them: record 2 pointed
  // to state 2 and now has 3, still the same state. Moving it back restores 2.
  EXPECT_EQ(ed.b().ValueTable(1, 2).asNumber(), 3);
  EXPECT_EQ(ed.e.view().states[3].text, "С1.2");
  ed.e.Komm11_Click();
  EXPECT_EQ(ed.e.focusedState(), 2);
  EXPECT_EQ(ed.b().ValueTable(1, 2).asNumber(), 2);

  // This inserts an empty state at the focused row. The named state goes to row 3 and its records
  // go with it; the next command removes the empty row again.
  ed.e.Komm12_Click();
  EXPECT_EQ(ed.e.view().states[2].text, "");
  EXPECT_EQ(ed.b().ValueTable(1, 2).asNumber(), 3);
  ed.e.Komm13_Click();
  EXPECT_EQ(ed.e.view().states[2].text, "С1.2");

  // The first click goes from no proposed state to the first one.
  ed.e.UMvib_Click();
  EXPECT_EQ(ed.e.view().UMvib, "С1.1");
  // A static number has no menu panel.
  ed.e.T10_Click(2);
  EXPECT_FALSE(ed.e.view().Kont22);
}

// The window offers the save-changes dialog when the closing says the base was changed.
TEST(QuestionnaireClosing, ClosingAfterChangesCallsForTheSaveAndClosingWithoutChangesDoesNot) {
  {
    Editor ed;
    EXPECT_FALSE(ed.e.Form_Unload());
    EXPECT_TRUE(ed.m.dialogs.shown.empty());
    EXPECT_EQ(ed.m.session.cardState.AnketOpen, 0);
  }
  Editor ed;
  ed.e.T10_Click(2);
  ed.type(2, "Новое");
  EXPECT_TRUE(services::structureChanged(ed.m.session));
  // The result only reports that a save is needed. The closing itself neither asks nor saves, so
  // no dialog is recorded here.
  EXPECT_TRUE(ed.e.Form_Unload());
  EXPECT_TRUE(ed.m.dialogs.shown.empty());
  EXPECT_EQ(ed.b().ParamNames(2).textView(), "Новое") << "kept in memory for the save";
}

TEST(QuestionnaireHint, DontShowAgainIsRememberedInTheMainWindowsSettings) {
  Editor ed;
  EXPECT_TRUE(ed.e.view().starrt);
  ed.e.pookaz_MouseUp(1);
  EXPECT_FALSE(ed.e.view().starrt);
  EXPECT_EQ(ed.m.session.windowOptions.AnketHintOff, 1);
  Editor again;
  // The constructor has already loaded the form with the hint shown, so the option is set and the
  // form loaded once more.
  again.m.session.windowOptions.AnketHintOff = 1;
  again.e.Form_Load();
  EXPECT_FALSE(again.e.view().starrt);
}

}  // namespace
