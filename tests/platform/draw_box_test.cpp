#include "platform/draw_box.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/placement_ui.h"
#include "platform/units.h"

namespace {

using platform::DrawBox;

QColor at(const DrawBox& b, int x, int y) { return b.image().pixelColor(x, y); }

TEST(DrawBox, ShapesLandOnThePixelsOfTheUserScale) {
  DrawBox box;
  box.resize(200, 100);
  box.Cls();
  box.Scale(0, 0, 100, 50);  // 2 pixels to a unit
  const QColor white(255, 255, 255), red(255, 0, 0), blue(0, 0, 255);

  box.Line(0, 10, 100, 10, 0x0000FF);  // row 20, red
  EXPECT_EQ(at(box, 0, 20), red);
  EXPECT_EQ(at(box, 150, 20), red);
  EXPECT_EQ(at(box, 150, 21), white);

  box.Box(10, 20, 20, 30, 0xFF0000, true);  // pixels 20..40 x 40..60, blue
  EXPECT_EQ(at(box, 20, 40), blue);
  EXPECT_EQ(at(box, 40, 60), blue);
  EXPECT_EQ(at(box, 30, 50), blue);
  EXPECT_EQ(at(box, 41, 50), white);

  box.Box(60, 5, 60, 40, 0x00FF00, true);  // zero width: a one-pixel column at x 120
  EXPECT_EQ(at(box, 120, 30), QColor(0, 255, 0));
  EXPECT_EQ(at(box, 121, 30), white);

  box.Circle(80, 25, 10, 0);  // centre (160, 50), radius 20 pixels
  EXPECT_EQ(at(box, 180, 50), QColor(0, 0, 0));
  EXPECT_EQ(at(box, 160, 50), white);

  box.CurrentX = 0;
  box.CurrentY = 35;
  box.Print("WWW");
  bool ink = false;
  for (int x = 0; x < 30; ++x)
    for (int y = 70; y < 100; ++y) ink = ink || at(box, x, y) != white;
  EXPECT_TRUE(ink);
  EXPECT_DOUBLE_EQ(box.CurrentX, 0);
  EXPECT_GT(box.CurrentY, 35);

  box.Cls();
  EXPECT_EQ(at(box, 150, 20), white);
}

TEST(DrawBox, FlippedScaleAndTwipsByDefault) {
  DrawBox box;
  box.resize(100, 100);
  EXPECT_EQ(box.ScaleWidth(), 1500);
  box.Scale(0, 10, 10, 0);  // y upwards
  EXPECT_EQ(box.toPixel(0, 0), QPoint(0, 100));
  EXPECT_EQ(box.toPixel(10, 10), QPoint(100, 0));
}

TEST(CopyPicture, TakesTheBoxAreaAloneOntoTheClipboard) {
  EXPECT_EQ(platform::twipsToPixels(3000), 200);
  EXPECT_EQ(platform::twipsToPixels(3010), 200);
  DrawBox box;
  box.resize(platform::twipsToPixels(3000), platform::twipsToPixels(1500));
  box.Cls();
  box.Box(0, 0, 1500, 1500, 0x0000FF, true);
  platform::Clipboard clipboard;
  clipboard.setText("before");
  platform::CopyPictureToClipboard(box, clipboard);
  const QImage picture = clipboard.image();
  EXPECT_EQ(picture.width(), 200);
  EXPECT_EQ(picture.height(), 100);
  EXPECT_EQ(picture.pixelColor(10, 10), QColor(255, 0, 0));
  EXPECT_EQ(clipboard.text(), "");
}

}  // namespace

TEST(DrawBox, DrawingBeforeTheWindowIsShownIsKeptWhole) {
  QWidget window;
  window.resize(1000, 400);
  DrawBox box(&window);
  box.setGeometry(10, 10, 900, 290);  // a hidden child gets no resize event yet
  box.Cls();
  box.Scale(0, 0, 900, 290);
  box.Box(800, 200, 890, 280, 0x0000FF, true);
  box.Line(0, 250, 900, 250, 0xFF0000);
  window.show();
  const QImage shown = box.grab().toImage();
  EXPECT_EQ(shown.pixelColor(850, 240), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(600, 250), QColor(0, 0, 255));
  EXPECT_EQ(shown.pixelColor(600, 100), QColor(255, 255, 255));
}

