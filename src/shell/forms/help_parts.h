#pragma once
// What the help windows share: the small pictures they draw rather than read from files
// (the close picture, the banner of the page viewer, the folding picture of a video panel,
// the film picture of the video window's strip), and the guard under which code moves or
// sizes a window without its resize handler running.

#include <QPixmap>
#include <QSize>
#include <cstdint>
#include <string>

#include "model/session.h"

namespace platform {
class Form;
class ImageBox;
class Label;
}  // namespace platform

namespace shell {

// Raises ResizeSuspended while it lives; the resize handlers return at once meanwhile.
class ResizeGuard {
 public:
  explicit ResizeGuard(model::Session& s) : flag_(s.windowOptions.ResizeSuspended), was_(flag_) { flag_ = 1; }
  ~ResizeGuard() { flag_ = was_; }
  ResizeGuard(const ResizeGuard&) = delete;
  ResizeGuard& operator=(const ResizeGuard&) = delete;

 private:
  std::uint8_t& flag_;
  std::uint8_t was_;
};

// A word-wrapping label of the help windows' font, in a text colour (&HBBGGRR).
platform::Label* helpLabel(QWidget* parent, const std::string& caption, double points, bool bold, std::uint32_t colour);
// The close picture of a window at left, top inside parent; a click unloads the window.
platform::ImageBox* addCloseImage(QWidget* parent, platform::Form& window, int left, int top);

// A label that paints its own back colour.
void makeOpaque(QWidget& label);

QPixmap closePicture(QSize size);
QPixmap bannerPicture(QSize size);
QPixmap foldingPicture(QSize size);
QPixmap filmPicture(QSize size);

}  // namespace shell
