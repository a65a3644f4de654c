#pragma once
// The base's named-sets file: a record and a card page remembered under a name, one line a
// set. The file names its records as the base file does; while commands have moved the rows
// (see file_numbering.h) the full save renumbers it with the base.

#include <string>
#include <string_view>
#include <vector>

namespace model {

class Session;
class FileNumberLookup;

// One set, as the list of the sets window holds it.
struct NamedSet {
  std::string number;  // the set's place when the list was read or the set added
  std::string name;
  std::string record;
  std::string page;
  bool operator==(const NamedSet&) const = default;
};

// The base file's path without its extension, then ".opl".
std::string namedSetsPath(const Session& s);

// The file's lines: the name quoted (a double quote in it is stored as an apostrophe, as in
// every text file of the program), the record and the page as whole numbers; Windows
// Cyrillic, CR LF after each line.
std::string namedSetsBytes(const std::vector<NamedSet>& sets);
// The sets of the file's bytes, numbered 1, 2, … in file order. A line that cannot be read
// is skipped and counted in skipped.
std::vector<NamedSet> parseNamedSets(std::string_view bytes, int& skipped);

// The record of a set as a whole number (0 when the text holds none).
int namedSetNumber(const std::string& text);

// The full save of a base whose rows were moved: each set's record becomes the row it lies in
// now (the record's number in the file being written), and a set of a deleted record leaves
// the file. False when the file could not be read or written (it is then as it was).
bool renumberNamedSetsFile(Session& s, const FileNumberLookup& lookup);

}  // namespace model
