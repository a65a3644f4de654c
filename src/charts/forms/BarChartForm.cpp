/*
 * Keeps Qt widgets in step with a set of label slots, and builds the picture, panel, grid and
 * named controls that the bar-chart windows share. Once slots_ has been changed, showSlots makes
 * the missing widgets, applies what differs from the copy each widget set last showed, and ends in
 * keepSlotCaptionsApart, which hides captions that would overlap. The decimals buttons change
 * ChartDecimals in the session and then call the derived window's CRUN_Click. Controls made by the
 * add functions are entered in maps by name, so a control must be added before it is looked up.
 */
#include "charts/forms/BarChartForm.h"

#include <QFontMetrics>
#include <algorithm>
#include <set>

#include "correlation/forms/GST.h"
#include "model/form_settings.h"
#include "platform/chart_copy.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "rfa_views/label_slots.h"
#include "services/clipboard_tables.h"
#include "services/grid_helpers.h"
#include "stats/number_forms.h"

namespace charts::forms {
namespace {

using rfa_views::SlotLabel;
using rfa_views::twipsOf;

QFont fontOf(const SlotLabel& l) {
  // A slot with no font size yet (0) still gets a font of 1 point.
  return platform::makeFont(QString::fromStdString(l.fontName), std::max(1.0, l.fontSize), l.bold);
}

bool sameFont(const SlotLabel& a, const SlotLabel& b) {
  return a.fontName == b.fontName && a.fontSize == b.fontSize && a.bold == b.bold;
}

void place(QWidget& w, const SlotLabel& l, double width, double height) {
  // Sizes are held at 0 or more, so rounding or a negative slot width cannot pass for the -1 that
  // applyBox hands to MoveControl for a part that is not set. Left and top are passed as they
  // come.
  platform::MoveControl(w, twipsOf(l.left), twipsOf(l.top), std::max(0, twipsOf(width)), std::max(0, twipsOf(height)));
}

// A label of a slot as the slot says; `was` is what it showed before (unless fresh).
void applyLabel(platform::Label& w, const SlotLabel& l, const SlotLabel& was, bool fresh) {
  // The font goes first: the autosize branch below measures the caption with w.font().
  if (fresh || !sameFont(l, was)) w.setFont(fontOf(l));
  if (fresh || l.caption != was.caption) w.setCaption(l.caption);
  if (fresh || l.alignment != was.alignment) w.setAlignment(l.alignment);
  // The colour is compared even for a transparent label, but it is used only when the label is
  // opaque.
  if (fresh || l.opaque != was.opaque || l.backColour != was.backColour) {
    if (l.opaque) {
      platform::setBackColour(w, l.backColour);
    } else {
      w.setTransparent(true);
    }
  }
  // An autosized label is placed at every call, without a comparison, because its size follows
  // from font and caption and not from the slot's width and height. A caption 30 pixels wide gives
  // a label of 34; an empty one gives width 0 but keeps the height of the font.
  if (l.autoSize) {
    // Sized to its caption, the left edge kept.
    const QFontMetrics fm(w.font());
    const int textWidth = l.caption.empty() ? 0 : fm.horizontalAdvance(QString::fromStdString(l.caption)) + 4;
    place(w, l, platform::pixelsToTwips(textWidth), platform::pixelsToTwips(fm.height()));
  } else if (fresh || l.left != was.left || l.top != was.top || l.width != was.width || l.height != was.height) {
    place(w, l, l.width, l.height);
  }
  // Compares with the slot's earlier state, not with the widget: a label that
  // keepSlotCaptionsApart hid stays hidden here if its slot was and is visible, and that method
  // shows it again.
  if (fresh || l.visible != was.visible) w.setVisible(l.visible);
}

// As applyLabel, but for the one part of a slot the user can type into, so the text is compared
// with the widget itself and not with `was`.
void applyTextBox(platform::TextBox& w, const SlotLabel& l, const SlotLabel& was, bool fresh) {
  if (fresh || !sameFont(l, was)) w.setFont(fontOf(l));
  // The text typed into the box lasts until this redraw.
  if (w.text() != l.caption) {
    w.setText(l.caption);
    // A name longer than the box is then seen from its beginning.
    w.setCursorPosition(0);
  }
  if (fresh || l.alignment != was.alignment) {
    w.setAlignment((l.alignment == 1   ? Qt::AlignRight
                    : l.alignment == 2 ? Qt::AlignHCenter
                                       : Qt::AlignLeft) |
                   Qt::AlignVCenter);
  }
  // Unlike a label, the box takes its back colour whether or not the slot is opaque.
  if (fresh || l.opaque != was.opaque || l.backColour != was.backColour) platform::setBackColour(w, l.backColour);
  if (fresh || l.left != was.left || l.top != was.top || l.width != was.width || l.height != was.height)
    place(w, l, l.width, l.height);
  if (fresh || l.visible != was.visible) w.setVisible(l.visible);
}

}  // namespace

// The widgets belong to this form as their Qt parent. canvas_ refers to pii_ and, being a member,
// is destroyed before the base class deletes the child widgets, so it never outlives the picture.
BarChartForm::BarChartForm(model::Session& s, std::string className, const rfa_views::LabelSlot& design)
    : Form(s, std::move(className)), slots_(design) {
  pii_ = new platform::DrawBox(this);
  pii_->setObjectName(QStringLiteral("Pii"));
  canvas_ = std::make_unique<platform::DrawBoxCanvas>(*pii_);
  pniz_ = new platform::Panel(this);
  pniz_->setObjectName(QStringLiteral("P_niz"));
  pniz_->setBorder(true);
  grdo_ = new platform::FlexGrid(this);
  grdo_->setObjectName(QStringLiteral("GrDo"));
  // A table of results: every number and verdict whole, its columns as wide as they need.
  grdo_->setColumnsFitCells(true);
  grdo_->setCols(8);
  grdo_->setRows(2);
}

// Slots count from 1 and the vector from 0. A k below 1 or above slotWidgetCount() makes at()
// throw: 0 becomes a huge index once cast.
platform::TextBox& BarChartForm::Gi(int k) { return *slotWidgets_.at(static_cast<std::size_t>(k - 1)).Gi; }
platform::Label& BarChartForm::Hi(int k) { return *slotWidgets_.at(static_cast<std::size_t>(k - 1)).Hi; }
platform::Label& BarChartForm::Hi0(int k) { return *slotWidgets_.at(static_cast<std::size_t>(k - 1)).Hi0; }
platform::Label& BarChartForm::HiP(int k) { return *slotWidgets_.at(static_cast<std::size_t>(k - 1)).HiP; }
platform::Label& BarChartForm::Ni(int k) { return *slotWidgets_.at(static_cast<std::size_t>(k - 1)).Ni; }

// Adds the widgets of the next slot. The number is taken before push_back, so with two sets
// present the new ones are named Gi(3), Hi(3) and so on.
void BarChartForm::makeSlotWidgets() {
  const int k = slotWidgetCount() + 1;
  const std::string n = "(" + std::to_string(k) + ")";
  SlotWidgets w{};
  w.Gi = new platform::TextBox(pii_);
  w.Gi->setObjectName(QString::fromStdString("Gi" + n));
  w.Gi->setFrame(false);
  const auto label = [this, &n](const char* name) {
    auto* l = new platform::Label(pii_);
    l->setObjectName(QString::fromStdString(name + n));
    return l;
  };
  w.Hi = label("Hi");
  w.Hi0 = label("Hi0");
  w.HiP = label("HiP");
  w.Ni = label("Ni");
  // Hidden explicitly, since otherwise Qt would show them along with the picture before their slot
  // had placed them.
  for (QWidget* widget : {static_cast<QWidget*>(w.Gi), static_cast<QWidget*>(w.Hi), static_cast<QWidget*>(w.Hi0),
                          static_cast<QWidget*>(w.HiP), static_cast<QWidget*>(w.Ni)})
    widget->hide();
  slotWidgets_.push_back(w);
}

// Unchanged slots are skipped, which keeps a redraw of many groups cheap; the first pass over a
// new set applies everything because `fresh` is still true.
void BarChartForm::showSlots() {
  while (slotWidgetCount() < slots_.count()) makeSlotWidgets();
  for (int k = 1; k <= slots_.count(); ++k) {
    SlotWidgets& w = slotWidgets_[static_cast<std::size_t>(k - 1)];
    const rfa_views::LabelSlot& l = slots_[k];
    // The slot alone is not enough for the test: the user may have typed into Gi while the slot
    // stayed the same, and the redraw has to put the slot's name back.
    if (!w.fresh && l == w.shown && w.Gi->text() == l.Gi.caption) continue;
    applyTextBox(*w.Gi, l.Gi, w.shown.Gi, w.fresh);
    applyLabel(*w.Hi, l.Hi, w.shown.Hi, w.fresh);
    applyLabel(*w.Hi0, l.Hi0, w.shown.Hi0, w.fresh);
    applyLabel(*w.HiP, l.HiP, w.shown.HiP, w.fresh);
    applyLabel(*w.Ni, l.Ni, w.shown.Ni, w.fresh);
    // Stored only after all five parts are applied, as each of them compares itself with the old
    // `shown`.
    w.shown = l;
    w.fresh = false;
  }
  // Runs even when every slot was skipped, because the title or a drawn text may have changed its
  // place in the meantime.
  keepSlotCaptionsApart();
}

// First come, first served: `taken` starts with the places that always win, then each slot in
// turn, and within it Gi, Hi, Hi0, HiP, Ni, claims its place or is hidden. A hidden caption claims
// nothing, so it cannot push out a later one.
void BarChartForm::keepSlotCaptionsApart() {
  std::set<const QWidget*> slotParts;
  for (const SlotWidgets& w : slotWidgets_) slotParts.insert({w.Gi, w.Hi, w.Hi0, w.HiP, w.Ni});
  std::vector<QRect> taken = pii_->textPlaces();
  // The slots' own widgets are left out here; otherwise each caption would meet its own rectangle
  // in `taken` and be hidden.
  for (const QObject* o : pii_->children())
    if (const auto* c = qobject_cast<const QWidget*>(o); c != nullptr && slotParts.count(c) == 0)
      if (const QRect r = platform::DrawBox::captionPlace(*c); !r.isEmpty()) taken.push_back(r);
  // The smaller count is used because this may run after slots were added but before showSlots
  // made their widgets.
  for (int k = 1; k <= std::min(slots_.count(), slotWidgetCount()); ++k) {
    const SlotWidgets& w = slotWidgets_[static_cast<std::size_t>(k - 1)];
    const std::pair<QWidget*, bool> parts[] = {{w.Gi, w.shown.Gi.visible},
                                               {w.Hi, w.shown.Hi.visible},
                                               {w.Hi0, w.shown.Hi0.visible},
                                               {w.HiP, w.shown.HiP.visible},
                                               {w.Ni, w.shown.Ni.visible}};
    for (const auto& [widget, visible] : parts) {
      if (!visible) continue;
      // Undoes the hiding of an earlier pass, so a caption returns once the box in its way has
      // moved.
      widget->setVisible(true);
      const QRect r = platform::DrawBox::captionPlace(*widget);
      // A widget without a caption place covers nothing: it stays shown and takes no room.
      if (r.isEmpty()) continue;
      // One shared pixel is enough. With a caption on pixels 0 to 39 of a row, one starting at 30
      // is hidden, while one starting at 40 stays.
      if (std::any_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(r); }))
        widget->setVisible(false);
      else taken.push_back(r);
    }
  }
}

