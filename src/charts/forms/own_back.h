#pragma once
// The back colour of a window or panel of the chart windows, which its buttons, text boxes
// and grids do not take on: they keep the system's colours.

#include <QPalette>
#include <QWidget>
#include <cstdint>

#include "platform/colours.h"

namespace charts::forms {

inline void setOwnBackColour(QWidget& w, std::uint32_t colour) {
  QPalette p = w.palette();
  p.setColor(QPalette::Window, platform::toQColor(colour));
  w.setPalette(p);
  w.setAutoFillBackground(true);
}

}  // namespace charts::forms
