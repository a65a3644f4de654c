/*
 * Passes two requests of the document logic to the session's windows; a request ends without a
 * message when its window cannot be shown, found or loaded.
 */
#include "documents/forms/WindowDocumentHosts.h"

#include <QMetaObject>

#include "platform/form.h"

namespace documents {

void WindowDocumentHosts::showOwnFormatDocument(const std::string& caption) {
  if (!platform::ShowFormByCode(s_, 51)) return;
  if (platform::Form* w = platform::windowsOf(s_).find("ANKE_ZRT2")) w->setCaption(caption);
}

void WindowDocumentHosts::showPrintSettingsPanel() {
  if (platform::Form* w = platform::windowsOf(s_).load("A_PRINT"))
    QMetaObject::invokeMethod(w, "showPrintSettingsNotice", Qt::DirectConnection);
}

}  // namespace documents
