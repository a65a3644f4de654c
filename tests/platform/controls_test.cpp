#include "platform/controls.h"

#include <gtest/gtest.h>

#include "input.h"
#include "platform/clipboard.h"
#include "platform/colours.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/qt_dialogs.h"
#include "services/video_link.h"
#include "support/recording_dialogs.h"

namespace {

using platform::Silently;

TEST(TextBox, KeyPressMayReplaceOrDropTheTypedCharacter) {
  platform::TextBox box;
  int changes = 0;
  box.onChange = [&] { ++changes; };
  // The handler gets the character as a one-byte Cyrillic code, not Unicode: U+0430 typed below
  // arrives as 0xE0. Whatever it leaves in the reference is inserted, and 0 inserts nothing.
  box.keys.onKeyPress = [](int& ascii) {
    if (ascii == ',') ascii = '.';         // the decimal comma typed as a point
    else if (ascii == 'x') ascii = 0;      // not allowed here
    else if (ascii == 0xE0) ascii = 0xC0;  // "а" as "А"
  };
  testing_support::type(box, Qt::Key_1, "1");
  testing_support::type(box, Qt::Key_Comma, ",");
  testing_support::type(box, Qt::Key_X, "x");
  testing_support::type(box, 0x0430, QStringLiteral("а"));
  // Four keys give three characters: "1" passes, "," becomes ".", "x" is dropped and "а" is raised
  // to "А". The dropped key raises no change, hence 3 and not 4.
  EXPECT_EQ(box.text(), "1.А");
  EXPECT_EQ(changes, 3);
}

TEST(Controls, ChangesByCodeRaiseTheirEventInsideTheCallUnlessSilenced) {
  platform::TextBox text;
  platform::ListBox list;
  platform::ComboBox combo;
  platform::CheckBox check;
  platform::ScrollBar bar(Qt::Horizontal);
  QWidget group;
  platform::OptionButton a(&group), b(&group);
  std::vector<std::string> log;
  text.onChange = [&] { log.push_back("text " + text.text()); };
  list.onClick = [&] { log.push_back("list " + std::to_string(list.ListIndex())); };
  combo.onClick = [&] { log.push_back("combo " + std::to_string(combo.ListIndex())); };
  check.onClick = [&] { log.push_back("check " + std::to_string(check.value())); };
  bar.onChange = [&] { log.push_back("bar " + std::to_string(bar.value())); };
  b.onClick = [&] { log.push_back("option b"); };
  int mouseUps = 0;
  check.mouse.onMouseUp = [&](int, int, double, double) { ++mouseUps; };

  for (const char* s : {"один", "два"}) {
    list.AddItem(s);
    combo.AddItem(s);
  }
  // A plain QComboBox selects its first item as soon as one is added; this one must stay at -1
  // until code or the user picks.
  EXPECT_EQ(combo.ListIndex(), -1);
  bar.setMax(100);
  // Drops whatever the filling and setMax logged, so that the log below holds the six setters'
  // events alone.
  log.clear();

  // Each setter gives its control a value it does not have yet, so each is a real change. The
  // order of the log shows that the events come inside the calls, not later from the event loop.
  text.setText("abc");
  list.setListIndex(1);
  combo.setListIndex(0);
  check.setValue(1);
  bar.setValue(40);
  b.setValue(true);
  EXPECT_EQ(log, (std::vector<std::string>{"text abc", "list 1", "combo 0", "check 1", "bar 40", "option b"}));
  EXPECT_EQ(mouseUps, 0);  // mouse events come from the user only

  log.clear();
  {
    // The guards silence their controls until the end of this block. The values are still stored,
    // as the list index read after it shows.
    Silently q1(text), q2(list), q3(check), q4(bar);
    text.setText("x");
    list.setListIndex(0);
    check.setValue(0);
    bar.setValue(3);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(list.ListIndex(), 0);
  // With two items the valid indexes end at 1.
  EXPECT_THROW(list.setListIndex(2), std::out_of_range);
}

TEST(Label, ClickAndHoverFromTheUser) {
  QWidget window;
  platform::Label label(&window);
  label.resize(100, 20);
  label.setBorderOnHover(true);
  int clicks = 0;
  label.onClick = [&] { ++clicks; };
  testing_support::click(label, {5, 5});
  EXPECT_EQ(clicks, 1);
}

TEST(Label, ACaptionWithAngleBracketsShowsAsTyped) {
  // "< p = >" and "<b>" are the system's captions, not markup to hide.
  for (const char* caption : {"нажмите кнопку < p = >", "<b>жирный</b>"}) {
    platform::Label label;
    label.setCaption(caption);
    platform::Label plain;
    plain.setCaption(caption);
    plain.setTextFormat(Qt::PlainText);
    // Equal size hints show that the brackets take up room as text: read as markup, "<b>" would
    // vanish and the label would come out narrower.
    EXPECT_EQ(label.sizeHint(), plain.sizeHint()) << caption;
    EXPECT_EQ(label.caption(), caption);
  }
}

TEST(Label, CaptionLinesEndAtLineFeedCarriageReturnOrBoth) {
  platform::Label twoLines;
  twoLines.setCaption("ПРОСМОТР ГРАФИКОВ корреляции\n мышью по значению");
  for (const char* caption :
       {"ПРОСМОТР ГРАФИКОВ корреляции\r мышью по значению", "ПРОСМОТР ГРАФИКОВ корреляции\r\n мышью по значению"}) {
    platform::Label label;
    label.setCaption(caption);
    // Both forms read back as the line feed form, and "\r\n" counts as one break: two would make
    // the label a line taller.
    EXPECT_EQ(label.caption(), twoLines.caption()) << caption;
    EXPECT_EQ(label.sizeHint(), twoLines.sizeHint()) << caption;
  }
}

TEST(Label, AMoveOverALabelIsItsOwnAndNotItsPanels) {
  platform::Panel panel;
  panel.resize(100, 60);
  platform::Label label(&panel);
  label.setGeometry(10, 10, 40, 20);
  int onLabel = 0, onPanel = 0;
  label.mouse.onMouseMove = [&](int, int, double, double) { ++onLabel; };
  panel.mouse.onMouseMove = [&](int, int, double, double) { ++onPanel; };
  for (QWidget* target : {static_cast<QWidget*>(&label), static_cast<QWidget*>(&panel)}) {
    // No button is held, and Qt hands such a move only to widgets with mouse tracking on. A move
    // the label left unaccepted would go on to its parent, and onPanel would reach 2.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
  }
  EXPECT_EQ(onLabel, 1);
  EXPECT_EQ(onPanel, 1);
}

TEST(Label, AnOpaqueLabelPaintsItsBackColour) {
  // Made opaque first, or only given a back colour (a label starts transparent): both paint it.
  for (const bool opaqueFirst : {true, false}) {
    QWidget window;
    window.resize(60, 40);
    platform::Label label(&window);
    label.setGeometry(0, 0, 40, 20);
    if (opaqueFirst) label.setTransparent(false);
    platform::setBackColour(label, platform::rgbNumber(200, 10, 10));
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.pixelColor(20, 10), QColor(200, 10, 10)) << opaqueFirst;
  }
}

TEST(VideoLink, CopiesTheAddressWithThePasteInstructions) {
  platform::Clipboard clipboard;
  testing_support::RecordingDialogs dialogs;
  clipboard.setText("kept");
  services::CopyVideoLink(dialogs, clipboard, "");
  // An empty address only shows the apology; the clipboard keeps what it had.
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Для этой позиции ещё нет видео - приносим свои извинения"});
  EXPECT_EQ(clipboard.text(), "kept");

  services::CopyVideoLink(dialogs, clipboard, "https://example.org/v/1");
  EXPECT_EQ(clipboard.text(), "https://example.org/v/1");
  EXPECT_EQ(dialogs.texts().back(),
            " Сделана копия Адреса видео в интернете \r\rhttps://example.org/v/1\r\r"
            "вставьте адрес в строку браузера по <  Ctrl+V  >  (на клавиатуре)\r\r"
            "или МЕНЮ правой кнопки мыши < ВСТАВИТЬ >");
  EXPECT_EQ(dialogs.shown.back().title, "");
}

TEST(RecordingDialogs, ReturnsPlannedAnswersAndRecordsTexts) {
  testing_support::RecordingDialogs dialogs;
  dialogs.answers = {model::Answer::No, model::Answer::Cancel};
  model::Dialogs& d = dialogs;
  EXPECT_EQ(d.message("Сохранить?", model::Buttons::YesNo, "База"), model::Answer::No);
  EXPECT_EQ(d.message("Дальше?", model::Buttons::OkCancel), model::Answer::Cancel);
  // Both planned answers are used up by now, so the dialog falls back to Ok.
  EXPECT_EQ(d.message("Готово"), model::Answer::Ok);
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Сохранить?", "Дальше?", "Готово"}));
  EXPECT_EQ(dialogs.shown[0].title, "База");
}

TEST(Colours, NumbersAndSystemColours) {
  // Colour numbers hold red in the lowest byte and blue in the third: 0x404000 is red 0, green
  // 0x40, blue 0x40. With the top bit set the number names a palette colour instead.
  EXPECT_EQ(platform::toQColor(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(platform::toQColor(0x404000), QColor(0, 0x40, 0x40));
  EXPECT_EQ(platform::fromQColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
  EXPECT_TRUE(platform::isSystemColour(0x80000005u));
  EXPECT_EQ(platform::toQColor(0x80000005u), QApplication::palette().color(QPalette::Base));
  EXPECT_EQ(platform::toQColor(0x8000000Fu), QApplication::palette().color(QPalette::Button));
}

TEST(Fonts, MetricCompatibleFamiliesAndArrows) {
  EXPECT_EQ(platform::fontFamilyFor("Arial"), "Liberation Sans");
  EXPECT_EQ(platform::fontFamilyFor("Arial Narrow"), "Liberation Sans Narrow");
  EXPECT_EQ(platform::fontFamilyFor("Times New Roman"), "Times New Roman");
  EXPECT_EQ(platform::arrowFontText("5"), "▲");
  EXPECT_EQ(platform::arrowFontText("6"), "▼");
}

TEST(Dialogs, MessageTextsAndFilters) {
  // "\r\n" turns into one line feed, not two.
  EXPECT_EQ(platform::messageText("a\rb\r\nc\nd"), "a\nb\nc\nd");
  EXPECT_EQ(platform::fileFilters("Базы|*.kvr|Все|*.*"), (QStringList{"Базы (*.kvr)", "Все (*.*)"}));
}

}  // namespace

namespace {

TEST(TextArea, KeepsLinesAndFiltersKeys) {
  platform::TextArea area;
  area.keys.onKeyPress = [](int& ascii) {
    if (ascii == '#') ascii = 0;
  };
  int changes = 0;
  area.onChange = [&] { ++changes; };
  area.setText("первая\nвторая");
  testing_support::type(area, Qt::Key_NumberSign, "#");
  EXPECT_EQ(area.text(), "первая\nвторая");
  // The one change is setText's; the dropped "#" adds none.
  EXPECT_EQ(changes, 1);
}

TEST(CountingPump, WaitsCountTheTimeAndStopWhenDone) {
  platform::CountingPump pump;
  int polls = 0;
  // In steps of 50 up to 1000 the condition is polled some twenty times, far short of the 101 it
  // needs, so the wait runs out. The pump only adds up the time.
  EXPECT_FALSE(platform::waitUntil(
      pump, [&] { return ++polls > 100; }, 1000, 50));
  EXPECT_EQ(pump.sleptMs, 1000);
  EXPECT_TRUE(platform::waitUntil(
      pump, [] { return true; }, 1000));
  // A condition true at the first poll costs no sleep, so the total stands still.
  EXPECT_EQ(pump.sleptMs, 1000);
}

TEST(ProcessRunner, RunsAProgramWithArgumentsAndNoShell) {
  platform::ProcessRunner runner;
  EXPECT_EQ(runner.run("true", {}), 0);
  EXPECT_EQ(runner.run("false", {}), 1);
  // A shell's syntax in an argument stays an argument.
  EXPECT_EQ(runner.run("test", {"a;b", "=", "a;b"}), 0);
  // A program that cannot be started gives -1, apart from the exit codes 0 and 1 above.
  EXPECT_EQ(runner.run("/nonexistent/program", {}), -1);
}

}  // namespace
