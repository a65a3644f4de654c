#pragma once
// Web addresses are never opened by the program: the address goes to the clipboard and the
// user is told how to paste it into a browser.

#include <string>

#include "model/dialogs.h"
#include "services/clipboard_tables.h"

namespace services {

// An empty address only shows the apology and leaves the clipboard as it was.
void CopyVideoLink(model::Dialogs& dialogs, TextClipboard& clipboard, const std::string& address);

}  // namespace services
