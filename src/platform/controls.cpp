/*
 * Wraps Qt's widgets so that their signals and virtual events reach plain std::function handlers
 * such as onClick and onChange. Handlers are called through fire, while keys go through
 * runKeyPress first, which lets a handler drop or replace a key before the Qt base class sees it.
 * Clicks on Label, TextBox and Panel come from afterRelease, those of the list, combo, check and
 * option controls from Qt's change signals. The rest is translation between codes or UTF-8 strings
 * and Qt's values, with out-of-range positions settled method by method.
 */
#include "platform/controls.h"

#include <QAbstractButton>
#include <algorithm>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/button_looks.h"
#include "platform/colours.h"

namespace platform {

// Label

Label::Label(QWidget* parent) : WithUserMouse<QLabel>(parent) {
  // Captions are the system's texts as they stand: "< p = >" is no markup.
  setTextFormat(Qt::PlainText);
  setMouseTracking(true);
  setTransparent(true);
}

void Label::setCaption(const std::string& text) {
  QString shown = QString::fromStdString(text);
  // CR LF has to go first: the bare CR step below would otherwise turn "a\r\nb" into "a\n\nb",
  // with an empty line between.
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  setText(shown);
}

void Label::setAlignment(int code) {
  // A code other than 1 or 2 gives left, and the text starts at the top edge in all three cases.
  const Qt::Alignment h = code == 1 ? Qt::AlignRight : code == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  QLabel::setAlignment(h | Qt::AlignTop);
}

void Label::setTransparent(bool transparent) {
  setAutoFillBackground(!transparent);
  setAttribute(Qt::WA_TranslucentBackground, transparent);
  // Turning translucency on also drops the system background; an opaque label needs it back.
  setAttribute(Qt::WA_NoSystemBackground, transparent);
}

// hovered_ is set before the handler runs, so an onHover that asks hovered() or framed() gets the
// new state. The repaint is needed only where the border depends on the pointer.
void Label::enterEvent(QEnterEvent* e) {
  hovered_ = true;
  if (borderOnHover_) update();
  fire(onHover, true);
  QLabel::enterEvent(e);
}

void Label::leaveEvent(QEvent* e) {
  hovered_ = false;
  if (borderOnHover_) update();
  fire(onHover, false);
  QLabel::leaveEvent(e);
}

// Leaves onHover unfired, since the pointer has not really left. With hovered_ false, the border
// stays off until the next enterEvent.
void Label::clearHover() {
  if (!hovered_) return;
  hovered_ = false;
  if (borderOnHover_) update();
}

std::string shownStart(const QLabel& label, const std::string& text) {
  // Cheap for every text a box may show whole: only a text of more bytes than the box could
  // hold characters is measured.
  const QFontMetrics m(label.font());
  // The narrowest of three thin characters gives the upper estimate of how many fit a line. The
  // outer max keeps a font without advances from causing a division by zero.
  const int narrowest =
      std::max(1, std::min({m.horizontalAdvance(QLatin1Char('.')), m.horizontalAdvance(QLatin1Char('i')),
                            m.horizontalAdvance(QLatin1Char(' '))}));
  const QRect box = label.contentsRect();
  const std::size_t lines = static_cast<std::size_t>(std::max(1, box.height() / std::max(1, m.lineSpacing()) + 1));
  // A box 200 wide and 40 high with a narrowest advance of 3 and a line spacing of 16 counts 3
  // lines of 67 characters, 201 in all, which the floor lifts to 1000.
  const std::size_t chars =
      std::max<std::size_t>(1000, lines * static_cast<std::size_t>(std::max(1, box.width()) / narrowest + 1));
  // A UTF-8 text has at least as many bytes as characters, so a byte count within the limit
  // settles it without a walk through the text.
  if (text.size() <= chars) return text;
  // The first chars characters, never a character's bytes in two.
  std::size_t end = 0;
  // Each round takes one lead byte and then the continuation bytes after it, those of the bit form
  // 10xxxxxx, so the cut falls between characters.
  for (std::size_t n = 0; n < chars && end < text.size(); ++n) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  // Text of many multi-byte characters can exceed the limit in bytes but not in characters; it is
  // returned whole, with no ellipsis.
  if (end >= text.size()) return text;
  return text.substr(0, end) + "\xE2\x80\xA6";
}

// The handlers hold the label by reference and are stored in that same label, so they do not
// outlive it. Handlers set there before are replaced.
void showPressedWhileHeld(Label& label) {
  label.mouse.onMouseDown = [&label](int, int, double, double) { label.setFrameStyle(QFrame::Panel | QFrame::Sunken); };
  label.mouse.onMouseUp = [&label](int, int, double, double) { label.setFrameStyle(QFrame::NoFrame); };
}

namespace {

// Turns a button's font bold at the first enter or move of the pointer over it; nothing here turns
// it back. The filter is a child of its button and is deleted with it.
class BoldUnderPointer : public QObject {
 public:
  explicit BoldUnderPointer(QAbstractButton& button) : QObject(&button) {
    // Without tracking, Qt sends moves only while a mouse button is held down.
    button.setMouseTracking(true);
    button.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Enter && event->type() != QEvent::MouseMove) return false;
    auto& button = static_cast<QAbstractButton&>(*watched);
    // Setting a font makes the widget lay out and repaint again, so it is done once and not at
    // every move.
    if (!button.font().bold()) {
      QFont f = button.font();
      f.setBold(true);
      button.setFont(f);
    }
    if (event->type() != QEvent::MouseMove) return false;
    // The button handles the move here, by a direct call that passes no event filters and so does
    // not come back to this one. Returning true then stops a second delivery, and accepting the
    // event keeps Qt from offering it to the parent widget.
    watched->event(event);
    event->accept();
    return true;
  }
};

}  // namespace

