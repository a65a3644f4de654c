#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "services/card_state.h"
#include "services/value_format.h"
#include "support/date_locales.h"

using namespace card_test;
namespace key = card::key;

namespace {

TEST_F(EditorTest, TheEditorLiesOverTheClickedValue) {
  open();
  for (const auto& [mode, left, top] : {std::tuple{0, 1620, 2580}, std::tuple{1, 1560, 2640}}) {
    SCOPED_TRACE(mode);
    st->s().programSettings.OldWindowsMode = static_cast<std::int16_t>(mode);
    st->s().programSettings.OldWindowsSetting = static_cast<std::int16_t>(mode + 1);
    st->ws->view.geometry.left = 500;
    st->ws->view.geometry.top = 300;
    st->views->labels[4] = TwipsRect{1000, 2000, 2500, 300};
    st->e().Lab2_Click(4);
    const auto& m = st->m();
    EXPECT_TRUE(m.shown);
    EXPECT_EQ(m.window, (TwipsRect{left, top, 2500, 300}));
    EXPECT_EQ(m.box, (TwipsRect{30, 0, 2500, 300}));
    EXPECT_EQ(m.text.text, "72");
    EXPECT_EQ(m.card.editFrame, (TwipsRect{900, 1950, 2700, 400}));
    EXPECT_EQ(st->s().work.CurrentColumn, P::Weight);
    EXPECT_EQ(st->s().cardState.PageLastPosition(0), 4);
  }
}

TEST_F(EditorTest, ASlotBeyondTheBufferGrowsIt) {
  open();
  auto& b = st->b();
  auto& w = st->s().work;
  b.PagePositionColumns(6) = num(P::Visit);
  b.DisplayBuffer(P::Weight, 3) = num(7);
  const int before = b.DisplayBuffer.upper2();
  ASSERT_LT(before, 25);
  st->s().cardState.DynamicSlot = 25;
  w.CardPosition = 6;
  st->e().NEW_ZNACH();
  EXPECT_EQ(b.DisplayBuffer.upper2(), 35);
  EXPECT_EQ(b.DisplayBuffer(P::Weight, 3).asNumber(), 7);
  EXPECT_EQ(b.DisplayBuffer(P::Weight, 0).asNumber(), 72);
  EXPECT_EQ(w.EditRow, 25);
  EXPECT_EQ(st->m().text.text, "");
  // A static parameter always edits slot 0.
  w.CardPosition = 4;
  st->e().NEW_ZNACH();
  EXPECT_EQ(w.EditRow, 0);
  EXPECT_EQ(st->m().text.text, "72");
}

TEST_F(EditorTest, ALockedParameterOpensNothing) {
  open();
  auto& b = st->b();
  b.ParamMarks(P::Weight, 0, 0) = num(1);
  b.ParamMarks(P::Sex, 0, 0) = num(1);
  st->s().work.CurrentColumn = P::Name;
  st->e().Lab2_Click(4);
  EXPECT_FALSE(st->m().shown);
  EXPECT_EQ(st->s().work.CurrentColumn, P::Name);
  st->e().Lab1_Click(4);
  EXPECT_FALSE(st->m().shown);
  // The quick change keeps off a locked quality too.
  st->e().Lab1_Click(3);
  EXPECT_EQ(journal(), "");
  EXPECT_EQ(b.ValueTable(P::Sex, 12).asNumber(), 1);
}

TEST_F(EditorTest, TheQuickChangeRunsTwoOneNought) {
  open();
  for (int expected : {2, 1, 0, 2}) {
    st->e().Lab1_Click(3);
    EXPECT_EQ(st->b().ValueTable(P::Sex, 12).asNumber(), expected);
    EXPECT_TRUE(st->m().states.shown);  // the list opens after each change
  }
  EXPECT_EQ(journal(), "12,3,2\r\n12,3,1\r\n12,3,0\r\n12,3,2\r\n");
  EXPECT_EQ(st->ws->view.values[3], "жен");
}

TEST_F(EditorTest, NameClicksByType) {
  open();
  st->page(1);
  // The registration date panel, a date, a text.
  st->e().Lab1_Click(2);
  EXPECT_FALSE(st->m().shown);
  st->e().Lab1_Click(5);
  EXPECT_TRUE(st->m().calendarShown);
  st->e().Lab1_Click(4);
  EXPECT_TRUE(st->m().card.textHint);
  EXPECT_FALSE(st->m().calendarShown);
  // A quality of four states: nothing changes, the list opens.
  st->e().Lab1_Click(6);
  EXPECT_TRUE(st->m().states.shown);
  EXPECT_EQ(journal(), "");
}

TEST_F(EditorTest, TheHoverFrameFollowsThePosition) {
  open();
  st->e().labelMouseMove(5);
  EXPECT_EQ(st->m().card.hoverFrame, (TwipsRect{3980, 2580, 3080, 356}));
  EXPECT_EQ(st->m().card.nameUnderline, (TwipsRect{600, 2900, 2100, 15}));
  st->e().Lab1_Click(5);
  EXPECT_FALSE(st->m().card.hoverFrame);
  st->e().labelMouseMove(5);
  EXPECT_FALSE(st->m().card.hoverFrame);  // until the mouse passes to another position
  st->e().labelMouseMove(4);
  EXPECT_TRUE(st->m().card.hoverFrame);
}

TEST_F(EditorTest, AClickElsewhereStoresTheValueBeingTyped) {
  open();
  st->e().Lab2_Click(4);
  typeText(st->e(), "1");
  st->e().Lab2_Click(5);
  EXPECT_EQ(journal(), "12,4,721\r\n");
  EXPECT_EQ(st->m().text.text, "диагноз 12");
  // A picture without its editor is edited as text.
  st->b().ParamTypes(P::Diagnosis) = model::ParamType::Picture;
  st->e().Lab2_Click(5);
  EXPECT_TRUE(st->m().shown);
  EXPECT_TRUE(st->e().boxFocused());
  typeText(st->e(), "Ёж");
  st->e().Text2_LostFocus();
  EXPECT_EQ(journal(), "12,4,721\r\n12,5,\"диагноз 12Ёж\"\r\n");
}

TEST_F(EditorTest, TheRecordBeingEnteredOpensNoEditor) {
  open();
  // The slot after the last record has no number yet.
  st->ws->card->scrolli(13);
  ASSERT_EQ(st->s().work.CurrentRecord, 13);
  st->e().Lab2_Click(4);
  st->e().Lab1_Click(3);
  EXPECT_FALSE(st->m().shown);
  EXPECT_EQ(journal(), "");
}

// ---- keys ----

TEST_F(EditorTest, EnterDownAndUpMoveByTheLengthOfTheText) {
  struct Case {
    int length, caret, position, keyCode;
    int position2;  // where the editor is afterwards
    int caret2;     // and its caret (-1: the new value's end)
  };
  // Page 1: position 4 is a text, 9 the last position.
  const std::vector<Case> cases{
      {120, 60, 4, key::Enter, 4, 60}, {50, 20, 4, key::Enter, 5, -1}, {120, 120, 4, key::Enter, 5, -1},
      {50, 10, 9, key::Down, 9, -1},   {50, 10, 1, key::Up, 1, -1},    {100, 40, 4, key::Up, 4, 0},
      {100, 0, 4, key::Up, 3, -1},     {79, 40, 4, key::Up, 3, -1},
  };
  open();
  st->page(1);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.length) + " " + std::to_string(k.keyCode) + " at " + std::to_string(k.position));
    std::string text(static_cast<std::size_t>(k.length), 'a');
    st->b().ValueTable(P::Diagnosis, 12) = txt(text);
    st->ws->card->SCRolli1(12);
    st->e().Lab2_Click(k.position);
    st->e().boxCaretMoved(k.caret);
    st->e().Text2_KeyDown(k.keyCode);
    EXPECT_EQ(st->s().work.CardPosition, k.position2);
    if (k.caret2 >= 0) { EXPECT_EQ(st->m().text.caret, k.caret2); }
  }
}

