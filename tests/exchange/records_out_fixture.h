#pragma once
// Records that leave a base and come back: a base of three records (name, ID, registration
// date, export number) in a shared base folder, open on a workstation whose export folder
// "Out" exists beside it; more workstations open the same base.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/base_loading.h"
#include "model/loading_fixture.h"

namespace records_out_fixture {

namespace fs = std::filesystem;
using loading_fixture::Workstation;

inline double day(int y, int m, int d) { return model::dayNumber(y, m, d); }

struct RecordsBase : loading_fixture::LoadingTest {
  std::string out = dir.file("Out");
  std::unique_ptr<Workstation> a;

  void SetUp() override {
    LoadingTest::SetUp();
    fs::create_directories(out);
    base_fixture::smallBase(3, 3, 2)
        .param(1, "Номер", model::ParamType::Text)
        .param(2, "Дата", model::ParamType::Date)
        .param(3, "Отправка", model::ParamType::Number)
        .names({"Иванов", "Петров", "Сидоров"})
        .texts(1, {"12/345", "AB-CD", "12/3"})
        .numbers(2, {day(2020, 3, 5), day(2021, 1, 2), day(2022, 12, 31)})
        .write(
            basePath, model::Paths("/nonexistent-root"), [] { return loading_fixture::kNow; },
            [](model::Session& s) { s.baseSettings.NoSaveBackup = 1; });
    a = open();
  }
  // One more workstation on the base.
  std::unique_ptr<Workstation> open() {
    auto w = std::make_unique<Workstation>(dir);
    fs::create_directories(w->s->paths().programFolder());
    w->open(basePath);
    w->s->baseSettings.ArchiveNumberColumn = 3;
    w->s->baseSettings.NetworkExportFolder = out;
    w->s->formats.decimalSeparator = ',';
    w->s->formats.dateSeparator = '/';  // the collector reads dd.mm.yy whatever the locale
    w->dialogs.shown.clear();
    return w;
  }
  model::Session& s() { return *a->s; }
  std::string journal() { return fs::exists(stem(".izm")) ? testing_support::readBytes(stem(".izm")) : std::string(); }
  // Every file below the export folder, relative to it; folders end with "/".
  std::vector<std::string> files() {
    std::vector<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(out))
      all.push_back(fs::relative(e.path(), out).string() + (e.is_directory() ? "/" : ""));
    std::sort(all.begin(), all.end());
    return all;
  }
};

}  // namespace records_out_fixture
