#pragma once
// What opening a base asks of the windows: the main window's menu items, the recovery
// window, the password window, unloading the card, and the documents table of old bases.
// The windows install their own implementation; the default does nothing, and tests
// record the calls.

#include <string>

namespace model {

class Session;

class LoadHooks {
 public:
  virtual ~LoadHooks() = default;

  // A control of a window by "FORM.control" or "FORM.control(index)".
  virtual void setControlVisible(const std::string& /*control*/, bool /*visible*/) {}
  virtual void setControlCaption(const std::string& /*control*/, const std::string& /*caption*/) {}
  // The main window laid out for an open base, and its menus of an open base shown.
  virtual void layOutForOpenBase() {}
  virtual void showOpenBaseMenus() {}

  // The recovery window, shown without waiting, when the base cannot be read and cannot be
  // restored from its automatic copy.
  virtual void showRecoveryWindow() {}
  // The password window, shown without waiting; it sets LoadFlags::PasswordTyped through
  // AcceptTypedPassword. While the opening waits, it shows the seconds left.
  virtual void showPasswordWindow() {}
  virtual void showPasswordSecondsLeft(double /*seconds*/) {}
  virtual void closePasswordWindow() {}

  // The record card is unloaded before another base is chosen.
  virtual void unloadCard() {}

  // Bases of older versions keep their documents table in a file of their own (".fdc"
  // beside the base); the documents subsystem reads it.
  virtual void LoadDocumentTable(Session& /*s*/) {}
};

}  // namespace model