namespace {

// A drawing that repeats itself: lines, boxes, points, circles and texts over the few pixels
// from the top left to (right, bottom) and a little past, most of them drawn again later
// with others in between, pen widths changing.
void drawRepeating(DrawBox& box, int count, std::uint32_t seed, std::uint32_t right = 72, std::uint32_t bottom = 52) {
  const auto next = [&seed](std::uint32_t n) { return ((seed = seed * 1664525u + 1013904223u) >> 8) % n; };
  const std::uint32_t colours[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
  for (int k = 0; k < count; ++k) {
    const double x = next(right), y = next(bottom), w = next(6), h = next(6);
    const std::uint32_t colour = colours[next(5)];
    if (next(50) == 0) box.setDrawWidth(1 + static_cast<int>(next(3)));
    switch (next(7)) {
      case 0: box.Line(x, y, x + w, y + h, colour); break;
      case 1: box.Line(x, y, x, y + h, colour); break;
      case 2: box.Box(x, y, x + w, y + h, colour, true); break;
      case 3: box.Box(x, y, x + w, y + h, colour, false); break;
      case 4: box.PSet(x, y, colour); break;
      case 5:
        if (next(20) == 0) {
          box.setFillSolid(next(2) == 0);
          box.setFillColor(colour);
          box.Circle(x, y, w, colour);
        }
        break;
      default:
        if (next(10) == 0) {
          box.setForeColor(colour);
          box.CurrentX = x;
          box.CurrentY = y;
          box.Print("Ag", false);
        }
        break;
    }
  }
}

int differentPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return n;
}

}  // namespace

// Within a pass a line, box or point drawn again identically later is painted only the last
// time; the picture must be the one that painting every call at once gives.
TEST(DrawBox, APassPaintsThePictureOfEveryCallPaintedAtOnce) {
  struct Case {
    const char* name;
    int count;
    bool growInPass;  // the box is made larger halfway through the pass
  };
  for (const Case& c :
       {Case{"few", 300, false}, Case{"many, the list compacted", 30000, false}, Case{"grown halfway", 3000, true}}) {
    SCOPED_TRACE(c.name);
    // Inside a window, as the charts' boxes are: a hidden child's canvas is as large as the
    // box has been.
    QWidget window;
    DrawBox atOnce(&window), inPass(&window);
    for (DrawBox* box : {&atOnce, &inPass}) {
      box->resize(70, 50);
      box->Cls();
      box->Scale(0, 0, 70, 50);
    }
    // Grown, the box gets its new area: what was drawn past the old edges before stays cut
    // off there, and the drawing goes on in the top left.
    const auto draw = [&](DrawBox& box) {
      drawRepeating(box, c.count / 2, 7);
      if (c.growInPass) {
        box.resize(90, 60);
        box.Scale(0, 0, 90, 60);
      }
      drawRepeating(box, c.count - c.count / 2, 11, c.growInPass ? 40 : 72, c.growInPass ? 30 : 52);
    };
    draw(atOnce);
    {
      DrawBox::Pass pass(inPass);
      draw(inPass);
      // Looked at during the pass, the drawing shows every call so far.
      EXPECT_EQ(differentPixels(inPass.image(), atOnce.image()), 0);
      drawRepeating(inPass, 200, 13);
    }
    drawRepeating(atOnce, 200, 13);
    EXPECT_EQ(inPass.image().size(), atOnce.image().size());
    EXPECT_EQ(differentPixels(inPass.image(), atOnce.image()), 0);
  }
}

// A one-pixel line along a row or a column is filled as a rectangle: it must cover the
// pixels the painter's own line covers, either way round, short, long and past the edges.
TEST(DrawBox, LinesAlongARowOrAColumnCoverThePaintersPixels) {
  struct Case {
    QPoint a, b;
  };
  const Case cases[] = {
      {{10, 10}, {10, 30}}, {{10, 30}, {10, 10}}, {{5, 20}, {60, 20}},   {{60, 20}, {5, 20}},
      {{7, 7}, {7, 7}},     {{7, 8}, {7, 7}},     {{30, -20}, {30, 15}}, {{-40, 12}, {100, 12}},
      {{79, 45}, {79, 70}}, {{-5, -5}, {-5, 10}}, {{20, 49}, {20, 49}},  {{0, 3}, {5000000, 3}},
  };
  for (const int width : {1, 3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.a.x()) + "," + std::to_string(c.a.y()) + " - " + std::to_string(c.b.x()) + "," +
                   std::to_string(c.b.y()) + ", width " + std::to_string(width));
      DrawBox box;
      box.resize(80, 50);
      box.Cls();
      box.Scale(0, 0, 80, 50);
      box.setDrawWidth(width);
      box.Line(c.a.x(), c.a.y(), c.b.x(), c.b.y(), 0xFF0000);
      QImage painted(box.image().size(), QImage::Format_RGB32);
      painted.fill(Qt::white);
      {
        QPainter p(&painted);
        QPen pen(QColor(0, 0, 255));
        pen.setWidth(width > 1 ? width : 0);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        p.drawLine(c.a, c.b);
      }
      EXPECT_EQ(differentPixels(box.image(), painted), 0);
    }
  }
}

