/*
 * Runs the card's picture window: its state sits in m_, the host draws it, and the session's
 * picture fields hold the slot, number and path in use. Npic_Click is the centre: it takes a
 * number from the strip, reads that number's file and fits the window to the picture. Load, Paste
 * and Del change the file of the number last clicked and return to Npic_Click through showMarker.
 * NEW_ZNACH has to place the window before Npic_Click sizes it, as open() does. Form_Resize tells
 * reported sizes from those set here by resizeLock_ and sizeGiven_.
 */
#include "pictures/picture_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/session.h"
#include "model/twips.h"
#include "pictures/picture_names.h"
#include "pictures/picture_sizes.h"
#include "services/picture_state.h"

namespace pictures {
namespace {

int whole(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// All values are twips, cut from the window size by fixed margins. A 5000 x 5000 window gives fok
// = {10, 400, 4980, 4200}, the same rectangle PictureEditorModel starts with, so the two must
// change together.
PictureEditorLayout pictureEditorLayout(int w, int h) {
  PictureEditorLayout l;
  l.fo = {0, 0, w, h - 450};
  l.fok = {10, 400, w - 20, h - 800};
  l.fokNastr = {100, 700, w - 400, h - 1710};
  l.zagolFokWidth = w - 2000;
  l.stripWidth = w;
  return l;
}

std::string choosePictureFile(model::Session& s) {
  model::FileDialogRequest request;
  request.filter = kPictureFilter;
  request.initialFolder = s.pictures.PictureDialogFolder;
  const std::string path = s.dialogs().fileDialog(request).path;
  if (!path.empty()) s.pictures.ChosenPictureFile = path;
  return path;
}

// The picture is decoded before the caller touches any target file, so a file that cannot be read
// never replaces a stored picture.
std::optional<ChosenPicture> chooseAndReadPicture(model::Session& s, services::PictureStore& store) {
  const std::string path = choosePictureFile(s);
  if (path.empty() || !store.probe(path)) return std::nullopt;
  services::Picture picture = store.read(path);
  if (!picture) {
    s.dialogs().message("Файл не читается как картинка: " + path);
    return std::nullopt;
  }
  return ChosenPicture{path, std::move(picture)};
}

bool copyChosenFile(model::Session& s, services::PictureStore& store, const std::string& from, const std::string& to) {
  if (store.copy(from, to)) return true;
  s.dialogs().message(kWriteFailed + to);
  return false;
}

bool writePicture(model::Session& s, services::PictureStore& store, const std::string& to,
                  const services::Picture& picture) {
  if (store.writeBmp(to, picture)) return true;
  s.dialogs().message(kWriteFailed + to);
  return false;
}

PictureEditor::PictureEditor(model::Session& s, services::PictureStore& store, PictureEditorHost& host)
    : s_(s), store_(store), host_(host) {}

// Resolved from the current record and column at each call, so a path is never carried over to
// another record. A record without an ID gives nullopt.
std::optional<std::string> PictureEditor::fileOf(int number) const {
  return PictureFile(s_, s_.work.CurrentRecord, s_.work.CurrentColumn, number);
}

// The flag makes the first Form_Resize that gets past its early returns call M_Scroll(0), which
// fills the markers.
void PictureEditor::Form_Load() {
  const auto list = host_.registrationListRect();
  m_.window = {list ? list->left : 0, list ? list->top : 0, 5000, 5000};
  firstLayoutPending_ = true;
}

// Works from the per-position settings, where a zero or missing cell means a default. The height
// used for the top is the window's present one, so this runs before m_.window is replaced.
void PictureEditor::NEW_ZNACH() {
  hide();
  const int p = s_.work.CardPosition, g = s_.work.CurrentCardPage;
  const std::int16_t* widthSetting = editorWidthSetting(s_, p, g);
  const std::int16_t* heightSetting = editorHeightSetting(s_, p, g);
  const float* topOffset = editorTopOffset(s_, p, g);
  const std::int16_t* leftOffset = editorLeftOffset(s_, p, g);
  int w = widthSetting ? *widthSetting : 0;
  // Widths of 0 and 1 count as unset. A setting of 3000 ends as a window 3250 wide, with the 250
  // added below.
  if (w <= 1) w = s_.baseSettings.PopupColumnWidth;
  int h = heightSetting ? *heightSetting : 0;
  if (h <= 1000) h = m_.window.height;
  const TwipsRect card = host_.cardRect();
  int top = whole(card.top + card.height - m_.window.height + (topOffset ? *topOffset : 0.0f));
  if (top < 0) top = 100;
  const TwipsRect label = host_.valueLabelRect(p);
  const int left = card.left + label.left + label.width + 200 + (leftOffset ? *leftOffset : 0);
  // Reached with 0 when the setting and PopupColumnWidth are both unset. The width then runs from
  // left to the card's edge, which is why left is worked out first.
  if (w == 0) w = card.width - left;
  m_.window = {left, top, w + 250, h};
  render();
}

// opening_ keeps Npic_Click from handing the focus back while the window is being opened.
// M_Scroll(0) moves nothing but probes the files again, since the record or column may have
// changed.
void PictureEditor::open() {
  opening_ = true;
  NEW_ZNACH();
  Npic_Click(0);
  M_Scroll(0);
  opening_ = false;
}

void PictureEditor::hide() {
  if (!m_.visible) return;
  m_.visible = false;
  render();
}

// Slot and number are stored first because Load, Paste, Del and showMarker read them later. An
// index outside the strip changes nothing.
void PictureEditor::Npic_Click(int index) {
  if (index < 0 || index >= kStripLabels) return;
  auto& ps = s_.pictures;
  ps.PictureSlot = static_cast<std::int16_t>(index);
  ps.PictureNumber = static_cast<std::int16_t>(m_.strip[static_cast<std::size_t>(index)]);
  m_.id = recordId(s_, s_.work.CurrentRecord);
  m_.name = recordName(s_, s_.work.CurrentRecord);
  const auto file = fileOf(ps.PictureNumber);
  ps.CurrentPictureFile = file.value_or(std::string());
  services::Picture picture = file && store_.probe(*file) ? store_.read(*file) : nullptr;
  // A picture without a size counts as missing.
  if (picture && (picture->width() < 1 || picture->height() < 1)) picture = nullptr;
  if (picture) {
    // The lock makes Form_Resize ignore resize calls that arrive while these fields are half
    // updated.
    resizeLock_ = true;
    m_.picture = picture;
    ps.PictureAspect = static_cast<float>(picture->height()) / static_cast<float>(picture->width());
    m_.fok.left = 40;
    m_.fok.width = m_.window.width - 300;
    // The height follows the picture's proportions. In a window 5300 wide, a 400 x 300 picture
    // gets width 5000, aspect 0.75 and height 3750, and the window becomes 5200 high.
    m_.fok.height = whole(ps.PictureAspect * m_.fok.width);
    m_.window.height = m_.fok.height + 1450;
    resizeLock_ = false;
  } else {
    // The layout stays frozen until a picture is shown again.
    m_.picture = nullptr;
    resizeLock_ = true;
    m_.window.height = m_.window.width;
  }
  // Remembered so that Form_Resize can recognise this size when the window reports it back.
  sizeGiven_ = std::pair{m_.window.width, m_.window.height};
  m_.visible = true;
  if (const auto same = host_.sameIdListRect(); same && m_.window.top > same->top + 2000)
    m_.window.top = same->top + 2000;
  const TwipsRect card = host_.cardRect();
  if (m_.window.top + m_.window.height > card.top + card.height)
    m_.window.top = card.top + card.height - m_.window.height;
  // Comes last, after the shift up to the card's bottom edge, so a window taller than the space
  // above that edge still starts at 0 or lower down.
  if (m_.window.top < 0) m_.window.top = 0;
  render();
  if (host_.viewVisible()) host_.fillView();
  else if (!opening_) host_.returnFocusToEditor();
}

// A move that would leave the range becomes a move by 0, so the markers are still refreshed. From
// 0..10 a step of 10 leads to 10..20, and the number 10 stays in sight. The upper limit matters
// because Npic_Click stores the number as int16.
void PictureEditor::M_Scroll(int delta) {
  // Numbers stay within 0..32767.
  if (m_.strip.front() + delta < 0 || m_.strip.back() + delta > 32767) delta = 0;
  for (int i = 0; i < kStripLabels; ++i) {
    const auto k = static_cast<std::size_t>(i);
    m_.strip[k] += delta;
    const auto file = fileOf(m_.strip[k]);
    s_.pictures.CurrentPictureFile = file.value_or(std::string());
    m_.markers[k] = file && store_.probe(*file);
  }
  render();
}

// With a first number of 9 or less a step of 10 would go below 0, so nothing is done, not even a
// new probe of the files.
void PictureEditor::Levo_Click() {
  if (m_.strip.front() > 9) M_Scroll(-10);
}

void PictureEditor::Pravo_Click() { M_Scroll(10); }

bool PictureEditor::refuseWithoutId() {
  if (!recordId(s_, s_.work.CurrentRecord).empty()) return false;
  s_.dialogs().message(kNoIdPicture);
  return true;
}

// The number just written or deleted is shown again where the strip shows it; a strip moved
// on since that number was clicked shows it without moving.
void PictureEditor::showMarker(int slot, bool shown) {
  // Copied before Npic_Click, which overwrites PictureNumber and PictureSlot.
  const int number = s_.pictures.PictureNumber;
  const auto at = std::find(m_.strip.begin(), m_.strip.end(), number);
  if (at != m_.strip.end()) {
    const int i = static_cast<int>(at - m_.strip.begin());
    m_.markers[static_cast<std::size_t>(i)] = shown;
    Npic_Click(i);
    return;
  }
  // The number is lent to the slot for one click. If 3 was clicked and the strip now shows 10..20,
  // slot 3 holds 13: it becomes 3, Npic_Click(3) shows picture 3, and 13 is put back. The marker
  // is left alone because it belongs to 13, and the second render draws the restored label.
  const int saved = m_.strip[static_cast<std::size_t>(slot)];
  m_.strip[static_cast<std::size_t>(slot)] = number;
  Npic_Click(slot);
  m_.strip[static_cast<std::size_t>(slot)] = saved;
  render();
}

// The chosen file itself is copied, not the decoded picture. The target name has no extension, so
// whatever format was chosen takes the place of the number's former file.
void PictureEditor::Load() {
  if (refuseWithoutId()) return;
  const auto chosen = chooseAndReadPicture(s_, store_);
  if (!chosen) return;
  const auto to = fileOf(s_.pictures.PictureNumber);
  if (!to || !copyChosenFile(s_, store_, chosen->path, *to)) return;
  showMarker(s_.pictures.PictureSlot, true);
}

// The clipboard has no file to copy, so the picture is written out as BMP under the same kind of
// name that Load uses.
void PictureEditor::Paste() {
  if (refuseWithoutId()) return;
  const services::Picture picture = store_.clipboardPicture();
  if (!picture) {
    s_.dialogs().message(kEmptyClipboard);
    return;
  }
  const auto to = fileOf(s_.pictures.PictureNumber);
  if (!to || !writePicture(s_, store_, *to, picture)) return;
  showMarker(s_.pictures.PictureSlot, true);
}

// A number without a file is passed over silently. The marker goes out only after the removal
// succeeded.
void PictureEditor::Del() {
  const auto file = fileOf(s_.pictures.PictureNumber);
  if (!file || !store_.probe(*file)) return;
  if (!store_.remove(*file)) {
    s_.dialogs().message("Не удалось удалить файл: " + *file);
    return;
  }
  showMarker(s_.pictures.PictureSlot, false);
}

void PictureEditor::Copy() {
  if (m_.picture) store_.copyToClipboard(m_.picture);
}

// The view has to be visible first: showMarker leads to Npic_Click, which fills the view only when
// viewVisible() is true.
void PictureEditor::View() {
  host_.showView();
  showMarker(s_.pictures.PictureSlot, m_.markers[static_cast<std::size_t>(s_.pictures.PictureSlot)]);
  host_.keepViewInsideCard();
}

// sizeGiven_ is dropped because the present size is passed in, and Form_Resize would otherwise
// take it for an echo and skip the layout. While no picture is shown the lock still stops the
// layout, and just the tick is drawn.
void PictureEditor::CKodik_MouseUp(bool ticked) {
  m_.stretch = ticked;
  sizeGiven_.reset();
  Form_Resize(m_.window.width, m_.window.height, false);
  render();
}

void PictureEditor::NNNa_Click() { host_.showSizeSettings(m_.window.left, m_.window.top); }

void PictureEditor::Form_Resize(int width, int height, bool minimisedOrMaximised) {
  if (resizeLock_ || minimisedOrMaximised) return;
  // Sizes come back in whole pixels of 15 twips.
  if (sizeGiven_ && std::abs(sizeGiven_->first - width) < 15 && std::abs(sizeGiven_->second - height) < 15) {
    sizeGiven_.reset();
    return;
  }
  sizeGiven_.reset();
  width = std::min(width, model::kMaxTwips);
  // Beside the same-ID list the reported size is ignored and the window is square: a list 4300
  // wide gives 5000 x 5000.
  if (const auto same = host_.sameIdListRect()) {
    width = same->width + 700;
    height = width;
  }
  m_.window.width = width;
  m_.window.height = height;
  m_.fok = pictureEditorLayout(width, height).fok;
  if (firstLayoutPending_) {
    firstLayoutPending_ = false;
    M_Scroll(0);
  }
  render();
}

}  // namespace pictures
