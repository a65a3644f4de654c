#include "platform/draw_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/units.h"

namespace platform {

DrawBox::DrawBox(QWidget* parent) : QWidget(parent), font_(makeFont("Arial", 8)) {
  setMouseTracking(true);
  canvas_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
  canvas_.fill(toQColor(back_));
}

DrawBox::~DrawBox() { closePainter(); }

QPainter& DrawBox::painter() {
  if (!painter_) painter_ = std::make_unique<QPainter>(&canvas_);
  return *painter_;
}

void DrawBox::closePainter() {
  if (painter_) painter_->end();
  painter_.reset();
}

void DrawBox::drawn() {
  if (passDepth_ > 0) return;
  closePainter();
  update();
}

void DrawBox::endPass() {
  if (passDepth_ > 0 && --passDepth_ == 0) {
    closePainter();
    update();
  }
}

double DrawBox::ScaleWidth() const { return userScale_ ? scaleWidth_ : pixelsToTwips(width()); }
double DrawBox::ScaleHeight() const { return userScale_ ? scaleHeight_ : pixelsToTwips(height()); }

void DrawBox::Scale(double x1, double y1, double x2, double y2) {
  if (x2 == x1 || y2 == y1) return;  // no area to map onto
  userScale_ = true;
  scaleLeft_ = x1;
  scaleTop_ = y1;
  scaleWidth_ = x2 - x1;
  scaleHeight_ = y2 - y1;
}

void DrawBox::ScaleTwips() {
  userScale_ = false;
  scaleLeft_ = scaleTop_ = 0;
}

QPoint DrawBox::toPixel(double x, double y) const {
  const double px = (x - scaleLeft_) * width() / ScaleWidth();
  const double py = (y - scaleTop_) * height() / ScaleHeight();
  return {static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))};
}

double DrawBox::pixelsX(double dx) const { return std::abs(dx * width() / ScaleWidth()); }

QPen DrawBox::pen(std::uint32_t colour) const {
  QPen p(toQColor(colour));
  p.setWidth(drawWidth_ > 1 ? drawWidth_ : 0);
  p.setCapStyle(Qt::SquareCap);
  return p;
}

void DrawBox::setBackColor(std::uint32_t colour) {
  back_ = colour;
  Cls();
}

void DrawBox::Cls() {
  closePainter();
  fitCanvas();
  canvas_.fill(toQColor(back_));
  primitives_.clear();
  texts_.clear();
  CurrentX = scaleLeft_;
  CurrentY = scaleTop_;
  if (passDepth_ == 0) update();
}

void DrawBox::Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, fore_); }

void DrawBox::Line(double x1, double y1, double x2, double y2, std::uint32_t colour) {
  fitCanvas();
  QPainter& p = painter();
  p.setPen(pen(colour));
  p.drawLine(toPixel(x1, y1), toPixel(x2, y2));
  primitives_.push_back({Primitive::Kind::Line, toPixel(x1, y1), toPixel(x2, y2), colour,
                         static_cast<float>(drawWidth_), 0, false});
  CurrentX = x2;
  CurrentY = y2;
  drawn();
}

void DrawBox::Box(double x1, double y1, double x2, double y2, std::uint32_t colour, bool fill) {
  fitCanvas();
  const QRect r = QRect(toPixel(x1, y1), toPixel(x2, y2)).normalized();
  QPainter& p = painter();
  primitives_.push_back({fill ? Primitive::Kind::Fill : Primitive::Kind::Outline, r.topLeft(), r.bottomRight(),
                         colour, static_cast<float>(drawWidth_), 0, false});
  if (fill) {
    p.fillRect(r, toQColor(colour));
  } else {
    p.setPen(pen(colour));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.drawLine(r.bottomRight(), r.bottomLeft());
    p.drawLine(r.bottomLeft(), r.topLeft());
  }
  CurrentX = x2;
  CurrentY = y2;
  drawn();
}

void DrawBox::Circle(double x, double y, double radius, std::uint32_t colour) {
  fitCanvas();
  const QPoint c = toPixel(x, y);
  const double r = pixelsX(radius);
  QPainter& p = painter();
  p.setPen(pen(colour));
  if (fillSolid_)
    p.setBrush(toQColor(fillColour_));
  else
    p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(c), r, r);
  primitives_.push_back({Primitive::Kind::Circle, c, c, colour, static_cast<float>(r), fillColour_, fillSolid_});
  CurrentX = x;
  CurrentY = y;
  drawn();
}

void DrawBox::PSet(double x, double y, std::uint32_t colour) {
  fitCanvas();
  const QPoint c = toPixel(x, y);
  primitives_.push_back({Primitive::Kind::Point, c, c, colour, static_cast<float>(drawWidth_), 0, false});
  if (drawWidth_ > 1) {
    QPainter& p = painter();
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(colour));
    p.drawEllipse(QPointF(c), drawWidth_ / 2.0, drawWidth_ / 2.0);
  } else if (canvas_.rect().contains(c)) {
    QPainter& p = painter();
    p.setPen(toQColor(colour));
    p.drawPoint(c);
  }
  CurrentX = x;
  CurrentY = y;
  drawn();
}

