/*
 * Shows the picture page of the current help topic, either at its natural size, narrowed to fit,
 * or scaled to the window's height. Resizing, activation and the autosize box lead to Cpravk,
 * which asks for the topic's page, loads it and sizes both image boxes; applyView then decides
 * which box and which controls are visible. Wheel, keys and arrows move the natural page up and
 * down, and the scroll bar moves both boxes sideways. A page that cannot be loaded is reported and
 * closes the window, and closing_ stops the callers from going on. The window's place is read from
 * the settings on load and saved only if it changed.
 */
#include "shell/forms/Info2.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QWheelEvent>
#include <system_error>

#include "model/form_settings.h"
#include "platform/clipboard.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "services/help_state.h"
#include "services/video_link.h"
#include "shell/forms/Aopis.h"
#include "shell/forms/help_parts.h"
#include "shell/help_topics.h"

namespace shell {

namespace {

constexpr int kBannerHeight = 700;
constexpr int kBottomPanelHeight = 900;
constexpr std::uint32_t kBottomPanelBack = 0xE0E0E0;
constexpr std::uint32_t kPressedBack = 0xA0A0A0;
constexpr std::uint32_t kHintText = 0x0000C0;  // red
// The page's left in the window, and the same margin at its right.
constexpr int kPageLeft = 100;

// Form settings hold 16-bit values. Clamping keeps the sign of a size or place that does not fit:
// 40000 becomes 32767 instead of wrapping to a negative number.
std::int16_t twips16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

}  // namespace

Info2::Info2(model::Session& s) : Form(s, ClassName) {
  setCaption("INFORMATION");
  setBackColour(*this, 0xFFFFFF);
  platform::setTwipsGeometry(*this, 1200, 900, 14400, 10800);

  // The page has two boxes: image1_ holds it scaled to the window's height, image2_ at its natural
  // size or narrowed. Both get the same picture, and applyView chooses between them.
  image1_ = new platform::ImageBox(this);
  image1_->setObjectName(QStringLiteral("Image1"));
  image1_->setStretch(true);
  image1_->hide();
  image2_ = new platform::ImageBox(this);
  image2_->setObjectName(QStringLiteral("Image2"));
  // Narrowed to the window where the page is wider.
  image2_->setStretch(true);

  imFan_ = new platform::ImageBox(this);
  imFan_->setObjectName(QStringLiteral("ImFan"));
  imFan_->setStretch(false);
  labCP_ = new platform::Label(this);
  labCP_->setObjectName(QStringLiteral("LabCP"));
  labCP_->setFont(platform::makeFont(QStringLiteral("Arial"), 11, true));
  platform::setForeColour(*labCP_, 0xFFFFFF);
  platform::MoveControl(*labCP_, 200, 40, 14000, 360);
  labz_ = new platform::Label(this);
  labz_->setObjectName(QStringLiteral("Labz"));
  labz_->setFont(platform::makeFont(QStringLiteral("Arial"), 9));
  platform::setForeColour(*labz_, 0xFFFFFF);
  platform::MoveControl(*labz_, 200, 390, 14000, 300);

  pNiz_ = new platform::Panel(this);
  pNiz_->setObjectName(QStringLiteral("P_niz"));
  platform::setBackColour(*pNiz_, kBottomPanelBack);
  platform::setTwipsHeight(*pNiz_, kBottomPanelHeight);
  pNiz_->mouse.onMouseMove = [this](int, int, double, double) { clearBorders(); };

  label9_ = new platform::Label(pNiz_);
  label9_->setObjectName(QStringLiteral("Label9"));
  label9_->setCaption("СПРАВКА");
  label9_->setFont(platform::makeFont(QStringLiteral("Arial"), 10, true));
  label9_->setAlignment(2);
  platform::MoveControl(*label9_, 150, 290, 1200, 420);
  // Index 0 is the up arrow and index 1 the down arrow, the same numbers Me2_Click receives. They
  // stand 520 apart, at 1500 and 2020.
  for (std::size_t i = 0; i < me2_.size(); ++i) {
    auto* arrow = new platform::Label(pNiz_);
    arrow->setObjectName(QStringLiteral("Me2_%1").arg(i));
    arrow->setText(platform::arrowFontText(i == 0 ? QStringLiteral("5") : QStringLiteral("6")));
    arrow->setFont(platform::makeFont(QStringLiteral("Arial"), 14));
    arrow->setAlignment(2);
    platform::MoveControl(*arrow, 1500 + static_cast<int>(i) * 520, 200, 460, 520);
    me2_[i] = arrow;
  }
  chO_ = new platform::CheckBox(pNiz_);
  chO_->setObjectName(QStringLiteral("ChO"));
  chO_->setCaption("АВТОРАЗМЕР");
  // A page opens readable, at its own size: the box scales it to the window's height.
  {
    const platform::Silently quiet(*chO_);
    chO_->setValue(0);
  }
  platform::MoveControl(*chO_, 2700, 240, 1900, 420);
  hint_ = new platform::Label(pNiz_);
  hint_->setObjectName(QStringLiteral("LHint"));
  hint_->setCaption("Снимите флажок АВТОРАЗМЕР: страница будет в натуральную величину");
  hint_->setWordWrap(true);
  hint_->setFont(platform::makeFont(QStringLiteral("Arial"), 8, true));
  platform::setForeColour(*hint_, kHintText);
  platform::MoveControl(*hint_, 4700, 150, 4100, 620);
  hint_->hide();
  comCopy_ = new QPushButton(QStringLiteral("Сделать КОПИЮ ссылки в интернете"), pNiz_);
  comCopy_->setObjectName(QStringLiteral("ComCOPY"));
  // The button takes the same space as the hint, so the two must not be visible together;
  // applyView sees to that.
  platform::MoveControl(*comCopy_, 4700, 180, 4000, 540);
  comCopy_->hide();
  hScroll1_ = new platform::ScrollBar(Qt::Horizontal, pNiz_);
  hScroll1_->setObjectName(QStringLiteral("HScroll1"));
  hScroll1_->setMin(0);
  hScroll1_->setMax(0);
  ln_ = new platform::Label(pNiz_);
  ln_->setObjectName(QStringLiteral("LN"));
  ln_->setAlignment(1);

  // Hover: a border over Label9 and the arrows, gone when the mouse moves over the panel;
  // pressed while the button is held.
  for (platform::Label* l : {label9_, me2_[0], me2_[1]}) {
    // Leaving the label does nothing here. The border goes when the mouse next moves over the
    // bottom panel, which calls clearBorders.
    l->onHover = [l](bool entered) {
      if (entered) l->setBorder(true);
    };
    l->mouse.onMouseDown = [this, l](int, int, double, double) { setPressed(*l, true); };
    l->mouse.onMouseUp = [this, l](int, int, double, double) { setPressed(*l, false); };
    l->setCursor(Qt::PointingHandCursor);
  }
  label9_->onClick = [this] { Label9_Click(); };
  me2_[0]->onClick = [this] { Me2_Click(0); };
  me2_[1]->onClick = [this] { Me2_Click(1); };
  chO_->onClick = [this] { ChO_Click(); };
  hScroll1_->onChange = [this] { HScroll1_Change(); };
  connect(comCopy_, &QPushButton::clicked, this, [this] { ComCOPY_Click(); });
  // The keys scroll the page: the window keeps them, not the box or the scroll bar.
  setFocusPolicy(Qt::StrongFocus);
  chO_->setFocusPolicy(Qt::NoFocus);
  hScroll1_->setFocusPolicy(Qt::NoFocus);
  comCopy_->setFocusPolicy(Qt::NoFocus);
}

void Info2::onLoad() {
  platform::MoveControl(*imFan_, 0, 0, -1, -1);
  // While the settings are applied the window may be resized; the flag makes onResize stop before
  // it lays out or loads a page.
  loading_ = true;
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(session(), ClassName, &placed, 1);
  loading_ = false;
  platform::MoveControl(*image1_, 200, kPageTop, -1, -1);
  // Taken after the settings are applied. onResize uses the size at the first showing, and
  // onUnload compares against all four values.
  loaded_ = {twips16(Left()), twips16(Top()), twips16(Height()), twips16(Width())};
}

void Info2::onResize() {
  // A minimised window has no useful size to lay out, and a suspended one is being sized by the
  // program.
  if (isMinimized() || session().windowOptions.ResizeSuspended == 1) return;
  if (!framed_) {
    // Shown for the first time: the window's frame is known now, and the outer size is the
    // one its settings gave it, so that closing it unmoved writes nothing.
    framed_ = true;
    const ResizeGuard guard(session());
    platform::setTwipsWidth(*this, loaded_.FormWidth);
    platform::setTwipsHeight(*this, loaded_.FormHeight);
  }
  const TwipsSize size{Width(), Height()};
  // The size is set only when the limit changes it, and under the guard, so the correction does
  // not start another layout.
  if (const TwipsSize limited = limitViewerSize(size); limited != size) {
    const ResizeGuard guard(session());
    platform::setTwipsWidth(*this, limited.width);
    platform::setTwipsHeight(*this, limited.height);
  }
  if (loading_) return;

  const int width = ScaleWidth();
  platform::MoveControl(*imFan_, 0, 0, width, kBannerHeight);
  imFan_->setPicture(bannerPicture(imFan_->size()));
  platform::MoveControl(*image1_, 100, kPageTop, -1, -1);
  platform::MoveControl(*image2_, 100, kPageTop, -1, -1);
  platform::MoveControl(*pNiz_, 0, ScaleHeight() - kBottomPanelHeight, width, kBottomPanelHeight);
  platform::MoveControl(*ln_, width - 2400, 300, 2300, 330);
  // The bar fills the space between 8900 and the file name: at a width of 14400 it is 2900 long
  // and ends at 11800, with LN starting at 12000. From a width of 12100 down it stays at 600.
  platform::MoveControl(*hScroll1_, 8900, 300, std::max(600, width - 8900 - 2600), 300);
  // Has to come before Cpravk, which works out the scaled page's width from this height.
  platform::setTwipsHeight(*image1_, scaledPageHeight(Height(), platform::twipsTop(*image1_), kBottomPanelHeight));
  Cpravk();
  // Cpravk may have unloaded the window over a missing page; there is nothing left to lay out
  // then.
  if (closing_) return;
  applyView();
}

void Info2::onActivate(bool) {
  setFocus();
  // A copy is needed, because Cpravk replaces pagePath_ when the topic has changed.
  const std::string shownBefore = pagePath_;
  Cpravk();
  if (closing_) return;
  // With the same topic the vertical position is kept, so the reader who comes back to the window
  // finds the page where it was left.
  if (pagePath_ != shownBefore) {
    // Another topic: its page starts at its top, in the view that suits its size.
    platform::setTwipsTop(*image2_, kPageTop);
    applyView();
  }
  // The sideways position, unlike the vertical one, starts from the left at each activation.
  hScroll1_->setValue(0);
}

void Info2::onUnload() {
  const model::FormGeometry now{twips16(Left()), twips16(Top()), twips16(Height()), twips16(Width())};
  // An unmoved window is not saved, so opening and closing the help leaves the stored settings as
  // they are.
  if (now.FormLeft == loaded_.FormLeft && now.FormTop == loaded_.FormTop && now.FormHeight == loaded_.FormHeight &&
      now.FormWidth == loaded_.FormWidth)
    return;
  platform::PlacedForm placed(*this);
  model::SaveFormSettings(session(), ClassName, &placed, 1);
}

// Brings the window in line with the current topic: titles, file name, copy button, page and
// scroll range. It can run repeatedly for one topic, since loadPage reuses a page already read.
void Info2::Cpravk() {
  if (closing_) return;
  services::HelpState& help = session().help;
  comCopy_->hide();
  // The titles now shown go in as starting values and are read back after the call, so a title the
  // topic leaves alone stays on the banner.
  TopicTitles titles{labCP_->caption(), labz_->caption()};
  const TopicPage page = prepareTopic(help, session().paths().dataFolder(), titles);
  ln_->setCaption(page.fileName);
  labCP_->setCaption(titles.upper);
  labz_->setCaption(titles.lower);
  comCopy_->setVisible(page.copyButton);

  if (!loadPage(page.path)) {
    session().dialogs().message(missingPageMessage(page.path));
    // Set before Unload, so that events raised by the unloading find the flag and do not try the
    // missing page again.
    closing_ = true;
    Unload();
    return;
  }
  const QSize natural = page_.size();
  // loadPage accepts only pictures with a positive width and height, so this division has no zero
  // divisor.
  aspect_ = static_cast<double>(natural.width()) / natural.height();
  image2_->setPicture(page_);
  const TwipsSize fitted =
      fittedPageSize({natural.width(), natural.height()}, platform::twipsToPixels(ScaleWidth() - 2 * kPageLeft));
  // The fitted size is in pixels, hence resize and not the twips helpers used for the other box.
  image2_->resize(fitted.width, fitted.height);
  platform::setTwipsWidth(*image1_, scaledPageWidth(platform::twipsHeight(*image1_), aspect_));
  image1_->setPicture(page_);

  // The scroll bar reaches the right edge of the widest page shown.
  const int shownWidth = std::max(image1_->isVisibleTo(this) ? platform::twipsWidth(*image1_) : 0,
                                  image2_->isVisibleTo(this) ? platform::twipsWidth(*image2_) : 0);
  // A hidden page counts as 0 wide. isVisibleTo asks about the box's own state, so the range is
  // right even before the window itself is on the screen.
  hScroll1_->setMax(horizontalScrollMax(shownWidth, ScaleWidth(), aspect_));
}

// Keeps the last page and reads the file again only when its path or write time has changed, so a
// page replaced on disk is picked up. On failure the page already held is left untouched.
bool Info2::loadPage(const std::string& path) {
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(path, ec);
  if (ec) return false;
  if (path == pagePath_ && pageTime_ == time && !page_.isNull()) return true;
  QImageReader reader(QString::fromStdString(path));
  // The picture's format is taken from its content, so a file with the wrong extension still
  // loads.
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return false;
  page_ = QPixmap::fromImage(image);
  pagePath_ = path;
  pageTime_ = time;
  return true;
}

// Compares the natural page's height with the scaled one's and reads the box to choose the view.
// Both heights must be current, so it runs after the pages have been sized.
void Info2::applyView() {
  const PageView v = pageView(platform::twipsHeight(*image2_), platform::twipsHeight(*image1_), chO_->value() == 1);
  chO_->setVisible(v.autoSizeBox);
  image1_->setVisible(v.scaled);
  image2_->setVisible(v.natural);
  me2_[0]->setVisible(v.arrows);
  me2_[1]->setVisible(v.arrows);
  hint_->setVisible(v.hint && !comCopy_->isVisibleTo(pNiz_));
  // The page slides under the banner and the bottom panel when scrolled. The banner is raised
  // before its two titles, or it would cover them.
  imFan_->raise();
  labCP_->raise();
  labz_->raise();
  pNiz_->raise();
}

// The view is switched first, because Cpravk measures the visible page to set the scroll bar's
// range.
void Info2::ChO_Click() {
  applyView();
  Cpravk();
}

void Info2::ComCOPY_Click() {
  platform::Clipboard clipboard;
  services::CopyVideoLink(session().dialogs(), clipboard, session().help.HelpWebLink);
}

// A positive delta goes further down the page. In the scaled view the natural page is hidden and
// nothing moves.
void Info2::scrollBy(int delta) {
  if (!image2_->isVisibleTo(this)) return;
  platform::setTwipsTop(*image2_, scrolledPageTopBy(platform::twipsTop(*image2_), platform::twipsHeight(*image2_),
                                                    delta, platform::twipsTop(*pNiz_)));
}

void Info2::wheelEvent(QWheelEvent* event) {
  // A notch of the wheel moves the page by three lines of its text.
  constexpr int kNotch = 120, kNotchTwips = 3 * 20 * 15;
  const int angle = event->angleDelta().y();
  if (angle == 0 || !image2_->isVisibleTo(this)) {
    Form::wheelEvent(event);
    return;
  }
  // Turning the wheel away from the user gives a positive angle and goes back up the page: 120
  // becomes -900. Multiplying before dividing keeps the small steps of fine wheels: 15 gives -112,
  // not 0.
  scrollBy(-angle * kNotchTwips / kNotch);
  event->accept();
}

void Info2::keyPressEvent(QKeyEvent* event) {
  constexpr int kLineTwips = 40 * 15;
  // A screen of the page, less a line that stays in sight.
  const int screen = std::max(kLineTwips, platform::twipsTop(*pNiz_) - kPageTop - kLineTwips);
  int delta = 0;
  switch (event->key()) {
    case Qt::Key_Down: delta = kLineTwips; break;
    case Qt::Key_Up: delta = -kLineTwips; break;
    case Qt::Key_PageDown: delta = screen; break;
    case Qt::Key_PageUp: delta = -screen; break;
    // Other keys go to the base class and are not accepted here, so the window's usual keys still
    // work.
    default: Form::keyPressEvent(event); return;
  }
  scrollBy(delta);
  event->accept();
}

// Moves both boxes, so the sideways position stays the same when the autosize box switches between
// them.
void Info2::HScroll1_Change() {
  const int left = scrolledPageLeft(hScroll1_->value(), aspect_);
  platform::setTwipsLeft(*image1_, left);
  platform::setTwipsLeft(*image2_, left);
}

// The bottom panel's top is passed as the lower edge of the visible area, as in scrollBy.
void Info2::Me2_Click(int index) {
  const int top = scrolledPageTop(platform::twipsTop(*image2_), platform::twipsHeight(*image2_), index == 1,
                                  platform::twipsTop(*pNiz_));
  platform::setTwipsTop(*image2_, top);
}

void Info2::Label9_Click() {
  // AAA lays out the sections of this mode, so it is set before the list is shown and AAA is
  // called last.
  session().help.HelpSectionMode = 0;
  Aopis& list = registry().get<Aopis>();
  list.Show();
  list.AAA();
}

void Info2::clearBorders() {
  for (platform::Label* l : {label9_, me2_[0], me2_[1]}) l->setBorder(false);
}

// The pressed colour shows only on an opaque label; on release the label becomes transparent
// again, so the colour needs no resetting.
void Info2::setPressed(platform::Label& label, bool pressed) {
  if (pressed) {
    makeOpaque(label);
    platform::setBackColour(label, kPressedBack);
  } else {
    label.setTransparent(true);
  }
}

}  // namespace shell
