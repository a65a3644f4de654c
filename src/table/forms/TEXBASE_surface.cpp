// TEXBASE's surface: the table editor's logic sees the window's controls through it.
#include "table/forms/TEXBASE.h"

#include <QTextCursor>

#include "platform/clipboard.h"
#include "platform/colours.h"
#include "platform/units.h"

namespace table {

// The table editor's logic sees the window through this.
class TEXBASE::Surface : public TableSurface {
 public:
  explicit Surface(TEXBASE& window) : w_(window), placed_(window) {}
  model::PlacedWindow& placed() override { return placed_; }

  services::Grid& grid(Control which) override {
    // An unlisted control throws, and so do the colour and font setters below, which find their
    // grid through this method.
    switch (which) {
      case Control::Grid1: return *w_.grid1_;
      case Control::Grid2: return *w_.grid2_;
      case Control::Grid5: return *w_.grid5_;
      case Control::Grid8: return *w_.grid8_;
      case Control::Grid4: return *w_.grid4_;
      default: throw std::invalid_argument("not a grid of the table");
    }
  }

  void setHighlight(Control which, bool on) override {
    // Recorded before anything else, so highlighted gives the right answer even for a grid with no
    // cells.
    highlight_[which] = on;
    if (on) return;  // a marked column sets its own selection
    auto& g = static_cast<platform::FlexGrid&>(grid(which));
    // The selection shrinks to the current cell.
    if (g.rows() > 0 && g.cols() > 0) {
      // With the current row at 3 and the selection reaching row 7, this leaves row 3 alone; the
      // next line does the same for columns.
      g.setRowSel(g.row());
      g.setColSel(g.col());
    }
  }

  bool highlighted(Control which) const override {
    // A lookup with find adds no entry, and a grid never marked counts as not highlighted.
    const auto it = highlight_.find(which);
    return it != highlight_.end() && it->second;
  }

  void setGridColours(Control which, std::optional<std::uint32_t> back, std::uint32_t fore) override {
    auto& g = static_cast<platform::FlexGrid&>(grid(which));
    // An absent background keeps the grid's present one, while the text colour is set on every
    // call.
    if (back) g.setBackColor(*back);
    g.setForeColor(fore);
    if (which == Control::Grid5) g.setForeColorFixed(fore);
  }

  void setGridFontSize(Control which, double points) override {
    auto& g = static_cast<platform::FlexGrid&>(grid(which));
    // font() is copied, so the new size takes effect only through setFont.
    QFont f = g.font();
    f.setPointSizeF(points);
    g.setFont(f);
  }

  void place(Control c, int left, int top, int width, int height) override {
    if (c == Control::Menus) return;
    QWidget& w = *w_.controls_.at(c);
    // A value of -1 keeps that side as it is: -1, 300, -1, -1 moves only the top, to 300. A
    // coordinate of exactly -1 therefore cannot be asked for.
    platform::setTwipsGeometry(w, left != -1 ? left : platform::twipsLeft(w), top != -1 ? top : platform::twipsTop(w),
                               width != -1 ? width : platform::twipsWidth(w),
                               height != -1 ? height : platform::twipsHeight(w));
  }

  services::TwipsRect bounds(Control c) const override {
    if (c == Control::Menus) return {};
    const QWidget& w = *w_.controls_.at(c);
    return {platform::twipsLeft(w), platform::twipsTop(w), platform::twipsWidth(w), platform::twipsHeight(w)};
  }

  void setVisible(Control c, bool on) override {
    if (c == Control::Menus) {
      w_.menuBar_->setVisible(on);
      // The menu bar takes height from the window, so the client area is laid out again whenever
      // it comes or goes.
      w_.layOutClient();
      return;
    }
    QWidget& w = *w_.controls_.at(c);
    w.setVisible(on);
    // Put below its siblings each time it is shown, so that it does not cover the other controls.
    if (c == Control::FON0 && on) w.lower();
  }

  bool visible(Control c) const override {
    if (c == Control::Menus) return !w_.menuBar_->isHidden();
    // isHidden reports the control's own state; isVisible would be false for every control while
    // the window itself is not shown.
    return !w_.controls_.at(c)->isHidden();
  }

  void setEnabled(Control c, bool on) override {
    if (c != Control::Menus) w_.controls_.at(c)->setEnabled(on);
  }

