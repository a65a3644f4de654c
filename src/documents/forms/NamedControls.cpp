/*
 * Lets window logic address controls by name, without knowing their classes. Controls enter
 * through add, and the other methods look them up with find. The window's own class name stands
 * for the window itself, and unknown names are ignored or give an empty result.
 */
#include "documents/forms/NamedControls.h"

#include "platform/controls.h"
#include "platform/placement_ui.h"

namespace documents {

// Stores a plain pointer and takes no ownership. A repeated name replaces the earlier entry.
QWidget* NamedControls::add(const std::string& name, QWidget* w) {
  w->setObjectName(QString::fromStdString(name));
  controls_[name] = w;
  return w;
}

QWidget* NamedControls::find(std::string_view name) const {
  if (name == window_.className()) return &window_;
  const auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

void NamedControls::place(std::string_view name, const services::TwipsRect& r) {
  if (name == window_.className()) {
    // For the window, -1 leaves that side as it is: {-1, -1, 9000, -1} changes only the width.
    if (r.left != -1) window_.setLeft(r.left);
    if (r.top != -1) window_.setTop(r.top);
    if (r.width != -1) window_.setWidth(r.width);
    if (r.height != -1) window_.setHeight(r.height);
    return;
  }
  if (QWidget* w = find(name)) platform::MoveControl(*w, r.left, r.top, r.width, r.height);
}

services::TwipsRect NamedControls::rectOf(std::string_view name) const {
  if (name == window_.className()) return {window_.Left(), window_.Top(), window_.Width(), window_.Height()};
  const QWidget* w = find(name);
  if (!w) return {};
  return {platform::twipsLeft(*w), platform::twipsTop(*w), platform::twipsWidth(*w), platform::twipsHeight(*w)};
}

void NamedControls::setVisible(std::string_view name, bool shown) {
  if (QWidget* w = find(name)) {
    w->setVisible(shown);
    // A control shown again may lie under its siblings, so it is also brought to the front.
    if (shown) w->raise();
  }
}

bool NamedControls::visible(std::string_view name) const {
  const QWidget* w = find(name);
  // isHidden looks at the control's own state, so one on a hidden panel can still count as
  // visible.
  return w && !w->isHidden();
}

void NamedControls::setCaption(std::string_view name, const std::string& text) {
  if (name == window_.className()) {
    window_.setCaption(text);
    return;
  }
  QWidget* w = find(name);
  if (auto* l = dynamic_cast<platform::Label*>(w)) {
    l->setCaption(text);
  } else if (auto* t = dynamic_cast<platform::TextBox*>(w)) {
    // Keeps a text set from code from being reported as typing.
    platform::Silently quiet(*t);
    t->setText(text);
  }
}

std::string NamedControls::caption(std::string_view name) const {
  const QWidget* w = find(name);
  if (const auto* l = dynamic_cast<const platform::Label*>(w)) return l->caption();
  if (const auto* t = dynamic_cast<const platform::TextBox*>(w)) return t->text();
  return {};
}

void NamedControls::setBox(std::string_view name, int value) {
  if (auto* b = dynamic_cast<platform::CheckBox*>(find(name))) {
    platform::Silently quiet(*b);
    // Any nonzero value ticks the box.
    b->setValue(value != 0 ? 1 : 0);
  }
}

void NamedControls::setBackColour(std::string_view name, std::uint32_t colour) {
  if (QWidget* w = find(name)) platform::setBackColour(*w, colour);
}

}  // namespace documents
