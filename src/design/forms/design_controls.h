#pragma once
// Small builders of the design windows' controls: captions, framed caption buttons and the
// arrow step buttons, placed in twips.

#include <functional>
#include <string>

#include "platform/controls.h"

namespace design {

// The arrow glyphs of the step buttons: "3" left, "4" right, "5" up, "6" down, "43"
// narrower, "34" wider.
std::string arrowGlyph(const std::string& code);

// A caption that does not fit its box in its font takes the narrow face of the family, then
// smaller sizes down to 6 points, so that the whole of it shows inside the box.
void fitCaptionToBox(platform::Label& label);

platform::Label* makeCaption(QWidget* parent, const std::string& text, int left, int top, int width,
                         int height = 260, double fontSize = 8, bool bold = false);
platform::Label* captionButton(QWidget* parent, const std::string& text, int left, int top, int width,
                               int height, std::function<void()> onClick);
platform::Label* stepButton(QWidget* parent, const std::string& code, int left, int top,
                            std::function<void()> onClick);

}  // namespace design