// Enter on the last value of a page stores the text typed where it stands (it types no
// line); Tab goes on to the next value and PageUp to the previous record, each storing the
// value it leaves, and neither types anything into the value it reaches.
TEST_F(EditorTest, EnterOnTheLastValueStoresItAndTabAndPageUpGoOn) {
  open([](model::Session& s) { s.base.PageColumns(9, 1) = 0; });
  st->page(1);
  ASSERT_EQ(st->s().serviceState.PagePositionCount, 8);
  st->e().Lab2_Click(8);
  st->e().boxEdited("", 0);
  typeText(st->e(), "Тула");
  EXPECT_TRUE(st->e().Text2_KeyDown(key::Enter));
  EXPECT_EQ(st->s().work.CardPosition, 8);
  EXPECT_EQ(model::cellText(st->b().ValueTable(Q::Analysis, 12)), "Тула");
  EXPECT_EQ(journal(), "12,11,\"Тула\"\r\n");
  // Escape now finds nothing to undo.
  st->e().Text2_KeyPress(key::Escape);
  EXPECT_EQ(st->m().text.text, "Тула");

  st->e().Lab2_Click(7);
  st->e().boxEdited("", 0);
  typeText(st->e(), "Тверь");
  EXPECT_TRUE(st->e().Text2_KeyDown(key::Tab));
  EXPECT_EQ(st->s().work.CardPosition, 8);
  EXPECT_EQ(model::cellText(st->b().ValueTable(Q::Consult, 12)), "Тверь");
  st->e().boxEdited("", 0);
  typeText(st->e(), "Орёл");
  EXPECT_TRUE(st->e().Text2_KeyDown(key::PageUp));
  EXPECT_EQ(model::cellText(st->b().ValueTable(Q::Analysis, 12)), "Орёл");
  EXPECT_EQ(st->s().work.CurrentRecord, 11);
  EXPECT_EQ(st->s().work.CardPosition, 8);
  EXPECT_EQ(st->m().text.text, model::cellText(st->b().ValueTable(Q::Analysis, 11)));
}

