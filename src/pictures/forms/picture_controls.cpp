#include "pictures/forms/picture_controls.h"

#include "platform/control_events.h"
#include "platform/picture_files.h"
#include "platform/placement_ui.h"

namespace pictures {

platform::Label* commandLabel(QWidget* parent, const std::string& caption, int left, int top, int width, int height,
                              std::function<void()> onClick) {
  auto* label = new platform::Label(parent);
  label->setCaption(caption);
  label->setAlignment(2);
  platform::setTwipsGeometry(*label, left, top, width, height);
  label->setBorderOnHover(true);
  label->onHover = [label](bool entered) {
    QFont f = label->font();
    f.setBold(entered);
    label->setFont(f);
  };
  label->mouse.onMouseDown = [label](int, int, double, double) { label->setFrameStyle(QFrame::Panel | QFrame::Sunken); };
  label->mouse.onMouseUp = [label](int, int, double, double) { label->setFrameStyle(QFrame::NoFrame); };
  label->onClick = std::move(onClick);
  return label;
}

void showPicture(platform::ImageBox& box, const Picture& picture, bool stretch) {
  box.setStretch(stretch);
  const QImage image = platform::imageOf(picture);
  if (image.isNull()) box.clearPicture();
  else box.setPicture(QPixmap::fromImage(image));
}

void showWindowAt(QWidget& window, const services::TwipsRect& r) {
  platform::MoveControl(window, r.left, r.top, r.width, r.height);
}

}  // namespace pictures
