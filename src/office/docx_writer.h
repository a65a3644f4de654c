#pragma once
// A new .docx document of plain paragraphs, each text as it stands (blanks kept).

#include <string>
#include <vector>

namespace office {

// Written whole (a temporary file beside path, then renamed); false when it could not be.
bool writeNewDocument(const std::string& path, const std::vector<std::string>& paragraphs);

}  // namespace office
