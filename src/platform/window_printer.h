#pragma once
// Printing a window's client area as a picture: on the default printer, without a dialog,
// scaled to the page's width; with no printer installed the print dialog offers its PDF file.
// Tests plug in a printer that keeps the rendered image.

#include <QImage>

class QWidget;

namespace platform {

class WindowPrinter {
 public:
  virtual ~WindowPrinter() = default;
  // False when nothing was printed.
  virtual bool printArea(QWidget& area) = 0;
};

class DefaultWindowPrinter : public WindowPrinter {
 public:
  bool printArea(QWidget& area) override;
};

// Keeps the image of the last area printed.
class ImageWindowPrinter : public WindowPrinter {
 public:
  bool printArea(QWidget& area) override;
  QImage image;
  int prints = 0;
};

// The printer the windows print with; nullptr restores the default printer.
WindowPrinter& windowPrinter();
void setWindowPrinter(WindowPrinter* printer);

}  // namespace platform
