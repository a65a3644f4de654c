// A_A's pages: the pool of name and value labels, the header and page list as CardView shows them.
#include "card/forms/A_A.h"

#include <QFontMetrics>
#include <cmath>

#include "documents/forms/CardDocuments.h"
#include "model/session.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "services/record_lists.h"

namespace card {
namespace {

// Rounds to the nearest twip, where a plain cast would cut 1499.6 down to 1499.
int whole(double twips) { return static_cast<int>(std::lround(twips)); }

}  // namespace

// Makes the labels for each position up front, so that changing pages only moves and refills them.
// A capacity of 40 gives 41 labels per pool, with indexes equal to positions; index 0 exists but
// gets no handlers. The capacity is at least 2 because the header uses positions 1 and 2.
void A_A::buildLabelPool() {
  const int capacity = std::max<int>(session().base.ParamCapacity, 2);
  const QFont font = labelFont(10, false, kDesignFont);
  const auto pool = [&](std::vector<platform::Label*>& labels, const char* name, bool shown) {
    labels.reserve(static_cast<std::size_t>(capacity) + 1);
    for (int k = 0; k <= capacity; ++k) {
      auto* l = new platform::Label(this);
      l->setFont(font);
      l->setVisible(shown);
      labels.push_back(l);
      // Registered under names such as Lab2(3), by which applyWindowLayout can place or show them.
      named_[std::string(name) + "(" + std::to_string(k) + ")"] = l;
    }
  };
  pool(lab1_, "Lab1", false);
  pool(lab2_, "Lab2", false);
  pool(lab22_, "Lab22", false);
  pool(label4_, "Label4", false);
  pool(per_, "PER", false);
  pool(perD_, "PER_d", false);
  for (platform::Label* value : lab2_) value->setWordWrap(true);
  // Clicks on a name or a value edit it; the mouse over either frames it.
  for (int k = 1; k <= capacity; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // The position is captured by value, while editor_ is read when the event comes, so the editor
    // has to exist by the first click but not yet here.
    lab1_[i]->onClick = [this, k] { editor_->Lab1_Click(k); };
    lab2_[i]->onClick = [this, k] { editor_->Lab2_Click(k); };
    lab1_[i]->mouse.onMouseMove = [this, k](int, int, double, double) { editor_->labelMouseMove(k); };
    lab2_[i]->mouse.onMouseMove = [this, k](int, int, double, double) { editor_->labelMouseMove(k); };
    lab2_[i]->setCursor(Qt::PointingHandCursor);
  }
  // The header values and their name labels, which stay out of sight.
  for (int k : {1, 2}) {
    placeDesigned(*lab2_[static_cast<std::size_t>(k)], "Lab2(" + std::to_string(k) + ")");
    lab2_[static_cast<std::size_t>(k)]->setWordWrap(false);
    lab2_[static_cast<std::size_t>(k)]->show();
    // A top of -500 puts the two header names above the card's edge, so they stay unseen even if
    // something shows them.
    platform::setTwipsTop(*lab1_[static_cast<std::size_t>(k)], -500);
  }
  // The start panel must exist before this method runs; raising it keeps the new labels from
  // covering it.
  starrt_->raise();
}

// ---- CardView ----

WindowGeometry A_A::windowGeometry() const {
  WindowGeometry g;
  g.left = Left();
  g.top = Top();
  g.width = Width();
  g.height = Height();
  g.innerWidth = ScaleWidth();
  g.minimised = isMinimized();
  g.maximised = isMaximized();
  return g;
}

// Qt can call a card visible while it stands off the screen, so both tests are needed.
bool A_A::windowVisible() const { return isVisible() && !offScreen(); }

// Applies the settings of a load and keeps them, since applyPageLayout and the editor's render
// read presentation_ later. Run it once per load: the shift and growth near its end are added to
// the current geometry, so a second run would add them again.
void A_A::applyLoadPresentation(const LoadPresentation& p) {
  presentation_ = p;
  menuBar_->applyLoadPresentation(p);
  settings_->setSettingsIconVisible(p.settingsIcons);
  setCaption(p.caption);
  if (p.borderless) setBorderStyle(BorderStyle::None);
  named_.at("Lab2n")->setVisible(p.dayCounter);
  named_.at("CLeva")->setVisible(p.dayButtons);
  named_.at("Prava")->setVisible(p.dayButtons);
  labDaTi_->setVisible(p.printDateLabel);
  lab2_[1]->setVisible(p.idHeader);
  starrt_->setVisible(p.startPanel);
  picture4_->setVisible(p.cardArea);
  menuGr_->setVisible(p.pageList);
  named_.at("Pic_menu")->setVisible(p.pageList);
  QFont gridFont = labelFont(10, p.boldAll, kDesignFont);
  menuGr_->setFont(gridFont);
  // Starts at 3 because the header values at 1 and 2 have their own font, set by
  // applyWindowLayout.
  for (std::size_t k = 3; k < lab1_.size(); ++k) {
    lab1_[k]->setFont(labelFont(10, p.boldAll, p.nameFont));
    lab2_[k]->setFont(labelFont(10, p.boldAll, p.dataFont));
  }
  // The glyph says what Left and Right do in the value editor: records or dated slots.
  control("Lbok").setCaption(p.keyModeRecords ? "◄►" : "▲▼");
  QWidget& first = *named_.at("LLeb");
  platform::setTwipsLeft(first, platform::twipsLeft(first) + p.firstButtonShift);
  platform::setTwipsWidth(*hScroll1_, platform::twipsWidth(*hScroll1_) + p.scrollBarGrowth);
  setScrollMax(p.scrollMax);
}

// Applies a computed layout to the named controls; names the card does not have are skipped.
// ResizeSuspended is 1 while controls move and then gets its former value back, so a caller that
// had already set it still finds it set.
void A_A::applyWindowLayout(const WindowLayout& layout) {
  auto& o = session().windowOptions;
  const std::uint8_t suspended = o.ResizeSuspended;
  o.ResizeSuspended = 1;
  for (const auto& [name, r] : layout.placed) {
    const auto it = named_.find(name);
    if (it == named_.end()) continue;
    platform::setTwipsGeometry(*it->second, r.left, r.top, r.width, r.height);
  }
  for (const auto& [name, shown] : layout.visible) {
    if (const auto it = named_.find(name); it != named_.end()) it->second->setVisible(shown);
  }
  // A size below 1 means that the header keeps its present font.
  if (layout.headerFontSize >= 1) {
    headerFontSize_ = layout.headerFontSize;
    for (int k : {1, 2}) lab2_[static_cast<std::size_t>(k)]->setFont(labelFont(headerFontSize_, true, kDesignFont));
  }
  if (layout.pageList) setPageRows(*layout.pageList);
  // The search list's columns follow its list-table settings.
  if (layout.setupSearchList)
    services::SetupListGrid(session(), services::ListTableKind::CardNameSearch, newPanels_->AVTO_FIO());
  {
    platform::Silently quiet(*menuGr_);
    for (int c = 0; c < 3; ++c) {
      // A width of -1 leaves the column alone, while 0 becomes one pixel.
      const int w = layout.menuColumnWidths[static_cast<std::size_t>(c)];
      // The narrow side columns stay reachable by the arrow keys.
      if (w > -1) menuGr_->setColWidth(c, std::max(w, platform::TwipsPerPixel));
    }
  }
  // Comes after all the moves because it measures where the labels and the bottom bar ended up.
  placeStartHint();
  o.ResizeSuspended = suspended;
}

void A_A::placeStartHint() {
  // The first-use hint stands below the page's values, covering none of them, and above the
  // bottom bar; only a page too full for that has it over its last values.
  int lowest = 0;
  for (int k = 3; k < positions(); ++k) {
    const auto i = static_cast<std::size_t>(k);
    // isVisibleTo also counts labels that would show once the card itself does, so the hint is
    // placed properly while the card is still hidden. The 1 is added because Qt's bottom() is the
    // last row inside the rectangle.
    for (const platform::Label* w : {lab1_[i], lab2_[i]})
      if (w->isVisibleTo(this) && !w->text().isEmpty()) lowest = std::max(lowest, w->geometry().bottom() + 1);
  }
  const QWidget* bar = findControl("ComEndNew");
  const int limit = bar != nullptr ? bar->geometry().top() : height();
  // Takes the lower of the hint's present place and a gap of 100 twips under the last value. With
  // a gap of 7 pixels, a bar at 600 and a hint 150 high, values ending at 400 put it at 407;
  // values ending at 500 would take it to 657, so it moves up to 450.
  int top = std::max(starrt_->y(), lowest + platform::twipsToPixels(100));
  if (top + starrt_->height() > limit) top = std::max(0, limit - starrt_->height());
  starrt_->move(starrt_->x(), top);
}

void A_A::iconsToRest() { documents_->iconsToRest(); }

void A_A::hideOffScreen() { platform::HideForm(session(), *this); }
void A_A::restoreOnScreen() { platform::RestoreForm(session(), *this); }

void A_A::showWindow() {
  // A card already on the screen stays where the window manager stacks it: raised at every
  // activation it would cover the dialog that a closing window left over it.
  if (isVisible()) return;
  QWidget::show();
  raise();
}

// An absent optional field leaves its label as it was. The ID goes to the card and to the chart
// strip together, so buildChartsArea must have run before this.
void A_A::showHeader(const HeaderTexts& h) {
  numtxt_->setText(h.number);
  if (h.id) {
    lab2_[1]->setCaption(*h.id);
    chartLabels_.at("ISTGr")->setCaption(*h.id);
  }
  chartLabels_.at("FIOgr")->setCaption(h.chartName);
  if (h.regDate) setRegDateText(*h.regDate);
  if (h.dayCounter) control("Lab2n").setCaption(*h.dayCounter);
}

// Keeps the three places that show the registration date the same.
void A_A::setRegDateText(const std::string& text) {
  daTi_->setCaption(text);
  labDaTi_->setCaption(text);
  chartLabels_.at("DDgr")->setCaption(text);
}

void A_A::setRecordNumberText(const std::string& text) { numtxt_->setText(text); }

// Measures with the label at position 0 and leaves the new font on it. The size is held at 1 or
// more because Qt rejects point sizes of zero and below. The result is in twips.
int A_A::nameLabelHeight(double fontSize) {
  QFont f = lab1_.empty() ? labelFont(fontSize, false, kDesignFont) : lab1_[0]->font();
  f.setPointSizeF(std::max(1.0, fontSize));
  if (!lab1_.empty()) lab1_[0]->setFont(f);
  return platform::pixelsToTwips(QFontMetrics(f).height());
}

void A_A::hidePositions(int from, int to) {
  // Both ends are included and are clamped to the pool, so a range that is too wide does no harm.
  for (int k = std::max(from, 0); k <= to && k < positions(); ++k) {
    const auto i = static_cast<std::size_t>(k);
    lab1_[i]->hide();
    lab2_[i]->hide();
    label4_[i]->hide();
  }
}

// Sets names, fonts and places, but no value texts. The clearing loop below empties the values in
// its range, so setValueText has to come after this method for those positions.
void A_A::applyPageLayout(const PageLayout& l) {
  const bool boldAll = presentation_.boldAll;
  for (const LabelPair& p : l.pairs) {
    if (p.position < 0 || p.position >= positions()) continue;
    const auto i = static_cast<std::size_t>(p.position);
    platform::Label& name = *lab1_[i];
    platform::Label& value = *lab2_[i];
    // A pair's own bold setting wins over the one for the whole card.
    const bool bold = p.bold.value_or(boldAll);
    name.setCaption(p.name);
    name.setFont(labelFont(p.nameFontSize, bold, presentation_.nameFont));
    value.setFont(labelFont(p.valueFontSize, bold, presentation_.dataFont));
    value.setAlignment(p.alignment);
    // Without placement only the texts, fonts and alignment change, and hidden labels stay hidden.
    // The three markers are moved here but not shown.
    if (l.placed) {
      platform::setTwipsGeometry(name, whole(p.nameLeft), whole(p.nameTop), whole(p.nameWidth), l.nameLabelHeight);
      platform::setTwipsGeometry(value, whole(p.valueLeft), whole(p.valueTop), whole(p.valueWidth), p.valueHeight);
      platform::setTwipsGeometry(*lab22_[i], whole(p.endMarkerLeft), whole(p.valueTop), 15, p.valueHeight);
      platform::setTwipsGeometry(*per_[i], whole(p.markerLeft), whole(p.nameTop), 300, l.nameLabelHeight);
      platform::setTwipsGeometry(*perD_[i], whole(p.dateMarkerLeft), whole(p.nameTop), 300, l.nameLabelHeight);
      name.show();
      value.show();
    }
  }
  // clearTo is included. Only the upper end is checked against the pool, so clearFrom must not be
  // negative.
  for (int k = l.clearFrom; k <= l.clearTo && k < positions(); ++k) {
    const auto i = static_cast<std::size_t>(k);
    lab22_[i]->hide();
    per_[i]->hide();
    perD_[i]->hide();
    label4_[i]->hide();
    lab2_[i]->setCaption({});
  }
  placeStartHint();
  starrt_->raise();
}

void A_A::setValueText(int position, const std::string& text) {
  if (position < 0 || position >= positions()) return;
  platform::Label& value = *lab2_[static_cast<std::size_t>(position)];
  // The caption is what shownStart returns for this label, which need not be the whole text, so do
  // not read a stored value back from it.
  value.setCaption(platform::shownStart(value, text));
}

void A_A::setCardAreaVisible(bool shown) { picture4_->setVisible(shown); }
void A_A::setDatePanelVisible(bool shown) { named_.at("PiDA")->setVisible(shown); }
void A_A::setCurrentPageName(const std::string& text) { control("DL_txt").setCaption(text); }
void A_A::setClickedPageName(const std::string&) {}
void A_A::setStartPanelVisible(bool shown) { starrt_->setVisible(shown); }

void A_A::setPageRows(const PageListTexts& rows) {
  platform::Silently quiet(*menuGr_);
  // The grid keeps at least one row even for an empty list.
  const int n = std::max(1, static_cast<int>(rows.rows.size()));
  // The selection is read before the row count changes and is put back afterwards: row 7 in a list
  // cut to 5 rows becomes row 4.
  const int row = std::min(menuGr_->row(), n - 1);
  const int col = menuGr_->col();
  menuGr_->setRows(n);
  for (int r = 0; r < static_cast<int>(rows.rows.size()); ++r) {
    // A row without a text keeps the one it had.
    if (rows.rows[static_cast<std::size_t>(r)]) menuGr_->setTextMatrix(r, 1, *rows.rows[static_cast<std::size_t>(r)]);
    menuGr_->setRowHeight(r, 282);
  }
  menuGr_->setRow(row);
  menuGr_->setCol(col);
}

void A_A::showPageCell(int row, int col) {
  platform::Silently quiet(*menuGr_);
  // Row and column are checked separately, so a bad one is ignored and the other still applies.
  if (row >= 0 && row < menuGr_->rows()) menuGr_->setRow(row);
  if (col >= 0 && col < menuGr_->cols()) menuGr_->setCol(col);
}

void A_A::setPageListVisible(bool shown) {
  menuGr_->setVisible(shown);
  named_.at("Pic_menu")->setVisible(shown);
}

void A_A::focusPageList() {
  // Qt can remember a focus request made to a hidden widget and grant it later, so a hidden list
  // is not asked.
  if (menuGr_->isVisible()) menuGr_->setFocus();
}

void A_A::showUnderline(int left, int top, int width) {
  platform::setTwipsGeometry(*pod2_, left, top, width, 30);
  pod2_->show();
  // Raised each time, because labels may have been raised or shown over it since.
  pod2_->raise();
}

void A_A::hideUnderline() { pod2_->hide(); }

void A_A::showScrollValue(int value) {
  platform::Silently quiet(*hScroll1_);
  // With signals blocked, a position set by the card is not taken for the user's scrolling.
  const QSignalBlocker block(hScroll1_);
  hScroll1_->setValue(value);
}

void A_A::setScrollMax(int max) {
  platform::Silently quiet(*hScroll1_);
  // A maximum below the current value can move the value as well, and that change is kept silent
  // too.
  const QSignalBlocker block(hScroll1_);
  hScroll1_->setMax(max);
}

}  // namespace card
