#pragma once
// A scripted Dialogs for tests: records every text shown and returns planned answers in
// order (OK, or the first button, when nothing is planned).

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "model/dialogs.h"

namespace model {
class Session;
}

namespace testing_support {

class RecordingDialogs : public model::Dialogs {
 public:
  struct Shown {
    std::string text;
    std::string title;
    model::Buttons buttons;
  };

  model::Answer message(const std::string& text, model::Buttons buttons, const std::string& title,
                        model::Icon icon) override;
  std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) override;
  model::FileDialogResult fileDialog(const model::FileDialogRequest& request) override;
  std::optional<std::uint32_t> chooseColour(std::uint32_t initial) override;

  std::deque<model::Answer> answers;
  std::deque<std::optional<std::string>> inputs;
  std::deque<model::FileDialogResult> files;
  std::deque<std::optional<std::uint32_t>> colours;

  std::vector<Shown> shown;
  // Called with each message's text as it is shown, before its answer is given.
  std::function<void(const std::string&)> onMessage;
  std::vector<model::FileDialogRequest> fileRequests;

  std::vector<std::string> texts() const;

  // Fails the test when a dialog comes while this session holds a lock of the base: every
  // other workstation would wait for the user with it.
  void watchLocksOf(const model::Session& s) { lockOwner_ = &s; }

 private:
  void expectNoLockHeld(const std::string& what) const;
  const model::Session* lockOwner_ = nullptr;
};

}  // namespace testing_support
