#pragma once
// What the base's storage and the record card tell the main window: its caption after a
// full save, the busy pointer, the picture of the analysis menu item after a read, its
// journal timer and whether it is shown. The main window installs its own implementation;
// the default does nothing, and tests record the calls.

#include <string>

namespace model {

class ShellHooks {
 public:
  virtual ~ShellHooks() = default;

  virtual void setMainCaption(const std::string& /*caption*/) {}
  virtual void setBusyPointer(bool /*busy*/) {}
  virtual void showAnalysisMenuPicture() {}

  // The timer that polls the journal while the card is open.
  virtual void setJournalTimerEnabled(bool /*on*/) {}
  // The card that is the only data window hides the main window, and the program ends when
  // that card closes while the main window is hidden.
  virtual void hideMainWindow() {}
  virtual bool mainWindowHidden() const { return false; }

  // The save-as dialog has chosen a name: the main window hides its start picture (PicOpen).
  virtual void saveAsChosen() {}
  // A new empty base was created and opened: the main window lays itself out for an open
  // base (VID332, under MainLayoutBusy) and is shown.
  virtual void newBaseOpened() {}
  // A questionnaire from the clipboard was saved and read as the base: the main window lays
  // itself out for an open base and the questionnaire editor opens (form code 3).
  virtual void questionnaireInstalled() {}

  // The wait for the base while another workstation holds its lock: told as it goes on (what
  // waits, the whole seconds waited), and at its end, however it ended. It shows no message
  // and asks nothing: the program goes on processing the user's events meanwhile.
  virtual void baseLockWait(const std::string& /*what*/, int /*secondsWaited*/) {}
  virtual void baseLockWaitEnded() {}
};

}  // namespace model
