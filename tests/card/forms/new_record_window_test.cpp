/*
 * Tests the panels through which the card registers a new record, picks dates, applies a named set
 * and finds records by name. SetUp writes a base of 12 records, opens a workstation on it,
 * registers the program's windows and loads the card by its class name. The tests then type into
 * the panel's boxes or call the click handlers, let Qt process its events, and compare the panels
 * with the base and the journal. Enter in the ID box looks the ID up, and Enter in the name box
 * registers the record, so the ID has to be entered first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QPixmap>

#include "card/card_fixture.h"
#include "card/forms/A_A.h"
#include "card/forms/KOMPLEKT.h"
#include "platform/input.h"
#include "shell/forms/window_catalogue.h"
#include "support/screenshots.h"

using namespace card_test;
using card::NewBox::Id;
using card::NewBox::Name;

namespace {

struct NewRecordWindowTest : CardBaseTest {
  std::unique_ptr<Workstation> ws;
  card::A_A* card = nullptr;

  // The order matters: the base must be written before the workstation opens on it, and the window
  // classes registered before load() asks for one by name.
  void SetUp() override {
    CardBaseTest::SetUp();
    writeBase([](model::Session& s) {
      s.header.AutoIdOn = 1;
      s.header.ParamMarksPresent = 1;
      s.base.ParamMarks(P::Weight, 0, 0) = num(1);
    });
    ws = workstation();
    shell::registerWindows(platform::windowsOf(ws->s()));
    // The cast is unchecked, so the class name passed to load() must belong to the type named
    // here.
    card = static_cast<card::A_A*>(platform::windowsOf(ws->s()).load(card::A_A::ClassName));
    card->Show();
    QApplication::processEvents();
  }
  // Unloads the windows while the session they work on still exists; ws itself is destroyed only
  // after TearDown.
  void TearDown() override { platform::windowsOf(ws->s()).unloadAll(); }
  card::NewRecordPanels& panels() { return card->newRecordPanels(); }
  // Each character goes as one key with its own text: '4' becomes Key_4 and '-' Key_Minus. Every
  // other character, Cyrillic letters included, is sent as Key_A, so the box has to take letters
  // from the event's text and not from its key code.
  void typeInto(int box, const QString& text) {
    for (const QChar ch : text) {
      const int key = ch.isDigit() ? Qt::Key_0 + ch.digitValue() : ch == '-' ? Qt::Key_Minus : Qt::Key_A;
      testing_support::type(panels().NewE(box), key, QString(ch));
    }
  }
  void enter(int box) { testing_support::type(panels().NewE(box), Qt::Key_Return, "\r"); }
  void screenshot(const std::string& name) {
    QApplication::processEvents();
    const auto path = testing_support::screenshotPath("vortela_newrecord_" + name);
    // With no path given, no picture is taken and the test goes on.
    if (!path) return;
    const QPixmap shot = card->grab();
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(shot.save(QString::fromStdString(*path)));
  }
};

TEST_F(NewRecordWindowTest, ARecordIsRegisteredFromTheHeaderBoxes) {
  testing_support::click(card->control("ComEndNew"), {5, 5});
  QApplication::processEvents();
  ASSERT_TRUE(panels().PicNewE().isVisible());
  EXPECT_TRUE(panels().PicNew().isVisible());
  // The ID offered is one more than the 12 records in the base.
  EXPECT_EQ(panels().NewE(Id).text(), "13");
  // A widget has focus in Qt only while its window is active, so the check is waived where the
  // display did not activate the card.
  EXPECT_TRUE(panels().NewE(Name).hasFocus() || !card->isActiveWindow());
  screenshot("panel");

  // An ID of an earlier record lists it below and takes its name.
  panels().NewE(Id).setFocus();
  // The box still holds the offered 13, which the typed ID would otherwise be added to.
  panels().NewE(Id).clear();
  typeInto(Id, "24-105");
  enter(Id);
  QApplication::processEvents();
  EXPECT_EQ(panels().NewE(Name).text(), "Пациент 5");
  // One heading row and one match, record 5.
  EXPECT_EQ(panels().AVTO_FIO().rows(), 2);
  screenshot("same_id");
  enter(Name);
  QApplication::processEvents();
  EXPECT_FALSE(panels().PicNewE().isVisible());
  EXPECT_EQ(ws->b().RecordCount, 13);
  EXPECT_EQ(model::cellText(ws->b().ValueTable(P::Name, 13)), "Пациент 5");
  EXPECT_EQ(model::cellText(ws->b().ValueTable(P::Id, 13)), "24-105");
}

// A new record's ID and name typed on an X11 display with the US and Russian layouts.
TEST_F(NewRecordWindowTest, TypedRussianLatinAndDigitsRegisterTheRecord) {
  struct Typed {
    const char* id;
    const char* name;
  };
  const Typed table[] = {{"24-0315", "Смирнова Ольга"}, {"A-17", "Ёжикова Ann 2"}, {"777", "Норма"}};
  // Counts along with the base: it starts at 12, and the three entries bring it to 15.
  int record = ws->b().RecordCount;
  for (const Typed& t : table) {
    SCOPED_TRACE(t.name);
    testing_support::click(card->control("ComEndNew"), {5, 5});
    QApplication::processEvents();
    ASSERT_TRUE(panels().PicNewE().isVisible());
    panels().NewE(Id).setFocus();
    panels().NewE(Id).clear();
    testing_support::typeOnX11(panels().NewE(Id), QString::fromUtf8(t.id));
    enter(Id);
    QApplication::processEvents();
    panels().NewE(Name).setFocus();
    testing_support::typeOnX11(panels().NewE(Name), QString::fromUtf8(t.name));
    EXPECT_EQ(panels().NewE(Name).text(), t.name);
    enter(Name);
    QApplication::processEvents();
    ++record;
    // An assert, because the reads below use this number as the index of the new record.
    ASSERT_EQ(ws->b().RecordCount, record);
    EXPECT_EQ(model::cellText(ws->b().ValueTable(P::Name, record)), t.name);
    EXPECT_EQ(model::cellText(ws->b().ValueTable(P::Id, record)), t.id);
  }
}

TEST_F(NewRecordWindowTest, TheRegistrationDateCalendarAndEscape) {
  testing_support::click(card->control("ComEndNew"), {5, 5});
  QApplication::processEvents();
  card->newRecord().DA_TI_Click();
  QApplication::processEvents();
  ASSERT_TRUE(panels().MV2().isVisible());
  screenshot("date_calendar");
  // The handler is called directly with a day three days before the fixture's today; picking a day
  // must also close the calendar.
  card->newRecord().MV2_DateClick(kToday - 3);
  EXPECT_FALSE(panels().MV2().isVisible());
  typeInto(Name, "Ян");
  // Escape gives the registration up although a date and a name were already entered: the card
  // stays on record 12 and the journal stays empty.
  testing_support::type(panels().NewE(Name), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(panels().PicNewE().isVisible());
  EXPECT_EQ(ws->s().work.CurrentRecord, 12);
  EXPECT_EQ(journal(), "");
  // The day calendar of the bottom bar.
  testing_support::click(panels().Kal(), {5, 5});
  QApplication::processEvents();
  EXPECT_TRUE(panels().MV1().isVisible());
  screenshot("day_calendar");
}

TEST_F(NewRecordWindowTest, ANamedSetIsAddedAndApplied) {
  platform::ShowFormByCode(ws->s(), 33);
  auto* sets = static_cast<card::KOMPLEKT*>(platform::windowsOf(ws->s()).find(card::KOMPLEKT::ClassName));
  ASSERT_NE(sets, nullptr);
  // The set is made from the record the card is on, so the card goes to record 6 first and then to
  // record 2, where the set is applied.
  card->scrolli(6);
  testing_support::click(sets->control("Dopp"), {5, 5});
  EXPECT_EQ(sets->FGrCB().rows(), 2);
  card->scrolli(2);
  sets->FGrCB_Click(1);
  EXPECT_EQ(ws->b().ValueTable(P::Weight, 2).asNumber(), 66);
  // The journal line reads record, parameter, value: record 2 takes the weight 66 from record 6.
  // Weight is the parameter SetUp marks, and no other value is written.
  EXPECT_EQ(journal(), "2,4,66\r\n");
  QApplication::processEvents();
  if (const auto path = testing_support::screenshotPath("vortela_newrecord_sets")) {
    ASSERT_TRUE(sets->grab().save(QString::fromStdString(*path)));
  }
}

TEST_F(NewRecordWindowTest, TheNameBoxListsTheRecordsWhoseNamesBeginWithIt) {
  indexNames(ws->s());
  auto& colours = ws->s().baseSettings;
  // These colours keep red in the lowest byte, the reverse of QColor's argument order: 0xFFE0C0 is
  // QColor(0xC0, 0xE0, 0xFF), the box at rest, and 0xC0FFFF is QColor(0xFF, 0xFF, 0xC0), the box
  // in focus.
  colours.MenuBackColour = num(0xFFE0C0);
  colours.CardBackColour = num(0xC0FFFF);
  platform::TextBox& box = card->TxtPoick();
  ASSERT_TRUE(box.isVisible());
  box.setFocus();
  // setFocus() brings a focus event only in an active window, so one is sent by hand and the test
  // does not depend on activation.
  QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
  QApplication::sendEvent(&box, &in);
  QApplication::processEvents();
  EXPECT_TRUE(panels().PicNew().isVisible());
  EXPECT_FALSE(panels().PicNewE().isVisible());
  EXPECT_EQ(box.palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
  // A small first letter becomes a capital; each letter lists the names it begins.
  for (const QString& ch : {QString("п"), QString("а"), QString("ц"), QString("и")})
    testing_support::type(box, Qt::Key_A, ch);
  EXPECT_EQ(QString::fromStdString(box.text()), "Паци");
  // A heading row and all 12 records, as every name begins with the typed letters.
  ASSERT_EQ(panels().AVTO_FIO().rows(), 13);
  EXPECT_EQ(panels().AVTO_FIO().textMatrix(1, 2), "Пациент 1");
  // The box covers none of the bar's controls, the settings icons or the search panel.
  for (const char* name : {"NNastr", "LCprav", "LVIDE", "UnlA_A", "RED_A", "Image15", "HScroll1", "PicNew"}) {
    const QWidget* other = card->findControl(name);
    ASSERT_NE(other, nullptr) << name;
    // geometry() is measured from the parent widget, so the overlap test below means something
    // only between widgets with the same parent.
    ASSERT_EQ(other->parentWidget(), box.parentWidget()) << name;
    if (other->isVisible()) { EXPECT_FALSE(box.geometry().intersects(other->geometry())) << name; }
  }
  screenshot("name_box");
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  QApplication::sendEvent(&box, &out);
  EXPECT_EQ(box.palette().color(QPalette::Base), QColor(0xC0, 0xE0, 0xFF));
  // A click on a row shows that record; the search panel goes.
  card->newRecord().AVTO_FIO_Click(3);
  QApplication::processEvents();
  // The rows are in name order, not record order: "Пациент 1", "Пациент 10", "Пациент 11", so row
  // 3 is record 11.
  EXPECT_EQ(ws->s().work.CurrentRecord, 11);
  EXPECT_FALSE(panels().PicNew().isVisible());
}

}  // namespace
