#include "platform/control_events.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QVariant>
#include <algorithm>

#include "model/cp1251.h"
#include "platform/colours.h"
#include "platform/units.h"

namespace platform {

int shiftState(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int mouseButtons(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

namespace {

// The Windows codes of the main block's keys, by the position of the key (an X key code is
// the Linux input code + 8): whatever the layout types there, the code stays, as it does on
// Windows for every key but the Latin letters.
int codeOfKeyPosition(quint32 x) {
  if (x >= 10 && x <= 18) return '1' + static_cast<int>(x - 10);
  static constexpr char row1[] = "QWERTYUIOP";  // 24..33
  static constexpr char row2[] = "ASDFGHJKL";   // 38..46
  static constexpr char row3[] = "ZXCVBNM";     // 52..58
  if (x >= 24 && x <= 33) return row1[x - 24];
  if (x >= 38 && x <= 46) return row2[x - 38];
  if (x >= 52 && x <= 58) return row3[x - 52];
  switch (x) {
    case 19: return '0';
    case 20: return 189;  // - _
    case 21: return 187;  // = +
    case 34: return 219;  // [ {
    case 35: return 221;  // ] }
    case 47: return 186;  // ; :
    case 48: return 222;  // ' "
    case 49: return 192;  // ` ~
    case 51: return 220;  // backslash
    case 59: return 188;  // , <
    case 60: return 190;  // . >
    case 61: return 191;  // / ?
    case 94: return 226;  // the key beside the left Shift
    default: return 0;
  }
}

// The position's code of a character where the position is not known (a key an input method
// or a program sent): where the US layout or the Russian one types it.
int codeOfCharacter(char32_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<int>(c);
  static constexpr std::u32string_view latin = U"`~-_=+[{]};:'\"\\|,<.>/?!@#$%^&*()";
  static constexpr int latinCodes[] = {192, 192, 189, 189, 187, 187, 219, 219, 221, 221, 186, 186, 222, 222, 220, 220,
                                       188, 188, 190, 190, 191, 191, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};
  if (const auto at = latin.find(c); at != std::u32string_view::npos) return latinCodes[at];
  // The Russian layout, by position: й on Q, ф on A, я on Z, х ъ ж э б ю ё on the signs.
  static constexpr std::u32string_view russian = U"йцукенгшщзхъфывапролджэячсмитьбюё";
  static constexpr char russianCodes[] =
      "QWERTYUIOP\xDB\xDD"
      "ASDFGHJKL\xBA\xDE"
      "ZXCVBNM\xBC\xBE\xC0";
  const char32_t lower = c == U'Ё' ? U'ё' : (c >= U'А' && c <= U'Я') ? c + 0x20 : c;
  if (const auto at = russian.find(lower); at != std::u32string_view::npos)
    return static_cast<unsigned char>(russianCodes[at]);
  if (c == U'№') return '3';  // Shift+3 of the Russian layout
  // Any other character: its own code, which no key of the keyboard's named keys has.
  const int code = model::cp1251CodeOf(c);
  return code >= 128 ? code : 229;
}

// The number pad's keys with Num Lock on.
int codeOfPadKey(int k) {
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
  switch (k) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
  }
}

}  // namespace

int keyCodeOf(const QKeyEvent& e) {
  const int k = e.key();
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: break;
  }
  if (e.modifiers() & Qt::KeypadModifier) {
    if (const int pad = codeOfPadKey(k)) return pad;
  }
  // Latin letters and digits: the character itself, in capitals.
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
  // Other keys (Cyrillic letters, signs): the code of the key's position, so that every key
  // that types has a code and none takes the code of a named key ("." is not Delete).
  if (const int code = codeOfKeyPosition(e.nativeScanCode())) return code;
  const QString t = e.text();
  if (t.isEmpty() || !t[0].isPrint()) return 0;
  return codeOfCharacter(static_cast<char32_t>(t.toUcs4().value(0)));
}

int keyAsciiOf(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  const QString t = e.text();
  if (t.isEmpty() || !t[0].isPrint()) return 0;
  const int code = model::cp1251CodeOf(static_cast<char32_t>(t[0].unicode()));
  return code > 0 ? code : 0;
}

QString charOfKeyAscii(int code) { return QString::fromStdString(model::ansiChar(code)); }

bool runKeyPress(const EventSource& source, const KeyHandlers& keys, const QKeyEvent& e, int& replaced) {
  replaced = 0;
  if (source.eventsSilenced()) return true;
  int code = keyCodeOf(e);
  if (keys.onKeyDown && code != 0) {
    keys.onKeyDown(code, shiftState(e.modifiers()));
    if (code == 0) return false;
  }
  const int ascii = keyAsciiOf(e);
  if (keys.onKeyPress && ascii != 0) {
    int a = ascii;
    keys.onKeyPress(a);
    if (a == 0) return false;
    if (a != ascii) replaced = a;
  }
  return true;
}

bool runKeyUp(const EventSource& source, const KeyHandlers& keys, const QKeyEvent& e) {
  if (source.eventsSilenced() || !keys.onKeyUp) return true;
  int code = keyCodeOf(e);
  if (code == 0) return true;
  keys.onKeyUp(code, shiftState(e.modifiers()));
  return code != 0;
}

void runMouse(const MouseHandler& handler, const QMouseEvent& e, double scaleX, double scaleY, double originX,
              double originY) {
  if (!handler) return;
  const int button = e.type() == QEvent::MouseMove ? mouseButtons(e.buttons()) : mouseButtons(e.button());
  const QPointF p = e.position();
  handler(button, shiftState(e.modifiers()), originX + p.x() * scaleX, originY + p.y() * scaleY);
}

// A window's place and size are those of its inner area, the part of the window that is
// its own: the frame the window manager draws around it is known only once the window has
// been shown, and differs between window managers, so that a place kept in the frame's
// terms would not come back the same.
int twipsLeft(const QWidget& w) { return pixelsToTwips(w.isWindow() ? w.geometry().x() : w.pos().x()); }
int twipsTop(const QWidget& w) { return pixelsToTwips(w.isWindow() ? w.geometry().y() : w.pos().y()); }
int twipsWidth(const QWidget& w) { return pixelsToTwips(w.width()); }
int twipsHeight(const QWidget& w) { return pixelsToTwips(w.height()); }

void setTwipsLeft(QWidget& w, int twips) {
  if (w.isWindow()) {
    w.setGeometry(withFrameOnScreen(w, twipsToPixels(twips), w.geometry().y()).x(), w.geometry().y(), w.width(),
                  w.height());
  } else {
    w.move(twipsToPixels(twips), w.pos().y());
  }
}
void setTwipsTop(QWidget& w, int twips) {
  if (w.isWindow()) {
    const QPoint at = withFrameOnScreen(w, w.geometry().x(), twipsToPixels(twips));
    w.setGeometry(w.geometry().x(), at.y(), w.width(), w.height());
  } else {
    w.move(w.pos().x(), twipsToPixels(twips));
  }
}
namespace {
// A shown window that the program makes larger than the screen, or so large that the screen
// cuts it where it stands, is laid out to the screen as at its showing.
void sizedOnScreen(QWidget& w, int width, int height) {
  const QRect wanted(w.geometry().topLeft(), QSize(width, height));
  const QRect fitted = w.isWindow() && w.isVisible() ? fittedToScreen(w, wanted) : wanted;
  // Only a window that had to move is placed anew: a move still on its way to the window
  // manager is not undone.
  if (fitted.topLeft() == wanted.topLeft()) w.resize(fitted.size());
  else w.setGeometry(fitted);
}
}  // namespace

void setTwipsWidth(QWidget& w, int twips) { sizedOnScreen(w, std::max(0, twipsToPixels(twips)), w.height()); }
void setTwipsHeight(QWidget& w, int twips) { sizedOnScreen(w, w.width(), std::max(0, twipsToPixels(twips))); }
void setTwipsGeometry(QWidget& w, int left, int top, int width, int height) {
  const int x = twipsToPixels(left), y = twipsToPixels(top);
  const int cx = std::max(0, twipsToPixels(width)), cy = std::max(0, twipsToPixels(height));
  if (w.isWindow()) {
    const QPoint at = withFrameOnScreen(w, x, y);
    w.setGeometry(at.x(), at.y(), cx, cy);
  } else {
    w.setGeometry(x, y, cx, cy);
  }
}

QMargins windowFrameMargins(const QWidget& window) {
  const auto of = [](const QWidget& w) {
    const QRect f = w.frameGeometry(), g = w.geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  };
  // A window's own frame, once the window manager has framed it, stands for it while it is
  // hidden too: another window's can differ (a resizable window has a grip at its foot).
  constexpr const char* kOwnFrame = "vortelaOwnFrame";
  if (window.frameGeometry() != window.geometry()) {
    const QMargins own = of(window);
    const_cast<QWidget&>(window).setProperty(kOwnFrame, QVariant::fromValue(own));
    return own;
  }
  if (window.windowFlags() & Qt::FramelessWindowHint) return {};
  if (const QVariant own = window.property(kOwnFrame); own.isValid()) return own.value<QMargins>();
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other != &window && other->frameGeometry() != other->geometry() &&
        !(other->windowFlags() & Qt::FramelessWindowHint))
      return of(*other);
  }
  return {};
}

