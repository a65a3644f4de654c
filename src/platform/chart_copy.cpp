/*
 * Turns a drawing box into pixels and into SVG and hands both to the clipboard. The pixels come
 * from Qt rendering the box with its children. The SVG comes from replaying the box's drawing,
 * with the child widgets' texts painted over it.
 */
#include "platform/chart_copy.h"

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSvgGenerator>

#include "platform/clipboard.h"
#include "platform/draw_box.h"

namespace platform {

QImage ChartImage(DrawBox& box) {
  if (box.width() <= 0 || box.height() <= 0) return {};
  QImage image(box.size(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, and the render below leaves out the window background, so
  // unpainted parts stay white.
  image.fill(Qt::white);
  QPainter p(&image);
  box.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
  p.end();
  return image;
}

QByteArray ChartSvg(const DrawBox& box) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(box.size());
  svg.setViewBox(QRect(QPoint(), box.size()));
  svg.setResolution(96);
  QPainter p(&svg);
  box.replay(p);
  // The texts of the labels and text boxes on the picture, where they stand.
  for (const QWidget* child : box.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Asked relative to the box, so a child still counts when the box itself is hidden.
    if (!child->isVisibleTo(&box)) continue;
    QString text;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    if (const auto* label = qobject_cast<const QLabel*>(child)) {
      text = label->text();
      align = label->alignment();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(child)) {
      text = edit->text();
      align = Qt::AlignLeft | Qt::AlignVCenter;
    }
    if (text.isEmpty()) continue;
    p.setFont(child->font());
    p.setPen(child->palette().color(QPalette::WindowText));
    p.drawText(child->geometry(), static_cast<int>(align) | Qt::TextWordWrap, text);
  }
  // The generator finishes its document when painting ends, so this must come before bytes is
  // returned.
  p.end();
  return bytes;
}

void CopyChartToClipboard(DrawBox& box, Clipboard& clipboard) {
  clipboard.clear();
  const QImage image = ChartImage(box);
  // A box without area gives a null image; the clipboard then stays empty.
  if (image.isNull()) return;
  clipboard.setImageAndSvg(image, ChartSvg(box));
}

}  // namespace platform
