/*
 * Shows the picture belonging to a card value, with a strip of picture numbers above it and a
 * command bar below. Commands go to the PictureEditor in editor_, and the PictureEditorHost
 * overrides give it the positions of other windows and let it open, fill and move the large view.
 * render() brings window, strip and picture in line with the editor's model, while layOut() places
 * the controls for the current client size. rendering_ separates sizes set by the program from
 * those set by the user. Other windows are looked up by class name at the time of use, as they may
 * be absent.
 */
#include "pictures/forms/KACH_Pic.h"

#include <QMouseEvent>

#include "card/forms/A_A.h"
#include "card/forms/KACH.h"
#include "model/session.h"
#include "pictures/forms/KACH_Pic_2.h"
#include "pictures/forms/NstPic.h"
#include "pictures/forms/picture_controls.h"
#include "platform/colours.h"
#include "platform/control_events.h"
#include "platform/placement_ui.h"
#include "services/card_state.h"
#include "services/picture_state.h"

namespace pictures {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0;

TwipsRect rectOf(const platform::Form& f) { return {f.Left(), f.Top(), f.Width(), f.Height()}; }

}  // namespace

// The editor is given this window as its host before any control exists; build() has to finish
// before the first draw.
KACH_Pic::KACH_Pic(model::Session& session) : Form(session, ClassName), editor_(session, store_, *this) {
  setCaption("К А Р Т И Н К А");
  setBorderStyle(BorderStyle::SizableToolWindow);
  setWidth(5000);
  setHeight(5000);
  build();
}

void KACH_Pic::build() {
  fo_ = new platform::Shape(this);
  fo_->setBorderColor(0x808080);
  fok_ = new platform::ImageBox(this);
  fok_->setStretch(true);
  fok_->onClick = [this] {
    editor_.View();
    // The view may open without being activated, so it is brought to the front explicitly. The
    // editor may also have left it unopened, hence the check.
    if (platform::Form* view = platform::windowsOf(session()).find("KACH_Pic_2")) view->raise();
  };
  fokNastr_ = new platform::Panel(this);
  fokNastr_->hide();
  auto* label3 = new platform::Label(fokNastr_);
  label3->setCaption("Настройка");

  picNNN_ = new platform::Panel(this);
  // A move over the strip's background takes the numbers' hover looks off.
  picNNN_->mouse.onMouseMove = [this](int, int, double, double) {
    clearLooks(std::vector<platform::Label*>(npic_.begin(), npic_.end()));
  };
  for (int i = 0; i < kStripLabels; ++i) {
    auto* shape = new platform::Shape(picNNN_);
    shape->setFillColor(0x0000C0);
    shape->setBorderColor(0x0000C0);
    // The marker lies centred under its number: for i = 2 the label spans 1180 to 1580 and the
    // marker 1230 to 1530.
    platform::setTwipsGeometry(*shape, 350 + i * 440, 300, 300, 45);
    shN_[static_cast<std::size_t>(i)] = shape;
    // The click passes the slot's place in the strip, not the number shown there. The captions set
    // here are provisional, as render() replaces them with the model's numbers.
    npic_[static_cast<std::size_t>(i)] =
        commandLabel(picNNN_, std::to_string(i), 300 + i * 440, 20, 400, 270, [this, i] { editor_.Npic_Click(i); });
  }
  levo_ = commandLabel(
      picNNN_, "◀", 0, 20, 280, 270, [this] { editor_.Levo_Click(); }, HoverLook::None);
  pravo_ = commandLabel(
      picNNN_, "▶", 300 + kStripLabels * 440, 20, 280, 270, [this] { editor_.Pravo_Click(); }, HoverLook::None);

  zagolNaim_ = new platform::Label(this);
  zagolFok_ = new platform::Label(this);
  platform::setTwipsGeometry(*zagolNaim_, 100, 400, 3000, 260);
  platform::setTwipsGeometry(*zagolFok_, 100, 650, 3000, 260);
  // Position 0, 0 is temporary; layOut() centres this label and the Paste label below it.
  zagFok_ = commandLabel(this, "Load picture\nbmp    jpg    gif", 0, 0, 2400, 700, [this] { editor_.Load(); });
  QFont big = zagFok_->font();
  big.setPointSize(14);
  zagFok_->setFont(big);
  pasteFok_ = commandLabel(this, "Paste", 0, 0, 2400, 400, [this] { editor_.Paste(); });

  picNiz_ = new platform::Panel(this);
  picNiz_->mouse.onMouseMove = [this](int, int, double, double) {
    clearLooks({commands_.at("Label2"), commands_.at("Mzagr"), commands_.at("LPaste"), commands_.at("LCopy"),
                commands_.at("LDel")});
  };
  cKodik_ = new platform::CheckBox(picNiz_);
  cKodik_->setCaption("Auto");
  cKodik_->setValue(1);
  platform::setTwipsGeometry(*cKodik_, 60, 60, 800, 300);
  cKodik_->mouse.onMouseUp = [this](int, int, double, double) { editor_.CKodik_MouseUp(cKodik_->value() == 1); };
  const auto add = [this](const char* name, const char* caption, int left, int width, std::function<void()> click,
                          HoverLook look = HoverLook::Full) {
    commands_[name] = commandLabel(picNiz_, caption, left, 60, width, 300, std::move(click), look);
  };
  add("LDel", "Del", 900, 550, [this] { editor_.Del(); });
  add("LCopy", "Copy", 1500, 600, [this] { editor_.Copy(); });
  add("Label2", "V i e w", 2150, 900, [this] { editor_.View(); });
  add("Mzagr", "Load", 3100, 650, [this] { editor_.Load(); });
  add("LPaste", "Paste", 3800, 650, [this] { editor_.Paste(); });
  add("L32", " BMP  JPG  GIF", 4500, 1500, nullptr, HoverLook::None);
  add(
      "NNNa", "⚙", 6100, 300, [this] { editor_.NNNa_Click(); }, HoverLook::None);
  add(
      "ImDocPl", "☰", 6450, 300, [this] { editor_.NNNa_Click(); }, HoverLook::None);
  // Lets mouseMoveEvent() see plain moves without a pressed button, which it needs to clear the
  // hover looks.
  setMouseTracking(true);
}

