#include "table/forms/TEXBASE.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTextCursor>
#include <QResizeEvent>
#include <QWheelEvent>

#include "documents/record_document.h"
#include "platform/clipboard.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "settings/forms/TEXsave.h"
#include "table/forms/DobDDD.h"
#include "pictures/forms/GALLERY.h"
#include "pictures/forms/KACH_PicT.h"
#include "table/table_geometry.h"

namespace table {

namespace {

constexpr std::uint32_t kLabelGrey = platform::rgbNumber(64, 64, 64);
constexpr std::uint32_t kStripBack = platform::rgbNumber(200, 204, 212);
constexpr std::uint32_t kLabelStripBack = platform::rgbNumber(40, 40, 40);

// The neighbouring windows, opened through the window registry when they are built.
class RegistryNeighbours : public TableNeighbours {
 public:
  explicit RegistryNeighbours(model::Session& s) : s_(s) {}
  bool showSaveChanges(bool modal) override { return settings::TEXsave::open(s_, modal); }
  void loadGallery() override { platform::windowsOf(s_).load("GALLERY"); }
  void showGallery() override { show("GALLERY"); }
  void showHelpWindow() override { show("HELPP"); }
  void showHelpTopic(const std::string& topic) override {
    s_.help.HelpTopicCode = topic;
    show("Info2");
  }
  void hideGallery() override { hide("GALLERY"); }
  void hideCardEditor() override { hide("KACH"); }
  void fillGallery() override {
    s_.gallery.GalleryLoadFrom = 0;
    if (auto* gallery = dynamic_cast<pictures::GALLERY*>(platform::windowsOf(s_).load("GALLERY"))) gallery->GALERI3();
  }
  void openPictureWindow(std::int32_t record, int param, const std::string&) override {
    if (auto* window = dynamic_cast<pictures::KACH_PicT*>(platform::windowsOf(s_).load("KACH_PicT")))
      window->openForCell(record, param);
  }
  void showPictureWindow() override { show("KACH_PicT"); }
  void closePictureWindow() override {
    platform::WindowRegistry& windows = platform::windowsOf(s_);
    if (platform::Form* f = windows.find("KACH_PicT")) windows.unload(*f);
  }
  void showReserves() override { show("KR_KA"); }

 private:
  void hide(const char* name) {
    if (platform::Form* f = platform::windowsOf(s_).find(name)) f->hide();
  }
  void show(const char* name) {
    if (platform::Form* f = platform::windowsOf(s_).load(name)) f->Show();
  }
  model::Session& s_;
};

// Every grid and scroll bar of the window silent while code changes them.
class QuietControls {
 public:
  explicit QuietControls(const std::vector<platform::EventSource*>& sources) {
    for (platform::EventSource* s : sources) quiet_.push_back(std::make_unique<platform::Silently>(*s));
  }

 private:
  std::vector<std::unique_ptr<platform::Silently>> quiet_;
};

}  // namespace

// The table editor's logic sees the window through this.
class TEXBASE::Surface : public TableSurface {
 public:
  explicit Surface(TEXBASE& window) : w_(window), placed_(window) {}
  model::PlacedWindow& placed() override { return placed_; }

  services::Grid& grid(Control which) override {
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
    highlight_[which] = on;
    if (on) return;  // a marked column sets its own selection
    auto& g = static_cast<platform::FlexGrid&>(grid(which));
    // The selection shrinks to the current cell.
    if (g.rows() > 0 && g.cols() > 0) {
      g.setRowSel(g.row());
      g.setColSel(g.col());
    }
  }

  bool highlighted(Control which) const override {
    const auto it = highlight_.find(which);
    return it != highlight_.end() && it->second;
  }

  void setGridColours(Control which, std::optional<std::uint32_t> back, std::uint32_t fore) override {
    auto& g = static_cast<platform::FlexGrid&>(grid(which));
    if (back) g.setBackColor(*back);
    g.setForeColor(fore);
    if (which == Control::Grid5) g.setForeColorFixed(fore);
  }

  void setGridFontSize(Control which, double points) override {
    auto& g = static_cast<platform::FlexGrid&>(grid(which));
    QFont f = g.font();
    f.setPointSizeF(points);
    g.setFont(f);
  }

  void place(Control c, int left, int top, int width, int height) override {
    if (c == Control::Menus) return;
    QWidget& w = *w_.controls_.at(c);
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
      w_.layOutClient();
      return;
    }
    QWidget& w = *w_.controls_.at(c);
    w.setVisible(on);
    if (c == Control::FON0 && on) w.lower();
  }