TEST_F(EditorTest, DeleteClearsShortValuesAtOnce) {
  struct Case {
    int limit, length, type;
    bool cleared;
  };
  const std::vector<Case> cases{
      {0, 30, model::ParamType::Text, true},        {0, 31, model::ParamType::Text, false},
      {40, 35, model::ParamType::Text, true},       {40, 41, model::ParamType::Text, false},
      {0, 50, model::ParamType::DynamicText, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.limit) + "/" + std::to_string(k.length));
    SetUp();
    open([&](model::Session& s) {
      s.baseSettings.TextClearLimit = static_cast<std::int16_t>(k.limit);
      s.base.ValueTable(P::Diagnosis, 12) = txt(std::string(static_cast<std::size_t>(k.length), 'b'));
      s.base.ParamTypes(P::Diagnosis) = static_cast<std::int16_t>(k.type);
      s.base.StateCounts(P::Diagnosis) = 0;
      for (int i = 1; i <= 3; ++i) s.base.StateNames(P::Diagnosis, i).clear();
    });
    st->e().Lab2_Click(5);
    st->e().Text2_KeyDown(key::Delete);
    EXPECT_EQ(st->m().text.text.empty(), k.cleared);
    EXPECT_EQ(!journal().empty(), k.cleared);
    if (k.cleared) {
      // A dated text keeps its packed slots; the shown one is empty.
      EXPECT_TRUE(st->b().DisplayBuffer(P::Diagnosis, 0).isEmpty());
    }
    TearDown();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
}