void KACH_Pic::mouseMoveEvent(QMouseEvent* e) {
  clearLooks({zagFok_, pasteFok_});
  Form::mouseMoveEvent(e);
}

// Form_Load() has to run first because the window's rectangle is read from the model afterwards.
// The explicit layOut() covers the case where the move leaves the size unchanged and no resize
// follows.
void KACH_Pic::onLoad() {
  editor_.Form_Load();
  const TwipsRect& w = editor_.model().window;
  platform::MoveControl(*this, w.left, w.top, w.width, w.height);
  layOut();
}

void KACH_Pic::onResize() {
  // render() moves the window too, and that size must not reach the editor as if the user had
  // chosen it. The controls are laid out in both cases.
  if (!rendering_) editor_.Form_Resize(Width(), Height(), isMinimized() || isMaximized());
  layOut();
}

// The bars follow the client size, but the picture's rectangle comes from the editor's model, so
// the editor has to be told of a new size before this runs.
void KACH_Pic::layOut() {
  const int w = ScaleWidth(), h = ScaleHeight();
  const PictureEditorLayout l = pictureEditorLayout(w, h);
  platform::MoveControl(*fo_, l.fo.left, l.fo.top, l.fo.width, l.fo.height);
  const TwipsRect& f = editor_.model().fok;
  platform::MoveControl(*fok_, f.left, f.top, f.width, f.height);
  platform::MoveControl(*fokNastr_, l.fokNastr.left, l.fokNastr.top, l.fokNastr.width, l.fokNastr.height);
  platform::setTwipsWidth(*zagolFok_, std::max(l.zagolFokWidth, 300));
  const int zh = platform::twipsHeight(*zagFok_), zw = platform::twipsWidth(*zagFok_);
  // In a 5000 by 5000 area the 2400 by 700 label goes to 1100, 1800 and ends at 2500; Paste
  // follows at 2600.
  platform::MoveControl(*zagFok_, w / 2 - zw / 2 - 200, h / 2 - zh, -1, -1);
  platform::MoveControl(*pasteFok_, w / 2 - zw / 2 - 200, h / 2 + 100, -1, -1);
  platform::MoveControl(*picNNN_, 0, 0, l.stripWidth, 380);
  platform::MoveControl(*picNiz_, 0, h - 420, w, 420);
  // The settings images keep to the bar's right end; the formats' caption gives way to them.
  const int settingsLeft = std::max(w - 720, 0);
  platform::setTwipsLeft(*commands_.at("NNNa"), settingsLeft);
  platform::setTwipsLeft(*commands_.at("ImDocPl"), settingsLeft + 350);
  QWidget& formats = *commands_.at("L32");
  // The caption ends at 6000 and the settings images start 720 before the right edge, so it
  // appears from a width of about 6720.
  formats.setVisible(platform::twipsLeft(formats) + platform::twipsWidth(formats) <= settingsLeft);
  // The order matters: lowering the frame last puts it beneath the picture, and both beneath the
  // other controls.
  fok_->lower();
  fo_->lower();
}

