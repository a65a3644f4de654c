#pragma once
// The office files of a session (its process runner and desktop opener, the office suite's own
// profile in the program folder) and the messages that tell what an office step could not do.

#include <string>

#include "office/office_files.h"

namespace model {
class Session;
}

namespace documents {

office::OfficeFiles officeFiles(model::Session& s);

// The message of a failed step; nothing for Done.
//  - NoOffice: the office suite is needed and missing; saved is the file that was written all the
//    same (only the printing failed), empty when nothing was made.
//  - CannotOpen / CannotWrite / CannotPrint: the file named.
void tellOffice(model::Session& s, office::OfficeStatus status, const std::string& path, const std::string& saved = {});

// Shows the file with the desktop's default program, or tells where it was saved.
void showDocument(model::Session& s, const std::string& path);

// A file of a name built from base data inside folder (the name made safe; nullopt when it
// would leave the folder).
std::optional<std::string> outputFile(const std::string& folder, const std::string& name);

}  // namespace documents