  bool visible(Control c) const override {
    if (c == Control::Menus) return !w_.menuBar_->isHidden();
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
    const auto it = w_.boxes_.find(box);
    return it != w_.boxes_.end() ? it->second->text() : std::string();
  }
  void setText(Control box, const std::string& text) override {
    // Text set here is no typing.
    if (box == Control::Text1) {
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
    return it != w_.checks_.end() && it->second->value() == 1;
  }
  void setListItems(Control, const std::vector<std::string>& items) override {
    const QSignalBlocker quiet(w_.list2_);
    w_.list2_->Clear();
    for (const std::string& item : items) w_.list2_->AddItem(item);
  }
  bool listSelected(Control, int index) const override {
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
    if (col < w_.grid1_->cols() && w_.grid1_->colWidth(col) > 0) {
      const int x = w_.grid1_->columnViewportPosition(col - w_.grid1_->fixedCols());
      if (x >= 0) {
        const QPoint origin = w_.grid1_->viewport()->mapTo(w_.client_, QPoint(x, 0));
        const int w = w_.grid1_->columnWidth(col - w_.grid1_->fixedCols());
        l.setGeometry(origin.x() + 1, platform::twipsToPixels(top), std::max(1, w - 2), platform::twipsToPixels(height));
        return;
      }
    }
    platform::setTwipsGeometry(l, left, top, width, height);
  }

  void setColumnLabelCaption(int index, const std::string& caption) override {
    w_.labels_.at(static_cast<std::size_t>(index))->setCaption(caption);
  }

  void setColumnLabelVisible(int index, bool on) override {
    platform::Label& l = *w_.labels_.at(static_cast<std::size_t>(index));
    l.setVisible(on);
    if (on) l.raise();
  }

  void showScroll(Control bar, int min, int max, int value, int largeChange) override {
    platform::ScrollBar* s = bar == Control::VScroll1 ? w_.vscroll1_ : bar == Control::HScroll1 ? w_.hscroll1_ : w_.hscroll2_;
    platform::Silently quiet(*s);
    s->setRange(min, max);
    s->setValue(value);
    s->setPageStep(std::max(1, largeChange));
  }

  WindowPlace window() const override {
    WindowPlace w;
    w.left = outOfSight_ ? services::HiddenLeft : w_.Left();
    w.top = w_.Top();
    w.width = w_.Width();
    w.height = w_.Height();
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
  std::map<Control, bool> highlight_;
  bool outOfSight_ = false;
};


// The neighbours a test sets, else those of the window registry.
class TEXBASE::Neighbours : public TableNeighbours {
 public:
  explicit Neighbours(model::Session& s) : registry_(s) {}
  void set(TableNeighbours* n) { chosen_ = n ? n : &registry_; }
  bool showSaveChanges(bool modal) override { return chosen_->showSaveChanges(modal); }
  void loadGallery() override { chosen_->loadGallery(); }
  void showGallery() override { chosen_->showGallery(); }
  void showHelpWindow() override { chosen_->showHelpWindow(); }
  void showHelpTopic(const std::string& topic) override { chosen_->showHelpTopic(topic); }
  void hideGallery() override { chosen_->hideGallery(); }
  void hideCardEditor() override { chosen_->hideCardEditor(); }
  void fillGallery() override { chosen_->fillGallery(); }
  void openPictureWindow(std::int32_t record, int param, const std::string& file) override {
    chosen_->openPictureWindow(record, param, file);
  }
  void showPictureWindow() override { chosen_->showPictureWindow(); }
  void closePictureWindow() override { chosen_->closePictureWindow(); }
  void showReserves() override { chosen_->showReserves(); }

 private:
  RegistryNeighbours registry_;
  TableNeighbours* chosen_ = &registry_;
};


TEXBASE::TEXBASE(model::Session& session)
    : Form(session, ClassName),
      surface_(std::make_unique<Surface>(*this)),
      neighbours_(std::make_unique<Neighbours>(session)),
      editor_(session, *surface_, *neighbours_) {
  setCaption(" ТАБЛИЧНАЯ ФОРМА БД");
  setFont(platform::makeFont("Arial", 8));
  build();
  setTwipsGeometry(*this, 0, 0, 16200, 11000);
}

TEXBASE::~TEXBASE() = default;

void TEXBASE::setNeighbours(TableNeighbours* neighbours) { neighbours_->set(neighbours); }

void TEXBASE::setPendingLines(PendingLine* name, PendingLine* cell) { editor_.setPendingLines(name, cell); }

template <class F>
void TEXBASE::quietly(F&& work) {
  QuietControls quiet({grid1_, grid2_, grid5_, grid8_, grid4_, vscroll1_, hscroll1_, hscroll2_});
  work();
}

// ---- building the window ----

template <class W>
W* TEXBASE::add(Control c, W* widget) {
  controls_[c] = widget;
  return widget;
}

QPushButton* TEXBASE::button(Control c, const char* caption, int left, int top, int width, int height) {
  auto* b = add(c, new QPushButton(QString::fromUtf8(caption), client_));
  b->setFocusPolicy(Qt::NoFocus);
  platform::setTwipsGeometry(*b, left, top, width, height);
  return b;
}

platform::Label* TEXBASE::icon(Control c, const char* caption, int left, int width) {
  auto* l = add(c, new platform::Label(client_));
  l->setCaption(caption);
  l->setAlignment(2);
  // Centred in the low box both ways, so that the descenders stay inside its border.
  static_cast<QLabel*>(l)->setAlignment(Qt::AlignCenter);
  static_cast<QLabel*>(l)->setMargin(0);
  l->setBorder(true);
  l->setTransparent(false);
  platform::setBackColour(*l, platform::rgbNumber(236, 236, 236));
  l->setFont(platform::makeFont("Arial", 7));
  platform::setTwipsGeometry(*l, left, 0, width, 240);
  return l;
}

void TEXBASE::build() {
  menuBar_ = new QMenuBar(this);
  client_ = new QWidget(this);
  buildMenus();

  fon0_ = add(Control::FON0, new platform::ImageBox(client_));
  fon0_->setStretch(true);
  fon0_->hide();
  auto* fon20 = add(Control::Fon20, new platform::Panel(client_));
  fon20->setAutoFillBackground(true);
  platform::setBackColour(*fon20, platform::rgbNumber(228, 230, 235));
  auto* band = add(Control::ImNIZ, new platform::Panel(client_));
  band->setAutoFillBackground(true);
  platform::setBackColour(*band, kStripBack);
  band->mouse.onMouseMove = [this](int, int, double, double) { quietly([&] { editor_.ImNIZ_MouseMove(); }); };
  auto* strip = add(Control::ZAL20, new platform::Panel(client_));
  strip->setAutoFillBackground(true);
  platform::setBackColour(*strip, kLabelStripBack);
  platform::setTwipsGeometry(*strip, 2163, 380, 9000, 425);

  grid1_ = add(Control::Grid1, new platform::FlexGrid(client_));
  grid2_ = add(Control::Grid2, new platform::FlexGrid(client_));
  grid5_ = add(Control::Grid5, new platform::FlexGrid(client_));
  grid8_ = add(Control::Grid8, new platform::FlexGrid(client_));
  for (platform::FlexGrid* g : {grid1_, grid2_, grid5_, grid8_}) {
    // The table window moves its grids over the base itself.
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setFont(platform::makeFont("Arial", 8));
  }
  for (platform::FlexGrid* g : {grid1_, grid5_, grid8_}) g->setRowHeight(0, 265);
  platform::setTwipsGeometry(*grid1_, kGridLeft, kGridTop, 12000, 3000);
  platform::setTwipsGeometry(*grid8_, kGridLeft, kGridTop, kNameColumnWidth + 50, 3000);
  platform::setTwipsGeometry(*grid5_, 30, kGridTop, kGridLeft - 30, 3000);
  platform::setTwipsGeometry(*grid2_, kGridLeft + kNameColumnWidth - StateNumberColumnWidth, 4000, 11000, 3000);
  grid5_->setBackColor(kLabelGrey);
  grid5_->setBackColorFixed(kLabelGrey);
  grid5_->setForeColorFixed(0xFFFFFF);
  grid5_->setColWidth(0, kGridLeft - 60);
  grid8_->setBackColor(platform::SystemColour::ButtonFace);
  grid1_->mouse.onMouseDown = [this](int, int, double x, double y) { editor_.Grid1_MouseDown(x, y); };
  grid1_->mouse.onMouseUp = [this](int, int, double, double) { quietly([&] { editor_.Grid1_MouseUp(); }); };
  grid2_->mouse.onMouseUp = [this](int, int, double x, double y) {
    quietly([&] { editor_.Grid2_MouseUp(x, y); });
  };
  grid5_->onClick = [this] { quietly([&] { editor_.Grid5_Click(); }); };

  vscroll1_ = add(Control::VScroll1, new platform::ScrollBar(Qt::Vertical, client_));
  platform::setTwipsGeometry(*vscroll1_, 15000, 750, 255, 2850);
  vscroll1_->setTracking(false);
  vscroll1_->onChange = [this] { quietly([&] { editor_.VScroll1_Change(vscroll1_->value()); }); };
  vscroll1_->onScroll = [this] { editor_.VScroll1_Scroll(vscroll1_->sliderPosition()); };
  button(Control::CN0, "▲", 15000, 250, 255, 450)->setToolTip("первые записи");
  button(Control::CKon, "▼", 15000, 3600, 255, 450)->setToolTip("последние записи");
  connect(qobject_cast<QPushButton*>(controls_[Control::CN0]), &QPushButton::clicked, this,
          [this] { quietly([&] { editor_.CN0_Click(); }); });
  connect(qobject_cast<QPushButton*>(controls_[Control::CKon]), &QPushButton::clicked, this,
          [this] { quietly([&] { editor_.CKon_Click(); }); });

  auto* image8 = add(Control::Image8, new platform::Label(client_));
  image8->setCaption("►");
  image8->setAlignment(2);
  image8->setBorderOnHover(true);
  image8->setToolTip("запись строки - текущая запись");
  platform::setTwipsGeometry(*image8, 100, 420, 450, 330);
  image8->onClick = [this] { editor_.Image8_Click(); };

  // The Word document of the row's record, beside the grid.
  image9_ = new platform::Label(client_);
  image9_->setObjectName("Image9");
  image9_->setCaption("W");
  image9_->setAlignment(2);
  image9_->setBorderOnHover(true);
  image9_->setToolTip("документ Word записи строки");
  platform::setTwipsGeometry(*image9_, 600, 420, 450, 330);
  image9_->onClick = [this] {
    quietly([&] { documents::MakeRecordDocument(session(), session().table.TableFirstRecord + grid1_->row()); });
  };

  auto* label0 = new platform::Label(client_);
  label0->hide();
  labels_.push_back(label0);

  buildBottomStrip();
  buildPanels();
  wireTyping();
}

void TEXBASE::wireTyping() {
  const auto run = [this](auto&& work) { quietly(work); };
  grid1_->onSelChange = [this, run] { run([&] { editor_.cellChange(); }); };
  // A click on a fixed row is no click on a cell: on the names row it edits a column's name.
  const auto namesRow = [](platform::FlexGrid& g) {
    return g.mouseRow() >= 0 && g.mouseRow() < g.fixedRows() && g.mouseCol() >= g.fixedCols();
  };
  grid1_->onClick = [this, run, namesRow] {
    run([&] {
      if (namesRow(*grid1_)) editor_.namesRowClick(Control::Grid1, grid1_->mouseCol());
      else editor_.Grid1_Click();
    });
  };
  grid1_->keys.onKeyDown = [this, run](int& code, int shift) { run([&] { editor_.Grid1_KeyDown(code, shift); }); };
  grid1_->keys.onKeyPress = [this, run](int& key) { run([&] { editor_.Grid1_KeyPress(key); }); };
  grid1_->keys.onKeyUp = [this, run](int& code, int) { run([&] { editor_.Grid1_KeyUp(code); }); };

  grid8_->onSelChange = [this, run] { run([&] { editor_.Grid8_RowColChange(); }); };
  grid8_->onClick = [this, run] { run([&] { editor_.Grid8_Click(); }); };
  grid8_->keys.onKeyDown = [this, run](int& code, int) { run([&] { editor_.Grid8_KeyDown(code); }); };
  grid8_->keys.onKeyPress = [this, run](int& key) { run([&] { editor_.Grid8_KeyPress(key); }); };

  text1_->keys.onKeyDown = [this, run](int& code, int) { run([&] { editor_.Text1_KeyDown(code); }); };
  text1_->keys.onKeyPress = [this, run](int& key) { run([&] { editor_.Text1_KeyPress(key); }); };
  // Every change of the box's text reaches the cell, as each key's release does: keys of
  // letters outside the Latin alphabet have no key code of their own.
  text1_->onChange = [this, run] { run([&] { editor_.Text1_KeyUp(); }); };
  text14_->keys.onKeyPress = [this, run](int& key) { run([&] { editor_.Text14_KeyPress(key); }); };

  grid2_->onSelChange = [this, run] { run([&] { editor_.Grid2_RowColChange(); }); };
  grid2_->onClick = [this, run, namesRow] {
    run([&] {
      if (namesRow(*grid2_)) editor_.namesRowClick(Control::Grid2, grid2_->mouseCol());
      else editor_.Grid2_Click();
    });
  };
  grid2_->keys.onKeyDown = [this, run](int& code, int shift) { run([&] { editor_.Grid2_KeyDown(code, shift); }); };
  grid2_->keys.onKeyPress = [this, run](int& key) { run([&] { editor_.Grid2_KeyPress(key); }); };
  grid2_->keys.onKeyUp = [this, run](int& code, int) { run([&] { editor_.Grid2_KeyUp(code); }); };
  text3_->keys.onKeyPress = [this, run](int& key) { run([&] { editor_.Text3_KeyPress(key); }); };

  for (QWidget* w : {static_cast<QWidget*>(grid1_), static_cast<QWidget*>(grid8_), static_cast<QWidget*>(text1_),
                     static_cast<QWidget*>(grid2_), static_cast<QWidget*>(text3_)})
    w->installEventFilter(this);
  // The grids show a window of the base's rows: the wheel over them moves the window.
  for (platform::FlexGrid* g : {grid1_, grid5_, grid8_}) g->viewport()->installEventFilter(this);
}

bool TEXBASE::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel &&
      (watched == grid1_->viewport() || watched == grid5_->viewport() || watched == grid8_->viewport())) {
    // Whole notches of 120, as many rows a notch as the desktop scrolls lines.
    wheelRemainder_ += static_cast<QWheelEvent*>(event)->angleDelta().y();
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    if (notches != 0 && canOpen_) quietly([&] { editor_.wheelRows(-notches * QApplication::wheelScrollLines()); });
    return true;
  }
  const bool in = event->type() == QEvent::FocusIn;
  if ((in || event->type() == QEvent::FocusOut) && canOpen_) {
    // Only the focus moving between the window's own controls counts: a message box, a
    // dialog or another application taking it leaves the typing as it is.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      quietly([&] {
        if (watched == grid1_) in ? editor_.Grid1_GotFocus() : editor_.Grid1_LostFocus();
        else if (watched == grid8_) in ? editor_.Grid8_GotFocus() : editor_.Grid8_LostFocus();
        else if (watched == text1_ && !in) editor_.Text1_LostFocus();
        else if (watched == grid2_ && !in) editor_.Grid2_LostFocus();
        else if (watched == text3_) {
          platform::setBackColour(*text3_, in ? 0xFFFFFF : 0xC0C0C0);
          if (!in) editor_.Text3_LostFocus();
        }
      });
    }
  }
  return Form::eventFilter(watched, event);
}

