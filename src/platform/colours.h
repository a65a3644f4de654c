#pragma once
// The system's colour numbers: &HBBGGRR for a plain colour, &H800000nn for the system
// colour nn (window background, button face, ...), taken from the application palette.

#include <QColor>
#include <cstdint>

namespace platform {

constexpr bool isSystemColour(std::uint32_t colour) { return (colour & 0xFF000000u) == 0x80000000u; }

namespace SystemColour {
constexpr std::uint32_t ScrollBars = 0x80000000u, Desktop = 0x80000001u, ActiveTitle = 0x80000002u, Menu = 0x80000004u,
                        Window = 0x80000005u, WindowFrame = 0x80000006u, MenuText = 0x80000007u,
                        WindowText = 0x80000008u, TitleText = 0x80000009u, Highlight = 0x8000000Du,
                        HighlightText = 0x8000000Eu, ButtonFace = 0x8000000Fu, ButtonShadow = 0x80000010u,
                        GrayText = 0x80000011u, ButtonText = 0x80000012u, ButtonHighlight = 0x80000014u,
                        DarkShadow = 0x80000015u, Light = 0x80000016u, InfoText = 0x80000017u, InfoBack = 0x80000018u;
}

// A colour number as a QColor; system colours come from the application's palette.
QColor toQColor(std::uint32_t colour);
// A QColor as &HBBGGRR.
std::uint32_t fromQColor(const QColor& colour);
constexpr std::uint32_t rgbNumber(int r, int g, int b) {
  return static_cast<std::uint32_t>(r & 0xFF) | static_cast<std::uint32_t>(g & 0xFF) << 8 |
         static_cast<std::uint32_t>(b & 0xFF) << 16;
}

}  // namespace platform
