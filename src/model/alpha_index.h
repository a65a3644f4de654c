#pragma once
// The alphabetical index of the records by name, kept beside the base as "<base>.abc" so the
// search by name can list names by their beginning without sorting the base.

#include <cstdint>
#include <string>

#include "model/name_index_state.h"

namespace model {

class Session;

// Reads the index file when it exists, merges the records added since it was written and
// builds the letter table. Throws ReadError for a short or malformed file. Record numbers
// in the file outside 1..RecordCount are left out.
void LoadAlphaIndex(Session& s, const std::string& path);

// Writes the index file anew from RecordCount, NameIndexCount and NameIndex.
void SaveAlphaIndex(Session& s, const std::string& path);

// Rebuilds the letter table from NameIndex.
void buildNameIndexLetters(Session& s);

}  // namespace model