// The column operations window's form code.
constexpr int kColumnOperationsFormCode = 40;

void TEXBASE::buildMenus() {
  const auto menu = [this](const char* caption) -> platform::MenuItem& {
    menus_.push_back(std::make_unique<platform::MenuItem>(caption));
    platform::MenuItem& m = *menus_.back();
    m.menu();
    menuBar_->addAction(m.action());
    return m;
  };
  const auto item = [this](platform::MenuItem& parent, const char* name, const char* caption,
                           void (TableEditor::*handler)()) {
    platform::MenuItem& i = parent.add(caption);
    i.onClick = [this, handler] { quietly([&] { (editor_.*handler)(); }); };
    menuItems_[name] = &i;
  };
  platform::MenuItem& base = menu("База данных");
  item(base, "sohr", "сохранить", &TableEditor::sohr_Click);
  item(base, "sohrkak", "сохранить как", &TableEditor::sohrkak_Click);
  base.addSeparator();
  item(base, "CopTab", "Сделать копию таблицы данных", &TableEditor::CopTab_Click);
  item(base, "UKA", "Установить копию АНКЕТЫ", &TableEditor::UKA_Click);
  base.addSeparator();
  item(base, "eexxiit", "Exit", &TableEditor::eexxiit_Click);
  platform::MenuItem& editors = menu("редакторы");
  item(editors, "reda", "редактирование анкеты в табличной форме", &TableEditor::reda_Click);
  item(editors, "RedTD", "редактирование таблицы", &TableEditor::RedTD_Click);
  platform::MenuItem& anket = editors.add("редактирование анкеты в анкетной форме");
  anket.onClick = [this] {
    if (platform::Form* f = platform::windowsOf(session()).load("ANKET")) f->Show();
  };
  menuItems_["redak2"] = &anket;
  menuItems_["E3"] = &editors.add("показать анкету данных");
  platform::MenuItem& columns = menu("столбцы");
  menuItems_["OPER"] = &columns;
  // Opening the menu checks the chosen column and ticks its type.
  connect(columns.menu(), &QMenu::aboutToShow, this, [this] { OPER_Click(); });
  item(columns, "OPERst", "оперции со столбцами", &TableEditor::OPERst_Click);
  columns.addSeparator();
  item(columns, "HI", "ЧИСЛО", &TableEditor::HI_Click);
  item(columns, "KVO", "КАЧЕСТВО (признаки)", &TableEditor::KVO_Click);
  item(columns, "DDTT", "ДАТА", &TableEditor::DDTT_Click);
  item(columns, "Stro", "ТЕКСТ", &TableEditor::Stro_Click);
  platform::MenuItem& list = columns.add("ЛИСТ");
  menuItems_["Li"] = &list;
  item(columns, "pikart", "PIC (картинка)", &TableEditor::pikart_Click);
  columns.addSeparator();
  item(columns, "VsSt", "вставить столбец", &TableEditor::VsSt_Click);
  item(columns, "OpSt", "удалить столбец", &TableEditor::OpSt_Click);
  item(columns, "K_T", "сделать копию столбца", &TableEditor::K_T_Click);
  item(columns, "VpCop", "вписать копию столбца", &TableEditor::VpCop_Click);
  columns.addSeparator();
  item(columns, "RppF", "разложить подпункты как факторы", &TableEditor::RppF_Click);
  platform::MenuItem& operations = menu("операции со столбцами");
  menuItems_["OST"] = &operations;
  platform::MenuItem& arithmetic = operations.add("арифметические операции со столбцами");
  arithmetic.onClick = [this] { platform::ShowFormByCode(session(), kColumnOperationsFormCode); };
  menuItems_["ArOp"] = &arithmetic;
  item(operations, "DobSt", "увеличить кол-во столбцов", &TableEditor::DobSt_Click);
  platform::MenuItem& rows = menu("cтроки");
  menuItems_["OpStr"] = &rows;
  item(rows, "UdStr", "удалить строки", &TableEditor::UdStr_Click);
  menuItems_["VstStr"] = &rows.add("вставить пустые строки");
  menuItems_["OhStr"] = &rows.add("очистить строки");
  item(rows, "PerD", "перемещение данных в строках", &TableEditor::PerD_Click);
  // The clipboard append has no item of its own in the menus; it stands with the rows.
  platform::MenuItem& append = rows.add("добавить данные");
  append.onClick = [this] { openClipboardAppend(session()); };
  menuItems_["DobDDD"] = &append;
  rows.addSeparator();
  item(rows, "UpStr", "упорядочить строки по алфавиту", &TableEditor::UpStr_Click);
  item(rows, "UpStPar", "упорядочить строки по параметру", &TableEditor::UpStPar_Click);
  item(rows, "PomPovt", "пометить повторы наименований (+)", &TableEditor::PomPovt_Click);
  platform::MenuItem& utilities = menu("утилиты");
  menuItems_["Uti"] = &utilities;
  item(utilities, "Uti1", "Удал симв \"CR-возвр каретки\"", &TableEditor::Uti1_Click);
  item(utilities, "Dob_Forex", "Добавить парам с данными (дата в 1 столбце)", &TableEditor::Dob_Forex_Click);
  platform::MenuItem& help = menu("справка");
  item(help, "cprav", "СПРАВКА ?", &TableEditor::cprav_Click);
  item(help, "INFtab", "ОПИСАНИЕ", &TableEditor::INFtab_Click);
}

