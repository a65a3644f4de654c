// The paragraph templates of a text parameter: the list beside the card (KACH_Text) with its
// view of a whole template (ABZAC), the twin panel inside the editor, and inserting a template
// into the text being edited.
#include <cmath>

#include "card/value_editor.h"
#include "model/cp1251.h"
#include "model/session.h"

namespace card {

std::string templateBody(const std::string& line) {
  // The first "#" counts as the end of a title only within the first 41 characters.
  std::size_t pos = 0;
  for (int c = 1; c <= 41 && pos < line.size(); ++c) {
    const std::size_t start = pos;
    model::decodeUtf8(line, pos);
    if (line.compare(start, pos - start, "#") == 0) return line.substr(pos);
  }
  return line;
}

void ValueEditorController::buildTemplateItems(ParagraphList& list, int p, int w, double f, int h, bool trimmed) const {
  const int topBase = 300;
  const auto& b = s_.base;
  const int n = b.StateCounts.inBounds(p) ? b.StateCounts(p) : 0;
  const int count = std::max<int>(b.MenuRowCount, 0);
  list.fontSize = f;
  list.items.assign(static_cast<std::size_t>(count), ListItem{});
  for (int i = 1; i <= count; ++i) {
    ListItem& item = list.items[static_cast<std::size_t>(i - 1)];
    const int top = topBase + (i - 1) * h;
    item.number = std::to_string(i);
    item.numberRect = TwipsRect{100, top, 400, h - 20};
    item.textRect = TwipsRect{600, top, w - 800, h - 20};
    item.shown = i <= n;
    if (item.shown && b.StateNames.inBounds(p, i)) item.text = model::cellText(b.StateNames(p, i));
    if (trimmed) item.text = std::string(model::trimLeft(item.text));
  }
}

void ValueEditorController::buildParagraphList() {
  const auto& b = s_.base;
  const auto& w = s_.work;
  if (!b.PagePositionColumns.inBounds(w.CardPosition)) return;
  const int p = static_cast<int>(std::nearbyint(b.PagePositionColumns(w.CardPosition).asNumber()));
  const int n = b.StateCounts.inBounds(p) ? b.StateCounts(p) : 0;
  if (n < 1) return;
  int width = 0, h = 0;
  double f = 0;
  listGeometry(width, f, h, true);
  ParagraphList& list = m_.paragraphs;
  list.rect.height = 0;
  list.rect.width = width;
  buildTemplateItems(list, p, width, f, h, false);
  const TwipsRect card = views_.cardRect();
  const TwipsRect l = views_.valueLabelRect(w.CardPosition);
  list.rect.top = l.top + card.top - 200;
  if (list.rect.top < 0) list.rect.top = 100;
  list.rect.left = l.left + card.left + l.width + 200;
  list.rect.height = n * h + 300 + 200;
  // A list that would reach below the card moves up to end 700 above the card's bottom.
  if (card.top + card.height < list.rect.top + list.rect.height + 300) {
    list.rect.top = card.top + card.height - list.rect.height - 700;
    if (list.rect.top < 0) list.rect.top = 100;
  }
  layListFrame(list.frame, list.frameShown, list.rect);
  list.hovered = 0;
}

void ValueEditorController::paragraphClick(int line) {
  const auto& items = m_.paragraphs.items;
  if (line < 1 || line > static_cast<int>(items.size())) return;
  // Appended right after the text, nothing in between; the value editor commits it.
  appendToEditedText(templateBody(items[static_cast<std::size_t>(line - 1)].text));
}

void ValueEditorController::paragraphHover(int line) {
  ParagraphList& list = m_.paragraphs;
  if (line < 1 || line > static_cast<int>(list.items.size()) || list.hovered == line) return;
  list.hovered = line;
  const TwipsRect sameId = views_.sameIdListRect().value_or(TwipsRect{});
  list.viewShown = true;
  list.viewRect.width = sameId.width + 3000;
  list.viewRect.height = list.rect.top - 1000 > 0 ? list.rect.top - 1000 : list.rect.height - 200;
  list.viewRect.left = list.rect.left - 3000;
  list.viewRect.top = list.rect.top - list.viewRect.height;
  list.viewText = list.items[static_cast<std::size_t>(line - 1)].text;
  render();
}

void ValueEditorController::paragraphBackgroundMove() {
  if (!m_.paragraphs.viewShown) return;
  m_.paragraphs.viewShown = false;
  render();
}

// ---- the editor's own template panel ----

void ValueEditorController::NEW_ZNACH88() {
  const auto& b = s_.base;
  const int p = param();
  const int n = b.StateCounts.inBounds(p) ? b.StateCounts(p) : 0;
  int width = 0, h = 0;
  double f = 0;
  ParagraphList& list = m_.ownParagraphs;
  list.rect.height = 0;
  listGeometry(width, f, h, true);
  list.rect.width = width;
  buildTemplateItems(list, p, width, f, h, true);
  list.rect.height = n * h + 500;
}

void ValueEditorController::DopRed_Click() {
  NEW_ZNACH88();
  neighbours_->showPictureTextCard();
  render();
}

void ValueEditorController::ownTemplateClick(int line) {
  const auto& items = m_.ownParagraphs.items;
  if (line < 1 || line > static_cast<int>(items.size())) return;
  appendToEditedText(templateBody(items[static_cast<std::size_t>(line - 1)].text));
}

}  // namespace card
