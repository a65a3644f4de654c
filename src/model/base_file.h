#pragma once
// The base file: a header line of 33 items, the sections in a fixed order (some only
// when the header says so, some only from a version on) and a trailer with the number of
// records written. SaveDatabase and ReadDatabase walk the same list of sections.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/cell.h"

namespace model {

class Session;
class ItemWriter;
class ItemReader;

// One section of the file: how it is written and read, whether it is there.
struct SectionCodec {
  const char* name;
  void (*write)(Session&, ItemWriter&);
  void (*read)(Session&, ItemReader&);
  // Written and read only when this holds (null: always).
  bool (*present)(const Session&);
  // Files of older versions do not have the section.
  std::int16_t firstVersionRead;
};

// The sections between the header and the trailer, in file order.
std::span<const SectionCodec> baseFileSections();

void writeBaseHeader(Session& s, ItemWriter& w, std::int32_t recordsWritten);
void readBaseHeader(Session& s, ItemReader& r);

// Reads back into the base the texts of the sections that describe the base rather than its
// records (every section but the records and their flags, as describeSettings gives them),
// for the sections whose text is given.
void readSettingsSections(Session& s, const std::vector<std::optional<std::string>>& texts);

// Writes the in-memory base to path as a whole base file. Modes: 0 = the records as last
// read or saved, the journal kept; 1 = recount, write everything and empty the journal and
// the record allocator; 2 = recount and write everything, the journal kept. The file is
// replaced only once its new contents are on the disk; the previous file stays otherwise.
// In mode 1 the save runs under the journal lock: it first reads in what other workstations
// journaled since this one last read the journal, and empties the journal under a new
// generation. Returns false, writing nothing, when no base was read (and ForceSave is not
// set), when path has a companion's extension or that of a text base ("txt"), when a
// backup copy or the file cannot be written, when another workstation emptied the journal
// since this one read the base (the user is told to read it again) or the journal cannot be
// read in (told too). Returns false as well when the file was written but the journal or
// the allocator could not be emptied.
bool SaveDatabase(Session& s, const std::string& path, int mode);

// The whole file as SaveDatabase writes it, for records SaveRange(0)..LastRecordToSave.
std::string baseFileBytes(Session& s);

// Reads a whole base file into freshly allocated arrays. A file that cannot be read to its
// end, or whose trailer does not match, sets ReadFailed and keeps what was read; only a
// sound read leaves the base open for saving (BaseOpenForSave 1).
void ReadDatabase(Session& s, const std::string& path);

// The numeric value of a variant: a number, or a text that reads as one; else 0.
double numericValue(const Cell& c);

}  // namespace model
