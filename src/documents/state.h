#pragma once
// The current document of a record and what its making leaves behind for the windows that
// follow it: the document chosen in a document menu, the print order of the own-format
// document, the template found, and the last history form written.

#include <cstdint>
#include <string>
#include <vector>

namespace documents {

struct DocumentState {
  // Set by a document menu before a document is made.
  std::int16_t DocumentIndex = 0;  // 1..20
  std::string DocumentName;
  std::string DocumentCaption;

  // Position n of the own-format document -> the parameter printed there (-1: none); element
  // 0 is never used. PrintOrderCount is the highest position taken.
  std::vector<int> PrintOrder;
  int PrintOrderCount = 0;
  // 1 once an own-format document was requested in this run.
  std::int16_t OwnDocRequested = 0;
  // 1 = the network error panel of the record text view is not shown again in this run.
  std::int16_t NetExportHintOff = 0;
  // 1 from a request of an own-format document to the next activation of its view.
  std::int16_t RecordTextExportPending = 0;

  // 1 while a fill shows the template's places instead of the record's values.
  std::int16_t ShowTemplatePlaces = 0;
  // The template found by the last CopyTemplate; empty when none.
  std::string TemplatePath;
  // The history form written last in this run.
  std::string HistoryDocumentPath;
};

}  // namespace documents
