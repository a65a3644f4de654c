#pragma once
// What the base's storage tells the main window: its caption after a full save, the busy
// pointer, the picture of the analysis menu item after a read. The main window installs
// its own implementation; the default does nothing, and tests record the calls.

#include <string>

namespace model {

class ShellHooks {
 public:
  virtual ~ShellHooks() = default;

  virtual void setMainCaption(const std::string& /*caption*/) {}
  virtual void setBusyPointer(bool /*busy*/) {}
  virtual void showAnalysisMenuPicture() {}
};

}  // namespace model
