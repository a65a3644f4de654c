#pragma once
// The text card of a gallery item: a small file beside the item's picture with the item's
// AutoSize state, the size its picture was last shown at, and its text. Windows-1251, two
// lines: 30 fields (the three numbers and 27 empty ones), then the text in double quotes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace model {
class Session;
}

namespace pictures {

struct TextCard {
  std::int16_t autoSize = 0;
  float width = 0;
  float height = 0;
  std::string text;
  bool operator==(const TextCard&) const = default;
};

// The card's bytes. A double quote in the text becomes an apostrophe; line breaks stay
// inside the quoted field, which runs to its closing quote.
std::string textCardBytes(const TextCard& card);
// A card read back; nullopt for bytes that hold no whole card.
std::optional<TextCard> parseTextCard(std::string_view bytes);

// What reading the card file found.
enum class CardRead { Read, Missing, Unreadable };
CardRead readTextCard(const std::string& path, TextCard& card);
// Writes the card whole or not at all.
bool writeTextCard(const std::string& path, const TextCard& card);

// The item card's read of its item's card (GalleryTextCardName built for GalleryRecord,
// GalleryParameter and GalleryItem): sizes 0, then, when the card is there, GalleryStoredSize
// 1 and the card's AutoSize, sizes and text. A card that cannot be read counts as empty.
// Returns the text for the item card's box.
std::string readGalleryTextCard(model::Session& s);
// The item card's write (Lsave_Click): nothing unless GalleryCardChanged is 1 and an item
// was shown; the box's text becomes GalleryCardText. False after a failed write was told
// (the change stays pending).
bool writeGalleryTextCard(model::Session& s, const std::string& boxText);

}  // namespace pictures
