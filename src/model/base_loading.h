#pragma once
// Opening a base: its companion paths, the loading sequence (the read, the recovery from the
// automatic copy, the journal replay, the indexes, the once-a-day fold, the base password),
// the Open command and the caption of the load target.

#include <string>
#include <string_view>

#include "model/cell.h"
#include "model/journal.h"

namespace model {

class Session;
struct Base;

// Opens the file named by BasePath: a plain-text base by its ".txt" extension (ReadTextBase;
// a file it cannot read keeps the open base open, and a text base read has no companion files
// until it is saved as a base), a companion's file (journal, allocator, lock, index, old
// documents table, temporary file) not at all (the user is told, and the open base stays
// open), any other file as a native base. Shows the main window's menus of an open base.
void OpenDatabase(Session& s);

// Derives the companion paths and the journal's files from BasePath and creates the missing
// PIC, GAL, DOC and XLS folders beside the base. Does nothing when BasePath is empty.
void SetBasePaths(Session& s);

// Reads the base named by BasePath (MainBasePath when it is empty) in full again: the read,
// the recovery, the journal replay, the indexes, the daily fold and the main window's
// settings for the base. Expects SetBasePaths to have run for the same path.
void LoadDatabase(Session& s);

// When another workstation emptied the journal since this base was read (staleBase: a full
// save or the daily fold there, already told to the user), reads the base again in full
// (LoadDatabase) and returns true; otherwise does nothing and returns false.
bool readAgainIfStale(Session& s);

// Saves the base in place (mode 0) for a change of its settings. When another workstation
// saved the base in full or folded it since it was read here (the user was told to read it
// again), the base is read again, what this workstation changed of its settings since it read
// or saved the base is carried into the base read, item by item, and that is saved. False when
// nothing was saved: the save failed, or the other workstation changed the layout of a part of
// the settings that this one changed too (the base read again holds the other's).
bool saveSettingsChange(Session& s);

// Whether the journal that holds the lines of every workstation has another length than
// this workstation knows: longer, lines of others; shorter, another workstation emptied it in
// a full save. That journal is journalPath, or with the fast folder the base folder's
// journal, whose known length is what was read of it (BaseFolderReadOffset). Sets
// JournalLengthBefore to the length found. A journal that cannot be measured now (no file, a
// share out of reach) counts as unchanged.
bool journalChanged(Session& s);

// The timer's replay of the journal that journalChanged measures (ApplyChanges from its own
// offset); with the fast folder, the lines of this workstation's own journal are taken as
// read. A journal emptied elsewhere since the base was read is told, and the base is read
// again.
ReplayResult replayJournal(Session& s);

// The Open command: the open dialog with fileName proposed, then the chosen base is put first
// in the recent bases and opened. False when no base was chosen (the dialog cancelled, or a
// file that is not there or is no base).
bool OpenOrUpdateDialog(Session& s, const std::string& fileName);

// The selection of a base just read: every record but those excluded (ExclusionStatus 5),
// in order, in SelectionList, with SelectionFlags and ExcludedMarks to match.
void selectAllRecords(Base& b);

// The caption of the main window's load-target item from LoadTarget.
void ShowLoadTarget(Session& s);

// The write test of a load: true when this workstation can create, write, read back and
// remove a file in folder; otherwise the user is told and false returned.
bool checkBaseFolderWritable(Session& s, const std::string& folder);

// Installing a newer program from the base folder is not available here: returns at once.
void OfferUpdate(Session& s);

// The number in square brackets of a state text: read from after the first "[" up to the
// text's last character, with a point as decimal separator, 0 when nothing numeric is
// there; Empty when the text has no "[".
Cell stateValueOf(std::string_view stateText);

// Waits for the base's password while the windows process their events; a base without a
// password passes at once. When the wait ends unaccepted the program is asked to end and
// false is returned.
bool waitForBasePassword(Session& s);

// The password window's check of the typed text; true (and PasswordTyped 1) when it is
// the base's password.
bool acceptTypedPassword(Session& s, std::string_view typed);

// The password window takes no more typing: the wait ends at once as when its time runs out.
void endPasswordWait(Session& s);

}  // namespace model