namespace {
// The screen's room for windows near a point; none where windows are drawn on no real screen
// (offscreen), which places them as they are told.
QRect availableAround(const QWidget& window, QPoint at) {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return {};
  const QScreen* screen = QGuiApplication::screenAt(at);
  if (screen == nullptr) screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}
}  // namespace

QPoint withFrameOnScreen(const QWidget& window, int left, int top) {
  const QMargins m = windowFrameMargins(window);
  const QRect screen = availableAround(window, QPoint(left, top));
  if (screen.isEmpty()) return {left, top};
  // At the screen's left edge the frame's border too stays on it; a window put far out of
  // sight on purpose stays there.
  if (left >= screen.left() && left < screen.left() + m.left()) left = screen.left() + m.left();
  return {left, std::max(top, screen.top() + m.top())};
}

QRect keptOnScreen(const QWidget& window, QRect inner) {
  const QMargins m = windowFrameMargins(window);
  const QRect screen = availableAround(window, inner.center());
  if (screen.isEmpty()) return inner;
  // The frame too fits on the screen, the window shrunk where it would not.
  const QRect room = screen.marginsRemoved(m);
  inner.setWidth(std::min(inner.width(), room.width()));
  inner.setHeight(std::min(inner.height(), room.height()));
  inner.moveLeft(std::clamp(inner.left(), room.left(), room.right() + 1 - inner.width()));
  inner.moveTop(std::clamp(inner.top(), room.top(), room.bottom() + 1 - inner.height()));
  return inner;
}

