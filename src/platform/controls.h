#pragma once
// The small controls of the windows. Each raises its Click or Change when its value is set
// from code as when the user changes it (inside the setting call); Silently(control) makes
// a change that starts nothing. Mouse events come from the user only.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/control_events.h"

namespace platform {

// A label: caption, back style (transparent or opaque), an optional border shown while the
// mouse is over it, click and hover events.
class Label : public WithUserMouse<QLabel> {
  Q_OBJECT
 public:
  explicit Label(QWidget* parent = nullptr);
  // A line ends at LF, CR LF or a bare CR alike.
  void setCaption(const std::string& text);
  std::string caption() const { return text().toStdString(); }
  // 0 left, 1 right, 2 centre.
  void setAlignment(int code);
  void setTransparent(bool transparent);
  void setBorderOnHover(bool on) { borderOnHover_ = on; }
  void setBorder(bool on) {
    border_ = on;
    update();
  }
  bool hovered() const { return hovered_; }
  // Whether the border is drawn now (always, or while the mouse is over the label).
  bool framed() const { return border_ || (borderOnHover_ && hovered_); }
  // Takes the hover border off until the mouse enters the label again.
  void clearHover();

  std::function<void()> onClick, onDblClick;
  std::function<void(bool entered)> onHover;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void afterRelease(const QMouseEvent& event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool borderOnHover_ = false, border_ = false, hovered_ = false;
};

// What a label shows of a text: the text itself, or of one longer than its box could ever
// show (a text value of many megabytes, which the label could not lay out at all) the start,
// as many characters as would fill the box in the narrowest character, and "…".
std::string shownStart(const QLabel& label, const std::string& text);

// The look of an image or label button while the mouse button is held on it: a 3-D (sunken)
// border, flat again when it is released. Takes the label's MouseDown and MouseUp handlers.
void showPressedWhileHeld(Label& label);

// A one-line text box: Change on every change of its text (typed or set), key events whose
// KeyPress may replace or drop the typed character.
class TextBox : public WithUserMouse<QLineEdit> {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr);
  std::string text() const { return QLineEdit::text().toStdString(); }
  void setText(const std::string& text) { QLineEdit::setText(QString::fromStdString(text)); }
  void setLocked(bool locked) { setReadOnly(locked); }
  int selStart() const;
  void setSelStart(int position) { setCursorPosition(position); }
  int selLength() const { return static_cast<int>(selectedText().size()); }
  void setSelLength(int n) { setSelection(cursorPosition(), n); }

