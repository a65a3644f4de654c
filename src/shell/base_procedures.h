#pragma once
// The procedures of new bases that the main window's commands call: a new empty base from
// the structure in memory, saving the open base under another name, the offer of a new base
// when none is loaded, and the example base that memory holds before any base is opened.
// Each command calls one of these, so that it reaches the procedure wherever it lives.

namespace model {
class Session;
}

namespace shell {

// Names, saves and opens the structure in memory as a new base (the question first; a
// cancelled dialog opens nothing).
void createEmptyBase(model::Session& s);
// The save-as command of the open base.
void saveBaseAs(model::Session& s);
// Offers a new base when none is loaded.
void offerNewBase(model::Session& s);
// Fills memory with the example base.
void buildExampleBase(model::Session& s);

}  // namespace shell
