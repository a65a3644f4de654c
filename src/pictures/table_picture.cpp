/*
 * Shows, replaces and saves the single picture a table cell can have. openForCell reads it for the
 * cell it is given, while Load and Paste put a new picture into m_ and pass it to SAVEkart, which
 * writes it under the session's current record and column. The caller must therefore keep those
 * two on the cell that was opened. geometryChanged stands apart and compares a window's place with
 * the last stored one.
 */
#include "pictures/table_picture.h"

#include <cmath>

#include "model/form_settings.h"
#include "model/session.h"
#include "model/twips.h"
#include "pictures/picture_editor.h"
#include "pictures/picture_names.h"
#include "services/picture_state.h"

namespace pictures {

// The width is capped before anything is derived from it; the height is taken as given. A 5000 x
// 5000 window gives fok 4980 x 4600.
TablePictureLayout tablePictureLayout(int w, int h) {
  TablePictureLayout l;
  w = std::min(w, model::kMaxTwips);
  l.fo = {0, 0, w, h - 450};
  l.fok = {10, 10, w - 20, h - 400};
  l.fokNastr = {100, 700, w - 400, h - 1710};
  l.zagolFokWidth = w - 2000;
  return l;
}

TablePicture::TablePicture(model::Session& s, services::PictureStore& store, TablePictureHost& host)
    : s_(s), store_(store), host_(host) {}

// The old picture is dropped first, so a cell without a file, or with one that gives no picture,
// does not go on showing the previous cell's.
void TablePicture::openForCell(std::int32_t record, int param) {
  m_.picture = nullptr;
  m_.id = recordId(s_, record);
  m_.name = recordName(s_, record);
  const auto file = TablePictureFile(s_, record, param);
  s_.pictures.CurrentPictureFile = file.value_or(std::string());
  if (file && store_.probe(*file)) m_.picture = store_.read(*file);
  host_.showViewPicture(m_.picture != nullptr);
  m_.visible = true;
  render();
}

bool TablePicture::refuseWithoutId() {
  if (!recordId(s_, s_.work.CurrentRecord).empty()) return false;
  s_.dialogs().message(kNoIdPicture);
  return true;
}

void TablePicture::Load() {
  if (refuseWithoutId()) return;
  const auto chosen = chooseAndReadPicture(s_, store_);
  if (!chosen) return;
  // Shown before it is saved, so the picture stays in the window even when the write fails.
  // SAVEkart tells the user about a failure itself, hence its result is not used here.
  m_.picture = chosen->picture;
  render();
  SAVEkart();
}

void TablePicture::Paste() {
  if (refuseWithoutId()) return;
  const services::Picture picture = store_.clipboardPicture();
  if (!picture) {
    s_.dialogs().message(kEmptyClipboard);
    return;
  }
  m_.picture = picture;
  render();
  SAVEkart();
}

// Writes the decoded picture as BMP, also after Load, unlike the card editor, which copies the
// chosen file.
bool TablePicture::SAVEkart() {
  if (!m_.picture) {
    s_.dialogs().message(kNoPicture);
    return false;
  }
  const auto file = TablePictureFile(s_, s_.work.CurrentRecord, s_.work.CurrentColumn);
  if (!file) {
    s_.dialogs().message(kNoIdPicture);
    return false;
  }
  s_.pictures.CurrentPictureFile = *file;
  return writePicture(s_, store_, *file, m_.picture);
}

void TablePicture::Copy() {
  if (m_.picture) store_.copyToClipboard(m_.picture);
}

void TablePicture::View() { host_.fillView(); }

void TablePicture::CKodik_MouseUp(bool ticked) {
  m_.stretch = ticked;
  render();
}

bool geometryChanged(const model::Session& s, const model::PlacedWindow& w) {
  const model::FormGeometry& g = s.windowOptions.lastGeometry;
  // Positions are rounded before the comparison, so 1200.4 still equals a stored 1200, while
  // 1200.5 becomes 1201 and counts as a change.
  const auto same = [](double a, std::int16_t b) { return std::lround(a) == b; };
  return !(same(w.Left(), g.FormLeft) && same(w.Top(), g.FormTop) && same(w.Height(), g.FormHeight) &&
           same(w.Width(), g.FormWidth));
}

}  // namespace pictures
