/*
 * Draws pictures and shapes, and ties Qt's calendar, spin box, tab bar and actions to handlers
 * that a window sets. The setters of the drawn controls store a value and ask for a repaint;
 * painting works out the geometry from what is stored. Qt's change signals go through fire to the
 * handler, so a change made by code reaches it like one made by the user. The menu bar works out
 * its row breaks again when an action is added or changed or the width changes, and moves actions
 * only when the result differs.
 */
#include "platform/more_controls.h"

#include <QCursor>
#include <QImageReader>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionMenuItem>
#include <QVBoxLayout>

#include "platform/colours.h"

namespace platform {

// ImageBox

// Its MouseMove comes as the mouse passes over it, button or not (hover looks rely on it).
ImageBox::ImageBox(QWidget* parent) : WithUserMouse<QWidget>(parent) { setMouseTracking(true); }

QImage readPictureFile(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

bool ImageBox::LoadPicture(const std::string& path) {
  const QImage image = readPictureFile(path);
  if (image.isNull()) {
    clearPicture();
    return false;
  }
  setPicture(QPixmap::fromImage(image));
  return true;
}

void ImageBox::setPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void ImageBox::clearPicture() {
  picture_ = QPixmap();
  update();
}

void ImageBox::setStretch(bool on) {
  stretch_ = on;
  update();
}

// With stretch on, the picture is scaled to fit and centred: 200 by 100 in a control of 100 by 100
// becomes 100 by 50 at (0, 25). With stretch off it starts at the top left corner, and what
// exceeds the control is cut off.
QRect ImageBox::pictureRect() const {
  if (picture_.isNull()) return {};
  if (!stretch_) return {QPoint(0, 0), picture_.size()};
  const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
  return {QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

void ImageBox::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(pictureRect(), picture_);
}

void ImageBox::afterRelease(const QMouseEvent& e) {
  // A press that is dragged out of the control and released there is no Click.
  if (e.button() == Qt::LeftButton && rect().contains(e.position().toPoint())) fire(onClick);
}

void ImageBox::mouseDoubleClickEvent(QMouseEvent*) { fire(onDblClick); }

// Shape

Shape::Shape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Shape::setShape(int code) {
  shape_ = code;
  update();
}
void Shape::setBorderColor(std::uint32_t colour) {
  border_ = colour;
  update();
}
void Shape::setBorderWidth(int pixels) {
  // A negative width counts as 0, which draws no outline.
  borderWidth_ = std::max(0, pixels);
  update();
}
void Shape::setFillColor(std::optional<std::uint32_t> colour) {
  fill_ = colour;
  update();
}

void Shape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (borderWidth_ > 0) {
    p.setPen(QPen(toQColor(border_), borderWidth_));
  } else {
    p.setPen(Qt::NoPen);
  }
  p.setBrush(fill_ ? QBrush(toQColor(*fill_)) : Qt::NoBrush);
  // The pen runs along the middle of the outline, so the rectangle shrinks by half the border on
  // each side to keep the whole line inside. A border of 4 in a control of 100 by 50 leaves 96 by
  // 46 at (2, 2); the square forms then take a side of 46, starting at x = 27.
  QRectF r = QRectF(rect()).adjusted(borderWidth_ / 2.0, borderWidth_ / 2.0, -borderWidth_ / 2.0, -borderWidth_ / 2.0);
  if (shape_ == 1 || shape_ == 3 || shape_ == 5) {  // square forms: centred
    const double side = std::min(r.width(), r.height());
    r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
  }
  // Codes 0 and 1, and codes outside the list, end as a plain rectangle; the square codes differ
  // only by the rectangle cut above.
  switch (shape_) {
    case 2:
    case 3: p.drawEllipse(r); break;
    case 4:
    case 5: p.drawRoundedRect(r, r.width() / 8, r.height() / 8); break;
    default: p.drawRect(r); break;
  }
}

// Calendar

QDate dateOfDayNumber(int dayNumber) { return QDate(1899, 12, 30).addDays(dayNumber); }
// The inverse of dateOfDayNumber: 1 January 1900 gives 2, and dates before day 0 give negative
// numbers.
int dayNumberOf(const QDate& date) { return static_cast<int>(QDate(1899, 12, 30).daysTo(date)); }

Calendar::Calendar(QWidget* parent) : QCalendarWidget(parent) {
  setFirstDayOfWeek(Qt::Monday);
  setLocale(QLocale(QLocale::Russian));
  connect(this, &QCalendarWidget::selectionChanged, this, [this] { fire(onClick); });
}

int Calendar::value() const { return dayNumberOf(selectedDate()); }
void Calendar::setValue(int dayNumber) { setSelectedDate(dateOfDayNumber(dayNumber)); }

// Spinner

Spinner::Spinner(QWidget* parent) : QSpinBox(parent) {
  connect(this, &QSpinBox::valueChanged, this, [this](int) { fire(onChange); });
}

// TabControl

TabControl::TabControl(QWidget* parent) : QTabBar(parent) {
  connect(this, &QTabBar::currentChanged, this, [this](int) { fire(onClick); });
}

void TabControl::setTabCaption(int index, const std::string& caption) {
  // A carriage return in a caption breaks its line, as the system's tabs show it.
  QString c = QString::fromStdString(caption);
  // The pair goes first: were the single carriage return replaced before it, "\r\n" would turn
  // into two line breaks and leave an empty line.
  c.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  while (count() <= index) addTab(QString());
  setTabText(index, c);
}

QSize TabControl::tabSizeHint(int index) const {
  QSize size = QTabBar::tabSizeHint(index);
  const auto lines = tabText(index).count(QLatin1Char('\n')) + 1;
  // The base height stands for one line, so a caption of three lines adds two line spacings.
  if (lines > 1) size.rheight() += static_cast<int>(lines - 1) * fontMetrics().lineSpacing();
  return size;
}

// MenuItem

MenuItem::MenuItem(const std::string& caption, QObject* parent)
    : QObject(parent), action_(new QAction(QString::fromStdString(caption), this)) {
  connect(action_, &QAction::triggered, this, [this] {
    // The check mark is the window's to set: the choice does not move it, so that the
    // handler sees the mark as it was.
    if (action_->isCheckable()) action_->setChecked(!action_->isChecked());
    fire(onClick);
  });
}

// The menu has no parent and the action does not own it, so it is deleted here; the guarded
// pointer is null if the menu was never made or is already gone.
MenuItem::~MenuItem() { delete menu_.data(); }

QMenu* MenuItem::menu() {
  // Made on first request, since an action with a menu set becomes a submenu; an item without
  // children stays a plain choice.
  if (menu_ == nullptr) {
    menu_ = new QMenu();
    action_->setMenu(menu_);
  }
  return menu_;
}

MenuItem& MenuItem::add(const std::string& caption) {
  // The child belongs to this item, so the returned reference holds only as long as this item
  // lives.
  auto* child = new MenuItem(caption, this);
  menu()->addAction(child->action());
  return *child;
}

void MenuItem::addSeparator() { menu()->addSeparator(); }

void MenuItem::setCaption(const std::string& caption) { action_->setText(QString::fromStdString(caption)); }

void MenuItem::setChecked(bool on) {
  action_->setCheckable(true);
  action_->setChecked(on);
}

void MenuItem::PopupMenu() { menu()->popup(QCursor::pos()); }

// One row of the bar, which tells what room a menu's caption takes in it.
class MenuBarRows::Row : public QMenuBar {
 public:
  using QMenuBar::QMenuBar;
  int itemWidth(QAction* action) const {
    // -1 marks a hidden menu, which breaks passes over without using any room.
    if (!action->isVisible()) return -1;
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, action->text());
    return style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, this).width() +
           style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this);
  }
  int margins() const {
    return 2 * (style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, this) +
                style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this)) +
           2;
  }
};

