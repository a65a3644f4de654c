#pragma once
// A small base for the table editor's tests, in a session whose program folder is a
// temporary folder: parameters of every type the table shows, named records, menus of states.

#include <filesystem>
#include <memory>
#include <string>

#include "model/allocation.h"
#include "model/session.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace table_test {

inline model::Cell num(double v) { return model::Cell::number(v); }
inline model::Cell txt(const std::string& v) { return model::Cell::text(v); }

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
    model::Base& b = session.base;
    b.RecordCount = records;
    b.RecordReserve = num(recordReserve);
    b.ParamCount = static_cast<std::int16_t>(params);
    b.ParamReserve = num(paramReserve);
    b.MenuRowCount = static_cast<std::int16_t>(menuRows);
    b.MenuRowReserve = 5;
    model::AllocateAll(b);
    static constexpr std::int16_t kTypes[] = {0, 1, 5, 7, 3, 11};
    for (int p = 1; p <= params; ++p) {
      b.ParamTypes(p) = kTypes[(p - 1) % 6];
      b.ParamNames(p) = txt("Пар" + std::to_string(p));
      for (int k = 1; k <= menuRows; ++k) b.StateNames(p, k) = txt("П" + std::to_string(p) + "С" + std::to_string(k));
      b.StateCounts(p) = static_cast<std::int16_t>(menuRows);
    }
    b.ParamTypes(0) = model::ParamType::Text;
    for (int r = 1; r <= records; ++r) b.ValueTable(0, r) = txt("Запись " + std::to_string(r));
    session.storage.BaseOpenForSave = num(1);
  }

  std::string settingsPath() const {
    return session.paths().programFolderSlash() + "bazaTEXBASE.ini";
  }
};

}  // namespace table_test