  std::function<void()> onChange, onClick, onDblClick, onGotFocus, onLostFocus;
  KeyHandlers keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void afterRelease(const QMouseEvent& event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

// A text box of several lines, with the same events as the one-line box.
class TextArea : public WithUserMouse<QPlainTextEdit> {
  Q_OBJECT
 public:
  explicit TextArea(QWidget* parent = nullptr);
  std::string text() const { return toPlainText().toStdString(); }
  void setText(const std::string& text) { setPlainText(QString::fromStdString(text)); }
  void setLocked(bool locked) { setReadOnly(locked); }

  std::function<void()> onChange;
  KeyHandlers keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

// A list: items with a number each, the chosen position (-1 none); Click when it changes.
class ListBox : public WithUserMouse<QListWidget> {
  Q_OBJECT
 public:
  explicit ListBox(QWidget* parent = nullptr);
  void AddItem(const std::string& text, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const { return count(); }
  std::string List(int index) const;
  void setList(int index, const std::string& text);
  int ListIndex() const { return currentRow(); }
  void setListIndex(int index);
  std::int64_t ItemData(int index) const;
  void setItemData(int index, std::int64_t value);
  // Multi-selection: a click selects or deselects an item and raises Click; the chosen
  // position then only moves the cursor.
  void setMultiSelect(bool on);
  bool multiSelect() const { return multi_; }
  bool Selected(int index) const;
  // Selects or deselects an item without raising Click.
  void setSelected(int index, bool on);
  // Items in this many columns of equal width, filled top to bottom and scrolled sideways;
  // 0 is the single column.
  void setColumns(int columns);
  int columns() const { return columns_; }

  std::function<void()> onClick, onDblClick;
  KeyHandlers keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitColumns();
  bool multi_ = false;
  int columns_ = 0;
};

// A combo box, a drop-down list or with an editable text: Click when the chosen position
// changes, Change when the editable text does.
class ComboBox : public QComboBox, public EventSource {
  Q_OBJECT
 public:
  explicit ComboBox(bool editable = false, QWidget* parent = nullptr);
  void AddItem(const std::string& text, int index = -1);
  void RemoveItem(int index) { removeItem(index); }
  void Clear() { clear(); }
  int ListCount() const { return count(); }
  std::string List(int index) const { return itemText(index).toStdString(); }
  int ListIndex() const { return currentIndex(); }
  void setListIndex(int index) { setCurrentIndex(index); }
  std::string text() const { return currentText().toStdString(); }
  void setText(const std::string& text);

  std::function<void()> onClick, onChange;
  KeyHandlers keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A check box with the values 0 (clear), 1 (checked) and 2 (grey); Click when the value
// changes. Windows that must not react to code act on MouseUp, which only the user raises.
class CheckBox : public WithUserMouse<QCheckBox> {
  Q_OBJECT
 public:
  explicit CheckBox(QWidget* parent = nullptr);
  int value() const;
  void setValue(int value);
  void setCaption(const std::string& text) { setText(QString::fromStdString(text)); }

  std::function<void()> onClick;
};

// An option button; the options of one container exclude one another. Click when it
// becomes the chosen one.
class OptionButton : public WithUserMouse<QRadioButton> {
  Q_OBJECT
 public:
  explicit OptionButton(QWidget* parent = nullptr);
  bool value() const { return isChecked(); }
  void setValue(bool on) { setChecked(on); }
  void setCaption(const std::string& text) { setText(QString::fromStdString(text)); }

  std::function<void()> onClick;
};

// A scroll bar: Min, Max, Value, SmallChange, LargeChange; Change when the value changes
// (set or by the user), Scroll while the user drags the thumb.
class ScrollBar : public QScrollBar, public EventSource {
  Q_OBJECT
 public:
  explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
  void setMin(int v) { setMinimum(v); }
  void setMax(int v) { setMaximum(v); }
  void setSmallChange(int v) { setSingleStep(v); }
  void setLargeChange(int v) { setPageStep(v); }

  std::function<void()> onChange, onScroll;
};

// A frame with a caption, and a plain panel, that hold other controls.
class Frame : public QGroupBox {
  Q_OBJECT
 public:
  explicit Frame(QWidget* parent = nullptr) : QGroupBox(parent) {}
  void setCaption(const std::string& text) { setTitle(QString::fromStdString(text)); }
};

class Panel : public WithUserMouse<QFrame> {
  Q_OBJECT
 public:
  explicit Panel(QWidget* parent = nullptr);
  void setBorder(bool on) { setFrameShape(on ? QFrame::Box : QFrame::NoFrame); }
  std::function<void()> onClick;

 protected:
  void afterRelease(const QMouseEvent& event) override;
};

// A timer: Timer runs every Interval milliseconds while enabled; interval 0 stops it.
class Timer : public QObject, public EventSource {
  Q_OBJECT
 public:
  explicit Timer(QObject* parent = nullptr);
  void setInterval(int ms);
  int interval() const { return interval_; }
  void setEnabled(bool on);
  bool enabled() const { return enabled_; }
  // Runs the Timer event now (tests, and callers that want one tick at once).
  void tick() { fire(onTimer); }

  std::function<void()> onTimer;

 private:
  void apply();
  QTimer timer_;
  int interval_ = 0;
  bool enabled_ = true;
};

}  // namespace platform
