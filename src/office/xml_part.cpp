/*
 * Wraps pugixml for the parts of an Office package: parsing and saving with settings that keep the
 * text as it was, and lookups that ignore namespace prefixes. The lookups build on localName,
 * while prefixOf gives callers the prefix that new elements need to match their neighbours.
 */
#include "office/xml_part.h"

#include <sstream>

namespace office {

bool loadXml(pugi::xml_document& doc, const std::string& bytes) {
  // The declaration is kept so that saving writes it back, and a text of blanks alone survives
  // when it is its element's only child, as in a t element holding one space.
  const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
  return doc.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_utf8);
}

std::string saveXml(const pugi::xml_document& doc) {
  std::ostringstream out;
  // Raw format adds no indentation or line breaks that could become content.
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

// The view points into the node's own name, so it must not outlive the node or a renaming.
std::string_view localName(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string prefixOf(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon + 1));
}

bool isNamed(const pugi::xml_node& node, std::string_view local) {
  return node.type() == pugi::node_element && localName(node) == local;
}

pugi::xml_node firstChildNamed(const pugi::xml_node& node, std::string_view local) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (isNamed(c, local)) return c;
  return {};
}

pugi::xml_attribute attributeNamed(const pugi::xml_node& node, std::string_view local) {
  pugi::xml_attribute found;
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    std::string_view name = a.name();
    if (name == local) return a;
    const auto colon = name.find(':');
    // The first prefixed match is only remembered, because a plain name later in the list still
    // wins.
    if (colon != std::string_view::npos && name.substr(colon + 1) == local && !found) found = a;
  }
  return found;
}

}  // namespace office