void TEXBASE::buildBottomStrip() {
  const auto clicked = [this](QWidget* w, void (TableEditor::*handler)()) {
    if (auto* b = qobject_cast<QPushButton*>(w)) {
      connect(b, &QPushButton::clicked, this, [this, handler] { quietly([&] { (editor_.*handler)(); }); });
    } else if (auto* l = qobject_cast<platform::Label*>(w)) {
      l->onClick = [this, handler] { quietly([&] { (editor_.*handler)(); }); };
    }
  };
  add(Control::Label3, new platform::Label(client_))->hide();
  icon(Control::Image24, "анкета", 100, 600)->setToolTip("редактор анкеты в таблице");
  icon(Control::Image15, "столбцы", 750, 650)->setToolTip("команды столбцов");
  icon(Control::Image10, "сохр.", 1450, 450)->setToolTip("сохранить как");
  clicked(controls_[Control::Image24], &TableEditor::Image24_Click);
  clicked(controls_[Control::Image15], &TableEditor::Image15_Click);
  clicked(controls_[Control::Image10], &TableEditor::Image10_Click);
  icon(Control::NNastr, "резерв", 1950, 550)->setToolTip("резервы пустых строк и столбцов");
  clicked(controls_[Control::NNastr], &TableEditor::NNastr_Click);
  icon(Control::Image16, "10/20", 2550, 450)->setToolTip("10 или 20 строк");
  clicked(icon(Control::Image1600, "строк", 3050, 500), &TableEditor::Image1600_Click);
  clicked(controls_[Control::Image16], &TableEditor::ToggleTableRows);
  controls_[Control::Image1600]->setToolTip("10, 20, 30 ... строк");
  auto* fewer = button(Control::CoHH0, "−", 3600, 0, 280, 240);
  auto* more = button(Control::CoHH1, "+", 3900, 0, 280, 240);
  connect(fewer, &QPushButton::clicked, this, [this] { quietly([&] { editor_.CoHH_Click(0); }); });
  connect(more, &QPushButton::clicked, this, [this] { quietly([&] { editor_.CoHH_Click(1); }); });
  fewer->setToolTip("меньше строк");
  more->setToolTip("больше строк");
  clicked(button(Control::ComCol, "N", 4230, 0, 320, 330), &TableEditor::ComCol_Click);
  controls_[Control::ComCol]->setToolTip("показать или скрыть количество столбцов");

  for (std::size_t i = 0; i < kQuickColumnCounts.size(); ++i) {
    auto* l = new platform::Label(client_);
    l->setCaption(std::to_string(kQuickColumnCounts[i]));
    l->setAlignment(2);
    l->setBorderOnHover(true);
    platform::setTwipsGeometry(*l, 4600 + static_cast<int>(i) * 270, 0, 260, 240);
    const int index = static_cast<int>(i) + 1;
    l->onClick = [this, index] { quietly([&] { editor_.Label5_Click(index); }); };
    quickCounts_.push_back(l);
  }
  hscroll2_ = add(Control::HScroll2, new platform::ScrollBar(Qt::Horizontal, client_));
  platform::setTwipsGeometry(*hscroll2_, 4600, 0, 2690, 255);
  hscroll2_->setMinimum(1);
  hscroll2_->onChange = [this] { quietly([&] { editor_.HScroll2_Change(hscroll2_->value()); }); };
  auto* count = add(Control::Label7, new platform::Label(client_));
  count->setAlignment(2);
  platform::setTwipsGeometry(*count, 7320, 0, 280, 240);
  clicked(button(Control::Command5, "все", 7620, 0, 450, 300), &TableEditor::Command5_Click);
  controls_[Control::Command5]->setToolTip("показать все столбцы");

  clicked(button(Control::ComN, "◄", 8100, 0, 380, 255), &TableEditor::ComN_Click);
  controls_[Control::ComN]->setToolTip("первые столбцы");
  hscroll1_ = add(Control::HScroll1, new platform::ScrollBar(Qt::Horizontal, client_));
  platform::setTwipsGeometry(*hscroll1_, 8500, 0, 3700, 255);
  hscroll1_->onChange = [this] { quietly([&] { editor_.HScroll1_Change(hscroll1_->value()); }); };
  clicked(button(Control::ComKon, "►", 13000, 0, 350, 255), &TableEditor::ComKon_Click);
  controls_[Control::ComKon]->setToolTip("последние столбцы");
  for (Control c : {Control::LabKA7, Control::LabKR}) {
    auto* l = add(c, new platform::Label(client_));
    l->setAlignment(1);
    platform::setTwipsGeometry(*l, 14400, 0, 800, 240);
  }
  controls_[Control::LabKA7]->setToolTip("параметров");
  controls_[Control::LabKR]->setToolTip("записей");
  clicked(icon(Control::Image7, "X", 15300, 400), &TableEditor::Image7_Click);
  controls_[Control::Image7]->setToolTip("закрыть");
  auto* gallery = add(Control::F2_12, new platform::Label(client_));
  gallery->setCaption("Gallery  F5-F10");
  platform::setTwipsGeometry(*gallery, 100, 0, 2200, 240);
  gallery->onHover = [gallery](bool entered) {
    if (entered) {
      QFont f = gallery->font();
      f.setBold(true);
      gallery->setFont(f);
    }
  };
}

