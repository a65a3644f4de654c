#pragma once
// Small bases for the tests and benchmarks, described in a few calls and built into a
// session: the counts and reserves the arrays are allocated from, parameters with their
// types and states, records with their values, card pages, and the storage state of a base
// just read from its file. A base folder of its own in a temporary folder, and a base
// written there in full.
//
//   BaseBuilder().counts(3, 2, 2).recordReserve(100)
//       .param(1, "Сумма", ParamType::Number).states(2, {"Приём", "Осмотр"})
//       .names({"Имя1", "Имя2", "Имя3"}).build(session);

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/cell.h"
#include "model/session.h"
#include "support/temp_dir.h"

namespace testing_support {

inline model::Cell num(double v) { return model::Cell::number(v); }
inline model::Cell txt(const std::string& v) { return model::Cell::text(v); }

class BaseBuilder {
 public:
  using Step = std::function<void(model::Session&)>;

  // The counts, and the reserves beyond them; a reserve left unset keeps the base's own.
  BaseBuilder& records(std::int32_t n) { return set(records_, n); }
  BaseBuilder& params(int n) { return set(params_, n); }
  BaseBuilder& menuRows(int n) { return set(menuRows_, n); }
  BaseBuilder& pages(int n) { return set(pages_, n); }
  BaseBuilder& recordReserve(double n) { return set(recordReserve_, n); }
  BaseBuilder& paramReserve(double n) { return set(paramReserve_, n); }
  BaseBuilder& menuRowReserve(int n) { return set(menuRowReserve_, n); }
  BaseBuilder& counts(std::int32_t records, int params, int menuRows, int pages = 0);
  BaseBuilder& reserves(double records, double params, int menuRows) {
    return recordReserve(records).paramReserve(params).menuRowReserve(menuRows);
  }

  // What is set after the allocation, in the order of the calls.
  BaseBuilder& type(int p, std::int16_t type);
  // The types of parameters first, first + 1, ...
  BaseBuilder& types(int first, const std::vector<std::int16_t>& types);
  BaseBuilder& param(int p, const std::string& name, std::int16_t type);
  // States from menu row 1 on: the names alone, or the names and the state count.
  BaseBuilder& stateNames(int p, const std::vector<std::string>& names);
  BaseBuilder& states(int p, const std::vector<std::string>& names);
  BaseBuilder& value(int p, std::int32_t r, model::Cell v);
  // Parameter p of records 1, 2, ...; an empty text leaves its cell empty.
  BaseBuilder& numbers(int p, const std::vector<double>& values);
  BaseBuilder& texts(int p, const std::vector<std::string>& values);
  // The names of records 1, 2, ... (parameter 0).
  BaseBuilder& names(const std::vector<std::string>& names) { return texts(0, names); }
  // A card page: its name and the parameters at its positions 3, 4, ...
  BaseBuilder& page(int page, const std::string& name, const std::vector<int>& params);
  // Every record saved, as a base just read from its file.
  BaseBuilder& saved();
  // Anything else.
  BaseBuilder& then(Step step);

  // The counts and reserves set and every array allocated, nothing else.
  void allocate(model::Base& b) const;
  // Allocated, then every step applied.
  void build(model::Session& s) const;
  // Built into a fresh session over the program root whose base extension is "kvr",
  // finished by `finish`, and saved in full to path.
  void write(const std::string& path, const model::Paths& root, model::Clock clock, const Step& finish = {}) const;

 private:
  template <class Field, class Value>
  BaseBuilder& set(Field& field, Value value) {
    field = value;
    return *this;
  }

  std::int32_t records_ = 0;
  int params_ = 0, menuRows_ = 0, pages_ = 0;
  std::optional<double> recordReserve_, paramReserve_;
  std::optional<int> menuRowReserve_;
  std::vector<Step> steps_;
};

// A full save of the session's base to path.
void saveBase(model::Session& s, const std::string& path);

// The paths the opening of a base derives, for base `name` in folder: the copies go to the
// same folder unless told otherwise.
void setBasePaths(model::Session& s, const std::string& folder, const std::string& name = "clinic",
                  const std::string& ext = "kvr");

// A base folder "Data" in a temporary folder, and its base "clinic.kvr" (not written).
struct BaseFolder {
  TempDir dir;
  std::string folder = dir.file("Data");
  std::string basePath = folder + "/clinic.kvr";
  BaseFolder();
};

}  // namespace testing_support
