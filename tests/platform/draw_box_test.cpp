#include "platform/draw_box.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/clipboard.h"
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
