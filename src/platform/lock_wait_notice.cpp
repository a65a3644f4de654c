/*
 * Keeps one label for the wait note and reuses it from wait to wait. The first show creates and
 * styles the label; later calls only change its text, size and place. hide leaves the label in
 * being, so shown and text have to tell three states apart: never created, hidden and visible.
 */
#include "platform/lock_wait_notice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include "platform/fonts.h"

namespace platform {

std::string lockWaitText(const std::string& what, int secondsWaited) {
  return "БАЗА ЗАНЯТА другой программой - ожидание: " + what + ", " + std::to_string(secondsWaited) + " сек.";
}

LockWaitNotice::LockWaitNotice() = default;
LockWaitNotice::~LockWaitNotice() = default;

void LockWaitNotice::show(const std::string& what, int secondsWaited) {
  if (!label_) {
    label_ = std::make_unique<QLabel>();
    label_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    label_->setAttribute(Qt::WA_ShowWithoutActivating);
    label_->setFont(makeFont(QStringLiteral("Arial"), 10, true));
    label_->setStyleSheet(
        QStringLiteral("QLabel { background: #FFFFC0; color: #800000; border: 1px solid #800000;"
                       " padding: 6px; }"));
  }
  label_->setText(QString::fromStdString(lockWaitText(what, secondsWaited)));
  // The size has to follow the new text before the move below, which centres the note by its own
  // width and height.
  label_->adjustSize();
  // Over the middle of the window the user works in, or of the screen.
  const QWidget* over = QApplication::activeWindow();
  QRect area = over ? over->frameGeometry() : QRect();
  if (area.isEmpty()) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
  }
  label_->move(area.center() - QPoint(label_->width() / 2, label_->height() / 2));
  if (!label_->isVisible()) label_->show();
  label_->raise();
}

void LockWaitNotice::hide() {
  if (label_) label_->hide();
}

bool LockWaitNotice::shown() const { return label_ && label_->isVisible(); }

// After hide this still gives the last text; it is empty only before the first show.
std::string LockWaitNotice::text() const { return label_ ? label_->text().toStdString() : std::string(); }

}  // namespace platform
