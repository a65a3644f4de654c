#pragma once
// Pictures from files, shapes, the calendar, the spinner, the tab strip and menus.

#include <QAction>
#include <QCalendarWidget>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QSpinBox>
#include <QTabBar>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/control_events.h"

namespace platform {

// The picture of a file (JPEG, GIF, BMP, PNG), its format taken from its content; a null
// image when the file cannot be read as a picture.
QImage readPictureFile(const std::string& path);

// A picture loaded from a file (JPEG, GIF, BMP, PNG). With stretch on, it fills the control
// keeping its proportions; off, it shows at its own size.
class ImageBox : public WithUserMouse<QWidget> {
  Q_OBJECT
 public:
  explicit ImageBox(QWidget* parent = nullptr);
  // false when the file cannot be read as a picture; the control is then empty.
  bool LoadPicture(const std::string& path);
  void setPicture(const QPixmap& picture);
  void clearPicture();
  const QPixmap& picture() const { return picture_; }
  void setStretch(bool on);
  // Where the picture is drawn inside the control.
  QRect pictureRect() const;

  std::function<void()> onClick, onDblClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void afterRelease(const QMouseEvent& event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QPixmap picture_;
  bool stretch_ = false;
};

// A drawn shape with the system's codes: 0 rectangle, 1 square, 2 oval, 3 circle,
// 4 rounded rectangle, 5 rounded square; back style transparent or filled.
class Shape : public QWidget {
  Q_OBJECT
 public:
  explicit Shape(QWidget* parent = nullptr);
  void setShape(int code);
  void setBorderColor(std::uint32_t colour);
  void setBorderWidth(int pixels);
  void setFillColor(std::optional<std::uint32_t> colour);  // nullopt: transparent
  std::uint32_t borderColor() const { return border_; }
  std::optional<std::uint32_t> fillColor() const { return fill_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int shape_ = 0;
  int borderWidth_ = 1;
  std::uint32_t border_ = 0;
  std::optional<std::uint32_t> fill_;
};

// The calendar, with dates as day numbers (day 0 = 30 December 1899); Click when the date
// changes (chosen or set).
class Calendar : public QCalendarWidget, public EventSource {
  Q_OBJECT
 public:
  explicit Calendar(QWidget* parent = nullptr);
  int value() const;
  void setValue(int dayNumber);
  std::function<void()> onClick;
};

QDate dateOfDayNumber(int dayNumber);
int dayNumberOf(const QDate& date);

// The spinner: Change when the value changes (set or by the user).
class Spinner : public QSpinBox, public EventSource {
  Q_OBJECT
 public:
  explicit Spinner(QWidget* parent = nullptr);
  std::function<void()> onChange;
};

// A strip of tabs; the window shows the panel of the chosen tab. Click when the chosen tab
// changes (set or by the user).
class TabControl : public QTabBar, public EventSource {
  Q_OBJECT
 public:
  explicit TabControl(QWidget* parent = nullptr);
  int Tab() const { return currentIndex(); }
  void setTab(int index) { setCurrentIndex(index); }
  void setTabCaption(int index, const std::string& caption);
  std::function<void()> onClick;

 protected:
  // A caption of several lines makes its tab tall enough for all of them.
  QSize tabSizeHint(int index) const override;
};

// A menu item: caption, visibility, enabled and checked states, Click; items with children
// are submenus, shown as a pop-up menu at the pointer by PopupMenu.
class MenuItem : public QObject, public EventSource {
  Q_OBJECT
 public:
  explicit MenuItem(const std::string& caption, QObject* parent = nullptr);
  // Its menu, a window of its own, goes with it.
  ~MenuItem() override;
  MenuItem& add(const std::string& caption);
  void addSeparator();
  void setCaption(const std::string& caption);
  void setVisible(bool on) { action_->setVisible(on); }
  bool visible() const { return action_->isVisible(); }
  void setEnabled(bool on) { action_->setEnabled(on); }
  // The check mark; only code moves it, a choice of the user leaves it as it is.
  void setChecked(bool on);
  bool checked() const { return action_->isChecked(); }
  QAction* action() { return action_; }
  QMenu* menu();
  // Runs the Click as a choice of the user would.
  void trigger() { action_->trigger(); }
  void PopupMenu();

  std::function<void()> onClick;

 private:
  QAction* action_;
  QPointer<QMenu> menu_;
};

// A window's menu bar that lays its menus out in as many rows as its width needs, so that
// every menu stays in sight where one bar would hide the last ones behind its "»". Each row
// is a menu bar of its own; the rows follow the width at every resize and the menus shown.
class MenuBarRows : public QWidget {
  Q_OBJECT
 public:
  explicit MenuBarRows(QWidget* parent = nullptr);
  void addAction(QAction* action);
  // The rows as they stand now, the first on top.
  std::vector<QMenuBar*> rows() const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Row;
  // The first action of each row at a width.
  std::vector<std::size_t> breaks(int width) const;
  void layOut();

  std::vector<QAction*> actions_;
  std::vector<Row*> rows_;
  std::vector<std::size_t> shown_;  // the breaks the rows hold
  std::size_t placed_ = 0;          // and how many actions they hold
};

}  // namespace platform
