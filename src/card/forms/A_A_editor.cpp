// A_A's value editor marks: the frames, hints and price panel over the card, and EditorViews.
#include "card/forms/A_A.h"

#include "card/forms/KACH_Text.h"
#include "model/session.h"
#include "platform/colours.h"
#include "platform/placement_ui.h"
#include "platform/units.h"

namespace card {
namespace {

// The edit hints of the bottom bar share it with the icons: the narrow face keeps them apart.
constexpr const char* kHintFont = "Arial Narrow";

}  // namespace

void A_A::buildEditorOverlay() {
  e100_ = new platform::Panel(this);
  e100_->setBorder(true);
  platform::setBackColour(*e100_, 0xC0C0C0u);
  e100_->onClick = [this] { editor_->e100_Click(); };
  e100_->hide();
  for (std::size_t i = 0; i < shape1_.size(); ++i) {
    shape1_[i] = new platform::Shape(this);
    shape1_[i]->setShape(0);
    shape1_[i]->setBorderColor(i == 1 ? 0x808080u : 0x0000C0u);
    shape1_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    shape1_[i]->hide();
    named_["Shape1(" + std::to_string(i) + ")"] = shape1_[i];
  }
  pod_ = makeLabel("Pod");
  opaque(*pod_, 0x808080u);
  pod_->hide();
  lMaxText_ = makeLabel("LMaxText", "F3 Text");
  lMaxText_->setFont(labelFont(8, false, kHintFont));
  platform::setTwipsGeometry(*lMaxText_, 9000, 330, 900, 240);
  lMaxText_->hide();
  f2_12_ = makeLabel("F2_12", "F5-10  Gallery");
  f2_12_->setFont(labelFont(8, false, kHintFont));
  platform::setTwipsGeometry(*f2_12_, 10000, 330, 1500, 240);
  f2_12_->onClick = [this] { editor_->F2_12_Click(); };
  f2_12_->hide();
  picPrice_ = new platform::Panel(this);
  picPrice_->setBorder(true);
  platform::setBackColour(*picPrice_, 0xFFFFFFu);
  priceTitle_ = new platform::Label(picPrice_);
  priceTitle_->setFont(labelFont(12, true, kDesignFont));
  picPrice_->hide();
}

// ---- EditorViews ----

TwipsRect A_A::cardRect() const {
  // The editor's placement adds the side border of the card's window to its left (60 twips,
  // and 60 more on newer systems); Left here is that of the inner area already, so the card
  // reports the place its border would have and the editor lands on the value itself.
  const int border = 60 + (1 - session().programSettings.OldWindowsMode) * 60;
  return {Left() - border, Top(), Width() + 2 * border, Height()};
}
// The card's Top is that of its inner area: the frame the editor's placement allows for is
// the one that puts the editor over the clicked label.
int A_A::cardFrameHeight() const { return 60 + (1 - session().programSettings.OldWindowsMode) * 60; }

TwipsRect A_A::valueLabelRect(int k) const {
  if (k < 0 || k >= positions()) return {};
  const QWidget& l = *lab2_[static_cast<std::size_t>(k)];
  return {platform::twipsLeft(l), platform::twipsTop(l), platform::twipsWidth(l), platform::twipsHeight(l)};
}

TwipsRect A_A::nameLabelRect(int k) const {
  if (k < 0 || k >= positions()) return {};
  const QWidget& l = *lab1_[static_cast<std::size_t>(k)];
  return {platform::twipsLeft(l), platform::twipsTop(l), platform::twipsWidth(l), platform::twipsHeight(l)};
}

double A_A::valueLabelFontSize(int k) const {
  if (k < 0 || k >= positions()) return 10;
  return lab2_[static_cast<std::size_t>(k)]->font().pointSizeF();
}

void A_A::setValueColourPair(int k, int pair) {
  if (k < 0 || k >= positions()) return;
  platform::ColourPairs pairs = platform::CardColourPairs(session());
  // Data being entered stands out even before the colours are set.
  if (!pairs.back[2]) pairs.back[2] = 0xE0FFFFu;
  platform::Label& label = *lab2_[static_cast<std::size_t>(k)];
  label.setTransparent(false);
  platform::ApplyColourPair(applied_, pairs, pair, label);
}

void A_A::focusBox() {
  if (auto* kach = static_cast<KACH*>(companion(KACH::ClassName))) kach->focusText2();
}

void A_A::render(const EditorModel& m) {
  if (unloading_) return;
  const auto frame = [this](QWidget& w, const std::optional<TwipsRect>& r) {
    w.setVisible(r.has_value());
    if (r) {
      platform::setTwipsGeometry(w, r->left, r->top, r->width, r->height);
      w.raise();
    }
  };
  frame(*e100_, m.card.backdrop);
  frame(*shape1_[0], m.card.editFrame);
  frame(*shape1_[1], m.card.hoverFrame);
  frame(*shape1_[3], m.card.listFrame);
  frame(*pod_, m.card.nameUnderline);
  lMaxText_->setVisible(m.card.textHint);
  f2_12_->setVisible(m.card.galleryHint);
  const PricePanel& p = m.card.prices;
  picPrice_->setVisible(p.shown);
  if (p.shown) {
    platform::setTwipsGeometry(*picPrice_, p.rect.left, p.rect.top, p.rect.width, p.rect.height);
    priceTitle_->setCaption(p.title);
    platform::setTwipsGeometry(*priceTitle_, 100, 100, std::max(0, p.titleWidth), 300);
    prices_.render(*picPrice_, p.items, 12, 0, 0, presentation_.boldAll, [this](int i) { editor_->Label8_Click(i); },
                   {});
    picPrice_->raise();
  }
  auto& windows = platform::windowsOf(session());
  auto* kach = static_cast<KACH*>(m.shown ? windows.load(KACH::ClassName) : companion(KACH::ClassName));
  if (kach) {
    kach->bind(editor_.get());
    kach->renderModel(m);
  }
  const bool list = m.paragraphs.shown && m.paragraphs.rect.width > 1;
  if (auto* paragraphs =
          static_cast<KACH_Text*>(list ? windows.load(KACH_Text::ClassName) : companion(KACH_Text::ClassName))) {
    paragraphs->bind(editor_.get());
    paragraphs->renderModel(m.paragraphs);
  }
  if (auto* view =
          static_cast<ABZAC*>(m.paragraphs.viewShown ? windows.load(ABZAC::ClassName) : companion(ABZAC::ClassName)))
    view->renderModel(m.paragraphs);
}

}  // namespace card
