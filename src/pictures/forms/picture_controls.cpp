/*
 * Builds the clickable labels and frames used by the picture windows and draws pictures and window
 * positions for them. Hover looks are switched on by a label's own handler, but leaving the label
 * does not switch them off; the owning window calls clearLooks when the mouse moves over the
 * background.
 */
#include "pictures/forms/picture_controls.h"

#include "platform/control_events.h"
#include "platform/fonts.h"
#include "platform/picture_files.h"
#include "platform/placement_ui.h"

namespace pictures {
namespace {
constexpr std::uint32_t kLitFrame = 0xC0C0C0;  // light grey
}  // namespace

platform::Label* commandLabel(QWidget* parent, const std::string& caption, int left, int top, int width, int height,
                              std::function<void()> onClick, HoverLook look) {
  auto* label = new platform::Label(parent);
  label->setCaption(caption);
  label->setAlignment(2);
  platform::setTwipsGeometry(*label, left, top, width, height);
  // Only entering is handled. Resetting on leave as well would defeat the rule that the look stays
  // until clearLooks.
  if (look != HoverLook::None)
    label->onHover = [label](bool entered) {
      if (entered) setBold(*label, true);
    };
  if (look == HoverLook::Full) {
    label->setBorderOnHover(true);
    platform::showPressedWhileHeld(*label);
  }
  label->onClick = std::move(onClick);
  return label;
}

platform::Shape* litFrame(QWidget* parent, platform::Label& label, int left, int top, int width, int height) {
  auto* frame = new platform::Shape(parent);
  platform::setTwipsGeometry(*frame, left, top, width, height);
  frame->setBorderColor(0);
  // The frame lets mouse events through and lies under the label, so it cannot take the label's
  // clicks.
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  frame->stackUnder(&label);
  // This assignment replaces a hover handler set by commandLabel, which is why bold is set again
  // here.
  label.onHover = [&label, frame](bool entered) {
    if (!entered) return;
    setBold(label, true);
    frame->setBorderColor(kLitFrame);
  };
  return frame;
}

void clearLooks(const std::vector<platform::Label*>& labels) {
  for (platform::Label* l : labels) {
    // Null entries are skipped, so an array of labels may be passed before it is completely
    // filled.
    if (!l) continue;
    setBold(*l, false);
    l->clearHover();
    l->setFrameStyle(QFrame::NoFrame);
  }
}

void showPicture(platform::ImageBox& box, const services::Picture& picture, bool stretch) {
  box.setStretch(stretch);
  const QImage image = platform::imageOf(picture);
  // A null image empties the box, so the previous picture does not remain on screen.
  if (image.isNull()) box.clearPicture();
  else box.setPicture(QPixmap::fromImage(image));
}

void showWindowAt(QWidget& window, const services::TwipsRect& r) {
  platform::MoveControl(window, r.left, r.top, r.width, r.height);
}

}  // namespace pictures