void TEXBASE::buildQuestionnairePanel(QWidget* red) {
  const auto label = [red](const char* caption, int left, int top, int width, int height) {
    auto* l = new platform::Label(red);
    l->setCaption(caption);
    l->setWordWrap(true);
    platform::setTwipsGeometry(*l, left, top, width, height);
    return l;
  };
  QFont bold = font();
  bold.setBold(true);
  label(" Редактор ПОДПУНКТОВ АНКЕТЫ", 60, 30, 3800, 250)->setFont(bold);
  // The four operations on the state of the state grid's cell, and the way back.
  struct Command {
    const char* caption;
    const char* hint;
    void (TableEditor::*handler)();
  };
  static constexpr Command kCommands[] = {
      {"DEL", "удалить подпункт", &TableEditor::Image2_Click},
      {"▲", "подпункт вверх", &TableEditor::Image3_Click},
      {"▼", "подпункт вниз", &TableEditor::Image5_Click},
      {"INS", "вставить пустой подпункт", &TableEditor::Image6_Click},
  };
  for (std::size_t i = 0; i < std::size(kCommands); ++i) {
    const Command& c = kCommands[i];
    // At the panel's top, so that a low panel still shows them.
    auto* l = label(c.caption, 100 + static_cast<int>(i) * 620, 300, 560, 300);
    l->setAlignment(2);
    l->setBorder(true);
    l->setBorderOnHover(true);
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip(QString::fromUtf8(c.hint));
    const auto handler = c.handler;
    l->onClick = [this, handler] { quietly([&] { (editor_.*handler)(); }); };
  }
  label("действия с подпунктами анкеты", 2600, 300, 1350, 300)->setFont(platform::makeFont("Arial", 7));
  auto* back = label("◄ таблица", 100, 680, 1500, 300);
  back->setBorderOnHover(true);
  back->setCursor(Qt::PointingHandCursor);
  back->setToolTip("вернуться к редактированию данных");
  back->onClick = [this] { quietly([&] { editor_.Image13_Click(); }); };
  auto* save = label("Save and Exit", 1800, 680, 1800, 300);
  save->setCursor(Qt::PointingHandCursor);
  save->onClick = [this] { quietly([&] { editor_.Label13_Click(); }); };
  save->onHover = [save](bool entered) {
    QFont f = save->font();
    f.setBold(entered);
    save->setFont(f);
  };
}

