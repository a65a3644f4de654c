/*
 * Shows the help sections as a column of labels, some of them headings, and opens the Info2 window
 * for a chosen item. Loading creates the labels blank and hidden, resizing gives them text and
 * heading looks, and AAA places and shows the rows that the session's HelpSectionMode calls for.
 */
#include "shell/forms/Aopis.h"

#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "services/help_state.h"
#include "shell/forms/Info2.h"
#include "shell/forms/help_parts.h"
#include "shell/help_topics.h"

namespace shell {

namespace {

constexpr std::uint32_t kHeadingBack = 0x8000;  // dark green
constexpr std::uint32_t kHeadingText = 0xFFFFFF;
constexpr std::uint32_t kItemBack = 0xFFFFFF;
constexpr std::uint32_t kItemText = 0x000000;
constexpr std::uint32_t kSelectedBack = 0xC0C0C0;
constexpr int kLabelLeft = 120, kLabelWidth = 14250, kLabelHeight = 330;

}  // namespace

Aopis::Aopis(model::Session& s) : Form(s, ClassName) {
  setCaption("ОПИСАНИЕ");
  setBorderStyle(BorderStyle::FixedSingle);
  setBackColour(*this, 0xFFFFFF);
  platform::setTwipsGeometry(*this, 30, 1635, 14670, 12200);
}

void Aopis::onLoad() {
  for (std::size_t i = 0; i < lab1_.size(); ++i) {
    auto* label = new platform::Label(this);
    label->setObjectName(QStringLiteral("Lab1_%1").arg(i));
    label->setFont(platform::makeFont(QStringLiteral("Arial"), 9));
    // The label must paint its own background, or the heading and selection colours would not
    // show.
    makeOpaque(*label);
    label->setIndent(6);
    platform::setBackColour(*label, kItemBack);
    platform::setForeColour(*label, kItemText);
    platform::MoveControl(*label, kLabelLeft, 0, kLabelWidth, kLabelHeight);
    label->hide();
    const int k = static_cast<int>(i);
    label->onClick = [this, k] { Lab1_Click(k); };
    lab1_[i] = label;
  }
}

void Aopis::onResize() {
  // Keeps the window's own moves and height changes, made under a ResizeGuard, from running this
  // method again.
  if (session().windowOptions.ResizeSuspended == 1) return;
  {
    const ResizeGuard guard(session());
    platform::MoveControl(*this, 30, 1635, 14670, -1);
  }
  const auto& sections = helpSections();
  for (int i = 0; i < kHelpSectionCount; ++i) {
    platform::Label& label = Lab1(i);
    const HelpSection& section = sections[static_cast<std::size_t>(i)];
    label.setCaption(std::string(section.text));
    label.hide();
    if (section.heading) {
      label.setAlignment(2);
      platform::setBackColour(label, kHeadingBack);
      platform::setForeColour(label, kHeadingText);
      label.setCursor(Qt::ArrowCursor);
    } else {
      // The background is not reset for items, so a shaded item keeps its colour through a resize.
      label.setAlignment(0);
      label.setCursor(Qt::PointingHandCursor);
    }
  }
  // The user resizing the shown list must not leave it empty until it is activated again.
  if (active()) AAA();
}

void Aopis::onActivate(bool) { AAA(); }

void Aopis::AAA() {
  const SectionLayout layout = layoutSections(session().help.HelpSectionMode);
  // The bound is inclusive, so there must be one label more than there are sections; that last one
  // gets no text in onResize.
  for (int i = 0; i <= kHelpSectionCount; ++i) Lab1(i).hide();
  if (layout.windowHeight) {
    const ResizeGuard guard(session());
    setHeight(*layout.windowHeight);
  }
  for (const SectionRow& row : layout.rows) {
    platform::Label& label = Lab1(row.index);
    platform::setTwipsTop(label, row.top);
    label.show();
  }
  // The shading of items chosen earlier stays while the window stays loaded.
  const int selected = session().help.HelpSelectedItem;
  // Item 0 is never shaded, and the upper bound keeps a stored number within the labels.
  if (selected > 0 && selected < static_cast<int>(lab1_.size())) platform::setBackColour(Lab1(selected), kSelectedBack);
}

// Headings have this handler too, so chooseSection decides whether a click opens anything. The
// shading follows at the next AAA, not here.
void Aopis::Lab1_Click(int k) {
  if (chooseSection(session().help, k)) registry().get<Info2>().Show();
}

}  // namespace shell
