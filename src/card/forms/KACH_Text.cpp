/*
 * Draws two popup windows from the same ParagraphList: a numbered list of paragraphs to pick from
 * and a view of a single text. Each hides itself when the model doesn't show it and is raised only
 * when it appears. The list window reports clicks, hovering and moves over its background to its
 * editor if one is set; the view only displays.
 */
#include "card/forms/KACH_Text.h"

#include "design/forms/card_skin_paint.h"
#include "model/session.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "services/card_state.h"

namespace card {

KACH_Text::KACH_Text(model::Session& session) : Form(session, ClassName) {
  setBorderStyle(BorderStyle::None);
  setWindowFlag(Qt::Tool, true);
  setCaption("качество");
  back_ = new platform::Panel(this);
  back_->setBorder(true);
  platform::setBackColour(*back_, 0xFFFFFFu);
  back_->mouse.onMouseMove = [this](int, int, double, double) {
    if (editor_) editor_->paragraphBackgroundMove();
  };
  heading_ = new platform::Label(back_);
  heading_->setCaption("шаблоны");
  heading_->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*heading_, 250, 40, 2000, 240);
}

void KACH_Text::onLoad() { design::paintBesideCard(*this); }

void KACH_Text::onResize() { back_->setGeometry(rect()); }

void KACH_Text::onActivate(bool) { session().cardState.PopupSettingsOpen = 1; }

void KACH_Text::renderModel(const ParagraphList& list) {
  // A width of 1 or less counts as not shown, whatever the flag says.
  if (!list.shown || list.rect.width <= 1) {
    if (isVisible()) hide();
    return;
  }
  platform::MoveControl(*this, list.rect.left, list.rect.top, std::min(list.rect.width, platform::kMaxTwips),
                        list.rect.height);
  platform::setTwipsGeometry(*back_, 0, 0, list.rect.width, list.rect.height);
  // The 0 marks no number, since items count from 1. The callbacks read editor_ when they run, so
  // labels made earlier follow a change of editor.
  lines_.render(
      *back_, list.items, list.fontSize, 0, list.hovered, session().baseSettings.CardBoldAll != 0,
      [this](int i) {
        if (editor_) editor_->paragraphClick(i);
      },
      [this](int i) {
        if (editor_) editor_->paragraphHover(i);
      });
  frame_.render(*this, list.frame, list.frameShown);
  if (!isVisible()) {
    show();
    raise();
  }
}

ABZAC::ABZAC(model::Session& session) : Form(session, ClassName) {
  setBorderStyle(BorderStyle::None);
  setWindowFlag(Qt::Tool, true);
  setCaption("Просмотр абзацев");
  platform::setBackColour(*this, 0xE0FFFFu);
  labzac_ = new platform::Label(this);
  labzac_->setWordWrap(true);
  labzac_->setFont(platform::makeFont("Arial", 10));
}

void ABZAC::renderModel(const ParagraphList& list) {
  if (!list.viewShown) {
    if (isVisible()) hide();
    return;
  }
  const TwipsRect& r = list.viewRect;
  platform::MoveControl(*this, r.left, r.top, std::min(r.width, platform::kMaxTwips), std::max(r.height, 600));
  // The text keeps 200 twips free at the left and right. The window is at least 600 high and the
  // label gets what exceeds that: a height of 1000 leaves 400, while 300 gives a window of 600 and
  // a label of 0.
  platform::setTwipsGeometry(*labzac_, 200, 200, std::max(0, r.width - 400), std::abs(std::max(r.height, 600) - 600));
  labzac_->setCaption(list.viewText);
  if (!isVisible()) {
    show();
    raise();
  }
}

}  // namespace card