namespace {

// The rows of device pixels a horizontal line covers in column x of an image.
int rowsInColour(const QImage& image, int x, const QColor& colour) {
  int rows = 0;
  for (int y = 0; y < image.height(); ++y) rows += image.pixelColor(x, y) == colour ? 1 : 0;
  return rows;
}

// Run once as it comes (ratio 1) and once on a screen scaled twice (QT_SCALE_FACTOR=2): the
// canvas has the screen's pixels, and a one-pixel line is one pixel of the box, that is
// `ratio` device pixels across, on the canvas and on the screen alike.
TEST(DrawBoxPixelRatio, AChartIsDrawnInTheScreensDevicePixels) {
  QWidget window;
  window.resize(240, 140);
  DrawBox box(&window);
  box.setGeometry(10, 10, 200, 100);
  window.show();
  const double ratio = box.devicePixelRatioF();
  if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2")) { EXPECT_DOUBLE_EQ(ratio, 2); }
  box.Cls();
  box.Scale(0, 0, 100, 50);
  const QColor red(255, 0, 0), blue(0, 0, 255);
  box.Line(0, 10, 100, 10, 0x0000FF);  // along a row
  box.Line(10, 0, 90, 50, 0xFF0000);   // a slanted line, drawn by the pen
  box.CurrentX = 5;
  box.CurrentY = 30;
  box.Print("12,5");

  const QImage& canvas = box.image();
  EXPECT_EQ(canvas.size(), QSize(200, 100) * ratio);
  EXPECT_DOUBLE_EQ(canvas.devicePixelRatio(), ratio);
  EXPECT_EQ(rowsInColour(canvas, static_cast<int>(190 * ratio), red), static_cast<int>(ratio));

  const QImage shown = box.grab().toImage();
  EXPECT_EQ(shown.size(), QSize(200, 100) * ratio);
  EXPECT_EQ(rowsInColour(shown, static_cast<int>(190 * ratio), red), static_cast<int>(ratio));
  // The slanted line is as thick: at least `ratio` device pixels of it in a column it crosses.
  EXPECT_GE(rowsInColour(shown, static_cast<int>(100 * ratio), blue), static_cast<int>(ratio));

  // The picture's copy holds the same pixels.
  EXPECT_EQ(platform::CopyPictureBitmap(box).size(), QSize(200, 100) * ratio);
}

}  // namespace

namespace {

// Texts drawn at many points close together: one that would stand over a text shown before, or
// over a caption lying on the box, is left out; a filled box over a text frees its place; the
// lines are all drawn.
TEST(DrawBoxTexts, ALabelOverAnotherIsLeftOutAndEveryLineIsDrawn) {
  QWidget window;
  window.resize(420, 240);
  DrawBox box(&window);
  box.setGeometry(0, 0, 400, 200);
  box.Cls();
  box.Scale(0, 0, 400, 200);  // a unit to a pixel
  const auto print = [&](double x, double y, const std::string& text) {
    box.CurrentX = x;
    box.CurrentY = y;
    box.Print(text, false);
  };
  print(10, 10, "123,5");
  print(14, 12, "(17)");   // over the first: left out
  print(10, 40, "123,5");  // below it: shown
  print(10, 11, "   ");    // blanks take no place
  for (int i = 0; i < 200; ++i) {
    box.Line(i, 100, i + 1, 100 + (i % 7), 0);
    print(i, 100, std::to_string(i));
  }
  const std::vector<QRect> places = box.textPlaces();
  for (std::size_t i = 0; i < places.size(); ++i)
    for (std::size_t j = i + 1; j < places.size(); ++j) EXPECT_FALSE(places[i].intersects(places[j])) << i << " " << j;
  EXPECT_GT(places.size(), 10u);
  EXPECT_LT(places.size(), 100u) << "at a point a pixel the later labels are left out";
  // The points' line is drawn whole: ink at its far end.
  EXPECT_NE(at(box, 200, 100 + 199 % 7), QColor(255, 255, 255));

  // A filled box painted over a text frees its place.
  box.Box(0, 0, 100, 30, 0xFFFFFF, true);
  print(14, 12, "(17)");
  EXPECT_EQ(box.textPlaces().size(), places.size());

  // A caption lying on the box is a place taken too.
  platform::Label title(&box);
  title.setGeometry(200, 20, 150, 20);
  title.setText(QStringLiteral("Заголовок графика"));
  title.show();
  const std::size_t before = box.textPlaces().size();
  print(220, 22, "42");
  EXPECT_EQ(box.textPlaces().size(), before) << "over the title";
  print(220, 60, "42");
  EXPECT_EQ(box.textPlaces().size(), before + 1);
}

}  // namespace
