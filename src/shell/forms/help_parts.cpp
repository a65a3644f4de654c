/*
 * Builds the small controls and pictures that the help windows share. The four picture functions
 * paint code-drawn art at the requested size: each starts from blank(), and the tiled ones add a
 * frame with drawTile(), whose returned rectangle positions the mark on top. addCloseImage() joins
 * the two halves, putting closePicture() on a clickable image that unloads its window. Shapes are
 * derived from the picture's size, so a caller should settle the control's size before asking for
 * its picture.
 */
#include "shell/forms/help_parts.h"

#include <QLinearGradient>
#include <QPainter>

#include "platform/colours.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "platform/placement_ui.h"

namespace shell {

namespace {

// The minimum of 1 x 1 matters because a pixmap with no width or height is null and cannot be
// painted on. The transparent fill is needed too, since a new QPixmap starts with undefined
// content.
QPixmap blank(QSize size) {
  QPixmap p(size.expandedTo(QSize(1, 1)));
  p.fill(Qt::transparent);
  return p;
}

// A rounded tile filling the picture; returns its rectangle.
QRectF drawTile(QPainter& g, const QPixmap& p, const QColor& border, const QColor& fill, qreal radius) {
  g.setRenderHint(QPainter::Antialiasing);
  // The inset of 1 keeps the antialiased border from being cut at the picture's edge: a 30 x 30
  // picture gives a tile 28 x 28.
  const QRectF r = QRectF(p.rect()).adjusted(1, 1, -1, -1);
  g.setPen(QPen(border, 1));
  g.setBrush(fill);
  g.drawRoundedRect(r, radius, radius);
  return r;
}

}  // namespace

platform::Label* helpLabel(QWidget* parent, const std::string& caption, double points, bool bold,
                           std::uint32_t colour) {
  auto* l = new platform::Label(parent);
  l->setCaption(caption);
  l->setFont(platform::makeFont(QStringLiteral("Arial"), points, bold));
  platform::setForeColour(*l, colour);
  l->setWordWrap(true);
  return l;
}

platform::ImageBox* addCloseImage(QWidget* parent, platform::Form& window, int left, int top) {
  auto* close = new platform::ImageBox(parent);
  close->setObjectName(QStringLiteral("Unld"));
  platform::MoveControl(*close, left, top, 450, 450);
  // The picture is drawn at the control's current size, so this has to follow MoveControl.
  close->setPicture(closePicture(close->size()));
  close->setCursor(Qt::PointingHandCursor);
  // The handler holds the window by reference, so the window must outlive this image.
  close->onClick = [&window] { window.Unload(); };
  return close;
}

void makeOpaque(QWidget& label) {
  label.setAttribute(Qt::WA_TranslucentBackground, false);
  label.setAttribute(Qt::WA_NoSystemBackground, false);
  label.setAutoFillBackground(true);
}

QPixmap closePicture(QSize size) {
  QPixmap p = blank(size);
  QPainter g(&p);
  const QRectF r = drawTile(g, p, QColor(120, 0, 0), QColor(200, 40, 40), 3);
  g.setPen(QPen(Qt::white, 2));
  // The cross keeps a quarter of the tile's width clear on each side, also vertically: a 28 wide
  // tile gives a margin of 7.
  const qreal m = r.width() / 4;
  g.drawLine(r.topLeft() + QPointF(m, m), r.bottomRight() - QPointF(m, m));
  g.drawLine(r.topRight() + QPointF(-m, m), r.bottomLeft() + QPointF(m, -m));
  return p;
}

QPixmap bannerPicture(QSize size) {
  QPixmap p = blank(size);
  QPainter g(&p);
  QLinearGradient fill(0, 0, p.width(), 0);
  fill.setColorAt(0, QColor(0, 70, 40));
  fill.setColorAt(1, QColor(40, 140, 100));
  g.fillRect(p.rect(), fill);
  return p;
}

QPixmap foldingPicture(QSize size) {
  QPixmap p = blank(size);
  QPainter g(&p);
  const QRectF r = drawTile(g, p, QColor(0, 60, 120), QColor(210, 225, 245), 2);
  // A film frame with a play mark: the panel holds videos.
  g.setBrush(QColor(0, 90, 170));
  g.setPen(Qt::NoPen);
  const QPointF c = r.center();
  const qreal s = std::min(r.width(), r.height()) / 4;
  g.drawPolygon(QPolygonF({c + QPointF(-s, -s), c + QPointF(s * 1.2, 0), c + QPointF(-s, s)}));
  return p;
}

QPixmap filmPicture(QSize size) {
  QPixmap p = blank(size);
  QPainter g(&p);
  g.fillRect(p.rect(), QColor(40, 40, 40));
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(230, 230, 230));
  // The minimum of 2 also keeps the loop below moving: a strip under 8 pixels high would otherwise
  // give 0 and x would never advance. A height of 40 gives holes of 5 at x = 5, 15, 25 and so on.
  const int hole = std::max(2, p.height() / 8);
  for (int x = hole; x + hole < p.width(); x += hole * 2) {
    g.drawRect(x, hole / 2, hole, hole);
    g.drawRect(x, p.height() - hole - hole / 2, hole, hole);
  }
  g.setBrush(QColor(255, 200, 0));
  const QPointF c = QRectF(p.rect()).center();
  const qreal s = p.height() / 5.0;
  g.drawPolygon(QPolygonF({c + QPointF(-s, -s), c + QPointF(s * 1.3, 0), c + QPointF(-s, s)}));
  return p;
}

}  // namespace shell
