#pragma once
// The sections of the base file that describe the base (its settings, parameters and lists)
// as a settings save carries them into a base another workstation changed meanwhile.

#include <optional>
#include <string>
#include <vector>

#include "model/item_text.h"

namespace model {

class Session;

// Those sections as a settings save carries them into a base another workstation changed:
// each section's text with the owner of each item (ItemWriter::ItemMark), whether its writer
// marks the owners (a section that does not is carried only into a base of the same
// parameters), and the names of the parameters 1..ParamCount, which say what each is.
struct SettingsDescription {
  struct Section {
    std::string text;
    std::vector<ItemWriter::ItemMark> marks;
    bool owned = false;
  };
  std::vector<Section> sections;
  std::vector<std::string> paramNames;
};
SettingsDescription describeSettings(Session& s);

// The sections of fresh with every item that mine changed since asRead carried into it by
// what it is: an item of the whole base by its place among those, a parameter's item by the
// parameter of that name, a menu row's by its row. nullopt when a change cannot be carried:
// its parameter is gone, renamed or named twice, or its section marks no owners and the
// parameters differ. Sections without a change are nullopt in the result.
std::optional<std::vector<std::optional<std::string>>> carrySettings(const SettingsDescription& asRead,
                                                                     const SettingsDescription& mine,
                                                                     const SettingsDescription& fresh);

}  // namespace model
