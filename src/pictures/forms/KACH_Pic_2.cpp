/*
 * Runs the enlarged picture window, in one mode for the card editor and the table window and in
 * another for the gallery, chosen by a constructor flag. Button clicks go to view_, whose model
 * render copies into the controls, and layOut then places them. Resizing feeds the window's size
 * back into view_, so rendering_ is shared by render and onResize to break that loop. The number
 * strip decides nothing itself: its clicks are passed to the card editor, and mirrorStrip copies
 * the editor's strip back. After a change, refreshOpener brings the window that opened the view up
 * to date.
 */
#include "pictures/forms/KACH_Pic_2.h"

#include "model/form_settings.h"
#include "model/session.h"
#include "pictures/forms/KACH_F2.h"
#include "pictures/forms/KACH_Pic.h"
#include "pictures/forms/KACH_PicT.h"
#include "pictures/forms/picture_controls.h"
#include "platform/control_events.h"
#include "platform/placement_ui.h"
#include "pictures/table_picture.h"
#include "services/picture_state.h"

namespace pictures {

// view_ receives a reference to store_ and placed_ wraps this form, so both follow store_ and the
// base class in construction order. build comes last because it reads gallery_.
PictureView::PictureView(model::Session& session, const char* className, bool gallery)
    : Form(session, className), view_(session, store_, *this, gallery), placed_(*this), gallery_(gallery) {
  setCaption("П Р О С М О Т Р");
  setBorderStyle(BorderStyle::Sizable);
  setWidth(9000);
  setHeight(8000);
  build();
}

void PictureView::build() {
  fok_ = new platform::ImageBox(this);
  fok_->setStretch(true);
  fok_->onClick = [this] { view_.Copy(); };
  picNNN_ = new platform::Panel(this);
  picNNN_->setVisible(!gallery_);
  // Only the numbers take a hover look; a move over the strip's background takes it off.
  picNNN_->mouse.onMouseMove = [this](int, int, double, double) {
    clearLooks(std::vector<platform::Label*>(npic_.begin(), npic_.end()));
  };
  for (int i = 0; i < kStripLabels; ++i) {
    auto* shape = new platform::Shape(picNNN_);
    shape->setFillColor(0x0000C0);
    // Each marker sits centred under its number: label 2 spans 1180 to 1580 twips and its marker
    // 1230 to 1530. Label and marker share the 440 step, so change both together.
    platform::setTwipsGeometry(*shape, 350 + i * 440, 300, 300, 45);
    shN_[static_cast<std::size_t>(i)] = shape;
    npic_[static_cast<std::size_t>(i)] = commandLabel(
        picNNN_, std::to_string(i), 300 + i * 440, 20, 400, 270,
        [this, i] {
          // The editor is looked up at click time rather than stored, since it may be opened or
          // closed while this view lives. With no editor found the click does nothing.
          if (auto* editor = static_cast<KACH_Pic*>(platform::windowsOf(session()).find(KACH_Pic::ClassName))) {
            editor->editor().Npic_Click(i);
            raise();
          }
        },
        gallery_ ? HoverLook::None : HoverLook::Full);
  }
  const auto arrow = [this](const char* glyph, int left, bool right) {
    commandLabel(
        picNNN_, glyph, left, 20, 280, 270,
        [this, right] {
          if (auto* editor = static_cast<KACH_Pic*>(platform::windowsOf(session()).find(KACH_Pic::ClassName)))
            right ? editor->editor().Pravo_Click() : editor->editor().Levo_Click();
        },
        HoverLook::None);
  };
  arrow("◀", 0, false);
  // The right arrow starts where the label after the last one would, so it moves with
  // kStripLabels.
  arrow("▶", 300 + kStripLabels * 440, true);
  lnom_ = new platform::Label(this);
  lireg_ = new platform::Label(this);
  zagolFok_ = new platform::Label(this);
  zagolNaim_ = new platform::Label(this);
  platform::setTwipsGeometry(*lnom_, 100, 60, 800, 280);
  platform::setTwipsGeometry(*lireg_, 1000, 60, 1500, 280);
  platform::setTwipsGeometry(*zagolFok_, 2600, 60, 2500, 280);
  platform::setTwipsGeometry(*zagolNaim_, 5200, 60, 3000, 280);
  zagFok_ = commandLabel(
      this, "Load picture\nbmp    jpg    gif", 0, 0, 2400, 700, [this] { view_.Load(); }, HoverLook::None);
  picNiz_ = new platform::Panel(this);
  cKodik_ = new platform::CheckBox(picNiz_);
  cKodik_->setCaption("Auto");
  cKodik_->setValue(1);
  platform::setTwipsGeometry(*cKodik_, 60, 60, 800, 300);
  // The stretch mode is applied first; onResize then passes the window size to view_ again and
  // lays the controls out for the new mode.
  cKodik_->mouse.onMouseUp = [this](int, int, double, double) {
    fok_->setStretch(cKodik_->value() == 1);
    onResize();
  };
  commandLabel(
      picNiz_, "Load", 1000, 60, 650, 300, [this] { view_.Load(); }, HoverLook::None);
  commandLabel(
      picNiz_, "Paste", 1700, 60, 650, 300, [this] { view_.Paste(); }, HoverLook::None);
  commandLabel(
      picNiz_, "S A V E", 2500, 60, 1000, 300, [this] { LSave_Click(); }, HoverLook::None);
  commandLabel(
      picNiz_, "☰", 3600, 60, 300, 300,
      [this] {
        // The settings window is placed with its right edge against this window's left edge, which
        // needs its own Width, so it is loaded before it is moved and shown.
        if (platform::Form* nst = platform::windowsOf(session()).load("NstPic")) {
          nst->setLeft(Left() - nst->Width());
          nst->setTop(Top());
          nst->Show();
        }
      },
      HoverLook::None);
}

void PictureView::onLoad() {
  // view_ is initialised before the saved placement is applied, and the controls are laid out
  // last, on the resulting size.
  view_.Form_Load();
  model::LoadFormSettings(session(), className(), &placed_, 1);
  layOut();
}

void PictureView::onActivate(bool) { view_.Form_Activate(); }

void PictureView::onResize() {
  // render moves the window, which can raise a resize. During that time view_ must not be told a
  // size it has just set itself, but the controls are still laid out.
  if (!rendering_) view_.Form_Resize(Width(), Height(), isMinimized() || isMaximized());
  layOut();
}

void PictureView::onUnload() {
  // Only the gallery view stores its placement on closing, and only from the normal state, so a
  // minimised or maximised size never replaces the saved one. The other view stores it through
  // saveSettings.
  if (gallery_ && normalState() && geometryChanged(session(), placed_))
    model::SaveFormSettings(session(), className(), &placed_, 1);
}

void PictureView::LSave_Click() { saveSettings(); }

void PictureView::saveSettings() { model::SaveFormSettings(session(), className(), &placed_, 1); }

void PictureView::layOut() {
  const int w = ScaleWidth(), h = ScaleHeight();
  // The strip ends 1300 twips short of the right edge: a width of 9000 puts it at 2100. Below 6900
  // it stays at 0 instead of going negative.
  platform::MoveControl(*picNNN_, std::max(0, w - 5600 - 1300), 380, 5600, 380);
  const auto& f = view_.model().fok;
  // The top is fixed at 800 because the strip ends at 380 + 380 = 760; only left, width and height
  // come from the model.
  platform::MoveControl(*fok_, f.left, 800, f.width, std::max(f.height, 300));
  platform::MoveControl(*picNiz_, 0, h - 420, w, 420);
  if (!gallery_) platform::MoveControl(*zagFok_, w / 2 - platform::twipsWidth(*zagFok_) / 2, h / 2 - 350, -1, -1);
}

void PictureView::mirrorStrip(const PictureEditorModel& editor) {
  const int shown = session().pictures.PictureNumber;
  for (std::size_t i = 0; i < kStripLabels; ++i) {
    npic_[i]->setCaption(std::to_string(editor.strip[i]));
    // The current number is drawn black on white and the others white on black. It is matched by
    // picture number and not by label position, as the strip can be scrolled.
    const bool current = editor.strip[i] == shown;
    npic_[i]->setTransparent(false);
    platform::setBackColour(*npic_[i], current ? 0xFFFFFF : 0);
    platform::setForeColour(*npic_[i], current ? 0 : 0xFFFFFF);
    shN_[i]->setVisible(editor.markers[i]);
  }
}

// The opener is told to reload through its own entry point, using the record, column or slot kept
// in the session. Each branch uses find, so an opener that has since closed is skipped.
void PictureView::refreshOpener(ViewOpener opener) {
  auto& windows = platform::windowsOf(session());
  if (opener == ViewOpener::CardEditor) {
    if (auto* editor = static_cast<KACH_Pic*>(windows.find(KACH_Pic::ClassName))) {
      editor->editor().M_Scroll(0);
      editor->editor().Npic_Click(session().pictures.PictureSlot);
    }
  } else if (opener == ViewOpener::TableWindow) {
    if (auto* table = static_cast<KACH_PicT*>(windows.find(KACH_PicT::ClassName)))
      table->picture().openForCell(session().work.CurrentRecord, session().work.CurrentColumn);
  } else if (auto* card = static_cast<KACH_F2*>(windows.find(KACH_F2::ClassName))) {
    card->itemCard().PICPOK();
  }
}

void PictureView::render() {
  // Moving or showing the window below can lead back here through its events; the nested call
  // returns at once and the outer one finishes the drawing.
  if (rendering_) return;
  rendering_ = true;
  const EnlargedViewModel& m = view_.model();
  setCaption(m.caption.empty() ? "П Р О С М О Т Р" : m.caption);
  picNNN_->setVisible(m.stripShown);
  showPicture(*fok_, m.picture, cKodik_->value() == 1);
  fok_->setVisible(m.picture != nullptr);
  zagFok_->setVisible(m.picture == nullptr);
  lireg_->setCaption(m.LIREG);
  lnom_->setCaption(m.LNOM);
  zagolFok_->setCaption(m.id);
  zagolNaim_->setCaption(m.name);
  // Only the size comes from the model, so the window stays where the user put it. A minimised or
  // maximised window is not resized.
  if (normalState()) showWindowAt(*this, {Left(), Top(), m.window.width, m.window.height});
  if (m.visible && !isVisible()) ShowInactive();
  layOut();
  rendering_ = false;
}

}  // namespace pictures
