#pragma once
// The plain-text form of a whole base: the parameter types, the names, the menus of states
// and every record's values, without any settings, in the item encoding of the program's
// files. The export writes the body alone; the reader needs a head line of the counts and
// reserves before the body.

#include <functional>
#include <string>

#include "model/cell.h"

namespace model {

class Session;

// How a value shows in an export of displayed values (the record services' FormatValue).
using DisplayValue = std::function<Cell(const Session&, const Cell& value, int param)>;

// The modes of ExportTextBase: the values as stored, or as displayed.
inline constexpr int kTextBaseStored = 0;
inline constexpr int kTextBaseDisplayed = 1;

// True when path is a file that no text export may write over: the open base's file, a file
// with the base extension (copies of the base, other bases) or a companion's extension
// (journal, allocator, lock, name index, documents table, temporary file), or a settings
// file of the program folder.
bool isProtectedFromTextExport(const Session& s, const std::string& path);

// Writes the open base's body to path, which is created or replaced whole: the types line,
// the names line, the menu rows 0..MenuRowCount, an empty line, then one line per record with
// the values as stored (mode 0) or as display shows them (mode 1; as stored without display);
// any other mode writes no record lines. A protected target (isProtectedFromTextExport) is
// refused, and a failed write keeps the old file; both are told. Returns whether the file was written.
bool ExportTextBase(Session& s, int mode, const std::string& path, const DisplayValue& display = {});

// Reads the text base at path as the open base: a head line of its own with the record,
// parameter and menu-row counts and the three reserves, then the body. The file is read into
// a new base that replaces the open one only when the whole file was read; a file without
// that head line, or any other failure, is told with the file's name and leaves the open base
// as it was. The base's settings keep their values. Returns whether the base was replaced.
bool ReadTextBase(Session& s, const std::string& path);

}  // namespace model
