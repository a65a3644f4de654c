#pragma once
// Small builders shared by the picture windows: command labels with their hover look, and the
// picture of the model drawn into an image control.

#include <functional>
#include <string>
#include <vector>

#include "services/picture_store.h"
#include "platform/fonts.h"
#include "services/placement.h"
#include "platform/controls.h"
#include "platform/more_controls.h"

namespace pictures {

// How a command label answers the mouse over it.
enum class HoverLook {
  None,  // no look of its own
  Bold,  // bold once the mouse is over it
  Full,  // bold with a single border once the mouse is over it, sunken while a button is held
};

// A command label. Its look stays until clearLooks takes it off (a move over its background).
platform::Label* commandLabel(QWidget* parent, const std::string& caption, int left, int top, int width, int height,
                              std::function<void()> onClick, HoverLook look = HoverLook::Full);
// A frame behind a command label, black until the mouse is over the label, which then turns
// bold and lights the frame light grey (both stay until the strip's background takes them off).
platform::Shape* litFrame(QWidget* parent, platform::Label& label, int left, int top, int width, int height);
// Takes the hover look off: normal weight, no border, flat.
void clearLooks(const std::vector<platform::Label*>& labels);
using platform::setBold;
// The picture shown in an image control (none: the control empty).
void showPicture(platform::ImageBox& box, const services::Picture& picture, bool stretch);
// A window moved and sized to r.
void showWindowAt(QWidget& window, const services::TwipsRect& r);

}  // namespace pictures