// Each part of the box is optional, and a part the drawing did not set leaves the widget as it
// was. Text reaches only a TextBox or a Label.
void BarChartForm::applyBox(QWidget& widget, const rfa_views::ChartBox& box) {
  if (box.text) {
    if (auto* t = qobject_cast<platform::TextBox*>(&widget)) {
      t->setText(*box.text);
      t->setCursorPosition(0);  // the text from its start
    }
    if (auto* l = qobject_cast<platform::Label*>(&widget)) l->setCaption(*box.text);
  }
  if (box.left || box.top)
    platform::MoveControl(widget, box.left ? twipsOf(*box.left) : -1, box.top ? twipsOf(*box.top) : -1, -1, -1);
  if (box.visible) widget.setVisible(*box.visible);
}

void BarChartForm::showGrid(const model::TextGrid& grid) {
  platform::Silently quiet(*grdo_);
  // At least two rows and columns, so that an ordinary cell remains beside the fixed ones. A grid
  // of 1 row and 5 columns is shown with a blank second row.
  grdo_->setRows(std::max(2, grid.rows()));
  grdo_->setCols(std::max(2, grid.cols()));
  grdo_->setFixedRows(1);
  grdo_->setFixedCols(1);
  // Runs over the widget's cells, not the grid's, so cells beyond the grid are blanked and keep no
  // text from a larger table before.
  for (int r = 0; r < grdo_->rows(); ++r)
    for (int c = 0; c < grdo_->cols(); ++c)
      grdo_->setTextMatrix(r, c, r < grid.rows() && c < grid.cols() ? grid(r, c) : std::string());
}

