/*
 * Converts colour numbers to QColor and back. A system number is looked up in the application
 * palette at each call, so its result follows palette changes; converting back gives a plain
 * number, not the system one.
 */
#include "platform/colours.h"

#include <QApplication>
#include <QPalette>

namespace platform {

namespace {

QPalette::ColorRole roleOf(std::uint32_t index, QPalette::ColorGroup& group) {
  group = QPalette::Active;
  switch (index) {
    case 0x00: return QPalette::Button;
    case 0x01: return QPalette::Dark;
    case 0x02:
    case 0x0D: return QPalette::Highlight;
    case 0x09:
    case 0x0E: return QPalette::HighlightedText;
    case 0x04: return QPalette::Window;
    case 0x05: return QPalette::Base;
    case 0x06:
    case 0x15: return QPalette::Shadow;
    case 0x07: return QPalette::WindowText;
    case 0x08: return QPalette::Text;
    case 0x0F: return QPalette::Button;
    case 0x10: return QPalette::Dark;
    // The one index that leaves the Active group: 0x80000011 gives the palette's disabled text.
    case 0x11: group = QPalette::Disabled; return QPalette::Text;
    case 0x12: return QPalette::ButtonText;
    case 0x14: return QPalette::Light;
    case 0x16: return QPalette::Midlight;
    case 0x17: return QPalette::ToolTipText;
    case 0x18: return QPalette::ToolTipBase;
    // Indexes without a case, such as 0x03, fall back to the window background.
    default: return QPalette::Window;
  }
}

}  // namespace

QColor toQColor(std::uint32_t colour) {
  if (isSystemColour(colour)) {
    QPalette::ColorGroup group;
    const auto role = roleOf(colour & 0xFFu, group);
    return QApplication::palette().color(group, role);
  }
  // Red is the low byte: 0xFF8000 gives red 0, green 128, blue 255.
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// Alpha is dropped.
std::uint32_t fromQColor(const QColor& c) { return rgbNumber(c.red(), c.green(), c.blue()); }

}  // namespace platform