void boldUnderPointer(QAbstractButton& button) { new BoldUnderPointer(button); }

// A press that is dragged off the label and released outside it is no click.
void Label::afterRelease(const QMouseEvent& e) {
  if (e.button() == Qt::LeftButton && rect().contains(e.position().toPoint())) fire(onClick);
}
void Label::mouseDoubleClickEvent(QMouseEvent*) { fire(onDblClick); }

void Label::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  if (border_ || (borderOnHover_ && hovered_)) {
    QPainter p(this);
    // The dynamic property borderColour, if set on the label, overrides the text colour for the
    // border.
    const QVariant bc = property("borderColour");
    p.setPen(bc.isValid() ? toQColor(static_cast<std::uint32_t>(bc.toULongLong()))
                          : palette().color(QPalette::WindowText));
    // A one-pixel outline covers one pixel more than the rectangle's width and height. For a label
    // of 100 by 20, the rectangle of 99 by 19 puts the far lines on column 99 and row 19, the last
    // ones visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// TextBox

TextBox::TextBox(QWidget* parent) : WithUserMouse<QLineEdit>(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { fire(onChange); });
}

// QLineEdit reports -1 as the start when nothing is selected, so the cursor stands in as the start
// of an empty selection.
int TextBox::selStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TextBox::keyPressEvent(QKeyEvent* e) {
  int replaced = 0;
  if (!runKeyPress(*this, keys, *e, replaced)) {
    e->accept();
    return;
  }
  // Zero means the key was left as it is and goes on to QLineEdit. Otherwise 8 acts as backspace,
  // 32 and above is inserted in place of the typed character, and other control codes are
  // swallowed.
  if (replaced != 0) {
    if (replaced == 8) {
      backspace();
    } else if (replaced >= 32) {
      insert(charOfKeyAscii(replaced));
    }
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TextBox::keyReleaseEvent(QKeyEvent* e) {
  runKeyUp(*this, keys, *e);
  QLineEdit::keyReleaseEvent(e);
}

void TextBox::afterRelease(const QMouseEvent& e) {
  if (e.button() == Qt::LeftButton) fire(onClick);
}
void TextBox::mouseDoubleClickEvent(QMouseEvent* e) {
  // QLineEdit selects the word first, so the handler finds that selection in place.
  QLineEdit::mouseDoubleClickEvent(e);
  fire(onDblClick);
}
void TextBox::focusInEvent(QFocusEvent* e) {
  // QLineEdit may select the whole text when focus comes by Tab. The handler runs afterwards, so a
  // selection it makes stands.
  QLineEdit::focusInEvent(e);
  fire(onGotFocus);
}
void TextBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  fire(onLostFocus);
}

// TextArea

TextArea::TextArea(QWidget* parent) : WithUserMouse<QPlainTextEdit>(parent) {
  connect(this, &QPlainTextEdit::textChanged, this, [this] { fire(onChange); });
}

void TextArea::keyPressEvent(QKeyEvent* e) {
  int replaced = 0;
  if (!runKeyPress(*this, keys, *e, replaced)) {
    e->accept();
    return;
  }
  if (replaced != 0) {
    // Code 13 becomes LF, the line end of the plain text; insertion replaces a selection as typing
    // would.
    insertPlainText(replaced == 13 ? QStringLiteral("\n") : charOfKeyAscii(replaced));
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

void TextArea::keyReleaseEvent(QKeyEvent* e) {
  runKeyUp(*this, keys, *e);
  QPlainTextEdit::keyReleaseEvent(e);
}

// ListBox

ListBox::ListBox(QWidget* parent) : WithUserMouse<QListWidget>(parent) {
  // In single selection one click changes both the current row and the selection. Each of the two
  // signals tests multi_, so just one of them raises Click in either mode.
  connect(this, &QListWidget::currentRowChanged, this, [this](int) {
    if (!multi_) fire(onClick);
  });
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    if (multi_) fire(onClick);
  });
  connect(this, &QListWidget::itemDoubleClicked, this, [this] { fire(onDblClick); });
}

// An index outside 0 to count - 1 appends, so -1 and, in a list of three, 3 both add at the end.
void ListBox::AddItem(const std::string& text, int index) {
  auto* item = new QListWidgetItem(QString::fromStdString(text));
  if (index < 0 || index >= count()) {
    addItem(item);
  } else {
    insertItem(index, item);
  }
}

// takeItem hands the item over to the caller, who must delete it. Outside the list it returns
// null, and deleting null does nothing.
void ListBox::RemoveItem(int index) { delete takeItem(index); }
void ListBox::Clear() { clear(); }

std::string ListBox::List(int index) const {
  const QListWidgetItem* i = item(index);
  return i ? i->text().toStdString() : std::string();
}

void ListBox::setList(int index, const std::string& text) {
  if (QListWidgetItem* i = item(index)) i->setText(QString::fromStdString(text));
}

void ListBox::setListIndex(int index) {
  // -1 is valid and leaves no row current. Unlike the item getters and setters, which pass over a
  // bad index, this one throws.
  if (index < -1 || index >= count()) throw std::out_of_range("Недопустимый номер строки списка");
  setCurrentRow(index);
}

// The number lives in the item's user role, beside its text, so it moves and goes with the item. A
// missing item or number reads as 0.
std::int64_t ListBox::ItemData(int index) const {
  const QListWidgetItem* i = item(index);
  return i ? i->data(Qt::UserRole).toLongLong() : 0;
}

void ListBox::setItemData(int index, std::int64_t value) {
  if (QListWidgetItem* i = item(index)) i->setData(Qt::UserRole, static_cast<qlonglong>(value));
}

void ListBox::setMultiSelect(bool on) {
  multi_ = on;
  setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const {
  const QListWidgetItem* i = item(index);
  return i && i->isSelected();
}

void ListBox::setSelected(int index, bool on) {
  QListWidgetItem* i = item(index);
  if (!i || i->isSelected() == on) return;
  // The guard lasts to the end of the method. setSelected emits itemSelectionChanged inside the
  // call, so the guard has to exist before it.
  Silently quiet(*this);
  i->setSelected(on);
}

// Wrapping a top-to-bottom flow is what makes the columns; a negative count is taken as 0, which
// turns wrapping off.
void ListBox::setColumns(int columns) {
  columns_ = std::max(0, columns);
  setFlow(QListView::TopToBottom);
  setWrapping(columns_ > 0);
  setResizeMode(QListView::Adjust);
  fitColumns();
}

void ListBox::fitColumns() {
  if (columns_ <= 0) {
    setGridSize(QSize());
    return;
  }
  // A viewport 302 wide with 3 columns gives cells of 100, the remainder staying free at the
  // right. The division makes a new width necessary at each resize.
  const int width = std::max(1, viewport()->width() / columns_);
  setGridSize(QSize(width, fontMetrics().height() + 2));
}

void ListBox::resizeEvent(QResizeEvent* e) {
  QListWidget::resizeEvent(e);
  fitColumns();
}

// A handler can drop the key here but not change it: the replacement code is not used, and the
// list gets the key as typed.
void ListBox::keyPressEvent(QKeyEvent* e) {
  int replaced = 0;
  if (!runKeyPress(*this, keys, *e, replaced)) {
    e->accept();
    return;
  }
  QListWidget::keyPressEvent(e);
}

// ComboBox

ComboBox::ComboBox(bool editable, QWidget* parent) : QComboBox(parent) {
  setEditable(editable);
  // Without this, Enter in an editable box would add the typed text to the list.
  setInsertPolicy(QComboBox::NoInsert);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) { fire(onClick); });
  connect(this, &QComboBox::editTextChanged, this, [this](const QString&) { fire(onChange); });
}

