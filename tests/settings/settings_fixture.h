#pragma once
// Workstations over one base folder for the settings dialogs: a session each with recorded
// dialogs, a base of three records written on demand, the password prompt typed through the
// wait of the opening, and a host that records what the save-changes dialog asks of the
// windows around it.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/clock.h"
#include "model/journal.h"
#include "model/session.h"
#include "settings/base_password.h"
#include "settings/save_changes.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace settings_test {

namespace fs = std::filesystem;
using testing_support::num;
using testing_support::readBytes;
using testing_support::txt;

inline const model::LocalDateTime kNow{2026, 12, 15, 10, 0, 0};
inline const std::int32_t kToday = model::dayNumber(2026, 12, 15);

// The password prompt as the opening's wait runs it: a prompt loaded when the password is
// asked for, and one typed text (the box's text after a change) at each pause of the wait.
// Once the typing is done the user is taken to have given up: the wait ends as at its
// time-out, without waiting for it (each check of a text takes the password hash's time).
struct TypedPrompt : model::LoadHooks, model::EventPump {
  model::Session* s = nullptr;
  std::unique_ptr<settings::PasswordPrompt> prompt;
  std::deque<std::string> typing;
  std::vector<settings::PromptStep> steps;
  std::vector<std::string> events;
  int asked = 0;
  // The pauses of the wait once everything was typed.
  int pausesAfterTyping = 0;
  bool giveUpWhenDone = false;

  void passwordRequested() override {
    ++asked;
    events.push_back("requested");
    prompt = std::make_unique<settings::PasswordPrompt>(*s);
    prompt->Form_Load();
  }
  void passwordAccepted() override { events.push_back("accepted"); }
  void passwordTimedOut() override { events.push_back("timed out"); }
  void pause(std::chrono::milliseconds) override {
    if (!prompt) return;
    if (typing.empty()) {
      ++pausesAfterTyping;
      if (giveUpWhenDone) model::endPasswordWait(*s);
      return;
    }
    const std::string text = typing.front();
    typing.pop_front();
    steps.push_back(prompt->TPAROL_Change(text));
  }
};

// The windows around the save-changes dialog.
struct RecordingHost : settings::SaveChangesHost {
  std::vector<std::string> calls;
  std::function<void()> onPending;
  void tableWritePending() override {
    calls.push_back("pending");
    if (onPending) onPending();
  }
  void tableFollowBase() override { calls.push_back("follow"); }
  void closeCardAndDesign() override { calls.push_back("close"); }
};

// One workstation: a session over the shared folder, its prompt and its dialog's host.
struct Workstation {
  testing_support::RecordingDialogs dialogs;
  TypedPrompt typed;
  RecordingHost host;
  std::unique_ptr<model::Session> s;
  std::unique_ptr<settings::SaveChanges> dialog;

  explicit Workstation(const std::string& root) {
    s = std::make_unique<model::Session>(model::Paths(root), &dialogs, [] { return kNow; });
    typed.s = s.get();
    s->setLoadHooks(&typed);
    s->setEventPump(&typed);
    s->programSettings.BaseExtension = "kvr";
    s->programSettings.BaseExtensionDot = ".kvr";
    s->programSettings.ComputerNumber = 3;
    dialog = std::make_unique<settings::SaveChanges>(*s, host);
  }
  void open(const std::string& path, std::vector<std::string> typing = {}) {
    typed.typing.assign(typing.begin(), typing.end());
    typed.giveUpWhenDone = !typing.empty();
    // Nothing typed: the wait runs to its end.
    s->loadFlags.passwordWait = std::chrono::milliseconds(typing.empty() ? 200 : 60000);
    s->storage.paths.BasePath = path;
    model::OpenDatabase(*s);
  }
  model::Base& b() { return s->base; }
  std::vector<std::string> texts() const { return dialogs.texts(); }
};

struct SettingsTest : ::testing::Test, testing_support::BaseFolder {
  std::string root = dir.file("root");
  void SetUp() override { fs::create_directories(model::Paths(root).programFolder()); }

  // Three named records whose parameter 1 holds 10, 20, 30; parameter 2 a quality with two
  // states; last changed today unless told otherwise.
  void writeBase(const std::string& password = {}, std::int32_t lastChange = kToday) {
    testing_support::BaseBuilder()
        .counts(3, 2, 2)
        .reserves(100, 5, 10)
        .param(0, "ФИО", model::ParamType::Text)
        .param(1, "Сумма", model::ParamType::Number)
        .param(2, "Приём", model::ParamType::Quality)
        .states(2, {"Первичный", "Повторный"})
        .names({"Имя1", "Имя2", "Имя3"})
        .numbers(1, {10, 20, 30})
        .saved()
        .write(
            basePath, model::Paths("/nonexistent-root"), [] { return kNow; },
            [&](model::Session& s) {
              s.header.LastChangeDate = lastChange;
              s.baseSettings.NoSaveBackup = 1;
              s.baseSettings.BasePasswordCode = password;
            });
  }
  // A workstation with the base (written first when asked) open.
  std::unique_ptr<Workstation> opened(bool write = true) {
    if (write) writeBase();
    auto w = std::make_unique<Workstation>(root);
    w->open(basePath);
    EXPECT_EQ(w->s->loadFlags.BaseOpened, 1);
    return w;
  }
  std::string companion(const std::string& suffix) const { return folder + "/clinic" + suffix; }
  // The base as a fresh session reads it from the disk.
  std::unique_ptr<model::Session> onDisk() {
    auto fresh = std::make_unique<model::Session>(model::Paths("/nonexistent-root"));
    model::ReadDatabase(*fresh, basePath);
    return fresh;
  }
};

}  // namespace settings_test
