#pragma once
// The documents' requests of the windows: the own-format document shown in the record text
// view with network export (form code 51) under its caption.

#include "documents/document_hosts.h"

namespace model {
class Session;
}

namespace documents {

class WindowDocumentHosts : public DocumentHosts {
 public:
  explicit WindowDocumentHosts(model::Session& s) : s_(s) {}
  void showOwnFormatDocument(const std::string& caption) override;
  void showPrintSettingsPanel() override;

 private:
  model::Session& s_;
};

}  // namespace documents