void ComboBox::AddItem(const std::string& text, int index) {
  const QString t = QString::fromStdString(text);
  // Adding the first item does not choose it: the chosen position stays -1.
  const QSignalBlocker block(this);
  // QComboBox makes the first item of an empty box current by itself. The position is noted here
  // to undo that, and the blocked signals keep both steps from raising Click.
  const int before = currentIndex();
  if (index < 0 || index >= count()) {
    addItem(t);
  } else {
    insertItem(index, t);
  }
  if (before == -1 && currentIndex() != -1) setCurrentIndex(-1);
}

void ComboBox::setText(const std::string& text) {
  if (isEditable()) {
    setEditText(QString::fromStdString(text));
  } else {
    // findText gives -1 for a text not in the list, which then clears the choice.
    setCurrentIndex(findText(QString::fromStdString(text)));
  }
}

void ComboBox::keyPressEvent(QKeyEvent* e) {
  int replaced = 0;
  if (!runKeyPress(*this, keys, *e, replaced)) {
    e->accept();
    return;
  }
  QComboBox::keyPressEvent(e);
}

// CheckBox

CheckBox::CheckBox(QWidget* parent) : WithUserMouse<QCheckBox>(parent) {
  connect(this, &QCheckBox::stateChanged, this, [this](int) { fire(onClick); });
}

