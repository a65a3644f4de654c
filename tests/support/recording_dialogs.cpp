/*
 * Answers dialogs from queues the test fills, one queue per kind of dialog, each used from the
 * front. A dialog first checks that the watched session holds no lock; an empty queue then falls
 * back to a default, so unplanned dialogs never block a test.
 */
#include "support/recording_dialogs.h"

#include <gtest/gtest.h>

#include "model/session.h"

namespace testing_support {

void RecordingDialogs::expectNoLockHeld(const std::string& what) const {
  // The failure is not fatal: the dialog still answers and the test runs on. Without watchLocksOf
  // nothing is checked.
  if (lockOwner_ && lockOwner_->holdsBaseLock()) ADD_FAILURE() << "a dialog while the base's lock is held: " << what;
}

model::Answer RecordingDialogs::message(const std::string& text, model::Buttons buttons, const std::string& title,
                                        model::Icon) {
  expectNoLockHeld(text);
  shown.push_back({text, title, buttons});
  // Runs before the queue is looked at, so the callback can still plan the answer to this very
  // message.
  if (onMessage) onMessage(text);
  if (!answers.empty()) {
    const auto a = answers.front();
    answers.pop_front();
    return a;
  }
  switch (buttons) {
    case model::Buttons::YesNo:
    case model::Buttons::YesNoCancel: return model::Answer::Yes;
    case model::Buttons::RetryCancel: return model::Answer::Retry;
    default: return model::Answer::Ok;
  }
}

std::optional<std::string> RecordingDialogs::input(const std::string& prompt, const std::string& title,
                                                   const std::string& defaultText) {
  expectNoLockHeld(prompt);
  shown.push_back({prompt, title, model::Buttons::OkCancel});
  // Unplanned input accepts the default text; a queued nullopt is handed back as it is.
  if (inputs.empty()) return defaultText;
  auto v = inputs.front();
  inputs.pop_front();
  return v;
}

model::FileDialogResult RecordingDialogs::fileDialog(const model::FileDialogRequest& request) {
  expectNoLockHeld(request.title);
  fileRequests.push_back(request);
  if (files.empty()) return {{}, request.filterIndex};
  auto v = files.front();
  files.pop_front();
  return v;
}

std::optional<std::uint32_t> RecordingDialogs::chooseColour(std::uint32_t initial) {
  expectNoLockHeld("colour");
  if (colours.empty()) return initial;
  auto v = colours.front();
  colours.pop_front();
  return v;
}

std::vector<std::string> RecordingDialogs::texts() const {
  std::vector<std::string> out;
  for (const auto& s : shown) out.push_back(s.text);
  return out;
}

}  // namespace testing_support
