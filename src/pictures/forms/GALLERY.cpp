/*
 * Draws the gallery window: a top strip of labels, a grid of thumbnails with a scroll bar, and a
 * bottom strip of toggles and size buttons. Clicks, pointer moves and scrolling go to gallery_,
 * which holds the model and was given this window as its host; render() then copies that model
 * into the controls. The controls are built once, and thumbnails are added as pages grow. The
 * rendering_ flag keeps changes made while drawing from coming back as user input. Toggles and the
 * colour scheme live in the session and are saved after each change.
 */
#include "pictures/forms/GALLERY.h"

#include <QMouseEvent>

#include "model/form_settings.h"
#include "model/session.h"
#include "pictures/forms/KACH_F2.h"
#include "pictures/forms/picture_controls.h"
#include "platform/colours.h"
#include "platform/control_events.h"
#include "platform/placement_ui.h"
#include "pictures/table_picture.h"
#include "services/picture_state.h"

namespace pictures {
namespace {

// Colours hold red in the low byte, so 0x0000FF is red and 0x00FFFF yellow.
constexpr std::uint32_t kDeletedBack = 0x0000FF, kDeletedText = 0xFFFFFF;  // white on red

void place(QWidget& w, const services::TwipsRect& r) { platform::MoveControl(w, r.left, r.top, r.width, r.height); }

// Returns a reference so that toggle() can write through it. A name not listed, "LaCopy" among
// them, falls through to GalleryCopyOn.
std::int16_t& toggleOf(services::GalleryState& g, const std::string& name) {
  if (name == "LLod") return g.GalleryLoadOn;
  if (name == "LaPst") return g.GalleryPasteOn;
  if (name == "Ltxt") return g.GalleryTextOn;
  if (name == "LaDel") return g.GalleryDeleteOn;
  return g.GalleryCopyOn;
}

}  // namespace

GALLERY::GALLERY(model::Session& session) : Form(session, ClassName), gallery_(session, store_, *this), placed_(*this) {
  setCaption("GALLERY");
  setBorderStyle(BorderStyle::Sizable);
  setWidth(10000);
  setHeight(8000);
  build();
}

void GALLERY::build() {
  picTop_ = new platform::Panel(this);
  picTop_->setObjectName(QStringLiteral("PicTOP"));
  // Name, left and width in twips. The names are the keys under which render() finds the labels,
  // so they must match there.
  for (const auto& [name, left, width] : std::vector<std::tuple<std::string, int, int>>{{"LNOM", 100, 700},
                                                                                        {"LaANK", 900, 3000},
                                                                                        {"LIREG", 4000, 1500},
                                                                                        {"LaNist", 5600, 2000},
                                                                                        {"LaFIO", 7700, 3000}}) {
    auto* label = new platform::Label(picTop_);
    platform::setTwipsGeometry(*label, left, 100, width, 300);
    platform::setForeColour(*label, 0xFFFFFF);
    labels_[name] = label;
  }
  picGal_ = new platform::Panel(this);
  picGal_->setObjectName(QStringLiteral("PicGAL"));
  // Reached when the pointer is over the bare grid between thumbnails; the thumbnails have their
  // own handler.
  picGal_->mouse.onMouseMove = [this](int, int, double, double) { gallery_.gridHover(); };
  // One yellow frame for the selected thumbnail and one white frame for the hovered one; render()
  // moves them instead of each thumbnail owning a pair.
  shRaC_ = new platform::Shape(picGal_);
  shRaC_->setBorderColor(0x00FFFF);
  shRaC_->setBorderWidth(2);
  shRaC_->hide();
  shRaM_ = new platform::Shape(picGal_);
  shRaM_->setBorderColor(0xFFFFFF);
  shRaM_->hide();
  // The four commands exist once for the whole grid. They start hidden at 0, 0, and render() puts
  // them on the hovered thumbnail. They are opaque so that the picture below does not show through
  // the caption.
  const auto command = [this](const char* name, const char* caption, std::function<void()> click, HoverLook look) {
    auto* label = commandLabel(picGal_, caption, 0, 0, 700, 300, std::move(click), look);
    label->setTransparent(false);
    label->hide();
    labels_[name] = label;
  };
  command(
      "LLoad", "Load", [this] { gallery_.LLoad_Click(); }, HoverLook::Full);
  command(
      "LPaste", "Paste", [this] { gallery_.LPaste_Click(); }, HoverLook::Full);
  command(
      "LabDel", "del", [this] { gallery_.LabDel_Click(); }, HoverLook::Full);
  // "del" turns white on red when the button is let go over it.
  labels_.at("LabDel")->mouse.onMouseUp = [this](int, int, double, double) {
    platform::Label& del = *labels_.at("LabDel");
    del.setFrameStyle(QFrame::NoFrame);
    platform::setBackColour(del, kDeletedBack);
    platform::setForeColour(del, kDeletedText);
  };
  command(
      "LCopy", "copy", [this] { gallery_.LCopy_Click(); }, HoverLook::None);
  // Has to follow the four command() calls, since it looks the labels up with at(), which throws
  // on a missing name.
  plainCommandLooks();
  // Without tracking Qt reports moves only while a button is held, and windowHover() would miss
  // plain pointer movement.
  setMouseTracking(true);
  scroll_ = new platform::ScrollBar(Qt::Vertical, this);
  scroll_->setMin(0);
  scroll_->setMax(1000);
  scroll_->onChange = [this] {
    // A value set by render() is not a scroll by the user and must not be sent back.
    if (!rendering_) gallery_.VScrolG_Change(scroll_->value());
  };
  buildMenu();
}

void GALLERY::buildMenu() {
  picNiz_ = new platform::Panel(this);
  platform::setBackColour(*picNiz_, 0x303030);
  // The strip's background takes the highlight off every frame and label.
  picNiz_->mouse.onMouseMove = [this](int, int, double, double) {
    // Each frame shares its key with a label, so at() finds one. Despite the map's name it also
    // holds the size buttons and Exit.
    for (auto& [name, frame] : toggleFrames_) {
      frame->setBorderColor(0);
      setBold(*labels_.at(name), false);
    }
  };
  // Runs from left to right: the first button takes 100..750, the next starts at 870. Frames reach
  // 30 twips beyond their button, which leaves 60 between two of them.
  int left = 100;
  const auto add = [this, &left](const char* name, const char* caption, int width, std::function<void()> click,
                                 bool framed = true) {
    auto* label = commandLabel(picNiz_, caption, left, 70, width, 300, std::move(click),
                               framed ? HoverLook::Bold : HoverLook::None);
    label->QLabel::setAlignment(Qt::AlignCenter);
    platform::setForeColour(*label, 0xFFFFFF);
    labels_[name] = label;
    // An unframed button is left out of the map, so the strip's mouse handler does not touch it.
    if (framed) toggleFrames_[name] = litFrame(picNiz_, *label, left - 30, 40, width + 60, 360);
    left += width + 120;
  };
  for (const char* name : {"LLod", "LaPst", "Ltxt", "LaDel", "LaCopy"}) {
    static const std::map<std::string, const char*> captions{
        {"LLod", "Load"}, {"LaPst", "Paste"}, {"Ltxt", "Text"}, {"LaDel", "Del"}, {"LaCopy", "Copy"}};
    // The name is copied into the handler as a string, because the handler outlives this loop.
    add(name, captions.at(name), 650, [this, n = std::string(name)] { toggle(n); });
  }
  const auto size = [this](ThumbSize c, int k) {
    // Captured by value, since the handler runs long after buildMenu() has returned. The settings
    // are saved after the size has changed.
    return [this, c, k] {
      gallery_.sizeCommand(c, k);
      saveSettings();
    };
  };
  add("LUMEN", "▪", 300, size(ThumbSize::Smaller, 0));
  add("LUBEL", "■", 300, size(ThumbSize::Larger, 0));
  add("Mw12(1)", "▲", 300, size(ThumbSize::HeightStep, 1));
  add("Mw12(0)", "▼", 300, size(ThumbSize::HeightStep, 0));
  add("Чис(1)", "◀", 300, size(ThumbSize::WidthStep, 1));
  add("Чис(0)", "▶", 300, size(ThumbSize::WidthStep, 0));
  add(
      "izmAnk", "◐", 300,
      [this] {
        auto& o = session().windowOptions;
        o.GalleryColourScheme = nextScheme(o.GalleryColourScheme);
        FON_CV();
        saveSettings();
      },
      false);
  // Exit only hides the window, so its controls and the model remain for the next GALERI3().
  add("LExit", "Exit", 600, [this] { Hide(); });
  // Needs the five toggles' labels and frames, so it comes after they are added.
  paintToggles();
}

void GALLERY::plainCommandLooks() {
  // LCopy is left out because it was made without a hover look, but its colours are reset with the
  // others. The reset also takes the white on red off "del".
  clearLooks({labels_.at("LLoad"), labels_.at("LPaste"), labels_.at("LabDel")});
  for (const char* name : {"LLoad", "LPaste", "LabDel", "LCopy"}) {
    platform::setBackColour(*labels_.at(name), platform::SystemColour::ButtonFace);
    platform::setForeColour(*labels_.at(name), platform::SystemColour::ButtonText);
  }
}

void GALLERY::mouseMoveEvent(QMouseEvent* e) {
  gallery_.windowHover();
  Form::mouseMoveEvent(e);
}

void GALLERY::toggle(const std::string& name) {
  std::int16_t& t = toggleOf(session().gallery, name);
  // Zero or less becomes 1, anything else 0, so after a click the value is one that paintToggles()
  // can tell apart.
  t = t < 1 ? 1 : 0;
  paintToggles();
  saveSettings();
}

void GALLERY::paintToggles() {
  auto& g = session().gallery;
  for (const char* name : {"LLod", "LaPst", "Ltxt", "LaDel", "LaCopy"}) {
    const bool on = toggleOf(g, name) == 1;
    // On is black text on white, off is white text on black.
    toggleFrames_.at(name)->setFillColor(on ? 0xFFFFFFu : 0u);
    platform::setForeColour(*labels_.at(name), on ? 0 : 0xFFFFFF);
  }
}

void GALLERY::FON_CV() {
  const std::uint32_t back = galleryBackColour(session().windowOptions.GalleryColourScheme);
  platform::setBackColour(*picGal_, back);
  platform::setBackColour(*this, back);
  // Qt does not paint a plain child widget's background from its palette unless this is set.
  picGal_->setAutoFillBackground(true);
  setAutoFillBackground(true);
}

void GALLERY::saveSettings() { model::SaveFormSettings(session(), ClassName, &placed_, 1); }

bool GALLERY::GALERI3() {
  // Hidden while the gallery is filled; when filling fails the window stays hidden and the caller
  // gets false.
  Hide();
  if (!gallery_.GALERI3()) return false;
  FON_CV();
  // The toggles live in the session and may have changed while the window was hidden.
  paintToggles();
  Show();
  return true;
}

void GALLERY::onLoad() {
  model::LoadFormSettings(session(), ClassName, &placed_, 1);
  FON_CV();
}

void GALLERY::onResize() {
  // A resize that arrives while render() places controls is ignored, so the layout does not change
  // under it.
  if (!rendering_) gallery_.layOut();
}

void GALLERY::onUnload() {
  // A minimised or maximised window would save a size that is not its normal one.
  if (!isMinimized() && !isMaximized() && geometryChanged(session(), placed_)) saveSettings();
}

void GALLERY::ensureThumbs(int count) {
  // Fills up to index count itself, as thumbnails are numbered from 1: a page of 12 needs 13
  // entries. Nothing is removed when a page shrinks; render() hides the surplus.
  while (static_cast<int>(thumbs_.size()) <= count) {
    const int i = static_cast<int>(thumbs_.size());
    auto* frame = new platform::Shape(picGal_);
    frame->setBorderColor(0x606060);
    auto* thumb = new platform::ImageBox(picGal_);
    thumb->setStretch(true);
    // i is the place on the page, not the item's number, so the handler stays valid when scrolling
    // puts another item there.
    thumb->onClick = [this, i] { gallery_.thumbClick(i); };
    thumb->mouse.onMouseMove = [this, i](int, int, double, double) {
      // Entering another thumbnail: its commands start without a look.
      if (gallery_.model().hover != i) plainCommandLooks();
      gallery_.thumbHover(i);
    };
    auto* number = new platform::Label(picGal_);
    platform::setForeColour(*number, 0xFFFFFF);
    number->onClick = [this, i] { gallery_.thumbClick(i); };
    frames_.push_back(frame);
    thumbs_.push_back(thumb);
    numbers_.push_back(number);
  }
}

void GALLERY::render() {
  // A nested call returns at once; the outer one finishes the drawing.
  if (rendering_) return;
  rendering_ = true;
  const GalleryModel& m = gallery_.model();
  const GalleryLayout& l = m.layout;
  for (const char* name : {"LNOM", "LaANK", "LIREG", "LaNist", "LaFIO"}) {
    const std::string& text = std::string(name) == "LNOM"     ? m.LNOM
                              : std::string(name) == "LaANK"  ? m.LaANK
                              : std::string(name) == "LIREG"  ? m.LIREG
                              : std::string(name) == "LaNist" ? m.LaNist
                                                              : m.LaFIO;
    labels_.at(name)->setCaption(text);
  }
  const int w = Width();
  platform::MoveControl(*picTop_, 0, 0, w, 700);
  place(*picGal_, {0, 0, std::max(l.grid.width, 300), std::max(l.grid.height, 300)});
  // The grid starts at 0, 0 like the top strip, so the strip is raised to stay visible.
  picTop_->raise();
  place(*scroll_, l.scrollBar);
  // A step of 0 from the layout becomes 1, so that the bar can still move.
  scroll_->setSmallChange(std::max(l.smallChange, 1));
  scroll_->setLargeChange(std::max(l.largeChange, 1));
  {
    // Setting the value must not report a change, or drawing would scroll the gallery again.
    platform::Silently quiet(*scroll_);
    const QSignalBlocker block(scroll_);
    scroll_->setValue(m.scrollValue);
  }
  platform::MoveControl(*picNiz_, 0, ScaleHeight() - 500, ScaleWidth(), 500);
  // Exit keeps to the strip's right end, its frame 100 twips left of it.
  platform::setTwipsLeft(*labels_.at("LExit"), std::max(0, ScaleWidth() - 1100));
  platform::MoveControl(*toggleFrames_.at("LExit"), std::max(0, ScaleWidth() - 1200), -1, 700, -1);
  // Must come before the loop, which can only show thumbnails that already exist.
  ensureThumbs(l.pageSize);
  for (std::size_t i = 1; i < thumbs_.size(); ++i) {
    const bool shown = static_cast<int>(i) <= l.pageSize;
    thumbs_[i]->setVisible(shown);
    frames_[i]->setVisible(shown);
    numbers_[i]->setVisible(shown);
    if (!shown) continue;
    const services::TwipsRect r = l.thumbs[i];
    place(*frames_[i], r);
    place(*thumbs_[i], r);
    // A page may have more places than items; the surplus places get no picture and an empty
    // number.
    showPicture(*thumbs_[i], i < m.thumbs.size() ? m.thumbs[i].picture : nullptr, true);
    numbers_[i]->setCaption(i < m.thumbs.size() ? std::to_string(m.thumbs[i].number) : std::string());
    // Sits in the lower right corner, 50 twips from both edges: a thumbnail at 100, 800 of 2000 x
    // 1500 has its number at 1450, 1950.
    platform::MoveControl(*numbers_[i], r.left + r.width - 650, r.top + r.height - 350, 600, 300);
    numbers_[i]->setAlignment(1);
    numbers_[i]->raise();
  }
  // Comes after the thumbnails because their numbers are raised too; raised later, the commands
  // lie on top of them.
  const HoverCommands c = hoverCommands(session(), m);
  const auto show = [](QWidget& control, const std::optional<services::TwipsRect>& r, int shift) {
    // No rectangle means the control is not wanted now and is hidden.
    control.setVisible(r.has_value());
    if (r) {
      services::TwipsRect moved = *r;
      moved.top -= shift;
      place(control, moved);
      control.raise();
    }
  };
  show(*shRaM_, c.frame, 0);
  show(*labels_.at("LLoad"), c.load, 0);
  show(*labels_.at("LPaste"), c.paste, 0);
  show(*labels_.at("LabDel"), c.del, 0);
  show(*labels_.at("LCopy"), c.copy, 0);
  // A selection beyond the present layout has no rectangle, so the frame is hidden instead of
  // reading past the end.
  if (m.selection && *m.selection < static_cast<int>(l.thumbs.size())) {
    const services::TwipsRect r = l.thumbs[static_cast<std::size_t>(*m.selection)];
    // Grows by 10 twips on each side: 100, 800, 2000 x 1500 becomes 90, 790, 2020 x 1520.
    show(*shRaC_, services::TwipsRect{r.left - 10, r.top - 10, r.width + 20, r.height + 20}, 0);
  } else {
    shRaC_->hide();
  }
  picGal_->setVisible(m.gridShown);
  rendering_ = false;
}

bool GALLERY::itemCardVisible() const {
  // A card that find() does not return counts as not visible. The cast only removes const to reach
  // session(); nothing is changed.
  const platform::Form* card = platform::windowsOf(const_cast<GALLERY*>(this)->session()).find(KACH_F2::ClassName);
  return card && card->isVisible();
}

void GALLERY::showItemCard(const services::Picture&) {
  // The picture passed in is not used; the card is told to show the item itself.
  if (auto* card = static_cast<KACH_F2*>(platform::windowsOf(session()).load(KACH_F2::ClassName))) card->showItem();
}

void GALLERY::setItemCardPicture(const services::Picture& picture) {
  // The cast relies on the window found under KACH_F2::ClassName being a KACH_F2. Without such a
  // window the call does nothing.
  if (auto* card = static_cast<KACH_F2*>(platform::windowsOf(session()).find(KACH_F2::ClassName)))
    card->itemCard().setPicture(picture);
}

void GALLERY::hideItemCardCommands() {
  if (auto* card = static_cast<KACH_F2*>(platform::windowsOf(session()).find(KACH_F2::ClassName)))
    card->itemCard().hideItemCommands();
}

}  // namespace pictures
