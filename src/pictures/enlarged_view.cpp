/*
 * Shows one picture enlarged and stores a pasted or loaded replacement in the file of the window
 * that opened it. A fillFrom method records the opener, copies the picture and labels into the
 * model and has the host render it; Paste and Load later use that opener to choose the record and
 * the file. The card editor's view fits its height to its width, the gallery's view its width to
 * its height. PictureViewBusy in the session is shared state that keeps rendering from being taken
 * for a resize by the user.
 */
#include "pictures/enlarged_view.h"

#include <algorithm>
#include <cmath>

#include "model/session.h"
#include "model/twips.h"
#include "pictures/picture_editor.h"
#include "pictures/picture_names.h"
#include "services/picture_state.h"

namespace pictures {
namespace {

// lround takes halves away from zero, so 2.5 becomes 3.
int whole(double v) { return static_cast<int>(std::lround(v)); }
const std::string kFour(4, ' ');

}  // namespace

EnlargedView::EnlargedView(model::Session& s, services::PictureStore& store, EnlargedViewHost& host, bool gallery)
    : s_(s), store_(store), host_(host), gallery_(gallery) {
  m_.stripShown = !gallery;
}

void EnlargedView::Form_Load() {
  // Until Form_Activate runs, a resize is not written to the settings, and the first one does not
  // refit the picture.
  firstResize_ = true;
  saveGeometry_ = false;
}

void EnlargedView::Form_Activate() {
  saveGeometry_ = true;
  firstResize_ = false;
}

void EnlargedView::fillFromCardEditor(const services::Picture& picture) {
  opener_ = ViewOpener::CardEditor;
  auto& ps = s_.pictures;
  const std::int32_t r = s_.work.CurrentRecord;
  m_.stripShown = true;
  m_.picture = picture;
  m_.id = recordId(s_, r);
  m_.name = recordName(s_, r);
  m_.LIREG = std::to_string(r) + " - " + std::to_string(ps.PictureNumber);
  m_.LNOM = std::to_string(ps.PictureNumber);
  // Set before the sizes change, because Form_Resize returns at once while it is 1 and so cannot
  // refit the view halfway through.
  ps.PictureViewBusy = 1;
  m_.fok.left = 20;
  m_.fok.width = m_.window.width - 300;
  // PictureAspect is height over width: a window 9000 wide gives a picture 8700 wide, and at 0.75
  // a height of 6525 and a window height of 7845. Zero means no ratio is known, and the earlier
  // height stays.
  if (ps.PictureAspect != 0) m_.fok.height = whole(ps.PictureAspect * m_.fok.width);
  if (host_.normalState()) m_.window.height = m_.fok.height + 1320;
  m_.caption = kFour + m_.id + kFour + m_.name;
  m_.visible = true;
  host_.render();
  ps.PictureViewBusy = 0;
}

// Changes no rectangle and neither number label, so the view keeps the size it had.
void EnlargedView::fillFromTable(const services::Picture& picture) {
  opener_ = ViewOpener::TableWindow;
  const std::int32_t r = s_.work.CurrentRecord;
  m_.picture = picture;
  m_.id = recordId(s_, r);
  m_.name = recordName(s_, r);
  m_.caption = kFour + m_.id + kFour + m_.name;
  m_.visible = true;
  host_.render();
}

void EnlargedView::fillFromItemCard(const services::Picture& picture) {
  opener_ = ViewOpener::ItemCard;
  auto& ps = s_.pictures;
  const auto& g = s_.gallery;
  m_.stripShown = false;
  m_.picture = picture;
  // The record comes from the gallery's state here, not from CurrentRecord.
  m_.id = recordId(s_, g.GalleryRecord);
  m_.name = recordName(s_, g.GalleryRecord);
  m_.LIREG = std::to_string(g.GalleryRecord) + " - " + std::to_string(g.GalleryItem);
  m_.LNOM = std::to_string(g.GalleryItem);
  ps.PictureViewBusy = 1;
  m_.visible = true;
  m_.caption = kFour + m_.id + kFour + m_.name;
  // The height leads here: a window 8000 high leaves 6650 for the picture, and a width-to-height
  // ratio of 1.2 gives 7980 and a window width of 8380.
  m_.fok.height = m_.window.height - 1350;
  m_.fok.width = whole(ps.PictureAspectWH * m_.fok.height);
  m_.window.width = m_.fok.width + 400;
  host_.render();
  ps.PictureViewBusy = 0;
}

void EnlargedView::Form_Resize(int width, int height, bool minimisedOrMaximised) {
  auto& ps = s_.pictures;
  if (minimisedOrMaximised || ps.PictureViewBusy == 1) return;
  width = std::min(width, model::kMaxTwips);
  m_.window.width = width;
  m_.window.height = height;
  // The width just passed in is overridden, since in the gallery's view it follows from the
  // height.
  if (gallery_ && ps.PictureAspectWH > 0) {
    m_.fok.height = height - 1350;
    m_.fok.width = whole(ps.PictureAspectWH * m_.fok.height);
    m_.window.width = m_.fok.width + 400;
  }
  if (saveGeometry_) host_.saveSettings();
  // The first resize after loading only records the size; later ones set the height from the new
  // width.
  if (!gallery_ && !firstResize_) {
    m_.fok.left = 20;
    m_.fok.width = width - 300;
    if (ps.PictureAspect != 0) m_.fok.height = whole(ps.PictureAspect * m_.fok.width);
    m_.window.height = m_.fok.height + 1320;
  }
  firstResize_ = false;
  // Rendering may resize the window again; the flag makes that nested call return at the top.
  ps.PictureViewBusy = 1;
  host_.render();
  ps.PictureViewBusy = 0;
}

// Returns true when the action must stop. Paste and Load ask before they touch the clipboard or
// the file chooser, so the user is not made to choose a picture in vain.
bool EnlargedView::refuseWithoutId(std::int32_t record) {
  if (!recordId(s_, record).empty()) return false;
  s_.dialogs().message(opener_ == ViewOpener::ItemCard ? kNoIdGallery : kNoIdPicture);
  return true;
}

// A picture pasted or loaded goes into the file of the window the view shows: the card
// editor's numbered picture, the table's picture, or the gallery item's picture.
void EnlargedView::store(const services::Picture& picture, const std::string& chosen) {
  const auto& w = s_.work;
  const auto& g = s_.gallery;
  std::optional<std::string> file;
  switch (opener_) {
    case ViewOpener::CardEditor:
      file = PictureFile(s_, w.CurrentRecord, w.CurrentColumn, s_.pictures.PictureNumber);
      break;
    case ViewOpener::TableWindow: file = TablePictureFile(s_, w.CurrentRecord, w.CurrentColumn); break;
    case ViewOpener::ItemCard: file = GalleryPictureFile(s_, g.GalleryRecord, g.GalleryParameter, g.GalleryItem); break;
  }
  // Without a file name nothing is written and the view keeps its old picture.
  if (!file) return;
  // The card's and the gallery's loads keep the chosen file's bytes; the table's saves BMP.
  const bool copied = !chosen.empty() && opener_ != ViewOpener::TableWindow;
  // The file comes first: if writing fails, neither the view nor the opener changes. A pasted
  // picture has no path and goes through writePicture.
  if (!(copied ? copyChosenFile(s_, store_, chosen, *file) : writePicture(s_, store_, *file, picture))) return;
  // Reset only after the gallery item's file has really been replaced.
  if (opener_ == ViewOpener::ItemCard) {
    s_.gallery.GalleryPictureWidth = 0;
    s_.gallery.GalleryPictureHeight = 0;
  }
  m_.picture = picture;
  host_.render();
  // Comes after the write because the opener shows what its file now holds.
  host_.refreshOpener(opener_);
}

void EnlargedView::Paste() {
  const std::int32_t r = opener_ == ViewOpener::ItemCard ? s_.gallery.GalleryRecord : s_.work.CurrentRecord;
  if (refuseWithoutId(r)) return;
  const services::Picture picture = store_.clipboardPicture();
  if (!picture) {
    s_.dialogs().message(kEmptyClipboard);
    return;
  }
  // The empty path tells store() that there is no chosen file to copy.
  store(picture, {});
}

void EnlargedView::Load() {
  const std::int32_t r = opener_ == ViewOpener::ItemCard ? s_.gallery.GalleryRecord : s_.work.CurrentRecord;
  if (refuseWithoutId(r)) return;
  // No picture chosen or read ends the command without a change.
  if (const auto chosen = chooseAndReadPicture(s_, store_)) store(chosen->picture, chosen->path);
}

void EnlargedView::Copy() {
  // Without a picture the clipboard keeps its content.
  if (m_.picture) store_.copyToClipboard(m_.picture);
}

}  // namespace pictures