TEST_F(EditorTest, EscapeGivesBackTheShownValue) {
  open();
  st->e().Lab2_Click(4);
  st->e().boxEdited("", 0);
  typeText(st->e(), "12");
  EXPECT_EQ(st->b().EditBuffer(P::Weight).asNumber(), 12);
  press(st->e(), key::Escape, 27);
  EXPECT_EQ(st->m().text.text, "72");
  EXPECT_EQ(st->b().EditBuffer(P::Weight).asNumber(), 72);
  st->e().hideEditor();
  EXPECT_EQ(journal(), "");

  // On a state chosen by its number the label and the list's mark come back too.
  st->e().Lab2_Click(3);
  typeText(st->e(), "2");
  EXPECT_EQ(st->ws->view.values[3], "жен");
  EXPECT_EQ(st->m().states.marked, 2);
  press(st->e(), key::Escape, 27);
  EXPECT_EQ(st->ws->view.values[3], "муж");
  EXPECT_EQ(st->m().states.marked, 1);
  st->e().hideEditor();
  EXPECT_EQ(journal(), "");
}

// Letters typed on a quality choose the first state whose name begins with them, case
// ignored; letters that match no state leave the value as it was and the box says so.
TEST_F(EditorTest, AStateIsChosenByTheFirstLettersOfItsName) {
  open();
  st->e().Lab2_Click(3);  // муж
  typeText(st->e(), "Ж");
  EXPECT_EQ(st->b().EditBuffer(P::Sex).asNumber(), 2);
  EXPECT_EQ(st->ws->view.values[3], "жен");
  EXPECT_EQ(st->m().states.marked, 2);
  EXPECT_FALSE(st->m().text.unmatched);
  typeText(st->e(), "x");
  EXPECT_EQ(st->m().text.text, "Жx");
  EXPECT_TRUE(st->m().text.unmatched);
  EXPECT_EQ(st->b().EditBuffer(P::Sex).asNumber(), 2) << "a letter that matches nothing keeps the state";
  press(st->e(), key::Backspace, key::Backspace);
  EXPECT_EQ(st->m().text.text, "Ж");
  EXPECT_FALSE(st->m().text.unmatched);
  press(st->e(), key::Enter, 13);
  EXPECT_EQ(journal(), "12,3,2\r\n");
  // Letters matching nothing over a stored state: nothing is owed.
  st->e().Lab2_Click(3);
  typeText(st->e(), "я");
  EXPECT_TRUE(st->m().text.unmatched);
  EXPECT_EQ(st->b().EditBuffer(P::Sex).asNumber(), 2);
  press(st->e(), key::Enter, 13);
  EXPECT_EQ(journal(), "12,3,2\r\n");
  EXPECT_EQ(st->b().ValueTable(P::Sex, 12).asNumber(), 2);
}

TEST_F(EditorTest, TypedNumbersAndQuotes) {
  open();
  st->e().Lab2_Click(4);
  st->e().boxEdited("", 0);
  typeText(st->e(), "5xy");
  EXPECT_EQ(st->m().text.text, "5,");
  typeText(st->e(), "25");
  EXPECT_EQ(st->b().EditBuffer(P::Weight).asNumber(), 5.25);
  press(st->e(), key::Enter, 13);  // moves on and stores it
  EXPECT_EQ(journal(), "12,4,5.25\r\n");
  EXPECT_EQ(st->s().work.CardPosition, 5);
  st->e().boxEdited("", 0);
  typeText(st->e(), "\"да\"");
  EXPECT_EQ(st->m().text.text, "«да»");
}

TEST_F(EditorTest, KeyModeRecordsMovesBetweenRecords) {
  open([](model::Session& s) { s.baseSettings.EditorKeyMode = 1; });
  st->s().programSettings.NoNewRecords = 1;
  st->e().Lab2_Click(4);
  typeText(st->e(), "0");
  st->e().Text2_KeyDown(key::Left);
  EXPECT_EQ(journal(), "12,4,720\r\n");
  EXPECT_EQ(st->s().work.CurrentRecord, 11);
  EXPECT_EQ(st->m().text.text, "71");
  EXPECT_TRUE(st->m().shown);
  st->e().Text2_KeyDown(key::Right);
  EXPECT_EQ(st->s().work.CurrentRecord, 12);
  // The last record while new records are refused: a pending edit is stored, the card stays.
  typeText(st->e(), "1");
  st->e().Text2_KeyDown(key::Right);
  EXPECT_EQ(st->s().work.CurrentRecord, 12);
  EXPECT_EQ(st->b().ValueTable(P::Weight, 12).asNumber(), 7201);
}

