// The key codes and characters that typing gives the program's key handlers, with the events
// an X11 display sends for the US and the Russian layouts.
#include <gtest/gtest.h>

#include "input.h"
#include "platform/control_events.h"
#include "platform/controls.h"

namespace {

struct TypedKey {
  const char* text;  // one character (UTF-8)
  int keyCode;       // what KeyDown and KeyUp get: the Windows code of the key's position
  int keyAscii;      // what KeyPress gets: the character's Windows-1251 code
};

TEST(KeyCodes, EveryTypingKeyHasTheCodeOfItsPosition) {
  const TypedKey table[] = {
      {"a", 'A', 'a'},  {"Z", 'Z', 'Z'},  {"7", '7', '7'},  {"0", '0', '0'},  {"с", 'C', 0xF1}, {"С", 'C', 0xD1},
      {"й", 'Q', 0xE9}, {"я", 'Z', 0xFF}, {"ё", 192, 0xB8}, {"Ё", 192, 0xA8}, {"ж", 186, 0xE6}, {"э", 222, 0xFD},
      {"х", 219, 0xF5}, {"ъ", 221, 0xFA}, {"б", 188, 0xE1}, {"ю", 190, 0xFE}, {".", 190, '.'},  {",", 188, ','},
      {"-", 189, '-'},  {"!", '1', '!'},  {"№", '3', 0xB9}, {" ", 32, ' '},
  };
  for (const TypedKey& t : table) {
    const QString ch = QString::fromUtf8(t.text);
    const testing_support::X11Key k = testing_support::x11KeyOf(ch[0]);
    ASSERT_NE(k.scanCode, 0u) << t.text;
    const Qt::KeyboardModifiers mods = k.shift ? Qt::ShiftModifier : Qt::NoModifier;
    const QKeyEvent onX11(QEvent::KeyPress, k.key, mods, k.scanCode, 0, 0, ch);
    EXPECT_EQ(platform::keyCodeOf(onX11), t.keyCode) << t.text;
    EXPECT_EQ(platform::keyAsciiOf(onX11), t.keyAscii) << t.text;
    // A key with no position (sent by a program or an input method) by its character.
    const QKeyEvent sent(QEvent::KeyPress, k.key, mods, ch);
    EXPECT_EQ(platform::keyCodeOf(sent), t.keyCode) << t.text << " without a position";
  }
}

TEST(KeyCodes, NamedKeysAndTheNumberPad) {
  struct Named {
    int key;
    Qt::KeyboardModifiers mods;
    int keyCode;
  };
  const Named table[] = {
      {Qt::Key_Return, Qt::NoModifier, 13},    {Qt::Key_Enter, Qt::KeypadModifier, 13},
      {Qt::Key_Delete, Qt::NoModifier, 46},    {Qt::Key_Left, Qt::NoModifier, 37},
      {Qt::Key_Down, Qt::KeypadModifier, 40},  {Qt::Key_F5, Qt::NoModifier, 116},
      {Qt::Key_Escape, Qt::NoModifier, 27},    {Qt::Key_Backspace, Qt::NoModifier, 8},
      {Qt::Key_5, Qt::KeypadModifier, 101},    {Qt::Key_Period, Qt::KeypadModifier, 110},
      {Qt::Key_Plus, Qt::KeypadModifier, 107}, {Qt::Key_Shift, Qt::ShiftModifier, 16},
  };
  for (const Named& n : table) {
    const QKeyEvent e(QEvent::KeyPress, n.key, n.mods);
    EXPECT_EQ(platform::keyCodeOf(e), n.keyCode) << n.key;
  }
  // The point of the main block is not Delete, whose code is the point's character.
  const QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, 60, 0, 0, ".");
  EXPECT_NE(platform::keyCodeOf(point), 46);
}

// A text box's handlers see every key typed in Russian, and its Change follows the text
// whether or not a key brought it.
TEST(KeyCodes, ATextBoxPassesRussianKeysToItsHandlersAndChangeFollowsTheText) {
  platform::TextBox box;
  std::vector<int> downs, ups;
  std::string atKeyUp;
  int changes = 0;
  box.keys.onKeyDown = [&](int& code, int) { downs.push_back(code); };
  box.keys.onKeyUp = [&](int& code, int) {
    ups.push_back(code);
    atKeyUp = box.text();
  };
  box.onChange = [&] { ++changes; };
  testing_support::typeOnX11(box, QStringLiteral("Смирнова Ольга"));
  EXPECT_EQ(box.text(), "Смирнова Ольга");
  EXPECT_EQ(atKeyUp, "Смирнова Ольга");
  EXPECT_EQ(ups.size(), 14u);
  EXPECT_EQ(downs, ups);
  EXPECT_EQ(changes, 14);
  // Text an input method commits comes with no key at all.
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("ёж"));
  QApplication::sendEvent(&box, &commit);
  EXPECT_EQ(box.text(), "Смирнова Ольгаёж");
  EXPECT_EQ(changes, 15);
}

}  // namespace