  void setCaption(Control c, const std::string& text) override {
    QWidget* w = w_.controls_.at(c);
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(QString::fromStdString(text));
    else if (auto* b = qobject_cast<QPushButton*>(w)) b->setText(QString::fromStdString(text));
  }

  void setBold(Control c, bool on) override {
    QWidget& w = *w_.controls_.at(c);
    QFont f = w.font();
    f.setBold(on);
    w.setFont(f);
  }

  void setFramed(Control c, bool on) override {
    if (auto* l = qobject_cast<platform::Label*>(w_.controls_.at(c))) l->setBorder(on);
  }

  bool loadBackground(const std::string& path) override { return w_.fon0_->LoadPicture(path); }

  void setFocus(Control c) override {
    if (c != Control::Menus) w_.controls_.at(c)->setFocus();
  }

  std::string text(Control box) const override {
    if (box == Control::Text1) return w_.text1_->text();
    if (box == Control::Text14) return w_.text14_->text();
    if (box == Control::Text3) return w_.text3_->text();
    // An unknown box reads as empty text, the same as a box with nothing in it.
    const auto it = w_.boxes_.find(box);
    return it != w_.boxes_.end() ? it->second->text() : std::string();
  }
  void setText(Control box, const std::string& text) override {
    // Text set here is no typing.
    if (box == Control::Text1) {
      // Without this, setting the text would fire onChange, which calls Text1_KeyUp and would pass
      // the editor's own text back to it as typing. The guard lasts to the end of the branch.
      platform::Silently quiet(*w_.text1_);
      w_.text1_->setText(text);
    } else if (box == Control::Text14) {
      platform::Silently quiet(*w_.text14_);
      w_.text14_->setText(text);
    } else if (box == Control::Text3) {
      platform::Silently quiet(*w_.text3_);
      w_.text3_->setText(text);
    } else if (const auto it = w_.boxes_.find(box); it != w_.boxes_.end()) {
      platform::Silently quiet(*it->second);
      it->second->setText(text);
    }
  }

  bool checked(Control box) const override {
    const auto it = w_.checks_.find(box);
    // Only the value 1 counts as checked; any other value, or a box not in checks_, gives false.
    return it != w_.checks_.end() && it->second->value() == 1;
  }
  void setListItems(Control, const std::vector<std::string>& items) override {
    // The control argument is ignored, as in the two methods below: all three work on list2_.
    // Signals are held back while the list is refilled.
    const QSignalBlocker quiet(w_.list2_);
    w_.list2_->Clear();
    for (const std::string& item : items) w_.list2_->AddItem(item);
  }
  bool listSelected(Control, int index) const override {
    // item gives null for an index outside the list, which then counts as not selected.
    const QListWidgetItem* item = w_.list2_->item(index);
    return item != nullptr && item->isSelected();
  }
  void setListSelected(Control, int index, bool on) override {
    const QSignalBlocker quiet(w_.list2_);
    if (QListWidgetItem* item = w_.list2_->item(index)) item->setSelected(on);
  }
  std::string clipboardText() const override { return platform::Clipboard().text(); }
  void setCaretToEnd(Control box) override {
    if (box == Control::Text1) w_.text1_->moveCursor(QTextCursor::End);
    else if (box == Control::Text14) w_.text14_->end(false);
  }

  void setQuickCountsVisible(bool on) override {
    for (platform::Label* l : w_.quickCounts_) l->setVisible(on);
  }

  void placeQuickCounts(int top) override {
    for (platform::Label* l : w_.quickCounts_) platform::setTwipsTop(*l, top);
  }

  void createColumnLabels(int count) override {
    // Makes labels up to and including index count, so 3 on an empty list gives 0 to 3. Existing
    // labels are kept, and a smaller count later removes none.
    while (static_cast<int>(w_.labels_.size()) <= count) {
      auto* l = new platform::Label(w_.client_);
      l->setTransparent(false);
      platform::setBackColour(*l, kLabelGrey);
      platform::setForeColour(*l, 0xFFFFFF);
      l->setAlignment(2);
      l->setWordWrap(true);
      l->setBorderOnHover(true);
      l->setProperty("borderColour", QVariant::fromValue<qulonglong>(0xFFFFFF));
      l->hide();
      l->raise();
      // Read before push_back, so it equals the label's own place in labels_, which La01_Click
      // receives.
      const int index = static_cast<int>(w_.labels_.size());
      l->setCursor(Qt::PointingHandCursor);
      l->onClick = [this, index] { w_.quietly([&] { w_.editor_.La01_Click(index); }); };
      w_.labels_.push_back(l);
    }
  }

