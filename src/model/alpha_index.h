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

// The name of record changed in memory (typed, or replayed from the journal): the index takes
// it in before it is next searched or saved. Cheap; the index is reworked once for many names.
void noteNameChange(Session& s, std::int32_t record);

// Puts every record noted since at the place of its name as it is now: the record leaves its
// old place and comes back where its name sorts, when that name begins with a capital Cyrillic
// letter (the rule of the records merged at the load); the letter table follows. One pass over
// the index for all of them. While no index is in use (AutoSearchByName) the notes are dropped.
void keepNameIndexCurrent(Session& s);

}  // namespace model
