#pragma once
// A scripted Dialogs for tests: records every text shown and returns planned answers in
// order (OK, or the first button, when nothing is planned).

#include <deque>
#include <string>
#include <vector>

#include "model/dialogs.h"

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
  std::vector<model::FileDialogRequest> fileRequests;

  std::vector<std::string> texts() const;
};

}  // namespace testing_support
