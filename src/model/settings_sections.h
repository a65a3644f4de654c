#pragma once
// The sections of a base file that hold the base's settings, lists, documents and card
// pages. Each reader takes the version of the file being read (Session::storage.FileVersion)
// and throws ReadError (or std::out_of_range for an index outside the arrays) on failure.

#include <string>

namespace model {

class Session;
class ItemWriter;
class ItemReader;

void writeBaseSettingsSection(Session& s, ItemWriter& w);
void readBaseSettingsSection(Session& s, ItemReader& r);

void writeBaseOptionsSection(Session& s, ItemWriter& w);
void readBaseOptionsSection(Session& s, ItemReader& r);

void writeListTableSection(Session& s, ItemWriter& w);
void readListTableSection(Session& s, ItemReader& r);

void writeListSection(Session& s, ItemWriter& w);
void readListSection(Session& s, ItemReader& r);

void writeDocumentSection(Session& s, ItemWriter& w);
void readDocumentSection(Session& s, ItemReader& r);

void writeCardPageSection(Session& s, ItemWriter& w);
void readCardPageSection(Session& s, ItemReader& r);

// The three card settings lines (9, 24 and 40 items), stored in the base settings section,
// again in the card page section, and in the card window's own settings file.
void writeCardSettingsLines(Session& s, ItemWriter& w);
void readCardSettingsLines(Session& s, ItemReader& r);

// Brings into range, as the readers do, the base settings that a reader corrects: the value
// editor's list column width, font size and row height, the record lists' height, the export
// range, the rows per list column and the clear limit. A base made in memory gets them before
// its first save, so that it is saved, and shown, as every workstation reads it.
void applySettingsReadDefaults(Session& s);

// Older bases keep the base password (a number) as a Long: code = password x multiplier +
// addend, and a code of 0 or 1 means no password.
constexpr double kLegacyPasswordMultiplier = 7;
constexpr double kLegacyPasswordAddend = 1357;

// The password that a legacy code stands for, in decimal; empty for no password.
std::string legacyBasePassword(double code);

}  // namespace model
