/*
 * Collects the description of a base as counts, reserves and a list of steps, and touches no
 * session until build or write is called. Building allocates the arrays from the counts first and
 * then runs the steps in the order they were added, so a later step overwrites an earlier one. The
 * steps hold their own copies of names and values, so the caller's arguments need not outlive the
 * call. Writing builds into a session of its own and saves it, and the remaining helpers save a
 * session or set up its paths and folder.
 */
#include "support/base_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "model/allocation.h"
#include "model/base_file.h"
#include "support/recording_dialogs.h"

namespace testing_support {

BaseBuilder& BaseBuilder::counts(std::int32_t records, int params, int menuRows, int pages) {
  records_ = records;
  params_ = params;
  menuRows_ = menuRows;
  pages_ = pages;
  return *this;
}

BaseBuilder& BaseBuilder::type(int p, std::int16_t type) {
  return then([p, type](model::Session& s) { s.base.ParamTypes(p) = type; });
}

BaseBuilder& BaseBuilder::types(int first, const std::vector<std::int16_t>& types) {
  return then([first, types](model::Session& s) {
    for (std::size_t k = 0; k < types.size(); ++k) s.base.ParamTypes(first + static_cast<long>(k)) = types[k];
  });
}

BaseBuilder& BaseBuilder::param(int p, const std::string& name, std::int16_t type) {
  return then([p, name, type](model::Session& s) {
    s.base.ParamNames(p) = txt(name);
    s.base.ParamTypes(p) = type;
  });
}

BaseBuilder& BaseBuilder::stateNames(int p, const std::vector<std::string>& names) {
  return then([p, names](model::Session& s) {
    for (std::size_t k = 0; k < names.size(); ++k) s.base.StateNames(p, static_cast<long>(k + 1)) = txt(names[k]);
  });
}

// Adds two steps, the names and then the count, which is the number of names given. An empty list
// therefore sets the count to 0.
BaseBuilder& BaseBuilder::states(int p, const std::vector<std::string>& names) {
  stateNames(p, names);
  return then([p, n = names.size()](model::Session& s) { s.base.StateCounts(p) = static_cast<std::int16_t>(n); });
}

BaseBuilder& BaseBuilder::value(int p, std::int32_t r, model::Cell v) {
  // The step copies its cell into the table instead of moving it, so the same builder can build
  // more than one session.
  return then([p, r, cell = std::move(v)](model::Session& s) { s.base.ValueTable(p, r) = cell; });
}

BaseBuilder& BaseBuilder::numbers(int p, const std::vector<double>& values) {
  return then([p, values](model::Session& s) {
    for (std::size_t i = 0; i < values.size(); ++i) s.base.ValueTable(p, static_cast<long>(i + 1)) = num(values[i]);
  });
}

BaseBuilder& BaseBuilder::texts(int p, const std::vector<std::string>& values) {
  return then([p, values](model::Session& s) {
    for (std::size_t i = 0; i < values.size(); ++i)
      if (!values[i].empty()) s.base.ValueTable(p, static_cast<long>(i + 1)) = txt(values[i]);
  });
}

BaseBuilder& BaseBuilder::page(int page, const std::string& name, const std::vector<int>& params) {
  return then([page, name, params](model::Session& s) {
    s.base.PageNames(page) = name;
    // Positions start at 3: the list {7, 9} puts parameter 7 at position 3 and 9 at position 4.
    for (std::size_t j = 0; j < params.size(); ++j)
      s.base.PageColumns(static_cast<long>(3 + j), page) = static_cast<std::int16_t>(params[j]);
  });
}

BaseBuilder& BaseBuilder::saved() {
  return then([](model::Session& s) {
    // The count is read when the step runs, so a step that changes RecordCount has to be added
    // before this one.
    const std::int32_t n = s.base.RecordCount;
    s.storage.SavedRecordCount = s.storage.RecordsAtLoad = n;
    s.storage.LastRecordToSave = n;
    s.storage.SaveRange = {1, n};
    s.storage.BaseOpenForSave = num(1);
  });
}

BaseBuilder& BaseBuilder::then(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

// The counts and reserves have to be in place before AllocateAll, which sizes the arrays from
// them.
void BaseBuilder::allocate(model::Base& b) const {
  b.RecordCount = records_;
  b.ParamCount = static_cast<std::int16_t>(params_);
  b.MenuRowCount = static_cast<std::int16_t>(menuRows_);
  b.PageCount = static_cast<std::int16_t>(pages_);
  // A reserve of 0 is still a set value and is written. Only one that was never given leaves the
  // base's own.
  if (recordReserve_) b.RecordReserve = num(*recordReserve_);
  if (paramReserve_) b.ParamReserve = num(*paramReserve_);
  if (menuRowReserve_) b.MenuRowReserve = static_cast<std::int16_t>(*menuRowReserve_);
  model::AllocateAll(b);
}

void BaseBuilder::build(model::Session& s) const {
  allocate(s.base);
  for (const Step& step : steps_) step(s);
}

void BaseBuilder::write(const std::string& path, const model::Paths& root, model::Clock clock,
                        const Step& finish) const {
  // The session keeps a pointer to the dialogs, so they are declared first and destroyed after it.
  RecordingDialogs dialogs;
  model::Session s(root, &dialogs, std::move(clock));
  build(s);
  s.programSettings.BaseExtensionDot = ".kvr";
  // Runs last before the save, so it can change anything the steps or the extension line have set.
  // An empty function is skipped.
  if (finish) finish(s);
  saveBase(s, path);
}

// A failed assertion returns from this function only, so the calling test is marked as failed but
// goes on.
void saveBase(model::Session& s, const std::string& path) { ASSERT_TRUE(model::SaveDatabase(s, path, 2)) << path; }

// The extension is kept both with and without its dot. Folder "/d" with the default name and
// extension gives "/d/clinic" and "/d/clinic.kvr".
void setBasePaths(model::Session& s, const std::string& folder, const std::string& name, const std::string& ext) {
  model::BasePaths& p = s.storage.paths;
  s.programSettings.BaseExtension = ext;
  s.programSettings.BaseExtensionDot = "." + ext;
  p.BaseFolder = folder;
  p.BaseName = name;
  p.BasePathNoExt = folder + "/" + name;
  p.BasePath = p.BasePathNoExt + "." + ext;
  p.BackupFolder = p.BaseFolder;
}

// The member initialisers have already made the path, so only the folder itself is created here.
// The base file is not.
BaseFolder::BaseFolder() { std::filesystem::create_directories(folder); }

}  // namespace testing_support
