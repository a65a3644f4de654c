#pragma once
// What happens while a base is opened, told to the windows: the main window follows the
// load with its menus and captions, the password window and the recovery window open, the
// card closes before another base is chosen. The windows install their own implementation;
// the default does nothing, and tests record the events.

#include <string>

namespace model {

class Session;

class LoadHooks {
 public:
  virtual ~LoadHooks() = default;

  // LoadDatabase has begun: the main window no longer offers to create a base (COZD) and
  // offers to load this one automatically (mnuIZAGR).
  virtual void loadStarted() {}
  // The base and its journal are in memory: the table entries of the main window's menus
  // (MENU(1), lm3(1), pm3(1), lm33(1), fm3(1), Image7) are shown exactly when
  // tableEntriesShown, else hidden.
  virtual void baseRead(bool /*tableEntriesShown*/) {}
  // The load target is shown: the caption of the main window's submenu ZAG_V.
  virtual void loadTargetChanged(const std::string& /*caption*/) {}
  // OpenDatabase has opened a base: the main window hides its start picture (PicOpen), shows
  // the table entry of its big menu (pm3(1)) and the menus of an open base (PokMenu); with
  // simpleMainMenu it hides the big menu panel (PicMENU) and lays itself out for the toolbar
  // strip (rees) first.
  virtual void baseOpened(bool /*simpleMainMenu*/) {}

  // The base could not be read and cannot be restored from its automatic copy: the
  // recovery window is shown without waiting, and the load stops.
  virtual void recoveryNeeded() {}

  // The base has a password: the password window is shown without waiting, and told the
  // seconds left while the opening waits. Accepted, the window closes and the load target
  // opens; when the time runs out, the program ends.
  virtual void passwordRequested() {}
  virtual void passwordSecondsLeft(double /*seconds*/) {}
  virtual void passwordAccepted() {}
  virtual void passwordTimedOut() {}

  // The Open command has begun while the record card exists: the card is unloaded before
  // another base is chosen.
  virtual void openCommandStarted() {}

  // Bases of older versions keep their documents table in a file of their own (".fdc"
  // beside the base); the documents subsystem reads it, right after the base file. A failed
  // read sets the storage's ReadFailed: the base is then recovered as any base that could not
  // be read, and never saved with the table cut short.
  virtual void LoadDocumentTable(Session& /*s*/) {}
};

}  // namespace model
