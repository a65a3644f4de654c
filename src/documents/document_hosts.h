#pragma once
// What the documents ask of the windows: the record text view with network export (form code
// 51) shown with a caption, and the printing settings panel of the documents window. The
// default does nothing, so the documents work before those windows exist.

#include <string>

namespace documents {

class DocumentHosts {
 public:
  virtual ~DocumentHosts() = default;
  // Opens ANKE_ZRT2, which composes the own-format document from PrintOrder, with its caption.
  virtual void showOwnFormatDocument(const std::string& /*caption*/) {}
  // Makes A_PRINT's panel PicNP visible (loading the window hidden when it is not loaded).
  virtual void showPrintSettingsPanel() {}
};

}  // namespace documents