void BarChartForm::saveSettings() {
  platform::PlacedForm placed(*this);
  model::SaveFormSettings(session(), className(), &placed, 1);
}

void BarChartForm::saveSettingsIfMoved() {
  if (correlation::forms::movedSinceSaved(session(), *this, className().c_str())) saveSettings();
}

void BarChartForm::copyPicture() { platform::CopyChartToClipboard(*pii_, clipboard_); }

void BarChartForm::copyGrid() {
  services::CopyResultTableToClipboard(*grdo_, clipboard_, session().dialogs(), session().formats.decimalSeparator);
}

void BarChartForm::VV3_Click() {
  // No upper limit is passed, so the redraw follows without a test.
  StepUp(session().windowOptions.ChartDecimals);
  showDecimals();
  CRUN_Click();
}

void BarChartForm::VV5_Click() {
  // At 0 decimals nothing changes, and the redraw is spared.
  if (!StepDown(session().windowOptions.ChartDecimals, 0)) return;
  showDecimals();
  CRUN_Click();
}

void BarChartForm::showDecimals() {
  const int d = session().windowOptions.ChartDecimals;
  // Searched with find, since a window may have no M00 label and at() would throw.
  if (auto it = labels_.find("M00"); it != labels_.end())
    it->second->setCaption(rfa_views::DecimalsStepText(d, session().formats.decimalSeparator));
}