QRect fittedToScreen(const QWidget& window, QRect inner) {
  const QRect screen = availableAround(window, inner.center());
  if (screen.isEmpty()) return inner;
  const QRect room = screen.marginsRemoved(windowFrameMargins(window));
  // A window that fits keeps a place on the screen, and one put wholly out of sight; one
  // that the screen cuts comes back whole on it.
  if (inner.width() <= room.width() && inner.height() <= room.height() &&
      (room.contains(inner) || !room.intersects(inner)))
    return inner;
  return keptOnScreen(window, inner);
}

void keepTitleBarVisible(QWidget& window) {
  if (!window.isWindow() || window.frameGeometry() == window.geometry()) return;
  // The frame is reckoned from the inner area the program placed and the frame's margins: the
  // frame's own position can still be the window manager's first guess when the window is
  // first activated.
  const QRect inner = window.geometry();
  const QRect frame = inner.marginsAdded(windowFrameMargins(window));
  const QRect screen = availableAround(window, QPoint(frame.center().x(), std::max(frame.top(), 0)));
  if (screen.isEmpty() || !screen.intersects(QRect(frame.left(), screen.top(), frame.width(), 1))) return;
  // The frame's top and left edges stay on the screen (a window placed at the screen's corner
  // would otherwise lose its frame's border there).
  const QPoint shift(std::max(0, screen.left() - frame.left()), std::max(0, screen.top() - frame.top()));
  if (!shift.isNull()) window.setGeometry(inner.translated(shift));
}

void setBackColour(QWidget& w, std::uint32_t colour) {
  QPalette p = w.palette();
  const QColor c = toQColor(colour);
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::Button, c);
  w.setPalette(p);
  // A back colour makes the control opaque: a translucent label would keep whatever was
  // painted under it (black offscreen, stale pixels on a display) instead of the colour.
  w.setAttribute(Qt::WA_TranslucentBackground, false);
  w.setAttribute(Qt::WA_NoSystemBackground, false);
  w.setAutoFillBackground(true);
}

void setForeColour(QWidget& w, std::uint32_t colour) {
  QPalette p = w.palette();
  const QColor c = toQColor(colour);
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  w.setPalette(p);
}

}  // namespace platform
