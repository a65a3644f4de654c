/*
 * Prints a widget by rendering it to an image and handing that to whichever printer is current.
 * The current printer is one pointer shared by all callers and not owned here, so a printer
 * plugged in must outlive its use or be replaced first.
 */
#include "platform/window_printer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace platform {

namespace {

DefaultWindowPrinter defaultPrinter;
WindowPrinter* current = &defaultPrinter;

QImage renderArea(QWidget& area) {
  QImage image(area.size(), QImage::Format_RGB32);
  // A new QImage starts with undefined pixels; white covers those the widget does not paint.
  image.fill(Qt::white);
  area.render(&image);
  return image;
}

}  // namespace

bool DefaultWindowPrinter::printArea(QWidget& area) {
  const QImage image = renderArea(area);
  QPrinter printer(QPrinter::HighResolution);
  if (QPrinterInfo::defaultPrinter().isNull()) {
    // No printer here: the dialog offers its PDF file.
    QPrintDialog dialog(&printer, &area);
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // The hundredfold height lets the width decide the scale: 800 x 600 on a page 4000 wide becomes
  // 4000 x 3000.
  const QSize scaled = image.size().scaled(page.width(), page.height() * 100, Qt::KeepAspectRatio);
  painter.drawImage(QRect(QPoint(0, 0), scaled), image);
  return painter.end();
}

bool ImageWindowPrinter::printArea(QWidget& area) {
  image = renderArea(area);
  ++prints;
  return true;
}

WindowPrinter& windowPrinter() { return *current; }

void setWindowPrinter(WindowPrinter* printer) { current = printer ? printer : &defaultPrinter; }

}  // namespace platform
