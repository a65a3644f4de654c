#pragma once
// The user's mouse and keys, sent to a widget as the window system would.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace testing_support {

inline void click(QWidget& w, QPoint at) {
  const QPointF local(at), global(w.mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &release);
}

// A double click as the window system delivers it: press, release, the double click in
// place of the second press, release.
inline void doubleClick(QWidget& w, QPoint at) {
  click(w, at);
  const QPointF local(at), global(w.mapToGlobal(at));
  QMouseEvent twice(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &twice);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &release);
}

// The pointer coming over a control and moving on it, no button held.
inline void moveOver(QWidget& w) {
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(&w, &enter);
  const QPointF at(w.width() / 2.0, w.height() / 2.0);
  QMouseEvent move(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &move);
}

// A check box takes clicks on its square and its caption only: a click near its left edge.
inline void tick(QWidget& box) { click(box, {6, box.height() / 2}); }

inline void type(QWidget& w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&w, &release);
}

}  // namespace testing_support

namespace testing_support {

// The key of the US or the Russian layout that types ch, as the X11 platform reports it: the
// X key code of the key's position, Shift, and Qt's key (a letter's capital).
struct X11Key {
  int key = 0;
  quint32 scanCode = 0;
  bool shift = false;
};

inline X11Key x11KeyOf(QChar ch) {
  // The rows of the main block by X key code, unshifted and shifted, US then Russian.
  struct Row {
    quint32 first;
    const char16_t* us;
    const char16_t* usShift;
    const char16_t* ru;
    const char16_t* ruShift;
  };
  static const Row rows[] = {
      {10, u"1234567890-=", u"!@#$%^&*()_+", u"1234567890-=", u"!\"№;%:?*()_+"},
      {24, u"qwertyuiop[]", u"QWERTYUIOP{}", u"йцукенгшщзхъ", u"ЙЦУКЕНГШЩЗХЪ"},
      {38, u"asdfghjkl;'`", u"ASDFGHJKL:\"~", u"фывапролджэё", u"ФЫВАПРОЛДЖЭЁ"},
      {52, u"zxcvbnm,./", u"ZXCVBNM<>?", u"ячсмитьбю.", u"ЯЧСМИТЬБЮ,"},
  };
  if (ch == u' ') return {Qt::Key_Space, 65, false};
  for (const Row& r : rows) {
    for (const char16_t* keys : {r.us, r.usShift, r.ru, r.ruShift}) {
      const QString row = QString::fromUtf16(keys);
      const int at = static_cast<int>(row.indexOf(ch));
      if (at < 0) continue;
      const bool shift = keys == r.usShift || keys == r.ruShift;
      return {static_cast<int>(ch.toUpper().unicode()), r.first + static_cast<quint32>(at), shift};
    }
  }
  return {Qt::Key_unknown, 0, false};
}

// Types text key by key as a user does on an X11 display with the US and Russian layouts.
inline void typeOnX11(QWidget& w, const QString& text) {
  for (const QChar ch : text) {
    const X11Key k = x11KeyOf(ch);
    const Qt::KeyboardModifiers mods = k.shift ? Qt::ShiftModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, k.key, mods, k.scanCode, 0, 0, QString(ch));
    QApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, k.key, mods, k.scanCode, 0, 0, QString(ch));
    QApplication::sendEvent(&w, &release);
  }
}

}  // namespace testing_support
