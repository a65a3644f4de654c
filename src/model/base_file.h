#pragma once
// The base file: a header line of 33 items, the sections in a fixed order (some only
// when the header says so, some only from a version on) and a trailer with the number of
// records written. SaveDatabase and ReadDatabase walk the same list of sections.

#include <cstdint>
#include <span>
#include <string>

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
std::span<const SectionCodec> BaseFileSections();

void writeBaseHeader(Session& s, ItemWriter& w, std::int32_t recordsWritten);
void readBaseHeader(Session& s, ItemReader& r);

// Writes the in-memory base to path as a whole base file. Modes: 0 = the records as last
// read or saved, the journal kept; 1 = recount, write everything and empty the journal and
// the record allocator; 2 = recount and write everything, the journal kept. Returns false
// when the file (or a backup copy, or the emptying of the journal) could not be written; the
// previous file then stays as it was. Does nothing, and returns true, when no base is in
// memory and ForceSave is not set.
bool SaveDatabase(Session& s, const std::string& path, int mode);

// The whole file as SaveDatabase writes it, for records SaveRange(0)..LastRecordToSave.
std::string BaseFileBytes(Session& s);

// Reads a whole base file into freshly allocated arrays. A file that cannot be read to its
// end, or whose trailer does not match, sets ReadFailed and keeps what was read.
void ReadDatabase(Session& s, const std::string& path);

// The numeric value of a variant: a number, or a text that reads as one; else 0.
double numericValue(const Cell& c);

}  // namespace model