QPushButton* BarChartForm::addButton(QWidget* parent, const std::string& name, const std::string& caption, int left,
                                     int top, int width, int height, const std::string& hint) {
  auto* b = new QPushButton(QString::fromStdString(caption), parent);
  b->setObjectName(QString::fromStdString(name));
  if (!hint.empty()) b->setToolTip(QString::fromStdString(hint));
  platform::MoveControl(*b, left, top, width, height);
  // The name is the key for button(name); a second button of the same name would take over the
  // entry while the first stays on its parent.
  buttons_[name] = b;
  return b;
}

platform::CheckBox* BarChartForm::addCheck(QWidget* parent, const std::string& name, const std::string& caption,
                                           int left, int top, int width, const std::string& hint) {
  auto* c = new platform::CheckBox(parent);
  c->setObjectName(QString::fromStdString(name));
  c->setCaption(caption);
  if (!hint.empty()) c->setToolTip(QString::fromStdString(hint));
  platform::MoveControl(*c, left, top, width, 300);
  checks_[name] = c;
  return c;
}

platform::CheckBox* BarChartForm::addMouseUpCheck(QWidget* parent, const std::string& name, const std::string& caption,
                                                  int left, int top, int width, const std::string& hint) {
  platform::CheckBox* c = addCheck(parent, name, caption, left, top, width, hint);
  // The name is captured by copy because the handler outlives this call.
  c->mouse.onMouseUp = [this, name](int, int, double, double) { check_MouseUp(name); };
  return c;
}

QPushButton* BarChartForm::addStepButton(QWidget* parent, const std::string& name, const std::string& sign, int left,
                                         int top, const std::string& hint, std::function<void()> click) {
  QPushButton* b = addButton(parent, name, sign, left, top, 450, 380, hint);
  b->setFont(platform::makeFont("Arial", 7, true));
  // With `this` as context, Qt drops the connection when the form is destroyed, so `click` may
  // refer to the form.
  connect(b, &QPushButton::clicked, this, std::move(click));
  return b;
}

platform::Label* BarChartForm::addLabel(QWidget* parent, const std::string& name, const std::string& caption, int left,
                                        int top, int width, int height) {
  auto* l = new platform::Label(parent);
  l->setObjectName(QString::fromStdString(name));
  l->setCaption(caption);
  l->setTransparent(true);
  platform::MoveControl(*l, left, top, width, height);
  labels_[name] = l;
  return l;
}

platform::TextBox* BarChartForm::addTextBox(QWidget* parent, const std::string& name, int left, int top, int width,
                                            int height) {
  auto* t = new platform::TextBox(parent);
  t->setObjectName(QString::fromStdString(name));
  // The base class's own look is dropped first for every box; only those on the picture also lose
  // their background.
  t->setFrame(false);
  // Over a picture the box shows its text on the drawing.
  if (parent == pii_) {
    QPalette p = t->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    t->setPalette(p);
  }
  platform::MoveControl(*t, left, top, width, height);
  texts_[name] = t;
  return t;
}

}  // namespace charts::forms
