#include "design/forms/design_controls.h"

#include "platform/colours.h"
#include "platform/control_events.h"
#include "platform/fonts.h"

namespace design {

std::string arrowGlyph(const std::string& code) {
  std::string out;
  for (char c : code) {
    switch (c) {
      case '3': out += "◄"; break;
      case '4': out += "►"; break;
      case '5': out += "▲"; break;
      case '6': out += "▼"; break;
      default: out += c; break;
    }
  }
  return out;
}

platform::Label* makeCaption(QWidget* parent, const std::string& text, int left, int top, int width, int height,
                         double fontSize, bool bold) {
  auto* l = new platform::Label(parent);
  l->setCaption(text);
  l->setFont(platform::makeFont("Arial", fontSize, bold));
  l->setWordWrap(true);
  platform::setTwipsGeometry(*l, left, top, width, height);
  return l;
}

platform::Label* captionButton(QWidget* parent, const std::string& text, int left, int top, int width, int height,
                               std::function<void()> onClick) {
  platform::Label* l = makeCaption(parent, text, left, top, width, height, 8, true);
  static_cast<QLabel*>(l)->setAlignment(Qt::AlignCenter);
  l->setBorder(true);
  l->setTransparent(false);
  platform::setBackColour(*l, platform::SystemColour::ButtonFace);
  l->setCursor(Qt::PointingHandCursor);
  l->onClick = std::move(onClick);
  return l;
}

platform::Label* stepButton(QWidget* parent, const std::string& code, int left, int top,
                            std::function<void()> onClick) {
  const int width = code.size() > 1 ? 420 : 280;
  platform::Label* l = captionButton(parent, arrowGlyph(code), left, top, width, 260, std::move(onClick));
  l->setFont(platform::makeFont("Arial", 8));
  return l;
}

}  // namespace design
