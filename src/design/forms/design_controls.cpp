/*
 * Builds labels placed in twips, turns them into clickable buttons and puts text into edit boxes.
 * The builders stack: stepButtonPair calls stepButton twice, which goes through captionButton to
 * makeCaption, so a change in makeCaption reaches all of them. Fitting a caption measures the
 * label's present box, so the geometry has to be set first. A new label belongs to its Qt parent;
 * the returned pointers and the controls map only refer to it.
 */
#include "design/forms/design_controls.h"

#include <QFontMetrics>
#include <algorithm>

#include "platform/colours.h"
#include "platform/control_events.h"
#include "platform/fonts.h"

namespace design {

// Each character is translated on its own, so "43" becomes "►◄", and a character without a glyph
// passes through unchanged.
std::string arrowGlyph(const std::string& code) {
  std::string out;
  for (char c : code) {
    switch (c) {
      case '3': out += "◄"; break;
      case '4': out += "►"; break;
      case '5': out += "▲"; break;
      case '6': out += "▼"; break;
      default: out += c; break;
    }
  }
  return out;
}

namespace {

bool captionFits(const QLabel& label, const QFont& font) {
  const QRect box = label.contentsRect();
  const int flags = static_cast<int>(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
  const QFontMetrics metrics(font);
  // The text is laid out at the box's width with the label's own alignment and wrapping. With
  // metrics height 15, a measured height of 30 counts as 2 lines; a leading of 1 then makes the
  // need 30 + 2 + 2 = 34 pixels.
  const QRect need = metrics.boundingRect(box, flags, label.text());
  // The label lays its lines out with the font's leading, which the measure leaves out.
  const int lines = std::max(1, need.height() / std::max(1, metrics.height()));
  return need.width() <= box.width() && need.height() + lines * std::max(0, metrics.leading()) + 2 <= box.height();
}

}  // namespace

void fitCaptionToBox(platform::Label& label) {
  QFont font = label.font();
  if (label.text().isEmpty() || captionFits(label, font)) return;
  const QFont narrow = platform::makeFont("Arial Narrow", font.pointSizeF(), font.bold());
  if (font.family() != narrow.family()) { font = narrow; }
  while (!captionFits(label, font) && font.pointSizeF() > 6) font.setPointSizeF(std::max(6.0, font.pointSizeF() - 0.5));
  // The loop steps by half points, 8, 7.5, 7 and so on, and ends at 6 even if the caption is still
  // too large.
  label.setFont(font);
}

platform::Label* makeCaption(QWidget* parent, const std::string& text, int left, int top, int width, int height,
                             double fontSize, bool bold) {
  auto* l = new platform::Label(parent);
  l->setCaption(text);
  l->setFont(platform::makeFont("Arial", fontSize, bold));
  l->setWordWrap(true);
  platform::setTwipsGeometry(*l, left, top, width, height);
  fitCaptionToBox(*l);
  return l;
}

platform::Label* captionButton(QWidget* parent, const std::string& text, int left, int top, int width, int height,
                               std::function<void()> onClick) {
  platform::Label* l = makeCaption(parent, text, left, top, width, height, 8, true);
  static_cast<QLabel*>(l)->setAlignment(Qt::AlignCenter);
  l->setBorder(true);
  l->setTransparent(false);
  platform::setBackColour(*l, platform::SystemColour::ButtonFace);
  l->setCursor(Qt::PointingHandCursor);
  l->onClick = std::move(onClick);
  // Fitted a second time because the alignment is part of the measure and a frame can take room
  // from the contents box.
  fitCaptionToBox(*l);
  return l;
}

platform::Label* stepButton(QWidget* parent, const std::string& code, int left, int top,
                            std::function<void()> onClick) {
  // The width goes by the code, not the glyph text, where one arrow already takes three bytes in
  // UTF-8.
  const int width = code.size() > 1 ? 420 : 280;
  platform::Label* l = captionButton(parent, arrowGlyph(code), left, top, width, 260, std::move(onClick));
  l->setFont(platform::makeFont("Arial", 8));
  return l;
}

void stepButtonPair(QWidget* parent, std::map<std::string, platform::Label*>& controls, const std::string& name,
                    const std::string& code0, const std::string& code1, int left, int top, int first,
                    const std::function<void(int index)>& onStep) {
  for (int i = 0; i < 2; ++i) {
    const int index = first + i;
    // With name "Mw0" and first 2 the keys are "Mw0(2)" and "Mw0(3)". Each click handler holds its
    // own copy of onStep, so the caller's may go away.
    controls[name + "(" + std::to_string(index) + ")"] =
        stepButton(parent, i == 0 ? code0 : code1, left + i * 460, top, [onStep, index] { onStep(index); });
  }
}

namespace {

template <class Box>
void showTextIn(Box& box, const std::string& text) {
  if (box.text() == text) return;
  // The guard lives until the function returns, so setText runs while it is in force.
  platform::Silently quiet(box);
  box.setText(text);
}

}  // namespace

void showText(platform::TextBox& box, const std::string& text) { showTextIn(box, text); }
void showText(platform::TextArea& box, const std::string& text) { showTextIn(box, text); }

}  // namespace design