  void placeColumnLabel(int index, int left, int top, int width, int height) override {
    platform::Label& l = *w_.labels_.at(static_cast<std::size_t>(index));
    // Over the grid's own column: its pixels need not add up to the twips of the layout.
    const int col = index;
    // A column that is missing or has zero width falls through to the twips passed in.
    if (col < w_.grid1_->cols() && w_.grid1_->colWidth(col) > 0) {
      // The view numbers its columns without the fixed ones: with one fixed column, grid column 3
      // is view column 2. A negative x means the column starts left of the visible part, and the
      // layout's twips are used instead.
      const int x = w_.grid1_->columnViewportPosition(col - w_.grid1_->fixedCols());
      if (x >= 0) {
        // The label is a child of client_, so the viewport's pixel has to be mapped into that
        // widget.
        const QPoint origin = w_.grid1_->viewport()->mapTo(w_.client_, QPoint(x, 0));
        const int w = w_.grid1_->columnWidth(col - w_.grid1_->fixedCols());
        // One pixel is left free on each side: a column 80 wide gets a label of 78. Only top and
        // height still come from the arguments here.
        l.setGeometry(origin.x() + 1, platform::twipsToPixels(top), std::max(1, w - 2),
                      platform::twipsToPixels(height));
        return;
      }
    }
    platform::setTwipsGeometry(l, left, top, width, height);
  }

  void setColumnLabelCaption(int index, const std::string& caption) override {
    // at throws for an index without a label, so createColumnLabels must have reached it first.
    w_.labels_.at(static_cast<std::size_t>(index))->setCaption(caption);
  }

  void setColumnLabelVisible(int index, bool on) override {
    platform::Label& l = *w_.labels_.at(static_cast<std::size_t>(index));
    l.setVisible(on);
    if (on) l.raise();
  }

  void showScroll(Control bar, int min, int max, int value, int largeChange) override {
    platform::ScrollBar* s = bar == Control::VScroll1   ? w_.vscroll1_
                             : bar == Control::HScroll1 ? w_.hscroll1_
                                                        : w_.hscroll2_;
    // Keeps the new value from calling the bar's onChange and so re-entering the editor.
    platform::Silently quiet(*s);
    // The range goes first because a value is clamped to the range in force: with an old maximum
    // of 10, a value of 25 would stop at 10.
    s->setRange(min, max);
    s->setValue(value);
    s->setPageStep(std::max(1, largeChange));
  }

  WindowPlace window() const override {
    WindowPlace w;
    // Reports the left the editor asked for, though the window itself has not been moved there.
    w.left = outOfSight_ ? services::HiddenLeft : w_.Left();
    w.top = w_.Top();
    w.width = w_.Width();
    w.height = w_.Height();
    // A minimised window reports an inner width of 0, whatever its restored size.
    w.innerWidth = w_.isMinimized() ? 0 : w_.ScaleWidth();
    w.maximised = w_.isMaximized();
    const QMargins frame = platform::windowFrameMargins(w_);
    w.frameWidth = platform::pixelsToTwips(frame.left() + frame.right());
    w.frameHeight = platform::pixelsToTwips(frame.top() + frame.bottom());
    return w;
  }

  void setWindowLeft(int left) override {
    // A window not yet shown is put out of sight only in its place's record: mapped far off
    // the screen, the window manager would place it anew and override the place the first
    // layout brings it back to.
    outOfSight_ = left == services::HiddenLeft && !w_.isVisible();
    if (!outOfSight_) w_.setLeft(left);
  }
  void setWindowWidth(int width) override { w_.setWidth(width); }
  void setWindowCaption(const std::string& caption) override { w_.setCaption(caption); }

  void showWindow() override {
    if (!w_.isVisible()) w_.show();
  }

  void closeWindow() override {
    // Unloaded once the handler that asked has returned.
    w_.later([this] { w_.Unload(); });
  }

 private:
  TEXBASE& w_;
  platform::PlacedForm placed_;
  // The last state set for each grid; no entry means off.
  std::map<Control, bool> highlight_;
  bool outOfSight_ = false;
};

// Callers see only the TableSurface interface. The surface keeps a reference to the window, so the
// window must outlive it.
std::unique_ptr<TableSurface> TEXBASE::makeSurface(TEXBASE& window) { return std::make_unique<Surface>(window); }

}  // namespace table