TEST_F(EditorTest, LosingTheKeyboardStoresAClearedValue) {
  open();
  st->e().Lab2_Click(4);
  st->e().boxEdited("", 0);
  press(st->e(), key::Backspace, 8);
  EXPECT_TRUE(st->b().EditBuffer(P::Weight).isEmpty());
  st->e().Text2_LostFocus();
  EXPECT_EQ(journal(), " 12, 4,\r\n");
  EXPECT_TRUE(st->b().ValueTable(P::Weight, 12).isEmpty());
}

TEST_F(EditorTest, AFocusAfterASubEditorKeepsTheEdit) {
  open();
  st->page(1);
  st->e().Lab2_Click(5);
  st->e().MV_DateClick(45000);
  EXPECT_EQ(st->e().SkipNextFocusRebuild, 1);
  // The calendar took the keyboard; its return keeps the picked day.
  st->e().Text2_LostFocus();
  EXPECT_EQ(journal(), "12,2,45000\r\n");
  // A day picked while the box has lost the keyboard: its return keeps the day.
  st->e().MV_DateClick(45001);
  EXPECT_EQ(st->e().SkipNextFocusRebuild, 0);
  EXPECT_EQ(st->b().EditBuffer(P::Date).asNumber(), 45001);
  // The next arrival starts afresh from the value shown.
  st->e().Text2_GotFocus();
  EXPECT_EQ(st->b().EditBuffer(P::Date).asNumber(), 45000);
  EXPECT_EQ(st->m().text.text, "15.03.2023");
}

// ---- dates ----

