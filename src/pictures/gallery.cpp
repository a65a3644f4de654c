/*
 * Keeps a paged grid of thumbnails for one record and parameter, with commands to load, paste,
 * copy and delete the picture behind a thumbnail. GalleryFiles turns item numbers into file names;
 * thumbnails sit in slots numbered from 1, so an item is the page offset plus its slot. GALERI3
 * opens the grid, arrange measures it and loadThumb fills slots. Page offset, page size and
 * current item live in s_.gallery, shared with other windows, and the record and parameter must be
 * set there first. Changes reach the screen when the host is told to render.
 */
#include "pictures/gallery.h"

#include <algorithm>
#include <cmath>

#include "model/form_settings.h"
#include "model/session.h"
#include "pictures/picture_editor.h"
#include "pictures/picture_names.h"
#include "services/picture_state.h"

namespace pictures {

// ---- files ----

std::optional<std::string> GalleryFiles::pictureName(int item) const {
  // The record and parameter are read from the session on each call, so the same item number names
  // another file once they change.
  return GalleryPictureFile(s_, s_.gallery.GalleryRecord, s_.gallery.GalleryParameter, item);
}

bool GalleryFiles::itemExists(int item) const {
  const auto name = pictureName(item);
  return name && store_.probe(*name);
}

services::Picture GalleryFiles::readPicture(int item) const {
  const auto name = pictureName(item);
  // A missing name and a missing file both give a null picture, which the grid treats as an empty
  // slot.
  return name && store_.probe(*name) ? store_.read(*name) : nullptr;
}

services::Picture GalleryFiles::readThumbnail(int item, int maxWidth, int maxHeight) const {
  const auto name = pictureName(item);
  return name && store_.probe(*name) ? store_.readScaled(*name, maxWidth, maxHeight) : nullptr;
}

bool GalleryFiles::storePasted(int item, const services::Picture& picture) {
  const auto name = pictureName(item);
  if (!name || !picture) return false;
  // The cached picture size is cleared only after the write has succeeded; a failed write leaves
  // it as it was.
  if (!writePicture(s_, store_, *name, picture)) return false;
  s_.gallery.GalleryPictureWidth = 0;
  s_.gallery.GalleryPictureHeight = 0;
  return true;
}

bool GalleryFiles::storeChosen(int item) {
  const auto name = pictureName(item);
  if (!name) return false;
  const std::string path = choosePictureFile(s_);
  // An empty path means nothing was chosen. The file is also probed before it is copied over the
  // item's own name.
  if (path.empty() || !store_.probe(path)) return false;
  return copyChosenFile(s_, store_, path, *name);
}

bool GalleryFiles::deletePicture(int item) {
  const auto name = pictureName(item);
  if (!name) return false;
  // An absent file counts as deleted, so the result is true. Only a file that exists and cannot be
  // removed is reported.
  if (store_.probe(*name) && !store_.remove(*name)) {
    s_.dialogs().message("Не удалось удалить файл: " + *name);
    return false;
  }
  s_.gallery.GalleryPictureWidth = 0;
  s_.gallery.GalleryPictureHeight = 0;
  return true;
}

void readGallerySettings(model::Session& s) { model::LoadFormSettings(s, "GALLERY", nullptr, 0); }

// True means refused: the record has no id, the user has been told, and the caller must stop.
bool refuseGalleryWithoutId(model::Session& s, std::int32_t record) {
  if (!recordId(s, record).empty()) return false;
  s.dialogs().message(kNoIdGallery);
  return true;
}

// ---- layout ----

int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Works out the grid from the window size. For 12000 by 9000 with 2000-twip thumbnails the grid is
// 11100 by 7800, giving floor(10700 / 2000) = 5 columns, 6300 / 2000 = 3.15 rounded to 3 rows, and
// a page of 15.
GalleryLayout galleryLayout(int w, int h, float thumbWidth, float thumbHeight) {
  GalleryLayout l;
  l.grid = {0, 0, w - 900, h - 1200};
  // A size below 1 counts as unset and becomes 2000; other sizes are raised to at least 300. This
  // also keeps the divisions below away from zero.
  const double tw = std::max(thumbWidth < 1 ? 2000.0 : static_cast<double>(thumbWidth), 300.0);
  const double th = std::max(thumbHeight < 1 ? 2000.0 : static_cast<double>(thumbHeight), 300.0);
  l.thumbWidth = static_cast<int>(std::lround(tw));
  l.thumbHeight = static_cast<int>(std::lround(th));
  l.columns = std::max(1, static_cast<int>(std::floor((l.grid.width - 400) / tw)));
  // Rows are rounded, not cut down like the columns, with halves going to the even number: 2.5
  // gives 2 and 3.5 gives 4. At least one row remains in a very low window.
  l.rows = std::max(1, roundHalfEven((l.grid.height - 1500) / th));
  l.pageSize = l.columns * l.rows;
  l.scrollBar = {w - 900, 750, 240, h - 2200};
  l.largeChange = l.pageSize;
  l.smallChange = l.columns;
  // One extra entry leaves index 0 unused, so slot numbers serve as indexes directly.
  l.thumbs.resize(static_cast<std::size_t>(l.pageSize) + 1);
  for (int i = 1; i <= l.pageSize; ++i) {
    // With 5 columns of 2000-twip thumbnails slot 7 falls in column 1, row 1, which puts it at
    // left 2100 and top 2800.
    const int c = (i - 1) % l.columns, r = (i - 1) / l.columns;
    l.thumbs[static_cast<std::size_t>(i)] = {c * (l.thumbWidth + 50) + 50, r * (l.thumbHeight + 50) + 750, l.thumbWidth,
                                             l.thumbHeight};
  }
  return l;
}

// ---- menu ----

void stepThumbSize(model::Session& s, int param, ThumbSize command, int index) {
  auto& b = s.base;
  // A parameter outside either array changes nothing, so width and height are not left half
  // updated.
  if (!b.GalleryThumbWidth.inBounds(param) || !b.GalleryThumbHeight.inBounds(param)) return;
  float& w = b.GalleryThumbWidth(param);
  float& h = b.GalleryThumbHeight(param);
  switch (command) {
    case ThumbSize::Larger:
      w = static_cast<float>(w * 1.1);
      h = static_cast<float>(h * 1.1);
      break;
    case ThumbSize::Smaller:
      w = static_cast<float>(w / 1.1);
      h = static_cast<float>(h / 1.1);
      break;
    // Index 0 adds 100 and index 1 takes 100 away. The absolute value keeps the size from going
    // negative: 50 less 100 gives 50 again.
    case ThumbSize::HeightStep: h = std::abs(h + 100.0f - 200.0f * static_cast<float>(index)); break;
    case ThumbSize::WidthStep: w = std::abs(w + 100.0f - 200.0f * static_cast<float>(index)); break;
  }
}

// Cycles through 0 to 8: 7 is followed by 8, and 8 by 0.
std::int16_t nextScheme(std::int16_t scheme) { return scheme > 7 ? 0 : static_cast<std::int16_t>(scheme + 1); }

std::uint32_t galleryBackColour(int scheme) {
  switch (scheme) {
    case 1: return 0x101010;
    case 2: return 0x404040;
    case 3: return 0x808080;
    case 4: return 0xE0E0E0;
    case 5: return 0x80000002;
    case 6: return 0x80000003;
    case 7: return 0xC0;
    case 8: return 0;
    default: return 0x202020;
  }
}

// Here 8 has no entry and yields no colour, while galleryBackColour has a value for it, so the
// caller has to handle the empty result.
std::optional<std::uint32_t> itemCardBackColour(int scheme) {
  switch (scheme) {
    case 0: return 0;
    case 1: return 0x404040;
    case 2: return 0x808080;
    case 3: return 0x0000C0;
    case 4: return 0xC0C0C0;
    case 5: return 0xE0E0E0;
    case 6: return 0x80000002;
    case 7: return 0x80000003;
    default: return std::nullopt;
  }
}

// ---- window ----

HoverCommands hoverCommands(const model::Session& s, const GalleryModel& m) {
  HoverCommands c;
  // Both lists are checked because they can differ in length: m.thumbs never shrinks, while the
  // layout follows the current page size.
  if (!m.hover || *m.hover < 1 || *m.hover >= static_cast<int>(m.thumbs.size()) ||
      *m.hover >= static_cast<int>(m.layout.thumbs.size()))
    return c;
  const auto i = static_cast<std::size_t>(*m.hover);
  const services::TwipsRect t = m.layout.thumbs[i];
  const int right = t.left + t.width, bottom = t.top + t.height;
  constexpr int kWide = 700, kNarrow = 500, kHigh = 300;
  // The frame reaches 10 twips past the thumbnail on every side. It is set before the hidden
  // check, so it stays when only the commands are hidden.
  c.frame = services::TwipsRect{t.left - 10, t.top - 10, t.width + 20, t.height + 20};
  if (m.commandsHidden) return c;
  const bool empty = m.thumbs[i].picture == nullptr;
  const auto& g = s.gallery;
  // An empty slot offers load and paste whatever the options say. For a thumbnail ending at 4800,
  // load covers 3900 to 4200 and paste 4400 to 4700, so the two do not overlap.
  if (empty || g.GalleryLoadOn == 1) c.load = services::TwipsRect{t.left + 200, bottom - 600 - kHigh, kWide, kHigh};
  if (empty || g.GalleryPasteOn == 1) c.paste = services::TwipsRect{t.left + 200, bottom - 100 - kHigh, kWide, kHigh};
  // Delete and copy need a picture as well as their option.
  if (!empty && g.GalleryDeleteOn == 1) c.del = services::TwipsRect{right - 100 - kNarrow, t.top + 100, kNarrow, kHigh};
  if (!empty && g.GalleryCopyOn == 1)
    c.copy = services::TwipsRect{right - 100 - kNarrow, bottom - 100 - kHigh, kNarrow, kHigh};
  return c;
}

Gallery::Gallery(model::Session& s, services::PictureStore& store, GalleryHost& host)
    : s_(s), store_(store), host_(host), files_(s, store) {}

int Gallery::param() const { return s_.gallery.GalleryParameter; }

void Gallery::loadThumb(int i) {
  if (i < 1 || i >= static_cast<int>(m_.thumbs.size())) return;
  // With a page offset of 10, slot 3 shows item 13.
  const int item = s_.gallery.GalleryPageOffset + i;
  auto& t = m_.thumbs[static_cast<std::size_t>(i)];
  t.number = item;
  // Thumbnails are decoded at about their shown size (twips to pixels).
  t.picture =
      files_.readThumbnail(item, std::max(1, m_.layout.thumbWidth / 15), std::max(1, m_.layout.thumbHeight / 15));
}

bool Gallery::GALERI3() {
  auto& g = s_.gallery;
  m_.visible = false;
  readGallerySettings(s_);
  // The layout is made before the id check, so the render on refusal already has a valid layout to
  // work with.
  arrange();
  if (refuseGalleryWithoutId(s_, g.GalleryRecord)) {
    host_.render();
    return false;
  }
  m_.gridShown = false;
  const int p = param();
  const auto& names = s_.base.ParamNames;
  const std::string paramName = names.inBounds(p) ? model::cellText(names(p)) : std::string();
  const std::string r = std::to_string(g.GalleryRecord), pp = std::to_string(p);
  m_.LaANK = pp + ". " + paramName;
  m_.LNOM = r;
  m_.LIREG = r + " - " + pp + "-" + "0";
  m_.LaFIO = recordName(s_, g.GalleryRecord);
  m_.LaNist = recordId(s_, g.GalleryRecord);
  // A scrolled grid holds items of another page, so its slots must all be read again. At offset 0
  // loading resumes after GalleryLoadFrom: 10 with a page of 15 reads slots 11 to 15. When it
  // equals the page size, this loop reads nothing and the existing thumbnails stay, so whoever
  // needs a full reload must set it to 0 first.
  if (g.GalleryPageOffset > 0) g.GalleryLoadFrom = 0;
  g.GalleryPageOffset = 0;
  m_.scrollValue = 0;
  for (int i = 1; i < static_cast<int>(m_.thumbs.size()); ++i) m_.thumbs[static_cast<std::size_t>(i)].number = i;
  for (int i = std::max(0, static_cast<int>(g.GalleryLoadFrom)) + 1; i <= g.GalleryPageSize; ++i) loadThumb(i);
  g.GalleryLoadFrom = g.GalleryPageSize;
  m_.gridShown = true;
  m_.visible = true;
  host_.render();
  return true;
}

void Gallery::arrange() {
  auto& g = s_.gallery;
  auto& b = s_.base;
  m_.gridShown = false;
  const int p = param();
  // The default is written into the base itself, so later size steps start from 2000 and not from
  // zero.
  if (b.GalleryThumbWidth.inBounds(p) && b.GalleryThumbWidth(p) < 1) b.GalleryThumbWidth(p) = 2000;
  if (b.GalleryThumbHeight.inBounds(p) && b.GalleryThumbHeight(p) < 1) b.GalleryThumbHeight(p) = 2000;
  const auto [w, h] = host_.windowSize();
  m_.layout = galleryLayout(w, h, b.GalleryThumbWidth.inBounds(p) ? b.GalleryThumbWidth(p) : 0.0f,
                            b.GalleryThumbHeight.inBounds(p) ? b.GalleryThumbHeight(p) : 0.0f);
  const int page = m_.layout.pageSize;
  // The old page size must be read before it is overwritten below. Growing from 15 to 20 then
  // loads only slots 16 to 20. On the first pass loaded equals the page, so nothing is read here
  // and the first load is left to GALERI3.
  const int loaded =
      laidOut_ ? std::min(static_cast<int>(g.GalleryPageSize), static_cast<int>(m_.thumbs.size()) - 1) : page;
  // The list only grows. After the page shrinks, the surplus slots stay in memory, and
  // GalleryPageSize tells how many are in use.
  if (static_cast<int>(m_.thumbs.size()) < page + 1) m_.thumbs.resize(static_cast<std::size_t>(page) + 1);
  g.GalleryColumns = static_cast<std::int16_t>(m_.layout.columns);
  g.GalleryRows = static_cast<std::int16_t>(m_.layout.rows);
  g.GalleryPageSize = static_cast<std::int16_t>(page);
  laidOut_ = true;
  // The thumbnails a larger page adds show their items.
  for (int i = std::max(loaded, 0) + 1; i <= page; ++i) loadThumb(i);
}

void Gallery::layOut() {
  if (host_.minimised()) return;
  arrange();
  // A maximised window is opened afresh from the first page. GALERI3 renders by itself, hence the
  // return.
  if (host_.maximised()) {
    GALERI3();
    return;
  }
  m_.gridShown = true;
  host_.render();
}

void Gallery::VScrolG_Change(int value) {
  auto& g = s_.gallery;
  // The selection is a slot number, and after scrolling that slot shows another item, so it is
  // dropped.
  m_.selection.reset();
  if (host_.itemCardVisible()) host_.hideItemCardCommands();
  // The limit of 1000 also keeps the value within 16 bits. The scroll position is set from the
  // clamped offset, so the two agree.
  g.GalleryPageOffset = static_cast<std::int16_t>(std::clamp(value, 0, 1000));
  m_.scrollValue = g.GalleryPageOffset;
  m_.gridShown = false;
  for (int i = 1; i <= g.GalleryPageSize; ++i) loadThumb(i);
  m_.gridShown = true;
  host_.render();
}

void Gallery::thumbHover(int i) {
  if (i < 1 || i > s_.gallery.GalleryPageSize) return;
  // Mouse moves arrive continuously; returning for the same slot avoids a redraw on each of them.
  if (m_.hover == i) return;
  m_.hover = i;
  m_.commandsHidden = false;
  host_.render();
}

void Gallery::gridHover() {
  if (!m_.hover) return;
  m_.hover.reset();
  host_.render();
}

void Gallery::windowHover() {
  // hover is kept while the commands are hidden, so the frame remains. gridHover, in contrast,
  // clears it and removes both.
  if (!m_.hover || m_.commandsHidden) return;
  m_.commandsHidden = true;
  host_.render();
}

void Gallery::itemFromHover() {
  auto& g = s_.gallery;
  // When the command comes from the item card, the item already set in the session stands, and the
  // hovered slot must not replace it.
  if (g.GalleryFromCard == 1) return;
  const int i = m_.hover.value_or(0);
  g.GalleryThumbIndex = static_cast<std::int16_t>(i);
  g.GalleryItem = static_cast<std::int16_t>(g.GalleryPageOffset + i);
}

void Gallery::thumbClick(int i) {
  auto& g = s_.gallery;
  if (i < 1 || i > g.GalleryPageSize) return;
  // hover is set along with the session's item because LLoad_Click, called for an empty slot, may
  // derive the item from hover again.
  m_.hover = i;
  m_.selection = i;
  g.GalleryThumbIndex = static_cast<std::int16_t>(i);
  g.GalleryItem = static_cast<std::int16_t>(g.GalleryPageOffset + i);
  const services::Picture& shown = m_.thumbs[static_cast<std::size_t>(i)].picture;
  if (!shown) {
    LLoad_Click();
    return;
  }
  host_.render();
  // With GalleryTextOn at 1 a click only selects. Otherwise the card gets the picture read in full
  // from its file, not the reduced thumbnail.
  if (g.GalleryTextOn == 1) return;
  host_.showItemCard(files_.readPicture(g.GalleryItem));
}

namespace {
bool onPage(const GalleryModel& m, int i) { return i >= 1 && i < static_cast<int>(m.thumbs.size()); }
}  // namespace

void Gallery::LLoad_Click() {
  itemFromHover();
  auto& g = s_.gallery;
  if (g.GalleryItem < 1 || !files_.storeChosen(g.GalleryItem)) return;
  // The stored file is read again for the slot at thumbnail size, and once more in full if the
  // item card is open.
  if (onPage(m_, g.GalleryThumbIndex)) loadThumb(g.GalleryThumbIndex);
  if (host_.itemCardVisible()) host_.setItemCardPicture(files_.readPicture(g.GalleryItem));
  host_.render();
}

void Gallery::LPaste_Click() {
  itemFromHover();
  auto& g = s_.gallery;
  // The clipboard is checked before any file is touched, so an empty one gives a message and
  // leaves the item as it was.
  const services::Picture clip = store_.clipboardPicture();
  if (!clip) {
    s_.dialogs().message(kNoPicture);
    return;
  }
  if (g.GalleryItem < 1 || !files_.storePasted(g.GalleryItem, clip)) return;
  // The pasted picture goes straight into the slot and the card, without reading the new file
  // back.
  if (onPage(m_, g.GalleryThumbIndex)) m_.thumbs[static_cast<std::size_t>(g.GalleryThumbIndex)].picture = clip;
  if (host_.itemCardVisible()) host_.setItemCardPicture(clip);
  host_.render();
}

void Gallery::LabDel_Click() {
  itemFromHover();
  auto& g = s_.gallery;
  // A failed delete returns here, so the thumbnail stays as long as its file does.
  if (g.GalleryItem < 1 || !files_.deletePicture(g.GalleryItem)) return;
  if (onPage(m_, g.GalleryThumbIndex)) m_.thumbs[static_cast<std::size_t>(g.GalleryThumbIndex)].picture = nullptr;
  if (host_.itemCardVisible()) host_.setItemCardPicture(nullptr);
  host_.render();
}

void Gallery::LCopy_Click() {
  const int i = m_.hover.value_or(0);
  // The copy is the picture held in the slot; no file is read.
  if (onPage(m_, i) && m_.thumbs[static_cast<std::size_t>(i)].picture)
    store_.copyToClipboard(m_.thumbs[static_cast<std::size_t>(i)].picture);
}

void Gallery::refreshItem(int item) {
  // The reverse of loadThumb's sum: item 13 at offset 10 is slot 3. Items outside the current page
  // are ignored.
  const int i = item - s_.gallery.GalleryPageOffset;
  if (i < 1 || i > s_.gallery.GalleryPageSize || i >= static_cast<int>(m_.thumbs.size())) return;
  loadThumb(i);
  host_.render();
}

void Gallery::sizeCommand(ThumbSize command, int index) {
  m_.selection.reset();
  stepThumbSize(s_, param(), command, index);
  // The new size changes the column count, so the grid is laid out again: widening from 2000 to
  // 2200 in a 12000-twip window drops it from 5 columns to 4.
  layOut();
}

}  // namespace pictures
