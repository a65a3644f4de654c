#include "documents/forms/WindowDocumentHosts.h"

#include "platform/form.h"

namespace documents {

void WindowDocumentHosts::showOwnFormatDocument(const std::string& caption) {
  if (!platform::ShowFormByCode(s_, 51)) return;
  if (platform::Form* w = platform::windowsOf(s_).find("ANKE_ZRT2")) w->setCaption(caption);
}

}  // namespace documents
