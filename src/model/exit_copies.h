#pragma once
// The copies written when the program ends or a base is loaded, and the end of the program.
// Their names are those of base_companions.h.

namespace model {

class Session;

enum class ExitCopyResult {
  NotWanted,  // exit copies are off
  NoFolder,   // the copies folder is missing; the user was told
  Failed,     // the copy could not be written; the user was told
  Written,
};

// The copies of the main window's exit, when ExitCopyOn is set: the in-memory base is saved
// whole (mode 2, the journal kept, no backup copies) as today's dated exit copy, which also
// becomes the undated exit copy; then the dated copy of BackupKeepDays days before today
// (at least 1) is deleted. Nothing is deleted when today's copy could not be written. The
// exit goes on whatever this returns.
ExitCopyResult writeExitCopies(Session& s);

// The start copy, when StartCopyOn is set and the copies folder exists: the base file as
// it is after a successful load. An existing start copy is replaced only by a complete
// copy. Returns whether a copy was written; failures are silent.
bool writeStartCopy(Session& s);

// Writes the undated exit copy of the records as last read or saved (mode 0) when exit copies
// are on and the copies folder exists, then ends the program. No base in memory: it only
// ends the program.
void ExitWithCopy(Session& s);

// Unloads the loaded windows through the handler the window registry installed; errors
// are ignored.
void UnloadAllForms(Session& s);
// Ends the program: the windows are unloaded, then the Session's quit request ends the
// event loop.
void QuitProgram(Session& s);

}  // namespace model
