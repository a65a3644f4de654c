/*
 * Shows one gallery item as a large picture above its text, and edits, resizes, replaces or
 * deletes it. The item, its sizes and the changed flag live in the session's gallery state, shared
 * with the gallery window, while m_ holds what the host draws on render. Opening from a thumbnail
 * loads text and picture; ALBOMM_SIZE turns sizes and window into rectangles, and edits stay
 * pending until Lsave_Click writes them. Picture commands either run through the gallery window or
 * change the files here and then refresh its thumbnail.
 */
#include "pictures/item_card.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "card/value_editor.h"
#include "model/session.h"
#include "pictures/picture_editor.h"
#include "pictures/picture_names.h"
#include "pictures/text_card.h"
#include "services/key_filters.h"
#include "services/picture_state.h"

namespace pictures {
namespace {

// Fallback frame: ALBOMM_SIZE replaces its width or height by a stored default above 1, while left
// and top stay.
constexpr TwipsRect kFrame{400, 700, 2200, 1870};
constexpr int kPictureTop = 705;
constexpr int kListWidth = 4400;

// Halves go away from zero: 2.5 gives 3.
int whole(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

ItemCard::ItemCard(model::Session& s, services::PictureStore& store, ItemCardHost& host)
    : s_(s), store_(store), host_(host), files_(s, store) {}

// Worked out from the session at each call, so the answer can change when the current record or
// column does; m_.readOnly is only a copy for drawing.
bool ItemCard::readOnly() const {
  const auto& g = s_.gallery;
  const bool ownItem =
      g.GalleryItem != 0 && g.GalleryRecord == s_.work.CurrentRecord && g.GalleryParameter == s_.work.CurrentColumn;
  return servesValueEditor_ && !ownItem;
}

std::string ItemCard::caption() const {
  const auto& g = s_.gallery;
  return "Г А Л Е Р Е Я    " + recordId(s_, g.GalleryRecord) + "  " + recordName(s_, g.GalleryRecord) +
         std::string(12, ' ') + std::to_string(g.GalleryRecord) + " - " + std::to_string(g.GalleryParameter);
}

void ItemCard::PICPOK() {
  auto& g = s_.gallery;
  // Cleared first, because showItemFromFiles asks readOnly(), which is false for a card opened
  // this way.
  servesValueEditor_ = false;
  m_.visible = true;
  m_.itemCommands = true;
  m_.LNOM = std::to_string(g.GalleryItem);
  m_.LaFIO = recordName(s_, g.GalleryRecord);
  m_.LaNist = recordId(s_, g.GalleryRecord);
  m_.caption = caption();
  m_.text = readGalleryTextCard(s_);
  showItemFromFiles();
}

// Neither text nor picture is read again, so the card keeps what it last loaded.
void ItemCard::openFromValueEditor() {
  servesValueEditor_ = true;
  m_.visible = true;
  m_.caption = caption();
  m_.readOnly = readOnly();
  host_.render();
}

// The item's own picture, at the stored height in its own proportions.
void ItemCard::showItemFromFiles() {
  auto& g = s_.gallery;
  auto& o = s_.windowOptions;
  // Height 0 means no size yet, as after a paste, load or delete. A default below 1 is itself set
  // to 4000, so later items start from it too.
  if (g.GalleryPictureHeight == 0) {
    if (o.DefaultPictureHeight < 1) o.DefaultPictureHeight = 4000;
    g.GalleryPictureHeight = o.DefaultPictureHeight;
  }
  m_.picture = g.GalleryItem > 0 ? files_.readPicture(g.GalleryItem) : nullptr;
  // Must come before fok is built, since it derives the width from the height just settled.
  sizeToStoredHeight();
  m_.pictureShown = m_.picture != nullptr;
  m_.readOnly = readOnly();
  m_.layout.fok = {400, kPictureTop, whole(g.GalleryPictureWidth), whole(g.GalleryPictureHeight)};
  // The text goes under the picture at once, so that it never covers it.
  const int h = host_.windowSize().second;
  ItemCardLayout& l = m_.layout;
  l.text2.top = m_.layout.fok.height + 900;
  // With height 4000 in a window 9000 high, the text starts at 4900 and is 2700 high, and shTxt
  // runs from 4800 for 3100. The absolute value keeps the height from going negative in a low
  // window.
  l.text2.height = std::abs(h - l.text2.top - 1400);
  l.shTxt = {0, l.text2.top - 100, l.shTxt.width, l.text2.height + 400};
  host_.render();
}

void ItemCard::sizeToStoredHeight() {
  auto& g = s_.gallery;
  auto& ps = s_.pictures;
  // A picture without a size keeps the sizes as they are.
  if (!m_.picture || m_.picture->width() < 1 || m_.picture->height() < 1) return;
  const float w = static_cast<float>(m_.picture->width()), h = static_cast<float>(m_.picture->height());
  ps.PictureAspect = h / w;
  ps.PictureAspectWH = w / h;
  // Only the width is recomputed: an 800 x 600 picture at height 3000 gets width 4000.
  g.GalleryPictureWidth = static_cast<float>(whole(ps.PictureAspectWH * g.GalleryPictureHeight));
}

void ItemCard::Form_Resize() {
  const auto& b = s_.base;
  const int pos = s_.work.CardPosition;
  const int c =
      b.PagePositionColumns.inBounds(pos) ? static_cast<int>(std::nearbyint(b.PagePositionColumns(pos).asNumber())) : 0;
  const int k = b.StateCounts.inBounds(c) ? b.StateCounts(c) : 0;
  // The list is rebuilt from the column at the card's position, up to the smaller of its state
  // count and MenuRowCount. A state without a name cell still adds an empty row, which keeps row
  // numbers in step with the states.
  m_.paragraphs.clear();
  for (int i = 1; i <= std::min(k, static_cast<int>(b.MenuRowCount)); ++i)
    m_.paragraphs.push_back(b.StateNames.inBounds(c, i) ? model::cellText(b.StateNames(c, i)) : std::string());
  // A column without states closes the list for good: no method of this class opens it again.
  if (k <= 0) m_.listClosed = true;
  ALBOMM_SIZE();
}

void ItemCard::ALBOMM_SIZE() {
  auto& g = s_.gallery;
  const auto& o = s_.windowOptions;
  const auto [w, h] = host_.windowSize();
  ItemCardLayout& l = m_.layout;
  l.frame = kFrame;
  if (o.DefaultPictureWidth > 1) l.frame.width = o.DefaultPictureWidth;
  if (o.DefaultPictureHeight > 1) l.frame.height = o.DefaultPictureHeight;
  if (g.GalleryPictureWidth < 1) g.GalleryPictureWidth = static_cast<float>(l.frame.width);
  if (g.GalleryPictureHeight < 1) g.GalleryPictureHeight = static_cast<float>(l.frame.height);
  l.text2 = {400, 0, w - 1000, 0};
  // Without a stored size the picture takes the frame's size, not its own proportions.
  if (g.GalleryStoredSize == 0) {
    g.GalleryPictureWidth = static_cast<float>(l.frame.width);
    g.GalleryPictureHeight = static_cast<float>(l.frame.height);
    l.abzac2.width = w - 900;
  }
  l.fok = {400, kPictureTop, whole(g.GalleryPictureWidth), whole(g.GalleryPictureHeight)};
  l.text2.top = whole(g.GalleryPictureHeight) + 900;
  l.text2.height = std::abs(h - l.text2.top - 1400);
  l.shTxt = {0, l.text2.top - 100, w, l.text2.height + 400};
  const auto& b = s_.base;
  const int pos = s_.work.CardPosition, page = s_.work.CurrentCardPage;
  const float font = b.PositionListFontSize.inBounds(pos, page) ? b.PositionListFontSize(pos, page) : 0.0f;
  const int row = b.PositionListRowHeight.inBounds(pos, page) ? b.PositionListRowHeight(pos, page) : 0;
  // The position's own font size wins if above 1, then the popup size from 4 up, then 10; the row
  // height falls back the same way to 240.
  l.fontSize = font > 1 ? font : (s_.baseSettings.PopupFontSize >= 4 ? s_.baseSettings.PopupFontSize : 10);
  l.rowHeight = row >= 2 ? row : (s_.baseSettings.PopupRowHeight >= 100 ? s_.baseSettings.PopupRowHeight : 240);
  l.listShown = !m_.listClosed && !m_.paragraphs.empty();
  if (!l.listShown) {
    l.text2.width = w - 1000;
  } else {
    // In a window 12000 wide the list starts at 7400 and ends at 11800, and the text, 6700 wide
    // from 400, stops 300 short of it.
    l.list = {w - 4600, l.frame.top, kListWidth, h - 2100};
    l.text2.width = l.list.left - 700;
    l.abzac2 = {l.frame.left, l.frame.top, l.list.left - 600, l.frame.height};
  }
  host_.render();
}

void ItemCard::pending() {
  s_.gallery.GalleryCardChanged = 1;
  m_.savePending = true;
}

void ItemCard::Text2_Change(const std::string& text) {
  // Text equal to the model's is ignored, so an echo of it does not mark the card changed.
  if (readOnly() || text == m_.text) return;
  m_.text = text;
  pending();
  host_.render();
}

int ItemCard::Text2_KeyPress(int key) { return key == '"' ? services::AlternateQuote(s_.serviceState) : key; }

void ItemCard::Lsave_Click() {
  if (readOnly()) return;
  // The save command goes away only when the write succeeds and the changed flag is back at 0;
  // otherwise the edit stays pending.
  if (writeGalleryTextCard(s_, m_.text) && s_.gallery.GalleryCardChanged == 0) m_.savePending = false;
  host_.render();
}

void ItemCard::paragraphClick(int row) {
  if (row < 1 || row > static_cast<int>(m_.paragraphs.size())) return;
  const std::string body = card::templateBody(m_.paragraphs[static_cast<std::size_t>(row - 1)]);
  // A read-only card shows the paragraph in its own text as well, but marks nothing as changed.
  if (readOnly()) {
    host_.appendToValueEditor(body);
    m_.text += body;
    host_.render();
    return;
  }
  m_.text += body;
  if (s_.gallery.GalleryItem != 0) pending();
  host_.render();
}

void ItemCard::LabZZ_Click() {
  m_.listClosed = true;
  ALBOMM_SIZE();
}

void ItemCard::LUMEN_Click(int index) {
  auto& g = s_.gallery;
  // The size shown is kept in the card first, then the step is pending.
  g.GalleryAutoSize = 1;
  // Without this, ALBOMM_SIZE would put the frame's size over the one just copied from fok.
  g.GalleryStoredSize = 1;
  g.GalleryPictureWidth = static_cast<float>(m_.layout.fok.width);
  g.GalleryPictureHeight = static_cast<float>(m_.layout.fok.height);
  ALBOMM_SIZE();
  g.GalleryCardChanged = 1;
  Lsave_Click();
  // Index 0 shrinks, any other enlarges: a width of 2200 becomes 2000 or 2420.
  const double by = index == 0 ? 1 / 1.1 : 1.1;
  g.GalleryPictureWidth = static_cast<float>(m_.layout.fok.width * by);
  g.GalleryPictureHeight = static_cast<float>(m_.layout.fok.height * by);
  ALBOMM_SIZE();
  pending();
  host_.saveSettings();
  host_.render();
}

void ItemCard::Lab0_Click() {
  // ALBOMM_SIZE reads 0 as the order to go back to the frame's size.
  s_.gallery.GalleryStoredSize = 0;
  ALBOMM_SIZE();
  pending();
  host_.render();
}

void ItemCard::Label1_Click() {
  auto& o = s_.windowOptions;
  if (s_.gallery.GalleryCardChanged == 1) Lsave_Click();
  // The options hold 16-bit values, so a width of 40000 is stored as 32767 instead of wrapping.
  o.DefaultPictureWidth = static_cast<std::int16_t>(std::clamp(m_.layout.fok.width, 0, 32767));
  o.DefaultPictureHeight = static_cast<std::int16_t>(std::clamp(m_.layout.fok.height, 0, 32767));
  host_.saveSettings();
  s_.dialogs().message(kDefaultsStored);
}

void ItemCard::izmAnk_Click() {
  auto& o = s_.windowOptions;
  o.GalleryCardColourScheme = nextScheme(o.GalleryCardColourScheme);
  host_.saveSettings();
  host_.render();
}

template <class Command>
void ItemCard::throughGallery(Command command) {
  auto& g = s_.gallery;
  Gallery* gallery = host_.gallery();
  if (!gallery || g.GalleryItem < 1) return;
  g.GalleryFromCard = 1;
  // The item's place on the gallery's current page: item 14 with page offset 12 is thumbnail 2.
  g.GalleryThumbIndex = static_cast<std::int16_t>(g.GalleryItem - g.GalleryPageOffset);
  command(*gallery);
  g.GalleryFromCard = 0;
  // Computed afresh, replacing whatever the command left in the index.
  g.GalleryThumbIndex = static_cast<std::int16_t>(g.GalleryItem - g.GalleryPageOffset);
}

void ItemCard::LaDel_Click() {
  throughGallery([](Gallery& gallery) { gallery.LabDel_Click(); });
}
void ItemCard::LaPst_Click() {
  throughGallery([](Gallery& gallery) { gallery.LPaste_Click(); });
}
void ItemCard::LLod_Click() {
  throughGallery([](Gallery& gallery) { gallery.LLoad_Click(); });
}

void ItemCard::refreshThumbnail() {
  if (Gallery* gallery = host_.gallery()) gallery->refreshItem(s_.gallery.GalleryItem);
}

void ItemCard::LabDel_Click() {
  auto& g = s_.gallery;
  if (g.GalleryItem < 1) return;
  // Both files go when they exist; what cannot be removed stays, without a message.
  if (const auto picture = GalleryPictureFile(s_, g.GalleryRecord, g.GalleryParameter, g.GalleryItem);
      picture && store_.probe(*picture))
    store_.remove(*picture);
  if (const auto textCard = GalleryTextCard(s_, g.GalleryRecord, g.GalleryParameter, g.GalleryItem)) {
    std::error_code ec;
    std::filesystem::remove(*textCard, ec);
  }
  g.GalleryPictureWidth = 0;
  g.GalleryPictureHeight = 0;
  g.GalleryCardChanged = 0;
  m_.savePending = false;
  // Cleared here because showItemFromFiles reloads only the picture, not the text.
  m_.text.clear();
  showItemFromFiles();
  refreshThumbnail();
}

void ItemCard::LLPaste_Click() {
  auto& g = s_.gallery;
  if (g.GalleryItem < 1) return;
  g.GalleryThumbIndex = static_cast<std::int16_t>(g.GalleryItem - g.GalleryPageOffset);
  const services::Picture clip = store_.clipboardPicture();
  if (!clip) {
    s_.dialogs().message(kNoPicture);
  } else if (files_.pictureName(g.GalleryItem)) {
    writePicture(s_, store_, *files_.pictureName(g.GalleryItem), clip);
  }
  g.GalleryPictureWidth = 0;
  g.GalleryPictureHeight = 0;
  if (!clip) return;
  // The save runs while both sizes are 0. Only then does showItemFromFiles set the default height
  // and fit the width to the new picture.
  Lsave_Click();
  showItemFromFiles();
  refreshThumbnail();
}

void ItemCard::LLLoad_Click() {
  auto& g = s_.gallery;
  if (g.GalleryItem < 1) return;
  const auto name = files_.pictureName(g.GalleryItem);
  const std::string path = choosePictureFile(s_);
  if (!name || path.empty() || !store_.probe(path)) return;
  // Sizes are reset only after a successful copy, so a cancelled or failed load leaves the item as
  // it was.
  if (!copyChosenFile(s_, store_, path, *name)) return;
  g.GalleryPictureWidth = 0;
  g.GalleryPictureHeight = 0;
  Lsave_Click();
  showItemFromFiles();
  refreshThumbnail();
}

void ItemCard::Copy55_Click() {
  if (m_.picture) store_.copyToClipboard(m_.picture);
}

void ItemCard::hideItemCommands() {
  m_.itemCommands = false;
  host_.render();
}

// Only the picture changes here; fok keeps its size until the layout is next worked out.
void ItemCard::setPicture(const services::Picture& picture) {
  m_.picture = picture;
  m_.pictureShown = picture != nullptr;
  host_.render();
}

// Closing the window saves like a lost focus, and writes nothing when the card is read-only.
void ItemCard::Form_Unload() { Lsave_Click(); }

}  // namespace pictures
