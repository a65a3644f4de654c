/*
 * Writes a small base to disk and opens it in separate sessions, so that what one session saves
 * can be checked in the next. settingsBase describes the content, SharedBase::write puts it into
 * the folder, and SharedBase::open returns a Workstation whose constructor runs the whole opening.
 * write comes before open, because the opening reads the file at the same base path.
 */
#pragma once
// Bases for the settings tests: a base file in a shared folder and the workstations that
// open it, each with its own program folder and recorded dialogs.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/clock.h"
#include "model/program_settings.h"
#include "model/session.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace section_test {

using testing_support::num;
using testing_support::txt;

inline const model::LocalDateTime kNow{2026, 12, 15, 10, 0, 0};

// Parameters: 1 ID, 2 date, 3 quality "Врач" with three states, 4 number, 5 text; records
// named by the list given.
inline testing_support::BaseBuilder settingsBase(const std::vector<std::string>& names) {
  testing_support::BaseBuilder b;
  const auto n = static_cast<std::int32_t>(names.size());
  b.counts(n, 5, 3, 1).reserves(100, 10, 10);
  b.param(0, "ФИО", model::ParamType::Text).param(1, "ID_№", model::ParamType::Text);
  b.param(2, "Дата", model::ParamType::Date).param(3, "Врач", model::ParamType::Quality);
  b.param(4, "Вес", model::ParamType::Number).param(5, "Примечание", model::ParamType::Text);
  b.states(3, {"Иванов", "Петров", "Сидоров"});
  b.names(names);
  // IDs follow the record number, which counts from 1: the second record gets "26-2".
  for (std::int32_t r = 1; r <= n; ++r) b.value(1, r, txt("26-" + std::to_string(r)));
  b.page(0, "Основное", {3, 4, 5});
  // Changed today: no opening folds the base.
  b.then([](model::Session& s) { s.header.LastChangeDate = model::dayNumber(2026, 12, 15); });
  return b;
}

// dialogs stands before session because the session holds a pointer to it: members are destroyed
// in reverse order, so the session goes first.
struct Workstation {
  testing_support::RecordingDialogs dialogs;
  std::unique_ptr<model::Session> session;
  Workstation(const std::string& root, const std::string& basePath) {
    session = std::make_unique<model::Session>(model::Paths(root), &dialogs, [] { return kNow; });
    auto& ps = session->programSettings;
    ps.BaseExtension = "kvr";
    ps.BaseExtensionDot = ".kvr";
    std::filesystem::create_directories(session->paths().programFolder());
    session->baseSettings.NoSaveBackup = 1;
    session->storage.paths.BasePath = basePath;
    // No password is typed here, so an opening that asks for one runs this wait to its end; a
    // short wait keeps such tests quick.
    session->loadFlags.passwordWait = std::chrono::milliseconds(20);
    model::OpenDatabase(*session);
  }
  model::Session& s() { return *session; }
  model::Base& b() { return session->base; }
};

struct SharedBase {
  testing_support::BaseFolder folder;
  std::string root(int workstation = 0) const {
    return folder.dir.path().string() + "/ws" + std::to_string(workstation);
  }
  void write(testing_support::BaseBuilder built) {
    std::filesystem::create_directories(root());
    built.saved().write(
        folder.basePath, model::Paths(root()), [] { return kNow; },
        [](model::Session& s) { s.baseSettings.NoSaveBackup = 1; });
  }
  // Two calls with the same number give two sessions over one program folder, so the second finds
  // what the first wrote there.
  std::unique_ptr<Workstation> open(int workstation = 0) {
    std::filesystem::create_directories(root(workstation));
    return std::make_unique<Workstation>(root(workstation), folder.basePath);
  }
};

}  // namespace section_test