void KACH_Pic::render() {
  // Moving and showing the window below can lead back here; the nested call is dropped.
  if (rendering_) return;
  rendering_ = true;
  const PictureEditorModel& m = editor_.model();
  const int shown = session().pictures.PictureNumber;
  for (std::size_t i = 0; i < kStripLabels; ++i) {
    npic_[i]->setCaption(std::to_string(m.strip[i]));
    // The slot holding the session's current picture is drawn inverted, white on black.
    const bool current = m.strip[i] == shown;
    platform::setBackColour(*npic_[i], current ? kBlack : kWhite);
    platform::setForeColour(*npic_[i], current ? kWhite : kBlack);
    // A transparent label would not paint the background colour just set.
    npic_[i]->setTransparent(false);
    shN_[i]->setVisible(m.markers[i]);
  }
  showPicture(*fok_, m.picture, m.stretch);
  // Without a picture the large Load and Paste labels take the image's place.
  fok_->setVisible(m.picture != nullptr);
  zagFok_->setVisible(m.picture == nullptr);
  pasteFok_->setVisible(m.picture == nullptr);
  zagolFok_->setCaption(m.id);
  zagolNaim_->setCaption(m.name);
  // The window is placed before it is shown, so it does not appear at its old position first.
  showWindowAt(*this, m.window);
  if (m.visible && !isVisible()) ShowInactive();
  if (m.visible) raise();
  if (!m.visible && isVisible()) Hide();
  // The model's picture rectangle can change while the window's size does not, so layout cannot be
  // left to onResize().
  layOut();
  // Only a visible view is kept in step here; fillView() brings the strip over when the editor
  // fills the view.
  if (auto* view = static_cast<KACH_Pic_2*>(platform::windowsOf(session()).find(KACH_Pic_2::ClassName));
      view && view->isVisible())
    view->mirrorStrip(m);
  rendering_ = false;
}

// ---- PictureEditorHost ----

TwipsRect KACH_Pic::cardRect() const {
  // The const_cast is there because session() is called on a non-const window; nothing is changed
  // through it.
  if (const platform::Form* card = platform::windowsOf(const_cast<KACH_Pic*>(this)->session()).find("A_A"))
    return rectOf(*card);
  // Stands in for the card when its window does not exist, so callers always get a usable area.
  return {0, 0, 15000, 11000};
}

TwipsRect KACH_Pic::valueLabelRect(int position) const {
  auto* card = dynamic_cast<card::A_A*>(platform::windowsOf(const_cast<KACH_Pic*>(this)->session()).find("A_A"));
  // Valid positions run from 0 to positions() - 1; anything else, or no card, gives an empty
  // rectangle.
  if (!card || position < 0 || position >= card->positions()) return {};
  const QWidget& label = card->Lab2(position);
  return {platform::twipsLeft(label), platform::twipsTop(label), platform::twipsWidth(label),
          platform::twipsHeight(label)};
}

std::optional<TwipsRect> KACH_Pic::sameIdListRect() const {
  const platform::Form* list = platform::windowsOf(const_cast<KACH_Pic*>(this)->session()).find("nPOST");
  // A list that exists but is hidden counts as absent, so nothing is placed around it.
  if (!list || !list->isVisible()) return std::nullopt;
  return rectOf(*list);
}

std::optional<TwipsRect> KACH_Pic::registrationListRect() const {
  const platform::Form* list = platform::windowsOf(const_cast<KACH_Pic*>(this)->session()).find("APOISK");
  // Here it is enough that the window exists; visibility is not asked for.
  if (!list) return std::nullopt;
  return rectOf(*list);
}

void KACH_Pic::returnFocusToEditor() {
  auto* card = dynamic_cast<card::A_A*>(platform::windowsOf(session()).find("A_A"));
  if (!card) return;
  card->editor().showEditor();
  // Set before the focus moves, so that code reacting to the focus change can already read it.
  // Without a card the flag stays untouched.
  session().cardState.FocusFromPictureEditor = 1;
  if (auto* kach = dynamic_cast<card::KACH*>(platform::windowsOf(session()).find(card::KACH::ClassName)))
    kach->focusText2();
}

bool KACH_Pic::viewVisible() const {
  const platform::Form* view = platform::windowsOf(const_cast<KACH_Pic*>(this)->session()).find("KACH_Pic_2");
  return view && view->isVisible();
}

void KACH_Pic::showView() {
  // Uses load() where the other methods use find(), as this is the call that may have to bring the
  // view into being.
  if (platform::Form* view = platform::windowsOf(session()).load("KACH_Pic_2")) view->ShowInactive();
}

void KACH_Pic::fillView() {
  if (auto* view = static_cast<KACH_Pic_2*>(platform::windowsOf(session()).find(KACH_Pic_2::ClassName))) {
    // Picture and strip are handed over together so that the view does not show one picture with
    // another's number marked.
    view->view().fillFromCardEditor(editor_.model().picture);
    view->mirrorStrip(editor_.model());
  }
}

void KACH_Pic::keepViewInsideCard() {
  platform::Form* view = platform::windowsOf(session()).find("KACH_Pic_2");
  if (!view) return;
  const TwipsRect card = cardRect();
  int top = view->Top();
  // With a card from 0 to 11000, a 5000 high view at 7000 would end at 12000 and is moved up to
  // 6000. A 12000 high view would come out at -1000, which the next check turns into 0, so the top
  // edge stays reachable. The horizontal position is left alone.
  if (top + view->Height() > card.top + card.height) top = card.top + card.height - view->Height();
  if (top < 0) top = 0;
  view->setTop(top);
  view->ShowInactive();
}

void KACH_Pic::showSizeSettings(int right, int top) {
  if (auto* w = static_cast<NstPic*>(platform::windowsOf(session()).load(NstPic::ClassName))) w->openFrom(right, top);
}

}  // namespace pictures
