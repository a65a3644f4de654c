#pragma once
// The card's own Excel document: the card page shown filled into the template named after card
// page 0 (looked up by CopyTemplate), at the places of the page's positions, then shown, or
// printed and filed in the archive folder; and the refresh of the program folder's copies of
// the documents' templates from the base folder.

#include <vector>

namespace model {
class Session;
}
namespace services {
class Grid;
}

namespace documents {

// The Click of XL_SHABL(index): index 0 shows the document, another index prints and files it.
void XL_SHABL_Click(model::Session& s, int index);

// Fills TemplatePath with CurrentRecord at the places of CurrentCardPage's positions (0, 1 and 2
// always, then 3, 4, ... while they hold a parameter; rows 1..999, bad places skipped). True
// when a document was made.
bool EEEXL(model::Session& s, int index);

// The Click of Ме5: every named document's template of the base folder copied over the program
// folder's copy, its row of the document list (column 1) coloured cyan. The rows copied.
std::vector<int> RefreshTemplates(model::Session& s, services::Grid& documentList);

}  // namespace documents
