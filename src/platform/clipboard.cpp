/*
 * Reads and writes the system clipboard through Qt. Nothing is kept here, so a read sees what the
 * clipboard holds at that moment, and each write replaces the whole content.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

void Clipboard::clear() { QGuiApplication::clipboard()->clear(); }

void Clipboard::setText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string Clipboard::text() const { return QGuiApplication::clipboard()->text().toStdString(); }

void Clipboard::setImage(const QImage& image) {
  // Only the picture: whatever text was there before is gone.
  auto* data = new QMimeData;
  data->setImageData(image);
  QGuiApplication::clipboard()->setMimeData(data);
}

void Clipboard::setImageAndSvg(const QImage& image, const QByteArray& svg) {
  // Both forms go into one QMimeData, as a second setMimeData would throw the first away; the
  // clipboard takes ownership, so nothing is deleted here.
  auto* data = new QMimeData;
  data->setImageData(image);
  data->setData(QStringLiteral("image/svg+xml"), svg);
  QGuiApplication::clipboard()->setMimeData(data);
}

QByteArray Clipboard::svg() const {
  const QMimeData* d = QGuiApplication::clipboard()->mimeData();
  // The result is empty too when the clipboard holds data but no SVG.
  return d != nullptr ? d->data(QStringLiteral("image/svg+xml")) : QByteArray();
}

QImage Clipboard::image() const { return QGuiApplication::clipboard()->image(); }

bool Clipboard::hasImage() const {
  const QMimeData* d = QGuiApplication::clipboard()->mimeData();
  return d != nullptr && d->hasImage();
}

}  // namespace platform
