#include "platform/true_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <optional>

#include <xcb/xcb.h>

namespace platform {
namespace {

// The place of the window's top left corner on the screen, as the X server has it.
std::optional<QPoint> serverPlace(const QWidget& window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || window.internalWinId() == 0) return std::nullopt;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
  if (c == nullptr) return std::nullopt;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, static_cast<xcb_window_t>(window.internalWinId()), root, 0, 0), nullptr);
  if (r == nullptr) return std::nullopt;
  const QPoint at(r->dst_x, r->dst_y);
  std::free(r);
  return at;
}

class TruePlace : public QObject {
 public:
  explicit TruePlace(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_) {
      // Once shown the window has its window of the system, which alone hears that it is
      // on the screen.
      if (event->type() == QEvent::Show && window_.windowHandle() != nullptr)
        window_.windowHandle()->installEventFilter(this);
      else if (event->type() == QEvent::Move && event->spontaneous()) check();
    } else if (event->type() == QEvent::Expose && window_.windowHandle() != nullptr &&
               window_.windowHandle()->isExposed()) {
      check();
    }
    return false;
  }

 private:
  void check() {
    // Only a frameless window stands where its frame does; a frame's place is the window
    // manager's.
    if (!window_.isVisible() || !(window_.windowFlags() & Qt::FramelessWindowHint)) return;
    const std::optional<QPoint> at = serverPlace(window_);
    // Put where it stands: the X server keeps it there, and the window manager confirms it.
    if (at && *at != window_.pos()) window_.move(*at);
  }

  QWidget& window_;
};

}  // namespace

void keepTruePlace(QWidget& window) { new TruePlace(window); }

}  // namespace platform
