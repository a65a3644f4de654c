#pragma once
// What every control shares: events raised by code as by the user (a setter raises the
// control's Click, Change or SelChange inside the call), a way to make a change silently,
// the key events with the system's key codes, mouse events in twips, and placement in twips.

#include <QMouseEvent>
#include <QWidget>
#include <cstdint>
#include <functional>

class QKeyEvent;

namespace platform {

class EventSource {
 public:
  bool eventsSilenced() const { return silenced_ > 0; }

 protected:
  // Calls handler when events are not silenced.
  template <class Handler, class... Args>
  void fire(const Handler& handler, Args&&... args) const {
    if (silenced_ == 0 && handler) handler(std::forward<Args>(args)...);
  }

 private:
  friend class Silently;
  int silenced_ = 0;
};

// While it lives, the control raises none of its events: for the changes made by code that
// must start nothing.
class Silently {
 public:
  explicit Silently(EventSource& source) : source_(source) { ++source_.silenced_; }
  ~Silently() { --source_.silenced_; }
  Silently(const Silently&) = delete;
  Silently& operator=(const Silently&) = delete;

 private:
  EventSource& source_;
};

// Shift state as the system's events pass it: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers);
// Mouse buttons: 1 left, 2 right, 4 middle.
int mouseButtons(Qt::MouseButtons buttons);
// The system's key code of a key (65.. for letters, 13 Enter, 37..40 arrows, 112.. F1..);
// 0 when it has none.
int keyCodeOf(const QKeyEvent& event);
// The character a key types as its Windows-1251 code (13 Enter, 8 Backspace, 27 Escape); 0
// when it types none.
int keyAsciiOf(const QKeyEvent& event);
// The Windows-1251 code as text.
QString charOfKeyAscii(int code);

// Key events: KeyDown and KeyUp may set the code to 0 to cancel the key; KeyPress may
// replace the character or drop it (0).
struct KeyHandlers {
  std::function<void(int& keyCode, int shift)> onKeyDown;
  std::function<void(int& keyAscii)> onKeyPress;
  std::function<void(int& keyCode, int shift)> onKeyUp;
};

// Runs KeyDown and KeyPress for a key press. Returns false when the key was cancelled or
// its character dropped; replaced holds the character to type instead (0 when unchanged).
bool runKeyPress(const EventSource& source, const KeyHandlers& keys, const QKeyEvent& event, int& replaced);
// Runs KeyUp; false when cancelled.
bool runKeyUp(const EventSource& source, const KeyHandlers& keys, const QKeyEvent& event);

// Mouse events from the user only: button, shift, x and y in twips (or the box's scale).
using MouseHandler = std::function<void(int button, int shift, double x, double y)>;
struct MouseHandlers {
  MouseHandler onMouseDown, onMouseUp, onMouseMove;
};
void runMouse(const MouseHandler& handler, const QMouseEvent& event, double scaleX = 15, double scaleY = 15,
              double originX = 0, double originY = 0);

// A widget that passes the user's mouse to MouseDown, MouseMove and MouseUp handlers (never
// raised by code) and runs afterRelease once the button is let go.
template <class W>
class WithUserMouse : public W, public EventSource {
 public:
  using W::W;
  MouseHandlers mouse;

 protected:
  virtual void afterRelease(const QMouseEvent&) {}
  void mousePressEvent(QMouseEvent* e) override {
    if (!eventsSilenced()) runMouse(mouse.onMouseDown, *e);
    W::mousePressEvent(e);
    e->accept();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!eventsSilenced()) runMouse(mouse.onMouseMove, *e);
    W::mouseMoveEvent(e);
    // The move is this control's own: the panel or window under it hears nothing (a window's
    // move handler takes hover marks off, which would clear the mark of the control itself).
    e->accept();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    W::mouseReleaseEvent(e);
    if (!eventsSilenced()) runMouse(mouse.onMouseUp, *e);
    afterRelease(*e);
    e->accept();
  }
};

// Position and size in twips of any control or window. A window's are those of its inner
// area, without the frame the window manager adds; a window placed by code keeps room for its
// title bar on the screen.
int twipsLeft(const QWidget& w);
int twipsTop(const QWidget& w);
int twipsWidth(const QWidget& w);
int twipsHeight(const QWidget& w);
void setTwipsLeft(QWidget& w, int twips);
void setTwipsTop(QWidget& w, int twips);
void setTwipsWidth(QWidget& w, int twips);
void setTwipsHeight(QWidget& w, int twips);
void setTwipsGeometry(QWidget& w, int left, int top, int width, int height);

// The frame the window manager puts around a window, in pixels: the window's own once it has
// been shown, before that another shown window's; none where there is no window manager.
QMargins windowFrameMargins(const QWidget& window);
// A window's inner top left in pixels moved, where needed, so that its title bar (and at the
// screen's left edge its border) stays on the screen.
QPoint withFrameOnScreen(const QWidget& window, int left, int top);
// A window's inner area in pixels moved, and shrunk where it is larger, so that the window
// and its frame lie on the screen.
QRect keptOnScreen(const QWidget& window, QRect inner);
// The same for a window larger than the screen or cut by its edge: one that fits keeps its
// place on the screen, or wholly off it where the program put it out of sight.
QRect fittedToScreen(const QWidget& window, QRect inner);
// Moves a shown window back whose frame the window manager put above or left of the screen.
void keepTitleBarVisible(QWidget& window);

// Back and text colours of a control as colour numbers (&HBBGGRR or a system colour).
void setBackColour(QWidget& w, std::uint32_t colour);
void setForeColour(QWidget& w, std::uint32_t colour);

}  // namespace platform
