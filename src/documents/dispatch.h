#pragma once
// A request for a document of the current record: the own-format document (the record's
// values in the document's print order, shown in the record text view with network export),
// the Excel document, or both, each after the JSON export when the options ask for it.

namespace model {
class Session;
}
namespace services {
class Grid;
}

namespace documents {

class DocumentHosts;

// Works on CurrentRecord and the current document (DocumentIndex, DocumentName,
// DocumentCaption) as the document menus set them.
void PrintDispatch(model::Session& s, DocumentHosts& hosts);

// PrintOrder and PrintOrderCount from the document's line numbers (field 6), halves rounded to
// the even neighbour; without any, the default order 1, 2, ... for parameters 3.. is stored
// first. Then the record text view is shown with DocumentCaption.
void ShowOwnFormatDocument(model::Session& s, DocumentHosts& hosts);

// The column takes the grid's free width: when the grid's width less the other columns' widths
// exceeds 500 twips, the column gets that less 300.
void StretchGridColumn(services::Grid& grid, int gridWidth, int column);

}  // namespace documents