platform::Panel* TEXBASE::panel(Control c, int left, int top, int width, int height) {
  auto* p = add(c, new platform::Panel(client_));
  p->setBorder(true);
  p->setAutoFillBackground(true);
  platform::setBackColour(*p, platform::rgbNumber(240, 240, 240));
  platform::setTwipsGeometry(*p, left, top, width, height);
  p->hide();
  return p;
}

platform::Label* TEXBASE::closer(QWidget* parent, int left, void (TableEditor::*handler)()) {
  auto* x = new platform::Label(parent);
  x->setCaption("X");
  x->setAlignment(2);
  x->setBorderOnHover(true);
  platform::setTwipsGeometry(*x, left, 30, 300, 270);
  x->onClick = [this, handler] { quietly([&] { (editor_.*handler)(); }); };
  return x;
}

void TEXBASE::buildPanels() {
  const auto text = [](QWidget* parent, const char* caption, int left, int top, int width, int height) {
    auto* l = new platform::Label(parent);
    l->setCaption(caption);
    l->setWordWrap(true);
    platform::setTwipsGeometry(*l, left, top, width, height);
    return l;
  };

  auto* columns = panel(Control::Pic_ctolb, 0, 0, 2700, 5200);
  QFont bold = font();
  bold.setBold(true);
  text(columns, "СТОЛБЦЫ", 100, 60, 1800, 270)->setFont(bold);
  closer(columns, 2350, &TableEditor::Image12_Click);
  text(columns,
       "ВНИМАНИЕ!!! если Вы работаете с регистрационной анкетной формой то ВСТАВЛЯТЬ (новые) столбцы и "
       "УДАЛЯТЬ ненужные можно только в конце таблицы (анкеты) ",
       100, 3300, 2500, 1500);
  auto* close2 = closer(columns, 2350, &TableEditor::Image17_Click);
  platform::setTwipsGeometry(*close2, 2350, 4850, 300, 270);
  // The column commands, as the menu "столбцы" has them.
  static constexpr const char* kColumnCommands[] = {
      "ЧИСЛО", "КАЧЕСТВО", "ДАТА", "ТЕКСТ", "PIC (картинка)", "ВСТАВИТЬ", "УДАЛИТЬ", "КОПИЯ", "ВСТАВИТЬ КОПИЮ",
      "Разложить качественные подпункты в конец анкеты (таблицы)"};
  for (int i = 0; i < 10; ++i) {
    auto* l = text(columns, kColumnCommands[i], 150, 400 + i * 270, 2400, i == 9 ? 520 : 260);
    l->setBorderOnHover(true);
    l->setCursor(Qt::PointingHandCursor);
    l->onClick = [this, i] { quietly([&] { editor_.LMenuCT_Click(i); }); };
    lMenuCT_.push_back(l);
  }

  auto* deletion = panel(Control::SSPanel2, 4000, 2500, 4200, 2000);
  text(deletion, "Удалить пункты анкеты", 100, 60, 3000, 270);
  closer(deletion, 3850, &TableEditor::Image14_Click);
  auto* dated = panel(Control::Pic_Forex, 2500, 1500, 9500, 5500);
  text(dated, "Добавить таблицу новых параметров с данными - 1 столбец ДАТА - совпадение по датам", 100, 60,
       8800, 270);
  closer(dated, 9150, &TableEditor::I17_Click);
  buildStructurePanels(deletion, dated);

  auto* editorPanel = panel(Control::PicT1, 2120, 4000, 11000, 3000);
  text(editorPanel, "", 100, 60, 9000, 300);
  controls_[Control::LTxt2] = editorPanel->findChildren<platform::Label*>().back();
  text1_ = add(Control::Text1, new platform::TextArea(editorPanel));
  platform::setTwipsGeometry(*text1_, 50, 400, 9000, 2500);
  auto* namePanel = panel(Control::SSPanel1, kGridLeft, kGridTop, 4400, 380);
  text14_ = add(Control::Text14, new platform::TextBox(namePanel));
  platform::setTwipsGeometry(*text14_, 40, 40, 4300, 300);
  auto* nameBox = panel(Control::SSPanel3, 1750, 4000, 2000, 380);
  text3_ = add(Control::Text3, new platform::TextBox(nameBox));
  platform::setTwipsGeometry(*text3_, 40, 40, 1900, 300);
  for (int i = 0; i < 2; ++i) {
    auto* l = add(i == 0 ? Control::LNaim0 : Control::LNaim1, new platform::Label(client_));
    l->setCaption(i == 0 ? "◄" : "►");
    l->setAlignment(2);
    l->setBorderOnHover(true);
    l->setToolTip(i == 0 ? "уже" : "шире");
    platform::setTwipsGeometry(*l, kGridLeft + 100 + i * 300, kGridTop - 300, 280, 280);
    l->hide();
    l->onClick = [this, i] { quietly([&] { editor_.LNaim_Click(i); }); };
  }
  buildQuestionnairePanel(panel(Control::PicRedAnk, 11800, 4000, 4000, 4000));
  panel(Control::PicANK, 11800, 4000, 4000, 300);
  auto* warning = add(Control::Met65, text(client_,
                                           "обязательно сохранять изменения (если ведется анкетная форма ввода - "
                                           "порядок пунктов менять нельзя)",
                                           2200, 30, 9000, 330));
  warning->hide();
}

