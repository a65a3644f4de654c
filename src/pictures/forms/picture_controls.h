#pragma once
// Small builders shared by the picture windows: command labels with the hover look, and the
// picture of the model drawn into an image control.

#include <functional>
#include <string>

#include "pictures/picture_store.h"
#include "services/placement.h"
#include "platform/controls.h"
#include "platform/more_controls.h"

namespace pictures {

// A command label: bold with a single border while the mouse is over it, sunken while a
// button is held on it.
platform::Label* commandLabel(QWidget* parent, const std::string& caption, int left, int top, int width,
                              int height, std::function<void()> onClick);
// The picture shown in an image control (none: the control empty).
void showPicture(platform::ImageBox& box, const Picture& picture, bool stretch);
// A window moved and sized to r.
void showWindowAt(QWidget& window, const services::TwipsRect& r);

}  // namespace pictures
