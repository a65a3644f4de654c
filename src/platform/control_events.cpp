#include "platform/control_events.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "model/cp1251.h"
#include "platform/colours.h"
#include "platform/units.h"

namespace platform {

int shiftState(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
         (m & Qt::AltModifier ? 4 : 0);
}

int mouseButtons(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
         (b & Qt::MiddleButton ? 4 : 0);
}

int keyCodeOf(const QKeyEvent& e) {
  const int k = e.key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // same codes
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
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
  // Other keys: the code of the character they type, when it is a Latin letter or digit.
  const QString t = e.text().toUpper();
  if (t.size() == 1 && t[0].unicode() < 128 && t[0].isLetterOrNumber()) return t[0].unicode();
  return 0;
}

int keyAsciiOf(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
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

bool runKeyPress(const EventSource& source, const KeyHandlers& keys, const QKeyEvent& e,
                 int& replaced) {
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

void runMouse(const MouseHandler& handler, const QMouseEvent& e, double scaleX, double scaleY,
              double originX, double originY) {
  if (!handler) return;
  const int button = e.type() == QEvent::MouseMove ? mouseButtons(e.buttons())
                                                   : mouseButtons(e.button());
  const QPointF p = e.position();
  handler(button, shiftState(e.modifiers()), originX + p.x() * scaleX, originY + p.y() * scaleY);
}

namespace {
// A window's outer size includes its frame; a control's is its own.
QSize outerSize(const QWidget& w) { return w.isWindow() ? w.frameGeometry().size() : w.size(); }
QSize frameExtra(const QWidget& w) {
  return w.isWindow() ? w.frameGeometry().size() - w.size() : QSize(0, 0);
}
}  // namespace

int twipsLeft(const QWidget& w) { return pixelsToTwips(w.pos().x()); }
int twipsTop(const QWidget& w) { return pixelsToTwips(w.pos().y()); }
int twipsWidth(const QWidget& w) { return pixelsToTwips(outerSize(w).width()); }
int twipsHeight(const QWidget& w) { return pixelsToTwips(outerSize(w).height()); }

void setTwipsLeft(QWidget& w, int twips) { w.move(twipsToPixels(twips), w.pos().y()); }
void setTwipsTop(QWidget& w, int twips) { w.move(w.pos().x(), twipsToPixels(twips)); }
void setTwipsWidth(QWidget& w, int twips) {
  w.resize(std::max(0, twipsToPixels(twips) - frameExtra(w).width()), w.height());
}
void setTwipsHeight(QWidget& w, int twips) {
  w.resize(w.width(), std::max(0, twipsToPixels(twips) - frameExtra(w).height()));
}
void setTwipsGeometry(QWidget& w, int left, int top, int width, int height) {
  w.move(twipsToPixels(left), twipsToPixels(top));
  const QSize extra = frameExtra(w);
  w.resize(std::max(0, twipsToPixels(width) - extra.width()),
           std::max(0, twipsToPixels(height) - extra.height()));
}

void setBackColour(QWidget& w, std::uint32_t colour) {
  QPalette p = w.palette();
  const QColor c = toQColor(colour);
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::Button, c);
  w.setPalette(p);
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
