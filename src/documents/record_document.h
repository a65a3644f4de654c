#pragma once
// The table editor's Word document of a record: an empty document named after the record's
// value of one parameter, in the folder that parameter's first sub-item names, made once and
// never replaced, then opened for the user.

#include <cstdint>
#include <optional>
#include <string>

namespace model {
class Session;
}

namespace documents {

// The document's path for a record: <sub-item 1 of q>/<value of q>.DOC, q = RecordDocumentParam(0),
// the name made safe; nullopt when the value is empty or the name would leave the folder.
std::optional<std::string> recordDocumentPath(const model::Session& s, std::int32_t record);

// Makes the record's document (exclusive create: an existing file is never replaced) and opens
// it; CurrentRecord := record. Every failure is told. True when a document was made.
bool MakeRecordDocument(model::Session& s, std::int32_t record);

// The content of a new document: an empty RTF text (Windows-1251), which word processors open
// whatever the file's extension.
extern const char* const kEmptyDocumentRtf;

}  // namespace documents