int CheckBox::value() const {
  switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

void CheckBox::setValue(int v) {
  // The grey state needs tristate mode. The mode stays on after a later 0 or 1, so the user's
  // clicks then pass through grey as well.
  if (v == 2) setTristate(true);
  setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// OptionButton

OptionButton::OptionButton(QWidget* parent) : WithUserMouse<QRadioButton>(parent) {
  // toggled also runs for the option that is switched off when another is chosen; that one raises
  // nothing.
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on) fire(onClick);
  });
}

// ScrollBar

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  // Dragging the thumb from 10 to 14 raises Scroll as the value moves, and the release below adds
  // a single Change. Arrow, page and code changes raise Change directly.
  connect(this, &QScrollBar::valueChanged, this, [this](int) {
    if (isSliderDown()) {
      fire(onScroll);
    } else {
      fire(onChange);
    }
  });
  connect(this, &QScrollBar::sliderReleased, this, [this] { fire(onChange); });
}

// Panel

Panel::Panel(QWidget* parent) : WithUserMouse<QFrame>(parent) { setMouseTracking(true); }

void Panel::afterRelease(const QMouseEvent& e) {
  if (e.button() == Qt::LeftButton) fire(onClick);
}

// Timer

Timer::Timer(QObject* parent) : QObject(parent) {
  connect(&timer_, &QTimer::timeout, this, [this] { fire(onTimer); });
}

void Timer::setInterval(int ms) {
  interval_ = std::max(0, ms);
  apply();
}

void Timer::setEnabled(bool on) {
  enabled_ = on;
  apply();
}

// Both setters end here, so they may be called in either order. Starting a running QTimer begins
// its period anew, even if the interval is the same.
void Timer::apply() {
  if (enabled_ && interval_ > 0) {
    timer_.start(interval_);
  } else {
    timer_.stop();
  }
}

}  // namespace platform