TEST(EditorDates, TypedDatesReadInTheLocalesOrder) {
  const model::LocaleFormats russian;
  const struct {
    const char* text;
    std::optional<std::int32_t> day;
  } cases[] = {
      {"15.3.2023", 45000},        {"15 3 2023", 45000},
      {"15.03.23", 45000},         {"15.3", 45000},
      {"31.2.2023", std::nullopt}, {"29.2.2024", model::dayNumber(2024, 2, 29)},
      {"29.2.2023", std::nullopt}, {"15.13.2023", std::nullopt},
      {"15", std::nullopt},        {"1.2.3.4", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& k : cases) EXPECT_EQ(card::readTypedDate(k.text, russian, 2023), k.day) << k.text;
  // The box shows the locale's short date, and what it shows reads back as the same day;
  // a date typed in the locale's order with day and month alone is of the current year.
  const std::int32_t july18 = model::dayNumber(2025, 7, 18);
  for (const auto& l : testing_support::dateLocales()) {
    SCOPED_TRACE(l.name);
    const std::string shown = services::formatShortDate(july18 + 0.75, l.formats);
    EXPECT_EQ(shown, l.july18);
    EXPECT_EQ(card::readTypedDate(shown, l.formats, 2023), july18);
  }
  const model::LocaleFormats& us = testing_support::dateLocales()[1].formats;
  EXPECT_EQ(card::readTypedDate("3/15/23", us, 2020), 45000);
  EXPECT_EQ(card::readTypedDate("3/15", us, 2023), 45000);
  EXPECT_EQ(card::readTypedDate("15/3/2023", us, 2023), std::nullopt) << "day first is no date there";
}

TEST_F(EditorTest, ADateOpensTypedAndPicked) {
  open();
  st->b().ValueTable(P::Date, 12) = num(45000);
  st->ws->card->SCRolli1(12);
  st->page(1);
  st->e().Lab2_Click(5);
  const auto& m = st->m();
  EXPECT_EQ(m.text.text, "15.03.2023");
  EXPECT_EQ(m.calendarDay, 45000);
  EXPECT_TRUE(m.calendarShown);
  // The box over the value, the calendar beside the card at the date's height.
  EXPECT_EQ(m.box, (TwipsRect{0, 0, 3000, 300}));
  EXPECT_EQ(m.window.width, 3000);
  EXPECT_EQ(m.window.height, 300);
  EXPECT_EQ(m.calendarRect.width, 3405);
  EXPECT_EQ(m.calendarRect.height, 4365);
  EXPECT_EQ(m.calendarRect.left, st->views->cardRect().left + st->views->cardRect().width);

  st->e().boxEdited("", 0);
  typeText(st->e(), "16 3 2023");
  EXPECT_EQ(m.text.text, "16.3.2023");
  EXPECT_EQ(st->b().EditBuffer(P::Date).asNumber(), 45001);
  // No such day: the buffer keeps the last valid date.
  st->e().boxEdited("", 0);
  typeText(st->e(), "31 2 2023");
  EXPECT_EQ(st->b().EditBuffer(P::Date).asNumber(), 45001);
  st->e().boxEdited("", 0);
  typeText(st->e(), "1x4x2023");
  EXPECT_EQ(m.text.text, "1.4.2023");
  // Delete empties it at once and the calendar goes back to today.
  st->e().Text2_KeyDown(key::Delete);
  EXPECT_EQ(journal(), " 12, 2,\r\n");
  EXPECT_EQ(m.calendarDay, kToday);
  EXPECT_EQ(m.text.text, "");
}

TEST_F(EditorTest, AnEmptyOrNonNumericDateOpensOnToday) {
  open();
  st->b().ValueTable(P::Date, 12) = txt("вчера");
  st->ws->card->SCRolli1(12);
  st->page(1);
  st->e().Lab2_Click(5);
  EXPECT_EQ(st->m().text.text, "");
  EXPECT_EQ(st->m().calendarDay, kToday);
  st->e().Text2_LostFocus();
  EXPECT_EQ(journal(), "");
  st->e().Lab2_Click(5);
  st->e().MV_DateClick(kToday - 1);
  EXPECT_EQ(st->s().work.CardEditState, 2);
  EXPECT_EQ(st->b().EditBuffer(P::Date).asNumber(), kToday - 1);
}

// ---- long texts ----

TEST_F(EditorTest, F3ExpandsAndCollapsesALongText) {
  open();
  st->ws->view.geometry.top = 1000;
  st->ws->view.geometry.height = 9000;
  st->views->labels[5] = TwipsRect{4000, 2600, 3000, 300};
  st->e().Lab2_Click(5);
  st->e().Text2_KeyDown(key::F3);
  const auto& m = st->m();
  EXPECT_EQ(st->s().cardState.TextExpanded, 1);
  EXPECT_EQ(m.window.top, 2200);
  EXPECT_EQ(m.window.height, 6500);
  EXPECT_EQ(m.box.height, 6100);
  ASSERT_TRUE(m.card.backdrop);
  EXPECT_EQ(m.card.backdrop->height, 6800);
  EXPECT_EQ(m.card.backdrop->left, 3750);
  EXPECT_EQ(m.expandArrow, "6");
  // Enter stays inside the expanded text.
  st->e().Text2_KeyDown(key::Enter);
  EXPECT_EQ(st->s().work.CardPosition, 5);
  st->e().Text2_KeyDown(key::F3);
  EXPECT_EQ(m.window.height, 300);
  EXPECT_EQ(m.box.height, 100);
  EXPECT_FALSE(m.card.backdrop);
  // A number is never expanded.
  st->e().Lab2_Click(4);
  st->e().Text2_KeyDown(key::F3);
  st->e().Text2_DblClick();
  EXPECT_EQ(st->s().cardState.TextExpanded, 0);
}

TEST_F(EditorTest, ALongTextOpensWithTheCaretAtItsStart) {
  open();
  st->views->labels[5] = TwipsRect{4000, 2600, 3000, 700};
  for (const auto& [length, caret, height] : {std::tuple{81, 0, 300}, std::tuple{80, 80, 700}}) {
    st->b().ValueTable(P::Diagnosis, 12) = txt(std::string(static_cast<std::size_t>(length), 'c'));
    st->ws->card->SCRolli1(12);
    st->e().Lab2_Click(5);
    EXPECT_EQ(st->m().text.caret, caret) << length;
    EXPECT_EQ(st->m().box.height, height) << length;
  }
}

}  // namespace
