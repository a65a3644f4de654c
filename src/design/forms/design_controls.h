#pragma once
// Small builders of the design windows' controls: captions, framed caption buttons and the
// arrow step buttons, placed in twips.

#include <functional>
#include <map>
#include <string>

#include "platform/controls.h"

namespace design {

// The arrow glyphs of the step buttons: "3" left, "4" right, "5" up, "6" down, "43"
// narrower, "34" wider.
std::string arrowGlyph(const std::string& code);

// A caption that does not fit its box in its font takes the narrow face of the family, then
// smaller sizes down to 6 points, so that the whole of it shows inside the box.
void fitCaptionToBox(platform::Label& label);

platform::Label* makeCaption(QWidget* parent, const std::string& text, int left, int top, int width, int height = 260,
                             double fontSize = 8, bool bold = false);
platform::Label* captionButton(QWidget* parent, const std::string& text, int left, int top, int width, int height,
                               std::function<void()> onClick);
platform::Label* stepButton(QWidget* parent, const std::string& code, int left, int top, std::function<void()> onClick);
// The two step buttons of one setting side by side, 460 twips apart, kept in controls as
// name(first) and name(first + 1); a click passes the button's index to onStep.
void stepButtonPair(QWidget* parent, std::map<std::string, platform::Label*>& controls, const std::string& name,
                    const std::string& code0, const std::string& code1, int left, int top, int first,
                    const std::function<void(int index)>& onStep);

// The box shows text without raising its Change event; a text it shows already is left as
// it stands, caret and all.
void showText(platform::TextBox& box, const std::string& text);
void showText(platform::TextArea& box, const std::string& text);

}  // namespace design
