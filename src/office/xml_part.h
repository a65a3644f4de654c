#pragma once
// The XML parts of an Office package, parsed with pugixml and written back as they were
// apart from what was changed; elements are matched by their local names, whatever prefix the
// part gives its namespace.

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace office {

bool loadXml(pugi::xml_document& doc, const std::string& bytes);
std::string saveXml(const pugi::xml_document& doc);

// The name without its namespace prefix.
std::string_view localName(const pugi::xml_node& node);
// The prefix of node's name with its colon ("w:"), or empty.
std::string prefixOf(const pugi::xml_node& node);
bool isNamed(const pugi::xml_node& node, std::string_view local);
pugi::xml_node firstChildNamed(const pugi::xml_node& node, std::string_view local);
// The attribute by local name (r:id is found as "id" when no plain "id" exists).
pugi::xml_attribute attributeNamed(const pugi::xml_node& node, std::string_view local);

}  // namespace office
