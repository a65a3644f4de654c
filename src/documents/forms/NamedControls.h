#pragma once
// The controls of a document window by their names, as the documents' logic reaches them:
// placed and measured in twips, shown, captioned, ticked and coloured without raising their
// events. The window's class name stands for the window itself.

#include <QWidget>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/form.h"
#include "services/placement.h"

namespace documents {

class NamedControls {
 public:
  explicit NamedControls(platform::Form& window) : window_(window) {}

  QWidget* add(const std::string& name, QWidget* w);
  // nullptr for a name the window has not.
  QWidget* find(std::string_view name) const;

  // -1 leaves a value as it is.
  void place(std::string_view name, const services::TwipsRect& r);
  services::TwipsRect rectOf(std::string_view name) const;
  void setVisible(std::string_view name, bool shown);
  bool visible(std::string_view name) const;
  // A label's caption, a text box's text, the window's caption.
  void setCaption(std::string_view name, const std::string& text);
  std::string caption(std::string_view name) const;
  void setBox(std::string_view name, int value);
  void setBackColour(std::string_view name, std::uint32_t colour);

 private:
  platform::Form& window_;
  std::map<std::string, QWidget*, std::less<>> controls_;
};

}  // namespace documents