MenuBarRows::MenuBarRows(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  rows_.push_back(new Row(this));
  column->addWidget(rows_.front());
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void MenuBarRows::addAction(QAction* action) {
  actions_.push_back(action);
  // A menu shown or hidden, or renamed, may move the others to another row.
  connect(action, &QAction::changed, this, [this] { layOut(); });
  layOut();
}

std::vector<QMenuBar*> MenuBarRows::rows() const {
  std::vector<QMenuBar*> out;
  for (Row* r : rows_)
    if (r->isVisibleTo(this)) out.push_back(r);
  return out;
}

// Fills each row greedily and starts another when the next menu does not fit. With room for 100
// and menus of 40, 40 and 30, the third would reach 110, so the result is {0, 2}. The list starts
// with 0 even without actions, so there is at least one row.
std::vector<std::size_t> MenuBarRows::breaks(int width) const {
  std::vector<std::size_t> firsts{0};
  const Row& measure = *rows_.front();
  const int room = width - measure.margins();
  int used = 0;
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    const int w = measure.itemWidth(actions_[i]);
    if (w < 0) continue;
    // A menu wider than the room stays in the row it begins; without the check on used, it would
    // leave an empty row before it.
    if (used > 0 && used + w > room) {
      firsts.push_back(i);
      used = 0;
    }
    used += w;
  }
  return firsts;
}

int MenuBarRows::heightForWidth(int width) const {
  return static_cast<int>(breaks(width).size()) * rows_.front()->sizeHint().height();
}

QSize MenuBarRows::sizeHint() const { return {width(), heightForWidth(width())}; }
QSize MenuBarRows::minimumSizeHint() const { return {0, heightForWidth(width())}; }

void MenuBarRows::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The breaks depend on the width alone, so a change of height needs no new layout.
  if (event->oldSize().width() != event->size().width()) layOut();
}

void MenuBarRows::layOut() {
  const std::vector<std::size_t> firsts = breaks(width());
  // Equal breaks are not enough: a new action that fits in the last row leaves them as they were,
  // and only the count shows that it still has to be placed.
  if (firsts == shown_ && placed_ == actions_.size()) return;
  shown_ = firsts;
  placed_ = actions_.size();
  while (rows_.size() < firsts.size()) {
    rows_.push_back(new Row(this));
    layout()->addWidget(rows_.back());
  }
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    Row& row = *rows_[r];
    for (QAction* a : row.actions()) row.removeAction(a);
    // A row no longer needed is emptied and hidden but kept, ready for when the width shrinks
    // again.
    if (r >= firsts.size()) {
      row.hide();
      continue;
    }
    // Each row ends where the next begins, and the last takes the rest: breaks {0, 2} with five
    // actions give 0 to 1 and 2 to 4.
    const std::size_t end = r + 1 < firsts.size() ? firsts[r + 1] : actions_.size();
    for (std::size_t i = firsts[r]; i < end; ++i) row.QWidget::addAction(actions_[i]);
    row.show();
  }
  // The size hints depend on the number of rows, so the surrounding layout has to ask for them
  // again.
  updateGeometry();
}

}  // namespace platform
