/*
 * Converts a gallery text card between its file form and TextCard, and moves it to and from the
 * session's gallery fields. readGalleryTextCard sets the file name and sizes that
 * writeGalleryTextCard later uses, so reading has to come first. Writing happens only when
 * GalleryCardChanged is 1.
 */
#include "pictures/text_card.h"

#include <filesystem>

#include "model/atomic_file.h"
#include "model/cp1251.h"
#include "model/item_text.h"
#include "model/session.h"
#include "pictures/picture_names.h"
#include "services/picture_state.h"

namespace pictures {

std::string textCardBytes(const TextCard& card) {
  model::ItemWriter w;
  w.integer(card.autoSize);
  w.single(card.width);
  w.single(card.height);
  // These 27 empty items fill the first statement up to 30. parseTextCard skips the same number,
  // so both must change together or the text is read from the wrong item.
  for (int i = 0; i < 27; ++i) w.empty();
  w.endStatement();
  std::string text = model::utf8ToCp1251(card.text);
  // A double quote would end the quoted text early when read back. The change is lasting: a "b" is
  // stored as a 'b'.
  for (char& c : text)
    if (c == '"') c = '\'';
  return w.take() + "\"" + text + "\"\r\n";
}

std::optional<TextCard> parseTextCard(std::string_view bytes) {
  try {
    model::ItemReader r(bytes);
    TextCard card;
    card.autoSize = r.int16();
    card.width = r.single();
    card.height = r.single();
    r.skip(27);
    card.text = r.text();
    return card;
  } catch (const std::exception&) { return std::nullopt; }
}

CardRead readTextCard(const std::string& path, TextCard& card) {
  // With the error code a failed file check does not throw and counts as Missing. The caller's
  // card is changed only when the result is Read.
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return CardRead::Missing;
  try {
    const auto parsed = parseTextCard(model::readFileContents(path));
    if (!parsed) return CardRead::Unreadable;
    card = *parsed;
    return CardRead::Read;
  } catch (const std::exception&) { return CardRead::Unreadable; }
}

bool writeTextCard(const std::string& path, const TextCard& card) {
  return model::replaceFileContents(path, textCardBytes(card));
}

std::string readGalleryTextCard(model::Session& s) {
  auto& g = s.gallery;
  g.GalleryTextCardName =
      GalleryTextCard(s, g.GalleryRecord, g.GalleryParameter, g.GalleryItem).value_or(std::string());
  // Zeroed before reading, so the size of the card read earlier does not survive when this one is
  // missing or unreadable.
  g.GalleryPictureWidth = 0;
  g.GalleryPictureHeight = 0;
  TextCard card;
  switch (readTextCard(g.GalleryTextCardName, card)) {
    case CardRead::Read:
      g.GalleryStoredSize = 1;
      g.GalleryAutoSize = card.autoSize;
      g.GalleryPictureWidth = card.width;
      g.GalleryPictureHeight = card.height;
      g.GalleryCardText = card.text;
      return card.text;
    case CardRead::Unreadable: g.GalleryCardText.clear(); return {};
    case CardRead::Missing: break;
  }
  return {};
}

bool writeGalleryTextCard(model::Session& s, const std::string& boxText) {
  auto& g = s.gallery;
  // Nothing to write counts as success, so false always means a failed write that the user was
  // told about.
  if (g.GalleryCardChanged != 1 || g.GalleryTextCardName.empty()) return true;
  g.GalleryCardText = boxText;
  const TextCard card{g.GalleryAutoSize, g.GalleryPictureWidth, g.GalleryPictureHeight, boxText};
  if (!writeTextCard(g.GalleryTextCardName, card)) {
    s.dialogs().message(kWriteFailed + g.GalleryTextCardName);
    return false;
  }
  // Cleared only after the file was written, so a failed card stays marked as changed and the next
  // call tries again.
  g.GalleryCardChanged = 0;
  return true;
}

}  // namespace pictures
