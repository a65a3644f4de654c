#pragma once
// New bases: the save-as command of a base (a full save under another name, or a
// plain-text export), a new empty base from the structure in memory, the offer of a new
// base when none is loaded, the example base that memory holds before any base is opened,
// and a questionnaire installed from a column of text on the clipboard.

#include <functional>
#include <string>
#include <string_view>

#include "model/base.h"

namespace model {
class PlacedWindow;
class Session;
}  // namespace model

namespace services {

class TextClipboard;

// The save-as dialog's filter: two full saves and two plain-text exports (ext is the base
// extension without its dot).
std::string saveAsFilter(std::string_view ext);

// What the save-as command did.
struct SaveAsOutcome {
  // The name chosen, as chosen; empty when the dialog was cancelled.
  std::string ScratchText;
  // The filter index chosen.
  int ScratchInt = 0;
  // The base was written in full under BasePath (which may now be the chosen name).
  bool baseSaved = false;
};

// The save-as command. A name with another extension than the base extension or "txt"
// gets the base extension (told); a name that then names another file than the open base
// makes that file the base and saves it there in full, after the write test of its folder;
// a ".txt" name with a text filter exports the base as a plain-text base (filter 3 with the
// state texts, filter 4 with the state numbers), with a full filter saves the base in place.
// A failed save is told and keeps the base under its old name.
SaveAsOutcome SaveAsDialog(model::Session& s);

// The save-as command for a new base in memory: the name proposed is the open base's name
// followed by suffix (and 2, 3, ... while such a file exists) in the open base's folder, and
// a chosen name that is the open base's file or one of its companions is refused (told), so
// that the open base stays as it is; a ".txt" name with a full filter takes the base
// extension. Otherwise as SaveAsDialog (with no base loaded, exactly as it).
SaveAsOutcome SaveAsNewBase(model::Session& s, std::string_view suffix);

// Asks, then names, saves and opens the structure in memory as a new base without records;
// shape, when given, changes the new base's structure once the question is answered. A
// cancelled question or dialog leaves everything as it was.
void NewEmptyBase(model::Session& s, const std::function<void(model::Base&)>& shape = {});

// Offers a new base when none is loaded: asks, names, saves, reads and opens it, and
// writes the card window's settings for it (card: the card window whose geometry is taken,
// or null when it has none).
void OfferNewBase(model::Session& s, const model::PlacedWindow* card);

// Replaces the in-memory base by the example base: 14 parameters, one record, two card
// pages.
void BuildExampleBase(model::Session& s);

// Fills base (its reserves set, its counts and arrays made here) with the structure of a
// questionnaire: "№ ID" and "дата", then a parameter for each line that begins with neither
// a blank nor a TAB, its states the lines below it. Lines end with CR LF, CR or LF; a last
// line counts without a line end. Throws model::AllocationError when the base cannot be made.
void buildQuestionnaire(model::Base& base, std::string_view text);

// Asks, builds the questionnaire of the clipboard's text, lets the user save it as a new
// base (SaveAsNewBase, proposed as "<base>_анкета"), reads it and opens the questionnaire
// editor on it. A cancelled save (or one that
// failed) keeps the base in memory as it was.
void InstallCardFromClipboard(model::Session& s, const TextClipboard& clipboard);

}  // namespace services