void TEXBASE::buildStructurePanels(QWidget* deletion, QWidget* dated) {
  const auto text = [this](QWidget* parent, const char* caption, int left, int top, int width, int height,
                           Control c = Control::Menus) {
    auto* l = new platform::Label(parent);
    l->setCaption(caption);
    l->setWordWrap(true);
    platform::setTwipsGeometry(*l, left, top, width, height);
    if (c != Control::Menus) controls_[c] = l;
    return l;
  };
  const auto box = [this](QWidget* parent, Control c, int left, int top, int width, const char* initial = "") {
    auto* b = add(c, new platform::TextBox(parent));
    b->setText(initial);
    platform::setTwipsGeometry(*b, left, top, width, 300);
    boxes_[c] = b;
    return b;
  };
  const auto command = [this](QWidget* parent, const char* caption, int left, int top, int width, int height,
                              void (TableEditor::*handler)()) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setFocusPolicy(Qt::NoFocus);
    platform::setTwipsGeometry(*b, left, top, width, height);
    connect(b, &QPushButton::clicked, this, [this, handler] { quietly([&] { (editor_.*handler)(); }); });
    return b;
  };

  // Columns deleted: the range of parameters.
  text(deletion, "с", 100, 500, 200, 270);
  box(deletion, Control::Text5, 350, 480, 1000);
  text(deletion, "по", 1500, 500, 300, 270);
  box(deletion, Control::Text6, 1850, 480, 1000);
  command(deletion, "ВЫПОЛНИТЬ", 100, 1100, 2750, 400, &TableEditor::Command4_Click);

  // Rows deleted.
  auto* rows = panel(Control::SSPanel5, 4000, 2500, 4200, 1700);
  text(rows, "Укажите диапазон строк для удаления", 100, 60, 3600, 270);
  closer(rows, 3850, &TableEditor::Izobrazhenie1_Click);
  box(rows, Control::Tekst1, 100, 480, 1400);
  box(rows, Control::Tekst2, 1700, 480, 1400);
  command(rows, "ВЫПОЛНИТЬ", 100, 1000, 3000, 400, &TableEditor::Komanda1_Click);

  // The reserve of empty parameters enlarged.
  auto* reserve = panel(Control::SSPanel6, 4000, 2500, 4200, 1700);
  text(reserve, "Увеличить кол-во столбцов анкеты", 100, 60, 3600, 270);
  closer(reserve, 3850, &TableEditor::Izobrazhenie2_Click);
  text(reserve, "на", 100, 500, 300, 270);
  box(reserve, Control::Tekst14, 450, 480, 1000, "20");
  command(reserve, "ВЫПОЛНИТЬ", 100, 1000, 3000, 400, &TableEditor::Komanda2_Click);

  // A column copied into the pocket, by its parts.
  auto* copy = panel(Control::CopPan, 4000, 2500, 4200, 2300);
  text(copy, "", 100, 60, 3600, 270, Control::Label37);
  closer(copy, 3850, &TableEditor::UdCop_Click);
  const std::pair<Control, const char*> parts[] = {{Control::Vibch1, " наименование столбца"},
                                                   {Control::Vibch2, " наименование подпунктов"},
                                                   {Control::Vibch3, " данные столбца"}};
  for (int i = 0; i < 3; ++i) {
    auto* c = add(parts[i].first, new platform::CheckBox(copy));
    c->setCaption(parts[i].second);
    c->setValue(1);
    platform::setTwipsGeometry(*c, 100, 420 + i * 380, 3600, 330);
    checks_[parts[i].first] = c;
  }
  command(copy, "копировать в карман", 100, 1650, 3000, 400, &TableEditor::CopKar_Click);

  // Cells moved between rows.
  auto* cells = panel(Control::Panel3D4, 4000, 2500, 5600, 1700);
  text(cells, "строка", 100, 100, 900, 270);
  closer(cells, 5250, &TableEditor::Image11_Click);
  const std::pair<Control, const char*> fields[] = {{Control::Text8, "запись (строка)"},
                                                    {Control::Text9, "первый пункт"},
                                                    {Control::Text10, "последний пункт"},
                                                    {Control::Text11, "первый пункт записи"}};
  for (int i = 0; i < 4; ++i) box(cells, fields[i].first, 100 + i * 1250, 480, 1150)->setToolTip(QString::fromUtf8(fields[i].second));
  command(cells, "копировать", 100, 1000, 2300, 400, &TableEditor::Command6_Click);
  command(cells, "вписать", 2600, 1000, 2300, 400, &TableEditor::Command9_Click);

  // States decomposed as factors.
  auto* factors = panel(Control::Panel4, 6000, 840, 5200, 6400);
  text(factors, "Разложить состояния качественного подпункта как факторы в конец анкеты", 100, 60, 4700, 500);
  closer(factors, 4850, &TableEditor::Image1_Click);
  text(factors, "1. Сделайте выборку данных", 100, 600, 4900, 270);
  text(factors, "2.  выделите нужные подпункты", 100, 870, 4900, 270);
  list2_ = add(Control::List2, new platform::ListBox(factors));
  list2_->setSelectionMode(QAbstractItemView::MultiSelection);
  platform::setTwipsGeometry(*list2_, 100, 1170, 4900, 2300);
  connect(list2_, &QListWidget::itemSelectionChanged, this, [this] { quietly([&] { editor_.List2_Click(); }); });
  text(factors, "3. Проверьте наличие пустых столбцов - если недостаточно - добавьте", 100, 3550, 4900, 500);
  text(factors, "пустых столбцов:", 100, 4080, 1700, 270);
  text(factors, "", 1850, 4080, 1000, 270, Control::Label21);
  command(factors, "ДОБАВИТЬ НОВЫХ ПУСТЫХ СТОЛБЦОВ В БАЗУ если недостаточно", 100, 4400, 4900, 400,
          &TableEditor::Command7_Click);
  command(factors, "Д А Л Е Е - разложить как факторы в конец базы данных", 100, 4900, 4900, 450,
          &TableEditor::RAZLO_Click);
  text(factors,
       "После выполнения операции - проверьте правильность в конце базы в табличной форме - если всё "
       "правильно - СОХРАНИТЕ БАЗУ ПОД НОВЫМ ИМЕНЕМ",
       100, 5450, 4900, 800);

  // The dated import: the table, the texts to replace, the four steps.
  grid4_ = add(Control::Grid4, new platform::FlexGrid(dated));
  grid4_->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*grid4_, 100, 400, 6200, 4900);
  text(dated, "Укажите кол параметров + 1 сверочный - дата:", 6450, 400, 2900, 500);
  box(dated, Control::ColSt, 6450, 900, 900, "7");
  text(dated, "Название комплекта", 6450, 1300, 2900, 270);
  box(dated, Control::Tnazv, 6450, 1570, 2900);
  box(dated, Control::Tsimv1, 6450, 2050, 1400);
  box(dated, Control::Tsimv2, 7950, 2050, 1400);
  const auto step = [&](const char* caption, int top, void (TableEditor::*handler)()) {
    auto* l = text(dated, caption, 6450, top, 2900, 330);
    l->setAlignment(2);
    l->setBorderOnHover(true);
    l->setCursor(Qt::PointingHandCursor);
    l->onClick = [this, handler] { quietly([&] { (editor_.*handler)(); }); };
  };
  step("1. Показать", 2500, &TableEditor::Vipo_Click);
  command(dated, "2. Заменить", 6450, 2950, 2000, 350, &TableEditor::Command2_Click);
  command(dated, "All", 8550, 2950, 800, 350, &TableEditor::Cnd5_Click);
  command(dated, "3. дата к 00.00.00", 6450, 3400, 2900, 350, &TableEditor::Date5_Click);
  step("4. Установить", 3850, &TableEditor::Lab77_Click);
}

