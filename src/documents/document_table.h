#pragma once
// The documents table of a base: per document its name, its kinds and, per parameter, two
// places in its Excel template and a line in the own-format document. The table lives in
// model::Base; here its fields are read as the documents use them, and the ".fdc" file of
// older bases is read into it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/cell.h"

namespace model {
class Session;
}

namespace documents {

inline constexpr int kDocumentFields = 11;  // fields 0..10
inline constexpr int kLastDocument = 20;    // documents 0..20

// Fields of a document's entry for one parameter.
namespace Field {
constexpr int Name = 0;  // of parameter 0: the document's name
constexpr int FirstRow = 2;
constexpr int FirstColumn = 3;
constexpr int SecondRow = 4;
constexpr int SecondColumn = 5;
constexpr int PrintLine = 6;  // line of the own-format document
constexpr int OwnFormat = 7;  // of parameter 0: made in the own format
constexpr int Excel = 8;      // of parameter 0: filled into its Excel template
}  // namespace Field

// The number a field stands for: a number as it is, a text by the number it begins with (0
// when it begins with none), an empty cell 0.
double fieldNumber(const model::Cell& cell);
// The cell (field, document, parameter), or an empty cell outside the table.
const model::Cell& documentField(const model::Session& s, int field, int document, int param);
double documentNumber(const model::Session& s, int field, int document, int param);
std::string documentName(const model::Session& s, int document);

// Re-creates the table empty for ParamCapacity and fills it from <BasePathNoExt>.fdc when that
// file exists (older bases). The file holds two unused items, the last parameter n and then,
// parameter outermost, the eleven fields of documents 0..20. False when the file is shorter than
// it promises, unreadable, or names more parameters than the base holds: the cells read so far
// stay. An empty name of document 1 then reads "Document - DEMO".
bool LoadDocumentTable(model::Session& s);

// A template or form of this name in folder: the name must be one file name (no folder part,
// not "." or ".."); a file of exactly that name is taken first, else one whose name differs only
// in letter case. With the extensions given, stem + each extension is tried in that order, so
// that ".docx" can go before ".doc". nullopt when there is none.
std::optional<std::string> findNamedFile(const std::string& folder, std::string_view stem,
                                         const std::vector<std::string>& extensions);

// The extension of path (with its point) in lower case.
std::string lowerExtension(std::string_view path);

}  // namespace documents
