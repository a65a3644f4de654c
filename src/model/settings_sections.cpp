// Placeholder bodies; the sections are being written.
#include "model/settings_sections.h"

namespace model {

// Writes no items and reads none: each writer leaves the ItemWriter untouched and its paired
// reader leaves the ItemReader where it stood, so both sides agree on position.
void writeBaseSettingsSection(Session&, ItemWriter&) {}
void readBaseSettingsSection(Session&, ItemReader&) {}
void writeBaseOptionsSection(Session&, ItemWriter&) {}
void readBaseOptionsSection(Session&, ItemReader&) {}
void writeListTableSection(Session&, ItemWriter&) {}
void readListTableSection(Session&, ItemReader&) {}
void writeListSection(Session&, ItemWriter&) {}
void readListSection(Session&, ItemReader&) {}
void writeDocumentSection(Session&, ItemWriter&) {}
void readDocumentSection(Session&, ItemReader&) {}
void writeCardPageSection(Session&, ItemWriter&) {}
void readCardPageSection(Session&, ItemReader&) {}
// An item added here needs a matching read below, or later reads shift.
void writeCardSettingsLines(Session&, ItemWriter&) {}
void readCardSettingsLines(Session&, ItemReader&) {}

}  // namespace model
