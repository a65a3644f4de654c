#pragma once
// The list of the most recent bases: elements 40 to 45 of ProgramOptions, newest first, an
// empty element being an empty place. Paths are compared as exact, case-sensitive texts, and
// one path may stand in the list more than once. Every command that opens or creates a base
// puts it in by the same rule; the caller then saves the program settings.

#include <string>

namespace model {

struct ProgramSettings;

inline constexpr int kRecentBaseCount = 6;
inline constexpr int kFirstRecentOption = 40;

// The path of place k (0 the newest); empty for an empty place or a k outside the list.
std::string RecentBase(const ProgramSettings& settings, int k);

// Puts path first, moving every other place one down (the oldest is lost); no earlier place
// of the same path is removed. The main base (MainBasePath) is never put in. True when the
// list changed.
bool InsertRecentBase(ProgramSettings& settings, const std::string& path);

// Removes place k: the later places move up one and the last becomes empty. An empty place
// removes nothing (false).
bool DeleteRecentBase(ProgramSettings& settings, int k);

}  // namespace model
