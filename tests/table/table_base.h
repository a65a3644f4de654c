#pragma once
// A small base for the table editor's tests, in a session whose program folder is a
// temporary folder: parameters of every type the table shows, named records, menus of states.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/allocation.h"
#include "model/session.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace table_test {

using testing_support::num;
using testing_support::txt;

// The codes of the parameter types.
inline constexpr int kQuality = 1, kNumber = 2, kText = 3, kDate = 4, kPicture = 5;

struct TableBase {
  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  model::Session session{model::Paths(dir.path().string()), &dialogs};
  model::Base& base() { return session.base; }

  // Parameters 1..params cycle through quality, number, text, date, picture, dynamic number;
  // records 1..records are named "Запись <n>".
  explicit TableBase(int records = 30, int params = 12, int recordReserve = 100, int paramReserve = 18,
                     int menuRows = 5) {
    std::filesystem::create_directories(session.paths().programFolder());
    session.formats.decimalSeparator = ',';
    session.formats.dateSeparator = '.';
    session.storage.paths.BasePath = dir.file("baza.kvr");
    session.storage.paths.BaseName = "baza";
    testing_support::BaseBuilder built;
    built.counts(records, params, menuRows).reserves(recordReserve, paramReserve, 5);
    static constexpr std::int16_t kTypes[] = {0, 1, 5, 7, 3, 11};
    for (int p = 1; p <= params; ++p) {
      std::vector<std::string> states;
      for (int k = 1; k <= menuRows; ++k) states.push_back("П" + std::to_string(p) + "С" + std::to_string(k));
      built.param(p, "Пар" + std::to_string(p), kTypes[(p - 1) % 6]).states(p, states);
    }
    built.type(0, model::ParamType::Text);
    for (int r = 1; r <= records; ++r) built.value(0, r, txt("Запись " + std::to_string(r)));
    built.build(session);
    session.storage.BaseOpenForSave = num(1);
  }

  std::string settingsPath() const { return session.paths().programFolderSlash() + "bazaTEXBASE.ini"; }
};

}  // namespace table_test
