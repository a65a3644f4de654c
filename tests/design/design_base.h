#pragma once
// Bases for the questionnaire tests: a base in memory in its own session, and workstations
// that open one base file from a shared folder.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/base_loading.h"
#include "model/session.h"
#include "services/clipboard_tables.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace design_test {

using testing_support::num;
using testing_support::txt;

inline const model::LocalDateTime kNow{2026, 12, 15, 10, 0, 0};

struct FakeClipboard : services::TextClipboard {
  std::string contents;
  void clear() override { contents.clear(); }
  void setText(const std::string& t) override { contents = t; }
  std::string text() const override { return contents; }
};

// Parameters 1..params named "Пар<p>", quality with states "С<p>.<k>" on rows 1..states
// when p is odd, number when even; records 1..records named "Запись <r>", each quality
// parameter holding state (r - 1) % states + 1.
inline testing_support::BaseBuilder questionnaire(int records, int params, int paramReserve, int menuRows, int states,
                                                  int menuReserve = 20) {
  testing_support::BaseBuilder built;
  built.counts(records, params, menuRows).reserves(100, paramReserve, menuReserve);
  for (int p = 1; p <= params; ++p) {
    const bool quality = p % 2 == 1;
    built.param(p, "Пар" + std::to_string(p), quality ? model::ParamType::Quality : model::ParamType::Number);
    if (quality) {
      std::vector<std::string> names;
      for (int k = 1; k <= states; ++k) names.push_back("С" + std::to_string(p) + "." + std::to_string(k));
      built.states(p, names);
    }
    for (int r = 1; r <= records; ++r) built.value(p, r, quality ? num((r - 1) % states + 1) : num(p * 100 + r));
  }
  built.type(0, model::ParamType::Text);
  for (int r = 1; r <= records; ++r) built.value(0, r, txt("Запись " + std::to_string(r)));
  return built;
}

// A base in memory in a session of its own, with a program folder.
struct MemoryBase {
  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  FakeClipboard clipboard;
  model::Session session{model::Paths(dir.path().string()), &dialogs, [] { return kNow; }};
  model::Base& b() { return session.base; }

  explicit MemoryBase(const testing_support::BaseBuilder& built) {
    std::filesystem::create_directories(session.paths().programFolder());
    session.formats.decimalSeparator = ',';
    session.formats.numberInputSeparator = ',';
    built.build(session);
    session.storage.BaseOpenForSave = num(1);
  }
};

// A workstation with the base of a shared folder open.
struct Workstation {
  testing_support::RecordingDialogs dialogs;
  FakeClipboard clipboard;
  std::unique_ptr<model::Session> session;
  explicit Workstation(const std::string& root, const std::string& basePath) {
    session = std::make_unique<model::Session>(model::Paths(root), &dialogs, [] { return kNow; });
    auto& ps = session->programSettings;
    ps.BaseExtension = "kvr";
    ps.BaseExtensionDot = ".kvr";
    session->formats.decimalSeparator = ',';
    session->formats.numberInputSeparator = ',';
    std::filesystem::create_directories(session->paths().programFolder());
    session->baseSettings.NoSaveBackup = 1;
    session->storage.paths.BasePath = basePath;
    model::OpenDatabase(*session);
    session->baseSettings.NoSaveBackup = 1;
  }
  model::Session& s() { return *session; }
  model::Base& b() { return session->base; }
};

// A base file in a shared folder and the workstations that open it.
struct SharedBase {
  testing_support::BaseFolder folder;
  std::string root() const { return folder.dir.path().string(); }
  void write(testing_support::BaseBuilder built) {
    built.saved().write(
        folder.basePath, model::Paths(root()), [] { return kNow; },
        [](model::Session& s) { s.baseSettings.NoSaveBackup = 1; });
  }
  std::unique_ptr<Workstation> open() { return std::make_unique<Workstation>(root(), folder.basePath); }
};

}  // namespace design_test
