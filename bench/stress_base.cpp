/*
 * Fills a session's base with generated records, for the benchmarks to run on in memory or from
 * disk. One filler does the work: it sets up the parameter types first, then draws the cells to
 * match them from a generator that starts at the same seed on each call. The in-memory session is
 * built once and shared, while the file variant fills a session of its own, saves it and drops it.
 */
#include "stress_base.h"

#include <cstdint>
#include <memory>
#include <string>

#include "model/base_file.h"
#include "model/clock.h"
#include "support/base_builder.h"

namespace stress {
namespace {

// A small fixed generator, so every run builds the same base.
struct Lcg {
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  std::uint32_t next() {
    // Unsigned overflow wraps modulo 2^64, which is the generator's modulus. The low bits of such
    // a state repeat quickly, so only the top 31 are returned.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state >> 33);
  }
  // n must be positive, as zero would divide by zero; the result runs from 0 to n - 1.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};

const char* const kSurnames[] = {"Иванов",   "Петрова", "Сидоренко", "Ким",     "Кузнецов",
                                 "Смирнова", "Попов",   "Волкова",   "Лебедев", "Новикова"};
const char* const kWords[] = {"жалобы", "нет",  "гипертония", "контроль",         "повторно",
                              "норма",  "ОРВИ", "наблюдение", "без особенностей", "осмотр"};

}  // namespace

void makeStressBase(model::Session& s, int records, int params) {
  using namespace model;
  Base& b = s.base;
  testing_support::BaseBuilder().counts(records, params, 5, 3).reserves(100, 10, 10).allocate(b);

  b.ParamTypes(1) = ParamType::Text;
  b.ParamNames(1) = Cell::text("ID_№");
  b.ParamTypes(2) = ParamType::Date;
  b.ParamNames(2) = Cell::text("Дата регистрации");
  const std::int16_t mix[] = {ParamType::Quality, ParamType::Number, ParamType::Text,         ParamType::Date,
                              ParamType::Quality, ParamType::Number, ParamType::DynamicNumber};
  for (int p = 3; p <= params; ++p) {
    // The types repeat every seven parameters: 3 is a date, 4 quality, 5 a number, 6 dynamic, and
    // 8 is mix[1], a number again, which the statistics benchmark relies on.
    const std::int16_t type = mix[p % 7];
    b.ParamTypes(p) = type;
    b.ParamNames(p) = Cell::text("Параметр " + std::to_string(p));
    if (type == ParamType::Quality)
      for (int k = 1; k <= 5; ++k) b.StateNames(p, k) = Cell::text("вариант " + std::to_string(k));
    b.StateCounts(p) = type == ParamType::Quality ? 5 : 0;
  }

  Lcg rng;
  for (int i = 1; i <= records; ++i) {
    b.ValueTable(0, i) = Cell::text(std::string(kSurnames[rng.below(10)]) + " " + std::to_string(rng.below(1000)));
    b.ValueTable(1, i) = Cell::text("2026-" + std::to_string(i));
    b.ValueTable(2, i) = Cell::number(45000 + rng.below(2000));
    for (int p = 3; p <= params; ++p) {
      // An empty cell still uses up one draw, so changing this test shifts all later values.
      if (rng.below(10) == 0) continue;  // a tenth of the cells empty
      Cell& c = b.ValueTable(p, i);
      switch (b.ParamTypes(p)) {
        // The range must match the five states named above.
        case ParamType::Quality: c = Cell::number(1 + rng.below(5)); break;
        case ParamType::Number:
          c = rng.below(2) ? Cell::number(rng.below(300)) : Cell::number(rng.below(100000) / 100.0);
          break;
        case ParamType::Date: c = Cell::number(40000 + rng.below(7000)); break;
        case ParamType::Text: c = Cell::text(kWords[rng.below(10)]); break;
        default:
          c = Cell::text(std::to_string(rng.below(200)) + "\t" + std::to_string(45000 + rng.below(900)) + "\t" +
                         std::to_string(rng.below(200)) + "\t");
          break;
      }
    }
  }
  s.storage.SavedRecordCount = s.storage.RecordsAtLoad = s.storage.LastRecordToSave = records;
  s.storage.SaveRange = {1, records};
  s.storage.BaseOpenForSave = Cell::number(1);
}

model::Session& stressSession() {
  // Built once; later callers get the same session with whatever earlier benchmarks changed, such
  // as the record order after sorting.
  static std::unique_ptr<model::Session> s = [] {
    auto session = std::make_unique<model::Session>(model::Paths("/nonexistent-bench-root"));
    makeStressBase(*session, 100000, 200);
    return session;
  }();
  return *s;
}

std::string writeStressBase(const std::filesystem::path& dir, model::Dialogs& dialogs, int daysSinceChange,
                            int records) {
  // Throws when the directory cannot be made, so an empty result means only a failed save.
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "stress.kvr").string();
  model::Session s{model::Paths(dir.string()), &dialogs};
  makeStressBase(s, records);
  const model::LocalDateTime now = s.now();
  s.header.LastChangeDate = model::dayNumber(now.year, now.month, now.day) - daysSinceChange;
  s.baseSettings.NoSaveBackup = 1;
  s.storage.saveOptions.sync = false;
  return model::SaveDatabase(s, path, 0) ? path : std::string();
}

}  // namespace stress
