/*
 * Runs a small tool window that shows the one picture belonging to a table cell. Clicks on its
 * labels and image go to picture_, which owns the model and calls back through the host methods;
 * render then copies that model into the controls. openForCell hands over the record and parameter
 * before the window is shown. Placement is read on load and written back on unload, and the
 * enlarged view is reached through the session's window list.
 */
#include "pictures/forms/KACH_PicT.h"

#include "model/form_settings.h"
#include "model/session.h"
#include "pictures/forms/KACH_Pic_2.h"
#include "pictures/forms/NstPic.h"
#include "pictures/forms/picture_controls.h"
#include "platform/control_events.h"
#include "platform/placement_ui.h"

namespace pictures {

// picture_ is given store_ and this window as its host, so store_ has to stay declared before
// picture_ in the class: members are built in declaration order.
KACH_PicT::KACH_PicT(model::Session& session)
    : Form(session, ClassName), picture_(session, store_, *this), placed_(*this) {
  setCaption("К А Р Т И Н К А");
  setBorderStyle(BorderStyle::SizableToolWindow);
  setWidth(6000);
  setHeight(6000);
  build();
}

void KACH_PicT::build() {
  fo_ = new platform::Shape(this);
  fo_->setBorderColor(0x808080);
  fok_ = new platform::ImageBox(this);
  fok_->setStretch(true);
  fok_->onClick = [this] { picture_.View(); };
  zagolNaim_ = new platform::Label(this);
  zagolNaim_->setCaption("Наименование");
  zagolFok_ = new platform::Label(this);
  platform::setTwipsGeometry(*zagolNaim_, 100, 60, 3000, 260);
  platform::setTwipsGeometry(*zagolFok_, 100, 320, 3000, 260);
  zagFok_ = commandLabel(
      this, "Load picture\nbmp    jpg    gif", 0, 0, 2400, 700, [this] { picture_.Load(); }, HoverLook::None);
  QFont big = zagFok_->font();
  big.setPointSize(14);
  zagFok_->setFont(big);
  picNiz_ = new platform::Panel(this);
  // Only the view command turns bold under the mouse; the bar's background makes it plain.
  picNiz_->mouse.onMouseMove = [this](int, int, double, double) { setBold(*commands_.at("Label2"), false); };
  cKodik_ = new platform::CheckBox(picNiz_);
  cKodik_->setCaption("Auto");
  cKodik_->setValue(1);
  platform::setTwipsGeometry(*cKodik_, 60, 60, 800, 300);
  cKodik_->mouse.onMouseUp = [this](int, int, double, double) { picture_.CKodik_MouseUp(cKodik_->value() == 1); };
  const auto add = [this](const char* name, const char* caption, int left, int width, std::function<void()> click,
                          HoverLook look = HoverLook::None) {
    commands_[name] = commandLabel(picNiz_, caption, left, 60, width, 300, std::move(click), look);
  };
  add("LCopy", "Copy", 900, 600, [this] { picture_.Copy(); });
  // The bar's mouse-move handler looks this label up with at(), which throws on a missing key, so
  // the name Label2 must match in both places.
  add(
      "Label2", "V i e w", 1550, 900, [this] { picture_.View(); }, HoverLook::Bold);
  add("Mzagr", "Load", 2500, 650, [this] { picture_.Load(); });
  add("LPaste", "Paste", 3200, 650, [this] { picture_.Paste(); });
  add("L32", " BMP  JPG  GIF", 3900, 1500, nullptr);
  // The window list hands back a general form pointer. The static_cast is unchecked and relies on
  // ClassName belonging to NstPic.
  add("NNNa", "⚙", 5450, 300, [this] {
    if (auto* w = static_cast<NstPic*>(platform::windowsOf(session()).load(NstPic::ClassName)))
      w->openFrom(Left(), Top());
  });
}

void KACH_PicT::openForCell(std::int32_t record, int param) {
  picture_.openForCell(record, param);
  Show();
  raise();
}

void KACH_PicT::onLoad() { model::LoadFormSettings(session(), ClassName, &placed_, 1); }

void KACH_PicT::onUnload() {
  // Settings are written only when the geometry differs, so opening and closing the window unmoved
  // saves nothing.
  if (geometryChanged(session(), placed_)) model::SaveFormSettings(session(), ClassName, &placed_, 1);
}

void KACH_PicT::onResize() {
  // While resizing is suspended or the window is minimised the controls keep their last places.
  if (session().windowOptions.ResizeSuspended == 1 || isMinimized()) return;
  const int w = ScaleWidth(), h = ScaleHeight();
  const TablePictureLayout l = tablePictureLayout(w, h);
  platform::MoveControl(*fo_, l.fo.left, l.fo.top, l.fo.width, l.fo.height);
  // The two heading lines end at 320 + 260 = 580 twips, so the image starts 600 lower than the
  // computed rectangle and gives up the same height, but keeps at least 300.
  platform::MoveControl(*fok_, l.fok.left, l.fok.top + 600, l.fok.width, std::max(l.fok.height - 600, 300));
  platform::setTwipsWidth(*zagolFok_, std::max(l.zagolFokWidth, 300));
  platform::MoveControl(*zagFok_, w / 2 - platform::twipsWidth(*zagFok_) / 2,
                        h / 2 - platform::twipsHeight(*zagFok_) / 2, -1, -1);
  platform::MoveControl(*picNiz_, 0, h - 420, w, 420);
  // The order matters: the frame is lowered last and so ends up beneath the image, with the labels
  // above both.
  fok_->lower();
  fo_->lower();
}

void KACH_PicT::showViewPicture(bool shown) {
  // find is used here and load in fillView: hiding or showing the picture has no effect when find
  // returns no view.
  if (auto* view = static_cast<KACH_Pic_2*>(platform::windowsOf(session()).find(KACH_Pic_2::ClassName)))
    view->Fok().setVisible(shown);
}

void KACH_PicT::fillView() {
  if (auto* view = static_cast<KACH_Pic_2*>(platform::windowsOf(session()).load(KACH_Pic_2::ClassName))) {
    view->view().fillFromTable(picture_.model().picture);
    view->Show();
  }
}

void KACH_PicT::render() {
  const TablePictureModel& m = picture_.model();
  showPicture(*fok_, m.picture, m.stretch);
  // Image and prompt are mutually exclusive: a null picture hides the first and shows the second.
  fok_->setVisible(m.picture != nullptr);
  zagFok_->setVisible(m.picture == nullptr);
  zagolFok_->setCaption(m.id);
  zagolNaim_->setCaption(m.name);
}

}  // namespace pictures
