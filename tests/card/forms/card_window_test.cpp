/*
 * Drives the card window with clicks, keys and direct calls, then checks its labels and the
 * session behind it. The fixture's SetUp writes the base and opens a workstation on it; each test
 * then calls show(), which sets the card pointer the helpers below work through. The card opens on
 * the last record, 12, at page 0. Record moves are read back from the session's work state and
 * often from the captions too, so a label left stale by a move fails the test.
 */
#include "card/forms/A_A.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "card/forms/card_windows_fixture.h"
#include "model/journal.h"
#include "platform/input.h"
#include "platform/units.h"
#include "services/card_state.h"
#include "support/window_test.h"

using namespace card_test;

namespace {

struct CardWindowTest : CardWindowsTest {
  // The card pointer is null until show() has run, so this can be called only after it.
  void screenshot(const std::string& name) { testing_support::screenshot(*card, "vortela_card_" + name); }
  // The row goes to the model unchanged, so the first page is row 0 and clickPage(1) opens page 1.
  // Nothing scrolls the grid first, so the row has to be in view already.
  void clickPage(int row) {
    platform::FlexGrid& grid = card->MenuGr();
    const QRect cell = grid.visualRect(grid.model()->index(row, 1));
    testing_support::click(*grid.viewport(), cell.center());
  }
  // sendEvent delivers straight to the widget and returns once the event is handled, so the box
  // needs no keyboard focus. It takes no ownership, which lets both events live on the stack.
  void pressEnter(QWidget& w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(&w, &release);
  }
  std::int32_t current() { return ws->s().work.CurrentRecord; }
};

TEST_F(CardWindowTest, ShowsTheLastRecordOnItsFirstPage) {
  card::A_A& a = show();
  EXPECT_TRUE(a.isVisible());
  EXPECT_GE(a.Left(), 0);
  EXPECT_EQ(ws->s().card(), &a.controller());
  EXPECT_EQ(current(), 12);
  EXPECT_EQ(a.Lab2(1).caption(), "24-112");
  EXPECT_EQ(a.Lab2(2).caption(), "Пациент 12");
  EXPECT_EQ(a.Numtxt().text(), "12");
  EXPECT_EQ(a.LabDA_TI().caption(), "15.03.2024    8:52");
  // Slots 1 and 2 hold the ID and the name, and the page's parameters start at slot 3. Page 0 has
  // three of them, which is why slot 6 must be hidden.
  for (const auto& [k, name, value] :
       {std::tuple{3, "Пол", "муж"}, std::tuple{4, "Вес", "72"}, std::tuple{5, "Диагноз", "диагноз 12"}}) {
    EXPECT_TRUE(a.Lab1(k).isVisible()) << k;
    EXPECT_TRUE(a.Lab2(k).isVisible()) << k;
    EXPECT_EQ(a.Lab1(k).caption(), name);
    EXPECT_EQ(a.Lab2(k).caption(), value);
    // Names in one column, each value to the right of its name, inside the card area.
    EXPECT_EQ(platform::twipsLeft(a.Lab1(k)), platform::twipsLeft(a.Lab1(3)));
    EXPECT_GT(platform::twipsLeft(a.Lab2(k)), platform::twipsLeft(a.Lab1(k)));
    EXPECT_LT(platform::twipsLeft(a.Lab2(k)) + platform::twipsWidth(a.Lab2(k)), a.Width());
  }
  EXPECT_FALSE(a.Lab1(6).isVisible());
  EXPECT_EQ(a.MenuGr().rows(), 3);
  EXPECT_EQ(a.MenuGr().textMatrix(2, 1), " Графики ... ");
  EXPECT_EQ(a.HScroll1().value(), 12);
  EXPECT_EQ(a.HScroll1().maximum(), 112);
  screenshot("page0");
}

// A text value of 100 MB shows its start on the card, as much as its field holds, and the
// base keeps it whole.
TEST_F(CardWindowTest, AHugeTextValueShowsItsStart) {
  const std::string start = "Начало длинного описания ";
  const std::string big = start + std::string(100 * 1024 * 1024, 'x');
  // Replaces the workstation that SetUp opened, so it has to come before show(): a window shown
  // earlier would belong to the old session.
  openWorkstation([&](model::Session& s) { s.base.ValueTable(5, 12) = model::Cell::text(big); });
  card::A_A& a = show();
  const std::string shown = a.Lab2(5).caption();
  // Given position 0, rfind tries only the start of the string, so this is a prefix test.
  EXPECT_EQ(shown.rfind(start + "xxxxxxxx", 0), 0u);
  EXPECT_LT(shown.size(), 100000u);
  // The sizes are in bytes: the ellipsis that ends the cut text takes three in UTF-8.
  EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
  EXPECT_EQ(ws->s().base.ValueTable(5, 12).textView().size(), big.size());
  // A value the field holds shows as it stands.
  EXPECT_EQ(a.Lab2(4).caption(), "72");
}

TEST_F(CardWindowTest, PagesRecordsAndClose) {
  card::A_A& a = show();
  clickPage(1);
  EXPECT_EQ(ws->s().work.CurrentCardPage, 1);
  EXPECT_EQ(a.Lab1(3).caption(), "Курение");
  EXPECT_EQ(a.Lab1(4).caption(), "Диагноз");
  // Page 1 has two parameters, in slots 3 and 4, so slot 5, filled on page 0, must be hidden
  // again.
  EXPECT_FALSE(a.Lab1(5).isVisible());
  screenshot("page1");

  // The record bar: the first record, then one step forward by its arrow.
  testing_support::click(a.control("LLeb"), {5, 5});
  EXPECT_EQ(current(), 1);
  EXPECT_EQ(a.Lab2(2).caption(), "Пациент 1");
  a.HScroll1().triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(a.HScroll1().value(), 2);
  // The record-number box moves on Enter.
  a.Numtxt().setText("7");
  pressEnter(a.Numtxt());
  EXPECT_EQ(current(), 7);
  EXPECT_EQ(a.Lab2(4).caption(), "67");  // the first-record button went back to page 0
  testing_support::click(a.control("CKon"), {5, 5});
  EXPECT_EQ(current(), 12);
  EXPECT_EQ(ws->s().work.CurrentCardPage, 0);
  screenshot("record12");

  // Closing keeps the window's place and stops being the card.
  testing_support::click(a.control("UnlA_A"), {5, 5});
  // The window has left the session's windows by now, so neither a nor the card pointer may be
  // used from here on.
  EXPECT_EQ(platform::windowsOf(ws->s()).find(card::A_A::ClassName), nullptr);
  EXPECT_EQ(ws->s().cardState.CardLoaded, 0);
  EXPECT_EQ(ws->s().card(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(cardSettingsFile()));
}

TEST_F(CardWindowTest, ThePollShowsAnotherWorkstationsChange) {
  card::A_A& a = show();
  auto other = workstation();
  // The change reads record, parameter, value: parameter 4 of record 12, shown in slot 4 of the
  // open card, becomes 95. Without the append the poll would have nothing to bring, hence the
  // assert.
  ASSERT_TRUE(model::AppendChange(other->s(), "12,4,95"));
  a.IZM_Schit();
  EXPECT_EQ(a.Lab2(4).caption(), "95");
}

TEST_F(CardWindowTest, ThePageListToggle) {
  card::A_A& a = show();
  platform::Label& toggle = a.control("LMenu");
  testing_support::click(toggle, {5, 5});
  EXPECT_FALSE(a.MenuGr().isVisible());
  // The same label brings the list back, so it has to stay clickable while the list is hidden.
  testing_support::click(toggle, {5, 5});
  EXPECT_TRUE(a.MenuGr().isVisible());
}

}  // namespace