// ---- the window's events ----

void TEXBASE::onLoad() {
  canOpen_ = tableCanOpen(session());
  if (!canOpen_) {
    // Never shown without a base: out of sight, said, and unloaded.
    setLeft(services::HiddenLeft);
    session().dialogs().message("База не загружена");
    later([this] { Unload(); });
    return;
  }
  quietly([&] { editor_.Form_Load(); });
}

void TEXBASE::onActivate(bool) {
  if (canOpen_) quietly([&] { editor_.Form_Activate(); });
}

void TEXBASE::onDeactivate() {
  if (canOpen_) quietly([&] { editor_.Form_Deactivate(); });
}

void TEXBASE::onResize() {
  layOutClient();
  if (!canOpen_ || resizing_ || session().windowOptions.ResizeSuspended == 1) return;
  // Sizing the window from its own layout does not lay it out again.
  resizing_ = true;
  quietly([&] { editor_.Form_Resize(); });
  resizing_ = false;
}

void TEXBASE::onUnload() {
  if (canOpen_) quietly([&] { editor_.Form_Unload(); });
}

void TEXBASE::resizeEvent(QResizeEvent* event) {
  layOutClient();
  Form::resizeEvent(event);
}

void TEXBASE::layOutClient() {
  const int bar = menuBar_->isVisible() || !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0;
  menuBar_->setGeometry(0, 0, width(), bar);
  client_->setGeometry(0, bar, width(), std::max(0, height() - bar));
}

void TEXBASE::OPER_Click() {
  quietly([&] { editor_.OPER_Click(); });
  for (const char* name : {"HI", "KVO", "DDTT", "Stro", "Li"}) menuItems_.at(name)->setChecked(editor_.typeTick() == name);
}

void TEXBASE::openInQuestionnaireMode(bool columnPanel, bool stateGrid) {
  Show();
  if (!canOpen_ || !loaded()) return;
  quietly([&] {
    if (columnPanel) editor_.ShowColumnPanel();
    if (stateGrid) grid2_->show();
    editor_.openInQuestionnaireMode();
  });
}

void TEXBASE::RefreshVisible() {
  quietly([&] { editor_.RefreshVisible(); });
}

}  // namespace table
