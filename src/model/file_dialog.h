#pragma once
// The one open and save dialog of the program, which the open command, the save-as command
// and the windows of other subsystems use for their own files.

#include <string>

#include "model/dialogs.h"

namespace model {

class Session;

inline constexpr int kOpenFileDialog = 0;
inline constexpr int kSaveFileDialog = 1;

// Said after the path of a folder chosen or given where a file is to be opened.
inline constexpr const char* kFolderIsNoFileText = " - это папка, а не файл базы данных";

// Shows the open dialog (mode 0) or the save dialog (any other mode) with fileName proposed.
// The result holds the chosen file's full name as chosen (its letter case kept), also kept in
// ChosenPath, and the filter index chosen; its path is empty when the dialog was cancelled or,
// in open mode, when the chosen file does not exist ("Не вижу базу с таким именем" is shown)
// or is a folder (named in the message).
// The save dialog asks before a chosen file that exists is replaced.
FileDialogResult FileDialog(Session& s, int mode, const std::string& fileName, const std::string& title,
                            const std::string& filter, int filterIndex);

}  // namespace model