void DrawBox::Print(const std::string& text, bool newLine) {
  fitCanvas();
  const QString t = QString::fromStdString(text);
  const QPoint at = toPixel(CurrentX, CurrentY);
  {
    QPainter& p = painter();
    p.setFont(font_);
    p.setPen(toQColor(fore_));
    p.drawText(at.x(), at.y() + QFontMetrics(font_).ascent(), t);
  }
  primitives_.push_back({Primitive::Kind::Text, at, at, fore_, 0, static_cast<std::uint32_t>(texts_.size()), false});
  texts_.push_back({t, font_});
  if (newLine) {
    CurrentX = scaleLeft_;
    CurrentY += TextHeight(text);
  } else {
    CurrentX += TextWidth(text);
  }
  drawn();
}

double DrawBox::TextWidth(const std::string& text) const {
  const int px = QFontMetrics(font_).horizontalAdvance(QString::fromStdString(text));
  return px * ScaleWidth() / std::max(1, width());
}

double DrawBox::TextHeight(const std::string&) const {
  return QFontMetrics(font_).height() * ScaleHeight() / std::max(1, height());
}

void DrawBox::setFontName(const std::string& name) {
  font_.setFamily(fontFamilyFor(QString::fromStdString(name)));
}
void DrawBox::setFontSize(double points) {
  if (points > 0) font_.setPointSizeF(points);
}
void DrawBox::setFontBold(bool bold) { font_.setBold(bold); }
void DrawBox::setFontItalic(bool italic) { font_.setItalic(italic); }

void DrawBox::replay(QPainter& p) const {
  p.fillRect(QRect(0, 0, width(), height()), toQColor(back_));
  for (const Primitive& d : primitives_) {
    QPen pen(toQColor(d.colour));
    pen.setWidthF(d.kind == Primitive::Kind::Circle || d.size <= 1 ? 0 : d.size);
    pen.setCapStyle(Qt::SquareCap);
    switch (d.kind) {
      case Primitive::Kind::Line:
        p.setPen(pen);
        p.drawLine(d.a, d.b);
        break;
      case Primitive::Kind::Outline:
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({d.a, QPointF(d.b.x(), d.a.y()), d.b, QPointF(d.a.x(), d.b.y()), d.a}));
        break;
      case Primitive::Kind::Fill: {
        // The box's pixels as the picture fills them, both ends included.
        const QRectF r(d.a, QPointF(d.b.x() + 1, d.b.y() + 1));
        p.fillRect(r, toQColor(d.colour));
        break;
      }
      case Primitive::Kind::Circle:
        p.setPen(pen);
        if (d.fillSet)
          p.setBrush(toQColor(d.aux));
        else
          p.setBrush(Qt::NoBrush);
        p.drawEllipse(d.a, d.size, d.size);
        break;
      case Primitive::Kind::Point:
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(d.colour));
        p.drawEllipse(d.a, std::max(0.5, d.size / 2.0), std::max(0.5, d.size / 2.0));
        break;
      case Primitive::Kind::Text: {
        const PrintedText& t = texts_[d.aux];
        p.setFont(t.font);
        p.setPen(toQColor(d.colour));
        p.drawText(QPointF(d.a.x(), d.a.y() + QFontMetrics(t.font).ascent()), t.text);
        break;
      }
    }
  }
}

void DrawBox::paintEvent(QPaintEvent*) {
  closePainter();  // a pass left open across the event loop shows what it drew so far
  QPainter p(this);
  p.drawImage(0, 0, canvas_);
}

void DrawBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitCanvas();
}

void DrawBox::fitCanvas() {
  // The drawing is kept; new area shows the back colour. A hidden box gets no resize events,
  // so every drawing call fits the canvas to the box's geometry too.
  if (width() <= canvas_.width() && height() <= canvas_.height()) return;
  closePainter();
  QImage grown(std::max(width(), canvas_.width()), std::max(height(), canvas_.height()),
               QImage::Format_RGB32);
  grown.fill(toQColor(back_));
  QPainter p(&grown);
  p.drawImage(0, 0, canvas_);
  p.end();
  canvas_ = std::move(grown);
}

void DrawBox::runBoxMouse(const MouseHandler& handler, QMouseEvent* e) {
  if (eventsSilenced()) return;
  runMouse(handler, *e, ScaleWidth() / std::max(1, width()), ScaleHeight() / std::max(1, height()),
           scaleLeft_, scaleTop_);
}

void DrawBox::mousePressEvent(QMouseEvent* e) { runBoxMouse(mouse.onMouseDown, e); }
void DrawBox::mouseMoveEvent(QMouseEvent* e) { runBoxMouse(mouse.onMouseMove, e); }
void DrawBox::mouseReleaseEvent(QMouseEvent* e) {
  runBoxMouse(mouse.onMouseUp, e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) fire(onClick);
}
void DrawBox::mouseDoubleClickEvent(QMouseEvent*) { fire(onDblClick); }

}  // namespace platform
