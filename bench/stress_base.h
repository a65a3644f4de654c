#pragma once
// A stress base for the benchmarks: records by parameters of mixed types (quality, number,
// text, date, dynamic), with names, IDs and registration dates as a card base has them.

#include <filesystem>
#include <string>

#include "model/session.h"

namespace stress {

// Fills the session's base with records x params cells (params >= 3), deterministically.
void makeStressBase(model::Session& s, int records = 100000, int params = 200);

// The stress base of records x 200 parameters written to dir/stress.kvr (created when missing)
// as changed today, or daysSinceChange days before, without backup copies; its path, or empty
// when the save failed.
std::string writeStressBase(const std::filesystem::path& dir, model::Dialogs& dialogs, int daysSinceChange = 0,
                            int records = 100000);

// One session holding the default stress base, made at the first call and kept for the run.
model::Session& stressSession();

}  // namespace stress
